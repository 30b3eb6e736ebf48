// Keys, the caret between cells and the cell selection.

#include <gtest/gtest.h>

#include <vector>

#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "table/TableSelection.h"
#include "table/tests/TableTestSupport.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

using table_test::TableTest;

namespace {

constexpr WPARAM kKeyTab = 9;
constexpr WPARAM kKeyEnter = 13;
constexpr WPARAM kKeyLeft = 37;
constexpr WPARAM kKeyUp = 38;
constexpr WPARAM kKeyRight = 39;

std::vector<int> SelectionOf(const CTableSelection& selection)
{
    std::vector<int> arr;
    for (int i = 0; i < selection.GetSelectedCount(); ++i)
        arr.push_back(selection.GetAt(i));
    return arr;
}

// Answers -1 when the current text has no editing state, which keeps that case apart from a caret
// at index 0.
int CaretOf(CTableCollect* pTable)
{
    CTextState* pState = pTable->GetCurrentText()->GetTextState();
    return pState != nullptr ? pState->GetCaretIndex() : -1;
}

// A page the caret can leave the table into; it answers the caret messages as told.
class CAnsweringParent : public CDrawableObj {
public:
    LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the answer is chosen, so the list also holds the messages that go on to the
        // base class.
        arrMessages.push_back(nMessage);
        if (nMessage >= 1290 && nMessage <= 1293)
            return nAnswer;
        return CDrawableObj::OnObjectMessage(nMessage, wParam, lParam);
    }
    std::vector<UINT> arrMessages;
    LONG nAnswer = 0;
};

} // namespace

TEST(TableSelection, ToggleAndNormalizeKeepTheirRules)
{
    CTableSelection selection;
    // Toggle answers positions: 7 goes to 0 and 1 to position 1. Adding 7 again changes nothing,
    // and neither does removing it, because it is the first selected cell.
    EXPECT_EQ(selection.Toggle(7, TRUE), 0);
    EXPECT_EQ(selection.Toggle(1, TRUE), 1);
    EXPECT_EQ(selection.Toggle(7, TRUE), -1);
    EXPECT_EQ(selection.Toggle(7, FALSE), -1);
    EXPECT_TRUE(selection.Contains(7));
    // With three columns, 7 is row 2, column 1 and 1 is row 0, column 1. The block is column 1
    // over three rows, so 4 joins, and the order of selection gives way to row order.
    selection.NormalizeToBlock(3);
    EXPECT_EQ(SelectionOf(selection), (std::vector<int>{1, 4, 7}));
    selection.RemoveAll();
    selection.Add(5);
    selection.Add(1);
    // Cell 5 is row 1, column 2 and cell 1 is row 0, column 1, so rows 0 to 1 and columns 1 to 2
    // are filled with 1, 2, 4 and 5.
    selection.NormalizeToBlock(3);
    EXPECT_EQ(SelectionOf(selection), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(selection.Toggle(2, FALSE), 1);
    EXPECT_EQ(SelectionOf(selection), (std::vector<int>{1, 4, 5}));
}

TEST_F(TableTest, ASelectionIsRectangularOnlyAsAWholeBlockInRowOrder)
{
    CTableCollect* pTable = NewTable(3, 3);
    ASSERT_NE(pTable, nullptr);
    for (int i : {0, 1, 3, 4})
        pTable->Add(i);
    RECT block{};
    // The bounds are inclusive: right and bottom are 1, the last column and row of the 2 by 2
    // block.
    ASSERT_TRUE(pTable->IsSelectionRectangular(&block));
    EXPECT_EQ(block.left, 0);
    EXPECT_EQ(block.top, 0);
    EXPECT_EQ(block.right, 1);
    EXPECT_EQ(block.bottom, 1);
    pTable->RemoveAll();
    for (int i : {0, 1, 4})
        pTable->Add(i);
    // Cell 3 is missing from the same block.
    EXPECT_FALSE(pTable->IsSelectionRectangular(&block));

    pTable->RemoveAll();
    // Cell 4 now covers rows 1 to 2 and columns 1 to 2. Selecting 3 to 4 therefore brings in the
    // covered cells 5, 7 and 8, but not cell 6 below cell 3.
    pTable->MergeBlock(4, 1, 1);
    pTable->RebuildMergeLinks();
    pTable->SelectRange(3, 4);
    EXPECT_EQ(SelectionOf(*pTable), (std::vector<int>{3, 4, 5, 7, 8}));
    // The bounds may come in either order: 2 and 1 select columns 1 and 2.
    pTable->SelectColumns(2, 1);
    EXPECT_EQ(SelectionOf(*pTable), (std::vector<int>{1, 2, 4, 5, 7, 8}));
    pTable->SelectRows(2, 2);
    EXPECT_EQ(SelectionOf(*pTable), (std::vector<int>{6, 7, 8}));
}

TEST_F(TableTest, TabInTheLastCellAddsARowAndStartsItsFirstCell)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    pTable->SendObjectMessage(kObjMsgActivate, 0, 1);
    // The three Tabs go to cell 1, to the end of row 0 and to cell 2.
    for (int i = 0; i < 3; ++i)
        pTable->OnKeyDown(kKeyTab, 1, 0);
    // Tab stops at the end of each row first.
    EXPECT_EQ(pTable->GetCurrentCell(), 2);
    pTable->OnKeyDown(kKeyTab, 1, 0);
    EXPECT_EQ(pTable->GetCurrentCell(), 3);
    // The first Tab stops at the end of the last row. The second adds row 2 and enters its first
    // cell, 2 × 2 = 4.
    pTable->OnKeyDown(kKeyTab, 1, 0);
    pTable->OnKeyDown(kKeyTab, 1, 0);
    EXPECT_EQ(pTable->GetRowCount(), 3);
    EXPECT_EQ(pTable->GetCurrentCell(), 4);
    EXPECT_EQ(pTable->GetCaretPlace(), kCaretInCell);
    EXPECT_EQ(CaretOf(pTable), 0);
}

TEST_F(TableTest, RightStopsAtTheEndOfTheRowAndEnterThereAddsARow)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    pTable->SendObjectMessage(kObjMsgActivate, 0, 1);
    pTable->MakeCurrentCell(1);
    Type(pTable, u"ab");
    pTable->OnKeyDown(kKeyRight, 1, 0);
    EXPECT_EQ(pTable->GetCaretPlace(), kCaretAtRowEnd);
    // At the end of row 0 the current cell is already the first cell of row 1. The index stays 2
    // when Right enters that cell, so only the caret place tells the two apart.
    EXPECT_EQ(pTable->GetCurrentCell(), 2);
    pTable->OnKeyDown(kKeyRight, 1, 0);
    EXPECT_EQ(pTable->GetCaretPlace(), kCaretInCell);
    EXPECT_EQ(pTable->GetCurrentCell(), 2);

    // Left at the start of row 1 goes to the end of row 0; Enter there inserts row 1.
    pTable->OnKeyDown(kKeyLeft, 1, 0);
    EXPECT_EQ(pTable->GetCaretPlace(), kCaretAtRowEnd);
    EXPECT_EQ(pTable->GetCurrentCell(), 2);
    // The index stays 2 but now means the first cell of the new, empty row, as the old row 1 has
    // moved down.
    pTable->OnKeyDown(kKeyEnter, 1, 0);
    EXPECT_EQ(pTable->GetRowCount(), 3);
    EXPECT_EQ(pTable->GetCurrentCell(), 2);
    EXPECT_EQ(TextOf(pTable->GetCell(1)), u"ab");
    EXPECT_EQ(TextOf(pTable->GetCell(2)), u"");
    EXPECT_TRUE(Journal()->CanUndo());
}

TEST_F(TableTest, RightAtTheEndOfAMergedCellGoesPastItsBlock)
{
    CTableCollect* pTable = NewTable(1, 3);
    ASSERT_NE(pTable, nullptr);
    pTable->MergeBlock(0, 0, 1);
    pTable->RebuildMergeLinks();
    pTable->SendObjectMessage(kObjMsgActivate, 0, 1);
    // The cell is empty, so the caret is already at its end. Cell 1 is covered by the merge and is
    // passed over.
    pTable->OnKeyDown(kKeyRight, 1, 0);
    EXPECT_EQ(pTable->GetCurrentCell(), 2);
}

TEST_F(TableTest, UpInTheFirstRowAnswersWhatTheParentAnswers)
{
    CAnsweringParent parent;
    CTableCollect* pTable = NewLooseTable();
    ASSERT_NE(pTable, nullptr);
    pTable->CreateGrid(2000, 2, 2);
    pTable->SetParent(&parent);
    for (LONG nAnswer : {0, 1}) {
        parent.nAnswer = nAnswer;
        EXPECT_EQ(pTable->MoveUpRow(), nAnswer);
    }
    ASSERT_FALSE(parent.arrMessages.empty());
    EXPECT_EQ(parent.arrMessages.back(), 1293u);
    pTable->MakeCurrentCell(3);
    // Cell 3 has a row above it, so the caret moves within the table to cell 3 - 2 = 1.
    EXPECT_EQ(pTable->MoveUpRow(), 1);
    EXPECT_EQ(pTable->GetCurrentCell(), 1);
    // The parent is a local of this test, so the table must not go on pointing to it after the
    // end.
    pTable->SetParent(nullptr);
}

TEST_F(TableTest, FormattingGoesToEveryWholeSelectedCell)
{
    CTableCollect* pTable = NewTable(1, 2);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(0), u"ab");
    TypeInto(pTable->GetCell(1), u"cd");
    pTable->SelectRow(0);
    EXPECT_EQ(pTable->SendObjectMessage(2060, 0, 0), 3);
    // The message goes on to the text of each selected cell: both frames answer 2 to 2060
    // afterwards, where the table answered 3 before.
    pTable->SendObjectMessage(2054, 2, 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(pTable->GetCell(i)->GetTextFrame()->SendObjectMessage(2060, 0, 0), 2) << i;
    // Typing ends a cell selection.
    pTable->OnChar(u'x');
    EXPECT_FALSE(pTable->HasSelectedCells());
}

TEST_F(TableTest, DeleteWithAWholeRowSelectedDeletesTheRow)
{
    CTableCollect* pTable = NewTable(3, 2);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(4), u"last");
    pTable->SelectRow(1);
    // 46 is the Delete key. Row 1 goes, and the text of cell 4 is then found in cell 2.
    EXPECT_TRUE(pTable->OnKeyDown(46, 1, 0));
    EXPECT_EQ(pTable->GetRowCount(), 2);
    EXPECT_EQ(TextOf(pTable->GetCell(2)), u"last");

    TypeInto(pTable->GetCell(0), u"x");
    TypeInto(pTable->GetCell(1), u"y");
    pTable->RemoveAll();
    // One cell of two is less than a whole row, so Delete empties that cell's text and leaves its
    // neighbour alone.
    pTable->Add(0);
    EXPECT_TRUE(pTable->OnKeyDown(46, 1, 0));
    EXPECT_EQ(TextOf(pTable->GetCell(0)), u"");
    EXPECT_EQ(TextOf(pTable->GetCell(1)), u"y");
}
