// Feeds arbitrary bytes to the table's readers: its archive record, its document stream
// record, its raw state and a clipboard block read with the copy's context. The first byte
// picks the reader. Damage must end in the archive exception with the table as it was (its
// 3 x 3 grid), never in a crash, a hang or a table whose grid, merged blocks or layout break
// their own invariants.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/TableFuzzSupport.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"

namespace read_table_fuzz {

// Reads the bytes with the reader of the form; TRUE when the reader threw.
BOOL ReadForm(CTableCollect* pTable, BYTE byForm, const BYTE* pData, UINT nSize)
{
    std::vector<BYTE> bytes(pData, pData + nSize);
    try {
        if (byForm == kTableFuzzStream || byForm == kTableFuzzState) {
            CTempMemEasyFile file;
            FillStreamFile(file, bytes.data(), nSize);
            if (byForm == kTableFuzzStream)
                (void)pTable->LoadFromStream(&file);
            else
                pTable->ReadState(&file, nullptr);
            return FALSE;
        }
        CMemFile file(bytes.data(), nSize);
        CArchive ar(&file, CArchive::load);
        if (byForm == kTableFuzzClipboard)
            (void)pTable->LoadWithContext(ar, nullptr);
        else
            (void)pTable->Load(ar);
        ar.Abort();
    } catch (CException* e) {
        e->Delete();
        return TRUE;
    }
    return FALSE;
}

// The grid is whole, every covered cell names a master before it whose block holds it, and
// the layout placed each row in an area.
void CheckTable(CTableCollect* pTable)
{
    const int nRows = pTable->GetRowCount();
    const int nColumns = pTable->GetColumnCount();
    if (nRows < 1 || nColumns < 1 || pTable->GetCellCount() != nRows * nColumns)
        __builtin_trap();
    for (int i = 0; i < pTable->GetCellCount(); ++i) {
        const CTableCell* pCell = pTable->GetCell(i);
        const int nMaster = pCell->m_nMasterIndex;
        if (nMaster < 0)
            continue;
        if (nMaster >= i)
            __builtin_trap();
        const TABLECELLATTR& master = pTable->GetCell(nMaster)->GetAttr();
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

}  // namespace read_table_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareTextFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    static CQLDoc doc;
    CTableCollect* pTable = NewFuzzTable(doc);
    if (pTable == nullptr)
        return 0;
    const BOOL bThrew = read_table_fuzz::ReadForm(pTable, static_cast<BYTE>(pData[0] % kTableFuzzFormCount),
                                                  pData + 1, static_cast<UINT>(nSize - 1));
    if (bThrew && (pTable->GetRowCount() != kTableFuzzRows || pTable->GetColumnCount() != kTableFuzzColumns))
        __builtin_trap();
    pTable->RecalcLayout();
    read_table_fuzz::CheckTable(pTable);
    DestroyDrawableObject(pTable);
    return 0;
}
