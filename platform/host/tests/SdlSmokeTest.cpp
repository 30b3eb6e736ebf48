// The real display host on a display: a dialog shown in an SDL window takes a click on its
// button through SDL's events, and what SDL shows is the dialog's picture; a common dialog
// opens as a window there and its Cancel button closes it; the release of a click that took
// its window down reaches the window beneath where the click was. Runs only with a
// display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke runs it under a virtual display).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/ImageFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/SdlHost.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WindowRender.h"

namespace {

class CSmokeDialog : public CDialog {
public:
    explicit CSmokeDialog(const CDialogTemplate* pTemplate) : CDialog(pTemplate) {}
    bool m_bOk = false;
    void OnOK() override { m_bOk = true; }
};

TEST(SdlSmoke, ADialogOnTheDisplayTakesAClickAndShowsItsPicture)
{
    if (!sdlsmoke::IsWanted())
        GTEST_SKIP() << sdlsmoke::kSkipReason;
    CSdlHost* pHost = nullptr;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::InstallHost(pHost));

    CDialogTemplate t(u"冒烟测试", 160, 70);
    t.AddLabel(u"显示与点击", IDC_STATIC, 10, 10, 100, 10);
    t.AddDefPushButton(u"确定", IDOK, 50, 40, 60, 16);
    CSmokeDialog dlg(&t);
    ASSERT_TRUE(dlg.CreateIndirect(&t));
    dlg.ShowWindow(SW_SHOW);
    pHost->Present();
    const Uint32 nId = pHost->GetSdlWindowId(dlg);
    ASSERT_NE(nId, 0u);

    CRect rcDialog;
    dlg.GetWindowRect(&rcDialog);
    CRect rcButton;
    dlg.GetDlgItem(IDOK)->GetWindowRect(&rcButton);
    const CPoint ptButton(rcButton.CenterPoint().x - rcDialog.left, rcButton.CenterPoint().y - rcDialog.top);
    sdlsmoke::PushClick(nId, ptButton.x, ptButton.y);
    for (int i = 0; i < 100 && !dlg.m_bOk; ++i) {
        pHost->WaitForInput();
        CHeadlessHost::Get().PumpMessages();
    }
    EXPECT_TRUE(dlg.m_bOk);

    CImageData shot;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::TakeScreenshot(pHost, dlg, "sdl-smoke.png", shot));
    ASSERT_EQ(shot.m_nWidth, rcDialog.Width());
    // SDL shows the back buffer's pixels: the button's middle and the caption's corner.
    for (const CPoint& pt : {ptButton, CPoint(4, 4)}) {
        sdlsmoke::ExpectShows(shot, dlg, pt);
    }
    dlg.DestroyWindow();
    LumoraUninstallSdlHost();
}

// Clicks the Cancel button of the common dialog once it is up on the display.
struct CancelClicker {
    CSdlHost* pHost = nullptr;
    Uint32 nWindowId = 0;
    int nTicks = 0;
    bool bClicked = false;
};
CancelClicker g_clicker;

void ClickCancelWhenShown(HWND, UINT, UINT_PTR nID, DWORD)
{
    CancelClicker& c = g_clicker;
    HWND hDlg = ::GetActiveWindow();
    HWND hCancel = hDlg ? ::GetDlgItem(hDlg, IDCANCEL) : nullptr;
    if (++c.nTicks > 200) {
        ::KillTimer(nullptr, nID);
        if (hDlg)
            ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);  // the test then fails on bClicked
        return;
    }
    if (!hCancel)
        return;
    c.pHost->Present();
    c.nWindowId = c.pHost->GetSdlWindowId(hDlg);
    if (c.nWindowId == 0)
        return;
    RECT rcDialog, rcButton;
    ::GetWindowRect(hDlg, &rcDialog);
    ::GetWindowRect(hCancel, &rcButton);
    sdlsmoke::PushClick(c.nWindowId, (rcButton.left + rcButton.right) / 2 - rcDialog.left,
                        (rcButton.top + rcButton.bottom) / 2 - rcDialog.top);
    c.bClicked = true;
    ::KillTimer(nullptr, nID);
}

TEST(SdlSmoke, ACommonDialogOpensOnTheDisplayAndItsCancelButtonClosesIt)
{
    if (!sdlsmoke::IsWanted())
        GTEST_SKIP() << sdlsmoke::kSkipReason;
    g_clicker = CancelClicker{};
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::InstallHost(g_clicker.pHost));

    CColorDialog dlg(RGB(10, 20, 30), CC_RGBINIT);
    ASSERT_NE(::SetTimer(nullptr, 0, 50, ClickCancelWhenShown), 0u);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(g_clicker.bClicked);
    EXPECT_NE(g_clicker.nWindowId, 0u);
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
    LumoraUninstallSdlHost();
}

// A window that notes where the button releases it is given stand on the screen.
class CReleaseNoter : public CDialog {
public:
    explicit CReleaseNoter(const CDialogTemplate* pTemplate) : CDialog(pTemplate) {}
    std::vector<CPoint> arrReleases;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_LBUTTONUP) {
            CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&pt);
            arrReleases.push_back(pt);
        }
        return CDialog::WindowProc(nMsg, wParam, lParam);
    }
};

// A window that goes at the first press, as a splash picture does.
class CGoneAtAPress : public CDialog {
public:
    explicit CGoneAtAPress(const CDialogTemplate* pTemplate) : CDialog(pTemplate) {}

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_LBUTTONDOWN) {
            DestroyWindow();
            return 0;
        }
        return CDialog::WindowProc(nMsg, wParam, lParam);
    }
};

TEST(SdlSmoke, TheReleaseOfAClickThatTookItsWindowDownReachesTheWindowBeneathWhereTheClickWas)
{
    if (!sdlsmoke::IsWanted())
        GTEST_SKIP() << sdlsmoke::kSkipReason;
    CSdlHost* pHost = nullptr;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::InstallHost(pHost));

    CDialogTemplate tBeneath(u"下面", 300, 200);
    CReleaseNoter beneath(&tBeneath);
    ASSERT_TRUE(beneath.CreateIndirect(&tBeneath));
    beneath.MoveWindow(0, 0, 600, 400);
    beneath.ShowWindow(SW_SHOW);
    CDialogTemplate tAbove(u"上面", 100, 50);
    CGoneAtAPress above(&tAbove);
    ASSERT_TRUE(above.CreateIndirect(&tAbove));
    above.MoveWindow(300, 200, 200, 100);
    above.ShowWindow(SW_SHOW);
    pHost->Present();
    const Uint32 nAboveId = pHost->GetSdlWindowId(above);
    ASSERT_NE(nAboveId, 0u);

    // The press goes to the window above, which goes; SDL reports the release on no window, at
    // the coordinates it had in the window that went.
    const CPoint ptClick(340, 250);
    sdlsmoke::PushButton(nAboveId, SDL_MOUSEBUTTONDOWN, ptClick.x - 300, ptClick.y - 200);
    for (int i = 0; i < 100 && ::IsWindow(above.GetSafeHwnd()); ++i) {
        pHost->WaitForInput();
        CHeadlessHost::Get().PumpMessages();
    }
    ASSERT_FALSE(::IsWindow(above.GetSafeHwnd())) << "the press took the window above down";
    sdlsmoke::PushButton(0, SDL_MOUSEBUTTONUP, ptClick.x - 300, ptClick.y - 200);
    for (int i = 0; i < 20 && beneath.arrReleases.empty(); ++i) {
        pHost->WaitForInput();
        CHeadlessHost::Get().PumpMessages();
    }
    ASSERT_EQ(beneath.arrReleases.size(), 1u) << "the release reached the window beneath";
    EXPECT_EQ(beneath.arrReleases[0], ptClick);
    POINT ptCursor{};
    ::GetCursorPos(&ptCursor);
    EXPECT_EQ(CPoint(ptCursor), ptClick) << "the pointer stays where the click was";
    beneath.DestroyWindow();
    LumoraUninstallSdlHost();
}

} // namespace
