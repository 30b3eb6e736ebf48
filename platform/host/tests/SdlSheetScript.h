// What the smoke tests of modal property sheets on a real display share: a script of steps run
// on a timer while the sheet's own loop waits for input, and the X pointer and keys (xdotool)
// aimed at the sheet's controls. Not a fixture: each test writes its own steps.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Time.h"
#include "platform/host/SdlHost.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace sdlsmoke {

// The steps the timer runs in turn while the sheet's loop waits for input; a step that
// returns false is tried again at the next tick.
struct Script {
    std::vector<std::function<bool()>> arrSteps;
    size_t nNext = 0;
    int nTicks = 0;
};
inline Script g_script;

inline void RunNextStep(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_script.nTicks;
    if (g_script.nNext < g_script.arrSteps.size() && g_script.arrSteps[g_script.nNext]())
        ++g_script.nNext;
    // A script that stalls ends the sheet, so the test fails instead of hanging.
    if (g_script.nTicks > 400)
        if (HWND hSheet = ::GetActiveWindow())
            ::PostMessageW(hSheet, WM_COMMAND, IDCANCEL, 0);
}

inline CPropertySheet* Sheet() { return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow())); }

// Runs an xdotool action with the pointer at a point of a top-level window's client area.
inline bool XAtWindow(CSdlHost* pHost, HWND hSheet, POINT ptClient, const char* pszAction)
{
    SDL_Window* pWindow = SDL_GetWindowFromID(pHost->GetSdlWindowId(hSheet));
    if (pWindow == nullptr)
        return false;
    RECT rcWindow{};
    ::GetWindowRect(hSheet, &rcWindow);
    POINT pt = ptClient;
    ::ClientToScreen(hSheet, &pt);
    int nLeft = 0, nTop = 0;
    SDL_GetWindowPosition(pWindow, &nLeft, &nTop);
    const std::string strCommand = "xdotool mousemove --sync " + std::to_string(nLeft + pt.x - rcWindow.left) + " " +
                                   std::to_string(nTop + pt.y - rcWindow.top) + " " + pszAction;
    return std::system(strCommand.c_str()) == 0;
}

// The same at a point of the sheet's client area.
inline bool XAt(CSdlHost* pHost, POINT ptClient, const char* pszAction)
{
    return XAtWindow(pHost, Sheet()->GetSafeHwnd(), ptClient, pszAction);
}

// The centre of a window, in the client coordinates of a top-level window.
inline POINT CentreOfWindowIn(HWND hTopLevel, HWND hItem)
{
    RECT rc{};
    ::GetWindowRect(hItem, &rc);
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ScreenToClient(hTopLevel, &pt);
    return pt;
}

// The centre of a window, in the sheet's client coordinates.
inline POINT CentreOfWindow(HWND hItem) { return CentreOfWindowIn(Sheet()->GetSafeHwnd(), hItem); }

inline HWND PageItem(UINT nID) { return ::GetDlgItem(Sheet()->GetActivePage()->GetSafeHwnd(), static_cast<int>(nID)); }

// The centre of a control of the active page, in the sheet's client coordinates.
inline POINT CentreOf(UINT nID) { return CentreOfWindow(PageItem(nID)); }

inline bool XKeys(const char* pszKeys) { return std::system((std::string("xdotool key --delay 30 ") + pszKeys).c_str()) == 0; }

// Runs the steps on a timer of a hidden host window while the export's loop runs; its result.
inline int RunScripted(const std::function<int()>& show)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"SheetSmokeHost";
    RegisterClassW(&wc);
    const HWND hHost = CreateWindowExW(0, wc.lpszClassName, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const UINT_PTR nTimer = ::SetTimer(hHost, 1, 100, RunNextStep);
    const int nResult = show();
    ::KillTimer(hHost, nTimer);
    ::DestroyWindow(hHost);
    return nResult;
}

// Clicks the sheet's OK button with the X pointer.
inline bool ClickOk(CSdlHost* pHost, HWND hSheet) { return XAt(pHost, CentreOfWindow(::GetDlgItem(hSheet, IDOK)), "click 1"); }

// A test of a sheet on the SDL host, on the real clock; without a display or xdotool it is
// skipped. Derived fixtures load their library after this SetUp.
class CSheetSmokeTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!IsWanted() || std::system("command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << kSkipReason << " and xdotool";
        lumora::SetRealClock();
        ASSERT_NO_FATAL_FAILURE(InstallHost(m_pHost));
    }
    void TearDown() override
    {
        LumoraUninstallSdlHost();
        lumora::SetRealClock();
        CHeadlessHost::Get().Reset();
    }

    CSdlHost* m_pHost = nullptr;
};

} // namespace sdlsmoke
