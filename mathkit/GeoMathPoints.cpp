// Rounding, point arrays and rectangle helpers.
#include "mathkit/GeoMath.h"

#include <algorithm>
#include <utility>

// Converts floating-point points to integer ones and does small geometry on both kinds: midpoints,
// centroids, extents, unions and corners of rectangles, and mirroring. No state is kept between
// calls; results go into storage the caller owns, and many helpers hand that pointer back so that
// calls can be nested. The bounding rectangle of integer points is put together from the minimum
// and maximum helpers, and the inflated corners from the plain corner helper. Pointers are used
// without a check.
void RoundPoints(const DPOINT* pIn, POINT* pOut, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        pOut[i] = POINT{RoundToInt(pIn[i].x), RoundToInt(pIn[i].y)};
}

POINT* RoundDoublePoint(DPOINT pt, POINT* pOut)
{
    *pOut = POINT{RoundHalfUp(pt.x), RoundHalfUp(pt.y)};
    return pOut;
}

POINT* MidpointRounded(POINT* pOut, POINT a, POINT b)
{
    // Widened to 64 bits because the sum of two coordinates can pass 32. The added 1 lifts a half:
    // 3 and 4 give (3 + 4 + 1) / 2 = 4.
    const long long x = (static_cast<long long>(a.x) + b.x + 1) / 2;
    const long long y = (static_cast<long long>(a.y) + b.y + 1) / 2;
    *pOut = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    return pOut;
}

// No points have no centre; (0, 0) keeps callers away from a division by zero.
POINT* CentroidOfPoints(POINT* pOut, const POINT* pPoints, int nCount)
{
    if (nCount <= 0) {
        *pOut = POINT{0, 0};
        return pOut;
    }
    // Starting at half the divisor makes the truncating division round: 1, 2 and 2 give 1 + 5 = 6,
    // and 6 / 3 is 2, where 5 / 3 alone is 1.
    long long sumX = nCount / 2;
    long long sumY = nCount / 2;
    for (int i = 0; i < nCount; ++i) {
        sumX += pPoints[i].x;
        sumY += pPoints[i].y;
    }
    *pOut = POINT{static_cast<LONG>(sumX / nCount), static_cast<LONG>(sumY / nCount)};
    return pOut;
}

DPOINT* MidpointD(DPOINT* pOut, DPOINT a, DPOINT b)
{
    *pOut = DPOINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
    return pOut;
}

DPOINT* CentroidD(DPOINT* pOut, const DPOINT* pPoints, int nCount)
{
    if (nCount <= 0) {
        *pOut = DPOINT{0, 0};
        return pOut;
    }
    double sumX = 0;
    double sumY = 0;
    for (int i = 0; i < nCount; ++i) {
        sumX += pPoints[i].x;
        sumY += pPoints[i].y;
    }
    *pOut = DPOINT{sumX / nCount, sumY / nCount};
    return pOut;
}

// The axes are handled separately, so the result need not be one of the points: (1, 5) and (4, 2)
// give (1, 2). pOut is written before the later points are read, so it must not be one of those.
POINT* GetPointsMin(POINT* pOut, const POINT* pPoints, int nCount)
{
    *pOut = nCount > 0 ? pPoints[0] : POINT{0, 0};
    for (int i = 1; i < nCount; ++i) {
        pOut->x = std::min(pOut->x, pPoints[i].x);
        pOut->y = std::min(pOut->y, pPoints[i].y);
    }
    return pOut;
}

POINT* GetPointsMax(POINT* pOut, const POINT* pPoints, int nCount)
{
    *pOut = nCount > 0 ? pPoints[0] : POINT{0, 0};
    for (int i = 1; i < nCount; ++i) {
        pOut->x = std::max(pOut->x, pPoints[i].x);
        pOut->y = std::max(pOut->y, pPoints[i].y);
    }
    return pOut;
}

// An empty array gives all zeros, through the two helpers. The right and bottom sides are the
// largest coordinates themselves, so a single point gives a rectangle of zero size.
RECT* BoundingRectOfPoints(const POINT* pPoints, int nCount, RECT* pOut)
{
    POINT lo;
    POINT hi;
    GetPointsMin(&lo, pPoints, nCount);
    GetPointsMax(&hi, pPoints, nCount);
    *pOut = RECT{lo.x, lo.y, hi.x, hi.y};
    return pOut;
}

RECT* BoundingRectOfDPoints(const DPOINT* pPoints, int nCount, RECT* pOut)
{
    if (nCount <= 0) {
        *pOut = RECT{0, 0, 0, 0};
        return pOut;
    }
    double left = pPoints[0].x, right = pPoints[0].x;
    double top = pPoints[0].y, bottom = pPoints[0].y;
    for (int i = 1; i < nCount; ++i) {
        left = std::min(left, pPoints[i].x);
        right = std::max(right, pPoints[i].x);
        top = std::min(top, pPoints[i].y);
        bottom = std::max(bottom, pPoints[i].y);
    }
    *pOut = RECT{TruncToInt(left), TruncToInt(top), TruncToInt(right), TruncToInt(bottom)};
    return pOut;
}

RECT* UnionRectSkipEmpty(RECT* pAccumulated, RECT* pAdded)
{
    // An added rectangle of zero width or height leaves pAccumulated unchanged, and the pointer
    // returned is then pAdded.
    if (pAdded->right == pAdded->left || pAdded->bottom == pAdded->top)
        return pAdded;
    pAccumulated->left = std::min(pAccumulated->left, pAdded->left);
    pAccumulated->top = std::min(pAccumulated->top, pAdded->top);
    pAccumulated->right = std::max(pAccumulated->right, pAdded->right);
    pAccumulated->bottom = std::max(pAccumulated->bottom, pAdded->bottom);
    return pAccumulated;
}

BOOL RectContainsRect(const RECT* pOuter, const RECT* pInner)
{
    return pInner->left >= pOuter->left && pInner->top >= pOuter->top && pInner->right <= pOuter->right &&
           pInner->bottom <= pOuter->bottom;
}

void RectToCorners(POINT pOut[4], RECT rc)
{
    pOut[0] = POINT{rc.left, rc.top};
    pOut[1] = POINT{rc.right, rc.top};
    pOut[2] = POINT{rc.right, rc.bottom};
    pOut[3] = POINT{rc.left, rc.bottom};
}

void RectToCornersNormalized(RECT rc, POINT pOut[4], int nInflate)
{
    // The sides are put in order before inflating, because growing a reversed rectangle would
    // shrink it: 10 to 4 with 2 becomes 2 to 12.
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
    rc.left -= nInflate;
    rc.top -= nInflate;
    rc.right += nInflate;
    rc.bottom += nInflate;
    RectToCorners(pOut, rc);
}

void SwapPoints(POINT* pPoints, int i, int j)
{
    if (i != j)
        std::swap(pPoints[i], pPoints[j]);
}

void ReversePoints(POINT* pPoints, int nCount)
{
    // The guard also keeps a negative count from forming an end before the start.
    if (nCount > 1)
        std::reverse(pPoints, pPoints + nCount);
}

POINT* MirrorPoint(POINT* pOut, POINT centre, POINT p)
{
    *pOut = POINT{2 * centre.x - p.x, 2 * centre.y - p.y};
    return pOut;
}

DPOINT* MirrorPointD(DPOINT* pOut, DPOINT centre, DPOINT p)
{
    *pOut = DPOINT{2 * centre.x - p.x, 2 * centre.y - p.y};
    return pOut;
}
