// Feeds arbitrary bytes to the two readers of the note record: the archive form and the stream
// form; the first byte picks the reader. Damage must end in a failed load or the archive
// exception, never in a crash or a hang; a note that loads saves again and answers its hit test.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "app/QLDoc.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/TextFuzzForms.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "text/XNoteTextObj.h"

namespace read_note_fuzz {

BOOL ReadNote(CXNoteTextObj& note, BYTE byForm, const BYTE* pData, UINT nSize)
{
    std::vector<BYTE> bytes(pData, pData + nSize);
    try {
        if (byForm == kTextFuzzStream) {
            CTempMemEasyFile file;
            FillStreamFile(file, bytes.data(), nSize);
            return note.LoadFromStream(&file);
        }
        CMemFile file(bytes.data(), nSize);
        CArchive ar(&file, CArchive::load);
        const BOOL bLoaded = note.Load(ar);
        ar.Abort();
        return bLoaded;
    } catch (CException* e) {
        e->Delete();
    }
    return FALSE;
}

}  // namespace read_note_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareTextFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 1)
        return 0;
    static CQLDoc doc;
    CXNoteTextObj note;
    note.SetDocument(&doc);
    if (!read_note_fuzz::ReadNote(note, static_cast<BYTE>(pData[0] % 2), pData + 1, static_cast<UINT>(nSize - 1)))
        return 0;
    const POINT pt = {1, 1};
    (void)note.HitTestHandles(&pt, 0);
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    if (!note.Save(ar))
        __builtin_trap();
    ar.Close();
    return 0;
}
