// The text-to-table export on a real display, as a host engine shows it over its text of 6
// columns and 2 rows: the X pointer clicks into the columns, the keyboard replaces 6 with 4,
// the dialog shows 4 rows, and the pointer presses OK; the host's record then holds 4 by 4.
// Runs only with a display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include "dialoglib/KrvEngine.h"
#include "dialoglib/TableDlgRecords.h"
#include "dialoglib/TableTextDialogs.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"

namespace sdl_table_text_smoke {

using namespace sdlsmoke;

CString ItemText(HWND hItem)
{
    WCHAR sz[64] = {};
    ::GetWindowTextW(hItem, sz, 64);
    return sz;
}

HWND Dialog() { return ::GetActiveWindow(); }

HWND Item(UINT nID) { return ::GetDlgItem(Dialog(), static_cast<int>(nID)); }

// Runs an xdotool action with the pointer on the middle of a control of the dialog.
bool XOn(CSdlHost* pHost, UINT nID, const char* pszAction)
{
    SDL_Window* pWindow = SDL_GetWindowFromID(pHost->GetSdlWindowId(Dialog()));
    if (pWindow == nullptr || Item(nID) == nullptr)
        return false;
    RECT rcWindow{}, rcItem{};
    ::GetWindowRect(Dialog(), &rcWindow);
    ::GetWindowRect(Item(nID), &rcItem);
    int nLeft = 0, nTop = 0;
    SDL_GetWindowPosition(pWindow, &nLeft, &nTop);
    const int x = nLeft + (rcItem.left + rcItem.right) / 2 - rcWindow.left;
    const int y = nTop + (rcItem.top + rcItem.bottom) / 2 - rcWindow.top;
    return std::system(("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " " + pszAction).c_str()) == 0;
}

int CountSixByTwo(DWORD, void* pParam)
{
    static_cast<KRVDLG_TXT2TBL_PARAM*>(pParam)->nColumns = 6;
    static_cast<KRVDLG_TXT2TBL_PARAM*>(pParam)->nRows = 2;
    return 1;
}

TEST_F(SdlSmokeOrvaneSheet, TheXKeyboardTypesFourColumnsOfTheTextsSixAndTheRowsBecomeFour)
{
    auto pfnSetEngine = Export<int (*)(const KrvEngineInterface*)>("KRVDLGSetEngineInterface");
    auto pfnShow = Export<int (*)(KRVDLG_TXT2TBL_PARAM*)>("KRVDLGGetTableTxt2TblData");
    ASSERT_NE(pfnShow, nullptr);
    KrvEngineInterface engine{};
    engine.pfnPreConvertText2Table = CountSixByTwo;
    ASSERT_EQ(pfnSetEngine(&engine), 1);
    KRVDLG_TXT2TBL_PARAM param{7, 0, 0, {}, kSeparatorTab};
    CString strOpened, strRows;
    CImageData shot;
    g_script = Script();
    g_script.arrSteps = {
        [&] { return Dialog() != nullptr && Item(IDC_TXT2TBL_COLUMNS) != nullptr && ::IsWindowVisible(Dialog()); },
        [&] {
            strOpened = ItemText(Item(IDC_TXT2TBL_COLUMNS));
            return XOn(m_pHost, IDC_TXT2TBL_COLUMNS, "click 1");
        },
        [&] { return ::GetFocus() == Item(IDC_TXT2TBL_COLUMNS); },
        [&] { return XKeys("End shift+Home 4"); },
        [&] {
            strRows = ItemText(Item(IDC_TXT2TBL_ROWS));
            if (strRows != u"4")
                return false;
            const HWND hShown = Dialog();
            sdlsmoke::TakeScreenshot(m_pHost, hShown, "sdl-orvane-text-to-table-smoke.png", shot);
            RECT rc{};
            ::GetWindowRect(Item(IDC_TXT2TBL_ROWS), &rc);
            POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            ::ScreenToClient(hShown, &pt);
            sdlsmoke::ExpectShows(shot, hShown, pt);
            return XOn(m_pHost, IDOK, "click 1");
        },
    };
    const int nResult = RunScripted([&] { return pfnShow(&param); });
    const KrvEngineInterface none{};
    (void)pfnSetEngine(&none);
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strOpened, CString(u"6"));
    EXPECT_EQ(strRows, CString(u"4"));
    EXPECT_EQ(param.nColumns, 4);
    EXPECT_EQ(param.nRows, 4);
    EXPECT_EQ(param.nSeparator, kSeparatorTab);
}

} // namespace sdl_table_text_smoke
