/*
 * Checks a new cell's defaults, the way a width is shared out among the columns of a grid, and the
 * building of a table from an insert record. The cell is made directly on the fixture's document,
 * while the grids are built in loose tables the fixture supplies.
 */
#include "table/TableCollect.h"

#include <gtest/gtest.h>

#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/tests/TableTestSupport.h"
#include "view/ObjCreateToolSites.h"

using table_test::TableTest;

TEST_F(TableTest, ANewCellHasItsDefaultsAndItsTextFrame)
{
    CTableCell cell(m_pDoc.get());
    const TABLECELLATTR& attr = cell.GetAttr();
    EXPECT_EQ(attr.nLeftInset, 100);
    EXPECT_EQ(attr.nTopInset, 0);
    EXPECT_EQ(attr.nRightInset, 100);
    EXPECT_EQ(attr.nBottomInset, 0);
    EXPECT_FALSE(cell.HasAreas());
    EXPECT_EQ(cell.m_nMasterIndex, -1);
    EXPECT_TRUE(cell.m_bDrawLeft && cell.m_bDrawTop && cell.m_bDrawRight && cell.m_bDrawBottom);
    EXPECT_EQ(attr.lineDiagonalDown.byDashType, 0);
    EXPECT_EQ(attr.lineDiagonalUp.byDashType, 0);
    EXPECT_EQ(attr.lineLeft.byDashType, 1);
    EXPECT_EQ(attr.lineLeft.nWidth, 25u);
    ASSERT_NE(cell.GetTextFrame(), nullptr);
    const RECT& rc = cell.GetTextFrame()->GetBoundsRect();
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, 300);
    EXPECT_EQ(cell.GetTextFrame()->GetCapabilities(), 0u);
    EXPECT_NE(cell.GetTextFrame()->GetStateFlags() & 0x10000, 0u);
}

TEST_F(TableTest, CreateGridSharesTheWidthOutWithTheWiderColumnsOnTheRight)
{
    struct GridCase {
        int nWidth;
        int nRows;
        int nColumns;
        int nTableWidth;
        std::vector<int> arrColumns;
    };
    // The table comes out 200 wider than the width asked for: 1700 gives 1900, and 1900 / 3 is 633
    // with 1 left over, which goes to the last column. Four columns in 600 would get 800 / 4 = 200
    // each, but they come out at 250, so the table grows to 1000. Zero rows or columns count as
    // one.
    const GridCase kCases[] = {
        {1700, 1, 3, 1900, {633, 633, 634}},
        {1000, 2, 3, 1200, {400, 400, 400}},
        {1001, 1, 3, 1201, {400, 400, 401}},
        {600, 1, 4, 1000, {250, 250, 250, 250}},
        {1000, 0, 0, 1200, {1200}},
    };
    for (const GridCase& test : kCases) {
        SCOPED_TRACE(test.nWidth);
        CTableCollect* pTable = NewLooseTable();
        ASSERT_NE(pTable, nullptr);
        pTable->CreateGrid(test.nWidth, test.nRows, test.nColumns);
        EXPECT_EQ(pTable->GetAttr().nGridOffset, -100);
        EXPECT_EQ(pTable->GetAttr().nWidth, test.nTableWidth);
        ASSERT_EQ(pTable->GetColumnCount(), static_cast<int>(test.arrColumns.size()));
        EXPECT_EQ(pTable->GetRowCount(), std::max(test.nRows, 1));
        for (int c = 0; c < pTable->GetColumnCount(); ++c)
            EXPECT_EQ(pTable->GetCell(0, c)->GetAttr().nWidth, test.arrColumns[c]);
        EXPECT_EQ(pTable->GetAttr().nSpacing, 50);
        EXPECT_EQ(pTable->GetAttr().dwFlags & kTableSpacingAllowed, 0u);
    }
}

TEST_F(TableTest, TheInsertRecordPlacesAndSizesTheTableAndItIsNamedByItsId)
{
    CTableCollect* pTable = NewLooseTable();
    ASSERT_NE(pTable, nullptr);
    // A missing record is refused, and the same table can still be built afterwards.
    EXPECT_FALSE(pTable->CreateFromRecord(nullptr, 1000));
    CREATETABLESTRUCT create;
    create.nColumns = 4;
    create.nRows = 2;
    create.rcPlacement = RECT{500, 400, 2500, 900};
    // The placement rectangle decides the width, not the 9999 passed in: 2500 - 500 = 2000, plus
    // 200 gives 2200, or 550 for each of the four columns.
    ASSERT_TRUE(pTable->CreateFromRecord(&create, 9999));
    RECT rc{};
    pTable->GetBounds(&rc);
    EXPECT_EQ(rc.left, 500);
    EXPECT_EQ(rc.top, 400);
    EXPECT_EQ(Width(rc), 2200);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(pTable->GetCell(1, c)->GetAttr().nWidth, 550);
    pTable->SetObjectIdDirect(3);
    CString strName;
    pTable->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"表格 3"));
    EXPECT_EQ(pTable->GetCapabilities(), 0u);
}
