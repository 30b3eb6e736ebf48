// What the editing view's clipboard, format and text-drop commands ask of a table, answered by
// the table itself.

#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/TableCollect.h"
#include "text/TextEditObj.h"
#include "view/TableCellSite.h"

namespace table_cell_operations {

// Answers the editing view's requests about tables through the CTableCellSite interface, so that
// callers handle plain drawable objects. Each call casts the object to the table type and reports
// FALSE, null or nothing when it is no table; otherwise the table does the work. A single static
// instance is registered while the program's globals are being constructed, and it holds no state
// of its own.
class CTableCellOperations : public CTableCellSite {
public:
    BOOL HasSelectedCells(CDrawableObj* pTable) override
    {
        const CTableCollect* pCollect = dynamic_cast<CTableCollect*>(pTable);
        return pCollect != nullptr && pCollect->HasSelectedCells();
    }
    BOOL ClearSelectedCells(CDrawableObj* pTable) override
    {
        auto* pCollect = dynamic_cast<CTableCollect*>(pTable);
        return pCollect != nullptr && pCollect->ClearSelectedCells();
    }
    BOOL PasteTable(CDrawableObj* pTable, CDrawableObj* pPasted) override
    {
        auto* pCollect = dynamic_cast<CTableCollect*>(pTable);
        // A pasted object that is not a table arrives as null in PasteTableIntoTable.
        return pCollect != nullptr && pCollect->PasteTableIntoTable(dynamic_cast<CTableCollect*>(pPasted));
    }
    BOOL PasteTextIntoSelectedCells(CDrawableObj* pTable, const BYTE* pData, size_t nSize, int* pnCause) override
    {
        auto* pCollect = dynamic_cast<CTableCollect*>(pTable);
        return pCollect != nullptr && pCollect->PasteIntoSelectedCells(pData, nSize, pnCause);
    }
    BOOL ShadeCells(CDrawableObj* pTable, COLORREF color) override
    {
        auto* pCollect = dynamic_cast<CTableCollect*>(pTable);
        if (pCollect == nullptr || pCollect->GetCellCount() == 0)
            return FALSE;
        pCollect->ShadeCells(color);
        return TRUE;
    }
    CDrawableObj* CellTextAt(CDrawableObj* pTable, POINT pt) override
    {
        auto* pCollect = dynamic_cast<CTableCollect*>(pTable);
        int nPart = 0;
        // A null table yields -1 here, so the check below covers both a wrong object and a miss.
        const int nCell = pCollect != nullptr ? pCollect->HitCell(pt, &nPart) : -1;
        if (nCell < 0)
            return nullptr;
        const CTableCell* pCell = pCollect->GetCell(nCell);
        // A covered cell's place on the page belongs to its merged block, so the text returned is
        // that of the block's master.
        return pCollect->GetCell(pCell->IsCovered() ? pCell->m_nMasterIndex : nCell)->GetText();
    }
    CDrawableObj* TableOfCellText(CDrawableObj* pText) override
    {
        // Walks up two levels, from text to frame to cell. A text whose parents are of other types
        // belongs to no table and gives null.
        auto* pFrame = pText != nullptr ? dynamic_cast<CTableCellText*>(pText->GetParent()) : nullptr;
        auto* pCell = pFrame != nullptr ? dynamic_cast<CTableCell*>(pFrame->GetParent()) : nullptr;
        return pCell != nullptr ? pCell->GetTable() : nullptr;
    }
    void BeginCellTextChange(CDrawableObj* pTable) override
    {
        if (auto* pCollect = dynamic_cast<CTableCollect*>(pTable))
            pCollect->WriteModifyRecord();
    }
    void EndCellTextChange(CDrawableObj* pTable) override
    {
        auto* pCollect = dynamic_cast<CTableCollect*>(pTable);
        if (pCollect == nullptr)
            return;
        // The layout comes first, since the bounds are derived from the table's size.
        pCollect->RecalcLayout();
        pCollect->Refresh();
        pCollect->UpdateBounds();
    }
};

CTableCellOperations g_operations;

struct CSiteInstaller {
    CSiteInstaller() { SetTableCellSite(&g_operations); }
};
// Defined after g_operations in the same file, so the object is already constructed when its
// address is handed over.
const CSiteInstaller g_installer;

} // namespace table_cell_operations
