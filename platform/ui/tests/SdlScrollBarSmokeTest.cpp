// The scroll-bar control on a real display: a window with a vertical bar shows through the SDL
// host under a virtual X server, the X pointer (xdotool) presses its lower arrow and drags its
// thumb, the parent moves the bar as it is told, and the screenshot shows the thumb where the
// parent put it. Runs only with a display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/ImageFile.h"
#include "platform/host/SdlHost.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/ScrollBarCtrl.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

std::vector<UINT> g_arrCodes;

// Follows the bar's codes as a page would: a line for the arrows, the thumb where it is dragged.
LRESULT FollowingParentProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg != WM_VSCROLL)
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    const HWND hBar = reinterpret_cast<HWND>(lParam);
    const UINT nCode = LOWORD(wParam);
    g_arrCodes.push_back(nCode);
    int nPos = ::GetScrollPos(hBar, SB_CTL);
    if (nCode == SB_LINEDOWN)
        ++nPos;
    else if (nCode == SB_THUMBTRACK || nCode == SB_THUMBPOSITION)
        nPos = HIWORD(wParam);
    ::SetScrollPos(hBar, SB_CTL, nPos, TRUE);
    return 0;
}

class SdlSmokeScrollBar : public UiTest {
protected:
    void TearDown() override
    {
        LumoraUninstallSdlHost();
        UiTest::TearDown();
    }
};

// Moves the X pointer to a point of the SDL window and runs an xdotool action there.
bool XPointer(SDL_Window* pWindow, int x, int y, const char* pszAction)
{
    int nLeft = 0, nTop = 0;
    SDL_GetWindowPosition(pWindow, &nLeft, &nTop);
    const std::string strCommand = "xdotool mousemove --sync " + std::to_string(nLeft + x) + " " +
                                   std::to_string(nTop + y) + " " + pszAction;
    return std::system(strCommand.c_str()) == 0;
}

template <typename Done>
void PumpUntil(CSdlHost* pHost, Done fnDone)
{
    for (int i = 0; i < 200 && !fnDone(); ++i) {
        pHost->WaitForInput();
        CHeadlessHost::Get().PumpMessages();
    }
}

TEST_F(SdlSmokeScrollBar, TheXPointerStepsAndDragsTheBarAndTheScreenShowsTheThumb)
{
    if (!sdlsmoke::IsWanted() || std::system("command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << sdlsmoke::kSkipReason << " and xdotool";
    lumora::SetRealClock();
    CSdlHost* pHost = nullptr;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::InstallHost(pHost));
    WNDCLASSW wc{};
    wc.lpfnWndProc = FollowingParentProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = u"LumoraSmokeScrollParent";
    RegisterClassW(&wc);
    const HWND hParent = CreateWindowExW(0, wc.lpszClassName, u"", WS_POPUP | WS_VISIBLE, 40, 40, 120, 220, nullptr,
                                         nullptr, nullptr, nullptr);
    const HWND hBar = CreateWindowExW(0, SCROLLBAR_CLASS, u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 50, 10, 17, 200, hParent,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(hBar, nullptr);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    ::SetScrollInfo(hBar, SB_CTL, &si, TRUE);
    pHost->Present();
    SDL_Window* pWindow = SDL_GetWindowFromID(pHost->GetSdlWindowId(hParent));
    ASSERT_NE(pWindow, nullptr);
    CHeadlessHost::Get().PumpMessages();

    // The lower arrow: one line down and the end.
    g_arrCodes.clear();
    ASSERT_TRUE(XPointer(pWindow, 58, 10 + 200 - 8, "click 1"));
    PumpUntil(pHost, [] { return g_arrCodes.size() >= 2; });
    EXPECT_EQ(g_arrCodes, (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(::GetScrollPos(hBar, SB_CTL), 1);

    // The thumb, from near the top to the lower arrow: it tracks, then ends at the last position.
    g_arrCodes.clear();
    ASSERT_TRUE(XPointer(pWindow, 58, 10 + 17 + 6, "mousedown 1"));
    PumpUntil(pHost, [&] { return ::GetCapture() == hBar; });
    ASSERT_TRUE(XPointer(pWindow, 58, 10 + 200 - 3, "mouseup 1"));
    PumpUntil(pHost, [] { return !g_arrCodes.empty() && g_arrCodes.back() == SB_ENDSCROLL; });
    ASSERT_GE(g_arrCodes.size(), 3u);
    EXPECT_EQ(g_arrCodes[g_arrCodes.size() - 2], static_cast<UINT>(SB_THUMBPOSITION));
    EXPECT_EQ(g_arrCodes.back(), static_cast<UINT>(SB_ENDSCROLL));
    EXPECT_EQ(::GetScrollPos(hBar, SB_CTL), 90);

    // What the screen shows: the thumb's face just above the lower arrow, the empty track above.
    CImageData shot;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::TakeScreenshot(pHost, hParent, "sdl-scrollbar-smoke.png", shot));
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF crTrack = GetSysColor(COLOR_SCROLLBAR);
    auto rgb = [](COLORREF cr) { return static_cast<DWORD>((GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr)); };
    EXPECT_EQ(shot.GetPixel(58, 10 + 200 - 17 - 5) & 0xFFFFFF, rgb(crFace));
    EXPECT_EQ(shot.GetPixel(58, 10 + 17 + 20) & 0xFFFFFF, rgb(crTrack));
    sdlsmoke::ExpectShows(shot, hParent, CPoint(58, 100));
    ::DestroyWindow(hParent);
}

} // namespace
