/*
 * Lets standard controls report to their parent and obtain their background from it, and registers
 * the control classes. FillBackground builds on PrepareColors, which only sets up the DC and
 * returns a brush without painting.
 */
#include "platform/ui/ControlImpl.h"

#include "platform/gdi/Gdi.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::controls {

void NotifyParent(HWND hWnd, UINT nCode)
{
    HWND hParent = GetParent(hWnd);
    if (!hParent)
        return;
    SendMessageW(hParent, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(GetDlgCtrlID(hWnd)), nCode), reinterpret_cast<LPARAM>(hWnd));
}

HBRUSH PrepareColors(HWND hWnd, HDC hDC, UINT nCtlColorMsg)
{
    HWND hParent = GetParent(hWnd);
    HBRUSH hbr = nullptr;
    if (hParent)
        hbr = reinterpret_cast<HBRUSH>(SendMessageW(hParent, nCtlColorMsg, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hWnd)));
    // Without a parent, or when it answers null, the control's own default handling supplies the
    // brush and colours.
    if (!hbr)
        hbr = reinterpret_cast<HBRUSH>(DefWindowProcW(hWnd, nCtlColorMsg, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hWnd)));
    return hbr;
}

void FillBackground(HWND hWnd, HDC hDC, UINT nCtlColorMsg)
{
    HBRUSH hbr = PrepareColors(hWnd, hDC, nCtlColorMsg);
    RECT rc;
    GetClientRect(hWnd, &rc);
    FillRect(hDC, &rc, hbr ? hbr : GetSysColorBrush(COLOR_BTNFACE));
}

} // namespace lumora::controls

void LumoraRegisterCoreControls()
{
    static bool bDone = false;
    if (bDone)
        return;
    // Set before the registrations, so a call that comes back here while they run returns at once
    // instead of starting over.
    bDone = true;
    lumora::controls::RegisterButtonClass();
    lumora::controls::RegisterEditClass();
    lumora::controls::RegisterComboBoxClass();
    lumora::controls::RegisterSpinButtonClass();
    LumoraRegisterStandardControls();
}
