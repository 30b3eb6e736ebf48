#pragma once
// Character tests and the small searches the text string builds on.

#include "platform/base/WinTypes.h"

// Hangul Jamo, the CJK radicals to the unified ideographs, Hangul syllables and the
// compatibility ideographs: the characters that break lines, space and take pinyin as CJK.
BOOL IsCJKChar(WCHAR ch);
// The index of the first value equal to the key's low 16 bits, or -1.
int FindShortInArray(const short* pValues, int nKey, int nCount);
// The index, in set order, of the first of the nCount set members that occurs anywhere in the
// NUL-terminated text; -1 for a null or empty text or when none occurs.
int FindFirstOfSetInString(const short* pSet, LPCWSTR pszText, int nCount);
