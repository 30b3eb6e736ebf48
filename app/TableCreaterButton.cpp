#include "app/TableCreaterButton.h"

#include "app/MainFrame.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/WinApp.h"
#include "view/QLView.h"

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

BOOL CTableCreaterButton::TranslateMenuChoice(UINT nChosen, UINT& nCommand)
{
    if (!CMFCToolBarSizePickerButton::TranslateMenuChoice(nChosen, nCommand))
        return FALSE;
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (auto* pView = pFrame != nullptr ? dynamic_cast<CQLView*>(pFrame->GetActiveChildView()) : nullptr)
        pView->ArmTableCreation(m_sizeChosen.cy, m_sizeChosen.cx);
    return TRUE;
}
