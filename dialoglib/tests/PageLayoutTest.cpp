// The page layout rules apart from the windows: normalising a whole record, adapting it after
// one edit, the column spreads of the columns dialog, and the preview's pixels.

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "dialoglib/ColumnLayout.h"
#include "dialoglib/PageLayout.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/ui/SystemMetrics.h"

namespace page_layout_test {
namespace {

// A4 portrait with 31.8 mm side margins and 25.4 mm top and bottom margins, one column.
PAGE_LAYOUT A4Layout()
{
    // The empty braces set everything to 0 first, so the gutter, orientation, equalColumns flag,
    // spacings and further column widths are 0 unless a test sets them.
    PAGE_LAYOUT p{};
    p.width = 210000;
    p.height = 297000;
    p.marginLeft = p.marginRight = 31800;
    p.marginTop = p.marginBottom = 25400;
    p.columnCount = 1;
    // The full text width: 210000 - 2 * 31800 = 146400. A test that changes the paper, a side
    // margin or the gutter leaves this value out of date until the call it tests works it out
    // again.
    p.columnWidth[0] = 146400;
    // No two entries are alike and none is 0, so an entry that gets cleared, shifted or copied
    // over shows in ExpectReservedKept.
    for (int i = 0; i < 8; ++i)
        p.reserved1[i] = 0x5A5A0000 + i;
    p.reserved2[0] = -7;
    p.reserved2[1] = 0x7FFFFFFF;
    return p;
}

// Where the last column ends, counted from the left edge of the text. The spacing stored with the
// last column is left out, since no column follows it. Columns that fill the text therefore give
// exactly the text width, and a count of 0 gives 0.
long long ColumnsEnd(const PAGE_LAYOUT& p)
{
    long long n = 0;
    for (int i = 0; i < p.columnCount; ++i)
        n += p.columnWidth[i] + (i + 1 < p.columnCount ? p.columnSpacing[i] : 0);
    return n;
}

// Compares with a fresh A4Layout, so it suits just those records that began as one and whose
// reserved fields the test itself has not changed.
void ExpectReservedKept(const PAGE_LAYOUT& p)
{
    const PAGE_LAYOUT a4 = A4Layout();
    EXPECT_EQ(std::memcmp(p.reserved1, a4.reserved1, sizeof(p.reserved1)), 0);
    EXPECT_EQ(std::memcmp(p.reserved2, a4.reserved2, sizeof(p.reserved2)), 0);
}

} // namespace

// Nine tenths of the 146400 text width go to the columns, 131760 / 3 = 43920 each, and one tenth
// to the two gaps, 14640 / 2 = 7320 each. The entry after the last column must be 0, as there is
// no gap there.
TEST(PageLayout, NormalisingThreeEqualColumnsOnA4SplitsTheTextWidthNineToOne)
{
    PAGE_LAYOUT p = A4Layout();
    p.equalColumns = 1;
    p.columnCount = 3;
    EXPECT_EQ(NormalizePageLayout(&p), 1);
    EXPECT_EQ(p.columnCount, 3);
    EXPECT_EQ(p.columnWidth[0], 43920);
    EXPECT_EQ(p.columnWidth[1], 43920);
    EXPECT_EQ(p.columnWidth[2], 43920);
    EXPECT_EQ(p.columnSpacing[0], 7320);
    EXPECT_EQ(p.columnSpacing[1], 7320);
    EXPECT_EQ(p.columnSpacing[2], 0);
    ExpectReservedKept(p);
}

// Three records with different defects. Values out of range fall back to a default or the minimum,
// and margins or columns that would leave less than 13 mm are given up entirely instead of being
// trimmed.
TEST(PageLayout, NormalisingRepairsSidesScopesMarginsAndColumnCounts)
{
    PAGE_LAYOUT tiny = A4Layout();
    tiny.width = 10000;
    tiny.columnCount = 60;
    tiny.applyTo = 9;
    tiny.gutterPos = 3;
    NormalizePageLayout(&tiny);
    EXPECT_EQ(tiny.width, 50000);
    EXPECT_EQ(tiny.columnCount, 1);
    EXPECT_EQ(tiny.applyTo, 0);
    EXPECT_EQ(tiny.gutterPos, kGutterLeft);
    // 31.8 + 31.8 + 13 mm do not fit 50 mm: the side margins go.
    EXPECT_EQ(tiny.marginLeft, 0);
    EXPECT_EQ(tiny.columnWidth[0], 50000);

    // The margins and gutter take 205000 of 210000, which leaves 5000, less than 13 mm. All three
    // go to 0 and the single column gets the whole paper width.
    PAGE_LAYOUT crowded = A4Layout();
    crowded.marginLeft = crowded.marginRight = 100000;
    crowded.gutter = 5000;
    NormalizePageLayout(&crowded);
    EXPECT_EQ(crowded.marginLeft, 0);
    EXPECT_EQ(crowded.marginRight, 0);
    EXPECT_EQ(crowded.gutter, 0);
    EXPECT_EQ(crowded.columnWidth[0], 210000);

    PAGE_LAYOUT narrow = A4Layout();
    narrow.columnCount = 12;  // 146.4 mm / 12 is below 13 mm
    NormalizePageLayout(&narrow);
    EXPECT_EQ(narrow.columnCount, 1);
    EXPECT_EQ(narrow.columnWidth[0], 146400);
}

// Unequal columns are laid from the left until the text width is used up. The column that would
// cross the edge is cut to end there, and those after it are dropped.
TEST(PageLayout, NormalisingUnequalColumnsEndsThemWithinTheTextWidth)
{
    // The first column alone is wider than the text, so no second one fits: the count falls to 1
    // and the column is cut to 146400.
    PAGE_LAYOUT wide = A4Layout();
    wide.columnCount = 2;
    wide.columnWidth[0] = 200000;
    NormalizePageLayout(&wide);
    EXPECT_EQ(wide.columnCount, 1);
    EXPECT_EQ(wide.columnWidth[0], 146400);

    PAGE_LAYOUT overflowing = A4Layout();
    overflowing.columnCount = 4;
    const int arrWidths[4] = {50000, 60000, 50000, 40000};
    for (int i = 0; i < 4; ++i) {
        overflowing.columnWidth[i] = arrWidths[i];
        overflowing.columnSpacing[i] = 10000;
    }
    // Two columns and two gaps end at 50000 + 10000 + 60000 + 10000 = 130000. The third would end
    // at 180000, so it keeps the remaining 16400, loses its spacing as it is now the last, and the
    // fourth goes.
    NormalizePageLayout(&overflowing);
    EXPECT_EQ(overflowing.columnCount, 3);
    EXPECT_EQ(overflowing.columnWidth[2], 146400 - 130000);
    EXPECT_EQ(overflowing.columnSpacing[2], 0);
    EXPECT_EQ(ColumnsEnd(overflowing), 146400);
}

// ReconcilePageLayout finds the edit by comparing the record with a copy taken before it. The test
// changes nothing but the orientation; the call itself swaps the paper's sides and moves the
// margins round with them.
TEST(PageLayout, TurningTwoEqualColumnsToPortraitGivesEachHalfOfTheRotatedTextOrIsRefused)
{
    PAGE_LAYOUT landscape = A4Layout();
    std::swap(landscape.width, landscape.height);
    landscape.orientation = 1;
    landscape.equalColumns = 1;
    landscape.columnCount = 2;
    landscape.columnSpacing[0] = 10000;
    const PAGE_LAYOUT before = landscape;
    PAGE_LAYOUT turned = landscape;
    turned.orientation = 0;
    EXPECT_EQ(ReconcilePageLayout(&turned, &before), 0);
    // After the turn the old top and bottom margins are at the sides, so the text is 159200 wide
    // and each column gets (159200 - 10000) / 2 = 74600.
    const int r = 210000 - 25400 - 25400;
    EXPECT_EQ(turned.width, 210000);
    EXPECT_EQ(turned.height, 297000);
    EXPECT_EQ(turned.marginLeft, 25400);
    EXPECT_EQ(turned.marginTop, 31800);
    EXPECT_EQ(turned.columnWidth[0], (r - 10000) / 2);
    EXPECT_EQ(turned.columnWidth[1], (r - 10000) / 2);
    EXPECT_EQ(turned.columnSpacing[0], 10000);
    ExpectReservedKept(turned);

    // With this spacing each column would get (159200 - 140000) / 2 = 9600, below 13 mm. The turn
    // is refused with 1, and the paper and columns keep their values.
    landscape.columnSpacing[0] = 140000;
    PAGE_LAYOUT refused = landscape;
    refused.orientation = 0;
    // Copied after the spacing was changed, so that the orientation is the one difference the call
    // sees.
    const PAGE_LAYOUT beforeRefused = landscape;
    EXPECT_EQ(ReconcilePageLayout(&refused, &beforeRefused), 1);
    EXPECT_EQ(refused.width, landscape.width);
    EXPECT_EQ(refused.columnWidth[0], landscape.columnWidth[0]);
}

// The columns and the gap together fill the text exactly: 100001 + 10003 + 36396 = 146400. Odd
// values are used so that the scaled results have a fraction to cut off.
TEST(PageLayout, TurningUnequalColumnsScalesEachPartByASinglePrecisionQuotient)
{
    PAGE_LAYOUT p = A4Layout();
    p.columnCount = 2;
    p.columnWidth[0] = 100001;
    p.columnSpacing[0] = 10003;
    p.columnWidth[1] = 146400 - 110004;
    p.marginTop = p.marginBottom = 10000;
    const PAGE_LAYOUT before = p;
    p.orientation = 1;
    EXPECT_EQ(ReconcilePageLayout(&p, &before), 0);
    // The expected values follow the same steps in float: first the part's share of the old width,
    // then that share times the new width of 277000, then truncation. This gives 189209 for the
    // column and 18926 for the gap; another order or type can round differently.
    const float r = 297000.0f - 20000.0f;
    EXPECT_EQ(p.columnWidth[0], static_cast<int>(r * (100001.0f / 146400.0f)));
    EXPECT_EQ(p.columnSpacing[0], static_cast<int>(r * (10003.0f / 146400.0f)));
    EXPECT_EQ(p.width, 297000);

    // A rotated text width below the present one is refused.
    PAGE_LAYOUT tall = A4Layout();
    tall.columnCount = 2;
    tall.columnWidth[0] = 60000;
    // Turned, these become the side margins and leave 297000 - 200000 = 97000 for text, less than
    // the present 146400.
    tall.marginTop = tall.marginBottom = 100000;
    const PAGE_LAYOUT tallBefore = tall;
    tall.orientation = 1;
    EXPECT_EQ(ReconcilePageLayout(&tall, &tallBefore), 1);
    EXPECT_EQ(tall.width, 210000);
}

TEST(PageLayout, EditsThatLeaveNoRoomAreReducedOrRefused)
{
    // One edit of the A4 record, with the result code and the single field to look at afterwards.
    // The edit is a plain function pointer, so the lambdas in the table must not capture anything.
    struct Case {
        const char* pszName;
        void (*pfnEdit)(PAGE_LAYOUT&);
        int nResult;
        int PAGE_LAYOUT::*pnField;
        int nExpected;
    };
    // A margin or gutter that is too large is held at the most that leaves 13 mm: 165200 for the
    // left margin, 258600 for the top and bottom ones, 133400 for the gutter. A paper that is too
    // small also returns 1, but its field still holds the value typed; the caller has to put the
    // old record back.
    static const Case kCases[] = {
        {"left margin held so that 13 mm remain", [](PAGE_LAYOUT& p) { p.marginLeft = 190000; }, 1,
         &PAGE_LAYOUT::marginLeft, 210000 - 31800 - 13000},
        {"right margin within room", [](PAGE_LAYOUT& p) { p.marginRight = 20000; }, 0, &PAGE_LAYOUT::marginRight, 20000},
        {"top margin held", [](PAGE_LAYOUT& p) { p.marginTop = 290000; }, 1, &PAGE_LAYOUT::marginTop,
         297000 - 25400 - 13000},
        {"bottom margin held", [](PAGE_LAYOUT& p) { p.marginBottom = 290000; }, 1, &PAGE_LAYOUT::marginBottom,
         297000 - 25400 - 13000},
        {"narrower paper refused", [](PAGE_LAYOUT& p) { p.width = 70000; }, 1, &PAGE_LAYOUT::width, 70000},
        {"lower paper refused", [](PAGE_LAYOUT& p) { p.height = 60000; }, 1, &PAGE_LAYOUT::height, 60000},
        {"gutter held at the left", [](PAGE_LAYOUT& p) { p.gutter = 150000; }, 1, &PAGE_LAYOUT::gutter,
         146400 - 13000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const PAGE_LAYOUT before = A4Layout();
        PAGE_LAYOUT p = before;
        c.pfnEdit(p);
        EXPECT_EQ(ReconcilePageLayout(&p, &before), c.nResult);
        EXPECT_EQ(p.*c.pnField, c.nExpected);
        // The column is checked where the edit was accepted and for the held left margin, where it
        // must be 13000. The other cases that return 1 say nothing about it.
        if (c.nResult == 0 || c.pnField == &PAGE_LAYOUT::marginLeft) {
            EXPECT_EQ(p.columnWidth[0], PageTextWidth(p));
        }
    }
}

TEST(PageLayout, AWiderPaperWidensTheFirstUnequalColumnAndTheGutterMovingUpGivesItsWidthBack)
{
    PAGE_LAYOUT p = A4Layout();
    p.columnCount = 2;
    p.columnWidth[0] = 60000;
    p.columnSpacing[0] = 10000;
    p.columnWidth[1] = 76400;
    PAGE_LAYOUT before = p;
    // The text grows from 146400 to 156400 and the first column takes all of the extra 10000;
    // 70000 + 10000 + 76400 fills the new width.
    p.width = 220000;
    EXPECT_EQ(ReconcilePageLayout(&p, &before), 0);
    EXPECT_EQ(p.columnWidth[0], 70000);

    p = A4Layout();
    p.gutter = 20000;
    before = p;
    p.gutterPos = kGutterTop;
    EXPECT_EQ(ReconcilePageLayout(&p, &before), 0);
    EXPECT_EQ(p.columnWidth[0], 146400);
    // The copy has to be renewed, or the next call would compare with the gutter still at the
    // left. A top gutter takes no width, while one at the right takes its 20000 back, leaving
    // 126400.
    before = p;
    p.gutterPos = kGutterRight;
    EXPECT_EQ(ReconcilePageLayout(&p, &before), 0);
    EXPECT_EQ(p.columnWidth[0], 126400);
}

// The width is divided by 14300 and an exact multiple counts one less: 143000 gives 9, and one
// unit more gives 10. The result stays within 1 to 45.
TEST(ColumnLayout, TheLargestCountStopsShortOfAnExactMultipleOf14Point3Millimetres)
{
    EXPECT_EQ(LargestColumnCount(143000), 9);
    EXPECT_EQ(LargestColumnCount(143001), 10);
    EXPECT_EQ(LargestColumnCount(1000), 1);
    EXPECT_EQ(LargestColumnCount(2000000), 45);
}

// The text width is an argument here, so the record's own 146400 plays no part. One tenth, 15000,
// is the gap; the other 135000 are split 70 to 30 into 94500 and 40500.
TEST(ColumnLayout, ThePresetsSplitA150MillimetreTextWidth)
{
    PAGE_LAYOUT p = A4Layout();
    ApplyUnevenPreset(p, kColumnPresetRight, 150000);
    EXPECT_EQ(p.columnCount, 2);
    EXPECT_EQ(p.columnWidth[0], 94500);
    EXPECT_EQ(p.columnSpacing[0], 15000);
    EXPECT_EQ(p.columnWidth[1], 40500);
    ApplyUnevenPreset(p, kColumnPresetLeft, 150000);
    EXPECT_EQ(p.columnWidth[0], 40500);
    EXPECT_EQ(p.columnWidth[1], 94500);
    EXPECT_EQ(p.equalColumns, 0);

    SplitColumnsEvenly(p, 3, 146400);
    EXPECT_EQ(p.columnWidth[0], 43920);
    EXPECT_EQ(p.columnSpacing[1], 7320);
    EXPECT_EQ(p.columnWidth[2], 43920);
    EXPECT_EQ(p.columnSpacing[2], 0);
}

TEST(ColumnLayout, AnEqualWidthReachingTheTextWidthLeavesNoSpacing)
{
    PAGE_LAYOUT p = A4Layout();
    p.equalColumns = 1;
    SplitColumnsEvenly(p, 3, 146400);
    // Three times 50000 is more than the text, so the record gets 146400 / 3 = 48800 with no gaps.
    // The return value is still the accepted request, not the width stored.
    EXPECT_EQ(SetColumnWidth(p, 0, 50000, 146400), 50000);
    EXPECT_EQ(p.columnWidth[0], 48800);
    EXPECT_EQ(p.columnWidth[2], 146400 - 2 * 48800);
    EXPECT_EQ(p.columnSpacing[0], 0);

    EXPECT_EQ(SetColumnWidth(p, 0, 40000, 146400), 40000);
    EXPECT_EQ(p.columnWidth[1], 40000);
    EXPECT_EQ(p.columnSpacing[0], (146400 - 120000) / 2);
    // Below 13 mm the width is raised to it.
    EXPECT_EQ(SetColumnWidth(p, 0, 100, 146400), 13000);
}

TEST(ColumnLayout, AnUnequalWidthIsTakenFromTheColumnsAfterItFirst)
{
    PAGE_LAYOUT p = A4Layout();
    // The equalColumns flag is 0 here, so a change to one column is paid for by its neighbours
    // instead of being copied to them.
    SplitColumnsEvenly(p, 3, 146400);
    SetColumnWidth(p, 0, 53920, 146400);
    // 10 mm taken from the two columns after it, 5 mm each.
    EXPECT_EQ(p.columnWidth[0], 53920);
    EXPECT_EQ(p.columnWidth[1], 38920);
    EXPECT_EQ(p.columnWidth[2], 38920);
    EXPECT_EQ(ColumnsEnd(p), 146400);

    // More than the columns after it hold: they give all, then the spacings, then column 0.
    SetColumnWidth(p, 1, 130000, 146400);
    // Column 1 needs 91080 more. Column 2 gives 38920, the two spacings 14640, and column 0 the
    // remaining 37520, from 53920 down to 16400. The column that gives can drop to 0; the 13 mm
    // minimum is not applied to it.
    EXPECT_EQ(p.columnWidth[1], 130000);
    EXPECT_EQ(p.columnWidth[2], 0);
    EXPECT_EQ(p.columnSpacing[0], 0);
    EXPECT_EQ(p.columnSpacing[1], 0);
    EXPECT_EQ(p.columnWidth[0], 16400);

    SplitColumnsEvenly(p, 3, 146400);
    SetColumnSpacing(p, 0, 9320, 146400);
    EXPECT_EQ(p.columnSpacing[0], 9320);
    // The 2 mm come from the spacing after it, up to the last spacing between columns.
    EXPECT_EQ(p.columnSpacing[1], 5320);
    EXPECT_EQ(ColumnsEnd(p), 146400);
}

// Draws into a bitmap in memory and reads the pixels back, so no window is needed. Colours are
// compared with the current system colours, not with fixed values.
TEST(PagePreview, ALeftGutterIsHatchedInTheHighlightColourAndTheSectionBandInShadow)
{
    constexpr int cx = 120, cy = 160;
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = lumora::gdi::CreateDib32(cx, cy, &pBits);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    PAGE_LAYOUT p = A4Layout();
    p.gutter = 20000;
    // Normalising after the gutter is set brings the column down to 126400, so the preview gets a
    // record that agrees with itself.
    NormalizePageLayout(&p);
    ASSERT_TRUE(DrawPagePreview(&dc, CRect(0, 0, cx, cy), p, TRUE));
    const COLORREF crHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    int nHatchLeft = 0, nHatchRight = 0, nShadowRows = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            // Highlight pixels are counted separately for the two halves. Shadow pixels count just
            // in the middle pixel column, so their number is the number of rows the band covers
            // there.
            const COLORREF cr = dc.GetPixel(x, y);
            (x < cx / 2 ? nHatchLeft : nHatchRight) += cr == crHighlight;
            nShadowRows += cr == crShadow && x == cx / 2;
        }
    EXPECT_GT(nHatchLeft, 100);
    EXPECT_EQ(nHatchRight, 0);
    EXPECT_GT(nShadowRows, 3);
    // The page's corner shadow.
    EXPECT_EQ(dc.GetPixel(115, cy - 2), RGB(128, 128, 128));

    PAGE_LAYOUT none = p;
    none.width = 0;
    EXPECT_FALSE(DrawPagePreview(&dc, CRect(0, 0, cx, cy), none, FALSE));
    // Without a page to draw the call returns FALSE, yet the middle has been painted in the button
    // face colour, so the earlier page does not stay visible there.
    EXPECT_EQ(dc.GetPixel(60, 80), ::GetSysColor(COLOR_BTNFACE));
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteDC(dc.Detach());
    ::DeleteObject(hBitmap);
}

} // namespace page_layout_test
