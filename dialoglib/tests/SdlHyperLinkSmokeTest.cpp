// The hyperlink export's dialog on a real display, as a host engine shows it: the X pointer
// picks the e-mail item of the navigation bar, the keyboard types an address and a subject,
// and the pointer presses OK; the host gets the escaped mailto field code. Runs only with a
// display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include "dialoglib/HyperLinkEmailHistory.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/base/Registry.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"

namespace sdl_hyperlink_smoke {

using namespace sdlsmoke;

HWND Dialog() { return ::GetActiveWindow(); }
HWND Visible(int nID) { return attrib_sheet_script::FindControl(Dialog(), nID); }

CString ItemText(HWND hItem)
{
    WCHAR sz[256] = {};
    ::GetWindowTextW(hItem, sz, 256);
    return sz;
}

TEST_F(SdlSmokeOrvaneSheet, TheXPointerPicksTheEmailItemAndTheKeyboardTypesTheLinkTheHostGets)
{
    auto pfnShow = Export<int (*)(void*, WCHAR*, WCHAR*)>("KRVDLGGetHyperLinkURL");
    ASSERT_NE(pfnShow, nullptr);
    RegDeleteTree(HKEY_CURRENT_USER, kEmailLinkHistoryKey);
    RegDeleteKey(HKEY_CURRENT_USER, kEmailLinkHistoryKey);
    WCHAR szCode[1024] = {};
    WCHAR szDisplay[1024] = {};
    CString strShown;
    CImageData shot;
    auto clickOn = [&](HWND hItem) { return hItem != nullptr && XAtWindow(m_pHost, Dialog(), CentreOfWindowIn(Dialog(), hItem), "click 1"); };
    g_script = Script();
    g_script.arrSteps = {
        [&] { return ItemText(Dialog()) == u"插入超链接" && ::IsWindowVisible(Dialog()); },
        [&] { return clickOn(attrib_sheet_script::FindControlAnyState(Dialog(), 44002)); },
        [&] { return clickOn(Visible(44051)); },
        [&] { return ::GetFocus() == Visible(44051); },
        [&] { return XKeys("l i at x period c n"); },
        [&] { return clickOn(Visible(44052)); },
        [&] { return ::GetFocus() == Visible(44052); },
        [&] { return XKeys("w e e k l y"); },
        [&] {
            strShown = ItemText(Visible(44050));
            if (strShown != u"mailto:li@x.cn?subject=weekly")
                return false;
            const HWND hDialog = Dialog();
            sdlsmoke::TakeScreenshot(m_pHost, hDialog, "sdl-orvane-hyperlink-smoke.png", shot);
            RECT rcWindow{}, rcItem{};
            ::GetWindowRect(hDialog, &rcWindow);
            ::GetWindowRect(attrib_sheet_script::FindControlAnyState(hDialog, 44002), &rcItem);
            sdlsmoke::ExpectShows(shot, hDialog, CPoint(rcItem.left - rcWindow.left + 3, rcItem.bottom - rcWindow.top - 3));
            return clickOn(::GetDlgItem(hDialog, IDOK));
        },
    };
    const int nResult = RunScripted([&] { return pfnShow(nullptr, szCode, szDisplay); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(CString(szCode), CString(u"HYPERLINK \"mailto:li@x.cn?subject=weekly\""));
    EXPECT_EQ(CString(szDisplay), CString(u"mailto:li@x.cn?subject=weekly"));
    // The address field lost the focus to the subject, the subject to OK: the link is kept.
    const std::vector<CString> arrHistory = ReadEmailHistory();
    ASSERT_EQ(arrHistory.size(), 1u);
    EXPECT_EQ(arrHistory[0], CString(u"mailto:li@x.cn?subject=weekly"));
    RegDeleteTree(HKEY_CURRENT_USER, kEmailLinkHistoryKey);
    RegDeleteKey(HKEY_CURRENT_USER, kEmailLinkHistoryKey);
}

} // namespace sdl_hyperlink_smoke
