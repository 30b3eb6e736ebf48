/*
 * Tells the menu's owner about a left press before the framework's menu button acts on it, so the
 * owner can prepare the menu.
 */
#include "slides/MenuButtonTVL.h"

#include "platform/ui/MessageMap.h"
#include "slides/TaskpanSlideActionCtrl.h"

BEGIN_MESSAGE_MAP(CMenuButtonTVL, CMFCMenuButton)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CMenuButtonTVL::OnLButtonDown(UINT nFlags, CPoint point)
{
    HWND hWnd = m_hWnd;
    CWnd* pOwner = m_pMenuOwner != nullptr ? m_pMenuOwner : GetParent();
    if (pOwner != nullptr)
        pOwner->SendMessage(WM_ANIMPANE_MENU, 0, 0);
    // The message handler may have destroyed the button, so its handle was copied before the send
    // and is tested here before members are used again.
    if (!::IsWindow(hWnd))
        return;
    CMFCMenuButton::OnLButtonDown(nFlags, point);
}
