#include "platform/ui/CommonControls.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/Static.h"
#include "platform/ui/ToolTipCtrl.h"

void LumoraRegisterStandardControls()
{
    static bool bRegistered = false;
    if (bRegistered)
        return;
    bRegistered = true;
    LumoraRegisterStaticClass();
    LumoraRegisterListBoxClass();
    LumoraRegisterToolTipClass();
}

void InitCommonControls() { LumoraRegisterStandardControls(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* pInit)
{
    if (!pInit || pInit->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    LumoraRegisterStandardControls();
    return TRUE;
}
