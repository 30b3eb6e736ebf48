// The mouse on a table: what lies under a point, the cursor it shows, and the boundary, move
// and size drags with their limits and undo.

#include <gtest/gtest.h>

#include "mathkit/ViewHitTest.h"
#include "table/TableSettings.h"
#include "table/tests/TableTestSupport.h"

using table_test::TableTest;

// Feeds points to laid-out tables and checks what they hit, which cursor they show and what a drag
// does. HitTestHandles comes first: it records the part and cell that GetHitKind and GetHitCell
// then report, and the press, move and release follow it. Drags change widths, heights or the
// table's place within limits, 250 being the least width or height of a cell. The tests take their
// points from the table's current rectangles, so the table must be laid out before a point is
// chosen.
class TableMouseTest : public TableTest {
protected:
    // A one-row table of two columns 1000 wide, laid out.
    CTableCollect* TwoColumnsOf1000()
    {
        CTableCollect* pTable = NewTable(1, 2, 2000);
        if (pTable == nullptr)
            return nullptr;
        // The widths are set one by one, so the figures in the drag tests do not depend on how
        // NewTable shares out its width.
        pTable->SetColumnWidth(0, 1000);
        pTable->SetColumnWidth(1, 1000);
        pTable->RecalcLayout();
        return pTable;
    }
};

namespace {

// A press, a move and a release at the points, as the selection tool hands them over.
void Drag(CTableCollect* pTable, POINT ptFrom, POINT ptTo)
{
    // A failed assert returns from this helper alone, not from the calling test; the caller goes
    // on and its own checks then fail on an unchanged table.
    ASSERT_NE(pTable->HitTestHandles(&ptFrom, 0), 0);
    pTable->OnLButtonDown(0, ptFrom.x, ptFrom.y);
    pTable->OnMouseMove(0, ptTo.x, ptTo.y);
    pTable->OnLButtonUp(0, ptTo.x, ptTo.y);
}

// The point on the right edge of the cell, halfway down.
POINT RightEdgeOf(const CTableCell* pCell)
{
    // Halfway down keeps the point clear of the row boundaries, which would otherwise compete for
    // the hit near a corner.
    const RECT& rc = pCell->GetRect();
    return POINT{rc.right, (rc.top + rc.bottom) / 2};
}

POINT BottomEdgeOf(const CTableCell* pCell)
{
    const RECT& rc = pCell->GetRect();
    return POINT{(rc.left + rc.right) / 2, rc.bottom};
}

} // namespace

TEST_F(TableMouseTest, PointsRightOfARowPutTheCaretAtItsEndWithinTheBand)
{
    CTableCollect* pTable = NewTable(3, 3);
    ASSERT_NE(pTable, nullptr);
    pTable->RecalcLayout();
    const RECT rc = pTable->GetTableRect();
    const int yRow1 = (pTable->GetCell(1, 0)->GetRect().top + pTable->GetCell(1, 0)->GetRect().bottom) / 2;
    const int yRow2 = (pTable->GetCell(2, 0)->GetRect().top + pTable->GetCell(2, 0)->GetRect().bottom) / 2;
    struct Case {
        POINT pt;
        int nKind;   // 0 for a miss
        int nCell;
    };
    // The band beside the table ends somewhere between 40 and 60 units, so each side is tried with
    // both distances. Right of row 1 the answer is cell 6, the first cell of the next row; row 2
    // has no next row and answers with its own last cell, 8.
    const Case kCases[] = {
        {{rc.right + 40, yRow1}, kTableHitRightOfRow, 6},
        {{rc.right + 40, yRow2}, kTableHitRightOfRow, 8},
        {{rc.right + 60, yRow1}, 0, 0},
        {{rc.left - 40, yRow1}, kTableHitLeftOfTable, 0},
        {{(rc.left + rc.right) / 2 + 7, rc.top - 40}, kTableHitLeftOfTable, 0},
        {{(rc.left + rc.right) / 2 + 7, rc.top - 60}, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "point " << c.pt.x << ", " << c.pt.y);
        const int nAnswer = pTable->HitTestHandles(&c.pt, 0);
        if (c.nKind == 0) {
            // After a miss the recorded kind and cell are not looked at.
            EXPECT_EQ(nAnswer, 0);
            continue;
        }
        EXPECT_EQ(nAnswer, kTableHitUnselected);
        if (c.pt.y < rc.top)
            continue;   // above the table the hit goes to the part level with it
        EXPECT_EQ(pTable->GetHitKind(), c.nKind);
        EXPECT_EQ(pTable->GetHitCell(), c.nCell);
    }
}

TEST_F(TableMouseTest, EachPartOfATableShowsItsCursor)
{
    CTableCollect* pTable = NewTable(3, 3);
    ASSERT_NE(pTable, nullptr);
    pTable->RecalcLayout();
    const POINT ptRowBoundary = BottomEdgeOf(pTable->GetCell(0, 1));
    ASSERT_NE(pTable->HitTestHandles(&ptRowBoundary, 0), 0);
    EXPECT_EQ(pTable->GetHitKind(), kTableHitRowBoundary);
    EXPECT_EQ(pTable->GetCursorForPoint(ptRowBoundary), 36);

    const RECT rcSize = pTable->GetSizeHandleRect();
    // One unit in from the corner is certain to be inside the handle and not on its border.
    const POINT ptSize{rcSize.left + 1, rcSize.top + 1};
    ASSERT_NE(pTable->HitTestHandles(&ptSize, 0), 0);
    EXPECT_EQ(pTable->GetHitKind(), kTableHitSizeHandle);
    EXPECT_EQ(pTable->GetCursorForPoint(ptSize), 3);

    const POINT ptColumn = RightEdgeOf(pTable->GetCell(1, 0));
    ASSERT_NE(pTable->HitTestHandles(&ptColumn, 0), 0);
    EXPECT_EQ(pTable->GetHitKind(), kTableHitColumnBoundary);
    EXPECT_EQ(pTable->GetHitCell(), 3);
    EXPECT_EQ(pTable->GetCursorForPoint(ptColumn), 37);

    SetTableToolMode(kTableToolDrawLines);
    // The point and the hit are the same as before; the tool mode alone replaces the boundary's
    // cursor.
    EXPECT_EQ(pTable->GetCursorForPoint(ptColumn), 11);
    SetTableToolMode(kTableToolErase);
    EXPECT_EQ(pTable->GetCursorForPoint(ptColumn), 39);
    // The mode is set by a free function and belongs to no table, so it has to be put back for
    // later tests. The checks since it was changed do not end the test, so this line is reached
    // even when one of them fails.
    SetTableToolMode(kTableToolNormal);
}

TEST_F(TableMouseTest, ColumnBoundaryDragsMoveWidthBetweenNeighboursButLeaveNoneBelowTheLeast)
{
    struct Case {
        int nColumn;   // the boundary on the right of this column
        int dx;
        int nLeft;
        int nRight;
    };
    // Moving by 900 would leave the neighbour 100, so the drag stops at 250 and the pair still
    // adds up to 2000. The last column has no neighbour to give width to: pulled in by 5000 it
    // shrinks to 250 alone, and the first column keeps its 1000.
    const Case kCases[] = {
        {0, 300, 1300, 700},
        {0, 900, 1750, 250},
        {0, -900, 250, 1750},
        {1, -5000, 1000, 250},   // the last column's right edge
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "column " << c.nColumn << " by " << c.dx);
        // Each case gets a new table, since the widths left by one drag would be the start of the
        // next.
        CTableCollect* pTable = TwoColumnsOf1000();
        ASSERT_NE(pTable, nullptr);
        const POINT pt = RightEdgeOf(pTable->GetCell(0, c.nColumn));
        Drag(pTable, pt, POINT{pt.x + c.dx, pt.y});
        EXPECT_EQ(pTable->GetColumnWidth(0), c.nLeft);
        EXPECT_EQ(pTable->GetColumnWidth(1), c.nRight);
    }
}

TEST_F(TableMouseTest, ARowBoundaryDragSetsTheRowHeightAndOneUndoPutsItBack)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    pTable->SetRowHeight(0, 500);
    pTable->RecalcLayout();
    const int nBefore = pTable->GetCell(0, 0)->GetAttr().nHeight;
    const POINT pt = BottomEdgeOf(pTable->GetCell(0, 0));
    // 500 - 400 would be 100, below the least height, so the row stops at 250. The height is
    // written to both cells of the row.
    Drag(pTable, pt, POINT{pt.x, pt.y - 400});
    EXPECT_EQ(pTable->GetCell(0, 0)->GetAttr().nHeight, 250);
    EXPECT_EQ(pTable->GetCell(0, 1)->GetAttr().nHeight, 250);
    Journal()->Undo();
    EXPECT_EQ(pTable->GetCell(0, 0)->GetAttr().nHeight, nBefore);
}

TEST_F(TableMouseTest, TheLeftEdgeMovesOnlyFarDragsAndKeepsTheRightEdge)
{
    CTableCollect* pTable = TwoColumnsOf1000();
    ASSERT_NE(pTable, nullptr);
    const RECT rcBefore = pTable->GetTableRect();
    const POINT pt{rcBefore.left, (pTable->GetCell(0)->GetRect().top + pTable->GetCell(0)->GetRect().bottom) / 2};
    // A pull of 50 counts as no drag at all, so the same starting point still lies on the edge for
    // the next one.
    Drag(pTable, pt, POINT{pt.x - 50, pt.y});
    EXPECT_EQ(pTable->GetColumnWidth(0), 1000);
    Drag(pTable, pt, POINT{pt.x - 500, pt.y});
    EXPECT_EQ(pTable->GetColumnWidth(0), 1500);
    const RECT rcAfter = pTable->GetTableRect();
    // The width added to the first column is paid for by moving the table's left side, so the
    // second column and the right edge stay where they were.
    EXPECT_EQ(rcAfter.left, rcBefore.left - 500);
    EXPECT_EQ(rcAfter.right, rcBefore.right);
    EXPECT_EQ(pTable->GetAttr().nGridOffset, -100) << "a table on the page keeps its grid where it was";

    pTable->SetSelected(TRUE);
    // The edge has moved by 500 since the first point was taken, so it has to be read again. This
    // drag takes the column from 1500 to 2000 and the offset from -100 to -600.
    const POINT ptInline{pTable->GetTableRect().left, pt.y};
    Drag(pTable, ptInline, POINT{ptInline.x - 500, pt.y});
    EXPECT_EQ(pTable->GetColumnWidth(0), 2000);
    EXPECT_EQ(pTable->GetAttr().nGridOffset, -600) << "a table held in a text moves its grid";
    pTable->SetSelected(FALSE);
}

TEST_F(TableMouseTest, TheSizeHandleStopsWhereEveryCellIsAtItsLeast)
{
    CTableCollect* pTable = NewTable(2, 3, 3000);
    ASSERT_NE(pTable, nullptr);
    pTable->SetRowHeight(0, 500);
    pTable->SetRowHeight(1, 500);
    pTable->RecalcLayout();
    // Makes sure that the content has not pushed the rows above the 500 asked for, which would
    // change where the handle sits.
    ASSERT_EQ(Height(pTable->GetTableRect()), 1000);
    const RECT rcSize = pTable->GetSizeHandleRect();
    const POINT pt{rcSize.left + 1, rcSize.top + 1};
    ASSERT_NE(pTable->HitTestHandles(&pt, 0), 0);
    ASSERT_EQ(pTable->GetHitKind(), kTableHitSizeHandle);
    pTable->OnLButtonDown(0, pt.x, pt.y);
    // The pull is far larger than the table in both directions, so both limits are met in one
    // drag.
    pTable->OnMouseMove(0, pt.x - 5000, pt.y - 5000);
    pTable->OnLButtonUp(0, pt.x - 5000, pt.y - 5000);
    for (int i = 0; i < pTable->GetCellCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pTable->GetCell(i)->GetAttr().nWidth, 250);
        EXPECT_EQ(pTable->GetCell(i)->GetAttr().nHeight, 250);
    }
}

TEST_F(TableMouseTest, TheMoveHandleSelectsEveryCellAndStopsAtThePagesLeftMargin)
{
    CTableCollect* pTable = NewTable(2, 2, 2000);
    ASSERT_NE(pTable, nullptr);
    pTable->RecalcLayout();
    const RECT rcMove = pTable->GetMoveHandleRect();
    const POINT pt{rcMove.left + 1, rcMove.top + 1};
    ASSERT_NE(pTable->HitTestHandles(&pt, 0), 0);
    ASSERT_EQ(pTable->GetHitKind(), kTableHitMoveHandle);
    pTable->OnLButtonDown(0, pt.x, pt.y);
    // The press alone selects all four cells, before any movement.
    EXPECT_EQ(pTable->GetSelectedCount(), 4);
    // No move event is sent: the release position by itself places the table. It lies far to the
    // left, so the table stops with its left side at 100.
    pTable->OnLButtonUp(0, pt.x - 100000, pt.y + 300);
    EXPECT_EQ(pTable->GetTableRect().left, 100);
}

TEST_F(TableMouseTest, ATableHeldInATextRefusesAFarDropOfItsMoveHandle)
{
    CTableCollect* pTable = NewTable(2, 2, 2000);
    ASSERT_NE(pTable, nullptr);
    pTable->RecalcLayout();
    pTable->SetSelected(TRUE);
    const RECT rcBefore = pTable->GetTableRect();
    const RECT rcMove = pTable->GetMoveHandleRect();
    const POINT pt{rcMove.left + 1, rcMove.top + 1};
    ASSERT_NE(pTable->HitTestHandles(&pt, 0), 0);
    ASSERT_EQ(pTable->GetHitKind(), kTableHitMoveHandle);
    pTable->OnLButtonDown(0, pt.x, pt.y);
    // EndMoving is called directly because its answer matters here: it returns FALSE for a drop
    // 1100 lower, and the table stays where it was.
    EXPECT_FALSE(pTable->EndMoving(POINT{pt.x, pt.y + 1100}));
    EXPECT_EQ(pTable->GetTableRect().top, rcBefore.top);
    pTable->SetSelected(FALSE);
}
