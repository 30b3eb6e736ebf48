/*
 * Runs the GStreamer player on real files and memory images, with its output set to the fake kind.
 * Sound tests write a short wave, play it and check states, positions, volume and the completion
 * that reaches a logging window through the message loop. Video tests first have GStreamer encode
 * a small red clip, then check the grabbed image, the placement and pixels of the video window,
 * and the way its input reaches the owner. The loops that wait for events depend on the player's
 * post sources: while one is counted a loop may wait, and once none is left it can end.
 */
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <cstring>

#include "platform/base/Path.h"
#include "platform/base/System.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/GstSupport.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/tests/MediaTestSupport.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"

namespace {

class GstMediaPlayerTest : public MediaTest {};

// The message the slide show's media object has its graph events sent as.
constexpr UINT kGraphNotify = 1044;
// In seconds; the test that compares 100-nanosecond style units scales it by kMediaUnitsPerSecond.
constexpr double kSeekTolerance = 0.02;

// Runs the window's message loop until the player's event arrives; FALSE when the loop ended.
BOOL WaitForEvent(MSG* pMsg)
{
    while (GetMessageW(pMsg, nullptr, 0, 0)) {
        // Dispatch comes before the test of the message, so the window has logged the event by the
        // time this returns.
        DispatchMessageW(pMsg);
        if (pMsg->message == kGraphNotify)
            return TRUE;
    }
    return FALSE;
}

TEST_F(GstMediaPlayerTest, AOneSecondWaveRunsToItsEndAndTheCompletionIsPostedToTheWindowOnTheUiThread)
{
    const CString strPath = WriteWave("tone.wav", 1000);
    HWND hWnd = MakeLogWindow();
    auto pPlayer = CreateGstMediaPlayer(MediaOutput::Fake);
    ASSERT_TRUE(pPlayer->Open(strPath)) << Utf16ToUtf8(pPlayer->GetErrorText());
    double dDuration = 0;
    ASSERT_TRUE(pPlayer->GetDurationSeconds(&dDuration));
    EXPECT_NEAR(dDuration, 1.0, 0.01);
    pPlayer->SetNotifyWindow(hWnd, kGraphNotify, 7);
    ASSERT_TRUE(pPlayer->Run());
    EXPECT_EQ(pPlayer->GetState(), MediaState::Running);
    // Checked straight after Run, while nearly the whole second is still to be played.
    EXPECT_FALSE(pPlayer->IsComplete());

    MSG msg{};
    ASSERT_TRUE(WaitForEvent(&msg));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].wParam, static_cast<WPARAM>(EC_COMPLETE));
    EXPECT_EQ(Messages()[0].lParam, 7);
    // The end is noticed on another thread, so this shows that the window procedure still ran on
    // the UI thread.
    EXPECT_EQ(Messages()[0].dwThread, LumoraGetUiThreadId());
    EXPECT_TRUE(pPlayer->IsComplete());
    MediaEvent event;
    ASSERT_TRUE(pPlayer->GetEvent(&event));
    EXPECT_EQ(event.nCode, EC_COMPLETE);
    // Reading an event removes it, so the single completion can be fetched once.
    EXPECT_FALSE(pPlayer->GetEvent(&event));
    double dPosition = 0;
    ASSERT_TRUE(pPlayer->GetPositionSeconds(&dPosition));
    EXPECT_NEAR(dPosition, 1.0, 0.05);
    // The player ran out: nothing holds a loop waiting any longer (the source ends just after
    // the post, on the player's thread).
    for (int i = 0; i < 100 && LumoraCountPostSources() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(LumoraCountPostSources(), 0);
}

TEST_F(GstMediaPlayerTest, PauseSeekAndStopReportTheirStateAndPosition)
{
    const CString strPath = WriteWave("tone.wav", 1000, 8000, 2);
    auto pPlayer = CreateGstMediaPlayer(MediaOutput::Fake);
    ASSERT_TRUE(pPlayer->Open(strPath));
    // A successful Open leaves the player paused at the start, before any Run.
    EXPECT_EQ(pPlayer->GetState(), MediaState::Paused);
    double dPosition = -1;
    ASSERT_TRUE(pPlayer->GetPositionSeconds(&dPosition));
    EXPECT_NEAR(dPosition, 0.0, kSeekTolerance);

    ASSERT_TRUE(pPlayer->Run());
    ASSERT_TRUE(pPlayer->Pause());
    EXPECT_EQ(pPlayer->GetState(), MediaState::Paused);
    EXPECT_TRUE(pPlayer->Pause());  // already paused

    // Seeking while paused gives a position that doesn't drift between the call and the check.
    ASSERT_TRUE(pPlayer->SetPositionSeconds(0.5));
    ASSERT_TRUE(pPlayer->GetPositionSeconds(&dPosition));
    EXPECT_NEAR(dPosition, 0.5, kSeekTolerance);
    LONGLONG llPosition = 0;
    ASSERT_TRUE(pPlayer->GetPosition(&llPosition));
    EXPECT_NEAR(static_cast<double>(llPosition), 0.5 * kMediaUnitsPerSecond, kSeekTolerance * kMediaUnitsPerSecond);
    EXPECT_FALSE(pPlayer->IsComplete());

    ASSERT_TRUE(pPlayer->Stop());
    EXPECT_EQ(pPlayer->GetState(), MediaState::Stopped);
    // A stopped player counts as complete, even though it was halted at half its length.
    EXPECT_TRUE(pPlayer->IsComplete());
    ASSERT_TRUE(pPlayer->GetPositionSeconds(&dPosition));
    EXPECT_NEAR(dPosition, 0.5, kSeekTolerance);  // a stop keeps the place
    EXPECT_FALSE(pPlayer->SetPositionSeconds(-1.0));
    // NAN fails every ordered comparison, so a plain check for values below zero would let it
    // through.
    EXPECT_FALSE(pPlayer->SetPositionSeconds(NAN));
}

TEST_F(GstMediaPlayerTest, WhatCannotBePlayedGivesAnErrorAndEveryCallAfterItAnswersFalse)
{
    const CString strMissing = TestPath("missing.wav");
    // Sixty-four letters without a RIFF tag: the file exists, but its name is the only thing about
    // it that suggests a wave.
    const CString strText = WriteBytes("text.wav", std::vector<BYTE>(64, 'x'));
    const std::vector<BYTE> arrWave = MakeTestWave(100);
    // Twenty bytes hold the 12-byte RIFF header and one 8-byte chunk header, so the file begins
    // like a wave but has no format fields.
    const CString strCutWave = WriteBytes("cut.wav", std::vector<BYTE>(arrWave.begin(), arrWave.begin() + 20));
    // The default CString adds the empty path as a fourth case.
    for (const CString& strPath : {strMissing, strText, strCutWave, CString()}) {
        SCOPED_TRACE(Utf16ToUtf8(strPath));
        auto pPlayer = CreateGstMediaPlayer(MediaOutput::Fake);
        EXPECT_FALSE(pPlayer->Open(strPath));
        EXPECT_FALSE(pPlayer->GetErrorText().IsEmpty());
        EXPECT_FALSE(pPlayer->IsOpen());
        // From here on, each call must answer FALSE on the player whose Open failed, without
        // needing an IsOpen check first.
        EXPECT_FALSE(pPlayer->Run());
        EXPECT_FALSE(pPlayer->Pause());
        LONGLONG ll = 0;
        EXPECT_FALSE(pPlayer->GetDuration(&ll));
        EXPECT_FALSE(pPlayer->SetPosition(0));
        std::vector<BYTE> arrDib;
        EXPECT_FALSE(pPlayer->GetCurrentImage(&arrDib));
    }
}

TEST_F(GstMediaPlayerTest, AWaveInMemoryPlaysLikeAFile)
{
    const std::vector<BYTE> arr = MakeTestWave(300);
    auto pPlayer = CreateGstMediaPlayer(MediaOutput::Fake);
    ASSERT_TRUE(pPlayer->OpenMemory(arr.data(), arr.size())) << Utf16ToUtf8(pPlayer->GetErrorText());
    double dDuration = 0;
    ASSERT_TRUE(pPlayer->GetDurationSeconds(&dDuration));
    EXPECT_NEAR(dDuration, 0.3, 0.01);
    EXPECT_FALSE(pPlayer->HasVideo());
    long nWidth = 0;
    long nHeight = 0;
    // A sound without pictures has no size to report, so the call fails instead of succeeding with
    // zeros.
    EXPECT_FALSE(pPlayer->GetVideoSize(&nWidth, &nHeight));
}

TEST_F(GstMediaPlayerTest, TheVolumeTakesHundredthsOfADecibelFromSilenceToFull)
{
    const CString strPath = WriteWave("tone.wav", 200);
    auto pPlayer = CreateGstMediaPlayer(MediaOutput::Fake);
    ASSERT_TRUE(pPlayer->Open(strPath));
    struct VolumeCase {
        long nVolume;
        BOOL bAccepted;
    };
    // Both ends of the range are accepted and the values one step outside are refused. The order
    // matters: -2000 is the last accepted value, and two refusals follow it.
    static const VolumeCase kCases[] = {{0, TRUE}, {-10000, TRUE}, {-2000, TRUE}, {1, FALSE}, {-10001, FALSE}};
    for (const VolumeCase& c : kCases) {
        SCOPED_TRACE(c.nVolume);
        EXPECT_EQ(pPlayer->SetVolume(c.nVolume), c.bAccepted);
    }
    // Starting from 1, a value that SetVolume refuses, shows that GetVolume really wrote its
    // result.
    long nVolume = 1;
    ASSERT_TRUE(pPlayer->GetVolume(&nVolume));
    // The refused 1 and -10001 must not have replaced or clamped the volume set before them.
    EXPECT_EQ(nVolume, -2000);
}

// A short raw-video file made with the framework's own test source: 32 x 24 red frames.
CString WriteRedVideo(const CString& strPath)
{
    lumora::media::EnsureGstreamer();
    // The path is quoted because the launch syntax splits at spaces. Five frames at ten a second
    // make half a second of video.
    const std::string strLaunch = "videotestsrc num-buffers=5 pattern=red ! video/x-raw,format=I420,width=32,"
                                  "height=24,framerate=10/1 ! avimux ! filesink location=\"" +
                                  lumora::NativePath(strPath) + "\"";
    GstElement* pPipeline = gst_parse_launch(strLaunch.c_str(), nullptr);
    if (!pPipeline)
        return CString();
    gst_element_set_state(pPipeline, GST_STATE_PLAYING);
    GstBus* pBus = gst_element_get_bus(pPipeline);
    // Blocks until the pipeline reports its end or an error, for ten seconds at most; on a timeout
    // the message is null and counts as failure.
    GstMessage* pMessage = gst_bus_timed_pop_filtered(pBus, 10 * GST_SECOND,
                                                      static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool bDone = pMessage && GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_EOS;
    if (pMessage)
        gst_message_unref(pMessage);
    gst_object_unref(pBus);
    // GStreamer requires an element to be in the NULL state before its last reference goes; this
    // also closes the written file.
    gst_element_set_state(pPipeline, GST_STATE_NULL);
    gst_object_unref(pPipeline);
    // An empty path tells the caller that no usable clip was made.
    return bDone ? strPath : CString();
}

TEST_F(GstMediaPlayerTest, AVideoHasItsSizeGrabsItsFrameAsA32BitDibAndDrawsInItsOwnersRectangle)
{
    const CString strPath = WriteRedVideo(TestPath("red.avi"));
    ASSERT_FALSE(strPath.IsEmpty());
    HWND hOwner = MakeLogWindow();
    auto pPlayer = CreateGstMediaPlayer(MediaOutput::Fake);
    ASSERT_TRUE(pPlayer->Open(strPath)) << Utf16ToUtf8(pPlayer->GetErrorText());
    ASSERT_TRUE(pPlayer->HasVideo());
    long nWidth = 0;
    long nHeight = 0;
    ASSERT_TRUE(pPlayer->GetVideoSize(&nWidth, &nHeight));
    EXPECT_EQ(nWidth, 32);
    EXPECT_EQ(nHeight, 24);

    std::vector<BYTE> arrDib;
    ASSERT_TRUE(pPlayer->GetCurrentImage(&arrDib));
    // 40 header bytes and 32 * 24 * 4 = 3072 pixel bytes, 3112 in all.
    ASSERT_EQ(arrDib.size(), sizeof(BITMAPINFOHEADER) + 32u * 24u * 4u);
    BITMAPINFOHEADER header{};
    std::memcpy(&header, arrDib.data(), sizeof(header));
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 32);
    // A positive height means the rows run from the bottom up, so the first pixel after the header
    // is the bottom-left one.
    EXPECT_EQ(header.biHeight, 24);
    EXPECT_EQ(header.biBitCount, 32);
    const BYTE* pPixel = arrDib.data() + sizeof(header);  // B, G, R of the bottom-left pixel
    // The clip was stored as I420, and converting it back to RGB needn't give exact values, so the
    // channels are compared with limits.
    EXPECT_LT(pPixel[0], 40);
    EXPECT_LT(pPixel[1], 40);
    EXPECT_GT(pPixel[2], 215);

    // 64 by 48, twice the clip's size both ways, so the drawing has to stretch.
    const RECT rc{10, 20, 74, 68};
    ASSERT_TRUE(pPlayer->SetVideoWindow(hOwner, rc, TRUE));
    HWND hVideo = pPlayer->GetVideoWindow();
    ASSERT_TRUE(IsWindow(hVideo));
    EXPECT_EQ(GetParent(hVideo), hOwner);
    EXPECT_TRUE(IsWindowVisible(hVideo));
    RECT rcVideo{};
    GetWindowRect(hVideo, &rcVideo);
    POINT pt{rc.left, rc.top};
    // GetWindowRect answers in screen coordinates, so the expected corner is converted to them as
    // well.
    ClientToScreen(hOwner, &pt);
    EXPECT_EQ(rcVideo.left, pt.x);
    EXPECT_EQ(rcVideo.top, pt.y);
    EXPECT_EQ(rcVideo.right - rcVideo.left, 64);
    EXPECT_EQ(rcVideo.bottom - rcVideo.top, 48);
    // The frame is drawn stretched over the video window, and only there.
    LumoraUpdateAllWindows();
    // The first pixel, the last one and the centre: a frame drawn unstretched would fill 32 by 24
    // and miss the last two.
    for (POINT ptIn : {POINT{0, 0}, POINT{63, 47}, POINT{32, 24}}) {
        const COLORREF cr = LumoraGetWindowPixel(hVideo, ptIn.x, ptIn.y);
        EXPECT_GT(GetRValue(cr), 215) << ptIn.x << "," << ptIn.y;
        EXPECT_LT(GetGValue(cr), 40);
        EXPECT_LT(GetBValue(cr), 40);
    }
    // Six pixels right of the video, at client point (80, 30) of the owner.
    POINT ptBeside{rc.right + 6, rc.top + 10};
    ClientToScreen(hOwner, &ptBeside);
    RECT rcOwner{};
    GetWindowRect(hOwner, &rcOwner);
    // The pixel is asked for relative to the owner's window corner, not its client area, hence the
    // way through screen coordinates.
    const COLORREF crBeside = LumoraGetWindowPixel(hOwner, ptBeside.x - rcOwner.left, ptBeside.y - rcOwner.top);
    // CLR_INVALID has 255 in its red and green channels and would slip through the next check as
    // not red.
    ASSERT_NE(crBeside, CLR_INVALID);
    EXPECT_FALSE(GetRValue(crBeside) > 215 && GetGValue(crBeside) < 40);
    ASSERT_TRUE(pPlayer->SetVideoVisible(FALSE));
    EXPECT_FALSE(IsWindowVisible(hVideo));

    ASSERT_TRUE(pPlayer->SetFullScreen(TRUE));
    HWND hFull = pPlayer->GetVideoWindow();
    ASSERT_TRUE(IsWindow(hFull));
    GetWindowRect(hFull, &rcVideo);
    EXPECT_EQ(rcVideo.right - rcVideo.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rcVideo.bottom - rcVideo.top, GetSystemMetrics(SM_CYSCREEN));
    ASSERT_TRUE(pPlayer->SetFullScreen(FALSE));
    // The window is asked for again, as the handle from before the switch need not be the current
    // one.
    EXPECT_EQ(GetParent(pPlayer->GetVideoWindow()), hOwner);
}

// Runs the scripted input through a message loop.
void RunScript()
{
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The result points into the shared log, so it is good only until the log is cleared or grows.
const LoggedMessage* FirstLogged(UINT nMsg)
{
    for (const LoggedMessage& m : MediaTest::Messages())
        if (m.nMsg == nMsg)
            return &m;
    return nullptr;
}

TEST_F(GstMediaPlayerTest, AClickOnTheVideoReachesItsOwnerInTheOwnersCoordinates)
{
    const CString strPath = WriteRedVideo(TestPath("red.avi"));
    ASSERT_FALSE(strPath.IsEmpty());
    HWND hOwner = MakeLogWindow();
    auto pPlayer = CreateGstMediaPlayer(MediaOutput::Fake);
    ASSERT_TRUE(pPlayer->Open(strPath));
    ASSERT_TRUE(pPlayer->SetVideoWindow(hOwner, RECT{10, 20, 74, 68}, TRUE));
    // The point (30, 40) is given in the owner's client area and lies inside the video's
    // rectangle.
    CHeadlessHost::Get().QueueClickIn(hOwner, 30, 40);
    RunScript();
    const LoggedMessage* pClick = FirstLogged(WM_LBUTTONDOWN);
    ASSERT_NE(pClick, nullptr);
    // Had the coordinates been relative to the video's corner at (10, 20), these would read 20 and
    // 20.
    EXPECT_EQ(GET_X_LPARAM(pClick->lParam), 30);
    EXPECT_EQ(GET_Y_LPARAM(pClick->lParam), 40);

    // Full screen the video covers the owner; its clicks and keys are handed on.
    Messages().clear();
    // The log was emptied first, so the click found below can't be the earlier one.
    ASSERT_TRUE(pPlayer->SetFullScreen(TRUE));
    CHeadlessHost::Get().QueueClick(300, 200);
    RunScript();
    // Sent straight to the video window, so the key can only reach the log if that window hands it
    // on.
    SendMessageW(pPlayer->GetVideoWindow(), WM_KEYDOWN, VK_SPACE, 0);
    pClick = FirstLogged(WM_LBUTTONDOWN);
    ASSERT_NE(pClick, nullptr);
    POINT pt{300, 200};
    // The click was queued at a screen point, and the owner must see it in its own client
    // coordinates.
    ScreenToClient(hOwner, &pt);
    EXPECT_EQ(GET_X_LPARAM(pClick->lParam), pt.x);
    EXPECT_EQ(GET_Y_LPARAM(pClick->lParam), pt.y);
    const LoggedMessage* pKey = FirstLogged(WM_KEYDOWN);
    ASSERT_NE(pKey, nullptr);
    EXPECT_EQ(pKey->wParam, static_cast<WPARAM>(VK_SPACE));
}

TEST_F(GstMediaPlayerTest, ClosingAPlayerThatRunsEndsItsThreadsAndLetsTheLoopGo)
{
    const CString strPath = WriteWave("long.wav", 5000);
    HWND hWnd = MakeLogWindow();
    {
        // The inner scope destroys the player while its five-second wave is still running.
        auto pPlayer = CreateGstMediaPlayer(MediaOutput::Fake);
        ASSERT_TRUE(pPlayer->Open(strPath));
        ASSERT_TRUE(pPlayer->Run());
        EXPECT_EQ(LumoraCountPostSources(), 0);  // no window waits for its end
        pPlayer->SetNotifyWindow(hWnd, kGraphNotify, 0);
        // Setting a notify window during playback is enough to register the source; no second Run
        // is needed.
        EXPECT_EQ(LumoraCountPostSources(), 1);
    }
    EXPECT_EQ(LumoraCountPostSources(), 0);
    MSG msg{};
    // With the source gone the loop ends by itself; a leftover one could keep this call waiting.
    EXPECT_FALSE(WaitForEvent(&msg));
    // A player closed early posts no completion, not even a late one.
    EXPECT_TRUE(Messages().empty());
}

} // namespace
