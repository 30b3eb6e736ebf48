/*
 * Lays out one effect class as a two-column grid and turns mouse, keys and scroll bar into focus,
 * scrolling and previews. RecalcLayout fills two parallel vectors, cell rectangles and picker
 * rows, so one index serves both. Rectangles are in content coordinates, and m_nScrollPos links
 * them to client points. Clicks and arrow keys meet in FocusCell, which scrolls the cell into view
 * and then asks the main window for a preview. Until RecalcLayout has run, on a resize or a direct
 * call, there are no cells.
 */
#include "slides/TaskSlideActionListCtrl.h"

#include <algorithm>

#include "animation/EffectTables.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/SlideActionMessage.h"

namespace task_action_list {

constexpr int kWheelNotch = 120;
// One wheel notch moves the content by 20 pixels, the height of one row.
constexpr int kWheelStep = 20;

} // namespace task_action_list

BEGIN_MESSAGE_MAP(CTaskSlideActionListCtrl, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTaskSlideActionListCtrl::CTaskSlideActionListCtrl(DWORD dwEffectClass) : m_dwClass(dwEffectClass) {}

BOOL CTaskSlideActionListCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LPCWSTR pszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return CWnd::CreateEx(WS_EX_CLIENTEDGE, pszClass, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, rect,
                          pParentWnd, nID);
}

// An index out of range also gives FALSE, so FALSE alone does not prove an effect cell;
// GetCellEffectIndex checks the range as well.
BOOL CTaskSlideActionListCtrl::IsHeaderCell(int nCell) const
{
    if (nCell < 0 || nCell >= GetCellCount())
        return FALSE;
    int nHeading = 0;
    return IsPickerHeading(m_arrEntries[static_cast<size_t>(nCell)], &nHeading) && nHeading != 0;
}

int CTaskSlideActionListCtrl::GetCellEffectIndex(int nCell) const
{
    if (nCell < 0 || nCell >= GetCellCount() || IsHeaderCell(nCell))
        return 0;
    int nIndex = 0;
    return GetPickerSecond(m_arrEntries[static_cast<size_t>(nCell)], &nIndex) ? nIndex : 0;
}

void CTaskSlideActionListCtrl::RecalcLayout()
{
    m_arrCells.clear();
    m_arrEntries.clear();
    CRect rcClient;
    GetClientRect(&rcClient);
    m_nClientHeight = rcClient.Height();
    // A client width of 203 gives cells of (203 - 3) / 2 = 100 pixels, the right one running from
    // 103 to 203. The lower bound of 0 covers a client narrower than the gap.
    const int nCellWidth = std::max(0, (rcClient.Width() - kCellGap) / 2);
    int nTop = rcClient.top;
    // The left cell of the row being filled stands alone so far.
    bool bLoneLeft = false;
    for (int nRow = FindPickerEntry(0, m_dwClass); nRow >= 0; nRow = FindPickerEntry(nRow + 1, m_dwClass)) {
        int nHeading = 0;
        (void)IsPickerHeading(nRow, &nHeading);
        CRect rc;
        if (nHeading != 0) {
            // A lone left cell has not moved nTop on. With such a cell at 20 to 40, nTop is still
            // 20 and must become 40, or the header would cover the cell.
            if (bLoneLeft)
                nTop += kRowHeight;
            rc = CRect(rcClient.left, nTop, rcClient.right, nTop + kRowHeight);
            nTop += kRowHeight;
            bLoneLeft = false;
        } else if (!bLoneLeft) {
            // nTop stays put so that the next effect lands beside this one.
            rc = CRect(rcClient.left, nTop, rcClient.left + nCellWidth, nTop + kRowHeight);
            bLoneLeft = true;
        } else {
            const int nLeft = rcClient.left + nCellWidth + kCellGap;
            rc = CRect(nLeft, nTop, nLeft + nCellWidth, nTop + kRowHeight);
            nTop += kRowHeight;
            bLoneLeft = false;
        }
        m_arrCells.push_back(rc);
        m_arrEntries.push_back(nRow);
    }
    // Cells are placed from the top down, so the last one has the lowest bottom edge, even when it
    // is a lone left cell.
    m_nContentHeight = m_arrCells.empty() ? 0 : m_arrCells.back().bottom;

    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    if (m_nContentHeight > m_nClientHeight) {
        // A taller client lowers the limit: content 400 in a client of 300 allows 100 at most, so
        // an old position of 150 becomes 100.
        m_nScrollPos = std::clamp(m_nScrollPos, 0, ScrollLimit());
        si.fMask = SIF_ALL;
        si.nMin = 0;
        si.nMax = m_nContentHeight;
        si.nPage = static_cast<UINT>(m_nClientHeight);
        si.nPos = m_nScrollPos;
        SetScrollInfo(SB_VERT, &si, /*bRedraw=*/TRUE);
        ::EnableScrollBar(m_hWnd, SB_VERT, ESB_ENABLE_BOTH);
    } else {
        m_nScrollPos = 0;
        si.fMask = SIF_ALL;
        SetScrollInfo(SB_VERT, &si, /*bRedraw=*/TRUE);
        ::EnableScrollBar(m_hWnd, SB_VERT, ESB_DISABLE_BOTH);
    }
}

int CTaskSlideActionListCtrl::ScrollLimit() const
{
    return std::max(0, m_nContentHeight - m_nClientHeight);
}

// Clamps any wish to the valid range, so callers may overshoot. It does not repaint the cells;
// callers invalidate.
void CTaskSlideActionListCtrl::SetScrollPosition(int nPos)
{
    m_nScrollPos = std::clamp(nPos, 0, ScrollLimit());
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    si.nPos = m_nScrollPos;
    SetScrollInfo(SB_VERT, &si, /*bRedraw=*/TRUE);
}

int CTaskSlideActionListCtrl::HitTestCell(POINT ptClient) const
{
    // With the content scrolled by 40, a click at client y 10 means content y 50.
    const CPoint pt(ptClient.x, ptClient.y + m_nScrollPos);
    for (int i = 0; i < GetCellCount(); ++i) {
        if (m_arrCells[static_cast<size_t>(i)].PtInRect(pt))
            return IsHeaderCell(i) ? -1 : i;
    }
    return -1;
}

// Returns early for -1 and for the cell that already has the focus, so a click on a header keeps
// the old focus and a repeated click sends no second preview.
void CTaskSlideActionListCtrl::FocusCell(int nCell)
{
    if (nCell < 0 || nCell >= GetCellCount() || nCell == m_nFocusCell)
        return;
    m_nFocusCell = nCell;
    const CRect& rc = m_arrCells[static_cast<size_t>(nCell)];
    // Scrolls no further than needed: with a client height of 100 and position 0, a cell at 120 to
    // 140 moves the position to 40.
    if (rc.top < m_nScrollPos)
        SetScrollPosition(rc.top);
    else if (rc.bottom > m_nScrollPos + m_nClientHeight)
        SetScrollPosition(rc.bottom - m_nClientHeight);
    Invalidate(/*bErase=*/FALSE);
    SendPreview(nCell);
}

void CTaskSlideActionListCtrl::SendPreview(int nCell)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || pParent->IsDlgButtonChecked(kIdcPreview) != BST_CHECKED)
        return;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr)
        return;
    // Class and index travel in one number, so the class value must leave the index's bits clear.
    const DWORD dwCode = m_dwClass | static_cast<DWORD>(GetCellEffectIndex(nCell));
    pMain->SendMessage(WM_SLIDE_ACTION, kSlideActionPreviewEffect, static_cast<LPARAM>(dwCode));
}

void CTaskSlideActionListCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CTaskSlideActionListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    int nNew = m_nScrollPos;
    switch (nSBCode) {
    case SB_LINEUP: nNew -= 1; break;
    case SB_LINEDOWN: nNew += 1; break;
    case SB_PAGEUP: nNew -= m_nClientHeight; break;
    case SB_PAGEDOWN: nNew += m_nClientHeight; break;
    case SB_THUMBTRACK: nNew = static_cast<int>(nPos); break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = ScrollLimit(); break;
    // Other codes, such as the end of scrolling, change nothing and need no repaint.
    default: return;
    }
    SetScrollPosition(nNew);
    Invalidate(/*bErase=*/FALSE);
}

void CTaskSlideActionListCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    m_nHotCell = HitTestCell(point);
}

void CTaskSlideActionListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    // Key messages must go to this window, since PreTranslateMessage passes on those meant for
    // another.
    SetFocus();
    m_nHotCell = HitTestCell(point);
    FocusCell(m_nHotCell);
}

BOOL CTaskSlideActionListCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd != m_hWnd)
        return CWnd::PreTranslateMessage(pMsg);
    if (pMsg->message == WM_MOUSEWHEEL) {
        const int nDelta = GET_WHEEL_DELTA_WPARAM(pMsg->wParam);
        // The division comes first and counts whole notches: a delta of -240 is -2 notches and
        // moves the position down by 40.
        SetScrollPosition(m_nScrollPos - nDelta / task_action_list::kWheelNotch * task_action_list::kWheelStep);
        RecalcLayout();
        Invalidate(/*bErase=*/FALSE);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && MoveFocusByKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CTaskSlideActionListCtrl::MoveFocusByKey(UINT nKey)
{
    int nTarget = -1;
    switch (nKey) {
    case VK_LEFT: nTarget = NextCellSideways(-1); break;
    case VK_RIGHT: nTarget = NextCellSideways(1); break;
    case VK_UP: nTarget = NextCellInColumn(-1); break;
    case VK_DOWN: nTarget = NextCellInColumn(1); break;
    default: return FALSE;
    }
    // An arrow key counts as handled even when nTarget is -1, so at the edge of the grid it goes
    // no further than this control.
    FocusCell(nTarget);
    return TRUE;
}

// Follows the list order across rows and past headers. With no focus (-1), a step right starts at
// cell 0, while a step left starts at -2 and finds nothing.
int CTaskSlideActionListCtrl::NextCellSideways(int nStep) const
{
    for (int i = m_nFocusCell + nStep; i >= 0 && i < GetCellCount(); i += nStep) {
        if (!IsHeaderCell(i))
            return i;
    }
    return -1;
}

int CTaskSlideActionListCtrl::NextCellInColumn(int nStep) const
{
    if (m_nFocusCell < 0)
        return -1;
    const int nLeft = m_arrCells[static_cast<size_t>(m_nFocusCell)].left;
    for (int i = m_nFocusCell + nStep; i >= 0 && i < GetCellCount(); i += nStep) {
        // Cells of a column share their left edge. The header test is still needed, as headers
        // start at the same edge as the left column. A row without a right cell is passed over
        // when moving down the right column.
        if (!IsHeaderCell(i) && m_arrCells[static_cast<size_t>(i)].left == nLeft)
            return i;
    }
    return -1;
}
