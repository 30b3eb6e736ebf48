// Feeds arbitrary bytes to the file-reference readers and to the fill effect record's reader,
// in every form the document's save flags choose. A reader either gives an index or ends in the
// system's damage exception; a damaged reference must leave the store as it was.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/UniqueFileArray.h"
#include "fuzz/FileRefFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "graphics/FileReference.h"
#include "graphics/FillEffect.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 1)
        return 0;
    const uint8_t bySelector = pData[0];
    CFileRefFuzzDocument& document = CFileRefFuzzDocument::Get();
    document.SetForm(bySelector);
    std::vector<BYTE> bytes(pData + 1, pData + nSize);
    CMemFile file;
    if (!bytes.empty()) {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
    }
    CEasyFile stream(&file);
    const INT_PTR nEntriesBefore = document.Data()->GetUniqueFiles()->GetSize();
    try {
        if ((bySelector & kFileRefSelectFillEffect) != 0) {
            SFillEffect fill;
            fill.Load(&stream);
        } else {
            int nIndex = -1;
            const int nMode = (bySelector & kFileRefSelectName) != 0 ? kFileRefName : kFileRefStore;
            ReadFileRef(&stream, document.Data(), &nIndex, nMode);
        }
    } catch (CArchiveException* e) {
        e->Delete();
        if (document.Data()->GetUniqueFiles()->GetSize() != nEntriesBefore)
            __builtin_trap();
    } catch (CException* e) {
        e->Delete();
    }
    document.DropEntriesFrom(nEntriesBefore);
    return 0;
}
