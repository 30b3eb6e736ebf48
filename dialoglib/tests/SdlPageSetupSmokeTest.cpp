// The page setup sheet on a real display, as a host engine shows it: the X pointer clicks into
// the left margin, the keyboard replaces "31.800 毫米" with 40, the pointer turns the page to
// landscape by its picture and presses OK; the host's record is then the turned A4 page, the
// typed margin now at the bottom. Runs only with a display and LUMORA_SDL_SMOKE=1
// (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include "dialoglib/PageLayout.h"
#include "dialoglib/PageSetSheet.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"

namespace sdl_page_setup_smoke {

using namespace sdlsmoke;

CString LeftMarginText()
{
    WCHAR sz[64] = {};
    ::GetWindowTextW(PageItem(IDC_PAGE_LEFT), sz, 64);
    return sz;
}

TEST_F(SdlSmokeOrvaneSheet, TheXKeyboardTypesALeftMarginAndThePointerTurnsThePageToLandscape)
{
    auto pfnShow = Export<int (*)(PAGE_LAYOUT*, int*, int*)>("KRVDLGGetPageSetup");
    ASSERT_NE(pfnShow, nullptr);
    PAGE_LAYOUT layout{};
    layout.width = 210000;
    layout.height = 297000;
    layout.marginLeft = layout.marginRight = 31800;
    layout.marginTop = layout.marginBottom = 25400;
    layout.columnCount = 1;
    CString strOpened, strTyped;
    CImageData shot;
    g_script = Script();
    g_script.arrSteps = {
        [&] { return Sheet() != nullptr && ::IsWindowVisible(Sheet()->GetSafeHwnd()); },
        [&] {
            strOpened = LeftMarginText();
            return XAt(m_pHost, CentreOf(IDC_PAGE_LEFT), "click 1");
        },
        [&] { return ::GetFocus() == PageItem(IDC_PAGE_LEFT); },
        [&] { return XKeys("End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace 4 0"); },
        [&] {
            strTyped = LeftMarginText();
            return strTyped == u"40" && XAt(m_pHost, CentreOf(IDC_PAGE_LANDSCAPE), "click 1");
        },
        [&] {
            if (LeftMarginText() != u"25.400 毫米")
                return false;
            const HWND hSheet = Sheet()->GetSafeHwnd();
            TakeScreenshot(m_pHost, hSheet, "sdl-orvane-page-setup-smoke.png", shot);
            ExpectShows(shot, hSheet, CentreOf(IDC_PAGE_LANDSCAPE));
            ExpectShows(shot, hSheet, CentreOf(IDC_PAGE_MARGINS_PREVIEW));
            return ClickOk(m_pHost, hSheet);
        },
    };
    const int nResult = RunScripted([&] { return pfnShow(&layout, nullptr, nullptr); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strOpened, CString(u"31.800 毫米"));
    EXPECT_EQ(strTyped, CString(u"40"));
    EXPECT_EQ(layout.orientation, 1);
    EXPECT_EQ(layout.width, 297000);
    EXPECT_EQ(layout.height, 210000);
    EXPECT_EQ(layout.marginLeft, 25400);
    EXPECT_EQ(layout.marginBottom, 40000);
    EXPECT_EQ(layout.columnWidth[0], 297000 - 2 * 25400);
}

} // namespace sdl_page_setup_smoke
