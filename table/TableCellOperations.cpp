// What the editing view's clipboard and format commands ask of a selected table, answered by
// the table itself.

#include "table/TableCollect.h"
#include "view/TableCellSite.h"

namespace table_cell_operations {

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
};

CTableCellOperations g_operations;

struct CSiteInstaller {
    CSiteInstaller() { SetTableCellSite(&g_operations); }
};
const CSiteInstaller g_installer;

} // namespace table_cell_operations
