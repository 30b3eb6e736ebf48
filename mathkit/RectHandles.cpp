// Handle points, handle squares and edge bands of rectangles, and resizing by a handle.
#include "mathkit/RectHandles.h"

#include <cstdint>
#include <utility>

#include "mathkit/GeoMath.h"
#include "mathkit/GeoMathDetail.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/SaturatedMath.h"

namespace {

// Rectangles come from stored files and may reach the ends of the coordinate range: the handle
// geometry saturates there instead of overflowing.
LONG Midpoint(LONG a, LONG b)
{
    // Summing in 64 bits keeps two values near the same end of the range from overflowing, and the
    // mean fits a LONG again. The division truncates toward zero, so -3 and 0 give -1.
    return static_cast<LONG>((std::int64_t(a) + b) / 2);
}

// Orders the edges before inflating, so that a positive nInflate pushes outward even for a
// rectangle dragged right to left. A negative nInflate can cross the edges again, and that result
// is not reordered.
RECT RectHandlesNormalized(RECT rc, int nInflate)
{
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
    // The amount is widened before it is negated because the smallest int has no positive
    // counterpart in 32 bits.
    return RECT{SaturatedSum(rc.left, -std::int64_t(nInflate)), SaturatedSum(rc.top, -std::int64_t(nInflate)),
                SaturatedSum(rc.right, nInflate), SaturatedSum(rc.bottom, nInflate)};
}

RECT RectHandlesSquare(POINT pt, int nHalf)
{
    return RECT{SaturatedSum(pt.x, -std::int64_t(nHalf)), SaturatedSum(pt.y, -std::int64_t(nHalf)),
                SaturatedSum(pt.x, nHalf), SaturatedSum(pt.y, nHalf)};
}

// The right and bottom edges are outside: a square of half size 64 about x = 100 takes x from 36
// to 163. A rectangle with crossed edges contains no point.
bool RectHandlesContains(const RECT& rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

} // namespace

void GetRectHandlePoints(RECT rc, POINT pOut[9], int nInflate)
{
    const RECT r = RectHandlesNormalized(rc, nInflate);
    const LONG columns[3] = {r.left, Midpoint(r.left, r.right), r.right};
    const LONG rows[3] = {r.top, Midpoint(r.top, r.bottom), r.bottom};
    // The remainder picks the column and the quotient the row: i = 5 gives column 2, row 1, the
    // middle of the right edge.
    for (int i = 0; i < 9; ++i)
        pOut[i] = POINT{columns[i % 3], rows[i / 3]};
}

void GetRectHandleRects(RECT rc, RECT pOut[9], int nHalf, int nInflate)
{
    const int half = nHalf == 0 ? kDefaultHandleHalfSize : nHalf;
    POINT points[9];
    GetRectHandlePoints(rc, points, nInflate);
    for (int i = 0; i < 9; ++i)
        pOut[i] = RectHandlesSquare(points[i], half);
}

void GetRectCornerRects(RECT rc, RECT pOut[4], int nHalf, int nInflate)
{
    const int half = nHalf == 0 ? kDefaultHandleHalfSize : nHalf;
    const RECT r = RectHandlesNormalized(rc, nInflate);
    // Corners go row by row, not round the rectangle: the bottom-left one comes before the
    // bottom-right one.
    pOut[0] = RectHandlesSquare(POINT{r.left, r.top}, half);
    pOut[1] = RectHandlesSquare(POINT{r.right, r.top}, half);
    pOut[2] = RectHandlesSquare(POINT{r.left, r.bottom}, half);
    pOut[3] = RectHandlesSquare(POINT{r.right, r.bottom}, half);
}

void GetRectEdgeBands(RECT rc, RECT pOut[4], int nWidth, int nInflate)
{
    const int w = nWidth == 0 ? kDefaultEdgeBandWidth : nWidth;
    const RECT r = RectHandlesNormalized(rc, nInflate);
    if (w > 0) {
        pOut[0] = RECT{SaturatedSum(r.left, -std::int64_t(w)), r.top, r.left, r.bottom};
        pOut[1] = RECT{r.left, SaturatedSum(r.top, -std::int64_t(w)), r.right, r.top};
        pOut[2] = RECT{r.right, r.top, SaturatedSum(r.right, w), r.bottom};
        pOut[3] = RECT{r.left, r.bottom, r.right, SaturatedSum(r.bottom, w)};
    } else {
        // Here w is negative or zero, so subtracting it moves the left and top limits inward and
        // adding it does so for the right and bottom. With right = 100 and w = -10 the right band
        // runs from 90 to 100.
        pOut[0] = RECT{r.left, r.top, SaturatedSum(r.left, -std::int64_t(w)), r.bottom};
        pOut[1] = RECT{r.left, r.top, r.right, SaturatedSum(r.top, -std::int64_t(w))};
        pOut[2] = RECT{SaturatedSum(r.right, w), r.top, r.right, r.bottom};
        pOut[3] = RECT{r.left, SaturatedSum(r.bottom, w), r.right, r.bottom};
    }
}

// Returns 0 for a miss. Where squares overlap the lowest index wins, and a hit whose mask bit is
// clear ends the search too, so a disabled handle hides those after it.
int HitTestHandleRects(const RECT pRects[9], POINT pt, BOOL bAlternative, int nMask)
{
    for (int i = 0; i < 9; ++i) {
        if (!RectHandlesContains(pRects[i], pt))
            continue;
        // The mask holds two sets of nine bits: 0 to 8 for the normal codes and 9 to 17 for the
        // alternative ones. Handle 2 thus tests bit 2 or bit 11.
        if (bAlternative)
            return (nMask >> (i + 9)) & 1 ? (i + 1) * kHandleCodeAltStep : kHandleCodeDisabled;
        return (nMask >> i) & 1 ? (i + 1) * kHandleCodeStep : kHandleCodeDisabled;
    }
    return 0;
}

void MoveRectByHandle(RECT* pRect, int nHandle, int dx, int dy)
{
    const int index = HandleIndexFromCode(nHandle);
    // Alternative and disabled codes decode to 15 or more and are turned away here. A plain 0
    // means the top-left handle, so a miss from HitTestHandleRects has to be filtered out before
    // the call.
    if (index < 0 || index > 8)
        return;
    const int column = index % 3;
    const int row = index / 3;
    if (column == 0)
        pRect->left += dx;
    else if (column == 2)
        pRect->right += dx;
    if (row == 0)
        pRect->top += dy;
    else if (row == 2)
        pRect->bottom += dy;
}

void ResizeRectByHandleWithRatio(RECT* pRect, int nHandle, int dx, int dy, double dRatio)
{
    using geomath_detail::ClampToInt;
    const int index = HandleIndexFromCode(nHandle);
    if (index == 3 || index == 5)
        dy = 0;
    if (index == 1 || index == 7)
        dx = 0;
    const RECT old = *pRect;
    // 64-bit edges, so that a degenerate ratio saturates instead of overflowing.
    long long l = old.left, t = old.top, r = old.right, b = old.bottom;
    auto heightToWidth = [dRatio](long long height) { return static_cast<long long>(RoundToInt(dRatio * height)); };
    auto widthToHeight = [dRatio](long long width) { return static_cast<long long>(RoundToInt(width / dRatio)); };
    switch (index) {
    case 2:
        // The smaller fit wins, with the corner opposite the handle fixed. With ratio 2, dragging
        // handle 8 of a 200 x 100 rectangle by (100, 20) gives 300 x 120; height 120 allows only
        // width 240, so the result is 240 x 120.
        r += dx, t += dy;
        if (heightToWidth(b - t) >= r - l)
            t = b - widthToHeight(r - l);
        else
            r = l + heightToWidth(b - t);
        break;
    case 5:
    case 7:
    case 8:
        r += dx, b += dy;
        if (heightToWidth(b - t) >= r - l)
            b = t + widthToHeight(r - l);
        else
            r = l + heightToWidth(b - t);
        break;
    case 6:
        l += dx, b += dy;
        if (heightToWidth(b - t) >= r - l)
            b = t + widthToHeight(r - l);
        else
            l = r - heightToWidth(b - t);
        break;
    case 0:
    case 1:
    case 3:
        l += dx, t += dy;
        if (heightToWidth(b - t) >= r - l)
            t = b - widthToHeight(r - l);
        else
            l = r - heightToWidth(b - t);
        break;
    default:
        return;
    }
    // Tested against the old edges, so dragging the left edge to or past the old right edge leaves
    // *pRect untouched.
    if (l < old.right && t <= old.bottom)
        *pRect = RECT{ClampToInt(l), ClampToInt(t), ClampToInt(r), ClampToInt(b)};
}

void FillRegionWithStyle(CDC* pDC, CRgn* pRegion, const SFillStyle* pFill, const SFillBorder* pBorder)
{
    FillRegionStyled(pDC, pRegion, pFill, pBorder);
}
