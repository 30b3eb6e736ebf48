// The table's layout, its shared edges and the changes of its grid.

#include <gtest/gtest.h>

#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/TableCollect.h"
#include "table/tests/TableTestSupport.h"
#include "text/TextEditObj.h"

using table_test::TableTest;

namespace {

void SetColumnWidths(CTableCollect* pTable, std::initializer_list<int> widths)
{
    for (int r = 0; r < pTable->GetRowCount(); ++r) {
        int c = 0;
        for (int nWidth : widths)
            pTable->GetCell(r, c++)->GetAttr().nWidth = nWidth;
    }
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
    EXPECT_EQ(pTable->GetAttr().nWidth, 2150);
    EXPECT_EQ(pTable->GetAttr().nHeight, 2 * 600 + 3 * 50);
    const RECT rcBounds = pTable->GetBoundsRect();
    EXPECT_EQ(pTable->GetCell(1, 1)->GetRect().left, rcBounds.left + 50 + 1000 + 50);
    EXPECT_EQ(pTable->GetCell(1, 1)->GetRect().top, rcBounds.top + 50 + 600 + 50);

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
    pCell->GetAttr().nTopInset = pCell->GetAttr().nBottomInset = 0;
    const int nContent = pCell->GetText()->GetContentHeight();
    pCell->SetVerticalAlignment(1);
    pCell->PlaceAt(POINT{0, 1000}, nullptr);
    pCell->ResizeTo(Width(pCell->GetRect()), nContent + 700);
    EXPECT_EQ(pCell->GetTextFrame()->GetBoundsRect().top, 1000 + 350);
    pCell->SetVerticalAlignment(2);
    pCell->ResizeTo(Width(pCell->GetRect()), nContent + 700);
    EXPECT_EQ(pCell->GetTextFrame()->GetBoundsRect().top, 1000 + 700);
    pCell->SetVerticalAlignment(1);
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
    EXPECT_EQ(pTable->GetCell(0)->GetRect().bottom, pTable->GetCell(1)->GetRect().bottom);
    EXPECT_EQ(pTable->GetCell(2)->GetRect().top, pTable->GetCell(0)->GetRect().bottom);
}

TEST_F(TableTest, ABlockOverThreeRowsMakesOnlyItsLastRowTallEnough)
{
    CTableCollect* pTable = NewTable(3, 2, 2000);
    ASSERT_NE(pTable, nullptr);
    for (int r = 0; r < 3; ++r)
        pTable->SetRowHeight(r, 600);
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
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nRowSpan, 2);

    CTableCollect* pWide = NewTable(2, 3);
    ASSERT_NE(pWide, nullptr);
    pWide->MergeBlock(0, 0, 1);
    pWide->RebuildMergeLinks();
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
    ASSERT_TRUE(pTable->DeleteRow(1));
    pTable->RebuildMergeLinks();
    EXPECT_EQ(pTable->GetRowCount(), 2);
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nRowSpan, 1);
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nColumnSpan, 1);

    CTableCollect* pSingle = NewTable(2, 1);
    ASSERT_NE(pSingle, nullptr);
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
    EXPECT_EQ(pSplit->GetCell(0)->GetAttr().nWidth, 533);
    EXPECT_EQ(pSplit->GetCell(1)->GetAttr().nWidth, 533);
    EXPECT_EQ(pSplit->GetCell(2)->GetAttr().nWidth, 534);
    EXPECT_FALSE(pSplit->GetCell(1)->IsCovered());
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
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nWidth + pTable->GetCell(1)->GetAttr().nWidth, 1500);
}
