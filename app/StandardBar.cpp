#include "app/StandardBar.h"

#include "app/MainFrame.h"
#include "app/TableCreaterButton.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/WinMessages.h"

IMPLEMENT_SERIAL(CStandardBar, CMFCToolBar, 1)

void CStandardBar::OnReset()
{
    const int nUnit = GetToolBarWidthUnit(this);
    CMFCToolBarComboBoxButton zoom(kIdZoomCombo, GetDefaultImage(kIdZoomCombo), CBS_DROPDOWN | WS_VSCROLL,
                                   nUnit * GetComboWidthUnits());
    zoom.SetDropDownHeight(kComboDropDownHeight);
    for (const CString& strStep : SplitStringResource(kIdsZoomList))
        zoom.AddItem(strStep);
    zoom.SelectItem(kZoomComboDefaultItem, /*bNotify=*/FALSE);
    ReplaceAtCommand(*this, kIdZoomCombo, zoom);
    // The insert-table button opens the size picker; the frame's reset does the same when it
    // hears of one.
    CString strTable;
    strTable.LoadString(kIdsInsertTableButton);
    ReplaceAtCommand(*this, kIdInsertTable, CTableCreaterButton(kIdInsertTable, strTable));
}

BOOL CStandardBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_DROPDOWN && LOWORD(wParam) == kIdZoomCombo)
        if (CWnd* pFrame = GetDockSiteFrameWnd(); pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->SendMessage(WM_COMMAND, wParam, lParam);
    return CMFCToolBar::OnCommand(wParam, lParam);
}
