#include "program/HeadlessShow.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>

#include "animation/XAnimationAct.h"
#include "app/QLDoc.h"
#include "framework/DrawingContext.h"
#include "platform/base/Time.h"
#include "platform/gdi/ImageData.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowRender.h"
#include "program/HeadlessRender.h"
#include "program/PictureWriter.h"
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
// cut to the screen, as an opaque picture whose every pixel is written here.
BOOL CopyShowScreen(HWND hShowWnd, int nScreenWidth, int nScreenHeight, CImageData& image)
{
    const CPixelBuffer* pWindow = LumoraRenderWindow(hShowWnd);
    CRect rcWindow;
    if (pWindow == nullptr || !::GetWindowRect(hShowWnd, &rcWindow) || !image.CreateForOverwrite(nScreenWidth, nScreenHeight))
        return FALSE;
    constexpr DWORD kOpaqueBlack = 0xFF000000u;
    const int nLeft = std::clamp(static_cast<int>(rcWindow.left), 0, nScreenWidth);
    const int nRight = std::clamp(static_cast<int>(rcWindow.left) + pWindow->Width(), nLeft, nScreenWidth);
    DWORD* pTo = image.m_arrFrames[0].m_arrPixels.data();
    for (int y = 0; y < nScreenHeight; ++y, pTo += nScreenWidth) {
        const int nRow = y - static_cast<int>(rcWindow.top);
        if (nRow < 0 || nRow >= pWindow->Height() || nLeft == nRight) {
            std::fill(pTo, pTo + nScreenWidth, kOpaqueBlack);
            continue;
        }
        const DWORD* pFrom = pWindow->Row(nRow);
        std::fill(pTo, pTo + nLeft, kOpaqueBlack);
        for (int x = nLeft; x < nRight; ++x)
            pTo[x] = pFrom[x - rcWindow.left] | kOpaqueBlack;
        std::fill(pTo + nRight, pTo + nScreenWidth, kOpaqueBlack);
    }
    return TRUE;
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
    // Each frame is copied out of the show window here and encoded and written by the workers
    // while the show goes on to the next one.
    CPictureWriter writer(options.nJobs > 0 ? options.nJobs : GetMachineJobCount());
    BOOL bWritten = TRUE;
    const BOOL bPlayed = PlayShowHeadless(*pDoc, options.nSlides, [&](const ShowFrame& frame) {
        std::string strPath = options.strOutFolder + "/" + ShowFramePictureName(options.strDocument, frame);
        std::unique_ptr<CImageData> pImage = writer.TakePicture();
        if (!headless_show::CopyShowScreen(frame.hShowWnd, options.nScreenWidth, options.nScreenHeight, *pImage)) {
            err << strPath << ": the picture could not be written\n";
            bWritten = FALSE;
            return FALSE;
        }
        writer.Submit(std::move(pImage), std::move(strPath));
        bWritten = ReportPictures(writer.TakeFinished(), out, err);
        return bWritten;
    });
    bWritten = ReportPictures(writer.WaitForAll(), out, err) && bWritten;
    if (!CPictureWriter::SyncFolder(options.strOutFolder)) {
        err << options.strOutFolder << ": the pictures could not be synced to disk\n";
        bWritten = FALSE;
    }
    if (!bPlayed && bWritten)
        err << options.strDocument << ": the show did not play to its end\n";
    return bPlayed && bWritten ? kRenderSucceeded : kRenderFailed;
}
