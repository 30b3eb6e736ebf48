// CThinStrokeRaster: the coverage of the outline's pixels. Each edge adds to the cells of every
// row it crosses the signed area it leaves to its right there; summed along the row from the left
// these give each pixel the area the outline has inside it, exactly. Each row keeps the few
// stretches of cells its edges touched, so a row is read where edges cross it and painted where
// the outline covers it, and the empty inside of a figure costs nothing.

#include "platform/gdi/ThinStrokeRaster.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Gdiplus {

namespace thinstrokecoverage {

// Scratch kept from one stroke to the next: cells are put back to zero as they are read.
// The stretches of cells that edges touched in one row; when more edges cross it than it holds,
// stretches are merged, which only makes the row read more cells.
struct TouchedCells {
    static constexpr int kMost = 8;
    int nCount;
    int arrFirst[kMost];
    int arrLast[kMost];

    void Add(int x0, int x1)
    {
        for (int i = 0; i < nCount; ++i) {
            if (x0 <= arrLast[i] + 1 && x1 >= arrFirst[i] - 1) {
                arrFirst[i] = std::min(arrFirst[i], x0);
                arrLast[i] = std::max(arrLast[i], x1);
                return;
            }
        }
        if (nCount < kMost) {
            arrFirst[nCount] = x0;
            arrLast[nCount] = x1;
            ++nCount;
            return;
        }
        arrFirst[kMost - 1] = std::min(arrFirst[kMost - 1], x0);
        arrLast[kMost - 1] = std::max(arrLast[kMost - 1], x1);
    }

    // In order along the row, overlapping stretches merged.
    void Sort()
    {
        for (int i = 1; i < nCount; ++i)
            for (int j = i; j > 0 && arrFirst[j] < arrFirst[j - 1]; --j) {
                std::swap(arrFirst[j], arrFirst[j - 1]);
                std::swap(arrLast[j], arrLast[j - 1]);
            }
        int n = 0;
        for (int i = 0; i < nCount; ++i) {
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
};

struct Scratch {
    std::vector<float> arrCells;
    std::vector<TouchedCells> arrTouched;
    std::vector<BYTE> arrCoverage;
};

BYTE CoverageByte(float acc) { return BYTE(std::min(1.0f, std::fabs(acc)) * 255.0f + 0.5f); }

// Coordinates here lie within the rasterizer's range, far inside an int.
int FloorToInt(double x)
{
    const int i = int(x);
    return i - (x < double(i) ? 1 : 0);
}

int CeilToInt(double x)
{
    const int i = int(x);
    return i + (x > double(i) ? 1 : 0);
}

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
        if (m_scratch.arrTouched.size() < nRows)
            m_scratch.arrTouched.resize(nRows);
        for (std::size_t r = 0; r < nRows; ++r)
            m_scratch.arrTouched[r].nCount = 0;
    }

    void AddEdge(double xTop, double yTop, double xBottom, double yBottom, float fDir)
    {
        const double y0 = std::max(yTop, double(m_nTop)), y1 = std::min(yBottom, double(m_nBottom));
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

    template <typename Fn>
    void EmitRows(const Fn& fn)
    {
        std::vector<BYTE>& coverage = m_scratch.arrCoverage;
        for (int r = 0; r < m_nBottom - m_nTop; ++r) {
            TouchedCells& touched = m_scratch.arrTouched[std::size_t(r)];
            if (touched.nCount == 0)
                continue;
            touched.Sort();
            float* pRow = Row(r);
            float acc = 0;
            for (int i = 0; i < touched.nCount; ++i) {
                const int nFirst = touched.arrFirst[i], nLast = touched.arrLast[i];
                // Between stretches the coverage stays as the last cell left it.
                if (i > 0)
                    EmitSolid(fn, r, touched.arrLast[i - 1] + 1, nFirst, acc);
                const int nEnd = std::min(nLast + 1, m_nRight);
                coverage.resize(std::size_t(std::max(0, nEnd - nFirst)));
                for (int x = nFirst; x < nEnd; ++x) {
                    acc += pRow[x - m_nLeft];
                    pRow[x - m_nLeft] = 0;
                    coverage[std::size_t(x - nFirst)] = CoverageByte(acc);
                }
                for (int x = std::max(nFirst, nEnd); x <= nLast; ++x)
                    pRow[x - m_nLeft] = 0;
                if (nEnd > nFirst)
                    fn(m_nTop + r, nFirst, nEnd - nFirst, coverage.data());
            }
            // What edges beyond the clip's right would have closed runs on to its edge.
            EmitSolid(fn, r, touched.arrLast[touched.nCount - 1] + 1, m_nRight, acc);
        }
    }

private:
    float* Row(int r) { return m_scratch.arrCells.data() + std::size_t(r) * m_nStride; }

    void Add(float* pRow, int x, float value) { pRow[x - m_nLeft] += value; }

    void Touch(int r, int x0, int x1) { m_scratch.arrTouched[std::size_t(r)].Add(x0, x1); }

    template <typename Fn>
    void EmitSolid(const Fn& fn, int r, int x0, int x1, float acc)
    {
        const BYTE c = CoverageByte(acc);
        if (c == 0 || x0 >= x1)
            return;
        std::vector<BYTE>& coverage = m_scratch.arrCoverage;
        coverage.assign(std::size_t(x1 - x0), c);
        fn(m_nTop + r, x0, x1 - x0, coverage.data());
    }

    // The part of an edge within row r running from x = xa to x = xb over a height |d|.
    void AddPiece(int r, double xa, double xb, float d)
    {
        double lo = std::min(xa, xb), hi = std::max(xa, xb);
        float* pRow = Row(r);
        const double left = m_nLeft, right = m_nRight;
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
        if (x1 <= x0 + 1) {
            const float middle = float(0.5 * (lo + hi) - x0Floor);
            Add(pRow, x0, d - d * middle);
            Add(pRow, x0 + 1, d * middle);
            Touch(r, x0, x0 + 1);
            return;
        }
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
