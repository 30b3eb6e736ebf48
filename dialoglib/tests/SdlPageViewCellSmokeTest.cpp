// The drawing grid dialog on a real display, as a host engine shows it: the X pointer clicks
// into the horizontal spacing, the keyboard types 1.234 and tabs on, the dialog shows
// "1.23 毫米", and the pointer presses OK; the host's spacing is then 123 hundredths of a
// millimetre. Runs only with a display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include "dialoglib/PageViewCell.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"

namespace sdl_page_view_cell_smoke {

using namespace sdlsmoke;

constexpr int kWidthEdit = 44050;

CString DialogItemText(int nID)
{
    WCHAR sz[64] = {};
    ::GetDlgItemTextW(::GetActiveWindow(), nID, sz, 64);
    return sz;
}

POINT CentreInDialog(HWND hDlg, int nID)
{
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(hDlg, nID), &rc);
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ScreenToClient(hDlg, &pt);
    return pt;
}

TEST_F(SdlSmokeOrvaneSheet, TheXKeyboardTypesAGridSpacingThatTheDialogShowsInHundredthsAndThePointerConfirms)
{
    auto pfnShow = Export<int (*)(SPageViewCell*)>("KRVDLGSetPageViewCellSetting");
    ASSERT_NE(pfnShow, nullptr);
    SPageViewCell cell{kCellShowVertical, 500, 500, 2, 4, {0x11, 0x22}};
    HWND hDialog = nullptr;
    CString strOpened, strShown;
    CImageData shot;
    g_script = Script();
    g_script.arrSteps = {
        [&] {
            hDialog = ::GetActiveWindow();
            return hDialog != nullptr && ::IsWindowVisible(hDialog) && ::GetDlgItem(hDialog, kWidthEdit) != nullptr;
        },
        [&] {
            strOpened = DialogItemText(kWidthEdit);
            return XAtWindow(m_pHost, hDialog, CentreInDialog(hDialog, kWidthEdit), "click 1");
        },
        [&] { return ::GetFocus() == ::GetDlgItem(hDialog, kWidthEdit); },
        [&] { return XKeys("ctrl+a 1 period 2 3 4 Tab"); },
        [&] {
            strShown = DialogItemText(kWidthEdit);
            if (strShown != u"1.23 毫米")
                return false;
            sdlsmoke::TakeScreenshot(m_pHost, hDialog, "sdl-orvane-grid-spacing-smoke.png", shot);
            sdlsmoke::ExpectShows(shot, hDialog, CentreInDialog(hDialog, kWidthEdit));
            return XAtWindow(m_pHost, hDialog, CentreInDialog(hDialog, IDOK), "click 1");
        },
    };
    const int nResult = RunScripted([&] { return pfnShow(&cell); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strOpened, CString(u"5.00 毫米"));
    EXPECT_EQ(strShown, CString(u"1.23 毫米"));
    EXPECT_EQ(cell.cellWidth, 123);
    EXPECT_EQ(cell.reserved[1], 0x22);
}

} // namespace sdl_page_view_cell_smoke
