/*
 * Checks page setup through the headless host, with no window shown. An answer is a list of
 * key=value strings queued before the call, and the tests read the paper, margins and device mode
 * that come of it. Lengths in the record are hundredths of a millimetre or thousandths of an inch,
 * as the flags say, while the device mode holds tenths of a millimetre.
 */
#include <gtest/gtest.h>

#include "platform/base/Memory.h"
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
    // A4 is 210 by 297 mm. Landscape swaps the sides, which gives 29700 by 21000 hundredths.
    EXPECT_EQ(dlg.GetPaperSize(), CSize(29700, 21000));
    RECT rcMargins{};
    RECT rcMin{};
    dlg.GetMargins(&rcMargins, &rcMin);
    EXPECT_EQ(rcMargins.left, 2000);
    // The answer asked for 100, which is 1 mm, and was raised to the minimum.
    EXPECT_EQ(rcMargins.top, rcMin.top);  // never inside the printable area's edge
    EXPECT_EQ(dlg.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
}

TEST_F(PageSetupDialogTest, ReturnDefaultFillsTheRecordInInchesWithoutAsking)
{
    PAGESETUPDLGW psd{};
    psd.lStructSize = PAGESETUPDLG_SIZE_32;
    psd.Flags = PSD_RETURNDEFAULT | PSD_INTHOUSANDTHSOFINCHES;
    ASSERT_TRUE(PageSetupDlgW(&psd));
    // 210 mm divided by 25.4 is 8.268 inches, so 8268 thousandths. The default margin is one inch.
    EXPECT_EQ(psd.ptPaperSize.x, 8268);
    EXPECT_EQ(psd.rtMargin.left, 1000);
    EXPECT_NE(psd.hDevMode, nullptr);
    EXPECT_TRUE(CHeadlessHost::Get().GetCommonDialogs().empty());
    // The two unit flags contradict each other, so the call fails with an error instead of
    // choosing one.
    psd.Flags = PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS;
    EXPECT_FALSE(PageSetupDlgW(&psd));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

TEST_F(PageSetupDialogTest, TheDialogStartsFromTheDeviceModesPaperAndAnswersIntoIt)
{
    PAGESETUPDLGW psd{};
    psd.lStructSize = sizeof(PAGESETUPDLGW);
    psd.Flags = PSD_RETURNDEFAULT | PSD_INHUNDREDTHSOFMILLIMETERS;
    psd.hDevMode = lumora::printdlg::MakeDevMode();
    auto* pMode = static_cast<DEVMODEW*>(::GlobalLock(psd.hDevMode));
    pMode->dmPaperSize = DMPAPER_A5;
    pMode->dmOrientation = DMORIENT_LANDSCAPE;
    ::GlobalUnlock(psd.hDevMode);
    ASSERT_TRUE(PageSetupDlgW(&psd));
    // A5 is 148 by 210 mm, and on its side the longer edge becomes the width.
    EXPECT_EQ(psd.ptPaperSize.x, 21000);
    EXPECT_EQ(psd.ptPaperSize.y, 14800);

    // A size the answer gives becomes the device mode's paper: a known one by its number,
    // another one as a size of its own.
    struct PaperCase {
        const WCHAR* pszPaper;
        short nDmPaper;
        short nWidth;
        short nLength;
    };
    // Answers are in hundredths of a millimetre and the expected values in tenths, so 21590
    // becomes 2159. The A3 case is given lying on its side, 42000 by 29700, yet the device mode
    // keeps the upright sizes 2970 and 4200. 100 by 150 mm matches no known paper and becomes a
    // user size.
    static const PaperCase kCases[] = {
        {u"paper=21590,27940", DMPAPER_LETTER, 2159, 2794},
        {u"paper=42000,29700", DMPAPER_A3, 2970, 4200},
        {u"paper=10000,15000", DMPAPER_USER, 1000, 1500},
    };
    psd.Flags = PSD_INHUNDREDTHSOFMILLIMETERS;
    // The same record goes through all cases, so each one starts from the paper the last one left.
    for (const PaperCase& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszPaper));
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings = {c.pszPaper};
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
        ASSERT_TRUE(PageSetupDlgW(&psd));
        // Locked again after each call, since an earlier pointer is not valid once the block was
        // unlocked.
        pMode = static_cast<DEVMODEW*>(::GlobalLock(psd.hDevMode));
        EXPECT_EQ(pMode->dmPaperSize, c.nDmPaper);
        EXPECT_EQ(pMode->dmPaperWidth, c.nWidth);
        EXPECT_EQ(pMode->dmPaperLength, c.nLength);
        ::GlobalUnlock(psd.hDevMode);
    }
    ::GlobalFree(psd.hDevMode);

    // A block too small to be a device mode is not read: the paper is A4.
    psd.hDevMode = ::GlobalAlloc(GHND, 8);
    psd.Flags = PSD_RETURNDEFAULT | PSD_INHUNDREDTHSOFMILLIMETERS;
    ASSERT_TRUE(PageSetupDlgW(&psd));
    EXPECT_EQ(psd.ptPaperSize.x, 21000);
    EXPECT_EQ(psd.ptPaperSize.y, 29700);
    ::GlobalFree(psd.hDevMode);
    ::GlobalFree(psd.hDevNames);
}

} // namespace
