/*
 * Keeps a list of characters with their readings in one global vector, which the tests fill and
 * inspect directly while the dialogs reach it through a table of plain functions. Entries are
 * addressed by index, so an insertion or deletion shifts those behind it. Indexes out of range are
 * refused or ignored. Insert relies on the vector being in character order; Modify does not sort
 * again, so a changed character can break that order.
 */
#pragma once
// A small pinyin dictionary of the tests' own, kept in character order and reached through the
// seven entries the host registers, with the host's bounds: a reading is copied within the
// given length, its terminating 0 included.

#include <algorithm>
#include <string>
#include <vector>

#include "dialoglib/HostCallbacks.h"
#include "text/PinYinDictionary.h"

namespace pinyin_test_dictionary {

inline std::vector<PINYINNODE> g_dictionary;

inline PINYINNODE Node(WCHAR wChar, const char16_t* pszPinYin)
{
    PINYINNODE node{};
    node.wChar = wChar;
    // At most kPinYinMaxLength units are copied, without the terminating 0; a shorter reading ends
    // in the zeros of node{}.
    std::copy_n(pszPinYin, std::min<size_t>(std::char_traits<char16_t>::length(pszPinYin), kPinYinMaxLength),
                node.szPinYin);
    return node;
}

inline int Count() { return static_cast<int>(g_dictionary.size()); }
inline bool IsInside(int n) { return n >= 0 && n < Count(); }
// Only the low byte counts: 0xB0 and 0x1B0 both give 1, 0xF8 gives 0.
inline int IsLead(int nCode) { return (nCode & 0xFF) >= 0xB0 && (nCode & 0xFF) <= 0xF7 ? 1 : 0; }
inline int Insert(WCHAR wChar, const WCHAR* psz)
{
    // upper_bound places a new node behind those with the same character: 重 added to 中 重 重 gets
    // index 3.
    const auto it = std::upper_bound(g_dictionary.begin(), g_dictionary.end(), wChar,
                                     [](WCHAR ch, const PINYINNODE& node) { return ch < node.wChar; });
    return static_cast<int>(g_dictionary.insert(it, Node(wChar, psz)) - g_dictionary.begin());
}
inline int Modify(int n, WCHAR wChar, const WCHAR* psz)
{
    if (!IsInside(n))
        return 0;
    g_dictionary[static_cast<size_t>(n)] = Node(wChar, psz);
    return 1;
}
inline void Delete(int n)
{
    if (IsInside(n))
        g_dictionary.erase(g_dictionary.begin() + n);
}
// Returns the first match, or -1, and counts every match. The loop does not depend on the order.
inline int Find(WCHAR wChar, int* pnCount)
{
    int nFirst = -1, nFound = 0;
    for (int i = 0; i < Count(); ++i)
        if (g_dictionary[static_cast<size_t>(i)].wChar == wChar) {
            nFirst = nFirst < 0 ? i : nFirst;
            ++nFound;
        }
    if (pnCount != nullptr)
        *pnCount = nFound;
    return nFirst;
}
inline int Entry(int n, WCHAR* pwChar, WCHAR* pszPinYin, int nLength)
{
    // Empties the buffer before the index is checked, so a refused call leaves an empty string.
    if (pszPinYin != nullptr && nLength > 0)
        pszPinYin[0] = 0;
    if (!IsInside(n))
        return 0;
    const PINYINNODE& node = g_dictionary[static_cast<size_t>(n)];
    if (pwChar != nullptr)
        *pwChar = node.wChar;
    if (pszPinYin != nullptr && nLength > 0) {
        // One place is kept for the terminating 0: "shuang" with nLength 4 gives "shu".
        const int nTaken = std::min(static_cast<int>(std::char_traits<char16_t>::length(node.szPinYin)), nLength - 1);
        std::copy_n(node.szPinYin, nTaken, pszPinYin);
        pszPinYin[nTaken] = 0;
    }
    return 1;
}
inline const PinYinInterface kEntries = {Count, IsLead, Insert, Modify, Delete, Find, Entry};

} // namespace pinyin_test_dictionary
