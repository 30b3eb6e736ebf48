/*
 * Drives the colour dialog the way a user would, without a real screen, and checks what it hands
 * back. Except for the pure conversion test, a test queues its steps, clicks, keys and text first
 * and then makes the modal call, which works through that queue before it returns. Code inside a
 * step therefore sees the live dialog, and code after the call sees only the result. The custom
 * colours and the record passed to the dialog live in the fixture, so they start afresh for each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/ui/ColorDialog.h"
#include "platform/ui/ColorDialogWindow.h"
#include "platform/ui/tests/UiTestFixture.h"

// A named namespace keeps the using-directive out of the other tests of the unity batch.
namespace colordlgwindowtest {

using namespace lumora::colordlg;

class ColorDialogWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Host().SetShowsCommonDialogs(TRUE);
        // White is the value the tests later look for in slots that must stay untouched; it
        // replaces the zeros, which would be black.
        std::fill(std::begin(m_arrCustom), std::end(m_arrCustom), RGB(255, 255, 255));
        m_cc.lStructSize = sizeof(m_cc);
        m_cc.lpCustColors = m_arrCustom;
    }
    static CHeadlessHost& Host() { return CHeadlessHost::Get(); }
    // Looks in whichever window is active at the moment of the call, so it finds a control only
    // from inside a step, while the dialog is up.
    static HWND Item(UINT nId) { return ::GetDlgItem(::GetActiveWindow(), static_cast<int>(nId)); }
    static CColorSwatchGrid* Grid(UINT nId) { return static_cast<CColorSwatchGrid*>(CWnd::FromHandlePermanent(Item(nId))); }
    // Queues a step that runs f once the dialog is up.
    template <typename F> static void Step(F f) { Host().QueueStep(f); }
    static void ClickSwatch(UINT nGrid, int nIndex)
    {
        // The rectangle exists only once the dialog does, so the click is queued from within a
        // step. The tests rely on that click being handled before the steps queued behind it.
        // Capture is by copy because the helper has returned by then.
        Step([=] {
            const CRect rc = Grid(nGrid)->GetSwatchRect(nIndex);
            Host().QueueClickIn(Item(nGrid), rc.CenterPoint().x, rc.CenterPoint().y);
        });
    }
    static void Click(UINT nId) { Step([=] { Host().QueueClickCenter(Item(nId)); }); }
    static void TypeInto(UINT nId, LPCWSTR pszText)
    {
        Click(nId);
        // Selecting the whole text makes the typed text replace it; otherwise the digits would
        // join those already there.
        Step([=] { ::SendMessageW(Item(nId), EM_SETSEL, 0, -1); });
        Host().QueueText(pszText);
    }
    static int EditValue(UINT nId) { return static_cast<int>(::GetDlgItemInt(::GetActiveWindow(), static_cast<int>(nId), nullptr, FALSE)); }
    static void SavePng(const char* pszName)
    {
        Step([=] {
            const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
            const std::string strPath = std::string(pszRoot ? pszRoot : "/tmp") + "/" + pszName;
            EXPECT_TRUE(Host().SaveWindowPng(::GetActiveWindow(), strPath.c_str()));
        });
    }

    COLORREF m_arrCustom[16] = {};
    CHOOSECOLORW m_cc{};
};

TEST_F(ColorDialogWindowTest, HueLuminositySaturationMatchesTheKnownColoursAndComesBack)
{
    struct Case {
        COLORREF clr;
        HlsColor hls;
    };
    // All three parts run on a scale to 240. For RGB(128, 0, 128) the luminosity is (128 + 0) *
    // 240 / 510, rounded to 60, and the hue of 300 degrees becomes 200. Greys have no hue of their
    // own and are given 160.
    static const Case kCases[] = {
        {RGB(255, 0, 0), {0, 120, 240}},     {RGB(0, 255, 0), {80, 120, 240}},   {RGB(0, 0, 255), {160, 120, 240}},
        {RGB(255, 255, 255), {160, 240, 0}}, {RGB(0, 0, 0), {160, 0, 0}},        {RGB(128, 128, 128), {160, 120, 0}},
        {RGB(255, 255, 0), {40, 120, 240}},  {RGB(128, 0, 128), {200, 60, 240}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.clr);
        const HlsColor hls = RgbToHls(c.clr);
        EXPECT_EQ(hls.nHue, c.hls.nHue);
        EXPECT_EQ(hls.nLum, c.hls.nLum);
        EXPECT_EQ(hls.nSat, c.hls.nSat);
        // The way back starts from the table's values, not from the computed ones, so a wrong
        // RgbToHls cannot hide a wrong HlsToRgb.
        EXPECT_EQ(HlsToRgb(c.hls.nHue, c.hls.nLum, c.hls.nSat), c.clr);
    }
    // Every basic colour survives the trip to within the 240-step scale's rounding.
    for (int i = 0; i < kBasicColorCount; ++i) {
        const COLORREF clr = BasicColors()[i];
        const HlsColor hls = RgbToHls(clr);
        const COLORREF clrBack = HlsToRgb(hls.nHue, hls.nLum, hls.nSat);
        SCOPED_TRACE(i);
        EXPECT_NEAR(GetRValue(clrBack), GetRValue(clr), 2);
        EXPECT_NEAR(GetGValue(clrBack), GetGValue(clr), 2);
        EXPECT_NEAR(GetBValue(clrBack), GetBValue(clr), 2);
    }
}

TEST_F(ColorDialogWindowTest, ClickingABasicSwatchAndOkGivesItsColour)
{
    bool bRightPartHidden = false;
    // Capture by reference holds because the step runs inside DoModal, before these locals go
    // away.
    Step([&] { bRightPartHidden = !::IsWindowVisible(Item(kIdcHueSatField)) && ::IsWindowEnabled(Item(kIdcDefineCustom)); });
    ClickSwatch(kIdcBasicColors, 8);
    Step([] { EXPECT_EQ(Grid(kIdcBasicColors)->GetSelection(), 8); });
    SavePng("color-dialog.png");
    Click(IDOK);
    CColorDialog dlg;
    dlg.m_cc.lpCustColors = m_arrCustom;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bRightPartHidden);
    EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(m_arrCustom[0], RGB(255, 255, 255));
}

TEST_F(ColorDialogWindowTest, DoubleClickingASwatchAcceptsIt)
{
    Step([] {
        const CRect rc = Grid(kIdcBasicColors)->GetSwatchRect(kBasicColorCount - 1);
        CPoint pt = rc.CenterPoint();
        ::ClientToScreen(Item(kIdcBasicColors), &pt);
        // Takes screen coordinates, hence the conversion above. No OK click is queued, so the
        // double click alone has to end the dialog.
        Host().QueueDoubleClick(pt.x, pt.y);
    });
    ASSERT_TRUE(ChooseColorW(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, RGB(255, 255, 255));
}

TEST_F(ColorDialogWindowTest, TheInitialColourIsMarkedAndCancelLeavesTheRecord)
{
    m_cc.Flags = CC_RGBINIT;
    m_cc.rgbResult = RGB(0, 0, 255);
    m_arrCustom[3] = RGB(1, 2, 3);
    int nMarked = -1;
    // Read before the clicks below move the selection.
    Step([&] { nMarked = Grid(kIdcBasicColors)->GetSelection(); });
    ClickSwatch(kIdcBasicColors, 0);
    ClickSwatch(kIdcCustomColors, 3);
    Host().QueueKey(VK_ESCAPE);
    EXPECT_FALSE(ChooseColorW(&m_cc));
    // A zero error code tells a cancelled dialog from one that failed to open.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // With eight swatches to a row, 28 is row 3, column 4, counting from 0.
    EXPECT_EQ(nMarked, 28);
    EXPECT_EQ(m_cc.rgbResult, RGB(0, 0, 255));
    EXPECT_EQ(m_arrCustom[3], RGB(1, 2, 3));
}

TEST_F(ColorDialogWindowTest, TabMovesBetweenControlsArrowsInTheGridAndEnterAccepts)
{
    m_cc.Flags = CC_RGBINIT;
    m_cc.rgbResult = RGB(255, 0, 0);  // basic colour 8
    bool bTabOrder = false;
    Step([&] { bTabOrder = ::GetFocus() == Item(kIdcBasicColors); });
    Host().QueueKey(VK_TAB);
    Step([&] { bTabOrder = bTabOrder && ::GetFocus() == Item(kIdcCustomColors); });
    Host().QueueKey(VK_TAB);
    Step([&] { bTabOrder = bTabOrder && ::GetFocus() == Item(kIdcDefineCustom); });
    Step([] { ::SetFocus(Item(kIdcBasicColors)); });
    // From swatch 8, Right goes to 9 and Down adds a row of eight, giving 17.
    Host().QueueKey(VK_RIGHT);
    Host().QueueKey(VK_DOWN);
    Host().QueueKey(VK_RETURN);
    ASSERT_TRUE(ChooseColorW(&m_cc));
    EXPECT_TRUE(bTabOrder);
    EXPECT_EQ(m_cc.rgbResult, BasicColors()[17]);
}

TEST_F(ColorDialogWindowTest, TypedRedIsAddedToTheSelectedCustomSlotAndComesBack)
{
    m_cc.Flags = CC_FULLOPEN;
    bool bOpen = false;
    Step([&] { bOpen = ::IsWindowVisible(Item(kIdcHueSatField)) && !::IsWindowEnabled(Item(kIdcDefineCustom)); });
    TypeInto(kIdcRed, u"255");
    TypeInto(kIdcGreen, u"0");
    TypeInto(kIdcBlue, u"0");
    Step([] {
        EXPECT_EQ(EditValue(kIdcHue), 0);
        EXPECT_EQ(EditValue(kIdcSat), 240);
        EXPECT_EQ(EditValue(kIdcLum), 120);
        EXPECT_EQ(Grid(kIdcBasicColors)->GetSelection(), 8);  // red is a basic colour
    });
    ClickSwatch(kIdcCustomColors, 5);
    // The typing is repeated after the slot is picked, so the colour added does not depend on what
    // the pick did to the edits.
    TypeInto(kIdcRed, u"255");
    TypeInto(kIdcGreen, u"0");
    TypeInto(kIdcBlue, u"0");
    Click(kIdcAddCustom);
    Step([] { EXPECT_EQ(Grid(kIdcCustomColors)->GetColor(5), RGB(255, 0, 0)); });
    SavePng("color-dialog-full.png");
    Click(IDOK);
    ASSERT_TRUE(ChooseColorW(&m_cc));
    EXPECT_TRUE(bOpen);
    // A COLORREF keeps red in its lowest byte; the plain number pins that order down.
    EXPECT_EQ(m_cc.rgbResult, 0x0000FFu);
    EXPECT_EQ(m_arrCustom[5], 0x0000FFu);
    EXPECT_EQ(m_arrCustom[0], RGB(255, 255, 255));
}

TEST_F(ColorDialogWindowTest, TheFieldsAndEditsStayInStepBothWays)
{
    // Hue 80 at full saturation and middle luminosity is pure green.
    m_cc.Flags = CC_FULLOPEN;
    TypeInto(kIdcSat, u"240");
    TypeInto(kIdcLum, u"120");
    TypeInto(kIdcHue, u"80");
    Step([] {
        EXPECT_EQ(EditValue(kIdcRed), 0);
        EXPECT_EQ(EditValue(kIdcGreen), 255);
        EXPECT_EQ(EditValue(kIdcBlue), 0);
    });
    // A number above the range is held to its top.
    TypeInto(kIdcBlue, u"999");
    Step([] { EXPECT_EQ(EditValue(kIdcBlue), 255); });
    // A pick in the field moves hue and saturation; the edits follow.
    Step([] {
        auto* pField = static_cast<CColorHueSatField*>(CWnd::FromHandlePermanent(Item(kIdcHueSatField)));
        const CPoint pt = pField->PointOf(160, 120);
        Host().QueueClickIn(Item(kIdcHueSatField), pt.x, pt.y);
    });
    Step([] {
        // The pick passes through a whole pixel, so it may land a step or two off.
        EXPECT_NEAR(EditValue(kIdcHue), 160, 2);
        EXPECT_NEAR(EditValue(kIdcSat), 120, 2);
        const COLORREF clr = HlsToRgb(EditValue(kIdcHue), EditValue(kIdcLum), EditValue(kIdcSat));
        EXPECT_EQ(clr, RGB(EditValue(kIdcRed), EditValue(kIdcGreen), EditValue(kIdcBlue)));
    });
    // The top of the luminosity bar is white.
    Step([] {
        auto* pBar = static_cast<CColorLumBar*>(CWnd::FromHandlePermanent(Item(kIdcLumBar)));
        // At luminosity 240 the colour is white whatever hue and saturation the earlier pick left.
        Host().QueueClickIn(Item(kIdcLumBar), 4, pBar->RowOf(240));
    });
    Click(IDOK);
    ASSERT_TRUE(ChooseColorW(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, RGB(255, 255, 255));
}

TEST_F(ColorDialogWindowTest, DefiningCustomColoursOpensTheRightPartUnlessPrevented)
{
    bool bOpened = false;
    int nWidthBefore = 0, nWidthAfter = 0;
    Step([&] {
        CRect rc;
        ::GetWindowRect(::GetActiveWindow(), &rc);
        nWidthBefore = rc.Width();
    });
    Click(kIdcDefineCustom);
    Step([&] {
        CRect rc;
        ::GetWindowRect(::GetActiveWindow(), &rc);
        nWidthAfter = rc.Width();
        bOpened = ::IsWindowVisible(Item(kIdcRed)) && ::GetFocus() == Item(kIdcHue);
    });
    Host().QueueKey(VK_ESCAPE);
    EXPECT_FALSE(ChooseColorW(&m_cc));
    EXPECT_TRUE(bOpened);
    EXPECT_GT(nWidthAfter, nWidthBefore * 3 / 2);

    // When both flags are set, the prevention wins. The second run's steps are queued only now,
    // after the first dialog has closed and used up its own.
    m_cc.Flags = CC_FULLOPEN | CC_PREVENTFULLOPEN;
    bool bPrevented = false;
    Step([&] { bPrevented = !::IsWindowVisible(Item(kIdcRed)) && !::IsWindowEnabled(Item(kIdcDefineCustom)); });
    Host().QueueKey(VK_ESCAPE);
    EXPECT_FALSE(ChooseColorW(&m_cc));
    EXPECT_TRUE(bPrevented);
}

} // namespace colordlgwindowtest
