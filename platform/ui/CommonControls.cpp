/*
 * Registers the window classes of the standard controls on the first call, whichever entry point
 * that call comes through.
 */
#include "platform/ui/CommonControls.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/ScrollBarCtrl.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/TreeCtrl.h"

void LumoraRegisterStandardControls()
{
    static bool bRegistered = false;
    if (bRegistered)
        return;
    // Set before the registrations run, so a nested call from one of them would return at once
    // instead of starting over.
    bRegistered = true;
    LumoraRegisterStaticClass();
    LumoraRegisterListBoxClass();
    LumoraRegisterToolTipClass();
    LumoraRegisterProgressClass();
    LumoraRegisterSliderClass();
    LumoraRegisterScrollBarClass();
    LumoraRegisterTabClass();
    LumoraRegisterTreeClass();
    LumoraRegisterListViewClass();
}

void InitCommonControls() { LumoraRegisterStandardControls(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* pInit)
{
    // The size must match exactly. dwICC is not read: whatever mask is passed, the whole set is
    // registered.
    if (!pInit || pInit->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    LumoraRegisterStandardControls();
    return TRUE;
}
