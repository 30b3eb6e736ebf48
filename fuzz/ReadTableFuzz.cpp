// Feeds arbitrary bytes to the table's readers: its archive record, its document stream
// record, its raw state and a clipboard block read with the copy's context. The first byte
// picks the reader. Damage must end in the archive exception with the table as it was (its
// 3 x 3 grid), never in a crash, a hang or a table whose grid, merged blocks or layout break
// their own invariants.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/DrawFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/TableFuzzSupport.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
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

}  // namespace read_table_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareTextFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const CFuzzProcessorLimit limit;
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
    CheckFuzzTable(pTable);
    // A table that loads is drawn; one that failed may hold the damaged record's common part.
    if (!bThrew)
        DrawAndHitTest(pTable);
    DestroyDrawableObject(pTable);
    return 0;
}
