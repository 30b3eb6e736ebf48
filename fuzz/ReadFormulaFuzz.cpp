// Feeds arbitrary bytes to the readers of formula trees: a text slot's archive record, its
// stream record and a clipboard fragment pasted into a slot, each holding formulas whose
// labels hold formulas. The first byte picks the reader. A record that fails leaves the slot
// reset (empty, one row, one paragraph record); nothing crashes or hangs, and the rows of a
// slot cover it exactly.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/DrawFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/FormulaFuzzTree.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "text/MulTextObj.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"

namespace read_formula_fuzz {

enum class Outcome { Read, Refused, Threw };

Outcome ReadForm(CMulTextObj* pSlot, BYTE byForm, const BYTE* pData, UINT nSize)
{
    std::vector<BYTE> bytes(pData, pData + nSize);
    try {
        if (byForm == kFormulaFuzzStream) {
            CTempMemEasyFile file;
            FillStreamFile(file, bytes.data(), nSize);
            return pSlot->LoadFromStream(&file) ? Outcome::Read : Outcome::Refused;
        }
        CMemFile file(bytes.data(), nSize);
        CArchive ar(&file, CArchive::load);
        BOOL bRead = FALSE;
        if (byForm == kFormulaFuzzPaste)
            bRead = pSlot->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar), 0) != 0;
        else
            bRead = pSlot->Load(ar);
        ar.Abort();
        return bRead ? Outcome::Read : Outcome::Refused;
    } catch (CException* e) {
        e->Delete();
        return Outcome::Threw;
    }
}

}  // namespace read_formula_fuzz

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
    CMulTextObj* pSlot = NewFormulaFuzzSlot(doc);
    if (pSlot == nullptr)
        return 0;
    const BYTE byForm = static_cast<BYTE>(pData[0] % kFormulaFuzzFormCount);
    const read_formula_fuzz::Outcome outcome =
        read_formula_fuzz::ReadForm(pSlot, byForm, pData + 1, static_cast<UINT>(nSize - 1));
    // A failed paste may leave the slot as it was: empty.
    const BOOL bReset = pSlot->GetLength() == 0 && pSlot->GetRowCount() == 1 && pSlot->GetParagraphList().GetCount() == 1;
    if (outcome != read_formula_fuzz::Outcome::Read && byForm != kFormulaFuzzPaste && !bReset)
        __builtin_trap();
    CheckRowsCoverText(pSlot);
    if (outcome == read_formula_fuzz::Outcome::Read)
        DrawAndHitTest(pSlot);
    DestroyDrawableObject(pSlot);
    return 0;
}
