/*
 * Creates the small table a fuzz run starts from and checks grid, merges and row areas, in that
 * order because the merge arithmetic divides by a column count the grid check has shown to be
 * positive.
 */
#include "fuzz/TableFuzzSupport.h"

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"

CTableCollect* NewFuzzTable(CQLDoc& doc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CTableCollect::kTypeId;
    auto* pTable = dynamic_cast<CTableCollect*>(CreateDrawableObject(&doc, &create));
    if (pTable != nullptr)
        pTable->CreateGrid(3000, kTableFuzzRows, kTableFuzzColumns);
    return pTable;
}

void CheckFuzzTable(CTableCollect* pTable)
{
    const int nRows = pTable->GetRowCount();
    const int nColumns = pTable->GetColumnCount();
    if (nRows < 1 || nColumns < 1 || pTable->GetCellCount() != nRows * nColumns)
        __builtin_trap();
    for (int i = 0; i < pTable->GetCellCount(); ++i) {
        const CTableCell* pCell = pTable->GetCell(i);
        const int nMaster = pCell->m_nMasterIndex;
        // A negative master index marks a cell that no other covers.
        if (nMaster < 0)
            continue;
        if (nMaster >= i)
            __builtin_trap();
        const TABLECELLATTR& master = pTable->GetCell(nMaster)->GetAttr();
        // Spans count the rows and columns beyond the master's own: with 3 columns, cell 4 under
        // master 0 gives r = 1 and c = 1, so both spans must be at least 1.
        const int r = i / nColumns - nMaster / nColumns;
        const int c = i % nColumns - nMaster % nColumns;
        if (r < 0 || c < 0 || r > master.nRowSpan || c > master.nColumnSpan)
            __builtin_trap();
    }
    if (pTable->GetAreaCount() < 1)
        __builtin_trap();
    for (int i = 0; i < pTable->GetAreaCount(); ++i) {
        const TABLEAREADATA& area = pTable->GetArea(i);
        if (area.nFirstRow < 0 || area.nLastRow >= nRows || area.nFirstRow > area.nLastRow)
            __builtin_trap();
    }
}
