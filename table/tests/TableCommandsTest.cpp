// The editing view's table commands on a table, and the two cell dialogs they ask.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "framework/UndoRedo.h"
#include "text/ParaInfo.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "table/TableCellDialogs.h"
#include "table/TableCommands.h"
#include "table/tests/TableTestSupport.h"

using table_test::TableTest;

namespace {

// Dereferences the registered site, so one has to be installed before a test calls this.
CTableCommandSite& Commands()
{
    return *GetTableCommandSite();
}

} // namespace

TEST_F(TableTest, TheViewsTableCommandsReachTheTable)
{
    EXPECT_NE(dynamic_cast<CTableCommands*>(GetTableCommandSite()), nullptr);
}

TEST_F(TableTest, InsertedRowsAndColumnsGoBesideTheCurrentCellAndOneUndoTakesEachAway)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    // Cell 3 is row 1, column 1 (1 × 2 + 1). Its text marks it, so its moves can be followed
    // through the edits.
    TypeInto(pTable->GetCell(3), u"d");
    pTable->MakeCurrentCell(3);
    Commands().InsertRow(pTable, /*bBelow=*/FALSE);
    ASSERT_EQ(pTable->GetRowCount(), 3);
    EXPECT_EQ(TextOf(pTable->GetCell(2, 1)), u"d") << "the new row went above the current one";
    Commands().InsertColumn(pTable, /*bRight=*/TRUE);
    ASSERT_EQ(pTable->GetColumnCount(), 3);
    EXPECT_EQ(TextOf(pTable->GetCell(2, 1)), u"d");
    EXPECT_EQ(TextOf(pTable->GetCell(2, 2)), u"") << "the new column went right of the current one";

    // Each command is one undo step, taken back in reverse: first the column goes, then the row,
    // and the marked cell is number 3 again.
    Journal()->Undo();
    EXPECT_EQ(pTable->GetColumnCount(), 2);
    Journal()->Undo();
    EXPECT_EQ(pTable->GetRowCount(), 2);
    EXPECT_EQ(TextOf(pTable->GetCell(3)), u"d");
}

TEST_F(TableTest, DeletingRowsTakesEverySelectedRowButNeverTheWholeTable)
{
    CTableCollect* pTable = NewTable(3, 2);
    ASSERT_NE(pTable, nullptr);
    // Cell 4 is row 2, column 0 (2 × 2 + 0). When row 1 goes it moves up to row 1 and becomes cell
    // 2.
    TypeInto(pTable->GetCell(4), u"last");
    pTable->SelectRow(1);
    Commands().DeleteRows(pTable);
    ASSERT_EQ(pTable->GetRowCount(), 2);
    EXPECT_EQ(TextOf(pTable->GetCell(2)), u"last");

    pTable->SelectTable();
    Commands().DeleteRows(pTable);
    EXPECT_EQ(pTable->GetRowCount(), 2) << "deleting every row is the table's deletion, the view's";
    // RemoveAll empties the cell selection, not the table. Without it all cells would still be
    // selected, and the column command is meant to work from the current cell, which lies in
    // column 1.
    pTable->RemoveAll();
    pTable->MakeCurrentCell(1);
    Commands().DeleteColumns(pTable);
    EXPECT_EQ(pTable->GetColumnCount(), 1);
}

TEST_F(TableTest, ARectangularSelectionMergesAndSplitProposesTheCellsSpan)
{
    CTableCollect* pTable = NewTable(3, 4);
    ASSERT_NE(pTable, nullptr);
    pTable->SelectRange(0, 6);   // rows 0-1, columns 0-2
    ASSERT_TRUE(Commands().CanMerge(pTable));
    EXPECT_TRUE(Commands().IsMergedBlockSelected(pTable)) << "split waits until no cells are selected";
    Commands().Merge(pTable);
    // The stored spans count the rows and columns beyond the first, so a block of 2 by 3 is kept
    // as 1 and 2. GetCurrentCellSpan below answers the full size, 2 and 3.
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nRowSpan, 1);
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nColumnSpan, 2);
    pTable->RemoveAll();
    pTable->MakeCurrentCell(0);
    int nRows = 0;
    int nColumns = 0;
    Commands().GetCurrentCellSpan(pTable, &nRows, &nColumns);
    EXPECT_EQ(nRows, 2);
    EXPECT_EQ(nColumns, 3);
    // The last cell lies outside the merged block, so it answers 1 by 1 and both variables are
    // overwritten.
    pTable->MakeCurrentCell(11);
    Commands().GetCurrentCellSpan(pTable, &nRows, &nColumns);
    EXPECT_EQ(nRows, 1);
    EXPECT_EQ(nColumns, 1);
}

TEST_F(TableTest, ASplitTheTableRefusesRecordsNothing)
{
    CTableCollect* pTable = NewTable(3, 1);
    ASSERT_NE(pTable, nullptr);
    // Cell 0 takes in the two rows below it, again given as rows beyond the first. The merge links
    // are rebuilt after the spans change and before the table is used.
    pTable->MergeBlock(0, 2, 0);
    pTable->RebuildMergeLinks();
    pTable->MakeCurrentCell(0);
    // Merging directly on the table records no undo step, so a step found later can only come from
    // the split command.
    ASSERT_FALSE(Journal()->CanUndo());
    // A cell over three rows splits into one or three rows, which rules out 2 and 256. The other
    // two pairs fail on their columns: 0 is too few, and 101 is one more than the 100 the split
    // dialog allows.
    for (const auto& [nRows, nColumns] : {std::pair{2, 1}, std::pair{1, 0}, std::pair{1, 101}, std::pair{256, 1}}) {
        SCOPED_TRACE(testing::Message() << nRows << " x " << nColumns);
        Commands().Split(pTable, nRows, nColumns);
        EXPECT_FALSE(Journal()->CanUndo());
        EXPECT_EQ(pTable->GetCell(0)->GetAttr().nRowSpan, 2);
    }
    // Three rows take the merge apart, so the span falls to 0, and the second column widens the
    // grid from one column to two.
    Commands().Split(pTable, 3, 2);
    EXPECT_TRUE(Journal()->CanUndo());
    EXPECT_EQ(pTable->GetColumnCount(), 2);
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nRowSpan, 0);
}

TEST_F(TableTest, DistributingGivesEveryColumnTheAverageWidth)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    // Each cell stores a width of its own, so both rows are set alike before the layout is
    // recalculated. The average expected below is (1000 + 1600) / 2 = 1300.
    for (int r = 0; r < 2; ++r) {
        pTable->GetCell(r, 0)->GetAttr().nWidth = 1000;
        pTable->GetCell(r, 1)->GetAttr().nWidth = 1600;
    }
    pTable->RecalcLayout();
    Commands().DistributeColumns(pTable);
    for (int i = 0; i < pTable->GetCellCount(); ++i)
        EXPECT_EQ(pTable->GetCell(i)->GetAttr().nWidth, 1300);
    Journal()->Undo();
    EXPECT_EQ(pTable->GetCell(1)->GetAttr().nWidth, 1600);
}

namespace table_cell_dialog_test {

CHeadlessHost& Host() { return CHeadlessHost::Get(); }

class TableCellDialogTest : public ::testing::Test {
protected:
    // The host is shared by the tests, so message boxes recorded by an earlier one must go before
    // this one counts its own.
    void SetUp() override { Host().Reset(); }
    void TearDown() override { Host().Reset(); }
    static int IntOf(HWND hDlg, UINT nID) { return static_cast<int>(GetDlgItemInt(hDlg, static_cast<int>(nID), nullptr, TRUE)); }
    // The dialog checks a number when its edit loses the focus. The focus therefore enters the
    // edit first and moves on to nNext after the text is set.
    static void TypeAndLeave(HWND hDlg, UINT nID, LPCWSTR pszText, UINT nNext)
    {
        SetFocus(GetDlgItem(hDlg, static_cast<int>(nID)));
        SetDlgItemTextW(hDlg, static_cast<int>(nID), pszText);
        SetFocus(GetDlgItem(hDlg, static_cast<int>(nNext)));
    }
};

TEST_F(TableCellDialogTest, ACellOverThreeRowsSplitsIntoOneOrThreeRowsAndWarnsOtherwise)
{
    SPLITECELLSTRUCT record{3, 1, 3, 1};
    int nShownAfterWarning = 0;
    // The dialog call below returns only once the dialog is closed. The input is therefore queued
    // first and runs while the dialog is the active window.
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        TypeAndLeave(hDlg, kIdcSplitRows, u"2", kIdcSplitColumns);
        nShownAfterWarning = IntOf(hDlg, kIdcSplitRows);
        TypeAndLeave(hDlg, kIdcSplitRows, u"1", kIdcSplitColumns);
        TypeAndLeave(hDlg, kIdcSplitColumns, u"150", kIdcSplitRows);
        // Posted and not sent, so this step comes to its end before the dialog handles OK.
        PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(ShowSplitCellDialog(&record));
    // The 2 brought up the warning and the edit went back to 3. The 1 was accepted, and 150
    // columns were cut to 100 without a message, which leaves one box in all.
    EXPECT_EQ(nShownAfterWarning, 3);
    ASSERT_EQ(Host().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(CString(Host().GetMessageBoxes()[0].strText), CString(u"此处数值必须是：1 或者 3。"));
    EXPECT_EQ(record.nSplitRows, 1);
    EXPECT_EQ(record.nSplitColumns, 100);
    EXPECT_EQ(record.nSpannedRows, 3);
}

TEST_F(TableCellDialogTest, AOneRowCellTakesRowsUpTo255AndCancelKeepsTheRecord)
{
    SPLITECELLSTRUCT record{1, 1, 1, 2};
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        TypeAndLeave(hDlg, kIdcSplitRows, u"300", kIdcSplitColumns);
        PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    // A cell of one row has no fixed choice of row counts: 300 is cut to the limit of 255, and no
    // warning appears.
    ASSERT_TRUE(ShowSplitCellDialog(&record));
    EXPECT_EQ(record.nSplitRows, 255);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());

    // Cancel has to leave the caller's record as it was, even though the 7 was typed and its edit
    // left, so the values are kept for comparison.
    const SPLITECELLSTRUCT before = record;
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        TypeAndLeave(hDlg, kIdcSplitColumns, u"7", kIdcSplitRows);
        PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(ShowSplitCellDialog(&record));
    EXPECT_EQ(record.nSplitColumns, before.nSplitColumns);
}

TEST_F(TableCellDialogTest, TheInsertCellsDialogAnswersTheCheckedChoiceOrNone)
{
    struct Case {
        int nStart;
        int nClicked;   // -1: none clicked
        int nAnswer;
    };
    // With start 0 and no click the first choice is answered, and a click on choice 2 replaces it.
    // Start 7 matches no button, so OK finds none checked and answers kInsertCellsNone.
    for (const Case& c : {Case{0, -1, 0}, Case{0, 2, 2}, Case{7, -1, kInsertCellsNone}}) {
        SCOPED_TRACE(c.nStart * 10 + c.nClicked);
        Host().QueueStep([&] {
            HWND hDlg = GetActiveWindow();
            // The answer is the button's offset from kIdcCellsShiftRight, so choice 2 is checked
            // through that id plus 2.
            if (c.nClicked >= 0)
                CheckRadioButton(hDlg, kIdcCellsShiftRight, kIdcCellsWholeColumn, kIdcCellsShiftRight + c.nClicked);
            PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(ShowInsertCellsDialog(c.nStart), c.nAnswer);
    }
    // The dialog opens here with a valid choice, yet Cancel still answers none.
    Host().QueueStep([&] { PostMessageW(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(ShowInsertCellsDialog(1), kInsertCellsNone);
}

} // namespace table_cell_dialog_test

TEST_F(TableTest, HeadingRowsGrowToTheTouchedRowsAndShrinkBackBeforeThem)
{
    CTableCollect* pTable = NewTable(4, 1);
    ASSERT_NE(pTable, nullptr);
    // Heading rows are counted from the top, so 2 covers rows 0 and 1. With a single column the
    // cell index is also the row number: cell 3 lies outside them, cell 1 inside.
    pTable->GetAttr().nHeadingRows = 2;
    pTable->MakeCurrentCell(3);
    EXPECT_FALSE(Commands().HasHeaderRow(pTable)) << "row 3 lies past the heading rows";
    pTable->MakeCurrentCell(1);
    EXPECT_TRUE(Commands().HasHeaderRow(pTable));
    EXPECT_TRUE(Commands().IsHeaderRowRepeated(pTable));
    // The current cell is in row 1. Switching off cuts the count to the rows before it, which is
    // 1, and switching on again raises it to include that row, 1 + 1 = 2.
    Commands().ToggleHeaderRowRepeat(pTable);
    EXPECT_EQ(pTable->GetAttr().nHeadingRows, 1);
    EXPECT_FALSE(Commands().IsHeaderRowRepeated(pTable));
    Commands().ToggleHeaderRowRepeat(pTable);
    EXPECT_EQ(pTable->GetAttr().nHeadingRows, 2);
    Journal()->Undo();
    EXPECT_EQ(pTable->GetAttr().nHeadingRows, 1);
}

TEST_F(TableTest, BottomRightAlignsTheTextRightAndTheCellAtTheBottom)
{
    CTableCollect* pTable = NewTable(1, 2);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(1), u"x");
    pTable->MakeCurrentCell(1);
    // Format 9 writes to two places: the alignment of the paragraph in the cell's text, and the
    // alignment bits in the cell's own flags.
    Commands().ApplyTableFormat(pTable, 9);
    CParaInfo* pPara = pTable->GetCell(1)->GetText()->GetParaOfPosition(0);
    ASSERT_NE(pPara, nullptr);
    EXPECT_EQ(*pPara->GetAlignmentPtr(), 2);
    EXPECT_EQ(pTable->GetCell(1)->GetAttr().dwFlags & kCellAlignMask, kCellAlignBottom);
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().dwFlags & kCellAlignMask, 0u) << "only the current cell";
}

TEST_F(TableTest, ShadingFillsTheSelectedCellsOrElseTheCurrentOne)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    pTable->MakeCurrentCell(3);
    pTable->ShadeCells(RGB(1, 2, 3));
    EXPECT_EQ(pTable->GetCell(3)->GetAttr().fill.nType, kFillSolid);
    EXPECT_EQ(pTable->GetCell(3)->GetAttr().fill.crColor, RGB(1, 2, 3));
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().fill.nType, kFillNone);
    // Row 0 is cells 0 and 1. While they are selected the shading goes to them, and cell 3 keeps
    // the colour it got as the current cell.
    pTable->SelectRow(0);
    pTable->ShadeCells(RGB(9, 9, 9));
    EXPECT_EQ(pTable->GetCell(1)->GetAttr().fill.crColor, RGB(9, 9, 9));
    EXPECT_EQ(pTable->GetCell(3)->GetAttr().fill.crColor, RGB(1, 2, 3));
    // One undo takes back the shading of the whole selection; cell 1 had no fill before it.
    Journal()->Undo();
    EXPECT_EQ(pTable->GetCell(1)->GetAttr().fill.nType, kFillNone);
}

TEST_F(TableTest, AnEditThatWouldPassTheMostCellsChangesNothingAndSaysWhy)
{
    // 255 rows of 256 cells: one row more just reaches the most cells a table may have.
    CTableCollect* pTable = NewTable(255, 256, 256 * kTableMinColumnWidth);
    ASSERT_NE(pTable, nullptr);
    pTable->MakeCurrentCell(0);
    Commands().InsertRow(pTable, /*bBelow=*/TRUE);
    ASSERT_EQ(pTable->GetRowCount(), 256);
    // 256 × 256 = 65536 is the limit itself and still allowed; the edits below would go past it.
    ASSERT_EQ(pTable->GetCellCount(), kTableMostCells);
    ASSERT_TRUE(Journal()->CanUndo());

    // It has as many columns as the full table, so pasting it would need one more row.
    CTableCollect* pRow = NewLooseTable();
    ASSERT_NE(pRow, nullptr);
    pRow->CreateGrid(3000, 1, 256);
    // The edits reach the limit by different ways: view commands, a paste and plain keys. Enter at
    // a row's end and Tab from the last cell each add a row, so they have to be refused as well.
    const std::pair<const char*, std::function<void()>> arrEdits[] = {
        {"insert a row", [&] { Commands().InsertRow(pTable, /*bBelow=*/FALSE); }},
        {"insert a column", [&] { Commands().InsertColumn(pTable, /*bRight=*/TRUE); }},
        {"insert cells", [&] { Commands().InsertCells(pTable, 0); }},
        {"split a cell", [&] { Commands().Split(pTable, 2, 1); }},
        {"paste a whole row", [&] { EXPECT_FALSE(pTable->PasteTableIntoTable(pRow)); }},
        {"enter at a row's end", [&] {
             pTable->ShowEndOfRowCaret();
             EXPECT_TRUE(pTable->OnKeyDown(VK_RETURN, 1, 0));
         }},
        {"tab from the last cell", [&] {
             pTable->MakeCurrentCell(pTable->GetCellCount() - 1);
             pTable->TabToNextCell();
         }},
    };
    // The inserted row has left an undo step, so CanUndo would be true in any case. Comparing both
    // indexes shows that a refused edit neither adds a step nor moves within the journal.
    const int nUndo = Journal()->GetUndoIndex();
    const int nRedo = Journal()->GetRedoIndex();
    for (const auto& [pszEdit, edit] : arrEdits) {
        SCOPED_TRACE(pszEdit);
        pTable->MakeCurrentCell(0);
        // Clears the box of the edit before, so that exactly one box is counted for each edit.
        CHeadlessHost::Get().Reset();
        edit();
        EXPECT_EQ(pTable->GetRowCount(), 256);
        EXPECT_EQ(pTable->GetColumnCount(), 256);
        EXPECT_EQ(pTable->GetCellCount(), kTableMostCells);
        EXPECT_EQ(Journal()->GetUndoIndex(), nUndo);
        EXPECT_EQ(Journal()->GetRedoIndex(), nRedo);
        const auto arrBoxes = CHeadlessHost::Get().GetMessageBoxes();
        ASSERT_EQ(arrBoxes.size(), 1u);
        EXPECT_EQ(CString(arrBoxes[0].strText), CString(u"表格不能超过 65536 个单元格。"));
    }
    CHeadlessHost::Get().Reset();

    // A split of a cell merged over rows adds no row, so it still fits.
    pTable->MergeBlock(0, 1, 0);
    // The spans were changed directly, so the links have to follow before the split looks at the
    // cell.
    pTable->RebuildMergeLinks();
    EXPECT_EQ(pTable->SplitCell(0, 2, 1), 0);
    EXPECT_EQ(pTable->GetCellCount(), kTableMostCells);
}
