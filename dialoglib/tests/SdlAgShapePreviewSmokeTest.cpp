// The conic and line sheets of the parameter exports on a real display, as a host engine shows
// them. The X pointer opens the ellipse's tab, whose frame shows the ellipse about the origin,
// and the keys move its centre by a, after which the ellipse's left vertex stands at the frame's
// centre; on the general form of a line, b typed as 0 leaves the frame empty over a range of x
// until the pointer chooses the range of y. OK hands the host what was typed. Runs only with a
// display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include <cstdlib>

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/AgLinePages.h"
#include "dialoglib/AgParamRecords.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"

namespace sdl_ag_shape_preview_smoke {

using namespace sdlsmoke;

constexpr int kEllipseTab = 1;
constexpr int kGeneralLineTab = 2;

// The black ink the screenshot shows inside the active page's preview frame (its border left
// out), and whether any of it lies within a pixel of the frame's centre, where the axes cross.
struct FrameInk {
    int nPixels = 0;
    bool bThroughCentre = false;
};

FrameInk InkInFrame(const CImageData& shot, HWND hSheet)
{
    // The screenshot holds the whole window, its caption and border included.
    RECT rc{}, rcSheet{};
    ::GetWindowRect(PageItem(IDC_AG_PREVIEW_FRAME), &rc);
    ::GetWindowRect(hSheet, &rcSheet);
    ::OffsetRect(&rc, -rcSheet.left, -rcSheet.top);
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    FrameInk ink;
    for (int y = rc.top + 3; y < rc.bottom - 3; ++y)
        for (int x = rc.left + 3; x < rc.right - 3; ++x) {
            if (x < 0 || y < 0 || x >= shot.m_nWidth || y >= shot.m_nHeight || (shot.GetPixel(x, y) & 0xFFFFFF) != 0)
                continue;
            ++ink.nPixels;
            ink.bThroughCentre |= std::abs(x - cx) <= 1 && std::abs(y - cy) <= 1;
        }
    return ink;
}

// A sheet of the parameter exports: the steps that open a tab by the X pointer, note the ink of
// its frame, click into a field and replace its text by keys; the steps after them run once the
// field shows the text.
class SdlSmokeAgPreview : public SdlSmokeOrvaneSheet {
protected:
    void OpenTabAndType(int nTab, UINT nField, const char* pszKeys, const char16_t* pszShown, const char* pszShot)
    {
        g_script = Script();
        g_script.arrSteps = {
            [this] { return Sheet() != nullptr && ::IsWindowVisible(Sheet()->GetSafeHwnd()); },
            [this, nTab] {
                m_hSheet = Sheet()->GetSafeHwnd();
                return XAt(m_pHost, Sheet()->TabRect(nTab).CenterPoint(), "click 1");
            },
            [nTab] { return Sheet()->GetActiveIndex() == nTab && PageItem(IDC_AG_PREVIEW_FRAME) != nullptr; },
            [this, nField, pszShot] {
                m_opened = Shoot(pszShot);
                return XAt(m_pHost, CentreOf(nField), "click 1");
            },
            [nField] { return ::GetFocus() == PageItem(nField); },
            [pszKeys] { return XKeys(pszKeys); },
            [nField, pszShown] { return ItemText(PageItem(nField)) == pszShown; },
        };
    }
    // The ink of the active page's frame in a screenshot of the sheet saved under that name.
    FrameInk Shoot(const char* pszFile)
    {
        CImageData shot;
        sdlsmoke::TakeScreenshot(m_pHost, m_hSheet, pszFile, shot);
        return InkInFrame(shot, m_hSheet);
    }

    HWND m_hSheet = nullptr;
    FrameInk m_opened;
};

TEST_F(SdlSmokeAgPreview, TheEllipsesTabPreviewsItAndFollowsACentreTypedWithTheXKeyboard)
{
    auto pfnShow = Export<int (*)(void*, AGCONE_PARAM&)>("KRVDLGGetAg2XParam");
    ASSERT_NE(pfnShow, nullptr);
    AGCONE_PARAM param;
    FrameInk moved;
    OpenTabAndType(kEllipseTab, IDC_AG_CONIC_H, "End BackSpace BackSpace BackSpace 5", u"5", "sdl-orvane-ellipse-preview-smoke.png");
    g_script.arrSteps.push_back([&] {
        moved = Shoot("sdl-orvane-ellipse-moved-smoke.png");
        return ClickOk(m_pHost, m_hSheet);
    });
    const int nResult = RunScripted([&] { return pfnShow(nullptr, param); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_GT(m_opened.nPixels, 100) << "x²/25 + y²/9 = 1 shows in the frame";
    EXPECT_FALSE(m_opened.bThroughCentre) << "it encloses the origin";
    EXPECT_GT(moved.nPixels, 60) << "the moved ellipse still shows";
    EXPECT_TRUE(moved.bThroughCentre) << "centred at (5, 0), its left vertex is the origin";
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(param.nKind, kAgEquationEllipse);
    EXPECT_EQ(param.third, 5.0);
    EXPECT_EQ(param.first, 5.0);
    EXPECT_EQ(param.second, 3.0);
}

TEST_F(SdlSmokeAgPreview, TheGeneralLinesTabDrawsAnUprightLineOnlyOverTheRangeOfYThePointerChooses)
{
    auto pfnShow = Export<int (*)(void*, AGLINE_PARAM*)>("KRVDLGGetAgLineParam");
    ASSERT_NE(pfnShow, nullptr);
    AGLINE_PARAM param;
    FrameInk upright, alongY;
    OpenTabAndType(kGeneralLineTab, IDC_AG_ABC_B, "End BackSpace BackSpace BackSpace 0", u"0", "sdl-orvane-line-preview-smoke.png");
    g_script.arrSteps.push_back([&] {
        upright = Shoot("sdl-orvane-line-upright-smoke.png");
        return XAt(m_pHost, CentreOf(IDC_AG_ABC_YRANGE), "click 1");
    });
    g_script.arrSteps.push_back([&] {
        if (::IsDlgButtonChecked(Sheet()->GetActivePage()->GetSafeHwnd(), IDC_AG_ABC_YRANGE) != BST_CHECKED)
            return false;
        alongY = Shoot("sdl-orvane-line-along-y-smoke.png");
        return ClickOk(m_pHost, m_hSheet);
    });
    const int nResult = RunScripted([&] { return pfnShow(nullptr, &param); });
    EXPECT_EQ(g_script.nNext, g_script.arrSteps.size()) << "the script stopped at step " << g_script.nNext;
    EXPECT_GT(m_opened.nPixels, 100) << "x - y = 0 crosses the frame";
    EXPECT_TRUE(m_opened.bThroughCentre) << "through the origin";
    EXPECT_EQ(upright.nPixels, 0) << "x = 0 has no ends over a range of x";
    EXPECT_GT(alongY.nPixels, 100) << "over the range of y it is the y axis";
    EXPECT_TRUE(alongY.bThroughCentre);
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(param.nKind, kAgLineGeneral);
    EXPECT_EQ(param.second, 0.0);
    EXPECT_EQ(param.nRangeAxis, 1);
}

} // namespace sdl_ag_shape_preview_smoke
