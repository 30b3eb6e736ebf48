#pragma once
// The nine handle points and squares of a rectangle, its edge bands, and moving or
// ratio-keeping resizing of a rectangle by one of its handles. Handle index 0..8 is
// column + 3 x row over left/centre/right by top/middle/bottom; a handle code above 9 is
// (index + 1) x 0x100000.

#include "platform/base/Rect.h"

constexpr int kHandleCodeStep = 0x100000;
constexpr int kHandleCodeAltStep = 0x1000000;
constexpr int kHandleCodeDisabled = 0x20000000;  // a handle hit whose bit in the mask is clear
constexpr int kDefaultHandleHalfSize = 64;
constexpr int kDefaultEdgeBandWidth = 128;

// The index 0..8 of a handle given as an index or as a code.
inline int HandleIndexFromCode(int nHandle)
{
    return nHandle > 9 ? (nHandle - kHandleCodeStep) >> 20 : nHandle;
}

void GetRectHandlePoints(RECT rc, POINT pOut[9], int nInflate);
void GetRectHandleRects(RECT rc, RECT pOut[9], int nHalf, int nInflate);
void GetRectCornerRects(RECT rc, RECT pOut[4], int nHalf, int nInflate);
// Bands of the given width along the left, top, right and bottom edges: outside the
// rectangle for a positive width, inside it for a negative one.
void GetRectEdgeBands(RECT rc, RECT pOut[4], int nWidth, int nInflate);
int HitTestHandleRects(const RECT pRects[9], POINT pt, BOOL bAlternative, int nMask);
void MoveRectByHandle(RECT* pRect, int nHandle, int dx, int dy);
// Resizes keeping width / height = dRatio; an impossible result keeps the old rectangle.
void ResizeRectByHandleWithRatio(RECT* pRect, int nHandle, int dx, int dy, double dRatio);

class CDC;
class CRgn;
struct SFillStyle;
struct SFillBorder;
// Fills a region with a fill style and, when given, frames it with a border style.
void FillRegionWithStyle(CDC* pDC, CRgn* pRegion, const SFillStyle* pFill, const SFillBorder* pBorder);
