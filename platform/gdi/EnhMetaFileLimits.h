#pragma once
// How far the text of a played metafile may reach: records whose letters or runs are far larger
// than any target are left out. Only the metafile player includes this header.

#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace emflimits {

// True when the text, in the selected font with the advances given (none: the font's own;
// bPairs: x and y advances), has letters and a run within the output bounds.
bool IsDrawableText(HDC hDC, const WCHAR* pText, DWORD nChars, const std::vector<INT>& arrDx, bool bPairs);

}  // namespace emflimits
