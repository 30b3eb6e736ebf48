/*
 * Checks the page setup record by building it in several ways and comparing the result with
 * figures worked out by hand. The table test runs each builder over a reset record and hands it to
 * one shared helper for the fields that follow from others. Later tests compare whole records with
 * memcmp, first for device defaults, then for a new document and its saved copy, so unused columns
 * must match too. Printer, screen and outer margin metrics are process-wide state, which the tests
 * put back after changing.
 */
#include "framework/PageSetupInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "framework/tests/DocFileFixture.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "slides/RichTextObj.h"

namespace {

// One row per set-up. The rows are filled by position, so the order of the ints must match the
// table. Builders without a result are wrapped in lambdas returning a constant, so bResult tests a
// real return value only in the handout row.
struct PageSetupCase {
    const char* pszName;
    std::function<BOOL(PAGESETUPINFO&)> fnBuild;
    BOOL bResult;
    int nWidth, nHeight, nPrintableWidth, nPrintableHeight, nLeft, nTop, nLimit, nLimit2;
};

// Default A4 printer at 300 dpi, as the platform's printer starts.
PAGEDEVICEMETRICS Printer(int nOffsetX, int nOffsetY)
{
    // Margins are the same on opposite sides, so an offset of 50 dots leaves 2480 - 100 = 2380
    // printable dots across.
    return PAGEDEVICEMETRICS{300, 300, 2480, 3508, 2480 - 2 * nOffsetX, 3508 - 2 * nOffsetY, nOffsetX, nOffsetY};
}

void ExpectDerivedFields(const PAGESETUPINFO& setup)
{
    const SIZE szMargin = GetPageOuterMargin();
    // Lengths are in 1024ths of an inch and the margin in tenths of a millimetre, 254 to the inch.
    // MulDiv rounds to nearest, as the expected figures below do: 150 * 1024 / 254 = 604.7 gives
    // 605.
    const int nMarginX = MulDiv(szMargin.cx, 1024, 254), nMarginY = MulDiv(szMargin.cy, 1024, 254);
    EXPECT_EQ(setup.rcOuter.left, -nMarginX);
    EXPECT_EQ(setup.rcOuter.top, -nMarginY);
    EXPECT_EQ(setup.rcOuter.right, setup.nWidth + nMarginX);
    EXPECT_EQ(setup.rcOuter.bottom, setup.nHeight + nMarginY);
    EXPECT_EQ(setup.rcContent.left, setup.nLeftOffset);
    EXPECT_EQ(setup.rcContent.top, setup.nTopOffset);
    EXPECT_EQ(setup.rcContent.right, setup.nLeftOffset + setup.nPrintableWidth);
    EXPECT_EQ(setup.rcContent.bottom, setup.nTopOffset + setup.nPrintableHeight);
    EXPECT_EQ(std::memcmp(&setup.rcContent, &setup.rcContent2, sizeof(RECT)), 0);
    EXPECT_EQ(setup.nLeftOffset2, setup.nLeftOffset);
    EXPECT_EQ(setup.nTopOffset2, setup.nTopOffset);
    EXPECT_EQ(setup.nFirstDistance, 605);    // 15 mm
    EXPECT_EQ(setup.nSecondDistance, 706);   // 17.5 mm
    EXPECT_EQ(setup.nReserved1, 1);
    EXPECT_EQ(setup.nReserved2, 0);
    EXPECT_EQ(setup.nColumnCount, 1);
    // With a single column, its width is the whole printable width.
    EXPECT_EQ(setup.anColumnWidths[0], setup.nPrintableWidth);
    EXPECT_EQ(setup.anColumnGaps[0], 323);   // 8 mm
    EXPECT_EQ(setup.anColumnWidths[1], 0);
    EXPECT_EQ(setup.nOrientation, 0);
}

} // namespace

TEST(PageSetupInfoTest, DefaultsOfEachSetUp)
{
    // Dots become units by 1024 / 300: 2480 dots give 8465 and 3508 give 11974. With narrow
    // margins, 31.7 mm is 1278 units, so the content is 8465 - 2 * 1278 = 5909 wide. With wide
    // ones, the 400-dot offset gives 1365 and the remaining 1680 dots give 5734.
    const PageSetupCase cases[] = {
        {"slide (4:3)", [](PAGESETUPINFO& s) { s.Reset(); return TRUE; }, TRUE,
         10240, 7680, 10240, 7680, 0, 0, 0, 0},
        {"handout", [](PAGESETUPINFO& s) { return s.SetHandoutDefaults(); }, TRUE,
         7680, 11091, 7680, 11091, 0, 0, 0, 0},
        // 1/6 inch of margin is under 63.4 mm: the content is centred with 31.7 mm each side.
        {"printer, narrow margins", [](PAGESETUPINFO& s) { s.SetPrinterPage(Printer(50, 50)); return TRUE; }, TRUE,
         8465, 11974, 5909, 9926, 1278, 1024, 512, 512},
        // Exactly 50.8 mm of vertical margin and more than 63.4 mm across: the device's own area.
        {"printer, wide margins", [](PAGESETUPINFO& s) { s.SetPrinterPage(Printer(400, 300)); return TRUE; }, TRUE,
         8465, 11974, 5734, 9926, 1365, 1024, 512, 512},
        {"screen 1024x768", [](PAGESETUPINFO& s) { s.SetScreenPage(1024, 768); return FALSE; }, FALSE,
         7680, 10240, 5124, 8192, 1278, 1024, 0, 0},
    };
    for (const PageSetupCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The builders fill what they own over a reset record, as a new document does.
        PAGESETUPINFO setup;
        // The fill pattern makes any checked field that neither Reset nor the builder writes show
        // up as a wrong value.
        std::memset(&setup, 0x5A, sizeof(setup));
        setup.Reset();
        // The helper expects orientation 0, so each builder has to clear this itself.
        setup.nOrientation = 1;
        EXPECT_EQ(c.fnBuild(setup), c.bResult);
        EXPECT_EQ(setup.nWidth, c.nWidth);
        EXPECT_EQ(setup.nHeight, c.nHeight);
        EXPECT_EQ(setup.nPrintableWidth, c.nPrintableWidth);
        EXPECT_EQ(setup.nPrintableHeight, c.nPrintableHeight);
        EXPECT_EQ(setup.nLeftOffset, c.nLeft);
        EXPECT_EQ(setup.nTopOffset, c.nTop);
        EXPECT_EQ(setup.nLimit, c.nLimit);
        EXPECT_EQ(setup.nLimit2, c.nLimit2);
        ExpectDerivedFields(setup);
    }
}

TEST(PageSetupInfoTest, DeviceDefaultsAskThePrinterOrTheScreen)
{
    SetPrinterMetrics(2480, 3508, 400, 300, 300);
    PAGESETUPINFO fromPrinter, expected;
    fromPrinter.Reset();
    expected.Reset();
    EXPECT_TRUE(fromPrinter.SetDeviceDefaults());
    // Puts the 50-dot offsets back as soon as the record is built. The expected record takes its
    // metrics as an argument and does not depend on them.
    SetPrinterMetrics(2480, 3508, 50, 50, 300);
    expected.SetPrinterPage(Printer(400, 300));
    EXPECT_EQ(std::memcmp(&fromPrinter, &expected, sizeof(expected)), 0);

    int nWidth = 0, nHeight = 0, nLogPixels = 0;
    GetScreenMetrics(&nWidth, &nHeight, &nLogPixels);
    SetScreenMetrics(1024, 768, nLogPixels);
    PAGESETUPINFO fromScreen;
    fromScreen.Reset();
    EXPECT_FALSE(fromScreen.SetDeviceDefaults(nullptr));
    SetScreenMetrics(nWidth, nHeight, nLogPixels);
    // The record still holds the printer page here, so equality also needs SetScreenPage to
    // overwrite what that left, such as the limits of 512.
    expected.SetScreenPage(1024, 768);
    EXPECT_EQ(std::memcmp(&fromScreen, &expected, sizeof(expected)), 0);
}

TEST(PageSetupInfoTest, OuterMarginFollowsThePageView)
{
    SetPageOuterMargin(0, 0);
    PAGESETUPINFO setup;
    setup.Reset();
    // Restored before the checks: rcOuter keeps the margin that was in force at Reset and changes
    // only with the next Reset.
    SetPageOuterMargin(kDefaultPageOuterMargin, kDefaultPageOuterMargin);
    EXPECT_EQ(setup.rcOuter.left, 0);
    EXPECT_EQ(setup.rcOuter.right, setup.nWidth);
    setup.Reset();
    EXPECT_EQ(setup.rcOuter.left, -161);
    EXPECT_EQ(setup.rcOuter.bottom, 7680 + 161);
}

class PageSetupDocumentTest : public CDocFileFixture {};

TEST_F(PageSetupDocumentTest, NewDocumentSetUpsAndTheirRoundTrip)
{
    PAGESETUPINFO slides, handouts, notes;
    slides.Reset();
    handouts.Reset();
    handouts.SetHandoutDefaults();
    notes.Reset();
    EXPECT_TRUE(notes.SetDeviceDefaults());
    EXPECT_EQ(std::memcmp(m_pDoc->GetPageLayout(kPageKindSlides), &slides, sizeof(slides)), 0);
    EXPECT_EQ(std::memcmp(m_pDoc->GetPageLayout(kPageKindSlideMasters), &slides, sizeof(slides)), 0);
    EXPECT_EQ(std::memcmp(m_pDoc->GetPageLayout(kPageKindHandoutMasters), &handouts, sizeof(handouts)), 0);
    EXPECT_EQ(std::memcmp(m_pDoc->GetPageLayout(kPageKindNotesMasters), &notes, sizeof(notes)), 0);
    // Compares pointers, not contents: notes pages and notes masters share one record, so a change
    // through either kind shows in both.
    EXPECT_EQ(m_pDoc->GetPageLayout(kPageKindNotesPages), m_pDoc->GetPageLayout(kPageKindNotesMasters));

    // A value other than the default shows that saving a document keeps the orientation, although
    // the record's own stream form leaves it out.
    m_pDoc->GetPageLayout(kPageKindHandoutMasters)->nOrientation = 1;
    std::unique_ptr<CDocData> pRead;
    ASSERT_TRUE(Open(SavedImage(*m_pDoc), &pRead));
    for (int nKind : {kPageKindSlides, kPageKindNotesMasters, kPageKindHandoutMasters}) {
        SCOPED_TRACE(nKind);
        EXPECT_EQ(std::memcmp(pRead->GetPageLayout(nKind), m_pDoc->GetPageLayout(nKind), sizeof(PAGESETUPINFO)), 0);
    }
}

TEST(PageSetupInfo, StreamFormLeavesTheOrientationAndChecksTheColumnCount)
{
    PAGESETUPINFO written;
    written.Reset();
    written.nColumnCount = 2;
    written.anColumnWidths[1] = 1234;
    written.anColumnGaps[1] = 56;
    written.nOrientation = 1;
    CMemFile memory;
    CEasyFile file(&memory);
    written.WriteToStream(&file);
    // 112 bytes of fixed fields, a 4-byte column count, then a width and a gap of 4 bytes for each
    // of the 2 columns: 132 in all.
    EXPECT_EQ(memory.GetLength(), 112u + 4u + 2u * 2u * 4u);

    memory.SeekToBegin();
    PAGESETUPINFO read;
    read.Reset();
    EXPECT_TRUE(read.ReadFromStream(&file));
    EXPECT_EQ(read.nOrientation, 0);
    EXPECT_EQ(read.nColumnCount, 2);
    EXPECT_EQ(read.anColumnWidths[1], 1234);
    EXPECT_EQ(read.anColumnGaps[1], 56);
    EXPECT_EQ(read.nSecondDistance, written.nSecondDistance);

    // A column count past the 45 columns: refused, and the record is left as it was.
    CMemFile bad;
    CEasyFile badFile(&bad);
    written.WriteToStream(&badFile);
    const LONG nCount = 46;
    // Overwrites the column count in place, just behind the 112 bytes of fixed fields.
    badFile.WriteAt(112, &nCount, sizeof(nCount));
    bad.SeekToBegin();
    PAGESETUPINFO kept;
    kept.Reset();
    EXPECT_FALSE(kept.LoadLegacy(&badFile));
    EXPECT_EQ(kept.nColumnCount, 1);
}
