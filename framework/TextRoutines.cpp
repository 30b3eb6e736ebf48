/*
 * Tests single text units for CJK and runs two linear searches whose miss value is -1.
 */
#include "framework/TextRoutines.h"

namespace textroutines {

struct CharRange {
    WCHAR chFirst;
    WCHAR chLast;
};

// Both ends belong to a range: 0x9FFF is CJK, 0xA000 is not.
constexpr CharRange kCJKRanges[] = {
    {0x1100, 0x11FF},
    {0x2E80, 0x9FFF},
    {0xAC00, 0xD7AF},
    {0xF900, 0xFAFF},
};

} // namespace textroutines

BOOL IsCJKChar(WCHAR ch)
{
    for (const auto& range : textroutines::kCJKRanges) {
        if (ch >= range.chFirst && ch <= range.chLast)
            return TRUE;
    }
    return FALSE;
}

int FindShortInArray(const short* pValues, int nKey, int nCount)
{
    if (pValues == nullptr)
        return -1;
    // A key of 0xFFFF becomes -1 and so matches a stored -1.
    const short nWanted = static_cast<short>(nKey & 0xFFFF);
    for (int i = 0; i < nCount; ++i) {
        if (pValues[i] == nWanted)
            return i;
    }
    return -1;
}

int FindFirstOfSetInString(const short* pSet, LPCWSTR pszText, int nCount)
{
    if (pSet == nullptr || pszText == nullptr || pszText[0] == u'\0')
        return -1;
    // Set order wins over text order: set {b, a} with text "ab" gives 0, for b.
    for (int i = 0; i < nCount; ++i) {
        const WCHAR ch = static_cast<WCHAR>(pSet[i]);
        for (LPCWSTR p = pszText; *p != u'\0'; ++p) {
            if (*p == ch)
                return i;
        }
    }
    return -1;
}
