#include "program/RenderApp.h"

#include <ostream>

#include "platform/ui/CommandLineInfo.h"
#include "program/HeadlessRender.h"

CRenderApp::CRenderApp(const RenderOptions& options, std::ostream& out, std::ostream& err, CShellWindows* pWindows)
    : CQLApp(pWindows), m_options(options), m_out(out), m_err(err)
{
}

// The steps of the editor's start-up that documents need to open and draw: the libraries, the
// platform and GDI+, the heap pool and the document manager, the registry, the language and
// its libraries, the shared tables, and the document template with a main frame that stays
// hidden.
BOOL CRenderApp::StartForRender()
{
    CCommandLineInfo cmdInfo;
    // The hidden frame shows no splash.
    cmdInfo.m_bShowSplash = FALSE;
    if (!StartLibraries() || !StartPlatform(cmdInfo) || !StartFirstInstance(cmdInfo))
        return FALSE;
    StartRegistry();
    if (!StartLanguageAndLibraries())
        return FALSE;
    StartSharedTables();
    return StartMainFrame();
}

BOOL CRenderApp::InitInstance()
{
    m_bStartFailed = TRUE;
    if (!StartForRender()) {
        m_err << "the program could not start\n";
        return FALSE;
    }
    m_nRenderResult = RenderDocuments(*this, m_options, m_out, m_err);
    m_bStartFailed = FALSE;
    // The render is the whole run: no message loop follows.
    return FALSE;
}

int CRenderApp::ExitInstance()
{
    const int nCode = CQLApp::ExitInstance();
    return nCode != 0 ? nCode : m_nRenderResult;
}
