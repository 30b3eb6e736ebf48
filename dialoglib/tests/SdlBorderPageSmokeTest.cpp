// The border-and-shading export on a real display, as a host engine shows it over a text with
// borders: the X pointer clicks into the library's width box (1222), the keyboard types 1.5 and
// leaves it, the pointer switches the bottom border on and presses OK; the host then gets a
// bottom border 1.50 mm wide. Runs only with a display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include "dialoglib/KrvEngine.h"
#include "dialoglib/KrvTableBorderPage.h"
#include "dialoglib/TableDlgRecords.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"

namespace sdl_border_page_smoke {

using namespace sdlsmoke;

HWND SheetDialog() { return ::GetActiveWindow(); }

HWND PageControl(UINT nID) { return attrib_sheet_script::FindControl(SheetDialog(), static_cast<int>(nID)); }

// A point of a control, nLeft pixels in from its left edge (the middle when negative), in the
// sheet's client coordinates.
POINT PointIn(HWND hItem, int nLeft = -1)
{
    RECT rc{};
    ::GetWindowRect(hItem, &rc);
    POINT pt{nLeft < 0 ? (rc.left + rc.right) / 2 : rc.left + nLeft, (rc.top + rc.bottom) / 2};
    ::ScreenToClient(SheetDialog(), &pt);
    return pt;
}

CString ItemText(HWND hItem)
{
    WCHAR sz[64] = {};
    ::GetWindowTextW(hItem, sz, 64);
    return sz;
}

TABLEBORDERRECORD g_taken;
int AnswerText(void*, void* pRequest)
{
    auto* p = static_cast<KRVDLG_BORDERFILL_REQUEST*>(pRequest);
    if (p->nKind != kBorderFillText)
        return 0;
    for (TABLEBORDERENTRY& entry : p->pBorders->arrEntries)
        entry.nState = kBorderOff;
    return 1;
}
int TakeBorders(void*, void* pRequest)
{
    g_taken = *static_cast<KRVDLG_BORDERFILL_REQUEST*>(pRequest)->pBorders;
    return 1;
}

TEST_F(SdlSmokeOrvaneSheet, TheXKeyboardTypesABorderWidthInTheLibrarysBoxAndThePointerSetsTheBottom)
{
    auto pfnSetEngine = Export<int (*)(const KrvEngineInterface*)>("KRVDLGSetEngineInterface");
    auto pfnShow = Export<int (*)(void*)>("KRVDLGGetBorderFillAttr");
    ASSERT_NE(pfnShow, nullptr);
    KrvEngineInterface engine{};
    engine.pfnGetBorderFill = AnswerText;
    engine.pfnSetBorderFill = TakeBorders;
    ASSERT_EQ(pfnSetEngine(&engine), 1);
    const UINT nWidth = kKrvBorderLineIds.nWidth;
    const UINT nBottom = kIdcBorderButtonFirst + kBorderBottom;
    CString strLeft;
    CImageData shot;
    g_script = Script();
    g_script.arrSteps = {
        [&] { return PageControl(nWidth) != nullptr && ::IsWindowVisible(SheetDialog()); },
        [&] { return XAtWindow(m_pHost, SheetDialog(), PointIn(PageControl(nWidth), 12), "click 1"); },
        [&] {
            const HWND hFocus = ::GetFocus();
            return hFocus != nullptr && (hFocus == PageControl(nWidth) || ::GetParent(hFocus) == PageControl(nWidth));
        },
        [&] { return XKeys("ctrl+a BackSpace 1 period 5 Tab"); },
        [&] {
            strLeft = ItemText(PageControl(nWidth));
            return strLeft == u"1.50 毫米" && XAtWindow(m_pHost, SheetDialog(), PointIn(PageControl(nBottom)), "click 1");
        },
        [&] {
            const HWND hShown = SheetDialog();
            TakeScreenshot(m_pHost, hShown, "sdl-orvane-border-page-smoke.png", shot);
            ExpectShows(shot, hShown, PointIn(PageControl(nWidth), 12));
            return XAtWindow(m_pHost, hShown, PointIn(::GetDlgItem(hShown, IDOK)), "click 1");
        },
    };
    int nHostObject = 0;
    const int nResult = RunScripted([&] { return pfnShow(&nHostObject); });
    const KrvEngineInterface none{};
    (void)pfnSetEngine(&none);
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strLeft, CString(u"1.50 毫米"));
    EXPECT_EQ(g_taken.arrEntries[kBorderBottom].nState, kBorderOn);
    EXPECT_EQ(g_taken.arrEntries[kBorderBottom].line.nWidth, 150u);
}

} // namespace sdl_border_page_smoke
