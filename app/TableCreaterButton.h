#pragma once
// The insert-table button: a menu-only button without a drop arrow whose drop-down is the
// table size picker (CTableCreaterMenu).

#include "platform/ui/MFCToolBarMenuButton.h"

constexpr UINT kIdsInsertTableButton = 35451;  // "插入表格(&T)"

class CTableCreaterButton : public CMFCToolBarMenuButton {
    DECLARE_SERIAL(CTableCreaterButton)
public:
    CTableCreaterButton() = default;
    // The button of command uiCmdID with the command's image.
    CTableCreaterButton(UINT uiCmdID, LPCWSTR lpszText);

    void OnChangeParentWnd(CWnd* pWndParent) override;
    CMFCPopupMenu* CreatePopupMenu() override;
    // Opens the picker below the button; none while the toolbars are being customised.
    BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
};
