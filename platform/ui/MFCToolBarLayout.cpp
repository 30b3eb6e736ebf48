// The toolbar's layout, painting, mouse input and command-UI updates.

#include <algorithm>
#include <cstdlib>

#include "platform/base/Time.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/TooltipManager.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/WindowDC.h"

BEGIN_MESSAGE_MAP(CMFCToolBar, CPane)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {
constexpr int kGripperSize = 8;
constexpr int kToolBarDragThreshold = 4;
constexpr int kCustomizeButtonSize = 12;

// The update of one toolbar button: enabling and checking change the button's style.
class CToolBarCmdUI : public CCmdUI {
public:
    CMFCToolBarButton* m_pButton = nullptr;
    BOOL m_bChanged = FALSE;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        Set(TBBS_DISABLED, !bOn);
    }
    void SetCheck(int nCheck) override
    {
        Set(TBBS_CHECKED, nCheck == 1);
        Set(TBBS_INDETERMINATE, nCheck == 2);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCWSTR) override {}

private:
    void Set(UINT nBit, BOOL bOn)
    {
        const UINT nOld = m_pButton->m_nStyle;
        m_pButton->m_nStyle = bOn ? (nOld | nBit) : (nOld & ~nBit);
        m_bChanged |= nOld != m_pButton->m_nStyle;
    }
};
} // namespace

BOOL CMFCToolBar::IsButtonShown(const CMFCToolBarButton* pButton) const
{
    if (!pButton->IsVisible() || pButton->IsHidden())
        return FALSE;
    return !(m_bHideDisabledButtons && IsDocked() && !pButton->IsSeparator() && !pButton->IsEnabled());
}

int CMFCToolBar::CountShownButtons() const
{
    int n = 0;
    for (const CMFCToolBarButton* p : m_Buttons)
        n += IsButtonShown(p) ? 1 : 0;
    return n;
}

CSize CMFCToolBar::CalcGridSize(BOOL bHorz, int nLines) const
{
    // Cells of the button size, so many per line that the lines hold every button.
    const int nPerLine = std::max(1, (CountShownButtons() + nLines - 1) / nLines);
    const int nGripper = (m_dwStyle & CBRS_GRIPPER) ? kGripperSize : 0;
    const CSize sizeCells = bHorz ? CSize(nPerLine * m_sizeButton.cx + nGripper, nLines * m_sizeButton.cy)
                                  : CSize(nLines * m_sizeButton.cx, nPerLine * m_sizeButton.cy + nGripper);
    return CSize(m_rectBorders.left + sizeCells.cx + m_rectBorders.right, m_rectBorders.top + sizeCells.cy + m_rectBorders.bottom);
}

void CMFCToolBar::SetWrapLines(int nRowsHorz, int nColumnsVert, int nRowsFloating)
{
    m_nWrapRowsHorz = nRowsHorz;
    m_nWrapColumnsVert = nColumnsVert;
    m_nWrapRowsFloating = nRowsFloating;
    if (m_hWnd)
        AdjustLayout();
}

int CMFCToolBar::GetWrapLines(BOOL bHorz) const
{
    if (!bHorz)
        return m_nWrapColumnsVert;
    // Not docked at a side: floating (or about to float).
    if (m_dwDockSide == 0 && m_nWrapRowsFloating > 1)
        return m_nWrapRowsFloating;
    return m_nWrapRowsHorz;
}

CSize CMFCToolBar::CalcSize(BOOL bVertDock)
{
    const BOOL bHorz = !bVertDock;
    if (const int nLines = GetWrapLines(bHorz); nLines > 1)
        return CalcGridSize(bHorz, nLines);
    CClientDC dc(m_hWnd ? this : nullptr);
    int nLength = 0, nThickness = bHorz ? m_sizeButton.cy : m_sizeButton.cx;
    for (CMFCToolBarButton* p : m_Buttons) {
        if (!IsButtonShown(p))
            continue;
        const CSize size = p->OnCalculateSize(&dc, m_sizeButton, bHorz);
        nLength += bHorz ? size.cx : size.cy;
        nThickness = std::max(nThickness, static_cast<int>(bHorz ? size.cy : size.cx));
    }
    if (m_dwStyle & CBRS_GRIPPER)
        nLength += kGripperSize;
    if (m_bCustomizeButton)
        nLength += kCustomizeButtonSize;
    if (bHorz)
        return CSize(m_rectBorders.left + nLength + m_rectBorders.right, m_rectBorders.top + nThickness + m_rectBorders.bottom);
    return CSize(m_rectBorders.left + nThickness + m_rectBorders.right, m_rectBorders.top + nLength + m_rectBorders.bottom);
}

CSize CMFCToolBar::CalcFixedLayout(BOOL, BOOL bHorz) { return CalcSize(!bHorz); }

void CMFCToolBar::AdjustLayout()
{
    LayoutButtons();
    UpdateTooltips();
    if (m_hWnd)
        Invalidate();
}

void CMFCToolBar::LayoutButtons()
{
    const BOOL bHorz = IsHorizontal();
    CClientDC dc(m_hWnd ? this : nullptr);
    int x = m_rectBorders.left, y = m_rectBorders.top;
    if (m_dwStyle & CBRS_GRIPPER)
        (bHorz ? x : y) += kGripperSize;
    const int nLines = GetWrapLines(bHorz);
    const int nPerLine = std::max(1, (CountShownButtons() + std::max(1, nLines) - 1) / std::max(1, nLines));
    int iCell = 0;
    for (CMFCToolBarButton* p : m_Buttons) {
        if (!IsButtonShown(p)) {
            p->m_rect.SetRectEmpty();
            continue;
        }
        if (nLines > 1) {
            const int nAlong = iCell % nPerLine, nAcross = iCell / nPerLine;
            const CPoint ptCell = bHorz ? CPoint(x + nAlong * m_sizeButton.cx, y + nAcross * m_sizeButton.cy)
                                        : CPoint(x + nAcross * m_sizeButton.cx, y + nAlong * m_sizeButton.cy);
            p->m_rect = CRect(ptCell, m_sizeButton);
            ++iCell;
            p->OnMove();
            continue;
        }
        const CSize size = p->OnCalculateSize(&dc, m_sizeButton, bHorz);
        p->m_rect = CRect(CPoint(x, y), size);
        (bHorz ? x : y) += bHorz ? size.cx : size.cy;
        p->OnMove();
    }
    m_rectCustomize.SetRectEmpty();
    if (IsCustomizeButtonInLine()) {
        if (nLines <= 1)
            (bHorz ? x : y) = HideButtonsBeyondView(bHorz, bHorz ? x : y);
        m_rectCustomize = bHorz ? CRect(x, y, x + kCustomizeButtonSize, y + m_sizeButton.cy)
                                : CRect(x, y, x + m_sizeButton.cx, y + kCustomizeButtonSize);
    }
}

// A line longer than the part of the bar its parent shows keeps the customise button in view:
// the buttons from the first that would reach under it on are taken off the line and offered
// by the customise button's menu. Answers where the customise button goes.
int CMFCToolBar::HideButtonsBeyondView(BOOL bHorz, int nEnd)
{
    m_arrOverflow.clear();
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (pParent == nullptr || !IsDocked())
        return nEnd;
    CRect rcParent;
    pParent->GetClientRect(&rcParent);
    CRect rcBar;
    GetWindowRect(&rcBar);
    pParent->ScreenToClient(&rcBar);
    const int nVisible = bHorz ? rcParent.right - rcBar.left : rcParent.bottom - rcBar.top;
    const int nLimit = nVisible - kCustomizeButtonSize - (bHorz ? m_rectBorders.right : m_rectBorders.bottom);
    if (nEnd + kCustomizeButtonSize <= nVisible)
        return nEnd;
    int nLastEnd = bHorz ? m_rectBorders.left : m_rectBorders.top;
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        CMFCToolBarButton* p = m_Buttons[i];
        if (p->m_rect.IsRectEmpty())
            continue;
        const int nButtonEnd = bHorz ? p->m_rect.right : p->m_rect.bottom;
        if (nButtonEnd <= nLimit && m_arrOverflow.empty()) {
            nLastEnd = nButtonEnd;
            continue;
        }
        if (!p->IsSeparator())
            m_arrOverflow.push_back(static_cast<int>(i));
        p->m_rect.SetRectEmpty();
        p->OnMove();
    }
    return nLastEnd;
}

void CMFCToolBar::UpdateTooltips()
{
    if (!m_pToolTip || !m_pToolTip->m_hWnd)
        return;
    const BOOL bShow = CTooltipManager::IsShowTooltips();
    for (int i = 0; i < GetCount(); ++i) {
        m_pToolTip->DelTool(this, static_cast<UINT_PTR>(i + 1));
        const CMFCToolBarButton* p = m_Buttons[static_cast<size_t>(i)];
        if (!bShow || p->IsSeparator() || p->m_rect.IsRectEmpty())
            continue;
        const CString strTip = GetButtonTooltip(i);
        if (!strTip.IsEmpty())
            m_pToolTip->AddTool(this, strTip, &p->m_rect, static_cast<UINT_PTR>(i + 1));
    }
}

CRect CMFCToolBar::GetGripperRect() const
{
    if (!(m_dwStyle & CBRS_GRIPPER) || !m_hWnd)
        return CRect();
    CRect rectClient;
    GetClientRect(&rectClient);
    return IsHorizontal() ? CRect(rectClient.left, rectClient.top, rectClient.left + kGripperSize, rectClient.bottom)
                          : CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + kGripperSize);
}

void CMFCToolBar::DoPaint(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    pLook->OnFillBarBackground(pDC, this, rectClient, rectClient);
    const BOOL bHorz = IsHorizontal();
    if (m_dwStyle & CBRS_GRIPPER)
        pLook->OnDrawBarGripper(pDC, GetGripperRect(), bHorz, this);
    for (int i = 0; i < GetCount(); ++i) {
        CMFCToolBarButton* p = m_Buttons[static_cast<size_t>(i)];
        if (p->m_rect.IsRectEmpty())
            continue;
        p->OnDraw(pDC, p->m_rect, bHorz, i == m_iHighlighted, i == m_iPressed);
    }
    if (!m_rectCustomize.IsRectEmpty()) {
        pLook->OnFillCustomizeButton(pDC, m_rectCustomize, bHorz);
        pLook->OnDrawDownArrow(pDC, m_rectCustomize, FALSE);
    }
}

int CMFCToolBar::HitTest(CPoint point)
{
    for (int i = 0; i < GetCount(); ++i) {
        const CMFCToolBarButton* p = m_Buttons[static_cast<size_t>(i)];
        if (!p->IsSeparator() && p->m_rect.PtInRect(point))
            return i;
    }
    return -1;
}

void CMFCToolBar::OnLButtonDown(UINT, CPoint point)
{
    // A press ends the tip of the button, shown or still waiting: the click may open a menu or
    // a picker that takes the mouse, and a tip appearing after it would stand there unasked.
    RelayToTip(WM_LBUTTONDOWN, point);
    if (m_rectCustomize.PtInRect(point)) {
        OnClickCustomizeButton();
        return;
    }
    // The gripper moves the bar: dropped near a side it docks there, elsewhere it floats.
    if (GetGripperRect().PtInRect(point) && m_pDockingManager) {
        m_bDraggingBar = TRUE;
        m_ptDragStart = point;
        SetCapture();
        return;
    }
    const int i = HitTest(point);
    CMFCToolBarButton* p = GetButton(i);
    if (!p || !p->IsEnabled())
        return;
    m_iPressed = i;
    SetCapture();
    InvalidateRect(&p->m_rect);
}

void CMFCToolBar::PostNcDestroy()
{
    if (m_bAutoDestroy)
        delete this;
}

// A quick second click is a click of its own.
void CMFCToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CMFCToolBar::OnLButtonUp(UINT, CPoint point)
{
    m_ptLastClick = point;
    if (m_bDraggingBar) {
        m_bDraggingBar = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        const CSize move = point - m_ptDragStart;
        if (m_pDockingManager && (std::abs(move.cx) >= kToolBarDragThreshold || std::abs(move.cy) >= kToolBarDragThreshold)) {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            m_pDockingManager->OnPaneDropped(this, ptScreen);
        }
        return;
    }
    const int iPressed = m_iPressed;
    m_iPressed = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CMFCToolBarButton* p = GetButton(iPressed);
    if (!p)
        return;
    InvalidateRect(&p->m_rect);
    // A command-UI handler may have disabled the button while it was held.
    if (HitTest(point) != iPressed || !p->IsEnabled())
        return;
    if (!p->OnClick(this, FALSE))
        SendCommand(p->m_nID);
}

void CMFCToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    const int i = HitTest(point);
    if (i != m_iHighlighted) {
        if (m_iHighlighted < 0) {
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
            // The buttons may have moved since the tips were placed (a bar resized or reset).
            UpdateTooltips();
        }
        SetHighlighted(i);
    }
    // The tip waits for the pointer to rest on a button.
    RelayToTip(WM_MOUSEMOVE, point, nFlags);
}

void CMFCToolBar::OnMouseLeave()
{
    SetHighlighted(-1);
    // The pointer is off every button: the tip goes, and a return shows it again after the wait.
    RelayToTip(WM_MOUSEMOVE, CPoint(-1, -1));
}

void CMFCToolBar::RelayToTip(UINT nMsg, CPoint point, UINT nFlags)
{
    if (!m_pToolTip || !m_pToolTip->m_hWnd)
        return;
    MSG msg{m_hWnd, nMsg, nFlags, MAKELPARAM(point.x, point.y), ::GetTickCount(), {}};
    ::GetCursorPos(&msg.pt);
    m_pToolTip->RelayEvent(&msg);
}

// The highlighted button, and the status bar's prompt for its command meanwhile.
void CMFCToolBar::SetHighlighted(int i)
{
    if (i == m_iHighlighted)
        return;
    if (CMFCToolBarButton* pOld = GetButton(m_iHighlighted))
        InvalidateRect(&pOld->m_rect);
    m_iHighlighted = i;
    CMFCToolBarButton* pNew = GetButton(i);
    if (pNew != nullptr)
        InvalidateRect(&pNew->m_rect);
    if (CFrameWnd* pFrame = GetTopLevelFrame(); pFrame != nullptr && pFrame->m_hWnd != nullptr)
        pFrame->SendMessage(WM_SETMESSAGESTRING, GetHighlightPrompt(pNew));
}

UINT CMFCToolBar::GetHighlightPrompt(const CMFCToolBarButton* pButton) const
{
    return pButton != nullptr && !pButton->IsSeparator() && pButton->m_nID != 0 ? pButton->m_nID : AFX_IDS_IDLEMESSAGE;
}

void CMFCToolBar::OnCancelMode()
{
    m_iPressed = m_iHighlighted = -1;
    m_bDraggingBar = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Invalidate();
}

BOOL CMFCToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hWndControl = reinterpret_cast<HWND>(lParam);
    for (CMFCToolBarButton* p : m_Buttons) {
        auto* pCombo = dynamic_cast<CMFCToolBarComboBoxButton*>(p);
        if (!hWndControl || !pCombo || !pCombo->GetComboBox() || pCombo->GetComboBox()->m_hWnd != hWndControl)
            continue;
        const UINT nCode = HIWORD(wParam);
        const BOOL bCommand = pCombo->NotifyCommand(static_cast<int>(nCode));
        // The frame hears the box's own notifications (a selection change, an edit, a close-up)
        // under the button's id, as from a control of its own; the drop-down is the bar's to
        // pass on where its frame fills the list.
        CWnd* pTarget = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetOwner();
        if (nCode != CBN_DROPDOWN && pTarget && pTarget->GetSafeHwnd())
            pTarget->SendMessage(WM_COMMAND, MAKEWPARAM(pCombo->m_nID, nCode), lParam);
        if (bCommand && ::IsWindow(hWndControl))
            SendCommand(pCombo->m_nID);
        return TRUE;
    }
    return CPane::OnCommand(wParam, lParam);
}

void CMFCToolBar::SendCommand(UINT nID)
{
    CWnd* pTarget = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetOwner();
    if (pTarget && nID)
        pTarget->PostMessage(WM_COMMAND, nID, 0);
}

void CMFCToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    BOOL bChanged = FALSE;
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        CMFCToolBarButton* p = m_Buttons[i];
        if (p->IsSeparator() || p->m_nID == 0)
            continue;
        CToolBarCmdUI state;
        state.m_pOther = this;
        state.m_pButton = p;
        state.m_nID = p->m_nID;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(m_Buttons.size());
        // A drop-down button stays usable for its menu even without a handler.
        state.DoUpdate(pTarget, bDisableIfNoHndler && !p->IsDropDown());
        if (state.m_bChanged) {
            bChanged = TRUE;
            InvalidateRect(&p->m_rect);
        }
    }
    if (bChanged && m_bHideDisabledButtons && IsDocked()) {
        AdjustLayout();
        if (m_pDockingManager)
            m_pDockingManager->RecalcLayout();
    }
}

void CMFCToolBar::OnClickCustomizeButton()
{
    if (!m_bCustomizeButton || !m_iCustomizeCmd)
        return;
    // The customise button drops a menu of the buttons the line has no room for, each under
    // its tip, then the customise command.
    HMENU hMenu = ::CreatePopupMenu();
    // A long list stands in columns, so that it fits on the screen.
    constexpr size_t kOverflowRows = 24;
    for (size_t i = 0; i < m_arrOverflow.size(); ++i) {
        const int nIndex = m_arrOverflow[i];
        const CMFCToolBarButton* p = m_Buttons[static_cast<size_t>(nIndex)];
        const UINT nBreak = i > 0 && i % kOverflowRows == 0 ? MF_MENUBARBREAK : 0;
        const UINT nFlags = MF_STRING | nBreak | (p->IsEnabled() ? 0 : MF_GRAYED);
        ::AppendMenuW(hMenu, nFlags, static_cast<UINT_PTR>(p->m_nID), GetButtonTooltip(nIndex));
    }
    if (!m_arrOverflow.empty())
        ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_STRING, static_cast<UINT_PTR>(m_iCustomizeCmd), m_strCustomizeText);
    CRect rect = m_rectCustomize;
    ClientToScreen(&rect);
    const UINT nCmd = LumoraChoosePopupMenu(hMenu, TPM_RETURNCMD, rect.left, rect.bottom, m_hWnd, &rect);
    ::DestroyMenu(hMenu);
    if (nCmd)
        SendCommand(nCmd);
}
