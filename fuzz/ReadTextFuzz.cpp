// Feeds arbitrary bytes to the three readers of editable texts: the archive record, the stream
// record and a clipboard fragment pasted into a text. The first byte picks the reader. Damage
// must end in the archive exception with the text reset (no characters, no rows) or, when the
// reader refused the data before changing anything, untouched; never in a crash, a hang or a
// text that breaks its own invariants.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/DrawFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/TextFuzzForms.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "text/TextEditObj.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"

namespace read_text_fuzz {

// Reads the bytes with the reader of the form; TRUE when the reader threw.
BOOL ReadForm(CTextEditObj* pText, BYTE byForm, const BYTE* pData, UINT nSize)
{
    std::vector<BYTE> bytes(pData, pData + nSize);
    try {
        if (byForm == kTextFuzzStream) {
            CTempMemEasyFile file;
            FillStreamFile(file, bytes.data(), nSize);
            (void)pText->LoadFromStream(&file);
            return FALSE;
        }
        CMemFile file(bytes.data(), nSize);
        CArchive ar(&file, CArchive::load);
        if (byForm == kTextFuzzFragment)
            pText->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar), 0);
        else
            (void)pText->Load(ar);
        ar.Abort();
    } catch (CException* e) {
        e->Delete();
        return TRUE;
    }
    return FALSE;
}

}  // namespace read_text_fuzz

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
    auto* pText = static_cast<CTextEditObj*>(CreateTextEditObj(&doc));
    if (pText == nullptr)
        return 0;
    const BOOL bThrew = read_text_fuzz::ReadForm(pText, static_cast<BYTE>(pData[0] % kTextFuzzFormCount), pData + 1,
                                                 static_cast<UINT>(nSize - 1));
    const BOOL bReset = pText->GetLength() == 0 && pText->GetRowCount() == 0;
    const BOOL bUntouched = pText->GetLength() == 1 && pText->GetCharAt(0) == kParagraphMark;
    if (bThrew && !bReset && !bUntouched)
        __builtin_trap();
    CheckRowsCoverText(pText);
    if (!bThrew)
        DrawAndHitTest(pText);
    DestroyDrawableObject(pText);
    return 0;
}
