// The cell's sizes, its rectangle and the placing of its text, and its hit tests.

#include "table/TableCell.h"

#include <algorithm>
#include <cstdlib>

#include "mathkit/ViewHitTest.h"
#include "table/TableCellText.h"
#include "text/TextEditObj.h"

namespace table_cell_geometry {

// How far a cell's edges may be placed: a damaged area may name a place at the end of the
// range, and the sums that place the cell stay within it.
constexpr long long kCellReach = 1LL << 30;

LONG AddWithinReach(LONG n, long long nBy)
{
    return static_cast<LONG>(std::clamp<long long>(n + nBy, -kCellReach, kCellReach));
}

// How near a diagonal's end a point must lie, in document units along each axis.
constexpr int kDiagonalEndTolerance = 200;

BOOL Near(POINT a, POINT b)
{
    return std::abs(a.x - b.x) <= kDiagonalEndTolerance && std::abs(a.y - b.y) <= kDiagonalEndTolerance;
}

// 1 when the two points lie at the two ends, in either order.
BOOL AtEnds(POINT p1, POINT p2, POINT a, POINT b)
{
    return (Near(p1, a) && Near(p2, b)) || (Near(p1, b) && Near(p2, a));
}

int DiagonalOfRect(const RECT& rc, POINT p1, POINT p2)
{
    if (AtEnds(p1, p2, POINT{rc.left, rc.top}, POINT{rc.right, rc.bottom}))
        return 1;
    if (AtEnds(p1, p2, POINT{rc.right, rc.top}, POINT{rc.left, rc.bottom}))
        return 2;
    return 0;
}

int EdgeOfRect(const RECT& rc, POINT pt, UINT nEdges)
{
    const POINT tl{rc.left, rc.top};
    const POINT tr{rc.right, rc.top};
    const POINT br{rc.right, rc.bottom};
    const POINT bl{rc.left, rc.bottom};
    if ((nEdges & kCellEdgeLeft) != 0 && HitTestSegment(pt, tl, bl))
        return 1;
    if ((nEdges & kCellEdgeTop) != 0 && HitTestSegment(pt, tl, tr))
        return 2;
    if ((nEdges & kCellEdgeRight) != 0 && HitTestSegment(pt, tr, br))
        return 3;
    if ((nEdges & kCellEdgeBottom) != 0 && HitTestSegment(pt, bl, br))
        return 4;
    return 0;
}

} // namespace table_cell_geometry

using namespace table_cell_geometry;

namespace table_cell_geometry {

// An empty text takes no width of its own: the text engine keeps half an em for its caret.
int ContentWidthOf(const CTextEditObj* pText, int nWidth)
{
    return pText == nullptr || pText->GetLength() <= 1 ? 0 : std::clamp<int>(nWidth, 0, kTableMaxExtent);
}

} // namespace table_cell_geometry

// A text's extents as the layout adds them up: a damaged text may measure beyond any page, and
// the sums of the rows must stay within range.
SIZE CTableCell::GetContentSize() const
{
    const CTextEditObj* pText = GetText();
    const int cx = pText != nullptr ? ContentWidthOf(pText, pText->GetContentWidth()) : 0;
    const int cy = pText != nullptr ? std::clamp<int>(pText->GetContentHeight(), 0, kTableMaxExtent) : 0;
    return SIZE{cx + m_attr.nLeftInset + m_attr.nRightInset, cy + m_attr.nTopInset + m_attr.nBottomInset};
}

SIZE CTableCell::GetPreviousContentSize() const
{
    const CTextEditObj* pText = GetText();
    const int cx = pText != nullptr ? ContentWidthOf(pText, pText->GetPreviousContentWidth()) : 0;
    const int cy = pText != nullptr ? std::clamp<int>(pText->GetPreviousContentHeight(), 0, kTableMaxExtent) : 0;
    return SIZE{cx + m_attr.nLeftInset + m_attr.nRightInset, cy + m_attr.nTopInset + m_attr.nBottomInset};
}

RECT CTableCell::GetSizeRect() const
{
    return RECT{0, 0, m_attr.nWidth, std::max<LONG>(m_attr.nHeight, GetContentSize().cy)};
}

RECT CTableCell::GetPreviousSizeRect() const
{
    return RECT{0, 0, m_attr.nWidth, std::max<LONG>(m_attr.nHeight, GetPreviousContentSize().cy)};
}

void CTableCell::RemeasureText()
{
    if (CTextEditObj* pText = GetText())
        pText->Relayout(0);
}

BOOL CTableCell::SetSize(SIZE size)
{
    if (m_pText != nullptr) {
        const RECT& rcFrame = m_pText->GetBoundsRect();
        const BOOL bWidthChanged = size.cx != m_attr.nWidth;
        m_pText->PlaceInRect(RECT{rcFrame.left, rcFrame.top, rcFrame.left + size.cx, rcFrame.top + size.cy});
        if (bWidthChanged && GetText() != nullptr) {
            m_pText->InvalidateAllRows();
            GetText()->Relayout(0);
        }
    }
    m_attr.nWidth = size.cx;
    m_attr.nHeight = size.cy;
    return TRUE;
}

void CTableCell::PlaceAt(POINT ptOrigin, const TC_MULTIAREA* pArea)
{
    using namespace table_cell_geometry;
    const RECT rcSize = GetSizeRect();
    RECT rc = {AddWithinReach(rcSize.left, ptOrigin.x), AddWithinReach(rcSize.top, ptOrigin.y),
               AddWithinReach(rcSize.right, ptOrigin.x), AddWithinReach(rcSize.bottom, ptOrigin.y)};
    if (pArea != nullptr && pArea->nHeight > static_cast<long long>(rc.bottom) - rc.top)
        rc.bottom = AddWithinReach(rc.top, pArea->nHeight);
    m_attr.rc = rc;
    PlaceText();
}

void CTableCell::OffsetBy(int dx, int dy)
{
    ::OffsetRect(&m_attr.rc, dx, dy);
    PlaceText();
}

void CTableCell::ResizeTo(int cx, int cy)
{
    m_attr.rc.right = m_attr.rc.left + cx;
    m_attr.rc.bottom = m_attr.rc.top + cy;
    PlaceText();
}

void CTableCell::PlaceText()
{
    if (m_pText == nullptr)
        return;
    const RECT& rc = m_attr.rc;
    LONG nTop = rc.top;
    const LONG nContent = GetText() != nullptr ? GetText()->GetContentHeight() : 0;
    if (!HasAreas()) {
        const DWORD dwAlign = m_attr.dwFlags & kCellAlignMask;
        LONG nAligned = nTop;
        if (dwAlign == kCellAlignCentre)
            nAligned = nTop + (rc.bottom - m_attr.nBottomInset - m_attr.nTopInset - nContent - nTop) / 2;
        else if (dwAlign == kCellAlignBottom)
            nAligned = rc.bottom - m_attr.nBottomInset - m_attr.nTopInset - nContent;
        // Aligning never moves the text above the cell.
        nTop = std::max(nTop, nAligned);
    }
    m_pText->PlaceInRect(RECT{rc.left + m_attr.nLeftInset, nTop + m_attr.nTopInset, rc.right - m_attr.nRightInset,
                              rc.bottom - m_attr.nBottomInset});
}

DWORD CTableCell::SetVerticalAlignment(int nAlignment)
{
    m_attr.dwFlags &= ~kCellAlignMask;
    if (nAlignment == 1)
        m_attr.dwFlags |= kCellAlignCentre;
    else if (nAlignment == 2)
        m_attr.dwFlags |= kCellAlignBottom;
    return m_attr.dwFlags;
}

BOOL CTableCell::ContainsPoint(POINT pt) const
{
    RECT rc = NormalizedRect(m_attr.rc);
    if (GetAreaCount() > 1) {
        rc.top = GetArea(0).y;
        const TC_MULTIAREA& last = GetArea(GetAreaCount() - 1);
        rc.bottom = last.y + last.nHeight;
    }
    return ::PtInRect(&rc, pt);
}

RECT CTableCell::GetAreaRect(int i) const
{
    const TC_MULTIAREA& area = GetArea(i);
    const LONG nWidth = m_attr.rc.right - m_attr.rc.left;
    return RECT{area.x, area.y, area.x + nWidth, area.y + area.nHeight + m_attr.nTopInset + m_attr.nBottomInset};
}

int CTableCell::HitTestDiagonal(POINT p1, POINT p2) const
{
    if (!HasAreas())
        return DiagonalOfRect(m_attr.rc, p1, p2);
    for (int i = 0; i < GetAreaCount(); ++i) {
        const RECT rc = GetAreaRect(i);
        const int nHit = DiagonalOfRect(rc, p1, p2);
        if (nHit != 0)
            return nHit;
    }
    return 0;
}

int CTableCell::HitTestEdge(POINT pt, UINT nEdges) const
{
    if (!HasAreas())
        return EdgeOfRect(m_attr.rc, pt, nEdges);
    for (int i = 0; i < GetAreaCount(); ++i) {
        const int nHit = EdgeOfRect(GetAreaRect(i), pt, nEdges);
        if (nHit != 0)
            return nHit;
    }
    return 0;
}

int CTableCell::GetRowShift(int nRow) const
{
    const CTextEditObj* pText = GetText();
    if (pText == nullptr || m_arrAreas.IsEmpty())
        return 0;
    // The area that shows the row: the last whose first row is at or before it.
    int nArea = -1;
    for (int i = 0; i < GetAreaCount(); ++i) {
        if (GetArea(i).nFirstRow >= 0 && GetArea(i).nFirstRow <= nRow)
            nArea = i;
    }
    if (nArea <= 0)
        return 0;
    // The rows before the area's first row take the height of the areas above it.
    LONG nAbove = 0;
    for (int i = 0; i < nArea; ++i)
        nAbove += GetArea(i).nHeight;
    return GetArea(nArea).y - GetArea(0).y - nAbove;
}
