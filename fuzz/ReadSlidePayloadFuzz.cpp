// Feeds arbitrary bytes to the reader of the pages that Paste takes from the clipboard
// ("LMR_SLIDE_PAGE" and "LMR_MASTER_PAGE"): the first byte picks the slides (even) or the slide
// masters (odd) as the container read for. Damage must end in a refused payload, never in a
// crash, a hang or an allocation the input does not justify; the pages read are dropped again.

#include <cstddef>
#include <cstdint>
#include <limits>

#include "fuzz/FuzzSetup.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "fuzz/ClipboardFuzzSupport.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePagePayload.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareClipboardFuzzContainer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 2 || nSize > std::numeric_limits<UINT>::max())
        return 0;
    if (PrepareClipboardFuzzContainer() == nullptr)
        return 0;
    CQLDoc& doc = GetClipboardFuzzDocument();
    const int nKind = (pData[0] & 1) == 0 ? kContainerSlides : kContainerSlideMasters;
    auto* pContainer = dynamic_cast<CRichTextObj*>(doc.GetDocData()->GetContainer(nKind));
    if (pContainer == nullptr)
        return 0;
    CSlidePagePayload payload;
    (void)payload.Read(pData + 1, nSize - 1, pContainer);
    return 0;
}
