// Feeds arbitrary bytes to the readers of the program's clipboard blocks as Paste takes them:
// an objects block read for the slide container, or a text block checked through a scratch
// text. Damage must end in a refused block, never in a crash, a hang or an allocation the
// input does not justify; every object a sound block gives is destroyed again.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "fuzz/ClipboardFuzzSupport.h"
#include "slides/RichTextObj.h"
#include "view/QLViewClipboard.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareClipboardFuzzContainer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 2 || nSize > std::numeric_limits<UINT>::max())
        return 0;
    CRichTextObj* pContainer = PrepareClipboardFuzzContainer();
    if (pContainer == nullptr)
        return 0;
    CQLDoc& doc = GetClipboardFuzzDocument();
    if ((pData[0] & 1) == kClipboardFuzzText) {
        (void)CheckClipboardTextBlock(pData + 1, nSize - 1, &doc);
        return 0;
    }
    std::vector<CDrawableObj*> arrObjects;
    if (ReadClipboardObjectBlock(pData + 1, nSize - 1, &doc, pContainer, &arrObjects)) {
        for (CDrawableObj* pObject : arrObjects)
            DestroyDrawableObject(pObject);
    }
    return 0;
}
