#include "app/StandardBar.h"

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
}
