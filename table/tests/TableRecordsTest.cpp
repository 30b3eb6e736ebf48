// The table's stored forms: the document stream, the clipboard archive, the raw state and the
// journal, and what each reader does with damaged data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "table/tests/TableTestSupport.h"

using table_test::TableTest;

namespace {

// Byte offsets into the stream form, which the tests use to patch and compare single fields. The
// drawable record fills bytes 0 to 77, the attribute block's size word sits at 78 and the block at
// 82. With the 204-byte block the first test expects, the row, column and cell counts stand at
// 286, 290 and 294, and the first cell's record begins at 298. A change to the stored layout moves
// every offset built on these.
constexpr size_t kDrawableRecord = 78;
constexpr size_t kAttrSizeWord = kDrawableRecord;
constexpr size_t kCountsAt = kAttrSizeWord + 4 + sizeof(TABLEATTR);
// The left of the bounds in the drawable record that opens the stream form.
constexpr size_t kBoundsLeft = 46;

// Reads from the start whatever position the writer left, and leaves the file's position at its
// end. An empty file gives an empty vector without a read.
std::vector<BYTE> BytesOf(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::vector<BYTE> StreamFormOf(CTableCollect* pTable)
{
    CMemFile file;
    CEasyFile stream(&file);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so can't
    // stand in a function that returns one. A failed save is reported and the bytes written so far
    // still go back to the caller.
    EXPECT_TRUE(pTable->SaveToStream(&stream));
    return BytesOf(file);
}

// Copies the bytes instead of casting the pointer, since offsets such as 78 and 286 are not
// multiples of four. The offset isn't checked: the caller must leave four bytes after it.
LONG LongAt(const std::vector<BYTE>& bytes, size_t nOffset)
{
    LONG n = 0;
    std::memcpy(&n, bytes.data() + nOffset, sizeof(n));
    return n;
}

void PutLong(std::vector<BYTE>& bytes, size_t nOffset, LONG n)
{
    std::memcpy(bytes.data() + nOffset, &n, sizeof(n));
}

// Loads the bytes into the table; TRUE when it loaded, FALSE when it raised an archive error.
BOOL LoadStreamForm(CTableCollect* pTable, std::vector<BYTE> bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CEasyFile stream(&file);
    // A reader may refuse data by returning FALSE or by throwing, and both come out as FALSE, so a
    // test can't tell which it was. An exception of another type passes through and fails the
    // test.
    try {
        return pTable->LoadFromStream(&stream);
    } catch (CArchiveException* e) {
        // The exception is thrown by pointer, so whoever catches it must release it with Delete.
        e->Delete();
        return FALSE;
    }
}

std::vector<BYTE> ArchiveFormOf(CTableCollect* pTable)
{
    CMemFile file;
    {
        // The inner block ends the archive's life before the file is read. Close comes first so
        // that what the archive still buffers reaches the file; without it the returned bytes
        // could be cut short.
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(pTable->Save(ar));
        ar.Close();
    }
    return BytesOf(file);
}

// The counterpart of LoadStreamForm for the archive form, with the same folding of a refusal and
// an archive error into FALSE.
BOOL LoadArchiveForm(CTableCollect* pTable, const std::vector<BYTE>& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    try {
        return pTable->Load(ar);
    } catch (CArchiveException* e) {
        e->Delete();
        return FALSE;
    }
}

} // namespace

TEST_F(TableTest, TheStreamFormHoldsTheGridTheCellsAndOneArea)
{
    CTableCollect* pTable = NewTable(2, 3);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(4), u"four");
    const std::vector<BYTE> bytes = StreamFormOf(pTable);
    EXPECT_EQ(LongAt(bytes, kAttrSizeWord), 204);
    EXPECT_EQ(LongAt(bytes, kCountsAt), 2);
    EXPECT_EQ(LongAt(bytes, kCountsAt + 4), 3);
    EXPECT_EQ(LongAt(bytes, kCountsAt + 8), 6);
    // The form ends with the area count, 4 bytes, and one 36-byte area record, hence the 40 bytes
    // from the end.
    EXPECT_EQ(LongAt(bytes, bytes.size() - 40), 1);
    // The stored area is passed over: the reloaded table lays out its own.
    std::vector<BYTE> altered = bytes;
    // Puts 77 at offset 8 of the stored area record. A reader that took the area from the stream
    // would carry the number into the copy, and the comparison of the last 40 bytes below would
    // fail.
    PutLong(altered, bytes.size() - 36 + 8, 77);

    CTableCollect* pCopy = NewLooseTable();
    ASSERT_TRUE(LoadStreamForm(pCopy, altered));
    EXPECT_EQ(pCopy->GetRowCount(), 2);
    EXPECT_EQ(pCopy->GetColumnCount(), 3);
    EXPECT_EQ(TextOf(pCopy->GetCell(4)), u"four");
    ASSERT_EQ(pCopy->GetAreaCount(), 1);
    EXPECT_EQ(pCopy->GetArea(0).nFirstRow, 0);
    EXPECT_EQ(pCopy->GetArea(0).nLastRow, 1);
    // The copy and its cell texts take object ids of their own; the attribute block, the
    // counts and the area laid out anew are as they were.
    const std::vector<BYTE> again = StreamFormOf(pCopy);
    ASSERT_EQ(again.size(), bytes.size());
    // Covers the size word, the 204 attribute bytes and the three counts, 220 bytes in all. The
    // drawable record before them and the cells after them are left out because of the object ids.
    EXPECT_TRUE(std::equal(again.begin() + kAttrSizeWord, again.begin() + kCountsAt + 12,
                           bytes.begin() + kAttrSizeWord));
    EXPECT_TRUE(std::equal(again.end() - 40, again.end(), bytes.end() - 40));
}

TEST_F(TableTest, AnAttributeBlockOfAnotherSizeIsReadAsFarAsItGoes)
{
    CTableCollect* pTable = NewTable(1, 2);
    ASSERT_NE(pTable, nullptr);
    pTable->GetAttr().nHeadingRows = 7;
    const std::vector<BYTE> bytes = StreamFormOf(pTable);

    // 300 bytes: the first 204 are taken and the counts follow the block.
    std::vector<BYTE> longer(bytes.begin(), bytes.begin() + kCountsAt);
    // The size word says 300 while only 204 real bytes follow, so 96 filler bytes make up the
    // difference. A reader that didn't skip them would take 0xEEEEEEEE for the row count.
    PutLong(longer, kAttrSizeWord, 300);
    longer.insert(longer.end(), 96, 0xEE);
    longer.insert(longer.end(), bytes.begin() + kCountsAt, bytes.end());
    CTableCollect* pLonger = NewLooseTable();
    ASSERT_TRUE(LoadStreamForm(pLonger, longer));
    EXPECT_EQ(pLonger->GetAttr().nHeadingRows, 7);
    EXPECT_EQ(pLonger->GetColumnCount(), 2);

    // 100 bytes: the rest keeps the defaults.
    std::vector<BYTE> shorter(bytes.begin(), bytes.begin() + kAttrSizeWord + 4 + 100);
    // Keeps 100 attribute bytes and puts the counts right behind them. The heading row count lies
    // past those 100 bytes, so the stored 7 is never seen and the new table's own 0 stays.
    PutLong(shorter, kAttrSizeWord, 100);
    shorter.insert(shorter.end(), bytes.begin() + kCountsAt, bytes.end());
    CTableCollect* pShorter = NewLooseTable();
    ASSERT_TRUE(LoadStreamForm(pShorter, shorter));
    EXPECT_EQ(pShorter->GetAttr().nHeadingRows, 0);
    EXPECT_EQ(pShorter->GetCellCount(), 2);
}

TEST_F(TableTest, DamagedCountsAndSpansAreRefusedAndLeaveTheTableAsItWas)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    // Moves the table so that the left of its bounds is a telling value; the check below then
    // proves that kBoundsLeft really points at that field.
    pTable->OffsetBy(1234, 0);
    const std::vector<BYTE> bytes = StreamFormOf(pTable);
    ASSERT_EQ(LongAt(bytes, kBoundsLeft), pTable->GetBoundsRect().left);
    struct DamageCase {
        const char* pszWhat;
        size_t nOffset;
        LONG nValue;
    };
    // Each case spoils one field of a sound 2 x 2 table. Five cells contradict 2 x 2 = 4. Spans
    // count the extra rows or columns, so a column span of 2 on the first cell would reach column
    // 2 where the last is 1. Offsets from kCountsAt + 12 lie in the first cell's record, and those
    // from kAttrSizeWord + 4 in the table's attributes.
    const DamageCase kCases[] = {
        {"rows", kCountsAt, 0},
        {"cells", kCountsAt + 8, 5},
        {"huge grid", kCountsAt, 0x10000},
        {"negative columns", kCountsAt + 4, -2},
        {"area count", kCountsAt + 12 + sizeof(TABLECELLATTR), 0x7FFFFFFF},
        {"column span past the grid", kCountsAt + 12 + 196, 2},
        {"row span past the grid", kCountsAt + 12 + 200, 5},
        {"cell height beyond any page", kCountsAt + 12 + 12, LONG(0x80000000)},
        {"negative inset", kCountsAt + 12 + 16, -1},
        {"cell placed beyond any page", kCountsAt + 12 + 276, LONG(0x80000000)},
        {"negative spacing", kAttrSizeWord + 4 + 28, -5},
        {"table wider than any page", kAttrSizeWord + 4 + 4, 0x7FFFFFF0},
        {"table taller than any page", kAttrSizeWord + 4 + 8, LONG(0x80000000)},
        {"table placed left of any page", kBoundsLeft, LONG(0x80000000)},
    };
    // One target serves all the cases, so a load that damaged it before failing would also show in
    // the cases that follow.
    CTableCollect* pTarget = NewTable(1, 3);
    ASSERT_NE(pTarget, nullptr);
    TypeInto(pTarget->GetCell(2), u"kept");
    for (const DamageCase& test : kCases) {
        SCOPED_TRACE(test.pszWhat);
        std::vector<BYTE> damaged = bytes;
        // The cell count is made to agree with the rows, 65536 x 2 = 131072, so that the load
        // can't be refused merely because the counts disagree.
        if (std::strcmp(test.pszWhat, "huge grid") == 0)
            PutLong(damaged, kCountsAt + 8, 0x10000 * 2);
        PutLong(damaged, test.nOffset, test.nValue);
        EXPECT_FALSE(LoadStreamForm(pTarget, damaged));
        EXPECT_EQ(pTarget->GetCellCount(), 3);
        EXPECT_EQ(TextOf(pTarget->GetCell(2)), u"kept");
    }
    {
        // The first cell given one stored area, far taller than any page.
        SCOPED_TRACE("area height beyond any page");
        const size_t nAreaCount = kCountsAt + 12 + sizeof(TABLECELLATTR);
        std::vector<BYTE> damaged = bytes;
        // The new record goes in directly behind the count, which is well formed only if the cell
        // stores no areas yet. Raising the count to 1 and inserting one record keeps everything
        // after it readable, so the height is the only fault.
        ASSERT_EQ(LongAt(damaged, nAreaCount), 0);
        PutLong(damaged, nAreaCount, 1);
        const TC_MULTIAREA area{0x7FFFFFF0, 0, 0, 0};
        const BYTE* pArea = reinterpret_cast<const BYTE*>(&area);
        damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(nAreaCount + 4), pArea, pArea + sizeof(area));
        EXPECT_FALSE(LoadStreamForm(pTarget, damaged));
        EXPECT_EQ(pTarget->GetCellCount(), 3);
    }
    // The cuts fall inside the drawable record, in the middle of the column count, halfway through
    // the form and inside the closing area record. The last one shows that the area must be there
    // in full even though its contents are passed over.
    for (size_t nLength : {size_t{10}, kCountsAt + 6, bytes.size() / 2, bytes.size() - 20}) {
        SCOPED_TRACE(nLength);
        EXPECT_FALSE(LoadStreamForm(pTarget, std::vector<BYTE>(bytes.begin(), bytes.begin() + nLength)));
        EXPECT_EQ(pTarget->GetCellCount(), 3);
    }
}

// A table stored while selected keeps its selected state; read over a larger table, its grid
// gets areas of its own, not the rows of the grid it replaced.
TEST_F(TableTest, ASelectedTableReadOverALargerOneLaysOutItsOwnRows)
{
    // With a single column, cell 1 lies directly under cell 0, which is what the comparison of
    // their rectangles at the end relies on.
    CTableCollect* pStored = NewTable(2, 1);
    ASSERT_NE(pStored, nullptr);
    pStored->ModifyFlags(kObjStateSelected, kObjStateSelected);
    const std::vector<BYTE> archive = ArchiveFormOf(pStored);
    const std::vector<BYTE> stream = StreamFormOf(pStored);
    for (const bool bStream : {false, true}) {
        SCOPED_TRACE(bStream ? "stream form" : "archive form");
        CTableCollect* pTarget = NewTable(3, 3);
        ASSERT_NE(pTarget, nullptr);
        ASSERT_TRUE(bStream ? LoadStreamForm(pTarget, stream) : LoadArchiveForm(pTarget, archive));
        // Makes sure the selected state came over with the data, as otherwise the loop would only
        // test an ordinary load. An area left from the 3 x 3 grid would end at row 2 instead of
        // row 1.
        ASSERT_TRUE(pTarget->IsSelected());
        ASSERT_EQ(pTarget->GetAreaCount(), 1);
        EXPECT_EQ(pTarget->GetArea(0).nFirstRow, 0);
        EXPECT_EQ(pTarget->GetArea(0).nLastRow, 1);
        EXPECT_GE(pTarget->GetCell(1)->GetRect().top, pTarget->GetCell(0)->GetRect().bottom);
    }
}

// A grid of rows x columns copies of the first cell of a saved table whose cells all store
// the same number of bytes, in the stream form.
namespace {

std::vector<BYTE> GridOfCopies(const std::vector<BYTE>& saved, int nSavedCells, LONG nRows, LONG nColumns)
{
    constexpr size_t kAreaBlock = 4 + sizeof(TABLEAREADATA);
    // What remains between the counts and the closing area block is divided evenly among the
    // cells. With cells of unequal size the quotient would cut a record in the wrong place, so
    // callers must give every cell a text of the same length.
    const size_t nCellBytes = (saved.size() - kAreaBlock - (kCountsAt + 12)) / nSavedCells;
    std::vector<BYTE> bytes(saved.begin(), saved.begin() + kCountsAt + 12);
    PutLong(bytes, kCountsAt, nRows);
    PutLong(bytes, kCountsAt + 4, nColumns);
    PutLong(bytes, kCountsAt + 8, nRows * nColumns);
    const auto itCell = saved.begin() + static_cast<std::ptrdiff_t>(kCountsAt + 12);
    bytes.reserve(bytes.size() + nCellBytes * nRows * nColumns + 4);
    for (LONG i = 0; i < nRows * nColumns; ++i)
        bytes.insert(bytes.end(), itCell, itCell + static_cast<std::ptrdiff_t>(nCellBytes));
    // Ends the form with an area count of zero, so no area record follows.
    bytes.insert(bytes.end(), 4, 0);
    return bytes;
}

} // namespace

// Each cell keeps a text of its own, so a grid far past what a lesson holds is refused as
// damage before any cell is made, even when every cell's record is there.
TEST_F(TableTest, AGridOfMoreThan65536CellsIsRefusedBeforeItsCellsAreMade)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    for (int i = 0; i < 4; ++i)
        TypeInto(pTable->GetCell(i), u"x");
    const std::vector<BYTE> saved = StreamFormOf(pTable);

    CTableCollect* pTarget = NewTable(1, 3);
    ASSERT_NE(pTarget, nullptr);
    // A grid of 256 copies must load, which proves that the built bytes are well formed. The
    // refusal below can then be put down to the size alone.
    ASSERT_TRUE(LoadStreamForm(pTarget, GridOfCopies(saved, 4, 16, 16)));
    EXPECT_EQ(pTarget->GetCellCount(), 256);
    EXPECT_EQ(TextOf(pTarget->GetCell(255)), u"x");

    // 257 x 256 is 65792 cells, one row of 256 more than 65536. The target must still hold the 256
    // cells of the load before.
    EXPECT_FALSE(LoadStreamForm(pTarget, GridOfCopies(saved, 4, 257, 256)));
    EXPECT_EQ(pTarget->GetCellCount(), 256);
}

TEST_F(TableTest, CopyingSelectedCellsStoresTheirBlockAsATable)
{
    CTableCollect* pTable = NewTable(3, 3);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(3), u"r1c0");
    TypeInto(pTable->GetCell(7), u"r2c1");
    // The arguments are the first cell, the extra rows and the extra columns, so the block covers
    // cells 4, 5, 7 and 8.
    pTable->MergeBlock(4, 1, 1);
    pTable->RebuildMergeLinks();
    // Cells 7 and 3 stand at row 2, column 1 and row 1, column 0. Their enclosing block is rows 1
    // to 2 by columns 0 to 1, so source cells 3, 4, 6 and 7 become cells 0 to 3 of the copy. They
    // are added in descending order, and the result must not depend on that.
    pTable->Add(7);
    pTable->Add(3);
    const std::vector<BYTE> bytes = ArchiveFormOf(pTable);
    CTableCollect* pCopy = NewLooseTable();
    ASSERT_TRUE(LoadArchiveForm(pCopy, bytes));
    EXPECT_EQ(pCopy->GetRowCount(), 2);
    EXPECT_EQ(pCopy->GetColumnCount(), 2);
    EXPECT_EQ(TextOf(pCopy->GetCell(0)), u"r1c0");
    // The merged block is cut at the copy's edge.
    EXPECT_EQ(pCopy->GetCell(1)->GetAttr().nRowSpan, 1);
    // The extra column of the merge was column 2, outside the copied block, while its extra row is
    // inside. The covered cell's master is renumbered from 4 to 1 to suit the smaller grid.
    EXPECT_EQ(pCopy->GetCell(1)->GetAttr().nColumnSpan, 0);
    EXPECT_EQ(pCopy->GetCell(3)->m_nMasterIndex, 1);

    // With nothing selected the same Save stores the whole table, and the merge keeps its full
    // span and its master index.
    pTable->RemoveAll();
    CTableCollect* pWhole = NewLooseTable();
    ASSERT_TRUE(LoadArchiveForm(pWhole, ArchiveFormOf(pTable)));
    EXPECT_EQ(pWhole->GetCellCount(), 9);
    EXPECT_EQ(pWhole->GetCell(4)->GetAttr().nColumnSpan, 1);
    EXPECT_EQ(pWhole->GetCell(8)->m_nMasterIndex, 4);
}

TEST_F(TableTest, TheRawStateRoundTrips)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(1), u"state");
    pTable->GetAttr().nHeadingRows = 1;
    CMemFile file;
    CEasyFile stream(&file);
    pTable->WriteState(&stream);
    // Writing and reading share one stream, so it has to be rewound in between.
    file.SeekToBegin();
    CTableCollect* pCopy = NewLooseTable();
    pCopy->ReadState(&stream, nullptr);
    EXPECT_EQ(pCopy->GetCellCount(), 4);
    EXPECT_EQ(TextOf(pCopy->GetCell(1)), u"state");
    EXPECT_EQ(pCopy->GetAttr().nHeadingRows, 1);
}

TEST_F(TableTest, UndoOfARowInsertionRestoresTheGridTheCaretAndTheSelection)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(2), u"below");
    pTable->MakeCurrentCell(3);
    pTable->Add(3);
    // The record must be written before the change, while cell 3 is still current and selected.
    // Clearing the selection afterwards means that undo has to bring it back, not merely leave it
    // alone.
    pTable->WriteModifyRecord();
    pTable->RemoveAll();
    pTable->InsertRow(1);
    pTable->RebuildMergeLinks();
    pTable->RecalcLayout();
    ASSERT_EQ(pTable->GetRowCount(), 3);
    Journal()->Undo();
    EXPECT_EQ(pTable->GetRowCount(), 2);
    EXPECT_EQ(pTable->GetCellCount(), 4);
    EXPECT_EQ(TextOf(pTable->GetCell(2)), u"below");
    EXPECT_EQ(pTable->GetCurrentCell(), 3);
    ASSERT_EQ(pTable->GetSelectedCount(), 1);
    EXPECT_EQ(pTable->GetAt(0), 3);
    Journal()->Redo();
    EXPECT_EQ(pTable->GetRowCount(), 3);
}

// Cells read anew replace the old ones: the cell text that was being edited goes with them, and
// the table no longer points at it.
TEST_F(TableTest, CellsReadAnewLeaveTheTablePointingAtNoTextItNoLongerHolds)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(3), u"kept");
    pTable->MakeCurrentCell(3);
    // Checks that the table does point at a cell's text before the cells are replaced; otherwise
    // the test would pass without proving anything.
    ASSERT_EQ(pTable->GetActiveChild(), static_cast<CDrawableObj*>(pTable->GetCell(3)->GetTextFrame()));
    CMemFile file;
    CEasyFile stream(&file);
    pTable->WriteState(&stream);
    file.SeekToBegin();
    pTable->ReadState(&stream, nullptr);
    const CDrawableObj* pActive = pTable->GetActiveChild();
    // Either no active child or the frame of a present cell will do. The old pointer is only
    // compared and never followed, since its object may be gone.
    bool bOfTheTable = pActive == nullptr;
    for (int i = 0; i < pTable->GetCellCount(); ++i)
        bOfTheTable = bOfTheTable || pActive == static_cast<CDrawableObj*>(pTable->GetCell(i)->GetTextFrame());
    EXPECT_TRUE(bOfTheTable) << "the table points at a text it no longer holds";
    EXPECT_EQ(TextOf(pTable->GetCell(3)), u"kept");
}

TEST_F(TableTest, UndoOfAMergeRestoresSpansTextsAndTheCurrentCell)
{
    CTableCollect* pTable = NewTable(2, 3);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(0), u"a");
    TypeInto(pTable->GetCell(1), u"b");
    // Cell 1 is the one the merge covers, so undo must make it current again as a cell in its own
    // right.
    pTable->MakeCurrentCell(1);
    pTable->Add(0);
    pTable->Add(1);
    pTable->WriteModifyRecord();
    pTable->MergeBlock(0, 0, 1);
    pTable->RebuildMergeLinks();
    pTable->RemoveAll();
    pTable->RecalcLayout();
    // The merge joins the texts with a paragraph mark in the first cell; undo therefore has to
    // split them back into both cells.
    ASSERT_EQ(TextOf(pTable->GetCell(0)), u"a\rb");
    Journal()->Undo();
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nColumnSpan, 0);
    EXPECT_FALSE(pTable->GetCell(1)->IsCovered());
    EXPECT_EQ(TextOf(pTable->GetCell(0)), u"a");
    EXPECT_EQ(TextOf(pTable->GetCell(1)), u"b");
    EXPECT_EQ(pTable->GetCurrentCell(), 1);
    EXPECT_EQ(pTable->GetSelectedCount(), 2);
}

// Undo and redo read the cells anew: the table's active child, which takes typing and the
// view's hit tests, is then the restored current cell's text frame, never a frame of the cells
// that went.
TEST_F(TableTest, UndoAndRedoLeaveTheActiveChildOnALiveCell)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    TypeInto(pTable->GetCell(2), u"kept");
    pTable->MakeCurrentCell(2);
    pTable->WriteModifyRecord();
    pTable->InsertRow(1);
    pTable->RebuildMergeLinks();
    // Cell 5 exists only in the 3 x 2 grid. After undo the grid has cells 0 to 3, so a current
    // cell or active child left from before would point outside it.
    pTable->MakeCurrentCell(5);
    pTable->RecalcLayout();
    // An ASSERT in here leaves only the lambda, not the test, but it does keep the lines below it
    // from following a null active child.
    const auto expectLiveActiveChild = [pTable](const char* pszAfter) {
        SCOPED_TRACE(pszAfter);
        ASSERT_NE(pTable->GetActiveChild(), nullptr);
        EXPECT_EQ(pTable->GetActiveChild(), pTable->GetCurrentCellObject()->GetTextFrame());
        EXPECT_EQ(pTable->GetActiveChild()->GetParent(), pTable->GetCurrentCellObject());
    };
    Journal()->Undo();
    ASSERT_EQ(pTable->GetRowCount(), 2);
    EXPECT_EQ(TextOf(pTable->GetCell(2)), u"kept");
    expectLiveActiveChild("undo");
    Journal()->Redo();
    ASSERT_EQ(pTable->GetRowCount(), 3);
    expectLiveActiveChild("redo");
}

TEST_F(TableTest, ALoadReadsTheCellsAnewAndDropsTheOldActiveChild)
{
    CTableCollect* pTable = NewTable(2, 2);
    ASSERT_NE(pTable, nullptr);
    pTable->MakeCurrentCell(1);
    ASSERT_NE(pTable->GetActiveChild(), nullptr);
    // The bytes are a finished copy before the load begins, so the table can be read over itself.
    ASSERT_TRUE(LoadStreamForm(pTable, StreamFormOf(pTable)));
    const CDrawableObj* pActive = pTable->GetActiveChild();
    bool bLive = pActive == nullptr;
    for (int i = 0; i < pTable->GetCellCount(); ++i)
        bLive = bLive || pActive == pTable->GetCell(i)->GetTextFrame();
    EXPECT_TRUE(bLive) << "the active child is null or a frame of a cell the table holds";
}
