// The table property sheet's records: what the pages start from and what an OK puts back.

#include <gtest/gtest.h>

#include "table/TableCommands.h"
#include "table/tests/TableTestSupport.h"

using table_test::TableTest;

namespace {

// Its width of 75 and its red colour differ from a new cell's line, so finding it in a cell or
// table shows that it was written there.
LineAttr RedLine()
{
    LineAttr line;
    line.crColor = RGB(255, 0, 0);
    line.nWidth = 75;
    return line;
}

// Every entry in that state with the red line.
TABLEBORDERRECORD RecordOf(int nState)
{
    TABLEBORDERRECORD record;
    for (TABLEBORDERENTRY& entry : record.arrEntries) {
        entry.nState = nState;
        entry.line = RedLine();
    }
    return record;
}

// Compares kind, width and colour; a difference in another field of the line does not count.
bool SameLine(const LineAttr& a, const LineAttr& b)
{
    return a.byDashType == b.byDashType && a.nWidth == b.nWidth && a.crColor == b.crColor;
}

} // namespace

TEST_F(TableTest, TheSheetsRecordsStartFromTheTableAndAnUntouchedOkChangesNoBorder)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    pTable->GetAttr().arrMargins[1] = 30;
    pTable->GetAttr().nSpacing = 40;
    pTable->GetAttr().lineTop = RedLine();
    // The top edge comes as mixed and still carries the table's line, so the sheet has a line to
    // start from without asking for a change.
    const TABLEBORDERRECORD tableRecord = CTableCommands::TableBorderRecord(*pTable);
    EXPECT_EQ(tableRecord.arrEntries[kBorderTop].nState, kBorderMixed);
    EXPECT_TRUE(SameLine(tableRecord.arrEntries[kBorderTop].line, RedLine()));
    for (int nEntry : {1, 4, 6, 7, 8})  // inner lines, diagonals, the ninth
        EXPECT_EQ(tableRecord.arrEntries[nEntry].nState, kBorderMissing) << nEntry;
    const TABLENORMALRECORD normal = CTableCommands::NormalRecord(*pTable);
    // Element 1 of arrMargins is the top margin.
    EXPECT_EQ(normal.nTopMargin, 30);
    EXPECT_EQ(normal.nSpacing, 40);
    EXPECT_EQ(normal.bSpacingAllowed, 0);

    // A copy, because the reference taken after the apply shows the cell's live attributes.
    const TABLECELLATTR before = pTable->GetCell(0)->GetAttr();
    pTable->MakeCurrentCell(0);
    CTableCommands::ApplyPropertyRecords(*pTable, CTableCommands::CellBorderRecord(), tableRecord, normal);
    const TABLECELLATTR& after = pTable->GetCell(0)->GetAttr();
    EXPECT_TRUE(SameLine(after.lineLeft, before.lineLeft));
    EXPECT_TRUE(SameLine(after.lineDiagonalDown, before.lineDiagonalDown));
    EXPECT_TRUE(SameLine(pTable->GetAttr().lineTop, RedLine()));
    EXPECT_EQ(pTable->GetAttr().arrMargins[1], 30);
}

TEST_F(TableTest, SelectedCellsTakeTheCurrentCellsFillAndTheirEdgesByTheirPlaceInTheBlock)
{
    CTableCollect* pTable = NewTable(2, 3);
    ASSERT_NE(pTable, nullptr);
    pTable->MakeCurrentCell(0);
    // The border and measure records set up below are given no fill. The colour reaches cells 1
    // and 2 from the current cell, so it has to be in place before the apply.
    pTable->GetCell(0)->GetAttr().fill = SFillStyle(kFillSolid, RGB(0, 200, 0), 0, -1);
    pTable->SelectRange(0, 2);  // the first row
    // Every entry carries the red line, but a mixed one writes nothing. That is why the block's
    // right edge keeps its own line while the entries set to on and off below take effect.
    TABLEBORDERRECORD cells = RecordOf(kBorderMixed);
    cells.arrEntries[kBorderInnerVertical].nState = kBorderOn;
    cells.arrEntries[kBorderLeft].nState = kBorderOff;
    TABLEBORDERRECORD table = RecordOf(kBorderMissing);
    table.arrEntries[kBorderBottom].nState = kBorderOff;
    TABLENORMALRECORD normal = CTableCommands::NormalRecord(*pTable);
    normal.bSpacingAllowed = 1;
    CTableCommands::ApplyPropertyRecords(*pTable, cells, table, normal);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(pTable->GetCell(0, c)->GetAttr().fill.crColor, RGB(0, 200, 0));
    }
    // The inner vertical line sits between the cells; the block's own left edge goes.
    EXPECT_EQ(pTable->GetCell(0, 0)->GetAttr().lineLeft.byDashType, kDashNone);
    // The inner vertical entry is written on both sides of a boundary: as the right line of column
    // 0 and as the left line of column 1. The left line of column 0 belongs to the block's outer
    // edge and follows the left entry instead.
    EXPECT_TRUE(SameLine(pTable->GetCell(0, 0)->GetAttr().lineRight, RedLine()));
    EXPECT_TRUE(SameLine(pTable->GetCell(0, 1)->GetAttr().lineLeft, RedLine()));
    EXPECT_FALSE(SameLine(pTable->GetCell(0, 2)->GetAttr().lineRight, RedLine())) << "the right edge stays";
    EXPECT_FALSE(SameLine(pTable->GetCell(1, 0)->GetAttr().lineLeft, RedLine())) << "not selected";
    // A table edge switched off takes the entry's line without its kind.
    EXPECT_EQ(pTable->GetAttr().lineBottom.byDashType, kDashNone);
    EXPECT_EQ(pTable->GetAttr().lineBottom.crColor, RGB(255, 0, 0));
    // The record's 1 becomes a flag bit in the table's attributes.
    EXPECT_NE(pTable->GetAttr().dwFlags & kTableSpacingAllowed, 0u);
}
