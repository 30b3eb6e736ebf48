// Feeds arbitrary bytes to the readers of chemical structures: the object stream record, a
// clipboard copy, an undo or redo state of each journal kind (read into a structure that
// holds elements already) and the user's structure file. The first byte picks the form, the
// second the journal kind. A stream or file that fails leaves the structure empty; whatever
// is read leaves every link pointing into the structure, draws, and stores and reads back
// whole; nothing crashes or hangs.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/DrawFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "chemistry/structures/CDCollect.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UnitMapper.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "fuzz/StructureFuzzSupport.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"

namespace read_structure_fuzz {

enum class Outcome { Read, Refused, Threw };

int KindOf(BYTE byForm, BYTE byKind)
{
    if (byForm == kStructureFuzzRedo)
        return kStructureRedoKinds[byKind % std::size(kStructureRedoKinds)];
    return kStructureUndoKinds[byKind % std::size(kStructureUndoKinds)];
}

Outcome ReadForm(CCDCollect* pStructure, BYTE byForm, int nKind, const BYTE* pData, UINT nSize)
{
    std::vector<BYTE> bytes(pData, pData + nSize);
    try {
        if (byForm == kStructureFuzzStream) {
            CTempMemEasyFile file;
            FillStreamFile(file, bytes.data(), nSize);
            return pStructure->LoadFromStream(&file) ? Outcome::Read : Outcome::Refused;
        }
        if (byForm == kStructureFuzzUndo || byForm == kStructureFuzzRedo) {
            CEasyFile* pFile = EmptyStateFile(byForm);
            if (nSize > 0)
                pFile->GetFile()->Write(bytes.data(), nSize);
            pFile->GetFile()->SeekToBegin();
            if (byForm == kStructureFuzzUndo)
                pStructure->RestoreUndoState(nKind);
            else
                pStructure->RestoreRedoState(nKind);
            return Outcome::Read;
        }
        CMemFile memory(bytes.data(), nSize);
        CEasyFile file(&memory);
        if (byForm == kStructureFuzzClipboard) {
            pStructure->ReadState(&file, nullptr);
            return Outcome::Read;
        }
        return pStructure->ReadElementList(&file) ? Outcome::Read : Outcome::Refused;
    } catch (CException* e) {
        e->Delete();
        return Outcome::Threw;
    }
}

// What was read is stored again and read back into a new structure whole.
void CheckStoresBack(CCDCollect* pStructure)
{
    CTempMemEasyFile file;
    if (!pStructure->SaveToStream(&file))
        return;
    file.GetFile()->SeekToBegin();
    CCDCollect* pCopy = NewEmptyStructure();
    if (pCopy == nullptr)
        return;
    const BOOL bRead = pCopy->LoadFromStream(&file);
    if (!bRead || pCopy->GetElementCount() != pStructure->GetElementCount())
        __builtin_trap();
    DestroyDrawableObject(pCopy);
}

}  // namespace read_structure_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    (void)StructureFuzzDocument();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const CFuzzProcessorLimit limit;
    using namespace read_structure_fuzz;
    if (nSize < 2)
        return 0;
    const BYTE byForm = static_cast<BYTE>(pData[0] % kStructureFuzzFormCount);
    const bool bIntoElements = byForm == kStructureFuzzUndo || byForm == kStructureFuzzRedo;
    CCDCollect* pStructure = bIntoElements ? NewSeededStructure() : NewEmptyStructure();
    if (pStructure == nullptr)
        return 0;
    const Outcome outcome = ReadForm(pStructure, byForm, KindOf(byForm, pData[1]), pData + 2,
                                     static_cast<UINT>(nSize - 2));
    // A stream, copy or file that fails leaves nothing half made.
    if (outcome != Outcome::Read && !bIntoElements &&
        (pStructure->GetElementCount() != 0 || !pStructure->Crossings().empty()))
        __builtin_trap();
    CheckStructureLinks(pStructure);
    pStructure->RecomputeAll();
    DrawAndHitTest(pStructure);
    if (outcome == Outcome::Read)
        CheckStoresBack(pStructure);
    DestroyDrawableObject(pStructure);
    return 0;
}
