/*
 * Keeps a text selection as a signed range plus a list of rectangles for each selected row, and
 * uses those rectangles to invert the selection on a device context and to hit-test points.
 * SetRowCount must size the row array before SetRowRects can fill a row; drawing and hit tests
 * then walk the filled slots. The sign of the row count gives the direction in which slots run
 * from the first row. The array comes from realloc, while each row owns a rectangle block from the
 * heap pool, so rows have to be emptied before their slots are given up.
 */
#include "text/TextState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/HeapPool.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

namespace text_sel {

// A small row array survives a cleared selection for reuse.
constexpr int kKeptRows = 64;
// The array shrinks only when more than 32 slots are spare: with a capacity of 100, a count of 68
// keeps it and 67 cuts it.
constexpr int kShrinkSlack = 32;
constexpr int kMinGrowth = 4;
constexpr int kMaxGrowth = 1024;

} // namespace text_sel

// ---- selection

BOOL SEL::Get(int* pAnchor, int* pLength) const
{
    // An empty selection leaves both outputs untouched.
    if (nLength == 0)
        return FALSE;
    *pAnchor = nAnchor;
    *pLength = nLength;
    return TRUE;
}

CTextSel::~CTextSel()
{
    FreeRows(TRUE);
}

// Turns a backward selection into a forward range: anchor 10 with length -4 gives start 6 and
// length 4.
BOOL CTextSel::GetRange(int* pStart, int* pLength) const
{
    int nAnchor = 0;
    int nLength = 0;
    if (!m_sel.Get(&nAnchor, &nLength))
        return FALSE;
    *pStart = nLength < 0 ? nAnchor + nLength : nAnchor;
    *pLength = std::abs(nLength);
    return TRUE;
}

// The limit is the capacity, not the row count, so kept slots beyond the count can be reached too.
// The pointer holds only until the array is resized or freed.
SELROW* CTextSel::GetRowAt(int nSlot) const
{
    if (nSlot < 0 || nSlot >= m_nCapacity)
        return nullptr;
    return &m_pRows[nSlot];
}

void CTextSel::FreeRowRects(int nFrom, int nTo)
{
    for (int i = nFrom; i < nTo; ++i) {
        if (m_pRows[i].pRects != nullptr) {
            void* pBlock = m_pRows[i].pRects;
            (void)PoolFree(kHeapSelectionRects, &pBlock);
        }
        // Clearing the slot keeps a later pass from releasing the same block twice.
        m_pRows[i] = SELROW{};
    }
}

// Unless bAll is set, an array of up to 64 slots stays allocated with its rectangles. The zero
// count alone hides them from InvertAll and HitTest.
void CTextSel::FreeRows(BOOL bAll)
{
    m_nRowCount = 0;
    if (m_pRows == nullptr)
        return;
    if (!bAll && m_nCapacity <= text_sel::kKeptRows)
        return;
    FreeRowRects(0, m_nCapacity);
    std::free(m_pRows);
    m_pRows = nullptr;
    m_nCapacity = 0;
}

// The magnitude of nCount sizes the array, and its sign is kept in m_nRowCount for RowSlot.
void CTextSel::SetRowCount(int nCount)
{
    const int m = std::abs(nCount);
    if (m == 0) {
        FreeRows(FALSE);
        m_nRowCount = nCount;
        return;
    }
    if (m > m_nCapacity) {
        int nNew = m;
        if (m_pRows != nullptr) {
            // Growing in steps saves reallocations: from capacity 100 and 80 rows, a request for
            // 101 adds 80 / 8 = 10 and gives 110. The first allocation is exact.
            const int nStep = std::clamp(std::abs(m_nRowCount) / 8, text_sel::kMinGrowth, text_sel::kMaxGrowth);
            nNew = std::max(m, m_nCapacity + nStep);
        }
        // The result goes into a local because a failed realloc leaves the old array valid and
        // still owned by m_pRows.
        auto* pRows = static_cast<SELROW*>(std::realloc(m_pRows, sizeof(SELROW) * static_cast<size_t>(nNew)));
        if (pRows == nullptr)
            AfxThrowMemoryException();
        // New slots must start with null pointers, since FreeRowRects and SetRowRects release any
        // block they find there.
        std::memset(static_cast<void*>(pRows + m_nCapacity), 0, sizeof(SELROW) * static_cast<size_t>(nNew - m_nCapacity));
        m_pRows = pRows;
        m_nCapacity = nNew;
    } else if (m < m_nCapacity - text_sel::kShrinkSlack) {
        // The blocks of the cut slots must be released while the slots still exist.
        FreeRowRects(m, m_nCapacity);
        auto* pRows = static_cast<SELROW*>(std::realloc(m_pRows, sizeof(SELROW) * static_cast<size_t>(m)));
        if (pRows != nullptr)
            m_pRows = pRows;
        // This holds even if the shrinking realloc failed: the old, larger block stays in use and
        // its tail has been emptied.
        m_nCapacity = m;
    }
    m_nRowCount = nCount;
}

int CTextSel::RowSlot(int nRow) const
{
    // With first row 5, a count of 3 puts row 7 in slot 2, and a count of -3 puts row 3 there.
    return m_nRowCount > 0 ? nRow - m_nFirstRow : m_nFirstRow - nRow;
}

BOOL CTextSel::GetRowRectCount(int nRow, int* pCount) const
{
    const SELROW* pRow = GetRowAt(RowSlot(nRow));
    if (pRow == nullptr)
        return FALSE;
    *pCount = pRow->nRects;
    return TRUE;
}

// The caller gets the row's own block, not a copy; the next SetRowRects on that row releases it.
BOOL CTextSel::GetRowRects(int nRow, RECT** ppRects) const
{
    const SELROW* pRow = GetRowAt(RowSlot(nRow));
    if (pRow == nullptr)
        return FALSE;
    *ppRects = pRow->pRects;
    return TRUE;
}

// Stores a copy of the rectangles. pRects must not be the row's own block, because it is read
// again for the bounds after the old block is released.
void CTextSel::SetRowRects(int nRow, const RECT* pRects, int nCount)
{
    SELROW* pRow = GetRowAt(RowSlot(nRow));
    if (pRow == nullptr)
        AfxThrowInvalidArgException();
    RECT* pBlock = nullptr;
    if (nCount > 0) {
        // Allocating before the old block is released leaves the row unchanged if memory runs out.
        pBlock = static_cast<RECT*>(PoolAlloc(kHeapSelectionRects, sizeof(RECT) * static_cast<size_t>(nCount)));
        if (pBlock == nullptr)
            AfxThrowMemoryException();
        std::memcpy(pBlock, pRects, sizeof(RECT) * static_cast<size_t>(nCount));
    }
    if (pRow->pRects != nullptr) {
        void* pOld = pRow->pRects;
        (void)PoolFree(kHeapSelectionRects, &pOld);
    }
    pRow->pRects = pBlock;
    pRow->nRects = nCount;
    pRow->rcBounds = RECT{0, 0, 0, 0};
    if (nCount > 0) {
        CRect rcUnion(pRects[0]);
        for (int i = 0; i < nCount; ++i)
            rcUnion.UnionRect(rcUnion, CRect(pRects[i]));
        pRow->rcBounds = rcUnion;
    }
}

// Inverting the same rectangles a second time restores the pixels, so one call shows the row's
// highlight and the next removes it.
void CTextSel::InvertRow(CDC* pDC, int nRow) const
{
    const SELROW* pRow = GetRowAt(RowSlot(nRow));
    if (pDC == nullptr || pRow == nullptr)
        return;
    for (int i = 0; i < pRow->nRects; ++i) {
        const RECT& rc = pRow->pRects[i];
        pDC->PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, DSTINVERT);
    }
}

void CTextSel::InvertAll(CDC* pDC) const
{
    if (pDC == nullptr)
        return;
    const int nRows = std::min(std::abs(m_nRowCount), m_nCapacity);
    for (int nSlot = 0; nSlot < nRows; ++nSlot) {
        for (int i = 0; i < m_pRows[nSlot].nRects; ++i) {
            const RECT& rc = m_pRows[nSlot].pRects[i];
            pDC->PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, DSTINVERT);
        }
    }
}

BOOL CTextSel::HitTest(POINT pt) const
{
    const int nRows = std::min(std::abs(m_nRowCount), m_nCapacity);
    for (int nSlot = 0; nSlot < nRows; ++nSlot) {
        for (int i = 0; i < m_pRows[nSlot].nRects; ++i) {
            // PtInRect counts the left and top edges as inside but not the right and bottom ones.
            if (::PtInRect(&m_pRows[nSlot].pRects[i], pt))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CTextSel::GetMovingEndPoint(POINT* pOut) const
{
    const int nRows = std::min(std::abs(m_nRowCount), m_nCapacity);
    if (nRows == 0)
        return FALSE;
    if (m_nRowCount > 0) {
        // Trailing rows without rectangles are passed over, so the point is the top right of the
        // last row that has some.
        for (int nSlot = nRows - 1; nSlot >= 0; --nSlot) {
            if (m_pRows[nSlot].nRects > 0) {
                *pOut = POINT{m_pRows[nSlot].rcBounds.right, m_pRows[nSlot].rcBounds.top};
                return TRUE;
            }
        }
        return FALSE;
    }
    // With a negative count the slots run upward, so the last one is the row farthest from the
    // first, and its top left is the moving end.
    const SELROW& row = m_pRows[nRows - 1];
    *pOut = POINT{row.rcBounds.left, row.rcBounds.top};
    return TRUE;
}
