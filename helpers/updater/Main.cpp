// Fenwold: brings the program folder it lies in up to date from the update server. The editor
// starts it with no arguments ("检查更新").
#include <cstdlib>
#include <string>
#include <vector>

#include "helpers/updater/Fenwold.h"
#include "helpers/updater/ListSignature.h"
#include "platform/base/Path.h"
#include "platform/host/SdlHost.h"

int main(int argc, char** argv)
{
    (void)LumoraInstallHostFromEnvironment();
    fenwold::UpdaterSetup setup;
    setup.strHost = fenwold::kUpdateHost;
    setup.strPublicKeyPem = fenwold::BuiltInUpdateKey();
    setup.strDestination = lumora::NativePath(lumora::ProgramFolder()) + "/";
    setup.strTempRoot = lumora::NativePath(lumora::TempFolder());
    setup.strLockFolder = fenwold::PrivateLockFolder(std::getenv("XDG_RUNTIME_DIR"), lumora::NativePath(lumora::UserDataFolder()));
    const std::vector<std::string> arrArguments(argv + 1, argv + argc);
    const int nExitCode = fenwold::RunFenwold(setup, arrArguments);
    LumoraUninstallSdlHost();
    return nExitCode;
}
