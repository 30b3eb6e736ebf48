// The sample's table in the editing view, through the view's own commands: copied cells
// pasted back over cells or as a new row, a copied text pasted into selected cells, a cut of
// every cell deleting the table, the shading command on selected cells, a selected text
// dragged into another cell, each undone in one step, and a damaged clipboard block refused
// with the program's message and nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "platform/base/Memory.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/OleDataObject.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckTable.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eTableText.h"
#include "text/TextEditObj.h"
#include "view/ClipboardFormats.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace table_paste_test {

// The tests send commands, keys and drops to the editing view and judge the result by cell texts,
// the journal's undo index and the PNG bytes of the rendered slide. OpenTable has to run first, as
// it fills the pointers the other helpers use. What a command acts on depends on the state left
// before it: EditCell clears the cell selection and sets the current cell, so a range is selected
// after it, not before. After an undo the table is looked up again before a test goes on selecting
// in it. Two clipboard helpers read and write raw blocks, which lets a test damage a real copy and
// paste it.
constexpr UINT kCmdCopy = 57634;
constexpr UINT kCmdCut = 57635;
constexpr UINT kCmdPaste = 57637;
constexpr UINT kCmdUndo = 57643;
constexpr UINT kCmdShading = 35511;
constexpr int kWidth = 640;
// Pictures are compared byte for byte, so every render has to use this one size.
constexpr int kHeight = 480;

// Returns a copy of the clipboard's block in one format. An empty result stands for a clipboard
// that can't be attached or a format that isn't there, so callers test for emptiness.
std::vector<BYTE> ClipboardBlock(UINT nFormat)
{
    COleDataObject data;
    std::vector<BYTE> arr;
    if (!data.AttachClipboard())
        return arr;
    HGLOBAL h = data.GetGlobalData(nFormat);
    if (h == nullptr)
        return arr;
    // The handle from GetGlobalData belongs to the caller, so the bytes are copied out before it
    // is unlocked and freed.
    const auto* p = static_cast<const BYTE*>(::GlobalLock(h));
    arr.assign(p, p + ::GlobalSize(h));
    ::GlobalUnlock(h);
    ::GlobalFree(h);
    return arr;
}

// Leaves the clipboard holding this one format: emptying it first removes what an earlier copy put
// there, so a paste can't fall back on an intact block. The memory belongs to the clipboard after
// SetClipboardData and must not be freed here.
void PutClipboardBlock(UINT nFormat, const std::vector<BYTE>& arr)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // At least one byte is asked for, because a movable block of size zero is created discarded
    // and has no memory to lock.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(arr.size(), 1));
    if (!arr.empty())
        std::memcpy(::GlobalLock(h), arr.data(), arr.size());
    ::GlobalUnlock(h);
    ::SetClipboardData(nFormat, h);
    ::CloseClipboard();
}

class TablePaste : public e2e::RenderAppTest {
protected:
    // Opens the saved sample in the editing view with its table selected and a cell being
    // edited. Call it inside ASSERT_NO_FATAL_FAILURE.
    void OpenTable()
    {
        const std::string strDeck = DocPath("Sample.lmd");
        ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
        m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = e2e::EditingViewOf(*m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        m_pTable = FindTable();
        ASSERT_NE(m_pTable, nullptr);
        // The table is selected on the page before a cell is edited; the tests repeat this order
        // when they take the table again after an undo.
        m_pView->GetSelectTool()->Select(m_pTable);
        EditCell(1, 1);
        m_pJournal = GetUndoRedo(m_pDoc);
        ASSERT_NE(m_pJournal, nullptr);
        // Boxes shown while the deck was opening must not count as the answer to a later command.
        CHeadlessHost::Get().ClearMessageBoxes();
    }
    // Returns the first table on the table slide, or null if there is none, which is how the tests
    // see a deletion. Comparing the result with m_pTable shows whether the table is still the same
    // object.
    CTableCollect* FindTable() const
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kTableSlide) : nullptr;
        for (int i = 0; pPage != nullptr && i < pPage->GetObjectCount(); ++i)
            if (auto* pTable = dynamic_cast<CTableCollect*>(pSlides->GetObjectAt(kTableSlide, i)))
                return pTable;
        return nullptr;
    }
    // The cell becomes current with its text under edit, and no cell stays selected.
    void EditCell(int nRow, int nColumn)
    {
        m_pTable->RemoveSelectionHighlight();
        m_pTable->RemoveAll();
        // Cells are numbered row by row from zero: with five columns, row 1 and column 3 give 1 *
        // 5 + 3 = 8.
        m_pTable->MakeCurrentCell(nRow * m_pTable->GetColumnCount() + nColumn);
        m_pTable->ActivateCurrentCell();
    }
    // The first characters of a text, as a drag over them selects them.
    static void SelectCharacters(CTextEditObj* pText, int nCount)
    {
        // The caret move fixes the start of the selection at 0 and the second call carries its end
        // to nCount, so a count of 2 on "15°" leaves the degree sign out.
        pText->MoveCaretTo(0, FALSE, 0);
        pText->ExtendSelectionTo(nCount, FALSE, 0);
    }
    // Runs the command at once through the view's routing. TRUE means that a handler took it, not
    // that it changed anything: a refused paste returns TRUE too.
    BOOL Command(UINT nID) { return m_pView->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr); }
    // Reads through m_pTable, so that pointer has to be current.
    std::u16string TextAt(int nRow, int nColumn) const { return e2e::CellTextOf(m_pTable->GetCell(nRow, nColumn)); }
    std::vector<BYTE> Render() const { return e2e::RenderSlidePng(*m_pDoc, kTableSlide, kWidth, kHeight); }

    CQLDoc* m_pDoc = nullptr;             // link: owned by the application
    CQLView* m_pView = nullptr;           // link
    CTableCollect* m_pTable = nullptr;    // link: the sample's table
    CUndoRedo* m_pJournal = nullptr;      // link
};

// The shape of the copied cells decides what a paste does: a single column overwrites cells, while
// a block as wide as the table is inserted as a row. Both are tried on one table, with an undo
// between them.
TEST_F(TablePaste, CopiedCellsPasteOverTheCellsFromTheCurrentOneOrInAsRowsAndOneUndoTakesThemOut)
{
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    const std::vector<BYTE> before = Render();
    ASSERT_FALSE(before.empty());
    // The two indices are opposite corners of a rectangle, not the ends of a run, so the cells of
    // other columns numbered between them stay out.
    m_pTable->SelectRange(1 * kSampleTableColumns + 1, 3 * kSampleTableColumns + 1);  // rows 1-3 of column 1
    ASSERT_TRUE(Command(kCmdCopy));
    // Three rows into four: the cells from the current one take them.
    EditCell(1, 3);
    ASSERT_TRUE(Command(kCmdPaste));
    EXPECT_EQ(FindTable(), m_pTable) << "the pasted table went into the cells, not onto the page";
    EXPECT_EQ(m_pTable->GetColumnCount(), kSampleTableColumns);
    EXPECT_EQ(TextAt(1, 3), u"15°");
    EXPECT_EQ(TextAt(2, 3), u"11°");
    EXPECT_EQ(TextAt(3, 3), u"1.36");
    // The column to the right keeps its text, so the one-column block did not spread.
    EXPECT_EQ(TextAt(1, 4), u"60°");
    EXPECT_TRUE(m_pDoc->IsModified());
    ASSERT_TRUE(m_pView->GetSelectTool()->IsSelected(m_pTable)) << "the table counts as pasted";
    ASSERT_TRUE(Command(kCmdUndo));
    EXPECT_EQ(TextAt(1, 3), u"45°");
    EXPECT_EQ(TextAt(3, 3), u"1.33");

    // A whole row: the same column count, so it goes in as a new row above the current one.
    // The undo left nothing selected; the table is taken again as a click takes it.
    m_pTable = FindTable();
    ASSERT_NE(m_pTable, nullptr);
    m_pView->GetSelectTool()->Select(m_pTable);
    EditCell(2, 1);
    m_pTable->SelectRow(2);
    ASSERT_TRUE(Command(kCmdCopy));
    // Making another cell current also drops the row selection, so the paste goes by the current
    // cell alone.
    EditCell(1, 2);
    ASSERT_TRUE(Command(kCmdPaste));
    // Fatal, because the texts below are looked up by their places in the grown table.
    ASSERT_EQ(m_pTable->GetRowCount(), kSampleTableRows + 1);
    ASSERT_EQ(m_pTable->GetColumnCount(), kSampleTableColumns);
    // The copy of row 2 now stands at row 1 and the old row 1 at row 2, which is why 30° is looked
    // for at (2, 2) and not at (1, 2).
    EXPECT_EQ(TextAt(1, 0), u"折射角 r");
    EXPECT_EQ(TextAt(1, 4), u"41°");
    EXPECT_EQ(TextAt(2, 2), u"30°") << "the current row moved down";
    // A cell covered by a merge holds the index of the cell that covers it. The heading is cell 0,
    // and a row inserted below it must leave that index alone.
    EXPECT_EQ(m_pTable->GetCell(0, 4)->m_nMasterIndex, 0) << "the heading still spans every column";
    EXPECT_NE(Render(), before);
    ASSERT_TRUE(Command(kCmdUndo));
    m_pTable = FindTable();
    ASSERT_NE(m_pTable, nullptr);
    EXPECT_EQ(m_pTable->GetRowCount(), kSampleTableRows);
    EXPECT_EQ(TextAt(1, 2), u"30°");
    EXPECT_EQ(Render(), before) << "one undo renders the first picture again";
}

TEST_F(TablePaste, ACopiedTextGoesIntoEverySelectedCellAndOneUndoGivesTheirTextsBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    EditCell(3, 4);
    // Four characters are the whole of "1.32".
    SelectCharacters(m_pTable->GetCell(3, 4)->GetText(), 4);
    ASSERT_TRUE(Command(kCmdCopy));
    // Makes sure the paste below starts from a text block and not from copied cells.
    ASSERT_FALSE(ClipboardBlock(g_cfText).empty()) << "a text selection copies as text";
    m_pTable->SelectRange(2 * kSampleTableColumns + 1, 2 * kSampleTableColumns + 2);
    ASSERT_TRUE(Command(kCmdPaste));
    EXPECT_EQ(TextAt(2, 1), u"1.32");
    EXPECT_EQ(TextAt(2, 2), u"1.32");
    // The cell just right of the selection must stay as it was.
    EXPECT_EQ(TextAt(2, 3), u"32°");
    ASSERT_TRUE(Command(kCmdUndo));
    m_pTable = FindTable();
    ASSERT_NE(m_pTable, nullptr);
    EXPECT_EQ(TextAt(2, 1), u"11°");
    EXPECT_EQ(TextAt(2, 2), u"22°");
}

TEST_F(TablePaste, CuttingOrDeletingEveryCellDeletesTheTableAndUndoBringsItBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    m_pTable->SelectTable();
    ASSERT_TRUE(Command(kCmdCut));
    EXPECT_EQ(FindTable(), nullptr);
    // The select tool must not go on holding a table that has left the slide.
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 0);
    ASSERT_TRUE(Command(kCmdUndo));
    m_pTable = FindTable();
    ASSERT_NE(m_pTable, nullptr);
    EXPECT_EQ(m_pTable->GetRowCount(), kSampleTableRows);
    EXPECT_EQ(TextAt(3, 4), u"1.32");

    // The Delete key with every cell selected deletes the table as well.
    m_pView->GetSelectTool()->Select(m_pTable);
    EditCell(1, 1);
    m_pTable->SelectTable();
    // The key goes in as a window message, a different way in from the Cut command above.
    m_pView->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(FindTable(), nullptr);
    ASSERT_TRUE(Command(kCmdUndo));
    m_pTable = FindTable();
    ASSERT_NE(m_pTable, nullptr);

    // Cutting some cells copies them and empties their texts.
    m_pView->GetSelectTool()->DeselectAll();
    m_pView->GetSelectTool()->Select(m_pTable);
    EditCell(1, 1);
    // Only two cells of row 1 are selected, so the table itself has to survive this cut.
    m_pTable->SelectRange(kSampleTableColumns + 1, kSampleTableColumns + 2);
    ASSERT_TRUE(Command(kCmdCut));
    EXPECT_EQ(TextAt(1, 1), u"");
    EXPECT_EQ(TextAt(1, 2), u"");
    EXPECT_EQ(TextAt(1, 3), u"45°");
    // Cells are copied in the object format, unlike the text selection of the test before.
    EXPECT_FALSE(ClipboardBlock(g_cfObject).empty());
}

TEST_F(TablePaste, TheShadingCommandFillsTheSelectedCellsAndOneUndoTakesTheFillAway)
{
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    const std::vector<BYTE> before = Render();
    // The corners are (1, 1) and (2, 2), four cells in all.
    m_pTable->SelectRange(kSampleTableColumns + 1, 2 * kSampleTableColumns + 2);
    ASSERT_TRUE(Command(kCmdShading));
    // The loop goes one row and one column past the selection, so it also catches a fill that
    // spreads. Cell (1, 3) is numbered between the two corners and still has to stay unfilled.
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(testing::Message() << r << ", " << c);
            EXPECT_EQ(m_pTable->GetCell(r, c)->GetAttr().fill.nType == kFillSolid, r <= 2 && c <= 2);
        }
    }
    EXPECT_NE(Render(), before);
    ASSERT_TRUE(Command(kCmdUndo));
    m_pTable = FindTable();
    ASSERT_NE(m_pTable, nullptr);
    EXPECT_NE(m_pTable->GetCell(1, 1)->GetAttr().fill.nType, kFillSolid);
    // The undo gives the cells' selection back with the table; without it the slide is as it was.
    EXPECT_EQ(m_pTable->GetSelectedCount(), 4);
    m_pTable->RemoveAll();
    EXPECT_EQ(Render(), before);
}

TEST_F(TablePaste, SelectedTextDraggedIntoAnotherCellMovesThereAndOneUndoPutsItBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    const std::vector<BYTE> before = Render();
    SelectCharacters(m_pTable->GetCell(1, 1)->GetText(), 2);  // "15" of "15°"
    // The drop point lies inside this cell, 150 units from its left edge and halfway down.
    const RECT rc = m_pTable->GetCell(2, 3)->GetRect();
    m_pView->GetSelectTool()->DropText(0, rc.left + 150, (rc.top + rc.bottom) / 2);
    EXPECT_EQ(TextAt(1, 1), u"°");
    const std::u16string strTarget = TextAt(2, 3);
    EXPECT_NE(strTarget.find(u"15"), std::u16string::npos) << "the text went into the cell under the drop";
    // Three characters of "32°" and the two dropped ones. Where among them the text lands is left
    // open.
    EXPECT_EQ(strTarget.size(), 5u);
    EXPECT_EQ(FindTable(), m_pTable);
    EXPECT_TRUE(m_pView->GetSelectTool()->IsSelected(m_pTable)) << "the table with its dropped text is selected";

    ASSERT_TRUE(Command(kCmdUndo));
    m_pTable = FindTable();
    ASSERT_NE(m_pTable, nullptr);
    EXPECT_EQ(TextAt(1, 1), u"15°");
    EXPECT_EQ(TextAt(2, 3), u"32°");
    m_pTable->RemoveAll();
    EXPECT_EQ(Render(), before) << "one undo gives both cells back";
}

TEST_F(TablePaste, ATextDraggedOverACellAndLetGoOnTheTablesLineDropsNowhere)
{
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    const std::vector<BYTE> before = Render();
    // Taken before the drag, to show at the end that no step was recorded.
    const int nUndo = m_pJournal->GetUndoIndex();
    SelectCharacters(m_pTable->GetCell(1, 1)->GetText(), 2);
    const RECT rc = m_pTable->GetCell(2, 0)->GetRect();
    const int y = (rc.top + rc.bottom) / 2;
    // Hovering over a cell first makes the select tool remember that cell's text as the target,
    // which the later drop has to give up.
    m_pView->GetSelectTool()->UpdateDropFeedback(0, rc.left + 150, y);
    ASSERT_NE(m_pView->GetSelectTool()->GetDropText(), nullptr) << "the cell's text takes the drop while over it";
    // The table's outer line, left of every cell.
    const POINT ptLine = {rc.left - 1, y};
    int nPart = 0;
    // A negative result means no cell. It is fatal here, because a point that hit a cell would
    // make the drop an ordinary one.
    ASSERT_LT(m_pTable->HitCell(ptLine, &nPart), 0);
    m_pView->GetSelectTool()->DropText(0, ptLine.x, ptLine.y);
    // The target remembered while hovering must be forgotten even though nothing was dropped.
    EXPECT_EQ(m_pView->GetSelectTool()->GetDropText(), nullptr);
    EXPECT_EQ(TextAt(1, 1), u"15°");
    EXPECT_EQ(TextAt(2, 0), u"折射角 r");
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndo) << "nothing dropped, nothing recorded";
    m_pTable->RemoveAll();
    EXPECT_EQ(Render(), before);
}

TEST_F(TablePaste, DamagedBlocksAreRefusedWithTheProgramsMessageAndChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    m_pTable->SelectRange(kSampleTableColumns + 1, 2 * kSampleTableColumns + 2);
    ASSERT_TRUE(Command(kCmdCopy));
    const std::vector<BYTE> tableBlock = ClipboardBlock(g_cfObject);
    // Ensures that the ten-byte head and the two-thirds cut below are real shortenings of the
    // block.
    ASSERT_GT(tableBlock.size(), 64u);
    EditCell(1, 1);
    SelectCharacters(m_pTable->GetCell(1, 1)->GetText(), 3);
    ASSERT_TRUE(Command(kCmdCopy));
    const std::vector<BYTE> textBlock = ClipboardBlock(g_cfText);
    ASSERT_GT(textBlock.size(), 16u);
    const std::vector<BYTE> before = Render();
    // Cleared after the copies, so that a flag found set later comes from a paste.
    m_pDoc->SetModifiedFlag(FALSE);
    const int nUndo = m_pJournal->GetUndoIndex();

    // One damaged block, the format it is offered in, and whether it is pasted into selected cells
    // or at the cell under edit.
    struct Damage {
        UINT nFormat;
        std::vector<BYTE> block;
        BOOL bSelectCells;
    };
    std::vector<BYTE> cut = tableBlock;
    // A block of 90 bytes would keep its first 60: the beginning is intact and the data stops
    // partway.
    cut.resize(tableBlock.size() * 2 / 3);
    const std::vector<BYTE> head(tableBlock.begin(), tableBlock.begin() + 10);
    // As long as the real block, so its length gives nothing away and only the content is wrong.
    const std::vector<BYTE> noise(tableBlock.size(), 0xFF);
    std::vector<BYTE> shortText = textBlock;
    shortText.resize(textBlock.size() / 2);
    const Damage kDamage[] = {{g_cfObject, cut, FALSE},
                                {g_cfObject, head, FALSE},
                                {g_cfObject, noise, FALSE},
                                {g_cfText, shortText, TRUE}};
    for (const Damage& damage : kDamage) {
        SCOPED_TRACE(damage.block.size());
        EditCell(1, 1);
        if (damage.bSelectCells)
            m_pTable->SelectRange(kSampleTableColumns + 1, kSampleTableColumns + 3);
        // Emptied on each pass, so the one box expected below belongs to this paste.
        CHeadlessHost::Get().ClearMessageBoxes();
        PutClipboardBlock(damage.nFormat, damage.block);
        EXPECT_TRUE(Command(kCmdPaste));
        EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u) << "the program says the paste failed";
        EXPECT_EQ(FindTable(), m_pTable);
        EXPECT_EQ(m_pTable->GetColumnCount(), kSampleTableColumns);
        EXPECT_EQ(TextAt(1, 1), u"15°");
        EXPECT_EQ(TextAt(1, 2), u"30°");
        EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndo) << "no undo step for a refused paste";
        EXPECT_FALSE(m_pDoc->IsModified());
    }
    // The last case leaves three cells selected; this clears them before the pictures are
    // compared.
    EditCell(1, 1);
    EXPECT_EQ(Render(), before);
}

} // namespace table_paste_test
