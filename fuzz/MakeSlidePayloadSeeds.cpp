// Writes the seed corpus of the page payload reader's fuzz target into the folder given, made
// as Copy makes its payloads: one slide with a rectangle and its notes page, and the first
// master pair.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "fuzz/ClipboardFuzzSupport.h"
#include "platform/base/Memory.h"
#include "slides/RectObj.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePagePayload.h"

namespace slide_payload_seeds {

constexpr BYTE kSlidesSeed = 0;
constexpr BYTE kMastersSeed = 1;

bool Write(const std::string& strPath, BYTE byKind, HGLOBAL hBlock)
{
    if (hBlock == nullptr)
        return false;
    const auto* pBytes = static_cast<const char*>(GlobalLock(hBlock));
    std::ofstream out(strPath, std::ios::binary);
    out.put(static_cast<char>(byKind));
    out.write(pBytes, static_cast<std::streamsize>(GlobalSize(hBlock)));
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);
    return static_cast<bool>(out);
}

void AddRectangle(CQLDoc& doc, CRichTextObj* pSlides)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CRectObj::kTypeId;
    auto* pRect = dynamic_cast<CRectObj*>(CreateDrawableObject(&doc, &create));
    if (pRect == nullptr)
        return;
    pRect->SetBounds(100, 100, 900, 600);
    pRect->SetPlaceholderRect(100, 100, 900, 600);
    pRect->SetPageIndex(0);
    if (!pSlides->InsertObject(pRect))
        DestroyDrawableObject(pRect);
}

} // namespace slide_payload_seeds

int main(int argc, char** argv)
{
    using namespace slide_payload_seeds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeSlidePayloadSeeds <folder>\n");
        return 2;
    }
    CRichTextObj* pSlides = PrepareClipboardFuzzContainer();
    CQLDoc& doc = GetClipboardFuzzDocument();
    auto* pMasters = dynamic_cast<CRichTextObj*>(doc.GetDocData()->GetContainer(kContainerSlideMasters));
    if (pSlides == nullptr || pMasters == nullptr)
        return 1;
    AddRectangle(doc, pSlides);
    const std::string strFolder = argv[1];
    bool bWritten = Write(strFolder + "/slide-one", kSlidesSeed, CSlidePagePayload::Write(pSlides, {0}));
    bWritten = Write(strFolder + "/master-pair", kMastersSeed, CSlidePagePayload::Write(pMasters, {0, 1})) && bWritten;
    return bWritten ? 0 : 1;
}
