/*
 * Checks the magnetic field figure and its property page. Figures are made on the fixture's board
 * through one helper, then read back through their record, drawn on a test surface, turned and
 * hit, or saved and loaded again. The grid arithmetic is tested by itself through the static
 * LayOutGrid, and the drawing tests then look for ink where those cells should and should not lie.
 * The page tests need no board: the page edits a plain record in place, so each expectation reads
 * that record directly after a notification.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "physics/GPMagneticFieldIF.h"
#include "physics/PageMagneticField.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPMagneticField : public PhysicsApparatus {
protected:
    // The kind travels as the variant argument of Create. The rectangle's corners are the two ends
    // of the drag, so an empty rectangle stands for a click without a drag.
    CGPMagneticFieldIF* Field(BYTE byKind, RECT rc)
    {
        return Create<CGPMagneticFieldIF>(POINT{rc.left, rc.top}, POINT{rc.right, rc.bottom}, byKind);
    }
};

TEST_F(GPMagneticField, AClickGivesAFortyMillimetreSquareAndTheKindGivesItsSize)
{
    // Start and end coincide, so the default size applies: 40 mm at about 40.3 units per
    // millimetre is 1613 units. The dragged figures below keep the frame they were given.
    CGPMagneticFieldIF* pInto = Field(kFieldInto, RECT{1000, 1000, 1000, 1000});
    ASSERT_NE(pInto, nullptr);
    ExpectRect(pInto->GetRecord()->rcFrame, RECT{1000, 1000, 1000 + 1613, 1000 + 1613});
    EXPECT_EQ(pInto->GetRecord()->nSize, kFieldCrossSize);
    EXPECT_EQ(pInto->GetRecord()->nSpacing, kFieldSpacing);
    EXPECT_EQ(Field(kFieldOutOf, RECT{0, 0, 500, 500})->GetRecord()->nSize, kFieldDotSize);
    CGPMagneticFieldIF* pUp = Field(kFieldUp, RECT{0, 0, 500, 300});
    ExpectRect(pUp->GetRecord()->rcFrame, RECT{0, 0, 500, 300});
    EXPECT_EQ(pUp->GetArrow()->fill.crColor, pUp->GetLineStyle()->crColor);
    EXPECT_EQ(pUp->GetOwnRecordSize(), 28u + 36 + 84);
}

TEST_F(GPMagneticField, TheGridLeavesOutTheCellThatWouldTouchTheFarEdge)
{
    struct GridCase {
        int nWidth;
        int nHeight;
        int nSpacing;
        BYTE byKind;
        int nColumns;
        int nRows;
    };
    // Both counts follow (extent - 1) / spacing in whole numbers: a width of 100 at 20 gives 99 /
    // 20 = 4, and 101 gives 100 / 20 = 5. Line kinds use one of the counts and set the other to 1.
    // At 100000 by 100000 the columns take 99999, which leaves room for a single row under the
    // limit.
    static const GridCase kCases[] = {
        {100, 100, 20, kFieldInto, 4, 4},      // exactly five spacings: four columns
        {101, 61, 20, kFieldOutOf, 5, 3},
        {100, 100, 20, kFieldUp, 4, 1},         // lines run down the columns
        {100, 61, 20, kFieldRight, 1, 3},       // and across the rows
        {20, 100, 20, kFieldInto, 0, 0},        // one spacing: nothing fits
        {100, 100, 0, kFieldInto, 99, 99},      // a spacing of 0 counts as 1 px
        {100000, 100000, 0, kFieldInto, 99999, 1},  // at most 100,000 cells
        {100000, 100, 0, kFieldDown, 99999, 1},
        {100, 100, 20, 6, 0, 0},                // an unknown kind draws nothing
    };
    for (const GridCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nWidth << "x" << c.nHeight << " d " << c.nSpacing << " kind " << int(c.byKind));
        const MagneticFieldGrid grid = CGPMagneticFieldIF::LayOutGrid(c.nWidth, c.nHeight, c.nSpacing, c.byKind);
        EXPECT_EQ(grid.nColumns, c.nColumns);
        EXPECT_EQ(grid.nRows, c.nRows);
        EXPECT_LE(1LL * grid.nColumns * grid.nRows, kFieldMostFigures);
    }
}

TEST_F(GPMagneticField, CrossesAndArrowedLinesAreDrawnInTheirCells)
{
    // 1 document unit is 1 pixel; spacing 400 (1/100 mm) is 161 units.
    CGPMagneticFieldIF* pInto = Field(kFieldInto, RECT{10, 10, 10 + 3 * 161, 10 + 161 + 5});
    pgtest::CPgTestSurface surface;
    pInto->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_TRUE(surface.IsInk(10 + 80, 10 + 80)) << "the first cross's middle";
    EXPECT_TRUE(surface.IsInk(10 + 161 + 80, 10 + 80)) << "the second cross's middle";
    EXPECT_FALSE(surface.IsInk(10 + 2 * 161 + 80, 10 + 80)) << "no third cell: it would touch the right edge";

    surface.Clear();
    // A width of exactly two spacings holds one column, 321 / 161 = 1, so the second line must be
    // missing.
    CGPMagneticFieldIF* pDown = Field(kFieldDown, RECT{10, 10, 10 + 2 * 161, 300});
    pDown->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_TRUE(surface.IsInk(10 + 80, 20)) << "the line of the first column";
    EXPECT_FALSE(surface.IsInk(10 + 161 + 80, 20)) << "no second line";
    // The head is written into the arrow record at the middle of the line and stays there.
    EXPECT_EQ(pDown->GetArrow()->ptTip.x, 10 + 80);
    EXPECT_EQ(pDown->GetArrow()->ptTip.y, (10 + 300) / 2);
    EXPECT_EQ(pDown->GetArrow()->nRotation, 9000);
    // Drawing again must leave the angle at 9000, in hundredths of a degree. A head turned
    // relative to its stored angle would move on with every drawing.
    pDown->Draw(&surface.DC(), nullptr, 0);
    EXPECT_EQ(pDown->GetArrow()->nRotation, 9000);
    CPgCollect* pReloaded = Reload(BoardBytes(m_pBoard));
    ASSERT_NE(pReloaded, nullptr);
    // The downward field was created last, so it is the last object of the reloaded board.
    auto* pLoaded = dynamic_cast<CGPMagneticFieldIF*>(pReloaded->GetObjects().back()->GetImpl());
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(OwnBytes(pLoaded), OwnBytes(pDown));
    EXPECT_EQ(pLoaded->GetArrow()->ptTip.y, (10 + 300) / 2);
    DestroyDrawableObject(pReloaded);
}

TEST_F(GPMagneticField, ASpacingOfZeroOrAFrameOfNoWidthDrawsAndReturns)
{
    CGPMagneticFieldIF* pField = Field(kFieldInto, RECT{0, 0, 90, 60});
    // The zero is written straight into the record, past any check made at creation. With a
    // spacing that counts as 1, a frame of 90 by 60 has 89 by 59 cells, so the drawing ends and
    // leaves ink.
    pField->GetRecord()->nSpacing = 0;
    pField->GetRecord()->nSize = 10;
    pgtest::CPgTestSurface surface;
    pField->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_GT(surface.CountInk(), 0);
    pField->GetRecord()->rcFrame.right = pField->GetRecord()->rcFrame.left;
    surface.Clear();
    pField->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.CountInk(), 0);
}

TEST_F(GPMagneticField, TurningByFortyFiveDegreesTurnsTheHandlesAndTheHitPolygon)
{
    CGPMagneticFieldIF* pField = Field(kFieldUp, RECT{1000, 1000, 3000, 2000});
    // This point lies 900 right of and 400 above the centre, inside the unturned frame. Turned
    // back by 45 degrees it lies about 919 above the centre, beyond the half height of 500, so the
    // same point misses after the turn.
    EXPECT_EQ(pField->HitTest(POINT{2900, 1100}, 0, 0), kGPHitBody);
    pField->RotateBy(4500, 2000, 1500);
    EXPECT_EQ(pField->GetRotation(), 4500);
    // The stored frame stays upright; the turn is held in the rotation alone, and the handles and
    // hit polygon are derived from both.
    ExpectRect(pField->GetRecord()->rcFrame, RECT{1000, 1000, 3000, 2000});
    // The corner that was at the top right is turned about the centre by 45 degrees.
    EXPECT_NEAR(pField->GetHandles()[1].x, 2000 + 707 + 354, 2);
    EXPECT_NEAR(pField->GetHandles()[1].y, 1500 - 354 + 707, 2);
    EXPECT_EQ(pField->HitTest(POINT{2900, 1100}, 0, 0), 0) << "outside the turned frame";
    EXPECT_EQ(pField->HitTest(POINT{2300, 1800}, 0, 0), kGPHitBody) << "inside it";
    // 36 turns of 10 degrees come back to the start.
    for (int i = 0; i < 36; ++i)
        pField->RotateBy(1000, 2000, 1500);
    // The sum of 4500 and 36000 must wrap to 4500 rather than grow with each full turn.
    EXPECT_EQ(pField->GetRotation(), 4500);
    ExpectRect(pField->GetRecord()->rcFrame, RECT{1000, 1000, 3000, 2000});
}

TEST_F(GPMagneticField, AShortRecordFailsTheLoad)
{
    (void)Field(kFieldLeft, RECT{0, 0, 800, 800});
    std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    // The only figure's data stands near the end of the board's bytes, so losing 40 bytes must
    // make the whole load fail instead of giving a half-filled figure.
    bytes.resize(bytes.size() - 40);
    EXPECT_EQ(Reload(bytes), nullptr);
}

class PageMagneticFieldTest : public pagetest::PageTest {
protected:
    // CheckDlgButton changes the button's state without sending a click, so the notification is
    // sent by hand. The state is set first because a handler may read the buttons.
    static void Click(HWND hPage, UINT nID)
    {
        ::CheckDlgButton(hPage, static_cast<int>(nID), BST_CHECKED);
        pagetest::Notify(hPage, nID, BN_CLICKED);
    }
};

TEST_F(PageMagneticFieldTest, TheRadiosSetTheKindAndSizeAndCancelGivesTheRecordBack)
{
    // The page works on this record through a pointer, so the record is declared before the page
    // and outlives it. The size of 77 matches no kind's default, which shows later that Cancel
    // restores the old value and not a default.
    MagneticFieldRecord record;
    record.byKind = kFieldUp;
    record.nSize = 77;
    CPageMagneticField page;
    page.Attach(&record);
    CreatePage(page, IDD_PAGE_MAGNETIC_FIELD);
    const HWND h = page.m_hWnd;
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_FIELD_UP), static_cast<UINT>(BST_CHECKED));
    EXPECT_FALSE(pagetest::IsEnabled(h, IDC_FIELD_SIZE));
    EXPECT_EQ(pagetest::ItemText(h, IDC_FIELD_SPACING), CString(u"4.00 毫米"));
    Click(h, IDC_FIELD_INTO);
    EXPECT_EQ(record.byKind, kFieldInto);
    EXPECT_EQ(record.nSize, 150);
    EXPECT_TRUE(pagetest::IsEnabled(h, IDC_FIELD_SIZE));
    Click(h, IDC_FIELD_OUT_OF);
    EXPECT_EQ(record.nSize, 10);
    EXPECT_EQ(pagetest::ItemText(h, IDC_FIELD_SIZE), CString(u"0.10 毫米"));
    ::SetDlgItemTextW(h, IDC_FIELD_SPACING, u"2.5");
    pagetest::Notify(h, IDC_FIELD_SPACING, EN_CHANGE);
    // The change notification already stores 2.5 mm as 250 hundredths. The text is only rewritten
    // as two decimals with the unit when the field loses the focus.
    EXPECT_EQ(record.nSpacing, 250);
    pagetest::Notify(h, IDC_FIELD_SPACING, EN_KILLFOCUS);
    EXPECT_EQ(pagetest::ItemText(h, IDC_FIELD_SPACING), CString(u"2.50 毫米"));
    Click(h, IDC_FIELD_LEFT);
    EXPECT_EQ(record.byKind, kFieldLeft);
    EXPECT_FALSE(pagetest::IsEnabled(h, IDC_FIELD_SIZE));
    page.OnCancel();
    EXPECT_EQ(record.byKind, kFieldUp);
    EXPECT_EQ(record.nSize, 77);
    EXPECT_EQ(record.nSpacing, kFieldSpacing);
}

} // namespace phystest
