// A copied table pasted into a table's cells, a copied text pasted into its selected cells,
// and the clearing of selected cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "framework/UndoRedo.h"
#include "platform/base/Memory.h"
#include "table/tests/TableTestSupport.h"
#include "view/QLViewClipboard.h"
#include "view/QLViewFormat.h"
#include "view/TableCellSite.h"

using table_test::TableTest;

namespace {

// Pastes tables and texts into the cells of a table and checks texts, shape, current cell and
// undo. The shape of the pasted table decides what happens: an equal row count inserts columns, an
// equal column count inserts rows, and any other shape overwrites cells from the current one
// onwards. The target is made current or its cells are selected before the paste, because that is
// how the place is chosen. Some tests go through the cell site or the format dialogs, as the view
// does, and others call the table directly.
constexpr UINT kMsgCopyFragment = 769;

// Takes over the block: the bytes are copied while it is locked, then it is unlocked and freed, so
// the handle must not be used afterwards. A null handle gives an empty list.
std::vector<BYTE> BytesOf(HGLOBAL hBlock)
{
    std::vector<BYTE> arr;
    if (hBlock == nullptr)
        return arr;
    const auto* p = static_cast<const BYTE*>(::GlobalLock(hBlock));
    arr.assign(p, p + ::GlobalSize(hBlock));
    ::GlobalUnlock(hBlock);
    ::GlobalFree(hBlock);
    return arr;
}

} // namespace

class TablePasteTest : public TableTest {
protected:
    // The texts of every cell, row by row.
    static std::vector<std::u16string> TextsOf(const CTableCollect& table)
    {
        std::vector<std::u16string> arr;
        for (int i = 0; i < table.GetCellCount(); ++i)
            arr.push_back(TextOf(table.GetCell(i)));
        return arr;
    }
    // A table whose cells hold their names ("r0c0", ...).
    CTableCollect* NamedTable(int nRows, int nColumns, const std::u16string& strPrefix = u"")
    {
        // The names use one digit for the row and one for the column, so the table may have at
        // most ten of each.
        CTableCollect* pTable = NewTable(nRows, nColumns);
        if (pTable == nullptr)
            return nullptr;
        for (int r = 0; r < nRows; ++r)
            for (int c = 0; c < nColumns; ++c)
                TypeInto(pTable->GetCell(r, c), strPrefix + u"r" + char16_t(u'0' + r) + u"c" + char16_t(u'0' + c));
        return pTable;
    }
    // The clipboard block Copy writes for the whole of a text.
    std::vector<BYTE> TextBlock(const std::u16string& strText)
    {
        // A loose one-cell table serves merely to hold the text; the block is written from
        // position 0 to the text's length, so it covers all of it.
        CTableCollect* pSource = PastedTable(1, 1, {strText});
        if (pSource == nullptr)
            return {};
        return BytesOf(WriteClipboardTextBlock(m_pDoc.get(), pSource->GetCell(0)->GetText(), kMsgCopyFragment, 0,
                                               static_cast<int>(strText.size())));
    }
    // A loose table of the document with the given texts, as a paste reads one.
    CTableCollect* PastedTable(int nRows, int nColumns, const std::vector<std::u16string>& arrTexts)
    {
        CTableCollect* pTable = NewLooseTable();
        if (pTable == nullptr)
            return nullptr;
        pTable->CreateGrid(1000 * nColumns, nRows, nColumns);
        // The texts fill the cells row by row. A shorter list leaves the remaining cells empty; a
        // longer one would run past the grid.
        for (size_t i = 0; i < arrTexts.size(); ++i)
            TypeInto(pTable->GetCell(static_cast<int>(i)), arrTexts[i]);
        return pTable;
    }
};

TEST_F(TablePasteTest, ATableOfTheSameRowCountGoesInAsColumnsBeforeTheCurrentOneAndOneUndoTakesThemOut)
{
    CTableCollect* pTable = NamedTable(2, 3);
    ASSERT_NE(pTable, nullptr);
    CTableCollect* pPasted = PastedTable(2, 1, {u"top", u"bottom"});
    ASSERT_NE(pPasted, nullptr);
    // The fill and the size are set on different cells to show that both attributes travel with
    // the paste: the fill arrives at row 1, column 1, the size at row 0, column 1.
    pPasted->GetCell(1)->GetAttr().fill = SFillStyle(kFillSolid, RGB(1, 2, 3), RGB(1, 2, 3), -1);
    pPasted->GetCell(0)->SetSize(SIZE{1234, 400});
    const std::vector<std::u16string> before = TextsOf(*pTable);
    // Cell 1 is in column 1, so the pasted column goes in there and the old columns 1 and 2 move
    // right.
    pTable->MakeCurrentCell(1);

    ASSERT_TRUE(GetTableCellSite()->PasteTable(pTable, pPasted));
    ASSERT_EQ(pTable->GetRowCount(), 2);
    ASSERT_EQ(pTable->GetColumnCount(), 4);
    EXPECT_EQ(TextsOf(*pTable),
              (std::vector<std::u16string>{u"r0c0", u"top", u"r0c1", u"r0c2", u"r1c0", u"bottom", u"r1c1", u"r1c2"}));
    EXPECT_EQ(pTable->GetCell(1, 1)->GetAttr().fill.nType, kFillSolid);
    EXPECT_EQ(pTable->GetCell(1, 1)->GetAttr().fill.crColor, RGB(1, 2, 3));
    EXPECT_EQ(pTable->GetCell(0, 1)->GetAttr().nWidth, 1234) << "the new column takes the pasted cell's size";
    EXPECT_EQ(pTable->GetCurrentCell(), 1) << "the first pasted cell is current";

    // One step has to remove the column, its texts and its attributes together.
    Journal()->Undo();
    ASSERT_EQ(pTable->GetColumnCount(), 3);
    EXPECT_EQ(TextsOf(*pTable), before);
}

// The rows go in before the current row and take the pasted texts; the rows that were there
// keep theirs below them.
TEST_F(TablePasteTest, ATableOfTheSameColumnCountGoesInAsRowsBeforeTheCurrentOne)
{
    CTableCollect* pTable = NamedTable(2, 3);
    ASSERT_NE(pTable, nullptr);
    CTableCollect* pPasted = PastedTable(1, 3, {u"a", u"b", u"c"});
    ASSERT_NE(pPasted, nullptr);
    pTable->MakeCurrentCell(4);  // row 1, column 1

    ASSERT_TRUE(pTable->PasteTableIntoTable(pPasted));
    ASSERT_EQ(pTable->GetRowCount(), 3);
    ASSERT_EQ(pTable->GetColumnCount(), 3);
    EXPECT_EQ(TextsOf(*pTable), (std::vector<std::u16string>{u"r0c0", u"r0c1", u"r0c2", u"a", u"b", u"c", u"r1c0",
                                                             u"r1c1", u"r1c2"}));
    // The current cell was in column 1, but after the paste it is the first cell of the new row:
    // row 1, column 0, which is cell 3.
    EXPECT_EQ(pTable->GetCurrentCell(), 3);
}

TEST_F(TablePasteTest, RowsPastedBelowAMergedRowStayPlainCells)
{
    CTableCollect* pTable = NewTable(2, 3);
    ASSERT_NE(pTable, nullptr);
    // The block covers the whole of row 0 and nothing below it. The new row goes in directly under
    // it and must not be drawn into the block.
    pTable->MergeBlock(0, 0, 2);
    pTable->RebuildMergeLinks();
    CTableCollect* pPasted = PastedTable(1, 3, {u"a", u"b", u"c"});
    ASSERT_NE(pPasted, nullptr);
    pTable->MakeCurrentCell(4);

    ASSERT_TRUE(pTable->PasteTableIntoTable(pPasted));
    ASSERT_EQ(pTable->GetRowCount(), 3);
    EXPECT_EQ(pTable->GetCell(0, 2)->m_nMasterIndex, 0) << "the heading keeps its block";
    for (int c = 0; c < 3; ++c) {
        EXPECT_FALSE(pTable->GetCell(1, c)->IsMerged()) << c;
        EXPECT_FALSE(pTable->GetCell(1, c)->IsCovered()) << c;
    }
    EXPECT_EQ(TextOf(pTable->GetCell(1, 0)), u"a");
    EXPECT_EQ(TextOf(pTable->GetCell(1, 2)), u"c");
}

// Two by two matches neither the three rows nor the three columns, so nothing is inserted. From
// the last cell there is room for one text; "b", "c" and "d" fall outside and are dropped instead
// of making the table grow.
TEST_F(TablePasteTest, ATableOfAnotherShapeOverwritesTheCellsFromTheCurrentOneAsFarAsTheTableReaches)
{
    CTableCollect* pTable = NamedTable(3, 3);
    ASSERT_NE(pTable, nullptr);
    CTableCollect* pPasted = PastedTable(2, 2, {u"a", u"b", u"c", u"d"});
    ASSERT_NE(pPasted, nullptr);
    pTable->MakeCurrentCell(8);  // the last cell: only "a" fits

    ASSERT_TRUE(pTable->PasteTableIntoTable(pPasted));
    EXPECT_EQ(pTable->GetRowCount(), 3);
    EXPECT_EQ(pTable->GetColumnCount(), 3);
    EXPECT_EQ(TextsOf(*pTable), (std::vector<std::u16string>{u"r0c0", u"r0c1", u"r0c2", u"r1c0", u"r1c1", u"r1c2",
                                                             u"r2c0", u"r2c1", u"a"}));
}

TEST_F(TablePasteTest, ACoveredTargetAddsItsTextToAMasterAboveItButNotToOneBesideIt)
{
    CTableCollect* pTable = NewTable(3, 4);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(1), u"m");
    pTable->MergeBlock(1, 1, 1);  // rows 0-1, columns 1-2
    pTable->RebuildMergeLinks();
    pTable->RecalcLayout();
    // Both targets must really be covered by cell 1, or the checks after the paste would say
    // nothing about covered cells.
    ASSERT_EQ(pTable->GetCell(1, 1)->m_nMasterIndex, 1);
    ASSERT_EQ(pTable->GetCell(1, 2)->m_nMasterIndex, 1);
    CTableCollect* pPasted = PastedTable(1, 3, {u"x", u"y", u"z"});
    ASSERT_NE(pPasted, nullptr);
    pTable->MakeCurrentCell(4);  // row 1, column 0

    // The three texts aim at row 1, columns 0 to 2. "x" lands in a plain cell. "y" meets a covered
    // cell whose master is in the same column, so it is added there as a new paragraph. The master
    // of the next cell is one column to the left, so "z" is dropped.
    ASSERT_TRUE(pTable->PasteTableIntoTable(pPasted));
    EXPECT_EQ(TextOf(pTable->GetCell(1, 0)), u"x");
    EXPECT_EQ(TextOf(pTable->GetCell(1)), u"m\ry") << "the master heading the column takes y";
    EXPECT_EQ(TextOf(pTable->GetCell(1, 1)), u"");
    EXPECT_EQ(TextOf(pTable->GetCell(1, 2)), u"") << "a cell covered from another column takes no text";
    EXPECT_EQ(TextOf(pTable->GetCell(1, 3)), u"");
}

TEST_F(TablePasteTest, ATextGoesIntoEverySelectedCellAndOneUndoGivesTheTextsBack)
{
    CTableCollect* pTable = NamedTable(2, 3);
    ASSERT_NE(pTable, nullptr);
    const std::vector<BYTE> block = TextBlock(u"pasted");
    ASSERT_FALSE(block.empty());
    const std::vector<std::u16string> before = TextsOf(*pTable);
    pTable->SelectRange(1, 5);  // columns 1-2 of both rows

    int nCause = 0;
    // Each selected cell has its old text replaced, not extended, and the cells outside the
    // selection keep theirs.
    ASSERT_TRUE(GetTableCellSite()->PasteTextIntoSelectedCells(pTable, block.data(), block.size(), &nCause));
    EXPECT_EQ(TextsOf(*pTable), (std::vector<std::u16string>{u"r0c0", u"pasted", u"pasted", u"r1c0", u"pasted",
                                                             u"pasted"}));
    EXPECT_EQ(pTable->GetCurrentCell(), 1);

    // Four cells were changed, yet a single step brings all the texts back.
    Journal()->Undo();
    EXPECT_EQ(TextsOf(*pTable), before);
}

TEST_F(TablePasteTest, ABrokenTextBlockChangesNoCellAndWritesNothingToTheJournal)
{
    CTableCollect* pTable = NamedTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    const std::vector<BYTE> block = TextBlock(u"pasted");
    // The block has to be long enough for the cuts to three bytes and to half its size to be real
    // cuts.
    ASSERT_GT(block.size(), 8u);
    const std::vector<std::u16string> before = TextsOf(*pTable);
    pTable->SelectTable();
    // Filling the cells may already have left something to undo, so the state is remembered and
    // compared, not expected to be empty.
    const BOOL bCouldUndo = Journal()->CanUndo();
    std::vector<BYTE> flipped = block;
    for (size_t i = 0; i < std::min<size_t>(flipped.size(), 32); ++i)
        flipped[i] = 0xFF;
    // Four kinds of damage: cut in half, cut to three bytes, the first 32 bytes at most
    // overwritten with 0xFF, and no bytes at all. They are tried on the same table, so a change
    // made by one would also show in the next.
    const std::vector<std::vector<BYTE>> arrBroken = {
        std::vector<BYTE>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2)),
        std::vector<BYTE>(block.begin(), block.begin() + 3), flipped, {}};
    for (const std::vector<BYTE>& broken : arrBroken) {
        SCOPED_TRACE(broken.size());
        int nCause = 0;
        EXPECT_FALSE(pTable->PasteIntoSelectedCells(broken.data(), broken.size(), &nCause));
        EXPECT_EQ(TextsOf(*pTable), before);
        EXPECT_EQ(Journal()->CanUndo(), bCouldUndo);
    }
}

TEST_F(TablePasteTest, ClearingTheSelectedCellsEmptiesTheirTextsWithoutAnEditingView)
{
    CTableCollect* pTable = NamedTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    pTable->SelectRange(0, 3);
    ASSERT_TRUE(pTable->IsEveryCellSelected());
    ASSERT_TRUE(GetTableCellSite()->ClearSelectedCells(pTable));
    EXPECT_EQ(TextsOf(*pTable), (std::vector<std::u16string>{u"", u"", u"", u""}))
        << "with no view to delete it from, the table stays and only its texts go";
    // Selecting one cell replaces the former selection, so the table no longer counts as wholly
    // selected.
    pTable->SelectCell(1);
    EXPECT_FALSE(pTable->IsEveryCellSelected());
}

TEST_F(TablePasteTest, ShadingFillsTheSelectedCellsOrTheCurrentOne)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    pTable->MakeCurrentCell(2);
    ASSERT_TRUE(GetFormatDialogs()->ShadeTableCells(pTable, RGB(10, 20, 30)));
    // Nothing is selected yet, so the shading goes to the current cell, 2, and the other three
    // must stay without a solid fill.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pTable->GetCell(i)->GetAttr().fill.nType == kFillSolid, i == 2) << i;
    pTable->SelectRow(0);
    ASSERT_TRUE(GetFormatDialogs()->ShadeTableCells(pTable, RGB(40, 50, 60)));
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().fill.crColor, RGB(40, 50, 60));
    EXPECT_EQ(pTable->GetCell(1)->GetAttr().fill.crColor, RGB(40, 50, 60));
    // Once a row is selected the selection decides, and cell 2 keeps the colour of the first
    // shading.
    EXPECT_EQ(pTable->GetCell(2)->GetAttr().fill.crColor, RGB(10, 20, 30));
    // Undoes the second shading; cell 0 had no solid fill before it.
    Journal()->Undo();
    EXPECT_NE(pTable->GetCell(0)->GetAttr().fill.nType, kFillSolid);
}
