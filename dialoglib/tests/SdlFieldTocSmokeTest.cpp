// The table-of-contents export's sheet on a real display, as a host engine shows it: the X
// pointer clears "大纲级别", ticks "目录项域" and presses OK, and the host gets TOC \E 1 \F. Runs only
// with a display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"

namespace sdl_field_toc_smoke {

using namespace sdlsmoke;

constexpr UINT kOutline = 44153;
constexpr UINT kEntryFields = 44154;

bool IsChecked(UINT nID) { return ::SendMessageW(PageItem(nID), BM_GETCHECK, 0, 0) == BST_CHECKED; }

TEST_F(SdlSmokeOrvaneSheet, TheXPointerSwitchesTheTocFromOutlineLevelsToEntryFields)
{
    auto pfnShow = Export<int (*)(WCHAR*)>("KRVDLGGetTocFieldCode");
    ASSERT_NE(pfnShow, nullptr);
    WCHAR szCode[64] = {};
    HWND hSheetShown = nullptr;
    CImageData shot;
    g_script = Script();
    g_script.arrSteps = {
        [&] { return Sheet() != nullptr && ::IsWindowVisible(Sheet()->GetSafeHwnd()); },
        [&] { return IsChecked(kOutline) && XAt(m_pHost, CentreOf(kOutline), "click 1"); },
        [&] { return !IsChecked(kOutline); },
        [&] { return XAt(m_pHost, CentreOf(kEntryFields), "click 1"); },
        [&] {
            if (!IsChecked(kEntryFields))
                return false;
            hSheetShown = Sheet()->GetSafeHwnd();
            sdlsmoke::TakeScreenshot(m_pHost, hSheetShown, "sdl-orvane-toc-field-smoke.png", shot);
            sdlsmoke::ExpectShows(shot, hSheetShown, CentreOf(44006));
            sdlsmoke::ExpectShows(shot, hSheetShown, CentreOf(kEntryFields));
            return ClickOk(m_pHost, hSheetShown);
        },
    };
    const int nResult = RunScripted([&] { return pfnShow(szCode); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(CString(szCode), CString(u"TOC \\E 1 \\F"));
}

} // namespace sdl_field_toc_smoke
