// Orvane's element sheet on a real display: the export runs its modal loop on the SDL host under
// a virtual X server and the X pointer and keyboard (xdotool) work it. On a rotation's angle page
// they choose "已定义变量", open the variable list, which offers only the variables made before
// the rotation, and take the older one; OK gives the rotation that variable. Runs only with a
// display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "Pg/AniBtnParam.h"
#include "Pg/PgAniBtnSheet.h"
#include "dialoglib/tests/MadeInOrderVariables.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WinUser.h"

namespace sdl_orvane_sheet_smoke {

using namespace sdlsmoke;

constexpr UINT kVariableRadio = 44201;

TEST_F(SdlSmokeOrvaneSheet, TheXPointerTakesARotationsAngleFromTheVariablesMadeBeforeIt)
{
    using namespace made_in_order;
    auto pfnShow = Export<PgAniBtnSheetFn>("DLGShowAniBtnShowSheet");
    ASSERT_NE(pfnShow, nullptr);
    ASSERT_EQ(Export<SETENUMPGVARFUNC>("KRVDLGSetEnumPgVarFunc")(&EnumMadeInOrder), 1);
    auto pRecord = std::make_unique<ANIBTNPARAM>();
    pRecord->nKind = 14;
    pRecord->dFirst = 30.0;

    HWND hList = nullptr, hSheetShown = nullptr;
    LRESULT nOffered = 0;
    CString strChosen;
    CImageData shot;
    POINT ptList{};
    g_script = Script();
    g_script.arrSteps = {
        [&] { return Sheet() != nullptr && ::IsWindowVisible(Sheet()->GetSafeHwnd()); },
        [&] {
            const auto arrLists = VariableListWindows(Sheet()->GetActivePage()->GetSafeHwnd());
            if (arrLists.size() != 1)
                return false;
            hList = arrLists.front();
            nOffered = ::SendMessageW(hList, CB_GETCOUNT, 0, 0);
            return XAt(m_pHost, CentreOfWindow(::GetDlgItem(::GetParent(hList), kVariableRadio)), "click 1");
        },
        [&] { return ::IsWindowEnabled(hList) != FALSE; },
        // The drop list opens under the pointer on the newer variable; Down takes the older.
        [&] { return XAt(m_pHost, CentreOfWindow(hList), "click 1"); },
        [&] { return ::SendMessageW(hList, CB_GETDROPPEDSTATE, 0, 0) != 0; },
        [&] {
            hSheetShown = Sheet()->GetSafeHwnd();
            ptList = CentreOfWindow(hList);
            sdlsmoke::TakeScreenshot(m_pHost, hSheetShown, "sdl-orvane-angle-list-smoke.png", shot);
            sdlsmoke::ExpectShows(shot, hSheetShown, ptList);
            return XKeys("Down Return");
        },
        [&] {
            return ::SendMessageW(hList, CB_GETCURSEL, 0, 0) == 1 && !::SendMessageW(hList, CB_GETDROPPEDSTATE, 0, 0);
        },
        [&] {
            WCHAR sz[8] = {};
            ::GetWindowTextW(hList, sz, 8);
            strChosen = sz;
            return ClickOk(m_pHost, hSheetShown);
        },
    };
    const int nResult = RunScripted([&] {
        return pfnShow(pRecord.get(), nullptr, reinterpret_cast<CPgBase*>(g_pEdited), 0, "gwxy", nullptr);
    });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(nOffered, 2) << "c was made after the rotation";
    EXPECT_EQ(strChosen, CString(u"a"));
    EXPECT_EQ(pRecord->pFirst, reinterpret_cast<CPgBase*>(&g_arrMade[0]));
}

} // namespace sdl_orvane_sheet_smoke
