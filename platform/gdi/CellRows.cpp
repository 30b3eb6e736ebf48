/*
 * Spreads edges over rows of float cells so that a running sum along a row gives the signed
 * coverage of each pixel. AddEdge clips an edge to the top and bottom and cuts it at row
 * boundaries; AddPiece shares each cut among the cells it crosses and records their span, and Sort
 * merges a row's spans. Reset has to come first, as it sets the bounds and stride the others rely
 * on.
 */
#include "platform/gdi/CellRows.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace cellrows {

// Coordinates here lie within the rasterizer's range, far inside an int.
int FloorToInt(double x)
{
    // The cast rounds toward zero, so -0.5 gives 0 and needs the step down to -1.
    const int i = int(x);
    return i - (x < double(i) ? 1 : 0);
}

int CeilToInt(double x)
{
    const int i = int(x);
    return i + (x > double(i) ? 1 : 0);
}

}  // namespace cellrows

using namespace cellrows;

void CCellRows::TouchedCells::Sort()
{
    for (int i = 1; i < nCount; ++i)
        for (int j = i; j > 0 && arrFirst[j] < arrFirst[j - 1]; --j) {
            std::swap(arrFirst[j], arrFirst[j - 1]);
            std::swap(arrLast[j], arrLast[j - 1]);
        }
    int n = 0;
    for (int i = 0; i < nCount; ++i) {
        // Adjacent spans merge as well as overlapping ones: 2-3 and 4-6 become 2-6, while 8-9
        // stays apart.
        if (n > 0 && arrFirst[i] <= arrLast[n - 1] + 1) {
            arrLast[n - 1] = std::max(arrLast[n - 1], arrLast[i]);
            continue;
        }
        arrFirst[n] = arrFirst[i];
        arrLast[n] = arrLast[i];
        ++n;
    }
    nCount = n;
}

void CCellRows::Reset(int nLeft, int nTop, int nRight, int nBottom)
{
    m_nLeft = nLeft;
    m_nTop = nTop;
    m_nRight = nRight;
    m_nBottom = nBottom;
    // A piece reaching the right edge writes to cell nRight, one past the last pixel.
    m_nStride = std::size_t(nRight - nLeft + 2);
    const std::size_t nRows = std::size_t(nBottom - nTop);
    // Only newly added cells are zeroed; reused ones must already be zero again, or old values
    // would leak into the sums.
    if (m_arrCells.size() < m_nStride * nRows)
        m_arrCells.resize(m_nStride * nRows, 0.0f);
    if (m_arrTouched.size() < nRows)
        m_arrTouched.resize(nRows);
    for (std::size_t r = 0; r < nRows; ++r)
        m_arrTouched[r].nCount = 0;
}

// The part of an edge within row r running from x = xa to x = xb over a height |d|.
inline void CCellRows::AddPiece(int r, double xa, double xb, float d)
{
    double lo = std::min(xa, xb), hi = std::max(xa, xb);
    float* pRow = Row(r);
    const double left = m_nLeft, right = m_nRight;
    // An edge left of the clip still covers all pixels to its right, so its full height goes into
    // the first cell.
    if (hi <= left) {
        Add(pRow, m_nLeft, d);
        Touch(r, m_nLeft, m_nLeft);
        return;
    }
    // What lies beyond the clip's right changes no pixel within it.
    if (lo >= right)
        return;
    if (lo < left) {
        const float fLeft = float((left - lo) / (hi - lo));
        Add(pRow, m_nLeft, d * fLeft);
        d *= 1 - fLeft;
        lo = left;
    }
    if (hi > right) {
        d *= float((right - lo) / (hi - lo));
        hi = right;
    }
    const int x0 = FloorToInt(lo);
    const double x0Floor = x0;
    const int x1 = CeilToInt(hi);
    const double x1Ceil = x1;
    // Handles a piece within one column, vertical ones included, which keeps the division below
    // from zero. From 3.2 to 3.6 the middle is 0.4: cell 3 gets 0.6 d, cell 4 gets 0.4 d.
    if (x1 <= x0 + 1) {
        const float middle = float(0.5 * (lo + hi) - x0Floor);
        Add(pRow, x0, d - d * middle);
        Add(pRow, x0 + 1, d * middle);
        Touch(r, x0, x0 + 1);
        return;
    }
    // Height share per column crossed. From 0.5 to 2.5, s is 0.5 and the cells get 0.0625, 0.4375,
    // 0.4375 and 0.0625 of d, which add up to 1.
    const float s = float(1 / (hi - lo));
    const float x0Fraction = float(lo - x0Floor);
    const float a0 = 0.5f * s * (1 - x0Fraction) * (1 - x0Fraction);
    const float x1Fraction = float(hi - x1Ceil + 1);
    const float aEnd = 0.5f * s * x1Fraction * x1Fraction;
    Add(pRow, x0, d * a0);
    if (x1 == x0 + 2) {
        Add(pRow, x0 + 1, d * (1 - a0 - aEnd));
    } else {
        const float a1 = s * (1.5f - x0Fraction);
        Add(pRow, x0 + 1, d * (a1 - a0));
        for (int x = x0 + 2; x < x1 - 1; ++x)
            pRow[x - m_nLeft] += d * s;
        const float a2 = a1 + float(x1 - x0 - 3) * s;
        Add(pRow, x1 - 1, d * (1 - a2 - aEnd));
    }
    Add(pRow, x1, d * aEnd);
    Touch(r, x0, x1);
}

void CCellRows::AddEdge(double xTop, double yTop, double xBottom, double yBottom, float fDir)
{
    const double y0 = std::max(yTop, double(m_nTop)), y1 = std::min(yBottom, double(m_nBottom));
    // Also drops horizontal edges, so the slope never divides by zero, and NaN heights, which fail
    // the comparison.
    if (!(y0 < y1))
        return;
    const double dxdy = (xBottom - xTop) / (yBottom - yTop);
    double x = xTop + (y0 - yTop) * dxdy;
    for (int y = FloorToInt(y0); y < y1; ++y) {
        const double dy = std::min(y1, double(y + 1)) - std::max(y0, double(y));
        if (dy <= 0)
            continue;
        const double xNext = x + dxdy * dy;
        AddPiece(y - m_nTop, x, xNext, float(dy) * fDir);
        x = xNext;
    }
}

}  // namespace Gdiplus
