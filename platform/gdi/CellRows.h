#pragma once
// The cells of a band of pixel rows in which a rasterizer's edges leave the signed areas they
// sweep through each pixel; summed along a row from the left these give each pixel the area the
// outline has inside it, exactly. Each row keeps the few stretches of cells its edges touched,
// so a row is read where edges cross it and handed out where the outline covers it, and the
// empty inside of a figure costs nothing. The cells are kept from one use to the next and put
// back to zero as they are read. It is not a clip: what lies left of the band counts as lying on
// its left edge and what lies right of it is dropped.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace Gdiplus {

class CCellRows {
public:
    // Starts over on rows nTop..nBottom-1 and columns nLeft..nRight-1 (one spare column beyond).
    void Reset(int nLeft, int nTop, int nRight, int nBottom);
    // An edge running down from (xTop, yTop) to (xBottom, yBottom); fDir is the winding it adds
    // to its right.
    void AddEdge(double xTop, double yTop, double xBottom, double yBottom, float fDir);

    // Hands out the coverage (0..255) of every touched row and what its stretches enclose, as
    // fn(y, x0, nCount, pCoverage) for pixels x0..x0+nCount-1 of row y, in order along each row,
    // and leaves every cell zero.
    template <typename Fn>
    void EmitRows(const Fn& fn);

private:
    // The stretches of cells that edges touched in one row; when more edges cross it than it
    // holds, stretches are merged, which only makes the row read more cells.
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
        void Sort();
    };

    static BYTE CoverageByte(float acc) { return BYTE(std::min(1.0f, std::fabs(acc)) * 255.0f + 0.5f); }

    float* Row(int r) { return m_arrCells.data() + std::size_t(r) * m_nStride; }
    void Add(float* pRow, int x, float value) { pRow[x - m_nLeft] += value; }
    void Touch(int r, int x0, int x1) { m_arrTouched[std::size_t(r)].Add(x0, x1); }
    void AddPiece(int r, double xa, double xb, float d);

    template <typename Fn>
    void EmitSolid(const Fn& fn, int r, int x0, int x1, float acc);

    std::vector<float> m_arrCells;
    std::vector<TouchedCells> m_arrTouched;
    std::vector<BYTE> m_arrCoverage;
    int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;
    std::size_t m_nStride = 0;
};

template <typename Fn>
void CCellRows::EmitRows(const Fn& fn)
{
    for (int r = 0; r < m_nBottom - m_nTop; ++r) {
        TouchedCells& touched = m_arrTouched[std::size_t(r)];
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
            if (m_arrCoverage.size() < std::size_t(std::max(0, nEnd - nFirst)))
                m_arrCoverage.resize(std::size_t(nEnd - nFirst));
            BYTE* pCoverage = m_arrCoverage.data();
            for (int x = nFirst; x < nEnd; ++x) {
                acc += pRow[x - m_nLeft];
                pRow[x - m_nLeft] = 0;
                pCoverage[x - nFirst] = CoverageByte(acc);
            }
            for (int x = std::max(nFirst, nEnd); x <= nLast; ++x)
                pRow[x - m_nLeft] = 0;
            if (nEnd > nFirst)
                fn(m_nTop + r, nFirst, nEnd - nFirst, pCoverage);
        }
        // What edges beyond the band's right would have closed runs on to its edge.
        EmitSolid(fn, r, touched.arrLast[touched.nCount - 1] + 1, m_nRight, acc);
    }
}

template <typename Fn>
void CCellRows::EmitSolid(const Fn& fn, int r, int x0, int x1, float acc)
{
    const BYTE c = CoverageByte(acc);
    if (c == 0 || x0 >= x1)
        return;
    if (m_arrCoverage.size() < std::size_t(x1 - x0))
        m_arrCoverage.resize(std::size_t(x1 - x0));
    std::fill_n(m_arrCoverage.data(), x1 - x0, c);
    fn(m_nTop + r, x0, x1 - x0, m_arrCoverage.data());
}

}  // namespace Gdiplus
