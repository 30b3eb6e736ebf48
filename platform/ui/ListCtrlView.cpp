// The list view on screen: the layout of each mode, drawing, hit tests and scrolling.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ListCtrlImpl.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::listctrl {
namespace {

// Narrowest cell in icon mode, which leaves room for a label under a small image.
constexpr int kIconCellWidth = 75;
// Space between icon and label, also used as the side inset of the label text.
constexpr int kLabelGap = 2;
constexpr int kCellPadding = 4;

} // namespace

// Remembers whether the window was created with a vertical scroll bar; without one UpdateScrollBar
// does nothing. Returning 0 from creation lets the window come into being.
int CListImpl::OnCreate(const CREATESTRUCTW& cs)
{
    m_bVScroll = (cs.style & WS_VSCROLL) != 0;
    return 0;
}

// A row fits the taller of text and small icon. With a line height of 13 and 16-pixel icons it is
// max(16, 17) = 17; without an image list cy stays 0 and the text decides.
int CListImpl::RowHeight() const
{
    int cx = 0;
    int cy = 0;
    if (m_hSmall)
        ImageList_GetIconSize(m_hSmall, &cx, &cy);
    return std::max(LineHeight() + 3, cy + 1);
}

// Gives 0 when no header is shown, so layout code can add or subtract it without testing the mode.
int CListImpl::HeaderHeight() const
{
    if (View() != LVS_REPORT || (Style() & LVS_NOCOLUMNHEADER))
        return 0;
    return LineHeight() + 6;
}

// The size of one grid cell. In icon mode there is room for the image, two lines of label and
// three paddings: a 32-pixel icon with 13-pixel lines needs 32 + 26 + 12 = 70 in height, and its
// width of 40 is raised to 75.
CSize CListImpl::CellSize() const
{
    if (View() == LVS_ICON) {
        int cx = 32;
        int cy = 32;
        if (m_hNormal)
            ImageList_GetIconSize(m_hNormal, &cx, &cy);
        return CSize(std::max(kIconCellWidth, cx + 2 * kCellPadding), cy + 2 * LineHeight() + 3 * kCellPadding);
    }
    return CSize(m_nListColumnWidth, RowHeight());
}

// How many whole rows fit in one column of the list modes. The minimum of 1 matters because Bounds
// and EnsureVisible divide by this value, even when the window is shorter than a row.
int CListImpl::PerColumn() const { return std::max(1, Client().Height() / RowHeight()); }

// The same for icon mode: a client width of 300 with 75-pixel cells holds 4, and a narrower window
// than one cell still counts 1.
int CListImpl::PerRow() const { return std::max(1, Client().Width() / CellSize().cx); }

int CListImpl::TotalWidth() const
{
    int cx = 0;
    for (const ListColumn& c : m_arrColumns)
        cx += c.cx;
    return cx;
}

// Gives an item's rectangle in client coordinates with scrolling applied. Drawing and hit tests
// both build on it, so they agree on where an item is. The index is not checked, and items before
// the scroll position get coordinates above or left of the view.
CRect CListImpl::Bounds(int n) const
{
    switch (View()) {
    case LVS_REPORT: {
        // With a header of 19, rows of 17 and m_nTop 10, item 12 starts at 19 + 2 * 17 = 53.
        const int y = HeaderHeight() + (n - m_nTop) * RowHeight();
        // A list without columns still gets a width of 1, so the row is not an empty rectangle.
        return CRect(0, y, std::max(TotalWidth(), 1), y + RowHeight());
    }
    case LVS_ICON: {
        const CSize sz = CellSize();
        // Icons fill the rows from left to right. With 4 per row and m_nTop 1, item 9 is in row 9
        // / 4 - 1 = 1 and column 9 % 4 = 1.
        const int nRow = n / PerRow() - m_nTop;
        const int nCol = n % PerRow();
        return CRect(nCol * sz.cx, nRow * sz.cy, (nCol + 1) * sz.cx, (nRow + 1) * sz.cy);
    }
    default: {
        const CSize sz = CellSize();
        // The list modes fill columns from top to bottom and scroll sideways. With 5 per column
        // and m_nTop 1, item 12 is in column 1, row 2.
        const int nCol = n / PerColumn() - m_nTop;
        const int nRow = n % PerColumn();
        return CRect(nCol * sz.cx, nRow * sz.cy, (nCol + 1) * sz.cx, (nRow + 1) * sz.cy);
    }
    }
}

// Places the image inside the item's bounds. Without an image list the rectangle has no width, but
// its position still tells LabelRect where the label starts.
CRect CListImpl::IconRect(int n) const
{
    const CRect rc = Bounds(n);
    int cx = 0;
    int cy = 0;
    if (View() == LVS_ICON) {
        if (m_hNormal)
            ImageList_GetIconSize(m_hNormal, &cx, &cy);
        // Centres the image across the cell: 32 pixels in a cell of 75 run from 21 to 53.
        return CRect(rc.left + (rc.Width() - cx) / 2, rc.top + kCellPadding, rc.left + (rc.Width() + cx) / 2,
                     rc.top + kCellPadding + cy);
    }
    if (m_hSmall)
        ImageList_GetIconSize(m_hSmall, &cx, &cy);
    int x = rc.left + kLabelGap;
    if (!IsOwnerData() && IsValid(n))
        x += m_arrItems[static_cast<size_t>(n)].nIndent * cx;
    // Leaves a slot for the state image before the icon, whether or not this item has one, so the
    // icons stay lined up. DrawItem counts back from the icon by the same distance.
    if (m_hState)
        x += cx + kLabelGap;
    return CRect(x, rc.top + (rc.Height() - cy) / 2, x + cx, rc.top + (rc.Height() + cy) / 2);
}

// The label takes what the icon leaves: the space below it in icon mode, the space to its right
// otherwise.
CRect CListImpl::LabelRect(int n)
{
    const CRect rc = Bounds(n);
    const CRect rcIcon = IconRect(n);
    if (View() == LVS_ICON)
        return CRect(rc.left, rcIcon.bottom + kLabelGap, rc.right, rc.bottom);
    int nRight = rc.right;
    // Bounds covers the whole row in report mode, so the label has to be cut at the end of the
    // first column.
    if (View() == LVS_REPORT && !m_arrColumns.empty())
        nRight = rc.left + m_arrColumns[0].cx;
    return CRect(rcIcon.right + kLabelGap, rc.top, nRight, rc.bottom);
}

// Finds the column by adding up widths; a column owns its left edge but not its right. With widths
// 100 and 50, x = 99 gives 0, x = 100 gives 1 and x = 150 gives -1.
int CListImpl::ColumnAt(int x) const
{
    int xLeft = 0;
    for (size_t i = 0; i < m_arrColumns.size(); ++i) {
        if (x >= xLeft && x < xLeft + m_arrColumns[i].cx)
            return static_cast<int>(i);
        xLeft += m_arrColumns[i].cx;
    }
    return -1;
}

// Returns the item under the point or -1, with the reason in the flags. Points outside the item
// area are sorted out first and can carry two flags, such as above and left; the header counts as
// above.
int CListImpl::HitTest(POINT pt, UINT* pnFlags, int* pnSubItem)
{
    UINT nFlags = 0;
    const CRect rcClient = Client();
    if (pt.y < HeaderHeight())
        nFlags |= LVHT_ABOVE;
    if (pt.y >= rcClient.bottom)
        nFlags |= LVHT_BELOW;
    if (pt.x < 0)
        nFlags |= LVHT_TOLEFT;
    if (pt.x >= rcClient.right)
        nFlags |= LVHT_TORIGHT;
    int nFound = -1;
    int nSub = 0;
    if (!nFlags) {
        for (int i = 0; i < Count() && nFound < 0; ++i) {
            const CRect rc = Bounds(i);
            // Tops rise with the index in report mode, so no later row can contain the point.
            if (rc.top > rcClient.bottom && View() == LVS_REPORT)
                break;
            if (!rc.PtInRect(pt))
                continue;
            if (IconRect(i).PtInRect(pt)) {
                nFound = i;
                nFlags = LVHT_ONITEMICON;
            } else if (LabelRect(i).PtInRect(pt) || View() == LVS_REPORT) {
                // In report mode a point anywhere in the row beside the icon counts as the label.
                // In the other modes a point in the cell but off both icon and label finds
                // nothing.
                nFound = i;
                nFlags = LVHT_ONITEMLABEL;
                if (View() == LVS_REPORT)
                    nSub = std::max(0, ColumnAt(pt.x));
            }
        }
        if (nFound < 0)
            nFlags = LVHT_NOWHERE;
    }
    if (pnFlags)
        *pnFlags = nFlags;
    if (pnSubItem)
        *pnSubItem = nSub;
    return nFound;
}

// The number of items that fit completely, at least one line of them. In report mode a client
// height of 200 with a header of 19 and rows of 17 gives 181 / 17 = 10.
int CListImpl::PageCount() const
{
    switch (View()) {
    case LVS_REPORT: return std::max(1, (Client().Height() - HeaderHeight()) / RowHeight());
    case LVS_ICON: return PerRow() * std::max(1, Client().Height() / CellSize().cy);
    default: return PerColumn() * std::max(1, Client().Width() / CellSize().cx);
    }
}

// Scrolls by the smallest amount that shows the item and leaves the position alone if it is
// already in view.
void CListImpl::EnsureVisible(int n)
{
    if (!IsValid(n))
        return;
    // m_nTop counts rows in report mode, icon rows in icon mode and columns in list modes.
    int nLine = n;
    // PageCount counts items, which equals lines in report mode alone; the other modes replace it
    // with their own number of rows or columns.
    int nLines = PageCount();
    if (View() == LVS_ICON) {
        nLine = n / PerRow();
        nLines = std::max(1, Client().Height() / CellSize().cy);
    } else if (View() != LVS_REPORT) {
        nLine = n / PerColumn();
        nLines = std::max(1, Client().Width() / CellSize().cx);
    }
    if (nLine < m_nTop)
        m_nTop = nLine;
    else if (nLine >= m_nTop + nLines)
        m_nTop = nLine - nLines + 1;
    UpdateScrollBar();
    Redraw();
}

// Brings the scroll position and the bar into line with the item count and window size. Changes in
// the number of items call it, since a shorter list can leave m_nTop past the end.
void CListImpl::UpdateScrollBar()
{
    if (!m_bVScroll || (Style() & LVS_NOSCROLL) || (View() != LVS_REPORT && View() != LVS_ICON))
        return;
    // Icon rows are rounded up: 9 items with 4 per row make (9 + 3) / 4 = 3 rows.
    const int nLines = View() == LVS_REPORT ? Count() : (Count() + PerRow() - 1) / PerRow();
    const int nPage = View() == LVS_REPORT ? PageCount() : std::max(1, Client().Height() / CellSize().cy);
    // Stops scrolling when the last page is full: 20 lines with a page of 8 allow at most 12.
    // Windows limits the bar to the same value from the range and page below, 19 - 8 + 1 = 12.
    m_nTop = std::clamp(m_nTop, 0, std::max(0, nLines - nPage));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, nLines - 1),
                  static_cast<UINT>(nPage), m_nTop, 0};
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CListImpl::DrawHeader(HDC hDC, const CRect& rcClient)
{
    const int cy = HeaderHeight();
    if (cy <= 0)
        return;
    int x = 0;
    for (const ListColumn& c : m_arrColumns) {
        CRect rc(x, 0, x + c.cx, cy);
        lumora::ctl::FillSolid(hDC, rc, ::GetSysColor(COLOR_BTNFACE));
        CRect rcEdge = rc;
        ::DrawEdge(hDC, &rcEdge, EDGE_RAISED, BF_RECT);
        CRect rcText = rc;
        // The inset of 6 matches the one DrawItem uses for sub-items, so titles line up with the
        // text below them.
        rcText.DeflateRect(6, 0);
        const UINT nAlign = (c.nFormat & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? DT_RIGHT
                            : (c.nFormat & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                                                : DT_LEFT;
        lumora::ctl::DrawLabel(hDC, c.str, rcText, nAlign | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
                               ::GetSysColor(COLOR_BTNTEXT));
        x += c.cx;
    }
    // Fills the strip to the right of the last column, which no column paints.
    if (x < rcClient.right)
        lumora::ctl::FillSolid(hDC, CRect(x, 0, rcClient.right, cy), ::GetSysColor(COLOR_BTNFACE));
}

// Paints one item from back to front: images, highlight, text, grid and focus rectangle. The order
// matters because each step draws over the ones before it.
void CListImpl::DrawItem(HDC hDC, int n)
{
    const CRect rcBounds = Bounds(n);
    const UINT nState = StateOf(n);
    const bool bSelected = (nState & (LVIS_SELECTED | LVIS_DROPHILITED)) != 0;
    // Without the focus a selection is hidden unless LVS_SHOWSELALWAYS is set; a drop target is
    // shown regardless.
    const bool bShowSel = bSelected && (m_bFocused || (Style() & LVS_SHOWSELALWAYS) || (nState & LVIS_DROPHILITED));
    // In report mode an owner-draw parent paints the whole row, so nothing else is drawn here. The
    // other modes ignore the style.
    if ((Style() & LVS_OWNERDRAWFIXED) && View() == LVS_REPORT) {
        DRAWITEMSTRUCT dis{ODT_LISTVIEW, Id(), static_cast<UINT>(n), ODA_DRAWENTIRE,
                           (bSelected ? ODS_SELECTED : 0u) | ((m_bFocused && (nState & LVIS_FOCUSED)) ? ODS_FOCUS : 0u),
                           m_hWnd, hDC, rcBounds, static_cast<ULONG_PTR>(ParamOf(n))};
        ::SendMessageW(Parent(), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    HIMAGELIST hImages = View() == LVS_ICON ? m_hNormal : m_hSmall;
    const CRect rcIcon = IconRect(n);
    // Zero in these bits means the item has no state image. Otherwise it goes into the slot that
    // IconRect keeps free to the left of the icon.
    if (m_hState && View() != LVS_ICON && (nState & LVIS_STATEIMAGEMASK))
        ImageList_Draw(m_hState, static_cast<int>((nState & LVIS_STATEIMAGEMASK) >> 12), hDC,
                       rcIcon.left - rcIcon.Width() - kLabelGap, rcIcon.top, ILD_TRANSPARENT);
    if (hImages)
        ImageList_Draw(hImages, ImageOf(n), hDC, rcIcon.left, rcIcon.top,
                       ILD_TRANSPARENT | (nState & LVIS_OVERLAYMASK) | (bShowSel && m_bFocused ? ILD_SELECTED : 0) |
                           ((nState & LVIS_CUT) ? ILD_BLEND50 : 0));
    CRect rcLabel = LabelRect(n);
    CRect rcHilite = rcLabel;
    // A full-row highlight starts after the icon and runs to the end of the last column, so the
    // image is not painted over.
    if (View() == LVS_REPORT && (m_dwExStyle & LVS_EX_FULLROWSELECT))
        rcHilite = CRect(rcIcon.right + kLabelGap, rcBounds.top, rcBounds.right, rcBounds.bottom);
    // CLR_INVALID stands for no colour of its own, and the system colour is looked up at each
    // drawing.
    COLORREF crText = m_crText == CLR_INVALID ? ::GetSysColor(COLOR_WINDOWTEXT) : m_crText;
    if (bShowSel) {
        lumora::ctl::FillSolid(hDC, rcHilite, ::GetSysColor(m_bFocused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        crText = ::GetSysColor(m_bFocused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    }
    const UINT nFormat = View() == LVS_ICON ? (DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX)
                                            : (DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    CRect rcText = rcLabel;
    rcText.DeflateRect(kLabelGap, 0);
    // The first column may show a sub-item other than 0, so its text is chosen through nSubItem,
    // as for the later columns.
    const int nFirstSub = m_arrColumns.empty() ? 0 : m_arrColumns[0].nSubItem;
    lumora::ctl::DrawLabel(hDC, TextOf(n, View() == LVS_REPORT ? nFirstSub : 0), rcText, nFormat, crText);
    if (View() == LVS_REPORT) {
        int x = m_arrColumns.empty() ? rcBounds.right : m_arrColumns[0].cx;
        const bool bRowHilite = bShowSel && (m_dwExStyle & LVS_EX_FULLROWSELECT);
        for (size_t c = 1; c < m_arrColumns.size(); ++c) {
            const ListColumn& col = m_arrColumns[c];
            CRect rcSub(x + 6, rcBounds.top, x + col.cx - 6, rcBounds.bottom);
            const UINT nAlign = (col.nFormat & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? DT_RIGHT
                                : (col.nFormat & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                                                      : DT_LEFT;
            // The highlight colour is used here just when the whole row is highlighted. Otherwise
            // these columns lie on the plain background, where highlight text could be hard to
            // read.
            lumora::ctl::DrawLabel(hDC, TextOf(n, col.nSubItem), rcSub, nAlign | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX,
                                   bRowHilite ? crText : (m_crText == CLR_INVALID ? ::GetSysColor(COLOR_WINDOWTEXT) : m_crText));
            x += col.cx;
        }
        // Lines take the last pixel of the row and of each column, so a first column of 100 has
        // its line at x = 99 and the layout does not grow.
        if (m_dwExStyle & LVS_EX_GRIDLINES) {
            const COLORREF crGrid = ::GetSysColor(COLOR_3DLIGHT);
            lumora::ctl::FillSolid(hDC, CRect(rcBounds.left, rcBounds.bottom - 1, rcBounds.right, rcBounds.bottom), crGrid);
            int xLine = 0;
            for (const ListColumn& col : m_arrColumns) {
                xLine += col.cx;
                lumora::ctl::FillSolid(hDC, CRect(xLine - 1, rcBounds.top, xLine, rcBounds.bottom), crGrid);
            }
        }
    }
    // DrawFocusRect inverts pixels, so drawing it twice in one place would remove it. It comes
    // last, over a background that Paint has filled afresh.
    if (m_bFocused && (nState & LVIS_FOCUSED)) {
        const RECT rFocus = rcHilite;
        ::DrawFocusRect(hDC, &rFocus);
    }
}

// Fills the background, then draws from the first visible item until one falls outside, and adds
// the header.
void CListImpl::Paint(HDC hDC, const CRect& rcClient)
{
    lumora::ctl::FillSolid(hDC, rcClient, m_crBack == CLR_INVALID ? ::GetSysColor(COLOR_WINDOW) : m_crBack);
    // m_nTop counts lines, so it is turned into an item index: 2 icon rows of 4 make item 8 the
    // first one.
    const int nFirst = View() == LVS_REPORT ? m_nTop : View() == LVS_ICON ? m_nTop * PerRow() : m_nTop * PerColumn();
    for (int n = std::max(0, nFirst); n < Count(); ++n) {
        const CRect rc = Bounds(n);
        // Items continue downwards or to the right, so the first one past either edge ends the
        // loop and a long list costs no more than its visible part.
        if (rc.top >= rcClient.bottom || rc.left >= rcClient.right)
            break;
        DrawItem(hDC, n);
    }
    DrawHeader(hDC, rcClient);
}

} // namespace lumora::listctrl
