// The grid's scrolling, the auto-scroll of a drag near an edge, and the caret.

#include "view/PageBrowse.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/Wnd.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace page_browse_scroll {

constexpr int kRowGap = 36;
constexpr int kGridTop = 7;
// The insertion line starts 4 pixels above the row and ends 4 below it.
constexpr int kInsertionTop = 3;
constexpr int kInsertionExtra = 11;
constexpr int kAutoScrollEdge = 20;
constexpr int kZoomStep = 100;

// The largest position the bar takes.
int MaxPosition(const SCROLLINFO& si)
{
    // Windows stops the thumb one page short of the end: with nMax 999 and nPage 200 the last
    // position is 999 - 199 = 800. A page of 0 or 1 takes nothing off.
    return si.nPage < 2 ? si.nMax : si.nMax - (static_cast<int>(si.nPage) - 1);
}

SCROLLINFO ReadBar(CWnd* pOwner, int nBar)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    pOwner->GetScrollInfo(nBar, &si, SIF_ALL);
    return si;
}

} // namespace page_browse_scroll

// The scroll handlers and EnsureVisible move the bars through here and leave the limits to it.
// Returns TRUE only if the position changed.
BOOL CPageBrowse::ScrollTo(int nBar, int nPos)
{
    using namespace page_browse_scroll;
    if (!HasOwnerWindow())
        return FALSE;
    const SCROLLINFO current = ReadBar(m_pOwner, nBar);
    // The lower limit is applied last, so it wins when the page is larger than the whole range.
    nPos = std::max(current.nMin, std::min(nPos, MaxPosition(current)));
    if (nPos == current.nPos)
        return FALSE;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    si.nPos = nPos;
    m_pOwner->SetScrollInfo(nBar, &si, m_bRedraw);
    // Done even with redrawing off, because EnsureVisible relies on the visible range. Only the
    // repaint and the caret are skipped then.
    UpdateVisibleRange();
    if (m_bRedraw) {
        m_pOwner->Invalidate(/*bErase=*/FALSE);
        UpdateCaret();
    }
    return TRUE;
}

// Unlike the vertical bar, this one doesn't follow the thumb while it is dragged; it moves once
// the thumb is let go.
void CPageBrowse::OnHScroll(UINT nSBCode)
{
    using namespace page_browse_scroll;
    if (!HasOwnerWindow())
        return;
    const SCROLLINFO si = ReadBar(m_pOwner, SB_HORZ);
    int nPos = si.nPos;
    switch (nSBCode) {
    case SB_LINELEFT: nPos -= m_nHorzLine; break;
    case SB_LINERIGHT: nPos += m_nHorzLine; break;
    case SB_PAGELEFT: nPos -= m_nHorzPage; break;
    case SB_PAGERIGHT: nPos += m_nHorzPage; break;
    // Read from the bar because the message itself carries only 16 bits of the position.
    case SB_THUMBPOSITION: nPos = si.nTrackPos; break;
    case SB_LEFT: nPos = si.nMin; break;
    case SB_RIGHT: nPos = si.nMax; break;
    default: return;
    }
    ScrollTo(SB_HORZ, nPos);
}

void CPageBrowse::OnVScroll(UINT nSBCode)
{
    using namespace page_browse_scroll;
    if (!HasOwnerWindow())
        return;
    const SCROLLINFO si = ReadBar(m_pOwner, SB_VERT);
    CRect rcClient;
    m_pOwner->GetClientRect(&rcClient);
    int nPos = si.nPos;
    switch (nSBCode) {
    case SB_LINEUP: nPos -= m_nVertLine; break;
    case SB_LINEDOWN: nPos += m_nVertLine; break;
    // Two thirds of the height, so a third of the old view stays in sight: a client height of 600
    // moves by 400.
    case SB_PAGEUP: nPos -= rcClient.Height() * 2 / 3; break;
    case SB_PAGEDOWN: nPos += rcClient.Height() * 2 / 3; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = si.nMin; break;
    // Beyond the last reachable position when the page is larger than 1; ScrollTo cuts it back.
    case SB_BOTTOM: nPos = si.nMax; break;
    default: return;
    }
    ScrollTo(SB_VERT, nPos);
}

BOOL CPageBrowse::OnMouseWheel(UINT nFlags, short zDelta)
{
    using namespace page_browse_scroll;
    // WHEEL_DELTA is 120, so -240 makes two line steps down, or with Ctrl two zoom steps out.
    const int nNotches = std::abs(zDelta / WHEEL_DELTA);
    for (int i = 0; i < nNotches; ++i) {
        if ((nFlags & MK_CONTROL) != 0)
            SetThumbZoom(m_nThumbZoom + (zDelta > 0 ? kZoomStep : -kZoomStep));
        else
            OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP);
    }
    return TRUE;
}

// Scrolls just far enough to bring the item into view. Returns 1 if it asked for a scroll and 0 if
// not, which tells OnKeyUp whether to repaint.
int CPageBrowse::EnsureVisible(int nItem)
{
    using namespace page_browse_scroll;
    if (!HasOwnerWindow())
        return 0;
    // Items more than a row inside the visible range need no measuring. With 4 columns and items 8
    // to 27 visible, that is 13 to 22; those nearer the edge may be cut off and are measured
    // below.
    if (m_nFirstVisible + m_nColumns < nItem && nItem < m_nLastVisible - m_nColumns)
        return 0;
    const RECT rcItem = GetItemRect(nItem);
    const int nPos = ::GetScrollPos(m_pOwner->GetSafeHwnd(), SB_VERT);
    // Moves by the hidden part plus the grid's top margin: at position 300, with the visible top
    // at 300 and the item's at 180, the new position is 300 - 120 - 7 = 173.
    if (rcItem.top < m_rcVisible.top)
        ScrollTo(SB_VERT, nPos - (m_rcVisible.top - rcItem.top) - kGridTop);
    else if (rcItem.bottom > m_rcVisible.bottom)
        ScrollTo(SB_VERT, nPos + (rcItem.bottom - m_rcVisible.bottom) + kRowGap);
    else
        return 0;
    return 1;
}

RECT CPageBrowse::GetInsertionLine(int nCode) const
{
    using namespace page_browse_scroll;
    // A gap and the item after it share one line, the one before the item: codes 4 and 5 both give
    // 2.
    const int k = std::max(0, nCode / 2);
    // The middle of the column gap to the left of the item. With thumbnails 120 wide, a gap of 20,
    // a margin of 30 and 4 columns, code 4 gives 2 * 140 + 30 - 10 = 300.
    int x = (k % m_nColumns) * (m_szThumb.cx + m_nColumnGap) + m_nLeftMargin - m_nColumnGap / 2;
    // At the very start and in a single column there is no column gap to the left, so the line
    // goes to the middle of the left margin.
    if (nCode <= 0 || m_nColumns == 1)
        x = (k % m_nColumns) * (m_szThumb.cx + m_nColumnGap) + m_nLeftMargin / 2;
    const int y = (k / m_nColumns) * (m_szThumb.cy + kRowGap) + kInsertionTop;
    return RECT{x, y, x + 1, y + m_szThumb.cy + kInsertionExtra};
}

void CPageBrowse::UpdateCaret()
{
    using namespace page_browse_scroll;
    // The caret marks a position only while no item is selected; otherwise the selection frames
    // show the place.
    if (!m_arrSelection.IsEmpty()) {
        m_caret.Hide();
        return;
    }
    RECT rcLine = GetInsertionLine(m_nCaretCode);
    // The line is in grid coordinates and the caret in client ones, so this has to run again after
    // each scroll.
    GridToClientRects(&rcLine, 1);
    m_caret.Update(POINT{rcLine.left, rcLine.top}, 1, rcLine.bottom - rcLine.top);
    if (m_caret.OwnerHasFocus())
        m_caret.Show();
}

void CPageBrowse::KillScrollTimer()
{
    // -1 means no timer is running, so a repeated call does nothing.
    if (m_nTimerId == -1)
        return;
    if (HasOwnerWindow())
        m_pOwner->KillTimer(static_cast<UINT_PTR>(m_nTimerId));
    m_nTimerId = -1;
}

// Scrolls one line when a captured pointer is within 20 pixels of an edge, and keeps a timer
// running while there is more to scroll. It is called by OnMouseMove and by each timer tick.
void CPageBrowse::AutoScroll(POINT ptClient)
{
    using namespace page_browse_scroll;
    if (!OwnerHasCapture() || m_bAutoScrolling)
        return;
    CRect rcClient;
    m_pOwner->GetClientRect(&rcClient);
    const SCROLLINFO horz = ReadBar(m_pOwner, SB_HORZ);
    const SCROLLINFO vert = ReadBar(m_pOwner, SB_VERT);
    int nHorz = 0;
    // A bar already at its limit doesn't count, so the timer also stops once the end of the grid
    // is reached.
    if (ptClient.x > rcClient.right - kAutoScrollEdge && horz.nPos < MaxPosition(horz))
        nHorz = 1;
    else if (ptClient.x < kAutoScrollEdge && horz.nPos > 0)
        nHorz = -1;
    int nVert = 0;
    if (ptClient.y > rcClient.bottom - kAutoScrollEdge && vert.nPos < MaxPosition(vert))
        nVert = 1;
    else if (ptClient.y < kAutoScrollEdge && vert.nPos > 0)
        nVert = -1;
    if (nHorz == 0 && nVert == 0) {
        KillScrollTimer();
        return;
    }
    // Started once. The ticks go on scrolling while the pointer rests near the edge and sends no
    // moves.
    if (m_nTimerId == -1) {
        m_pOwner->SetTimer(kPageBrowseScrollTimer, kPageBrowseScrollInterval);
        m_nTimerId = static_cast<int>(kPageBrowseScrollTimer);
    }
    if (nHorz != 0)
        OnHScroll(nHorz > 0 ? SB_LINERIGHT : SB_LINELEFT);
    if (nVert != 0)
        OnVScroll(nVert > 0 ? SB_LINEDOWN : SB_LINEUP);
    // The drag or rubber band follows what scrolled under the pointer. That move must not
    // scroll again, or one step near an edge would run the grid to its end at once.
    m_bAutoScrolling = TRUE;
    OnMouseMove(m_nLastKeyFlags, ptClient);
    m_bAutoScrolling = FALSE;
}

void CPageBrowse::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPageBrowseScrollTimer || !HasOwnerWindow())
        return;
    POINT pt;
    ::GetCursorPos(&pt);
    // A timer message has no pointer position, so the current one is read from the screen and
    // converted.
    m_pOwner->ScreenToClient(&pt);
    AutoScroll(pt);
}
