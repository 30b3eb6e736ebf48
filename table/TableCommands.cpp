/*
 * Carries out the editing view's table commands on the table it is handed, through one command
 * object that a static installer registers at program start. A changing command casts the object
 * to a table, refuses what cannot be done, writes a modify record, alters cells or attributes and
 * lays the table out again. Cells are numbered row by row, so an index divided by the column count
 * gives the row and the remainder gives the column. Commands work on the selected cells or, where
 * there are none, on the current cell, and the shared helpers turn either into lists of rows,
 * columns or cells.
 */
#include "table/TableCommands.h"

#include <algorithm>
#include <set>
#include <vector>

#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "table/TableCellDialogs.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"

namespace table_commands {

CTableCommands g_commands;

// The horizontal alignment message of a paragraph and its values.
constexpr UINT kMsgParagraphAlignment = 2054;
constexpr WPARAM kAlignLeft = 3;
constexpr WPARAM kAlignCentre = 1;
constexpr WPARAM kAlignRight = 2;

// Its constructor runs during static initialization, so the commands are registered without any
// call from elsewhere.
struct CCommandsInstaller {
    CCommandsInstaller() { SetTableCommandSite(&g_commands); }
};
// This must stay below g_commands: objects in one source file are constructed in the order they
// are defined, and the installer hands out that object's address.
const CCommandsInstaller g_installer;

// The caret-update flag is off while a command rebuilds the table, and as it was afterwards.
class CCaretHold {
public:
    // The old flag is read before the body clears it. The table is held by reference and must
    // outlive this object.
    explicit CCaretHold(CTableCollect& table)
        : m_table(table), m_bFollow(GetTextDocSite()->IsCaretFollowOn(table.GetDocument()))
    {
        GetTextDocSite()->SetCaretFollow(m_table.GetDocument(), FALSE);
    }
    // The destructor restores the flag on each way out of the command's scope. Copying is
    // forbidden because a copy would restore it a second time.
    ~CCaretHold() { GetTextDocSite()->SetCaretFollow(m_table.GetDocument(), m_bFollow); }
    CCaretHold(const CCaretHold&) = delete;
    CCaretHold& operator=(const CCaretHold&) = delete;

private:
    CTableCollect& m_table;
    BOOL m_bFollow;
};

} // namespace table_commands

CTableCollect* CTableCommands::TableOf(CDrawableObj* pTable)
{
    // The cast gives null both for a null pointer and for an object that is no table; the commands
    // check for this before going on.
    return dynamic_cast<CTableCollect*>(pTable);
}

// The set drops duplicates and sorts, and reading it backwards gives the highest line first. With
// 4 columns and cells 5, 6 and 9 selected, the rows are 2, 1 and the columns also 2, 1. The
// callers rely on this order: front() is the last touched line, back() the first. The table must
// have at least one column.
std::vector<int> CTableCommands::TouchedLines(CTableCollect& table, BOOL bRows)
{
    const int nColumns = table.GetColumnCount();
    std::set<int> lines;
    if (!table.HasSelectedCells())
        lines.insert(bRows ? table.GetCurrentCell() / nColumns : table.GetCurrentCell() % nColumns);
    for (int i = 0; i < table.GetSelectedCount(); ++i)
        lines.insert(bRows ? table.GetAt(i) / nColumns : table.GetAt(i) % nColumns);
    return std::vector<int>(lines.rbegin(), lines.rend());
}

// The closing steps shared by commands that change the grid or its heading rows: the merge links
// are rebuilt first, so that the layout at the end works with the new structure.
void CTableCommands::AfterStructureChange(CTableCollect& table)
{
    table.RebuildMergeLinks();
    table.Refresh();
    table.RecalcLayout();
}

void CTableCommands::InsertColumn(CDrawableObj* pTable, BOOL bRight)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr)
        return;
    const int nCurrent = pCollect->GetCurrentCell();
    const int nColumn = nCurrent % pCollect->GetColumnCount();
    // Growth is checked before the record is written, so a refused insertion leaves no empty undo
    // step.
    if (!pCollect->CheckGrowth(0, 1))
        return;
    pCollect->WriteModifyRecord();
    pCollect->InsertColumn(bRight ? nColumn + 1 : nColumn);
    pCollect->ActivateCurrentCell();
    AfterStructureChange(*pCollect);
}

void CTableCommands::InsertRow(CDrawableObj* pTable, BOOL bBelow)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr)
        return;
    const int nRow = pCollect->GetCurrentCell() / pCollect->GetColumnCount();
    if (!pCollect->CheckGrowth(1, 0))
        return;
    pCollect->WriteModifyRecord();
    pCollect->InsertRow(bBelow ? nRow + 1 : nRow);
    // The caret comes back only when no cells are selected.
    if (!pCollect->HasSelectedCells())
        pCollect->GetCurrentCellObject()->ShowCaret();
    AfterStructureChange(*pCollect);
}

int CTableCommands::AskInsertCells(CDrawableObj* /*pTable*/)
{
    return ShowInsertCellsDialog(0);
}

void CTableCommands::InsertCells(CDrawableObj* pTable, int nChoice)
{
    CTableCollect* pCollect = TableOf(pTable);
    // The three accepted choices all lead to the same insertion of one row, which is why growth is
    // checked for a single row and no column.
    if (pCollect == nullptr || nChoice < 0 || nChoice > 2 || !pCollect->CheckGrowth(1, 0))
        return;
    pCollect->WriteModifyRecord();
    pCollect->InsertRow(pCollect->GetCurrentCell() / pCollect->GetColumnCount());
    pCollect->Refresh();
    pCollect->RecalcLayout();
}

BOOL CTableCommands::SelectionSpansEveryLine(CDrawableObj* pTable, BOOL bRows)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr || !pCollect->HasSelectedCells())
        return FALSE;
    const int nLines = bRows ? pCollect->GetRowCount() : pCollect->GetColumnCount();
    // The touched lines are distinct, so their number reaches the table's only when none is left
    // out. Without a selection the answer is FALSE, even in a table of one row.
    return static_cast<int>(TouchedLines(*pCollect, bRows).size()) >= nLines;
}

void CTableCommands::DeleteColumns(CDrawableObj* pTable)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr)
        return;
    // The columns are collected before RemoveAll because TouchedLines reads the selection. They
    // come from the last to the first, so a deletion does not shift those still waiting: with
    // columns 1 and 3, removing 3 leaves 1 at its index.
    const std::vector<int> arrColumns = TouchedLines(*pCollect, /*bRows=*/FALSE);
    if (static_cast<int>(arrColumns.size()) >= pCollect->GetColumnCount())
        return;
    pCollect->WriteModifyRecord();
    pCollect->RemoveAll();
    for (int nColumn : arrColumns)
        (void)pCollect->DeleteColumn(nColumn);
    // The links are brought up to date before the search for redundant columns and rows, and again
    // afterwards, since that search can change the grid once more.
    pCollect->RebuildMergeLinks();
    pCollect->RemoveRedundantColumns();
    pCollect->RemoveRedundantRows();
    AfterStructureChange(*pCollect);
}

void CTableCommands::DeleteRows(CDrawableObj* pTable)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr)
        return;
    // The same order as for columns: collect first, then clear, then delete from the bottom up.
    const std::vector<int> arrRows = TouchedLines(*pCollect, /*bRows=*/TRUE);
    if (static_cast<int>(arrRows.size()) >= pCollect->GetRowCount())
        return;
    pCollect->WriteModifyRecord();
    pCollect->RemoveAll();
    for (int nRow : arrRows)
        (void)pCollect->DeleteRow(nRow);
    pCollect->RebuildMergeLinks();
    pCollect->RemoveRedundantColumns();
    pCollect->RemoveRedundantRows();
    AfterStructureChange(*pCollect);
}

void CTableCommands::SelectPart(CDrawableObj* pTable, int nWhat)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr)
        return;
    const int nCurrent = pCollect->GetCurrentCell();
    const int nColumns = pCollect->GetColumnCount();
    switch (nWhat) {
    case 0: pCollect->SelectTable(); break;
    case 1: pCollect->SelectColumn(nCurrent % nColumns); break;
    case 2: pCollect->SelectRow(nCurrent / nColumns); break;
    // Any value other than 0, 1 or 2 selects just the current cell.
    default: pCollect->SelectCell(nCurrent); break;
    }
}

BOOL CTableCommands::CanMerge(CDrawableObj* pTable)
{
    CTableCollect* pCollect = TableOf(pTable);
    return pCollect != nullptr && pCollect->IsSelectionRectangular(nullptr);
}

void CTableCommands::Merge(CDrawableObj* pTable)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr || pCollect->GetSelectedCount() < 2)
        return;
    const table_commands::CCaretHold hold(*pCollect);
    const int nColumns = pCollect->GetColumnCount();
    // The first and last selected cells are taken as opposite corners, so the selection must be a
    // full rectangle in ascending order, which CanMerge is there to ask. With 4 columns and cells
    // 5, 6, 9 and 10, the block starts at 5 and reaches 1 row and 1 column further. These are
    // extra lines, not totals.
    const int nFirst = pCollect->GetAt(0);
    const int nLast = pCollect->GetAt(pCollect->GetSelectedCount() - 1);
    pCollect->WriteModifyRecord();
    pCollect->MergeBlock(nFirst, nLast / nColumns - nFirst / nColumns, nLast % nColumns - nFirst % nColumns);
    pCollect->RebuildMergeLinks();
    pCollect->RemoveRedundantColumns();
    pCollect->RemoveRedundantRows();
    // The texts are remeasured on a layout that already knows the merged cell, and the next layout
    // takes up the heights this gives.
    pCollect->RecalcLayout();
    pCollect->RemeasureAllCells();
    pCollect->RecalcLayout();
    pCollect->Refresh();
    pCollect->RecalcLayout();
}

BOOL CTableCommands::IsMergedBlockSelected(CDrawableObj* pTable)
{
    CTableCollect* pCollect = TableOf(pTable);
    // Any selection answers TRUE, whether its cells are merged or not.
    return pCollect != nullptr && pCollect->HasSelectedCells();
}

void CTableCommands::GetCurrentCellSpan(CDrawableObj* pTable, int* pnRows, int* pnColumns)
{
    CTableCollect* pCollect = TableOf(pTable);
    *pnRows = 1;
    *pnColumns = 1;
    if (pCollect == nullptr || pCollect->GetCellCount() == 0)
        return;
    // The attributes hold the extra rows and columns, so a plain cell with 0 reports 1 and a cell
    // with a row span of 2 reports 3. Without a table or cells, both results stay 1.
    const TABLECELLATTR& attr = pCollect->GetCurrentCellObject()->GetAttr();
    *pnRows = attr.nRowSpan + 1;
    *pnColumns = attr.nColumnSpan + 1;
}

BOOL CTableCommands::AskSplit(CDrawableObj* pTable, int* pnRows, int* pnColumns)
{
    int nSpannedRows = 1;
    int nSpannedColumns = 1;
    GetCurrentCellSpan(pTable, &nSpannedRows, &nSpannedColumns);
    // The caller's counts go in as the dialog's starting values and are overwritten only when it
    // is confirmed; after a cancel they are as they were.
    SPLITECELLSTRUCT record{nSpannedRows, nSpannedColumns, *pnRows, *pnColumns};
    if (!ShowSplitCellDialog(&record))
        return FALSE;
    *pnRows = record.nSplitRows;
    *pnColumns = record.nSplitColumns;
    return TRUE;
}

void CTableCommands::Split(CDrawableObj* pTable, int nRows, int nColumns)
{
    CTableCollect* pCollect = TableOf(pTable);
    // The split itself is tested first, so the number of added rows is asked only for one the
    // table accepts. Splitting into 3 columns is checked as a growth of 2.
    if (pCollect == nullptr || !pCollect->CanSplitCell(pCollect->GetCurrentCell(), nRows, nColumns) ||
        !pCollect->CheckGrowth(pCollect->SplitAddedRows(pCollect->GetCurrentCell(), nRows), nColumns - 1))
        return;
    // The hold begins after the tests, so a refused split never touches the caret flag.
    const table_commands::CCaretHold hold(*pCollect);
    pCollect->WriteModifyRecord();
    (void)pCollect->SplitCell(pCollect->GetCurrentCell(), nRows, nColumns);
    pCollect->UpdateBounds();
    pCollect->Refresh();
    pCollect->RebuildMergeLinks();
    pCollect->RecalcLayout();
    pCollect->RemeasureAllCells();
    pCollect->RecalcLayout();
    pCollect->Refresh();
}

void CTableCommands::DistributeRows(CDrawableObj* pTable)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr || pCollect->GetRowCount() == 0)
        return;
    // The sum is 64 bits wide so that many tall rows cannot overflow it before the division.
    long long nSum = 0;
    for (int r = 0; r < pCollect->GetRowCount(); ++r)
        nSum += pCollect->GetRowSize(r).cy;
    // The average is only the starting point; the loop raises it until the neediest cell fits, so
    // the table may end up taller than before.
    LONG nHeight = std::max<LONG>(static_cast<LONG>(nSum / pCollect->GetRowCount()), kTableMinRowHeight);
    for (int i = 0; i < pCollect->GetCellCount(); ++i) {
        const CTableCell* pCell = pCollect->GetCell(i);
        // Covered cells are passed over, and a merged cell's need is shared among its rows:
        // content 900 high with a row span of 2 asks for 300 in each.
        if (!pCell->IsCovered())
            nHeight = std::max<LONG>(nHeight, pCell->GetContentSize().cy / (pCell->GetAttr().nRowSpan + 1));
    }
    pCollect->WriteModifyRecord();
    for (int i = 0; i < pCollect->GetCellCount(); ++i)
        pCollect->GetCell(i)->GetAttr().nHeight = nHeight;
    pCollect->RecalcLayout();
    pCollect->Refresh();
    pCollect->RecalcLayout();
}

void CTableCommands::DistributeColumns(CDrawableObj* pTable)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr || pCollect->GetColumnCount() == 0)
        return;
    long long nSum = 0;
    for (int c = 0; c < pCollect->GetColumnCount(); ++c)
        nSum += pCollect->GetCell(0, c)->GetAttr().nWidth;
    // The division rounds down, so widths 100, 200 and 401 become 233 each and the table loses 2
    // units, unless the minimum width is larger.
    const LONG nWidth = std::max<LONG>(static_cast<LONG>(nSum / pCollect->GetColumnCount()), kTableMinColumnWidth);
    pCollect->WriteModifyRecord();
    for (int i = 0; i < pCollect->GetCellCount(); ++i)
        pCollect->GetCell(i)->GetAttr().nWidth = nWidth;
    pCollect->RebuildMergeLinks();
    pCollect->Refresh();
    // New widths can change the texts' heights, so they are remeasured before the layouts that
    // follow.
    pCollect->RemeasureAllCells();
    pCollect->RecalcLayout();
    pCollect->Refresh();
    pCollect->RecalcLayout();
}

void CTableCommands::Relayout(CDrawableObj* pTable)
{
    if (CTableCollect* pCollect = TableOf(pTable)) {
        pCollect->RemeasureAllCells();
        pCollect->RecalcLayout();
    }
}

BOOL CTableCommands::HasHeaderRow(CDrawableObj* pTable)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr || pCollect->GetCellCount() == 0)
        return FALSE;
    const std::vector<int> arrRows = TouchedLines(*pCollect, /*bRows=*/TRUE);
    // back() is the first touched row. With 2 heading rows, a selection starting at row 2 still
    // qualifies because it adjoins them; one starting at row 3 does not.
    return pCollect->GetAttr().nHeadingRows >= arrRows.back() ? TRUE : FALSE;
}

BOOL CTableCommands::IsHeaderRowRepeated(CDrawableObj* pTable)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr || pCollect->GetCellCount() == 0)
        return FALSE;
    const std::vector<int> arrRows = TouchedLines(*pCollect, /*bRows=*/TRUE);
    // front() is the last touched row, so being below the heading count means that all the touched
    // rows are headings.
    return arrRows.front() < pCollect->GetAttr().nHeadingRows ? TRUE : FALSE;
}

void CTableCommands::ToggleHeaderRowRepeat(CDrawableObj* pTable)
{
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr || pCollect->GetCellCount() == 0)
        return;
    // The touched rows, from the last to the first.
    const std::vector<int> arrRows = TouchedLines(*pCollect, /*bRows=*/TRUE);
    pCollect->WriteModifyRecord();
    LONG& nHeading = pCollect->GetAttr().nHeadingRows;
    // Switching off cuts the headings back to just above the first touched row, switching on
    // extends them through the last. With rows 1 and 2 touched, 3 heading rows become 1, and 1
    // becomes 3. Rows above the selection are thus always headings afterwards.
    nHeading = arrRows.front() < nHeading ? arrRows.back() : arrRows.front() + 1;
    AfterStructureChange(*pCollect);
    pCollect->UpdateBounds();
    pCollect->OnContentChanged(pCollect);
}

std::vector<int> CTableCommands::FormattedCells(CTableCollect& table)
{
    std::vector<int> arrCells;
    for (int i = 0; i < table.GetSelectedCount(); ++i)
        arrCells.push_back(table.GetAt(i));
    // The list is never empty, so the callers need no case of their own for a missing selection.
    if (arrCells.empty())
        arrCells.push_back(table.GetCurrentCell());
    return arrCells;
}

void CTableCommands::ApplyTableFormat(CDrawableObj* pTable, int nIndex)
{
    using namespace table_commands;
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr || pCollect->GetCellCount() == 0 || nIndex < 1 || nIndex > 9)
        return;
    // The remainder picks the horizontal place and the quotient the vertical one. Index 6 gives 5
    // % 3 = 2, right, and 5 / 3 = 1, the middle.
    const int nColumn = (nIndex - 1) % 3;
    const WPARAM wHorizontal = nColumn == 0 ? kAlignLeft : nColumn == 1 ? kAlignCentre : kAlignRight;
    const std::vector<int> arrCells = FormattedCells(*pCollect);
    for (int nCell : arrCells)
        if (CTextEditObj* pText = pCollect->GetCell(nCell)->GetText())
            pText->SendObjectMessage(kMsgParagraphAlignment, wHorizontal, 0);
    pCollect->WriteModifyRecord();
    for (int nCell : arrCells)
        pCollect->GetCell(nCell)->SetVerticalAlignment((nIndex - 1) / 3);
    pCollect->RecalcLayout();
}
