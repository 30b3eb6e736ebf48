// CThinStrokeRaster: the coverage of the outline's pixels. Each edge adds to the cells of every
// row it crosses the signed area it leaves to its right there; summed along the row from the left
// these give each pixel the area the outline has inside it, exactly.

#include "platform/gdi/ThinStrokeRaster.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Gdiplus {

namespace thinstrokecoverage {

// Scratch kept from one stroke to the next: cells are put back to zero as they are read.
struct Scratch {
    std::vector<float> arrCells;
    std::vector<int> arrFirst, arrLast;
    std::vector<BYTE> arrCoverage;
};

Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

// The cells of the rows top..bottom-1 and columns left..right (one spare column beyond), where an
// edge's parts left of the clip count as lying on its left edge and parts right of it are dropped.
class CCellRows {
public:
    CCellRows(Scratch& scratch, int nLeft, int nTop, int nRight, int nBottom)
        : m_scratch(scratch), m_nLeft(nLeft), m_nTop(nTop), m_nRight(nRight), m_nBottom(nBottom),
          m_nStride(std::size_t(nRight - nLeft + 2))
    {
        const std::size_t nRows = std::size_t(nBottom - nTop);
        if (m_scratch.arrCells.size() < m_nStride * nRows)
            m_scratch.arrCells.resize(m_nStride * nRows, 0.0f);
        m_scratch.arrFirst.assign(nRows, INT_MAX);
        m_scratch.arrLast.assign(nRows, INT_MIN);
    }

    void AddEdge(double xTop, double yTop, double xBottom, double yBottom, float fDir)
    {
        const double y0 = std::max(yTop, double(m_nTop)), y1 = std::min(yBottom, double(m_nBottom));
        if (!(y0 < y1))
            return;
        const double dxdy = (xBottom - xTop) / (yBottom - yTop);
        double x = xTop + (y0 - yTop) * dxdy;
        for (int y = int(std::floor(y0)); y < y1; ++y) {
            const double dy = std::min(y1, double(y + 1)) - std::max(y0, double(y));
            if (dy <= 0)
                continue;
            const double xNext = x + dxdy * dy;
            AddPiece(y - m_nTop, x, xNext, float(dy) * fDir);
            x = xNext;
        }
    }

    template <typename Fn>
    void EmitRows(Fn fn)
    {
        std::vector<BYTE>& coverage = m_scratch.arrCoverage;
        for (int r = 0; r < m_nBottom - m_nTop; ++r) {
            const int nFirst = m_scratch.arrFirst[std::size_t(r)], nLast = m_scratch.arrLast[std::size_t(r)];
            if (nFirst > nLast)
                continue;
            float* pRow = Row(r);
            const int nEnd = std::min(nLast, m_nRight - 1);
            coverage.resize(std::size_t(std::max(0, nEnd - nFirst + 1)));
            float acc = 0;
            for (int x = nFirst; x <= nEnd; ++x) {
                acc += pRow[x - m_nLeft];
                pRow[x - m_nLeft] = 0;
                const float c = std::min(1.0f, std::fabs(acc));
                coverage[std::size_t(x - nFirst)] = BYTE(c * 255.0f + 0.5f);
            }
            for (int x = std::max(nFirst, nEnd + 1); x <= nLast; ++x)
                pRow[x - m_nLeft] = 0;
            if (nEnd >= nFirst)
                fn(m_nTop + r, nFirst, nEnd - nFirst + 1, coverage.data());
        }
    }

private:
    float* Row(int r) { return m_scratch.arrCells.data() + std::size_t(r) * m_nStride; }

    void Add(int r, float* pRow, int x, float value)
    {
        pRow[x - m_nLeft] += value;
        int& nFirst = m_scratch.arrFirst[std::size_t(r)];
        int& nLast = m_scratch.arrLast[std::size_t(r)];
        nFirst = std::min(nFirst, x);
        nLast = std::max(nLast, x);
    }

    void ReachRight(int r)
    {
        int& nLast = m_scratch.arrLast[std::size_t(r)];
        nLast = std::max(nLast, m_nRight - 1);
    }

    // The part of an edge within row r running from x = xa to x = xb over a height |d|.
    void AddPiece(int r, double xa, double xb, float d)
    {
        double lo = std::min(xa, xb), hi = std::max(xa, xb);
        float* pRow = Row(r);
        const double left = m_nLeft, right = m_nRight;
        if (hi <= left) {
            Add(r, pRow, m_nLeft, d);
            return;
        }
        // What lies beyond the clip's right changes no pixel within it, but the row's coverage
        // runs on to the clip's edge.
        if (hi > right)
            ReachRight(r);
        if (lo >= right)
            return;
        if (lo < left) {
            const float fLeft = float((left - lo) / (hi - lo));
            Add(r, pRow, m_nLeft, d * fLeft);
            d *= 1 - fLeft;
            lo = left;
        }
        if (hi > right) {
            d *= float((right - lo) / (hi - lo));
            hi = right;
        }
        const double x0Floor = std::floor(lo);
        const int x0 = int(x0Floor);
        const double x1Ceil = std::ceil(hi);
        const int x1 = int(x1Ceil);
        if (x1 <= x0 + 1) {
            const float middle = float(0.5 * (lo + hi) - x0Floor);
            Add(r, pRow, x0, d - d * middle);
            Add(r, pRow, x0 + 1, d * middle);
            return;
        }
        const float s = float(1 / (hi - lo));
        const float x0Fraction = float(lo - x0Floor);
        const float a0 = 0.5f * s * (1 - x0Fraction) * (1 - x0Fraction);
        const float x1Fraction = float(hi - x1Ceil + 1);
        const float aEnd = 0.5f * s * x1Fraction * x1Fraction;
        Add(r, pRow, x0, d * a0);
        if (x1 == x0 + 2) {
            Add(r, pRow, x0 + 1, d * (1 - a0 - aEnd));
        } else {
            const float a1 = s * (1.5f - x0Fraction);
            Add(r, pRow, x0 + 1, d * (a1 - a0));
            for (int x = x0 + 2; x < x1 - 1; ++x)
                pRow[x - m_nLeft] += d * s;
            const float a2 = a1 + float(x1 - x0 - 3) * s;
            Add(r, pRow, x1 - 1, d * (1 - a2 - aEnd));
        }
        Add(r, pRow, x1, d * aEnd);
    }

    Scratch& m_scratch;
    int m_nLeft, m_nTop, m_nRight, m_nBottom;
    std::size_t m_nStride;
};

}  // namespace thinstrokecoverage

void CThinStrokeRaster::Rasterize(const RECT& rcClip, const RowFn& fn) const
{
    if (m_arrEdges.empty())
        return;
    const int nLeft = std::max(int(rcClip.left), int(std::floor(m_dLeft)));
    const int nRight = std::min(int(rcClip.right), int(std::ceil(m_dRight)) + 1);
    const int nTop = std::max(int(rcClip.top), int(std::floor(m_dTop)));
    const int nBottom = std::min(int(rcClip.bottom), int(std::ceil(m_dBottom)) + 1);
    if (nLeft >= nRight || nTop >= nBottom)
        return;
    thinstrokecoverage::CCellRows cells(thinstrokecoverage::ThreadScratch(), nLeft, nTop, nRight, nBottom);
    for (const Edge& e : m_arrEdges)
        cells.AddEdge(e.xTop, e.yTop, e.xBottom, e.yBottom, e.fDir);
    cells.EmitRows(fn);
}

}  // namespace Gdiplus
