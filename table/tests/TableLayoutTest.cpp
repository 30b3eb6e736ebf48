// The table's layout, its shared edges and the changes of its grid.

#include <gtest/gtest.h>

#include <vector>

#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/TableCollect.h"
#include "table/tests/TableTestSupport.h"
#include "text/TextEditObj.h"

using table_test::TableTest;

namespace {

// Builds small tables with the fixture, changes cell attributes or the grid itself, and checks the
// sizes, spans and positions that follow. Attributes set directly reach the placed rectangles
// through RecalcLayout, and MergeBlock is followed by RebuildMergeLinks before the table is laid
// out. Cells are numbered row by row from 0, and the spans count the extra rows or columns beyond
// the first, so 0 means an unmerged direction. The two helpers here set column widths and flatten
// a whole layout into numbers that can be compared.
void SetColumnWidths(CTableCollect* pTable, std::initializer_list<int> widths)
{
    // The width is kept in each cell, so a column is changed by writing the same value in all its
    // rows. The list must not be longer than the column count, or the index runs past the row.
    for (int r = 0; r < pTable->GetRowCount(); ++r) {
        int c = 0;
        for (int nWidth : widths)
            pTable->GetCell(r, c++)->GetAttr().nWidth = nWidth;
    }
}

// Every placed rectangle of the table, its rows' heights, areas and size.
std::vector<LONG> LayoutOf(CTableCollect* pTable)
{
    // The values go in a fixed order without labels, so two lists are equal just when the counts
    // and all the numbers agree. One missed move of a cell or of its text frame is enough to make
    // them differ.
    std::vector<LONG> arrValues{pTable->GetAttr().nWidth, pTable->GetAttr().nHeight};
    const auto addRect = [&arrValues](const RECT& rc) { arrValues.insert(arrValues.end(), {rc.left, rc.top, rc.right, rc.bottom}); };
    addRect(pTable->GetBoundsRect());
    for (int i = 0; i < pTable->GetAreaCount(); ++i) {
        const TABLEAREADATA& area = pTable->GetArea(i);
        arrValues.insert(arrValues.end(), {area.nHeight, area.nFirstRow, area.nLastRow, area.nTop});
    }
    for (int r = 0; r < pTable->GetRowCount(); ++r)
        arrValues.push_back(pTable->GetRowHeight(r));
    // The text frame is listed beside its cell because the two are placed separately: a row moved
    // without its text would otherwise go unnoticed.
    for (int i = 0; i < pTable->GetCellCount(); ++i) {
        addRect(pTable->GetCell(i)->GetRect());
        addRect(pTable->GetCell(i)->GetTextFrame()->GetBoundsRect());
    }
    return arrValues;
}

} // namespace

TEST_F(TableTest, SpacingAddsAGapAroundEveryCell)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    SetColumnWidths(pTable, {1000, 1000});
    // Taller than the content of an empty cell.
    pTable->SetRowHeight(0, 600);
    pTable->SetRowHeight(1, 600);
    pTable->GetAttr().nSpacing = 50;
    pTable->GetAttr().dwFlags |= kTableSpacingAllowed;
    pTable->RecalcLayout();
    // Two columns have three gaps, one at each side and one between: 1000 + 1000 + 3 * 50 = 2150.
    EXPECT_EQ(pTable->GetAttr().nWidth, 2150);
    EXPECT_EQ(pTable->GetAttr().nHeight, 2 * 600 + 3 * 50);
    const RECT rcBounds = pTable->GetBoundsRect();
    EXPECT_EQ(pTable->GetCell(1, 1)->GetRect().left, rcBounds.left + 50 + 1000 + 50);
    EXPECT_EQ(pTable->GetCell(1, 1)->GetRect().top, rcBounds.top + 50 + 600 + 50);

    // nSpacing is still 50 here; clearing the flag alone must take the gaps away.
    pTable->GetAttr().dwFlags &= ~kTableSpacingAllowed;
    pTable->RecalcLayout();
    EXPECT_EQ(pTable->GetAttr().nWidth, 2000);
    EXPECT_EQ(pTable->GetAttr().nHeight, 1200);
}

TEST_F(TableTest, TheLeftOrUpperCellDrawsASharedEdgeUnlessTheOtherLineIsWider)
{
    struct EdgeCase {
        DWORD nLeftCellRight;
        DWORD nRightCellLeft;
        BOOL bLeftDraws;
        BOOL bRightDraws;
    };
    // With equal lines (25, 25) the left cell draws the edge, and so it does when its own line is
    // wider; the right cell takes over when its line is the wider one (25 against 50). Exactly one
    // of them draws it.
    const EdgeCase kCases[] = {{25, 25, TRUE, FALSE}, {50, 25, TRUE, FALSE}, {25, 50, FALSE, TRUE}};
    for (const EdgeCase& test : kCases) {
        SCOPED_TRACE(test.nRightCellLeft);
        CTableCollect* pTable = NewTable(1, 2);
        ASSERT_NE(pTable, nullptr);
        pTable->GetCell(0)->GetAttr().lineRight.nWidth = test.nLeftCellRight;
        pTable->GetCell(1)->GetAttr().lineLeft.nWidth = test.nRightCellLeft;
        pTable->RecalcLayout();
        EXPECT_EQ(pTable->GetCell(0)->m_bDrawRight, test.bLeftDraws);
        EXPECT_EQ(pTable->GetCell(1)->m_bDrawLeft, test.bRightDraws);
        // With a gap between the cells the edge is no longer shared, so both have to draw their
        // own side.
        pTable->GetAttr().dwFlags |= kTableSpacingAllowed;
        pTable->RecalcLayout();
        EXPECT_TRUE(pTable->GetCell(0)->m_bDrawRight && pTable->GetCell(1)->m_bDrawLeft);
    }
}

TEST_F(TableTest, TextIsAlignedInItsCellButNeverAboveIt)
{
    CTableCollect* pTable = NewTable(1, 1);
    ASSERT_NE(pTable, nullptr);
    CTableCell* pCell = pTable->GetCell(0);
    // Without insets the spare height is exactly the cell's height less the content's, which keeps
    // the expected offsets simple.
    pCell->GetAttr().nTopInset = pCell->GetAttr().nBottomInset = 0;
    const int nContent = pCell->GetText()->GetContentHeight();
    pCell->SetVerticalAlignment(1);
    pCell->PlaceAt(POINT{0, 1000}, nullptr);
    pCell->ResizeTo(Width(pCell->GetRect()), nContent + 700);
    // Alignment 1 centres the text: half of the 700 to spare is 350. Alignment 2 below puts all
    // 700 above it.
    EXPECT_EQ(pCell->GetTextFrame()->GetBoundsRect().top, 1000 + 350);
    pCell->SetVerticalAlignment(2);
    pCell->ResizeTo(Width(pCell->GetRect()), nContent + 700);
    EXPECT_EQ(pCell->GetTextFrame()->GetBoundsRect().top, 1000 + 700);
    pCell->SetVerticalAlignment(1);
    // The cell is now lower than its content, so centring would give a negative offset; the text
    // must start at the cell's top, 1000, and overflow downwards.
    pCell->ResizeTo(Width(pCell->GetRect()), nContent / 2);
    EXPECT_EQ(pCell->GetTextFrame()->GetBoundsRect().top, 1000);
}

TEST_F(TableTest, TypingGrowsTheRowAndTheTable)
{
    CTableCollect* pTable = NewTable(2, 2, 2000);
    ASSERT_NE(pTable, nullptr);
    const int nHeight = pTable->GetAttr().nHeight;
    Type(pTable, u"one\rtwo\rthree\rfour");
    EXPECT_EQ(TextOf(pTable->GetCell(0)), u"one\rtwo\rthree\rfour");
    EXPECT_GT(pTable->GetAttr().nHeight, nHeight);
    // Cell 1 holds no text but shares the row, so its bottom has to follow cell 0; the next row
    // then starts at that same edge.
    EXPECT_EQ(pTable->GetCell(0)->GetRect().bottom, pTable->GetCell(1)->GetRect().bottom);
    EXPECT_EQ(pTable->GetCell(2)->GetRect().top, pTable->GetCell(0)->GetRect().bottom);
}

// A key relays out only the typed row and moves the rows below; what it leaves must be what the
// whole layout gives, selected or not, with spacing, with a block below the row or in it.
TEST_F(TableTest, ARowThatGrowsOrShrinksIsPlacedAsTheWholeLayoutPlacesIt)
{
    constexpr UINT kKeyBackspace = 8;
    struct RowCase {
        const char* pszWhat;
        BOOL bSelected;
        int nCell;
        BOOL bBlockBelow;
        BOOL bBlockInRow;
    };
    const RowCase kCases[] = {
        {"a middle row", FALSE, 4, FALSE, FALSE},
        {"the first row of a selected table", TRUE, 1, FALSE, FALSE},
        {"a row above a block", FALSE, 3, TRUE, FALSE},
        {"a row above a block, selected", TRUE, 5, TRUE, FALSE},
        {"a row holding a block", FALSE, 3, FALSE, TRUE},
        {"the last row", FALSE, 11, FALSE, FALSE},
    };
    for (const RowCase& test : kCases) {
        SCOPED_TRACE(test.pszWhat);
        CTableCollect* pTable = NewTable(4, 3, 3000);
        ASSERT_NE(pTable, nullptr);
        pTable->GetAttr().dwFlags |= kTableSpacingAllowed;
        pTable->GetAttr().nSpacing = 40;
        if (test.bBlockBelow)
            pTable->MergeBlock(6, 1, 1);
        if (test.bBlockInRow)
            pTable->MergeBlock(4, 1, 0);
        // The links have to be rebuilt before the layout and before any typing, since both work on
        // the merged grid.
        pTable->RebuildMergeLinks();
        pTable->ModifyFlags(test.bSelected ? kObjStateSelected : 0, kObjStateSelected);
        pTable->RecalcLayout();
        pTable->MakeCurrentCell(test.nCell);
        const int nTableHeight = pTable->GetAttr().nHeight;

        Type(pTable, u"one\rtwo\rthree");
        // The layout the key left is recorded before RecalcLayout, which would overwrite any wrong
        // position with the right one. The growth check next to it shows that the typing really
        // changed the row.
        std::vector<LONG> arrTyped = LayoutOf(pTable);
        EXPECT_GT(pTable->GetAttr().nHeight, nTableHeight);
        pTable->RecalcLayout();
        EXPECT_EQ(arrTyped, LayoutOf(pTable));

        // Six backspaces take back "\rthree", five letters and the return, so the row shrinks from
        // three lines to two.
        for (int i = 0; i < 6; ++i)
            pTable->OnKeyDown(kKeyBackspace, 1, 0);
        arrTyped = LayoutOf(pTable);
        pTable->RecalcLayout();
        EXPECT_EQ(arrTyped, LayoutOf(pTable));
        EXPECT_EQ(TextOf(pTable->GetCell(test.nCell)), u"one\rtwo");

        // Then a row above it, while the rows below the first one may still wait for their move.
        pTable->MakeCurrentCell(test.nCell % 3);
        // The cell number modulo 3 is the same column in row 0, so this growth moves the row
        // changed just before; cell 4, for example, leads to cell 1. In the first-row case it is
        // the typed cell itself.
        Type(pTable, u"a\rb\rc\rd");
        pTable->MakeCurrentCell(test.nCell);
        Type(pTable, u"\rthree");
        // A cell beside the tallest grows within the row's height.
        pTable->MakeCurrentCell(test.nCell - test.nCell % 3 + (test.nCell + 1) % 3);
        // The cell is the next in the same row, wrapping round at its end: from 4 to 5, from 5
        // back to 3. Two lines fit beside the three already there, so this text changes without
        // the row needing more height.
        Type(pTable, u"x\ry");
        arrTyped = LayoutOf(pTable);
        pTable->RecalcLayout();
        EXPECT_EQ(arrTyped, LayoutOf(pTable));
    }
}

TEST_F(TableTest, ABlockOverThreeRowsMakesOnlyItsLastRowTallEnough)
{
    CTableCollect* pTable = NewTable(3, 2, 2000);
    ASSERT_NE(pTable, nullptr);
    for (int r = 0; r < 3; ++r)
        pTable->SetRowHeight(r, 600);
    // The master asks for 2400 while its three rows offer 1800. The missing 600 all goes to the
    // last row, 2400 - 600 - 600 = 1200, and the first two keep their 600.
    pTable->GetCell(0)->GetAttr().nHeight = 2400;
    pTable->MergeBlock(0, 2, 0);
    pTable->RebuildMergeLinks();
    pTable->RecalcLayout();
    EXPECT_EQ(pTable->GetRowSize(0).cy, 600);
    EXPECT_EQ(pTable->GetRowSize(1).cy, 600);
    EXPECT_EQ(pTable->GetRowSize(2).cy, 2400 - 600 - 600);
    EXPECT_EQ(Height(pTable->GetCell(0)->GetRect()), 2400);
}

TEST_F(TableTest, InsertedRowsAndColumnsJoinTheBlocksBesideThem)
{
    CTableCollect* pTable = NewTable(2, 3);
    ASSERT_NE(pTable, nullptr);
    pTable->MergeBlock(0, 1, 0);
    pTable->RebuildMergeLinks();
    pTable->InsertRow(1);
    EXPECT_EQ(pTable->GetRowCount(), 3);
    // The block covered rows 0 and 1, a span of 1; the row inserted at 1 falls inside it and
    // raises the span to 2.
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nRowSpan, 2);

    CTableCollect* pWide = NewTable(2, 3);
    ASSERT_NE(pWide, nullptr);
    pWide->MergeBlock(0, 0, 1);
    pWide->RebuildMergeLinks();
    // Column 2 lies just past the block over columns 0 and 1, yet the block still takes the new
    // column in, so its span goes from 1 to 2.
    pWide->InsertColumn(2);
    EXPECT_EQ(pWide->GetColumnCount(), 4);
    EXPECT_EQ(pWide->GetCell(0)->GetAttr().nColumnSpan, 2);
    EXPECT_EQ(pWide->GetCellCount(), 8);
}

TEST_F(TableTest, DeletingARowOfABlockShrinksItOnce)
{
    CTableCollect* pTable = NewTable(3, 3);
    ASSERT_NE(pTable, nullptr);
    pTable->MergeBlock(0, 2, 1);
    pTable->RebuildMergeLinks();
    // The deleted row holds two covered cells of the same block. The row span must drop from 2 to
    // 1 for the row, not once for each of these cells, and the column span must stay as it is.
    ASSERT_TRUE(pTable->DeleteRow(1));
    pTable->RebuildMergeLinks();
    EXPECT_EQ(pTable->GetRowCount(), 2);
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nRowSpan, 1);
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nColumnSpan, 1);

    CTableCollect* pSingle = NewTable(2, 1);
    ASSERT_NE(pSingle, nullptr);
    // A table keeps at least one column: deleting the last one is refused and leaves both cells in
    // place.
    EXPECT_FALSE(pSingle->DeleteColumn(0));
    EXPECT_EQ(pSingle->GetCellCount(), 2);
}

TEST_F(TableTest, MergingMovesTheTextsIntoTheFirstCell)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(0), u"a");
    TypeInto(pTable->GetCell(1), u"b");
    TypeInto(pTable->GetCell(3), u"d");
    pTable->MergeBlock(0, 1, 1);
    // The texts are joined in cell order with a return between them. The empty cell 2 adds no
    // blank paragraph, and the covered cells are left empty.
    EXPECT_EQ(TextOf(pTable->GetCell(0)), u"a\rb\rd");
    EXPECT_EQ(TextOf(pTable->GetCell(1)), u"");
    EXPECT_EQ(pTable->GetCell(3)->m_nMasterIndex, 0);
}

TEST_F(TableTest, ColumnBoundariesAndSplitsShareTheWidth)
{
    CTableCollect* pTable = NewTable(2, 2, 1800);
    ASSERT_NE(pTable, nullptr);
    SetColumnWidths(pTable, {1000, 1000});
    pTable->RecalcLayout();
    // The right edge of the second column is already at 2000, so its index comes back and no
    // column is added. 5000 lies beyond the table and gives -1.
    EXPECT_EQ(pTable->EnsureColumnBoundary(2000), 2);
    EXPECT_EQ(pTable->GetColumnCount(), 2);
    EXPECT_EQ(pTable->EnsureColumnBoundary(5000), -1);

    CTableCollect* pSplit = NewTable(1, 1, 1400);
    ASSERT_NE(pSplit, nullptr);
    ASSERT_EQ(pSplit->GetCell(0)->GetAttr().nWidth, 1600);
    pSplit->RecalcLayout();
    EXPECT_EQ(pSplit->SplitCell(0, 1, 3), 0);
    pSplit->RebuildMergeLinks();
    pSplit->RecalcLayout();
    ASSERT_EQ(pSplit->GetColumnCount(), 3);
    // 1600 does not divide by 3: two columns get 533 and the last takes the remainder, 534, so the
    // sum stays 1600.
    EXPECT_EQ(pSplit->GetCell(0)->GetAttr().nWidth, 533);
    EXPECT_EQ(pSplit->GetCell(1)->GetAttr().nWidth, 533);
    EXPECT_EQ(pSplit->GetCell(2)->GetAttr().nWidth, 534);
    EXPECT_FALSE(pSplit->GetCell(1)->IsCovered());
    // A split into no rows or into 101 columns is refused with -1.
    EXPECT_EQ(pSplit->SplitCell(0, 0, 2), -1);
    EXPECT_EQ(pSplit->SplitCell(0, 1, 101), -1);
}

TEST_F(TableTest, SplittingARowSpanningCellNeedsAFittingRowCount)
{
    CTableCollect* pTable = NewTable(3, 2);
    ASSERT_NE(pTable, nullptr);
    pTable->MergeBlock(0, 1, 0);
    pTable->RebuildMergeLinks();
    pTable->RecalcLayout();
    // The cell covers two rows. Three parts do not fit them, so the split is refused with the span
    // unchanged; two parts give each row its own cell again, and cell 2, the one below, is no
    // longer covered.
    EXPECT_EQ(pTable->SplitCell(0, 3, 1), -1);
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nRowSpan, 1);
    EXPECT_EQ(pTable->SplitCell(0, 2, 1), 0);
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nRowSpan, 0);
    EXPECT_FALSE(pTable->GetCell(2)->IsCovered());
}

TEST_F(TableTest, AProportionalResizeKeepsTheLeastSizes)
{
    CTableCollect* pTable = NewTable(2, 2, 1800);
    ASSERT_NE(pTable, nullptr);
    SetColumnWidths(pTable, {1000, 1000});
    pTable->ResizeProportionally(-10000, -10000);
    for (int i = 0; i < pTable->GetCellCount(); ++i) {
        EXPECT_GE(pTable->GetCell(i)->GetAttr().nWidth, 250);
        EXPECT_GE(pTable->GetCell(i)->GetAttr().nHeight, 250);
    }
    pTable->ResizeProportionally(1000, 0);
    // The sum shows that the shrink had stopped at exactly 250 for each column: 250 + 250 + 1000 =
    // 1500.
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nWidth + pTable->GetCell(1)->GetAttr().nWidth, 1500);
}
