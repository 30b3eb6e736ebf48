// The program: the explicit start-up of the program's globals, the host, then the application.
#include "app/QLApp.h"
#include "framework/TypeRegistration.h"
#include "platform/host/SdlHost.h"
#include "platform/ui/WinApp.h"
#include "view/ClipboardFormats.h"
#include "view/ToolResources.h"
#include "view/UiResources.h"

int main(int argc, char** argv)
{
    RegisterObjectTypes();
    // Without a display (or unless asked for one) the program runs on the headless host.
    (void)LumoraInstallHostFromEnvironment();
    // The screen's record and the feedback resources read the host's screen, so they follow it.
    RegisterClipboardFormats();
    (void)GetUiResources();
    (void)CreateToolResources();
    LumoraSetCommandLineArguments(argc, argv);
    int nExitCode = 0;
    {
        CQLApp app;
        nExitCode = AfxWinRun(&app);
    }
    UnregisterObjectTypes();
    return nExitCode;
}
