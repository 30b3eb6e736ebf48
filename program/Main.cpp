// The program: the explicit start-up of the program's globals, the host, then the application.
#include "app/QLApp.h"
#include "framework/TypeRegistration.h"
#include "platform/host/SdlHost.h"
#include "platform/ui/WinApp.h"

int main(int argc, char** argv)
{
    RegisterObjectTypes();
    // Without a display (or unless asked for one) the program runs on the headless host.
    (void)LumoraInstallHostFromEnvironment();
    LumoraSetCommandLineArguments(argc, argv);
    int nExitCode = 0;
    {
        CQLApp app;
        nExitCode = AfxWinRun(&app);
    }
    UnregisterObjectTypes();
    return nExitCode;
}
