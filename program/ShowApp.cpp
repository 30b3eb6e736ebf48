#include "program/ShowApp.h"

#include <ostream>

#include "app/QLDoc.h"
#include "framework/DrawingContext.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/WinApp.h"
#include "program/HeadlessShow.h"
#include "slides/FullFrame.h"
#include "view/QLView.h"

CShowApp::CShowApp(const ShowOptions& options, ShowScreen screen, std::ostream& out, std::ostream& err,
                   CShellWindows* pWindows)
    : CQLApp(pWindows), m_options(options), m_screen(screen), m_out(out), m_err(err)
{
}

// The render's start-up: the hidden main frame holds the document's view; no instance is
// handed over, nothing is recovered or auto-saved.
BOOL CShowApp::StartHeadless()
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

BOOL CShowApp::InitInstance()
{
    if (m_screen == ShowScreen::Display)
        return CQLApp::InitInstance();
    m_bStartFailed = TRUE;
    if (!StartHeadless()) {
        m_err << "the program could not start\n";
        return FALSE;
    }
    m_nShowResult = RunHeadlessShow(*this, m_options, m_out, m_err);
    m_bStartFailed = FALSE;
    // The show is the whole run: no message loop follows.
    return FALSE;
}

BOOL CShowApp::OnIdle(LONG lCount)
{
    const BOOL bMore = CQLApp::OnIdle(lCount);
    if (m_screen != ShowScreen::Display || lCount != 0)
        return bMore;
    if (m_bShowStarted) {
        // The show is over once its window has gone: the program ends with it.
        if (!IsFullFrameVisible())
            AfxPostQuitMessage(0);
        return bMore;
    }
    CWnd* pMain = m_pMainWnd;
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    if (pMain == nullptr || !pMain->IsWindowVisible() || pView == nullptr)
        return bMore;
    m_bShowStarted = TRUE;
    RunSlideShow(pView);
    m_nShowResult = IsFullFrameVisible() ? 0 : 1;
    return FALSE;
}

int CShowApp::ExitInstance()
{
    const int nCode = CQLApp::ExitInstance();
    return nCode != 0 ? nCode : m_nShowResult;
}
