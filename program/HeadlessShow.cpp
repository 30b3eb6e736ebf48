#include "program/HeadlessShow.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "animation/XAnimationAct.h"
#include "app/QLDoc.h"
#include "framework/DrawingContext.h"
#include "platform/base/Time.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowRender.h"
#include "program/HeadlessRender.h"
#include "program/ShowClockMediaPlayer.h"
#include "slides/FullFrame.h"
#include "view/QLView.h"

namespace headless_show {

// A click in the middle of the show window, as the message loop would hand it over.
void ClickShowWindow(CFullFrameWnd* pShow)
{
    CRect rcClient;
    pShow->GetClientRect(&rcClient);
    const LPARAM lPoint = MAKELPARAM(rcClient.Width() / 2, rcClient.Height() / 2);
    for (UINT nMessage : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        MSG msg{pShow->GetSafeHwnd(), nMessage, nMessage == WM_LBUTTONDOWN ? MK_LBUTTON : 0u, lPoint};
        if (!pShow->PreTranslateMessage(&msg))
            pShow->SendMessage(msg.message, msg.wParam, msg.lParam);
    }
}

// Watches the runner between ticks: which slide a new frame belongs to.
class CShowWatcher {
public:
    explicit CShowWatcher(CXAnimationAct& runner) : m_runner(runner), m_nPresented(runner.GetPresentedFrameCount()) {}

    // TRUE when the last tick presented a frame; its slide and number go into frame.
    BOOL TakeNewFrame(ShowFrame& frame)
    {
        const int nPresented = m_runner.GetPresentedFrameCount();
        if (nPresented == m_nPresented)
            return FALSE;
        m_nPresented = nPresented;
        const int nSlide = m_runner.IsAtEndFrame() ? -1 : static_cast<int>(m_runner.GetCurrentSlide());
        m_nFrame = nSlide == m_nSlide ? m_nFrame + 1 : 1;
        m_nSlide = nSlide;
        frame.nSlide = nSlide;
        frame.nFrame = m_nFrame;
        return TRUE;
    }

private:
    CXAnimationAct& m_runner;
    int m_nPresented;
    int m_nSlide = -2;
    int m_nFrame = 0;
};

// The show has played the slides it was asked for once it moves past them.
BOOL IsPastAskedSlides(CXAnimationAct& runner, int nSlides)
{
    return nSlides > 0 && runner.GetShowBehavior().GetPosition() >= nSlides && !runner.IsAtEndFrame() ? TRUE : FALSE;
}

// The screen as the presenter sees it: the show window at its place on the black back window,
// cut to the screen.
BOOL SaveShowScreenPng(HWND hShowWnd, int nScreenWidth, int nScreenHeight, const char* pszPath)
{
    const CPixelBuffer* pWindow = LumoraRenderWindow(hShowWnd);
    CRect rcWindow;
    if (pWindow == nullptr || !::GetWindowRect(hShowWnd, &rcWindow))
        return FALSE;
    CPixelBuffer screen;
    if (!screen.Create(nScreenWidth, nScreenHeight))
        return FALSE;
    screen.Fill(0);
    const int nLeft = std::max(0, static_cast<int>(rcWindow.left));
    const int nRight = std::min(nScreenWidth, static_cast<int>(rcWindow.left) + pWindow->Width());
    for (int y = std::max(0, static_cast<int>(rcWindow.top)); y < nScreenHeight && y - rcWindow.top < pWindow->Height(); ++y) {
        const DWORD* pFrom = pWindow->Row(y - rcWindow.top);
        DWORD* pTo = screen.Row(y);
        for (int x = nLeft; x < nRight; ++x)
            pTo[x] = pFrom[x - rcWindow.left];
    }
    HDC hDC = CreateDCForBuffer(&screen, DT_RASDISPLAY);
    if (hDC == nullptr)
        return FALSE;
    const BOOL bSaved = SaveDCToPng(hDC, pszPath);
    ::DeleteDC(hDC);
    return bSaved;
}

} // namespace headless_show

BOOL PlayShowHeadless(CQLDoc& doc, int nSlides, const std::function<BOOL(const ShowFrame&)>& fnFrame)
{
    CXAnimationAct* pRunner = GetAnimationAct();
    CQLView* pView = doc.GetFirstView();
    if (pRunner == nullptr || pView == nullptr)
        return FALSE;
    SetActivePageView(pView);
    RunSlideShow(pView);
    CFullFrameWnd* pShow = GetFullFrame().m_pShowWnd;
    if (pShow == nullptr || !pRunner->IsShowActive())
        return FALSE;
    headless_show::CShowWatcher watcher(*pRunner);
    for (int nTick = 0; nTick < kMaxShowTicks; ++nTick) {
        lumora::AdvanceManualClock(kShowTimerIntervalMs);
        OnAnimationTimer(pRunner);
        if (!pRunner->IsShowActive())
            return TRUE;
        if (headless_show::IsPastAskedSlides(*pRunner, nSlides)) {
            pRunner->EndShow();
            return TRUE;
        }
        ShowFrame frame;
        frame.hShowWnd = pShow->GetSafeHwnd();
        if (watcher.TakeNewFrame(frame) && !fnFrame(frame)) {
            pRunner->EndShow();
            return FALSE;
        }
        if (pRunner->IsWaitingForClick())
            headless_show::ClickShowWindow(pShow);
    }
    pRunner->EndShow();
    return FALSE;
}

std::string ShowFramePictureName(const std::string& strDocumentPath, const ShowFrame& frame)
{
    const std::string strSlide = frame.nSlide < 0 ? std::string("end") : std::to_string(frame.nSlide + 1);
    char szFrame[16];
    std::snprintf(szFrame, sizeof(szFrame), "%04d", frame.nFrame);
    return DocumentBaseName(strDocumentPath) + "-show-" + strSlide + "-" + szFrame + ".png";
}

int RunHeadlessShow(CWinApp& app, const ShowOptions& options, std::ostream& out, std::ostream& err)
{
    if (!MakeRenderFolder(options.strOutFolder)) {
        err << options.strOutFolder << ": the folder could not be made\n";
        return kRenderFailed;
    }
    CHeadlessHost::Get().SetScreenSize(options.nScreenWidth, options.nScreenHeight);
    lumora::SetManualClock(0);
    const CShowClockMediaScope mediaOnShowClock;
    CQLDoc* pDoc = OpenRenderDocument(app, options.strDocument);
    if (pDoc == nullptr)
        return kRenderFailed;
    BOOL bWritten = TRUE;
    const BOOL bPlayed = PlayShowHeadless(*pDoc, options.nSlides, [&](const ShowFrame& frame) {
        const std::string strPath = options.strOutFolder + "/" + ShowFramePictureName(options.strDocument, frame);
        if (!headless_show::SaveShowScreenPng(frame.hShowWnd, options.nScreenWidth, options.nScreenHeight,
                                              strPath.c_str())) {
            err << strPath << ": the picture could not be written\n";
            bWritten = FALSE;
            return FALSE;
        }
        out << strPath << '\n';
        return TRUE;
    });
    if (!bPlayed && bWritten)
        err << options.strDocument << ": the show did not play to its end\n";
    return bPlayed && bWritten ? kRenderSucceeded : kRenderFailed;
}
