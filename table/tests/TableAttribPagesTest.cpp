/*
 * Drives the table border page and the table measures page through created page windows and checks
 * what they show, draw and hand back. Each test gives the page a record first and creates the
 * window afterwards, then works on tiles, buttons, combo boxes or edits. The page is a member of
 * the fixture, so no state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/WindowDC.h"
#include "table/TableAttribBorderPage.h"
#include "table/TableAttribNormalPage.h"

namespace {

using namespace pagetest;

// A record whose entries are all on with a red 0.50 mm line, the inner ones missing.
TABLEBORDERRECORD RecordWithoutInnerLines()
{
    TABLEBORDERRECORD record;
    for (TABLEBORDERENTRY& entry : record.arrEntries) {
        entry.line.crColor = RGB(255, 0, 0);
        entry.line.nWidth = 50;
        entry.nState = kBorderOn;
    }
    // These two must follow the loop, which has just set every entry to on.
    record.arrEntries[kBorderInnerHorizontal].nState = kBorderMissing;
    record.arrEntries[kBorderInnerVertical].nState = kBorderMissing;
    return record;
}

class TableAttribBorderPageTest : public PageTest {
protected:
    void Open() { CreatePage(m_page, kIddTableBorderPage); }
    HWND Page() const { return m_page.m_hWnd; }
    TABLEBORDERRECORD Read() const
    {
        // The page fills a new record at each call, so a record kept from before a click does not
        // show that click.
        TABLEBORDERRECORD record;
        m_page.GetBorderRecord(&record);
        return record;
    }
    CTableAttribBorderPage m_page;
};

TEST_F(TableAttribBorderPageTest, PresetsSwitchTheBordersTheyNameWithTheCurrentLine)
{
    m_page.SetBorderRecord(TABLEBORDERRECORD{});
    Open();
    // Custom: a new colour changes no border.
    m_page.ChooseColour(RGB(0, 0, 255));
    // A default record holds mixed borders in colour 0. Both must survive, because without a
    // preset the colour goes to the current line alone.
    for (const TABLEBORDERENTRY& entry : Read().arrEntries) {
        EXPECT_EQ(entry.nState, kBorderMixed);
        EXPECT_EQ(entry.line.crColor, 0u);
    }
    // Box: the four outer borders take the line, the inner ones and the diagonals go.
    m_page.ClickPresetTile(kPresetBox);
    TABLEBORDERRECORD record = Read();
    for (int nEntry : {kBorderTop, kBorderBottom, kBorderLeft, kBorderRight}) {
        SCOPED_TRACE(nEntry);
        EXPECT_EQ(record.arrEntries[nEntry].nState, kBorderOn);
        EXPECT_EQ(record.arrEntries[nEntry].line.crColor, RGB(0, 0, 255));
        // The test sets no width: 10 is the page's starting width, 0.10 mm in hundredths.
        EXPECT_EQ(record.arrEntries[nEntry].line.nWidth, 10u);
    }
    for (int nEntry : {kBorderInnerHorizontal, kBorderInnerVertical, kBorderDiagonalUp, kBorderDiagonalDown})
        EXPECT_EQ(record.arrEntries[nEntry].nState, kBorderOff);
    EXPECT_EQ(record.arrEntries[8].nState, kBorderMixed) << "the ninth entry passes through";
    // With the box chosen, a new colour rewrites the outer borders.
    m_page.ChooseColour(RGB(0, 128, 0));
    EXPECT_EQ(Read().arrEntries[kBorderTop].line.crColor, RGB(0, 128, 0));
    // A border button makes the preset custom and toggles its own border.
    m_page.ClickBorderButton(kBorderDiagonalDown);
    EXPECT_EQ(m_page.GetPreset(), kPresetCustom);
    // The box preset had switched this diagonal off, so the first click turns it on and the second
    // turns it off again.
    EXPECT_EQ(Read().arrEntries[kBorderDiagonalDown].nState, kBorderOn);
    m_page.ClickBorderButton(kBorderDiagonalDown);
    EXPECT_EQ(Read().arrEntries[kBorderDiagonalDown].nState, kBorderOff);
}

TEST_F(TableAttribBorderPageTest, AMissingBorderHasNoButtonAndNoPresetSwitchesIt)
{
    m_page.SetBorderRecord(RecordWithoutInnerLines());
    Open();
    EXPECT_FALSE(IsShown(Page(), kIdcBorderButtonFirst + kBorderInnerHorizontal));
    EXPECT_TRUE(IsShown(Page(), kIdcBorderButtonFirst + kBorderTop));
    // The presets that need inner lines are refused; none switches the outer ones off.
    m_page.ClickPresetTile(kPresetAll);
    EXPECT_EQ(m_page.GetPreset(), kPresetCustom);
    m_page.ClickPresetTile(kPresetNone);
    const TABLEBORDERRECORD record = Read();
    // The record came in with the top border on, so this shows that the preset without borders was
    // accepted where the full grid was refused.
    EXPECT_EQ(record.arrEntries[kBorderTop].nState, kBorderOff);
    EXPECT_EQ(record.arrEntries[kBorderInnerHorizontal].nState, kBorderMissing);
    EXPECT_EQ(record.arrEntries[kBorderInnerVertical].nState, kBorderMissing);
    // The click goes to the page directly although the button is hidden, so the page itself has to
    // leave a missing border alone.
    m_page.ClickBorderButton(kBorderInnerVertical);
    EXPECT_EQ(Read().arrEntries[kBorderInnerVertical].nState, kBorderMissing);
}

TEST_F(TableAttribBorderPageTest, AKindOfNoLineGreysTheLineControlsAndSwitchesOnAnInvisibleLine)
{
    TABLEBORDERRECORD record;
    for (TABLEBORDERENTRY& entry : record.arrEntries)
        entry.nState = kBorderOff;
    m_page.SetBorderRecord(record);
    Open();
    // Checked before the choice, so that the greyed controls below can be put down to the chosen
    // kind and not to the way the page opens.
    EXPECT_TRUE(IsEnabled(Page(), kIdcBorderWidth));
    ChooseItem(Page(), kIdcBorderKind, kDashNone);
    EXPECT_EQ(m_page.GetCurrentLine().byDashType, kDashNone);
    for (UINT nID : {kIdcBorderWidth, kIdcBorderCompound, kIdcBorderColour})
        EXPECT_FALSE(IsEnabled(Page(), nID)) << nID;
    // State and line kind are separate values: the border goes from off to on and takes the
    // current line, whose kind is none.
    m_page.ClickBorderButton(kBorderLeft);
    EXPECT_EQ(Read().arrEntries[kBorderLeft].nState, kBorderOn);
    EXPECT_EQ(Read().arrEntries[kBorderLeft].line.byDashType, kDashNone);
}

TEST_F(TableAttribBorderPageTest, ATypedWidthIsReadInHundredthsAndShownWithItsUnit)
{
    m_page.SetBorderRecord(TABLEBORDERRECORD{});
    Open();
    EXPECT_EQ(ItemText(Page(), kIdcBorderWidth), CString(u"0.10 毫米"));
    Type(Page(), kIdcBorderWidth, u"1.234");
    // Losing the focus makes the page read the box: 1.234 mm is 123.4 hundredths, kept as 123 and
    // written back as 1.23 with the unit.
    Notify(Page(), kIdcBorderWidth, CBN_KILLFOCUS);
    EXPECT_EQ(m_page.GetCurrentLine().nWidth, 123u);
    EXPECT_EQ(ItemText(Page(), kIdcBorderWidth), CString(u"1.23 毫米"));
    ChooseItem(Page(), kIdcBorderWidth, 3);
    EXPECT_EQ(m_page.GetCurrentLine().nWidth, 100u);
}

TEST_F(TableAttribBorderPageTest, ThePreviewDrawsThePressedBordersInTheirLines)
{
    TABLEBORDERRECORD record;
    for (TABLEBORDERENTRY& entry : record.arrEntries) {
        entry.nState = kBorderOff;
        entry.line.crColor = RGB(255, 0, 0);
    }
    // All entries carry red but only this one is on, so a red pixel means a border that was really
    // drawn.
    record.arrEntries[kBorderTop].nState = kBorderOn;
    m_page.SetBorderRecord(record);
    Open();
    ::UpdateWindow(Page());
    // GetWindowRect answers screen coordinates, while the device context below counts from the
    // page's client corner, so both corners are converted.
    const CRect rcPreview = [&] {
        CRect rc;
        ::GetWindowRect(::GetDlgItem(Page(), kIdcBorderPreview), &rc);
        ::ScreenToClient(Page(), reinterpret_cast<POINT*>(&rc.left));
        ::ScreenToClient(Page(), reinterpret_cast<POINT*>(&rc.right));
        return rc;
    }();
    // The sample measured here is 115 by 65 pixels, centred in the control. In a control 135
    // pixels wide it would begin (135 - 115) / 2 = 10 pixels from the left.
    const int xLeft = rcPreview.left + (rcPreview.Width() - 115) / 2;
    const int yTop = rcPreview.top + (rcPreview.Height() - 65) / 2;
    CClientDC dc(CWnd::FromHandle(Page()));
    // 57 and 32 are half of 115 and of 65, so each probe hits the middle of its edge, away from
    // the corner where the red top border could touch the left one.
    EXPECT_EQ(dc.GetPixel(xLeft + 57, yTop), RGB(255, 0, 0)) << "the top border in its colour";
    EXPECT_NE(dc.GetPixel(xLeft, yTop + 32), RGB(255, 0, 0)) << "the left border is off";
}

class TableAttribNormalPageTest : public PageTest {
protected:
    CTableAttribNormalPage m_page;
};

TEST_F(TableAttribNormalPageTest, LengthsShowInMillimetresAndLeavingAnEditReadsIt)
{
    TABLENORMALRECORD record;
    record.nLeftMargin = 100;
    record.nSpacing = 50;
    m_page.SetNormalRecord(record);
    CreatePage(m_page, kIddTableNormalPage);
    const HWND hPage = m_page.m_hWnd;
    EXPECT_EQ(ItemText(hPage, kIdcNormalSpacing), CString(u"  0.50 毫米"));
    EXPECT_EQ(ItemText(hPage, kIdcNormalLeft), CString(u"  1.00 毫米"));
    EXPECT_FALSE(IsEnabled(hPage, kIdcNormalSpacing)) << "spacing is not allowed";
    Type(hPage, kIdcNormalTop, u"2.345");
    // 2.345 mm is 234.5 hundredths and rounds up to 235, which the edit shows as 2.35 and the
    // record returns below.
    Notify(hPage, kIdcNormalTop, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(hPage, kIdcNormalTop), CString(u"  2.35 毫米"));
    ::CheckDlgButton(hPage, kIdcNormalSpacingAllowed, BST_CHECKED);
    // CheckDlgButton sends no BN_CLICKED, so the test sends it for the page to notice the new
    // state and enable the edit.
    Notify(hPage, kIdcNormalSpacingAllowed, BN_CLICKED);
    EXPECT_TRUE(IsEnabled(hPage, kIdcNormalSpacing));
    TABLENORMALRECORD out;
    m_page.GetNormalRecord(&out);
    EXPECT_EQ(out.nTopMargin, 235);
    EXPECT_EQ(out.bSpacingAllowed, 1);
    EXPECT_EQ(out.nLeftMargin, 100);
}

} // namespace
