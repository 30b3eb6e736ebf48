#pragma once
// Small helpers the property pages share: showing, enabling and placing their controls.

#include "platform/base/Rect.h"
#include "platform/ui/WinUser.h"

class CWnd;

namespace property_pages {

void ShowControl(HWND hDlg, UINT nID, BOOL bShow);
void EnableControl(HWND hDlg, UINT nID, BOOL bEnable);
// A control's rectangle in the dialog's client coordinates (empty when it is missing).
CRect ControlRect(HWND hDlg, UINT nID);

} // namespace property_pages
