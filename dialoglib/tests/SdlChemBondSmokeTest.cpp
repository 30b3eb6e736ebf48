// The bond export's page, shown alone as a modal dialog on a real display as a host engine
// shows it: the X pointer clicks into the line width, the keyboard types 250, the pointer
// presses OK; the host's record then holds the width kept at 100 mm with its changed flag.
// Runs only with a display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include "dialoglib/ChemStructRecords.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"

namespace sdl_chem_bond_smoke {

using namespace sdlsmoke;

constexpr int kLineWidthEdit = 44050;

HWND PageDialog() { return ::GetActiveWindow(); }

// The control below the dialog's page, and its centre in the dialog's client coordinates.
HWND BondItem(int nID)
{
    HWND hFound = nullptr;
    for (HWND hChild = ::GetWindow(PageDialog(), GW_CHILD); hChild != nullptr && hFound == nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        hFound = ::GetDlgItem(hChild, nID);
    return hFound;
}

POINT CentreInDialog(HWND hItem)
{
    RECT rc{};
    ::GetWindowRect(hItem, &rc);
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ScreenToClient(PageDialog(), &pt);
    return pt;
}

CString ItemText(HWND hItem)
{
    WCHAR sz[64] = {};
    ::GetWindowTextW(hItem, sz, 64);
    return sz;
}

TEST_F(SdlSmokeOrvaneSheet, TheBondPageAloneTakesATypedWidthAndThePointerConfirmsIt)
{
    auto pfnShow = Export<int (*)(BONDATTRIBDATA*)>("KRVDLGGetChemBondProperty");
    ASSERT_NE(pfnShow, nullptr);
    BONDATTRIBDATA bond{0x0000FF, 20, 60, 30, 40, 0, 0, 0, 0, 3, 2, 0x3FF};
    CString strOpened, strAfterLeaving;
    CImageData shot;
    HWND hShown = nullptr;
    g_script = Script();
    g_script.arrSteps = {
        [&] { return BondItem(kLineWidthEdit) != nullptr && ::IsWindowVisible(PageDialog()); },
        [&] {
            strOpened = ItemText(BondItem(kLineWidthEdit));
            return XAtWindow(m_pHost, PageDialog(), CentreInDialog(BondItem(kLineWidthEdit)), "click 1");
        },
        [&] { return ::GetFocus() == BondItem(kLineWidthEdit); },
        [&] { return XKeys("ctrl+a BackSpace 2 5 0 Tab"); },
        [&] {
            strAfterLeaving = ItemText(BondItem(kLineWidthEdit));
            if (strAfterLeaving != u"100.00 毫米")
                return false;
            hShown = PageDialog();
            TakeScreenshot(m_pHost, hShown, "sdl-orvane-chem-bond-smoke.png", shot);
            ExpectShows(shot, hShown, CentreInDialog(BondItem(kLineWidthEdit)));
            return XAtWindow(m_pHost, hShown, CentreInDialog(::GetDlgItem(hShown, IDOK)), "click 1");
        },
    };
    const int nResult = RunScripted([&] { return pfnShow(&bond); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strOpened, CString(u"  0.20 毫米"));
    EXPECT_EQ(strAfterLeaving, CString(u"100.00 毫米"));
    EXPECT_EQ(bond.nLineWidth, 10000);
    EXPECT_EQ(bond.dwChanged & kBondChangedLineWidth, kBondChangedLineWidth);
    EXPECT_EQ(bond.nWideWidth, 60);
}

} // namespace sdl_chem_bond_smoke
