// The surface's own hidden parts: the depth order of the grid points, the occlusion test of
// each point against the cells of the points before it, the crossings where mesh edges go
// behind the surface, and the cells that later points are tested against.

#include <algorithm>
#include <cmath>
#include <limits>

#include "graph3d/Graphic3D.h"
#include "graph3d/SurfaceGeometry.h"

namespace graphic3d_visibility {

using namespace surface_geometry;

// The depth of a grid point: its internal Y; a point that is no number is the deepest of all
// and never ties with a number.
double DepthKey(double dY)
{
    return std::isnan(dY) ? -std::numeric_limits<double>::infinity() : dY;
}

// Answers, for a run of positions, the first one holding the greatest key among those still
// in play: a selection sort's choice at each step, found in logarithmic time.
class CFirstMaximumTree {
public:
    explicit CFirstMaximumTree(const std::vector<double>& arrKeys) : m_arrKeys(arrKeys)
    {
        m_nLeaves = 1;
        while (m_nLeaves < arrKeys.size())
            m_nLeaves *= 2;
        m_arrAlive.assign(arrKeys.size(), 1);
        m_arrNodes.assign(2 * m_nLeaves, kNone);
        for (size_t i = 0; i < arrKeys.size(); ++i)
            m_arrNodes[m_nLeaves + i] = i;
        for (size_t n = m_nLeaves - 1; n >= 1; --n)
            m_arrNodes[n] = Better(m_arrNodes[2 * n], m_arrNodes[2 * n + 1]);
    }

    size_t First() const { return m_arrNodes[1]; }
    // The key at a position changed, or the position left play.
    void SetKey(size_t nPosition, double dKey)
    {
        m_arrKeys[nPosition] = dKey;
        Update(nPosition);
    }
    void Remove(size_t nPosition)
    {
        m_arrAlive[nPosition] = 0;
        Update(nPosition);
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // The left one wins a tie: the first of equal keys.
    size_t Better(size_t a, size_t b) const
    {
        const bool bA = a != kNone && m_arrAlive[a], bB = b != kNone && m_arrAlive[b];
        if (!bB)
            return bA ? a : kNone;
        if (!bA)
            return b;
        return m_arrKeys[a] >= m_arrKeys[b] ? a : b;
    }
    void Update(size_t nPosition)
    {
        for (size_t n = (m_nLeaves + nPosition) / 2; n >= 1; n /= 2)
            m_arrNodes[n] = Better(m_arrNodes[2 * n], m_arrNodes[2 * n + 1]);
    }

    std::vector<double> m_arrKeys;
    std::vector<BYTE> m_arrAlive;
    std::vector<size_t> m_arrNodes;
    size_t m_nLeaves = 1;
};

struct Neighbour {
    int dr, dc;
};
// Right, left, up, down.
constexpr Neighbour kNeighbours[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

bool BoxesOverlap(const SurfaceCellBox& box, POINT a, POINT b)
{
    return std::min(a.x, b.x) <= box.nMaxX && std::max(a.x, b.x) >= box.nMinX && std::min(a.y, b.y) <= box.nMaxY &&
           std::max(a.y, b.y) >= box.nMinY;
}

bool IsInBox(const SurfaceCellBox& box, POINT p)
{
    return p.x >= box.nMinX && p.x <= box.nMaxX && p.y >= box.nMinY && p.y <= box.nMaxY;
}

} // namespace graphic3d_visibility

// Buckets of a uniform grid over the projected points, each listing in ascending order the
// cells whose box reaches into it. A point's bucket holds every cell whose box holds the point,
// so testing the bucket's cells in order finds the same first cell as testing all of them.
class CSurfaceCellIndex {
public:
    void Reset(const std::vector<POINT>& arrPoints, const std::vector<int>& arrInvalid, size_t nCells)
    {
        m_nWork = 0;
        m_nBudget = kWorkPerPoint * arrPoints.size() + kWorkAtLeast;
        bool bAny = false;
        for (size_t i = 0; i < arrPoints.size(); ++i) {
            if (arrInvalid[i])
                continue;
            const POINT pt = arrPoints[i];
            if (!bAny)
                m_nLeft = m_nRight = pt.x, m_nTop = m_nBottom = pt.y, bAny = true;
            m_nLeft = std::min<int>(m_nLeft, pt.x), m_nRight = std::max<int>(m_nRight, pt.x);
            m_nTop = std::min<int>(m_nTop, pt.y), m_nBottom = std::max<int>(m_nBottom, pt.y);
        }
        const int nSide = s_bUseBuckets
                              ? std::clamp(static_cast<int>(std::sqrt(static_cast<double>(nCells)) / 2), 1, kMaxSide)
                              : 1;
        m_nColumns = m_nRows = nSide;
        m_nCellWidth = std::max(1, (m_nRight - m_nLeft) / nSide + 1);
        m_nCellHeight = std::max(1, (m_nBottom - m_nTop) / nSide + 1);
        m_arrBuckets.assign(static_cast<size_t>(m_nColumns * m_nRows), {});
    }
    void Add(int nCell, const SurfaceCellBox& box)
    {
        const int c0 = Column(box.nMinX), c1 = Column(box.nMaxX), r0 = Row(box.nMinY), r1 = Row(box.nMaxY);
        Spend(size_t(c1 - c0 + 1) * size_t(r1 - r0 + 1));
        if (IsOverBudget())
            return;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                m_arrBuckets[static_cast<size_t>(r * m_nColumns + c)].push_back(nCell);
    }
    // Null when the point lies outside every bucket, where no cell reaches.
    const std::vector<int>* AtPoint(POINT pt) const
    {
        if (pt.x < m_nLeft || pt.x > m_nRight || pt.y < m_nTop || pt.y > m_nBottom)
            return nullptr;
        return &m_arrBuckets[static_cast<size_t>(Row(pt.y) * m_nColumns + Column(pt.x))];
    }
    // Every cell that reaches into the box, ascending, each once.
    void Collect(POINT a, POINT b, std::vector<int>& arrOut) const
    {
        arrOut.clear();
        const int c0 = Column(std::min(a.x, b.x)), c1 = Column(std::max(a.x, b.x));
        const int r0 = Row(std::min(a.y, b.y)), r1 = Row(std::max(a.y, b.y));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const std::vector<int>& bucket = m_arrBuckets[static_cast<size_t>(r * m_nColumns + c)];
                arrOut.insert(arrOut.end(), bucket.begin(), bucket.end());
            }
        Spend(arrOut.size());
        if (r0 != r1 || c0 != c1) {
            std::sort(arrOut.begin(), arrOut.end());
            arrOut.erase(std::unique(arrOut.begin(), arrOut.end()), arrOut.end());
        }
    }

    // The pass counts the cells it tries; a surface whose cells pile over one another beyond
    // the budget (a wild formula, a damaged record) is too tangled to sort out in time.
    void Spend(size_t nWork) const { m_nWork += nWork; }
    bool IsOverBudget() const { return m_nWork > m_nBudget; }

    static bool s_bUseBuckets;

private:
    static constexpr int kMaxSide = 128;
    // Ordinary surfaces try a handful of cells a point.
    static constexpr size_t kWorkPerPoint = 64;
    static constexpr size_t kWorkAtLeast = size_t(1) << 22;
    int Column(int x) const { return std::clamp((x - m_nLeft) / m_nCellWidth, 0, m_nColumns - 1); }
    int Row(int y) const { return std::clamp((y - m_nTop) / m_nCellHeight, 0, m_nRows - 1); }

    int m_nLeft = 0, m_nRight = 0, m_nTop = 0, m_nBottom = 0;
    int m_nColumns = 1, m_nRows = 1;
    int m_nCellWidth = 1, m_nCellHeight = 1;
    std::vector<std::vector<int>> m_arrBuckets;
    mutable size_t m_nWork = 0;
    size_t m_nBudget = 0;
};

bool CSurfaceCellIndex::s_bUseBuckets = true;

void CGraphic3D::UseCellIndex(BOOL bUse)
{
    CSurfaceCellIndex::s_bUseBuckets = bUse != FALSE;
}

void CGraphic3D::SortByDepth(std::vector<int>& arrOrder) const
{
    using namespace graphic3d_visibility;
    const size_t n = GridCount();
    arrOrder.resize(n);
    std::vector<double> arrKeys(n);
    for (size_t i = 0; i < n; ++i) {
        arrOrder[i] = static_cast<int>(i);
        arrKeys[i] = DepthKey(m_arrPoints[3 * i + 1]);
    }
    if (n == 0)
        return;
    // A selection sort: for each position from the first, the first entry with the greatest
    // depth among those left is swapped into it. The swaps reorder entries of equal depth, and
    // that order decides what hides what, so the tree gives each choice the sort would make.
    CFirstMaximumTree tree(arrKeys);
    for (size_t p = 0; p < n; ++p) {
        const size_t m = tree.First();
        if (m != p) {
            std::swap(arrOrder[p], arrOrder[m]);
            std::swap(arrKeys[p], arrKeys[m]);
            tree.SetKey(m, arrKeys[m]);
        }
        tree.Remove(p);
    }
}

int CGraphic3D::FindOccluder(POINT p) const
{
    using namespace graphic3d_visibility;
    if (m_nCellCount > 0 &&
        (p.x < m_nBounds[0] || p.x > m_nBounds[1] || p.y < m_nBounds[2] || p.y > m_nBounds[3]))
        return -1;
    const std::vector<int>* pCandidates = m_pCellIndex->AtPoint(p);
    if (pCandidates == nullptr)
        return -1;
    m_pCellIndex->Spend(pCandidates->size());
    for (int k : *pCandidates) {
        if (!IsInBox(m_arrCellBoxes[static_cast<size_t>(k)], p))
            continue;
        const POINT* pCell = m_arrCells[static_cast<size_t>(k)].pt;
        if (IsInPolygonRegion(p, pCell, 4) || IsOnPolygonEdges(p, pCell, 4))
            return k;
    }
    return -1;
}

void CGraphic3D::StoreCrossing(size_t nFrom, size_t nTo, POINT ptCrossing)
{
    // The edge's slot is kept at its first point: row edges go one column on, column edges one
    // row on.
    const size_t nFirst = std::min(nFrom, nTo);
    const bool bRowEdge = std::max(nFrom, nTo) - nFirst == 1 && m_nGridColumns > 1;
    if (bRowEdge) {
        m_arrRowCross[nFirst] = ptCrossing;
        m_arrRowCrossFlag[nFirst] = 1;
    } else {
        m_arrColumnCross[nFirst] = ptCrossing;
        m_arrColumnCrossFlag[nFirst] = 1;
    }
}

void CGraphic3D::ClipEdge(POINT ptFrom, POINT ptTowards, int nCell, size_t nFrom, size_t nTo)
{
    using namespace graphic3d_visibility;
    POINT ptCrossing{};
    if (!ClipSegmentToCell(ptFrom, ptTowards, m_arrCells[static_cast<size_t>(nCell)].pt, &ptCrossing))
        return;
    // A nearer cell that cuts the visible part moves the crossing towards the visible end. The
    // part only shrinks, so the cells that reach its first box are all that can cut it.
    std::vector<int>& arrCandidates = m_arrCellScratch;
    m_pCellIndex->Collect(ptFrom, ptCrossing, arrCandidates);
    for (int l : arrCandidates) {
        if (l == nCell || !BoxesOverlap(m_arrCellBoxes[static_cast<size_t>(l)], ptFrom, ptCrossing))
            continue;
        POINT ptNearer{};
        if (ClipSegmentToCell(ptFrom, ptCrossing, m_arrCells[static_cast<size_t>(l)].pt, &ptNearer))
            ptCrossing = ptNearer;
    }
    StoreCrossing(nFrom, nTo, ptCrossing);
}

void CGraphic3D::ClipHiddenNeighbours(int r, int c, int nOccluder)
{
    using namespace graphic3d_visibility;
    const size_t nAt = Index(r, c);
    for (const Neighbour& nb : kNeighbours) {
        const int rn = r + nb.dr, cn = c + nb.dc;
        if (rn < 0 || rn >= m_nGridRows || cn < 0 || cn >= m_nGridColumns)
            continue;
        const size_t nNeighbour = Index(rn, cn);
        if (m_arrHidden[nNeighbour])
            continue;
        ClipEdge(m_arrProjected[nNeighbour], m_arrProjected[nAt], nOccluder, nNeighbour, nAt);
    }
}

void CGraphic3D::ClipTowardsHidden(int r, int c, const std::vector<int>& arrOccluder)
{
    using namespace graphic3d_visibility;
    const size_t nAt = Index(r, c);
    for (const Neighbour& nb : kNeighbours) {
        const int rn = r + nb.dr, cn = c + nb.dc;
        if (rn < 0 || rn >= m_nGridRows || cn < 0 || cn >= m_nGridColumns)
            continue;
        const size_t nNeighbour = Index(rn, cn);
        // Only processed points have an occluder.
        if (!m_arrHidden[nNeighbour] || arrOccluder[nNeighbour] < 0)
            continue;
        ClipEdge(m_arrProjected[nAt], m_arrProjected[nNeighbour], arrOccluder[nNeighbour], nAt, nNeighbour);
    }
}

void CGraphic3D::AddCell(const POINT pts[4])
{
    SurfaceCell& cell = m_arrCells[static_cast<size_t>(m_nCellCount)];
    SurfaceCellBox& box = m_arrCellBoxes[static_cast<size_t>(m_nCellCount)];
    std::copy(pts, pts + 4, cell.pt);
    box = {pts[0].x, pts[0].x, pts[0].y, pts[0].y};
    for (int i = 1; i < 4; ++i) {
        box.nMinX = std::min(box.nMinX, pts[i].x);
        box.nMaxX = std::max(box.nMaxX, pts[i].x);
        box.nMinY = std::min(box.nMinY, pts[i].y);
        box.nMaxY = std::max(box.nMaxY, pts[i].y);
    }
    if (m_nCellCount == 0) {
        m_nBounds[0] = box.nMinX, m_nBounds[1] = box.nMaxX, m_nBounds[2] = box.nMinY, m_nBounds[3] = box.nMaxY;
    } else {
        m_nBounds[0] = std::min(m_nBounds[0], box.nMinX);
        m_nBounds[1] = std::max(m_nBounds[1], box.nMaxX);
        m_nBounds[2] = std::min(m_nBounds[2], box.nMinY);
        m_nBounds[3] = std::max(m_nBounds[3], box.nMaxY);
    }
    m_pCellIndex->Add(m_nCellCount, box);
    ++m_nCellCount;
}

void CGraphic3D::AddCompletedCells(int r, int c, const std::vector<BYTE>& arrProcessed)
{
    // Up-right, up-left, down-right, down-left: the other three corners from P round the cell.
    static const int kCorners[4][3][2] = {
        {{0, 1}, {-1, 1}, {-1, 0}},
        {{-1, 0}, {-1, -1}, {0, -1}},
        {{1, 0}, {1, 1}, {0, 1}},
        {{0, -1}, {1, -1}, {1, 0}},
    };
    for (const auto& corners : kCorners) {
        POINT pts[4] = {m_arrProjected[Index(r, c)]};
        bool bComplete = true;
        for (int k = 0; k < 3 && bComplete; ++k) {
            const int rn = r + corners[k][0], cn = c + corners[k][1];
            bComplete = rn >= 0 && rn < m_nGridRows && cn >= 0 && cn < m_nGridColumns && arrProcessed[Index(rn, cn)];
            if (bComplete)
                pts[k + 1] = m_arrProjected[Index(rn, cn)];
        }
        if (bComplete)
            AddCell(pts);
    }
}

void CGraphic3D::ComputeVisibility()
{
    if (m_bDegenerate || !IsGridAllocated())
        return;
    const size_t n = GridCount();
    std::copy(m_arrInvalid.begin(), m_arrInvalid.end(), m_arrHidden.begin());
    std::fill(m_arrRowCrossFlag.begin(), m_arrRowCrossFlag.end(), 0);
    std::fill(m_arrColumnCrossFlag.begin(), m_arrColumnCrossFlag.end(), 0);
    std::vector<BYTE> arrProcessed(n, 0);
    std::vector<int> arrOccluder(n, -1);
    std::fill(std::begin(m_nBounds), std::end(m_nBounds), 0);
    m_nCellCount = 0;
    CSurfaceCellIndex index;
    index.Reset(m_arrProjected, m_arrInvalid, m_arrCells.size());
    m_pCellIndex = &index;
    std::vector<int> arrOrder;
    SortByDepth(arrOrder);
    for (int nIndex : arrOrder) {
        const size_t i = static_cast<size_t>(nIndex);
        if (m_arrInvalid[i])
            continue;
        const int r = nIndex / m_nGridColumns, c = nIndex % m_nGridColumns;
        arrProcessed[i] = 1;
        if (index.IsOverBudget()) {
            AddCompletedCells(r, c, arrProcessed);
            continue;
        }
        const int nOccluder = FindOccluder(m_arrProjected[i]);
        if (nOccluder >= 0) {
            m_arrHidden[i] = 1;
            arrOccluder[i] = nOccluder;
            ClipHiddenNeighbours(r, c, nOccluder);
        } else {
            ClipTowardsHidden(r, c, arrOccluder);
        }
        AddCompletedCells(r, c, arrProcessed);
    }
    m_pCellIndex = nullptr;
    // Too tangled: every valid point and every edge is drawn, hiding nothing.
    m_bHiddenLinesComplete = !index.IsOverBudget();
    if (!m_bHiddenLinesComplete) {
        std::copy(m_arrInvalid.begin(), m_arrInvalid.end(), m_arrHidden.begin());
        std::fill(m_arrRowCrossFlag.begin(), m_arrRowCrossFlag.end(), 0);
        std::fill(m_arrColumnCrossFlag.begin(), m_arrColumnCrossFlag.end(), 0);
    }
}
