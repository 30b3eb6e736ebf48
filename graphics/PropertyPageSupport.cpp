/*
 * Finds a control by its id and touches it only when the dialog has it, so a missing control is
 * skipped quietly.
 */
#include "graphics/PropertyPageSupport.h"

namespace property_pages {

void ShowControl(HWND hDlg, UINT nID, BOOL bShow)
{
    if (HWND hControl = ::GetDlgItem(hDlg, static_cast<int>(nID)))
        ::ShowWindow(hControl, bShow ? SW_SHOW : SW_HIDE);
}

void EnableControl(HWND hDlg, UINT nID, BOOL bEnable)
{
    if (HWND hControl = ::GetDlgItem(hDlg, static_cast<int>(nID)))
        ::EnableWindow(hControl, bEnable);
}

// Maps both corners of the screen rectangle into hDlg's client area in one call.
CRect ControlRect(HWND hDlg, UINT nID)
{
    CRect rc;
    HWND hControl = ::GetDlgItem(hDlg, static_cast<int>(nID));
    if (!hControl)
        return rc;
    ::GetWindowRect(hControl, &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

} // namespace property_pages
