#include "app/TableCreaterButton.h"

#include "app/TableCreaterMenu.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCToolBarsCustomizeDialog.h"

IMPLEMENT_SERIAL(CTableCreaterButton, CMFCToolBarMenuButton, 1)

CTableCreaterButton::CTableCreaterButton(UINT uiCmdID, LPCWSTR lpszText)
    : CMFCToolBarMenuButton(uiCmdID, nullptr, -1, lpszText)
{
    SetImage(CMFCToolBar::GetDefaultImage(uiCmdID));
    SetMenuOnly(TRUE);
    m_bDrawDownArrow = FALSE;
}

void CTableCreaterButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CMFCToolBarMenuButton::OnChangeParentWnd(pWndParent);
    // Wherever it is placed, a click opens the picker and no arrow is drawn.
    m_bDrawDownArrow = FALSE;
    SetMenuOnly(TRUE);
}

CMFCPopupMenu* CTableCreaterButton::CreatePopupMenu()
{
    auto* pMenu = new CTableCreaterMenu;
    pMenu->SetParentButton(this);
    return pMenu;
}

BOOL CTableCreaterButton::OpenPopupMenu(CWnd* pWnd)
{
    if (CMFCToolBarsCustomizeDialog::IsCustomizing())
        return FALSE;
    if (!pWnd)
        pWnd = m_pWndParent;
    CRect rect = m_rect;
    if (pWnd && pWnd->m_hWnd)
        pWnd->ClientToScreen(&rect);
    // The picker lives as long as its window and deletes itself with it.
    CMFCPopupMenu* pMenu = CreatePopupMenu();
    if (!pMenu->Create(pWnd, rect.left, rect.bottom, nullptr)) {
        delete pMenu;
        return FALSE;
    }
    return TRUE;
}

BOOL CTableCreaterButton::OnClick(CWnd* pWnd, BOOL)
{
    // Every click opens the picker, whatever part of the button it hits.
    OpenPopupMenu(pWnd);
    return TRUE;
}
