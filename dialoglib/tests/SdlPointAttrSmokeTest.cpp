// The point export's sheet on a real display, as a host engine shows it: the X pointer clicks
// into the radius, the keyboard replaces "1.5 毫米" with 2.5, and the pointer presses OK; the
// host's radius is then 250 hundredths of a millimetre. Runs only with a display and
// LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include "dialoglib/PgPointAttrDlg.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"

namespace sdl_point_attr_smoke {

using namespace sdlsmoke;

CString ItemText(HWND hItem)
{
    WCHAR sz[64] = {};
    ::GetWindowTextW(hItem, sz, 64);
    return sz;
}

TEST_F(SdlSmokeOrvaneSheet, TheXKeyboardTypesAPointsRadiusAndThePointerConfirmsIt)
{
    auto pfnShow = Export<int (*)(unsigned long&, unsigned long&)>("KRVDLGGetPgPointAttr");
    ASSERT_NE(pfnShow, nullptr);
    unsigned long nRadius = 150, crColor = 0x0000FF;
    CString strOpened, strTyped;
    HWND hSheetShown = nullptr;
    CImageData shot;
    g_script = Script();
    g_script.arrSteps = {
        [&] { return Sheet() != nullptr && ::IsWindowVisible(Sheet()->GetSafeHwnd()); },
        [&] {
            strOpened = ItemText(PageItem(IDC_PG_POINT_RADIUS));
            return XAt(m_pHost, CentreOf(IDC_PG_POINT_RADIUS), "click 1");
        },
        [&] { return ::GetFocus() == PageItem(IDC_PG_POINT_RADIUS); },
        [&] { return XKeys("End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace 2 period 5"); },
        [&] {
            strTyped = ItemText(PageItem(IDC_PG_POINT_RADIUS));
            if (strTyped != u"2.5")
                return false;
            hSheetShown = Sheet()->GetSafeHwnd();
            sdlsmoke::TakeScreenshot(m_pHost, hSheetShown, "sdl-orvane-point-radius-smoke.png", shot);
            sdlsmoke::ExpectShows(shot, hSheetShown, CentreOf(IDC_PG_POINT_RADIUS));
            return ClickOk(m_pHost, hSheetShown);
        },
    };
    const int nResult = RunScripted([&] { return pfnShow(nRadius, crColor); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strOpened, CString(u"1.5 毫米"));
    EXPECT_EQ(strTyped, CString(u"2.5"));
    EXPECT_EQ(nRadius, 250u);
    EXPECT_EQ(crColor, 0x0000FFu);
}

} // namespace sdl_point_attr_smoke
