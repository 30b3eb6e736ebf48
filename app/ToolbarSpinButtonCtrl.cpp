/*
 * Steps a decimal number held as text in the buddy edit box and paints the two arrow halves
 * itself. An arrow click arrives as UDN_DELTAPOS, whose sign picks the direction; Step reads the
 * buddy, writes the new text and then sends the command to the main window. The mouse handlers
 * keep the pressed and hot flags that GetDrawState packs into bits for OnPaint. A timer started by
 * the first mouse move notices when the cursor has left.
 */
#include "app/ToolbarSpinButtonCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNAMIC(CToolbarSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CToolbarSpinButtonCtrl, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPos)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

namespace {
constexpr UINT kStateUpperPressed = 1;
constexpr UINT kStateLowerPressed = 2;
constexpr UINT kStateUpperHot = 4;
constexpr UINT kStateLowerHot = 8;
constexpr UINT kStateDisabled = 16;
} // namespace

void CToolbarSpinButtonCtrl::SetRange(double dMin, double dMax, double dStep, int nDecimals)
{
    m_dMin = std::min(dMin, dMax);
    m_dMax = std::max(dMin, dMax);
    m_dStep = dStep;
    m_nDecimals = nDecimals;
}

void CToolbarSpinButtonCtrl::GetRange(double& dMin, double& dMax, double& dStep, int& nDecimals) const
{
    dMin = m_dMin;
    dMax = m_dMax;
    dStep = m_dStep;
    nDecimals = m_nDecimals;
}

double CToolbarSpinButtonCtrl::StepValue(const CString& strText, int iDelta) const
{
    const CStringA strBytes(strText);
    // strtod reads the leading number and ignores the rest, so "12.5 mm" counts as 12.5 and text
    // without a number as 0.
    double dValue = std::strtod(static_cast<const char*>(strBytes), nullptr);
    // Only the sign of the delta counts: -1 and -5 both add one step. With a maximum of 10 and a
    // step of 0.5, 9.8 goes up to 10.3 and is cut to 10.
    if (iDelta < 0) {
        dValue += m_dStep;
        if (dValue >= m_dMax)
            dValue = m_dMax;
    } else {
        dValue -= m_dStep;
        if (dValue <= m_dMin)
            dValue = m_dMin;
    }
    return dValue;
}

CString CToolbarSpinButtonCtrl::FormatValue(double dValue) const
{
    CString strPattern;
    // Builds the format first, then uses it: with 2 decimals the pattern becomes "%.2f" and 1.5 is
    // written as "1.50".
    strPattern.Format(u"%%.%df", m_nDecimals);
    CString strValue;
    strValue.Format(strPattern, dValue);
    return strValue;
}

void CToolbarSpinButtonCtrl::Step(int iDelta)
{
    CWnd* pBuddy = GetBuddy();
    if (pBuddy == nullptr)
        return;
    CString strText;
    pBuddy->GetWindowText(strText);
    // The text must be in the buddy before the command goes out, because SendMessage runs the
    // command's handler before it returns and the handler may read the box.
    pBuddy->SetWindowText(FormatValue(StepValue(strText, iDelta)));
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CToolbarSpinButtonCtrl::OnDeltaPos(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNotify);
    // The control's own position stays; the edit box holds the number.
    *pResult = 1;
    Step(pUpDown->iDelta);
}

BOOL CToolbarSpinButtonCtrl::IsUpperHalf(CPoint point) const
{
    CRect rc;
    GetClientRect(&rc);
    // Integer halving matches the split in OnPaint: at a height of 21, rows 0 to 9 are the upper
    // half and 10 to 20 the lower.
    return point.y < rc.top + rc.Height() / 2;
}

UINT CToolbarSpinButtonCtrl::GetDrawState() const
{
    UINT nState = 0;
    if (m_bUpperPressed)
        nState |= kStateUpperPressed;
    if (m_bLowerPressed)
        nState |= kStateLowerPressed;
    if (m_bUpperHot)
        nState |= kStateUpperHot;
    if (m_bLowerHot)
        nState |= kStateLowerHot;
    // The handle is tested first so that the state can also be asked for before the window exists.
    if (GetSafeHwnd() != nullptr && !IsWindowEnabled())
        nState |= kStateDisabled;
    return nState;
}

void CToolbarSpinButtonCtrl::ClearStates()
{
    m_bUpperPressed = m_bLowerPressed = m_bUpperHot = m_bLowerHot = 0;
}

void CToolbarSpinButtonCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    const BOOL bUpper = IsUpperHalf(point);
    m_bUpperPressed = bUpper ? 1 : 0;
    m_bLowerPressed = bUpper ? 0 : 1;
    Invalidate(/*bErase=*/FALSE);
    CSpinButtonCtrl::OnLButtonDown(nFlags, point);
}

void CToolbarSpinButtonCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    ClearStates();
    Invalidate(/*bErase=*/FALSE);
    CSpinButtonCtrl::OnLButtonUp(nFlags, point);
}

void CToolbarSpinButtonCtrl::OnCancelMode()
{
    // When the mouse mode is cancelled, the button release may never arrive here, so the flags are
    // cleared now and no half stays drawn as pressed.
    ClearStates();
    Invalidate(/*bErase=*/FALSE);
    CSpinButtonCtrl::OnCancelMode();
}

void CToolbarSpinButtonCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    const BOOL bUpper = IsUpperHalf(point);
    const int bOldUpperHot = m_bUpperHot;
    m_bUpperHot = bUpper ? 1 : 0;
    m_bLowerHot = bUpper ? 0 : 1;
    // While the button is held, the pressed half follows the cursor from one arrow to the other.
    if ((nFlags & MK_LBUTTON) != 0) {
        m_bUpperPressed = m_bUpperHot;
        m_bLowerPressed = m_bLowerHot;
    }
    if (m_bUpperHot != bOldUpperHot)
        Invalidate(/*bErase=*/FALSE);
    // Starts one timer per visit of the mouse; the flag keeps further moves from restarting it,
    // which would put off the check for as long as the mouse moves.
    if (!m_bTrackingLeave) {
        m_bTrackingLeave = TRUE;
        SetTimer(kLeaveTimerId, kLeaveTimerMs);
    }
    CSpinButtonCtrl::OnMouseMove(nFlags, point);
}

void CToolbarSpinButtonCtrl::OnTimer(UINT_PTR nIDEvent)
{
    // Timers with other ids belong to the base class, such as the one that repeats a held arrow.
    if (nIDEvent != kLeaveTimerId) {
        CSpinButtonCtrl::OnTimer(nIDEvent);
        return;
    }
    POINT pt{};
    ::GetCursorPos(&pt);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // Both the cursor position and the window rectangle are in screen coordinates. While the
    // cursor is inside, the timer keeps running and asks again after 100 ms.
    if (rcWindow.PtInRect(pt))
        return;
    KillTimer(kLeaveTimerId);
    // Cleared so that the next mouse move starts the timer again.
    m_bTrackingLeave = FALSE;
    PostMessage(WM_MOUSELEAVE);
}

LRESULT CToolbarSpinButtonCtrl::OnMouseLeave(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const BOOL bWasHot = m_bUpperHot || m_bLowerHot;
    m_bUpperHot = m_bLowerHot = 0;
    if (bWasHot)
        Invalidate(/*bErase=*/FALSE);
    return 0;
}

void CToolbarSpinButtonCtrl::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC dcMemory;
    CBitmap bitmap;
    CDC* pDC = &dcPaint;
    CBitmap* pOld = nullptr;
    // Drawing goes to a memory bitmap to avoid flicker. If the DC or the bitmap cannot be made,
    // pDC still points at the paint DC and the halves are drawn straight to the screen.
    if (dcMemory.CreateCompatibleDC(&dcPaint) &&
        bitmap.CreateCompatibleBitmap(&dcPaint, rcClient.Width(), rcClient.Height())) {
        pOld = dcMemory.SelectObject(&bitmap);
        pDC = &dcMemory;
    }
    pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    const UINT nState = GetDrawState();
    const UINT nDisabled = (nState & kStateDisabled) != 0 ? DFCS_INACTIVE : 0;
    CRect rcUpper(rcClient.left, rcClient.top, rcClient.right, rcClient.top + rcClient.Height() / 2);
    // The lower half starts where the upper ends, so it takes the spare row of an odd height.
    CRect rcLower(rcClient.left, rcUpper.bottom, rcClient.right, rcClient.bottom);
    ::DrawFrameControl(pDC->GetSafeHdc(), &rcUpper, DFC_SCROLL,
                       DFCS_SCROLLUP | nDisabled | ((nState & kStateUpperPressed) != 0 ? DFCS_PUSHED : 0));
    ::DrawFrameControl(pDC->GetSafeHdc(), &rcLower, DFC_SCROLL,
                       DFCS_SCROLLDOWN | nDisabled | ((nState & kStateLowerPressed) != 0 ? DFCS_PUSHED : 0));
    // A hot half without a press is framed in the highlight colour.
    for (const auto& [bHot, rc] : {std::pair{(nState & kStateUpperHot) != 0, rcUpper},
                                   std::pair{(nState & kStateLowerHot) != 0, rcLower}})
        if (bHot && (nState & (kStateUpperPressed | kStateLowerPressed)) == 0)
            pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHT));
    if (pDC == &dcMemory) {
        CRect rcClip;
        dcPaint.GetClipBox(&rcClip);
        dcPaint.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), &dcMemory, rcClip.left, rcClip.top,
                       SRCCOPY);
        // The bitmap is destroyed before the memory DC, being declared after it, and GDI will not
        // delete a bitmap that is still selected; so the old one goes back first.
        dcMemory.SelectObject(pOld);
    }
}
