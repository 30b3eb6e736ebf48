/*
 * Keeps a scrolling list of transition effects and turns a click on a row into a request to the
 * main window. RecalcLayout is the centre: it sets the scroll bar, reads back the position and
 * stores one rectangle per row, already shifted by the scrolling, for painting to use. Size and
 * scroll changes must therefore pass through it before the repaint. Mouse handling does not use
 * the rectangles but computes the row from the point and the scroll position.
 */
#include "slides/TaskpanSlideTransitionCtrl.h"

#include <algorithm>

#include "platform/base/Module.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"

namespace slide_transition_ctrl {

constexpr WPARAM kRequestSetEffect = 21;

const TaskPaneItemArray& Effects() { return GetSlidePanData()->TRANSITION; }

int EffectCount() { return static_cast<int>(Effects().GetSize()); }

} // namespace slide_transition_ctrl

BEGIN_MESSAGE_MAP(CTaskpanSlideTransitionCtrl, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CTaskpanSlideTransitionCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LPCWSTR pszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, MAKEINTRESOURCEW(kIdcArrow)));
    if (!CWnd::Create(pszClass, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The layout needs a client size, so it waits until the window exists.
    RecalcLayout();
    return TRUE;
}

void CTaskpanSlideTransitionCtrl::SelectCurrentEffect()
{
    const TaskPaneItemArray& effects = slide_transition_ctrl::Effects();
    const int nEffect = GetSlidePanData()->GetTransition().wEffect;
    // Takes the first row that holds the effect. Group headers are skipped even if their value
    // happens to match. No request is sent, so showing the pane data does not change a slide.
    for (int i = 0; i < static_cast<int>(effects.GetSize()); ++i) {
        if (!effects[i].isGroupHeader && effects[i].value == nEffect) {
            m_nSelectedRow = i;
            break;
        }
    }
    if (m_hWnd != nullptr)
        Invalidate(/*bErase=*/FALSE);
}

int CTaskpanSlideTransitionCtrl::GetSelectedEffect() const
{
    // The stored row can be a group header or lie past the end of a list that has become shorter,
    // so it is checked before it is used as an index.
    if (IsSelectableRow(m_nSelectedRow))
        return slide_transition_ctrl::Effects()[m_nSelectedRow].value;
    return GetSlidePanData()->GetTransition().wEffect;
}

BOOL CTaskpanSlideTransitionCtrl::IsSelectableRow(int nRow) const
{
    if (nRow < 0 || nRow >= slide_transition_ctrl::EffectCount())
        return FALSE;
    return slide_transition_ctrl::Effects()[nRow].isGroupHeader ? FALSE : TRUE;
}

void CTaskpanSlideTransitionCtrl::RecalcLayout()
{
    // Emptied before the window check, so that no old rectangles remain when there is no window.
    m_arrRowRects.RemoveAll();
    if (m_hWnd == nullptr)
        return;
    CRect rcList;
    GetClientRect(&rcList);
    rcList.DeflateRect(kTransitionListInset, kTransitionListInset);
    const int nCount = slide_transition_ctrl::EffectCount();
    // Must come before GetScrollPos: a new range or page size can move the position, and the rows
    // have to use the position the bar ends up with.
    UpdateScrollBar(std::max(0, rcList.Height()) / kTransitionRowHeight, nCount);
    const int nScroll = GetScrollPos(SB_VERT);
    for (int i = 0; i < nCount; ++i) {
        // With an inset of 2 and a scroll position of 3, row 3 starts at 2 and row 0 at 2 - 60 =
        // -58, above the visible area.
        const int nTop = rcList.top + kTransitionRowHeight * (i - nScroll);
        m_arrRowRects.Add(CRect(rcList.left, nTop, rcList.right, nTop + kTransitionRowHeight));
    }
}

void CTaskpanSlideTransitionCtrl::UpdateScrollBar(int nVisibleRows, int nCount)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    if (nVisibleRows >= nCount) {
        // Everything fits: an empty range, the bar shown disabled.
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        SetScrollInfo(SB_VERT, &si);
        return;
    }
    // SIF_POS is left out so that a resize does not send the list back to its top.
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = nCount;
    si.nPage = static_cast<UINT>(nVisibleRows);
    SetScrollInfo(SB_VERT, &si);
}

void CTaskpanSlideTransitionCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
    Invalidate(/*bErase=*/FALSE);
}

void CTaskpanSlideTransitionCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    GetScrollInfo(SB_VERT, &si, SIF_ALL);
    int nNewPos = si.nPos;
    const int nPage = static_cast<int>(si.nPage);
    switch (nSBCode) {
    case SB_LINEUP: nNewPos -= 1; break;
    case SB_LINEDOWN: nNewPos += 1; break;
    case SB_PAGEUP: nNewPos -= nPage; break;
    case SB_PAGEDOWN: nNewPos += nPage; break;
    case SB_TOP: nNewPos = si.nMin; break;
    case SB_BOTTOM: nNewPos = si.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nNewPos = static_cast<int>(nPos); break;
    // Other codes, such as the end of a scroll, leave position and layout alone.
    default: return;
    }
    // The bar keeps the position inside its range.
    SetScrollPos(SB_VERT, nNewPos);
    // The rectangles contain the scroll offset, and OnPaint rebuilds them only when the number of
    // effects differs, so they must be renewed here.
    RecalcLayout();
    Invalidate(/*bErase=*/FALSE);
}

int CTaskpanSlideTransitionCtrl::RowAtPoint(CPoint point) const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // A y of 47 at scroll position 3 gives (47 - 2) / 20 + 3 = 5. The division rounds toward zero,
    // so the two inset pixels at the top count as the first visible row. The result has no upper
    // bound: below the last row it is past the end, and it must pass IsSelectableRow before it
    // serves as an index.
    return (point.y - rcClient.top - kTransitionListInset) / kTransitionRowHeight + GetScrollPos(SB_VERT);
}

void CTaskpanSlideTransitionCtrl::OnMouseMove(UINT, CPoint point)
{
    const int nRow = RowAtPoint(point);
    if (nRow == m_nHotRow)
        return;
    m_nHotRow = nRow;
    Invalidate(/*bErase=*/FALSE);
}

void CTaskpanSlideTransitionCtrl::OnLButtonDown(UINT, CPoint point)
{
    // If this takes the focus from the seconds box of the settings window, that window sends its
    // record first, still with the old effect; the new effect follows below.
    SetFocus();
    m_nHotRow = RowAtPoint(point);
    // A click on the row already chosen, on a group header or on empty space sends nothing.
    if (m_nHotRow == m_nSelectedRow || !IsSelectableRow(m_nHotRow))
        return;
    // Set before the request, because SendMessage returns only when it has been handled, and
    // GetSelectedEffect must give the new effect meanwhile.
    m_nSelectedRow = m_nHotRow;
    Invalidate(/*bErase=*/FALSE);
    const int nEffect = slide_transition_ctrl::Effects()[m_nSelectedRow].value;
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_SLIDE_ACTION, slide_transition_ctrl::kRequestSetEffect, static_cast<LPARAM>(nEffect));
}
