#pragma once
// How far the output of a played metafile may reach: records whose letters or text runs are far larger
// than any target are left out, and pattern fills are cut to the target. Only the metafile player includes this header.

#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace emflimits {

// Device pixels per logical unit of the DC along each axis.
void DeviceScale(HDC hDC, double* pdScaleX, double* pdScaleY);
// True when cx by cy logical units stay within the output bounds in device pixels.
bool IsWithinOutputBounds(HDC hDC, LONG cx, LONG cy);
// True when the text, in the selected font with the advances given (none: the font's own;
// bPairs: x and y advances), has letters and a run within the output bounds.
bool IsDrawableText(HDC hDC, const WCHAR* pText, DWORD nChars, const std::vector<INT>& arrDx, bool bPairs);
// PatBlt with the rectangle cut to the DC's clip box, so that the pixels filled are the same
// however far the rectangle reaches past the target.
void PatBltWithinClip(HDC hDC, LONG x, LONG y, LONG cx, LONG cy, DWORD nRop);

}  // namespace emflimits
