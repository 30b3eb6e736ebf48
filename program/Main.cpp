// The program: the explicit start-up of the program's globals, the host, then the application:
// the editor, the headless render of the documents given, or the show of a document.
#include <iostream>
#include <string>

#include "app/CloseSignals.h"
#include "app/QLApp.h"
#include "platform/host/SdlHost.h"
#include "platform/ui/WinApp.h"
#include "program/EditorApp.h"
#include "program/ProgramGlobals.h"
#include "program/ProgramOptions.h"
#include "program/RenderApp.h"
#include "program/ShowApp.h"
#include "view/ToolResources.h"
#include "view/UiResources.h"

namespace {

// The screen's record and the feedback resources read the host's screen, so they follow it.
// The clipboard formats were registered with the program's globals.
void PrepareScreenResources()
{
    (void)GetUiResources();
    (void)CreateToolResources();
}

int RunEditor(const EditorOptions& options, char* pszProgram)
{
    // Before any thread starts: a termination request becomes the user's close.
    WatchCloseSignals();
    // Without a display (or unless asked for one) the program runs on the headless host.
    (void)LumoraInstallHostFromEnvironment();
    PrepareScreenResources();
    // The platform's command line holds the document alone, as a shell open gives it.
    std::string strDocument = options.strDocument;
    char* arrArguments[] = {pszProgram, strDocument.empty() ? nullptr : strDocument.data(), nullptr};
    LumoraSetCommandLineArguments(strDocument.empty() ? 1 : 2, arrArguments);
    CEditorApp app(options.strScreenshot);
    return AfxWinRun(&app);
}

int RunRender(const RenderOptions& options, char* pszProgram)
{
    // The render never shows a window: it stays on the headless host. The command line the
    // platform sees holds no document, so the start-up opens none of its own.
    PrepareScreenResources();
    char* arrArguments[] = {pszProgram, nullptr};
    LumoraSetCommandLineArguments(1, arrArguments);
    CRenderApp app(options, std::cout, std::cerr);
    return AfxWinRun(&app);
}

// On a display the editor opens the document and plays its show; without one the show runs
// headless and writes its frames.
int RunShow(const ShowOptions& options, char* pszProgram)
{
    const ShowScreen screen = LumoraInstallHostFromEnvironment() ? ShowScreen::Display : ShowScreen::Headless;
    PrepareScreenResources();
    std::string strDocument = options.strDocument;
    char* arrArguments[] = {pszProgram, strDocument.data(), nullptr};
    LumoraSetCommandLineArguments(screen == ShowScreen::Display ? 2 : 1, arrArguments);
    CShowApp app(options, screen, std::cout, std::cerr);
    return AfxWinRun(&app);
}

} // namespace

int main(int argc, char** argv)
{
    const ProgramArguments args = ParseProgramArguments(argc, argv);
    if (args.mode == ProgramMode::Help) {
        std::cout << GetProgramUsage(argv[0]);
        return 0;
    }
    if (args.mode == ProgramMode::BadUsage) {
        std::cerr << argv[0] << ": " << args.strError << "\n\n" << GetProgramUsage(argv[0]);
        return kBadUsageExitCode;
    }
    if (!InitProgramGlobals()) {
        std::cerr << argv[0] << ": the program's globals could not be set up\n";
        return 1;
    }
    int nExitCode = 0;
    if (args.mode == ProgramMode::Render)
        nExitCode = RunRender(args.render, argv[0]);
    else if (args.mode == ProgramMode::Show)
        nExitCode = RunShow(args.show, argv[0]);
    else
        nExitCode = RunEditor(args.editor, argv[0]);
    ExitProgramGlobals();
    return nExitCode;
}
