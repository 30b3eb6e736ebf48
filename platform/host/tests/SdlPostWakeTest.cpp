// The real display host's loop, blocked in SDL's event wait, takes what other threads post:
// a worker's message and a media player's completion. Runs only with a display and
// LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke runs it under a virtual display).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/SdlHost.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/WaveFile.h"
#include "platform/ui/WinUser.h"

namespace {

constexpr UINT kWorkerMessage = WM_APP + 31;
constexpr UINT kPlayerMessage = WM_APP + 32;

// False also covers an installation that failed, so the caller skips the test in that case too.
bool InstallSdlHost()
{
    const char* pszSmoke = std::getenv("LUMORA_SDL_SMOKE");
    if (!std::getenv("DISPLAY") || !pszSmoke || std::string(pszSmoke) != "1")
        return false;
    // The host is chosen from the environment, so the variable is overwritten before the call that
    // reads it.
    setenv("LUMORA_HOST", "sdl", 1);
    return LumoraInstallHostFromEnvironment() != FALSE;
}

HWND MakeWindow()
{
    // The static's initialiser runs once, so further calls make windows of the class already
    // registered.
    static const bool bRegistered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"LumoraPostWakeWindow";
        RegisterClassW(&wc);
        return true;
    }();
    (void)bRegistered;
    return CreateWindowExW(0, u"LumoraPostWakeWindow", u"wake", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 120,
                           nullptr, nullptr, nullptr, nullptr);
}

TEST(SdlSmoke, AWorkersPostAndAPlayersCompletionReachTheLoopOnTheDisplay)
{
    if (!InstallSdlHost())
        GTEST_SKIP() << "needs a display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke)";
    HWND hWnd = MakeWindow();
    ASSERT_NE(hWnd, nullptr);

    // The pause gives the main thread time to block in GetMessageW, so that the post has to wake
    // it. A post that came earlier would wait in the queue and still be taken.
    std::thread worker([hWnd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PostMessageW(hWnd, kWorkerMessage, 9, 0);
    });
    MSG msg{};
    // With both ends of the filter equal, only the worker's message is returned, and window
    // messages such as painting cannot be taken for it.
    ASSERT_TRUE(GetMessageW(&msg, nullptr, kWorkerMessage, kWorkerMessage));
    worker.join();
    EXPECT_EQ(msg.wParam, 9u);

    const std::vector<BYTE> arrWave = lumora::media::MakeToneWave(440.0, 300, 8000);
    auto pPlayer = CreateGstMediaPlayer(MediaOutput::Fake);
    ASSERT_TRUE(pPlayer->OpenMemory(arrWave.data(), arrWave.size()));
    pPlayer->SetNotifyWindow(hWnd, kPlayerMessage, 0);
    ASSERT_TRUE(pPlayer->Run());
    // The loop blocks again here, this time until the player reports to the window; the event code
    // arrives in wParam.
    ASSERT_TRUE(GetMessageW(&msg, nullptr, kPlayerMessage, kPlayerMessage));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(EC_COMPLETE));
    EXPECT_TRUE(pPlayer->IsComplete());

    // The player goes before the window it notifies, and the window before the host that shows it.
    pPlayer.reset();
    DestroyWindow(hWnd);
    LumoraUninstallSdlHost();
}

} // namespace
