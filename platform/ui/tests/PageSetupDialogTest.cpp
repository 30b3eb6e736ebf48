#include <gtest/gtest.h>

#include "platform/ui/PageSetupDialog.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class PageSetupDialogTest : public UiTest {};

TEST_F(PageSetupDialogTest, DefaultsAreA4AndTheAnswerTurnsThePaperAndSetsMargins)
{
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.arrStrings = {u"orientation=landscape", u"margins=2000,100,2000,2000"};
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    CPageSetupDialog dlg(PSD_INHUNDREDTHSOFMILLIMETERS);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPaperSize(), CSize(29700, 21000));
    RECT rcMargins{};
    RECT rcMin{};
    dlg.GetMargins(&rcMargins, &rcMin);
    EXPECT_EQ(rcMargins.left, 2000);
    EXPECT_EQ(rcMargins.top, rcMin.top);  // never inside the printable area's edge
    EXPECT_EQ(dlg.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
}

TEST_F(PageSetupDialogTest, ReturnDefaultFillsTheRecordInInchesWithoutAsking)
{
    PAGESETUPDLGW psd{};
    psd.lStructSize = PAGESETUPDLG_SIZE_32;
    psd.Flags = PSD_RETURNDEFAULT | PSD_INTHOUSANDTHSOFINCHES;
    ASSERT_TRUE(PageSetupDlgW(&psd));
    EXPECT_EQ(psd.ptPaperSize.x, 8268);
    EXPECT_EQ(psd.rtMargin.left, 1000);
    EXPECT_NE(psd.hDevMode, nullptr);
    EXPECT_TRUE(CHeadlessHost::Get().GetCommonDialogs().empty());
    psd.Flags = PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS;
    EXPECT_FALSE(PageSetupDlgW(&psd));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

} // namespace
