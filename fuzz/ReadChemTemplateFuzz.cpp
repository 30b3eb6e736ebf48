// Feeds arbitrary bytes to the readers of stored chemistry templates: the template file (its
// signature, count, directory and the record an entry points at) and a user's template file
// (an element list from the first byte). The first byte picks the form, the second the
// template number. A file that fails adds nothing to the structure; a template that reads
// merges into a structure that holds elements already, leaves every link inside it and draws;
// nothing crashes or hangs.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/ChemTemplateFile.h"
#include "framework/ObjCreate.h"
#include "fuzz/ChemTemplateFuzzForms.h"
#include "fuzz/StructureFuzzSupport.h"
#include "platform/base/MemFile.h"

namespace read_chem_template_fuzz {

BOOL Read(BYTE byForm, int nIndex, std::vector<BYTE>* pBytes, CCDCollect* pInto, ChemTemplateRead* pRead)
{
    CMemFile memory(pBytes->data(), static_cast<UINT>(pBytes->size()));
    if (byForm == kChemTemplateFuzzList)
        return ReadChemTemplateList(&memory, pInto);
    *pRead = ReadChemTemplate(&memory, nIndex, pInto);
    return *pRead == ChemTemplateRead::Read ? TRUE : FALSE;
}

} // namespace read_chem_template_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    (void)StructureFuzzDocument();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    using namespace read_chem_template_fuzz;
    if (nSize < 2)
        return 0;
    const BYTE byForm = static_cast<BYTE>(pData[0] % kChemTemplateFuzzFormCount);
    // Numbers 0 and past the count are asked for as often as the ones the file may hold.
    const int nIndex = static_cast<int>(pData[1]) - kChemTemplateFuzzIndexBias;
    std::vector<BYTE> bytes(pData + 2, pData + nSize);
    CCDCollect* pTemplate = NewEmptyStructure();
    if (pTemplate == nullptr)
        return 0;
    ChemTemplateRead read = ChemTemplateRead::Missing;
    const BOOL bRead = Read(byForm, nIndex, &bytes, pTemplate, &read);
    if (!bRead && pTemplate->GetElementCount() != 0)
        __builtin_trap();
    if (bRead) {
        CheckStructureLinks(pTemplate);
        pTemplate->RenumberElements();
        pTemplate->BuildMoveLists(pTemplate->Elements());
        CCDCollect* pTarget = NewSeededStructure();
        if (pTarget != nullptr) {
            const int nBefore = pTarget->GetElementCount();
            pTarget->MergeStructure(pTemplate, /*bMatch=*/TRUE);
            if (pTarget->GetElementCount() < nBefore)
                __builtin_trap();
            CheckStructureLinks(pTarget);
            pTarget->RecomputeAll();
            DestroyDrawableObject(pTarget);
        }
    }
    DestroyDrawableObject(pTemplate);
    return 0;
}
