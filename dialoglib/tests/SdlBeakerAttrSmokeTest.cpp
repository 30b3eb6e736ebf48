// The glass vessel export's sheet on a real display, as a host engine shows it: the X pointer
// opens the liquid's page from the tree, drops the fill colour's popup, picks a colour from its
// grid and presses OK; the host's liquid fill then holds that colour. Runs only with a display
// and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include <cstdlib>

#include "app/ColourPopup.h"
#include "dialoglib/CPAttrRecords.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/FillStyle.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"

namespace sdl_beaker_attr_smoke {

using namespace sdlsmoke;

// The grid cell the pointer picks (third row, fifth column).
constexpr int kPickedCell = 20;

CAttribSheetDlg* TreeSheet() { return dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow())); }

// The centre of a window, in the client coordinates of a top-level window.
POINT CentreIn(HWND hTop, HWND hItem)
{
    RECT rc{};
    ::GetWindowRect(hItem, &rc);
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ScreenToClient(hTop, &pt);
    return pt;
}

// The centre of the tree item of that text, in the sheet's client coordinates.
bool TreeItemCentre(CAttribSheetDlg* pSheet, LPCWSTR pszText, POINT& pt)
{
    CTreeCtrl& tree = pSheet->GetTree();
    for (HTREEITEM h = tree.GetFirstVisibleItem(); h != nullptr; h = tree.GetNextVisibleItem(h)) {
        if (tree.GetItemText(h) != pszText)
            continue;
        RECT rc{};
        if (!tree.GetItemRect(h, &rc, /*bTextOnly=*/TRUE))
            return false;
        pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ::MapWindowPoints(tree.GetSafeHwnd(), pSheet->GetSafeHwnd(), &pt, 1);
        return true;
    }
    return false;
}

// The visible fill colour button of the shown page.
HWND LiquidColourButton(CAttribSheetDlg* pSheet)
{
    HWND hFound = nullptr;
    for (int n = 0; n < pSheet->GetPageCount(); ++n) {
        CPropertyPage* pPage = pSheet->GetPageEntry(n).pPage;
        if (pSheet->GetPageEntry(n).strCaption == u"液体" && ::IsWindowVisible(pPage->GetSafeHwnd()))
            hFound = ::GetDlgItem(pPage->GetSafeHwnd(), static_cast<int>(IDC_FILL_COLOUR));
    }
    return hFound;
}

// The pixels of the screenshot inside a control (and below it by its height) that show the colour.
int CountPixels(const CImageData& shot, HWND hTop, HWND hItem, COLORREF cr)
{
    RECT rc{};
    ::GetWindowRect(hItem, &rc);
    ::MapWindowPoints(nullptr, hTop, reinterpret_cast<POINT*>(&rc), 2);
    const DWORD px = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
    int nCount = 0;
    for (int y = rc.top; y < rc.bottom + (rc.bottom - rc.top); ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (x >= 0 && y >= 0 && x < shot.m_nWidth && y < shot.m_nHeight && (shot.GetPixel(x, y) & 0xFFFFFF) == px)
                ++nCount;
    return nCount;
}

CColourPopup* OpenPopup() { return dynamic_cast<CColourPopup*>(CWnd::FromHandlePermanent(::GetCapture())); }

TEST_F(SdlSmokeOrvaneSheet, TheXPointerPicksAVesselsLiquidColourFromThePopupAndOkKeepsIt)
{
    auto pfnShow = Export<int (*)(KRVDLG_CP_BEAKER_ATTR*)>("KRVDLGGetCPBeakerAttr");
    ASSERT_NE(pfnShow, nullptr);
    BYTE shape[4] = {4};
    LineAttr outline{}, solid{};
    SFillStyle background{}, liquid{}, stopper{};
    liquid.nType = kFillSolid;
    liquid.crColor = RGB(0, 0, 255);
    SFillBorder border{};
    int nStopper = 1, nRotation = 0, nNeck = 50;
    KRVDLG_CP_BEAKER_ATTR beaker{shape,   &outline, &solid,   &background, &liquid,    &stopper, &border,
                                 nullptr, nullptr,  &nStopper, &nRotation,  &nNeck, 0};
    HWND hSheet = nullptr;
    COLORREF crPicked = 0;
    int nPickedPixels = 0;
    CImageData shot;
    g_script = Script();
    g_script.arrSteps = {
        [&] {
            CAttribSheetDlg* pSheet = TreeSheet();
            if (pSheet == nullptr || !::IsWindowVisible(pSheet->GetSafeHwnd()))
                return false;
            hSheet = pSheet->GetSafeHwnd();
            POINT pt{};
            return TreeItemCentre(pSheet, u"液体", pt) && XAtWindow(m_pHost, hSheet, pt, "click 1");
        },
        [&] {
            HWND hButton = LiquidColourButton(TreeSheet());
            return hButton != nullptr && XAtWindow(m_pHost, hSheet, CentreIn(hSheet, hButton), "click 1");
        },
        [&] {
            CColourPopup* pPopup = OpenPopup();
            if (pPopup == nullptr)
                return false;
            const CRect rcCell = pPopup->GetCellRect(kPickedCell);
            return XAtWindow(m_pHost, pPopup->GetSafeHwnd(), rcCell.CenterPoint(), "");
        },
        [&] {
            CColourPopup* pPopup = OpenPopup();
            if (pPopup == nullptr || pPopup->GetHotIndex() != kPickedCell)
                return false;
            crPicked = pPopup->GetChosenColour();
            // The pointer rests on the cell: a move there would wait for motion that never comes.
            return std::system("xdotool click 1") == 0;
        },
        [&] {
            if (OpenPopup() != nullptr || liquid.crColor != crPicked)
                return false;
            HWND hButton = LiquidColourButton(TreeSheet());
            sdlsmoke::TakeScreenshot(m_pHost, hSheet, "sdl-orvane-beaker-liquid-smoke.png", shot);
            sdlsmoke::ExpectShows(shot, hSheet, CentreIn(hSheet, hButton));
            // The page's preview, as the display shows it, is filled with the picked colour.
            const HWND hPreview = ::GetDlgItem(::GetParent(hButton), static_cast<int>(IDC_FILL_PREVIEW));
            nPickedPixels = CountPixels(shot, hSheet, hPreview, crPicked);
            return XAtWindow(m_pHost, hSheet, CentreIn(hSheet, ::GetDlgItem(hSheet, IDOK)), "click 1");
        },
    };
    const int nResult = RunScripted([&] { return pfnShow(&beaker); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_EQ(nResult, 1);
    EXPECT_NE(crPicked, RGB(0, 0, 255));
    EXPECT_EQ(liquid.crColor, crPicked);
    EXPECT_GT(nPickedPixels, 1000) << "the preview does not show the picked colour";
    EXPECT_EQ(liquid.nType, kFillSolid);
    EXPECT_EQ(nStopper, 1);
}

} // namespace sdl_beaker_attr_smoke
