// The default drawing of a table: its cells in index order.

#include "table/TablePainter.h"

#include "table/TableCell.h"
#include "table/TableCollect.h"

namespace table_painter {

CTablePainter g_default;
CTablePainter* g_pBound = nullptr;

} // namespace table_painter

void CTablePainter::Draw(CTableCollect* pTable, CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pTable == nullptr || pDC == nullptr)
        return;
    if (pTable->IsLayoutStale()) {
        pTable->RebuildMergeLinks();
        pTable->RecalcLayout();
        pTable->ClearLayoutStale();
    }
    for (int i = 0; i < pTable->GetCellCount(); ++i)
        pTable->GetCell(i)->Draw(pDC, pMapper, nFlags);
}

CTablePainter* GetTablePainter()
{
    return table_painter::g_pBound != nullptr ? table_painter::g_pBound : &table_painter::g_default;
}

void SetTablePainter(CTablePainter* pPainter)
{
    table_painter::g_pBound = pPainter;
}
