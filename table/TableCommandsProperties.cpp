// The table property sheet: the cell border and fill pages, the table settings, border and
// fill pages, the exchange records they edit, and how an OK puts those records back.

#include "table/TableCommands.h"

#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/PropertyPageIds.h"
#include "platform/base/Resource.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"

namespace table_properties {

constexpr UINT IDS_TABLE_BORDER_PAGE = 1530;
constexpr UINT IDS_TABLE_NORMAL_PAGE = 1531;
constexpr UINT IDS_CELL_BORDER_PAGE = 1532;
constexpr UINT IDS_FILL_PAGE = 1321;
constexpr UINT IDS_TABLE_GROUP = 35299;
constexpr UINT IDS_CELL_GROUP = 35300;
constexpr UINT kIddFillPage = 315;
constexpr int kPageImageOther = kAttribPageOther;
constexpr int kSheetConfirmed = IDOK;

const StringTableEntry kPropertyStrings[] = {
    {IDS_TABLE_BORDER_PAGE, u"表格边框"},
    {IDS_TABLE_NORMAL_PAGE, u"常规"},
    {IDS_CELL_BORDER_PAGE, u"单元格边框"},
    {IDS_TABLE_GROUP, u"表格属性"},
    {IDS_CELL_GROUP, u"单元格属性"},
};

// What an entry's state does to the edge it names: 1 takes its line; 0 leaves the edge
// without one (a cell's edge keeps its line with the kind cleared, a table's takes the entry's
// line with the kind cleared); 2 and -1 leave it as it is.
void ApplyEdge(LineAttr& edge, const TABLEBORDERENTRY& entry, BOOL bTableEdge)
{
    if (entry.nState == kBorderOn) {
        edge = entry.line;
    } else if (entry.nState == kBorderOff) {
        if (bTableEdge)
            edge = entry.line;
        // Cleared after the copy, because the entry's line can carry a drawn kind of its own that
        // would otherwise bring the edge back.
        edge.byDashType = kDashNone;
    }
}

// The four indices say which entry feeds each side, so a cell inside a block can take its left
// side from the inner vertical entry and its top from the inner horizontal one. The diagonals come
// from the same two entries for each cell.
void ApplyCellEdges(TABLECELLATTR& attr, const TABLEBORDERRECORD& record, int nLeft, int nTop, int nRight, int nBottom)
{
    ApplyEdge(attr.lineLeft, record.arrEntries[nLeft], FALSE);
    ApplyEdge(attr.lineTop, record.arrEntries[nTop], FALSE);
    ApplyEdge(attr.lineRight, record.arrEntries[nRight], FALSE);
    ApplyEdge(attr.lineBottom, record.arrEntries[nBottom], FALSE);
    ApplyEdge(attr.lineDiagonalUp, record.arrEntries[kBorderDiagonalUp], FALSE);
    ApplyEdge(attr.lineDiagonalDown, record.arrEntries[kBorderDiagonalDown], FALSE);
}

} // namespace table_properties

LUMORA_REGISTER_STRINGS(table_properties::kPropertyStrings);

// Reads no cell: the cell border page opens on the record's default entries, not on the current
// cell's lines.
TABLEBORDERRECORD CTableCommands::CellBorderRecord()
{
    return TABLEBORDERRECORD{};
}

// Marks every entry missing, then gives the four outer sides the table's lines in the mixed state.
// ApplyEdge acts only on the on and off states, so a side that comes back still mixed keeps the
// line the table has.
TABLEBORDERRECORD CTableCommands::TableBorderRecord(const CTableCollect& table)
{
    TABLEBORDERRECORD record;
    for (TABLEBORDERENTRY& entry : record.arrEntries)
        entry.nState = kBorderMissing;
    const TABLEATTR& attr = table.GetAttr();
    const std::pair<int, const LineAttr*> kEdges[] = {
        {kBorderTop, &attr.lineTop}, {kBorderBottom, &attr.lineBottom}, {kBorderLeft, &attr.lineLeft}, {kBorderRight, &attr.lineRight}};
    for (const auto& [nEntry, pLine] : kEdges) {
        record.arrEntries[nEntry].line = *pLine;
        record.arrEntries[nEntry].nState = kBorderMixed;
    }
    return record;
}

// The margin order is left, top, right, bottom, and ApplyPropertyRecords must store them back in
// the same order. The spacing is copied even when its flag is off, so an OK does not lose the
// stored distance.
TABLENORMALRECORD CTableCommands::NormalRecord(const CTableCollect& table)
{
    const TABLEATTR& attr = table.GetAttr();
    TABLENORMALRECORD record;
    record.nLeftMargin = attr.arrMargins[0];
    record.nTopMargin = attr.arrMargins[1];
    record.nRightMargin = attr.arrMargins[2];
    record.nBottomMargin = attr.arrMargins[3];
    record.bSpacingAllowed = (attr.dwFlags & kTableSpacingAllowed) != 0 ? 1 : 0;
    record.nSpacing = attr.nSpacing;
    return record;
}

// Without selected cells only the current cell takes the cell borders; with a selection each
// selected cell does, starting from the current cell's fill and sides. The table's own edges,
// margins and spacing are written in both cases.
void CTableCommands::ApplyPropertyRecords(CTableCollect& table, const TABLEBORDERRECORD& cellBorders,
                                          const TABLEBORDERRECORD& tableBorders, const TABLENORMALRECORD& normal)
{
    using namespace table_properties;
    CTableCell* pCurrent = table.GetCurrentCellObject();
    if (!table.HasSelectedCells()) {
        if (pCurrent != nullptr)
            ApplyCellEdges(pCurrent->GetAttr(), cellBorders, kBorderLeft, kBorderTop, kBorderRight, kBorderBottom);
    } else {
        // The block holds inclusive column and row numbers. It counts only for a rectangular
        // selection; in any other shape each cell is treated as standing on all four edges and
        // takes the outer entries.
        RECT rcBlock{};
        const BOOL bRectangular = table.IsSelectionRectangular(&rcBlock);
        const int nColumns = table.GetColumnCount();
        // A copy, not a reference: the current cell may itself be selected, and the loop would
        // then change the sides that later cells start from. Without a current cell the selected
        // cells start from default attributes.
        const TABLECELLATTR current = pCurrent != nullptr ? pCurrent->GetAttr() : TABLECELLATTR{};
        for (int i = 0; i < table.GetSelectedCount(); ++i) {
            const int nIndex = table.GetAt(i);
            TABLECELLATTR& attr = table.GetCell(nIndex)->GetAttr();
            // The fill page edits only the current cell's fill, so this spreads it over the
            // selection.
            attr.fill = current.fill;
            // The sides are set before the entries are applied, so where an entry leaves its edge
            // alone the cell ends up with the current cell's line, not its old one.
            attr.lineLeft = current.lineLeft;
            attr.lineTop = current.lineTop;
            attr.lineRight = current.lineRight;
            attr.lineBottom = current.lineBottom;
            const int r = nIndex / nColumns;
            const int c = nIndex % nColumns;
            // With 4 columns, index 6 is row 1, column 2. In a block of columns 1 to 2 and rows 1
            // to 2 it takes the outer top and right entries, the inner vertical entry on its left
            // and the inner horizontal entry at its bottom. In a block one column wide a cell is
            // on both the left and the right edge.
            const BOOL bLeftEdge = !bRectangular || c <= rcBlock.left;
            const BOOL bTopEdge = !bRectangular || r <= rcBlock.top;
            const BOOL bRightEdge = !bRectangular || c >= rcBlock.right;
            const BOOL bBottomEdge = !bRectangular || r >= rcBlock.bottom;
            ApplyCellEdges(attr, cellBorders, bLeftEdge ? kBorderLeft : kBorderInnerVertical, bTopEdge ? kBorderTop : kBorderInnerHorizontal,
                           bRightEdge ? kBorderRight : kBorderInnerVertical, bBottomEdge ? kBorderBottom : kBorderInnerHorizontal);
        }
    }
    TABLEATTR& attr = table.GetAttr();
    ApplyEdge(attr.lineLeft, tableBorders.arrEntries[kBorderLeft], TRUE);
    ApplyEdge(attr.lineTop, tableBorders.arrEntries[kBorderTop], TRUE);
    ApplyEdge(attr.lineRight, tableBorders.arrEntries[kBorderRight], TRUE);
    ApplyEdge(attr.lineBottom, tableBorders.arrEntries[kBorderBottom], TRUE);
    attr.arrMargins[0] = normal.nLeftMargin;
    attr.arrMargins[1] = normal.nTopMargin;
    attr.arrMargins[2] = normal.nRightMargin;
    attr.arrMargins[3] = normal.nBottomMargin;
    attr.nSpacing = normal.nSpacing;
    attr.dwFlags = normal.bSpacingAllowed != 0 ? (attr.dwFlags | kTableSpacingAllowed) : (attr.dwFlags & ~kTableSpacingAllowed);
    table.RecalcLayout();
    table.Refresh();
    table.RecalcLayout();
    table.UpdateBounds();
}

void CTableCommands::ShowProperties(CDrawableObj* pTable)
{
    using namespace table_properties;
    CTableCollect* pCollect = TableOf(pTable);
    if (pCollect == nullptr || pCollect->GetCellCount() == 0)
        return;
    CTableCell* pCurrent = pCollect->GetCurrentCellObject();
    CTableAttribBorderPage cellBorderPage;
    CFillBrushPage cellFillPage;
    CTableAttribNormalPage normalPage;
    CTableAttribBorderPage tableBorderPage;
    CFillBrushPage tableFillPage;
    cellBorderPage.SetBorderRecord(CellBorderRecord());
    tableBorderPage.SetBorderRecord(TableBorderRecord(*pCollect));
    normalPage.SetNormalRecord(NormalRecord(*pCollect));
    // The fill pages are given pointers into the live attributes, so no fill is fetched after OK;
    // the border and settings pages work on records that have to be read back.
    cellFillPage.Attach(pCurrent != nullptr ? &pCurrent->GetAttr().fill : nullptr, nullptr);
    tableFillPage.Attach(&pCollect->GetAttr().fill, nullptr);

    // Declared after the pages, so it is destroyed before the pages whose addresses it was given.
    CAttribSheetDlg sheet;
    // The two border pages share one dialog template and the two fill pages another; the title or
    // the group id tells them apart.
    sheet.AddPage(&cellBorderPage, kPageImageOther, kIddTableBorderPage, IDS_CELL_BORDER_PAGE, 0, IDS_CELL_GROUP);
    sheet.AddPage(&cellFillPage, kAttribPageFill, kIddFillPage, IDS_FILL_PAGE, 0, IDS_CELL_GROUP);
    sheet.AddPage(&normalPage, kPageImageOther, kIddTableNormalPage, IDS_TABLE_NORMAL_PAGE, 0, IDS_TABLE_GROUP);
    sheet.AddPage(&tableBorderPage, kPageImageOther, kIddTableBorderPage, IDS_TABLE_BORDER_PAGE, 0, IDS_TABLE_GROUP);
    sheet.AddPage(&tableFillPage, kAttribPageFill, kIddFillPage, IDS_FILL_PAGE, 0, IDS_TABLE_GROUP);
    // The record is begun before the pages edit the fills in place; a Cancel leaves it for the
    // journal's next record and the pages put the fills back.
    pCollect->BeginModifyRecord();
    if (sheet.DoModal() != kSheetConfirmed)
        return;
    pCollect->CommitModifyRecord();
    TABLEBORDERRECORD cellBorders;
    TABLEBORDERRECORD tableBorders;
    TABLENORMALRECORD normal;
    cellBorderPage.GetBorderRecord(&cellBorders);
    tableBorderPage.GetBorderRecord(&tableBorders);
    normalPage.GetNormalRecord(&normal);
    ApplyPropertyRecords(*pCollect, cellBorders, tableBorders, normal);
}
