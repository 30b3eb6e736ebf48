// Varnet's sheets on a real display: the exports run their modal loops on the SDL host under a
// virtual X server and the X pointer and keyboard (xdotool) work them. On the animation-button
// sheet they go to the animate page's tab, choose "双向" in the direction list, type a custom
// speed and press OK; on the animation option sheet they choose the "鼓掌" sound, type a delay
// on the timing page and press OK; on the slide show setup sheet they choose the window show
// type and its status bar. The records the host gets back hold what was chosen. Runs only with
// a display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "legacydialogs/VarnetExports.h"
#include "legacydialogs/tests/VarnetTestLibrary.h"
#include "platform/base/Path.h"
#include "platform/base/Time.h"
#include "platform/host/tests/SdlSheetScript.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Input.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace sdl_ani_btn_sheet_smoke {

using namespace sdlsmoke;

// Each test runs on the SDL host with Varnet loaded; without a display or xdotool it is skipped.
class SdlSmokeAniBtnSheet : public CSheetSmokeTest {
protected:
    void SetUp() override
    {
        CSheetSmokeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_varnet.Load());
    }
    void TearDown() override
    {
        m_varnet.Unload();
        CSheetSmokeTest::TearDown();
    }

    CVarnetLibrary m_varnet;
};

TEST_F(SdlSmokeAniBtnSheet, TheXPointerChoosesBothWaysAndTypesASpeedAndOkReturnsThem)
{
    auto* pfnShow = m_varnet.Bind<decltype(DLGShowAniBtnShowSheet)>("DLGShowAniBtnShowSheet");
    auto pRecord = std::make_unique<ANIBTNSHEETPARAM>();
    pRecord->nKind = 2;
    pRecord->nSpeed = 1;
    pRecord->nOnce = 1;
    std::u16string(u"点P沿圆周运动").copy(pRecord->szAnimation, 255);

    BOOL bOnceBefore = FALSE, bOnceAfter = TRUE;
    CImageData shot;
    POINT ptOnce{};
    HWND hSheetShown = nullptr;
    g_script = Script();
    g_script.arrSteps = {
        [&] { return Sheet() != nullptr && ::IsWindowVisible(Sheet()->GetSafeHwnd()); },
        [&] {
            const CRect rcTab = Sheet()->TabRect(1);
            return XAt(m_pHost, {rcTab.CenterPoint().x, rcTab.CenterPoint().y}, "click 1");
        },
        [&] { return Sheet()->GetActiveIndex() == 1; },
        [&] {
            bOnceBefore = ::IsWindowEnabled(PageItem(1101));
            // The drop list opens under the pointer; the keys go down to the third entry and take it,
            // and the open list keeps Enter from the sheet.
            return XAt(m_pHost, CentreOf(1301), "click 1") && XKeys("Down Down Return");
        },
        [&] {
            return ::SendMessageW(PageItem(1301), CB_GETCURSEL, 0, 0) == 2 &&
                   !::SendMessageW(PageItem(1301), CB_GETDROPPEDSTATE, 0, 0);
        },
        [&] {
            bOnceAfter = ::IsWindowEnabled(PageItem(1101));
            hSheetShown = Sheet()->GetSafeHwnd();
            ptOnce = CentreOf(1101);
            return XAt(m_pHost, CentreOf(1302), "click 1");
        },
        // Into the speed box's field once it has the focus: the old text goes and a number comes.
        [&] { return ::GetFocus() == ::GetDlgItem(PageItem(1302), kComboEditId); },
        [&] {
            return XKeys("End BackSpace BackSpace BackSpace BackSpace") &&
                   std::system("xdotool type --delay 40 1.5") == 0;
        },
        [&] {
            WCHAR sz[32] = {};
            ::GetWindowTextW(PageItem(1302), sz, 32);
            return CString(sz) == CString(u"1.5");
        },
        [&] {
            sdlsmoke::TakeScreenshot(m_pHost, hSheetShown, "sdl-anibtn-sheet-smoke.png", shot);
            sdlsmoke::ExpectShows(shot, hSheetShown, ptOnce);
            return ClickOk(m_pHost, hSheetShown);
        },
    };
    const int nResult = RunScripted(
        [&] { return pfnShow(pRecord.get(), nullptr, nullptr, nullptr, nullptr, nullptr, 0, u"", nullptr, nullptr); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_TRUE(bOnceBefore);
    EXPECT_FALSE(bOnceAfter) << "playing once means nothing both ways";
    EXPECT_EQ(pRecord->nDirection, 2);
    EXPECT_EQ(pRecord->nSpeed, -1);
    EXPECT_EQ(pRecord->dCustomSpeed, 1.5);
}

TEST_F(SdlSmokeAniBtnSheet, TheOptionSheetTakesASoundAndADelayFromTheXPointerAndKeys)
{
    auto* pfnShow = m_varnet.Bind<decltype(DLGShowAniOptionSheet)>("DLGShowAniOptionSheet");
    auto pRecord = std::make_unique<ANIOPTIONPARAM>();
    auto pSound = std::make_unique<ANISOUNDBLOCK>();
    pRecord->pSound = pSound.get();
    pRecord->nDelay = 500;

    constexpr int kApplause = 11;
    CImageData shot;
    HWND hSheetShown = nullptr;
    POINT ptSound{};
    g_script = Script();
    g_script.arrSteps = {
        [&] { return Sheet() != nullptr && ::IsWindowVisible(Sheet()->GetSafeHwnd()); },
        [&] {
            const int nAt = static_cast<int>(::SendMessageW(PageItem(1301), CB_GETCURSEL, 0, 0));
            std::string strKeys;
            for (int i = std::max(nAt, 0); i < kApplause; ++i)
                strKeys += "Down ";
            return XAt(m_pHost, CentreOf(1301), "click 1") && XKeys((strKeys + "Return").c_str());
        },
        [&] {
            return ::SendMessageW(PageItem(1301), CB_GETCURSEL, 0, 0) == kApplause &&
                   !::SendMessageW(PageItem(1301), CB_GETDROPPEDSTATE, 0, 0);
        },
        [&] {
            const CRect rcTab = Sheet()->TabRect(1);
            return XAt(m_pHost, {rcTab.CenterPoint().x, rcTab.CenterPoint().y}, "click 1");
        },
        [&] { return Sheet()->GetActiveIndex() == 1; },
        [&] { return XAt(m_pHost, CentreOf(1201), "click 1"); },
        [&] { return ::GetFocus() == PageItem(1201); },
        [&] {
            return XKeys("End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace") &&
                   std::system("xdotool type --delay 40 3") == 0;
        },
        [&] {
            WCHAR sz[32] = {};
            ::GetWindowTextW(PageItem(1201), sz, 32);
            return CString(sz) == CString(u"3");
        },
        [&] {
            hSheetShown = Sheet()->GetSafeHwnd();
            ptSound = CentreOf(1201);
            sdlsmoke::TakeScreenshot(m_pHost, hSheetShown, "sdl-option-sheet-smoke.png", shot);
            sdlsmoke::ExpectShows(shot, hSheetShown, ptSound);
            return ClickOk(m_pHost, hSheetShown);
        },
    };
    const int nResult = RunScripted([&] { return pfnShow(0, pRecord.get(), nullptr, nullptr, 0, u"自定义动画", nullptr); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(pSound->nKind, 6);
    EXPECT_EQ(CString(pSound->szPath), lumora::ProgramFolder() + u"/MEDIA/APPLAUSE.WAV");
    EXPECT_EQ(pRecord->nDelay, 3000);
}

TEST_F(SdlSmokeAniBtnSheet, TheShowSetupSheetTakesTheWindowShowAndItsStatusBarFromTheXPointer)
{
    auto* pfnShow = m_varnet.Bind<decltype(DLGShowSlideShowSheet)>("DLGShowSlideShowSheet");
    SLIDESHOWPARAM record{};
    record.crPen = 0x00FF00;
    record.nResolution = 3;

    BOOL bStatusBarBefore = TRUE;
    CImageData shot;
    HWND hSheetShown = nullptr;
    POINT ptPen{};
    g_script = Script();
    g_script.arrSteps = {
        [&] { return Sheet() != nullptr && ::IsWindowVisible(Sheet()->GetSafeHwnd()); },
        [&] {
            bStatusBarBefore = ::IsWindowEnabled(PageItem(1101));
            return XAt(m_pHost, CentreOf(1602), "click 1");
        },
        [&] { return ::IsWindowEnabled(PageItem(1101)) != FALSE; },
        [&] { return XAt(m_pHost, CentreOf(1101), "click 1"); },
        [&] { return ::IsDlgButtonChecked(Sheet()->GetActivePage()->GetSafeHwnd(), 1101) == BST_CHECKED; },
        [&] {
            hSheetShown = Sheet()->GetSafeHwnd();
            ptPen = CentreOf(1001);
            sdlsmoke::TakeScreenshot(m_pHost, hSheetShown, "sdl-show-setup-smoke.png", shot);
            sdlsmoke::ExpectShows(shot, hSheetShown, ptPen);
            return ClickOk(m_pHost, hSheetShown);
        },
    };
    const int nResult = RunScripted([&] { return pfnShow(&record, 0, u"", nullptr); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_FALSE(bStatusBarBefore);
    EXPECT_EQ(record.nType, 1);
    EXPECT_EQ(record.nStatusBar, 1);
    EXPECT_EQ(record.crPen, 0x00FF00u);
    FreeCustomShowList(record.pShows);
}

} // namespace sdl_ani_btn_sheet_smoke
