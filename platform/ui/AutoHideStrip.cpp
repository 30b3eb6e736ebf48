/*
 * Draws the buttons of the panes auto-hidden at one side of the frame and slides a pane in or out
 * on a click. The pane list belongs to the docking manager and is read anew on each paint and
 * click, so the strip keeps no copy to update. Painting and hit testing share GetButtonRect, which
 * keeps the drawn button and the clickable area the same.
 */
#include "platform/ui/AutoHideStrip.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/WindowDC.h"

BEGIN_MESSAGE_MAP(CAutoHideStrip, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
constexpr int kAutoHideButtonLength = 80;
}

BOOL CAutoHideStrip::CreateStrip(CWnd* pFrame)
{
    LPCWSTR pszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    // Created empty and without WS_VISIBLE, so nothing shows until the strip is given a place and
    // shown.
    return CWnd::CreateEx(0, pszClass, u"", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pFrame, 0);
}

CRect CAutoHideStrip::GetButtonRect(int nIndex) const
{
    CRect rc;
    GetClientRect(&rc);
    const BOOL bHorz = m_nSide < 2;
    // Buttons sit 82 pixels apart, length plus gap: with a client area starting at 0, index 1
    // spans 84 to 164.
    if (bHorz)
        return CRect(rc.left + 2 + nIndex * (kAutoHideButtonLength + 2), rc.top + 2,
                     rc.left + 2 + nIndex * (kAutoHideButtonLength + 2) + kAutoHideButtonLength, rc.bottom - 2);
    return CRect(rc.left + 2, rc.top + 2 + nIndex * (kAutoHideButtonLength + 2), rc.right - 2,
                 rc.top + 2 + nIndex * (kAutoHideButtonLength + 2) + kAutoHideButtonLength);
}

void CAutoHideStrip::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    dc.FillSolidRect(&rc, pLook->m_clrBarFace);
    const auto& arrPanes = m_pManager->m_arrAutoHide[m_nSide];
    for (size_t i = 0; i < arrPanes.size(); ++i) {
        CString strTitle;
        arrPanes[i]->GetWindowText(strTitle);
        pLook->OnDrawAutoHideButton(&dc, GetButtonRect(static_cast<int>(i)), m_nSide < 2, strTitle);
    }
}

void CAutoHideStrip::OnLButtonDown(UINT, CPoint pt)
{
    const auto& arrPanes = m_pManager->m_arrAutoHide[m_nSide];
    for (size_t i = 0; i < arrPanes.size(); ++i) {
        if (GetButtonRect(static_cast<int>(i)).PtInRect(pt)) {
            CBasePane* pBar = arrPanes[i];
            // The current state is negated, so a second click on the same button slides the pane
            // back.
            m_pManager->SlideAutoHidePane(pBar, !m_pManager->IsPaneSlidOut(pBar));
            return;
        }
    }
}
