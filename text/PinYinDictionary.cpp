/*
 * Keeps character readings sorted by character in one fixed block and finds them by binary search.
 * EnsureLoaded takes the block and fills it from the user's file; without a block, edits and
 * lookups fail instead of reading memory. Insert, Modify and Delete shift the entries behind the
 * changed place to hold the order, and set the flag that Save tests. A static helper built after
 * the program's dictionary saves and frees it at exit.
 */
#include "text/PinYinDictionary.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Memory.h"

int PinYinTextLength(const WCHAR* pszPinYin)
{
    // The limit is tested before the unit is read, so a text without a terminator is read for ten
    // units and no further.
    int n = 0;
    while (n < kPinYinMaxLength && pszPinYin[n] != 0)
        ++n;
    return n;
}

CPinYinDictionary::~CPinYinDictionary()
{
    Free();
}

// Call this before the first load: a loaded table is not read again, yet a later Save already
// writes to the new folder.
void CPinYinDictionary::SetFolders(const CString& strInstalledFolder, const CString& strUserFolder)
{
    m_strInstalledFolder = strInstalledFolder;
    m_strUserFolder = strUserFolder;
    m_bFoldersSet = TRUE;
}

BOOL CPinYinDictionary::EnsureBlock()
{
    if (m_pEntries != nullptr)
        return TRUE;
    void* pBlock = VirtualAlloc(nullptr, kPinYinBlockBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    m_pEntries = static_cast<PINYINNODE*>(pBlock);
    m_nCount = 0;
    m_bChanged = FALSE;
    return m_pEntries != nullptr;
}

void CPinYinDictionary::EnsureLoaded()
{
    // After a failed allocation the pointer is still null and the next call tries again; after a
    // failed file read the empty block stays and the file is not retried.
    if (m_pEntries != nullptr)
        return;
    if (EnsureBlock())
        LoadUserFile();
}

// Unsaved changes are dropped and pointers from GetEntries become invalid; the next EnsureLoaded
// reads the file afresh.
void CPinYinDictionary::Free()
{
    if (m_pEntries != nullptr)
        VirtualFree(m_pEntries, 0, MEM_RELEASE);
    m_pEntries = nullptr;
    m_nCount = 0;
    m_bChanged = FALSE;
}

// For the characters 0x4E00, 0x4E00, 0x4E8C the result for 0x4E00 is 2, just after its last
// reading.
int CPinYinDictionary::UpperBound(WCHAR wChar) const
{
    const PINYINNODE* pBegin = m_pEntries;
    const PINYINNODE* pEnd = pBegin + m_nCount;
    const PINYINNODE* p = std::upper_bound(pBegin, pEnd, wChar,
                                           [](WCHAR ch, const PINYINNODE& node) { return ch < node.wChar; });
    return static_cast<int>(p - m_pEntries);
}

void CPinYinDictionary::PlaceEntry(int nIndex, WCHAR wChar, LPCWSTR pszPinYin)
{
    PINYINNODE& node = m_pEntries[nIndex];
    // Clearing the whole slot wipes a longer old reading and leaves the eleventh unit zero, since
    // the loop copies at most ten. A null text gives an empty reading.
    std::memset(&node, 0, sizeof(node));
    node.wChar = wChar;
    for (int n = 0; pszPinYin != nullptr && n < kPinYinMaxLength && pszPinYin[n] != 0; ++n)
        node.szPinYin[n] = pszPinYin[n];
}

int CPinYinDictionary::Insert(WCHAR wChar, LPCWSTR pszPinYin)
{
    if (m_pEntries == nullptr || m_nCount >= kPinYinMaxEntries)
        return -1;
    const int nIndex = UpperBound(wChar);
    std::memmove(m_pEntries + nIndex + 1, m_pEntries + nIndex,
                 static_cast<size_t>(m_nCount - nIndex) * sizeof(PINYINNODE));
    PlaceEntry(nIndex, wChar, pszPinYin);
    ++m_nCount;
    m_bChanged = TRUE;
    return nIndex;
}

int CPinYinDictionary::Modify(int nIndex, WCHAR wChar, LPCWSTR pszPinYin)
{
    if (m_pEntries == nullptr || nIndex < 0 || nIndex >= m_nCount)
        return 0;
    m_bChanged = TRUE;
    if (m_pEntries[nIndex].wChar == wChar) {
        PlaceEntry(nIndex, wChar, pszPinYin);
        return 1;
    }
    // A new character goes after the readings it already has, so the order holds.
    Delete(nIndex);
    // Searched after the deletion because entries have moved: with A, A, B, changing entry 0 to B
    // leaves A, B and puts the new entry at 2. The deletion freed a slot, so no limit check is
    // needed.
    const int nNew = UpperBound(wChar);
    std::memmove(m_pEntries + nNew + 1, m_pEntries + nNew, static_cast<size_t>(m_nCount - nNew) * sizeof(PINYINNODE));
    PlaceEntry(nNew, wChar, pszPinYin);
    ++m_nCount;
    return 1;
}

void CPinYinDictionary::Delete(int nIndex)
{
    if (m_pEntries == nullptr || nIndex < 0 || nIndex >= m_nCount)
        return;
    std::memmove(m_pEntries + nIndex, m_pEntries + nIndex + 1,
                 static_cast<size_t>(m_nCount - nIndex - 1) * sizeof(PINYINNODE));
    --m_nCount;
    m_bChanged = TRUE;
}

int CPinYinDictionary::Find(WCHAR wChar, int* pnCount) const
{
    if (pnCount != nullptr)
        *pnCount = 0;
    if (m_pEntries == nullptr)
        return -1;
    const PINYINNODE* pBegin = m_pEntries;
    const PINYINNODE* pEnd = pBegin + m_nCount;
    const PINYINNODE* pFirst = std::lower_bound(pBegin, pEnd, wChar,
                                                [](const PINYINNODE& node, WCHAR ch) { return node.wChar < ch; });
    if (pFirst == pEnd || pFirst->wChar != wChar)
        return -1;
    // Readings of one character are adjacent, so their number is the distance between the bounds:
    // first 4, upper bound 7, count 3.
    if (pnCount != nullptr)
        *pnCount = UpperBound(wChar) - static_cast<int>(pFirst - m_pEntries);
    return static_cast<int>(pFirst - m_pEntries);
}

int CPinYinDictionary::GetEntry(int nIndex, WCHAR* pwChar, WCHAR* pszPinYin, int nLength) const
{
    // An index outside the table copies nothing rather than reading past the entries.
    const bool bInside = m_pEntries != nullptr && nIndex >= 0 && nIndex < m_nCount;
    // Emptied before the index is judged, so a failed call still hands back a terminated text.
    if (pszPinYin != nullptr && nLength > 0)
        pszPinYin[0] = 0;
    if (!bInside)
        return 0;
    const PINYINNODE& node = m_pEntries[nIndex];
    if (pwChar != nullptr)
        *pwChar = node.wChar;
    if (pszPinYin != nullptr && nLength > 0) {
        // nLength counts the terminator: a buffer of 4 takes three units of a five-unit reading
        // and the zero.
        const int n = std::min(PinYinTextLength(node.szPinYin), nLength - 1);
        std::memcpy(pszPinYin, node.szPinYin, static_cast<size_t>(n) * sizeof(WCHAR));
        pszPinYin[n] = 0;
    }
    return 1;
}

namespace pinyin_dictionary {

// Writes the dictionary back at exit when it changed, then releases it.
class CExitSave {
public:
    explicit CExitSave(CPinYinDictionary& dictionary) : m_dictionary(dictionary) {}
    ~CExitSave()
    {
        (void)m_dictionary.Save();
        m_dictionary.Free();
    }
    CExitSave(const CExitSave&) = delete;
    CExitSave& operator=(const CExitSave&) = delete;

private:
    CPinYinDictionary& m_dictionary;
};

} // namespace pinyin_dictionary

CPinYinDictionary& GetPinYinDictionary()
{
    static CPinYinDictionary s_dictionary;
    // Made after the dictionary, so it is destroyed before it.
    static pinyin_dictionary::CExitSave s_exitSave(s_dictionary);
    return s_dictionary;
}

void LoadPinYinDictionary()
{
    GetPinYinDictionary().EnsureLoaded();
}

int SavePinYinDictionary()
{
    return GetPinYinDictionary().Save();
}

void FreePinYinDictionary()
{
    GetPinYinDictionary().Free();
}
