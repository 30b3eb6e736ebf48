// Feeds arbitrary bytes to the one checked reader of graphic library items as the importers
// use it: the trailer, the tag, the information block with its description and versions, and
// the object read from the data. The
// first byte picks the item's extension. Damage must end in no object, never in a crash, a
// hang or an allocation the input does not justify; an object that is read saves again.

#include <cstddef>
#include <cstdint>
#include <limits>

#include "fuzz/FuzzSetup.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/LibraryItemFuzzSupport.h"
#include "graphics/LibraryItemInfo.h"
#include "platform/base/Exception.h"
#include "view/ObjCreateToolLibrary.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareLibraryItemFuzzContainer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 1 || nSize > std::numeric_limits<UINT>::max())
        return 0;
    CRichTextObj* pContainer = PrepareLibraryItemFuzzContainer();
    if (pContainer == nullptr)
        return 0;
    LIBRARYITEMPARTS parts;
    if (ParseLibraryItem(pData + 1, nSize - 1, &parts)) {
        WCHAR szText[kLibraryItemMaxDescription + 1];
        GetLibraryItemBlockText(pData + 1 + parts.nBlockOffset, szText);
        (void)CheckLibraryItemVersion(parts);
    }
    CDrawableObj* pObject = ReadLibraryItemObject(pData + 1, nSize - 1, LibraryItemFuzzFormat(pData[0]), pContainer);
    if (pObject == nullptr)
        return 0;
    try {
        CTempMemEasyFile stream;
        (void)pObject->SaveToStream(&stream);
    } catch (CException* e) {
        e->Delete();
    }
    DestroyDrawableObject(pObject);
    return 0;
}
