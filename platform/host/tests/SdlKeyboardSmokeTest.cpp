// The keyboard on a real display without a window manager: SDL gives the keys to each window it
// shows, so a pop-up that shows and goes (a menu, a tip) must leave them with the active frame,
// or every key after it is lost. Runs only with a display and LUMORA_SDL_SMOKE=1
// (scripts/sdl-smoke runs it under a virtual display, which has no window manager).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/host/HeadlessHost.h"
#include "platform/host/SdlHost.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/FrameWnd.h"

namespace {

// Pumps the display and the layer until SDL reports the keyboard on pWanted, or five seconds
// went (SDL reports a focus change after a delay of its own, longer on a loaded machine).
SDL_Window* KeyboardWindowAfterPumping(CSdlHost* pHost, SDL_Window* pWanted)
{
    for (int i = 0; i < 250 && SDL_GetKeyboardFocus() != pWanted; ++i) {
        pHost->PollInput();
        CHeadlessHost::Get().PumpMessages();
        pHost->Present();
        SDL_Delay(20);
        SDL_PumpEvents();
    }
    return SDL_GetKeyboardFocus();
}

TEST(SdlSmoke, APopupThatShowsAndGoesLeavesTheKeyboardWithTheActiveFrame)
{
    if (!sdlsmoke::IsWanted())
        GTEST_SKIP() << sdlsmoke::kSkipReason;
    CSdlHost* pHost = nullptr;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::InstallHost(pHost));

    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, u"键盘", WS_OVERLAPPEDWINDOW, CRect(40, 40, 520, 400)));
    pFrame->ShowWindow(SW_SHOW);
    ::SetActiveWindow(pFrame->m_hWnd);
    pHost->Present();
    SDL_Window* pFrameWindow = SDL_GetWindowFromID(pHost->GetSdlWindowId(pFrame->m_hWnd));
    ASSERT_NE(pFrameWindow, nullptr);
    ASSERT_EQ(KeyboardWindowAfterPumping(pHost, pFrameWindow), pFrameWindow);

    // Shown twice over, as a menu and its submenu are: each show hands SDL's keys away.
    for (int nRound = 0; nRound < 2; ++nRound) {
        CWnd popup;
        ASSERT_TRUE(popup.CreateEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), u"", WS_POPUP,
                                   CRect(100, 100, 260, 220), nullptr, 0));
        popup.ShowWindow(SW_SHOWNOACTIVATE);
        pHost->Present();
        EXPECT_EQ(::GetActiveWindow(), pFrame->m_hWnd);
        EXPECT_EQ(KeyboardWindowAfterPumping(pHost, pFrameWindow), pFrameWindow)
            << "the keys went to the pop-up while it shows";
        popup.DestroyWindow();
        pHost->Present();
        EXPECT_EQ(KeyboardWindowAfterPumping(pHost, pFrameWindow), pFrameWindow)
            << "the keys went with the pop-up";
    }
    pFrame->DestroyWindow();
    LumoraUninstallSdlHost();
}

} // namespace
