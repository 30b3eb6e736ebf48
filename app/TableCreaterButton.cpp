#include "app/TableCreaterButton.h"

#include "platform/ui/MFCToolBar.h"

IMPLEMENT_SERIAL(CTableCreaterButton, CMFCToolBarSizePickerButton, 1)

// FIXME: the tables' own size picker (with its insert-table dialog entry) replaces the
// platform's grid as this button's menu when the table picker lands.
CTableCreaterButton::CTableCreaterButton(UINT uiCmdID, LPCWSTR lpszText)
    : CMFCToolBarSizePickerButton(uiCmdID, lpszText)
{
    SetImage(CMFCToolBar::GetDefaultImage(uiCmdID));
    SetMenuOnly(TRUE);
    m_bDrawDownArrow = FALSE;
}

void CTableCreaterButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CMFCToolBarSizePickerButton::OnChangeParentWnd(pWndParent);
    // Wherever it is placed, a click opens the picker and no arrow is drawn.
    m_bDrawDownArrow = FALSE;
    SetMenuOnly(TRUE);
}
