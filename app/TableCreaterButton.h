#pragma once
// The insert-table button of the standard bar: a menu-only button without a drop arrow whose
// menu is the grid that picks the size of the new table.

#include "platform/ui/MFCToolBarSizePickerButton.h"

constexpr UINT kIdsInsertTableButton = 35451;  // "插入表格(&T)"

class CTableCreaterButton : public CMFCToolBarSizePickerButton {
    DECLARE_SERIAL(CTableCreaterButton)
public:
    CTableCreaterButton() = default;
    // The button of command uiCmdID with the command's image.
    CTableCreaterButton(UINT uiCmdID, LPCWSTR lpszText);

    void OnChangeParentWnd(CWnd* pWndParent) override;
    // A picked size arms the active editing view's creation tool for a table of that size.
    BOOL TranslateMenuChoice(UINT nChosen, UINT& nCommand) override;
};
