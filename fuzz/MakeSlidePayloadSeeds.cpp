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

// Writes the payload behind the byte that picks its container; a seed the reader refuses is
// no seed, so it is read back first.
bool Write(const std::string& strPath, BYTE byKind, HGLOBAL hBlock, CRichTextObj* pContainer)
{
    if (hBlock == nullptr)
        return false;
    const auto* pBytes = static_cast<const char*>(GlobalLock(hBlock));
    const size_t nSize = GlobalSize(hBlock);
    CSlidePagePayload payload;
    const bool bReadable = payload.Read(reinterpret_cast<const BYTE*>(pBytes), nSize, pContainer) != FALSE;
    std::ofstream out(strPath, std::ios::binary);
    out.put(static_cast<char>(byKind));
    out.write(pBytes, static_cast<std::streamsize>(nSize));
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);
    if (!bReadable)
        std::fprintf(stderr, "MakeSlidePayloadSeeds: %s is refused by the reader\n", strPath.c_str());
    return bReadable && static_cast<bool>(out);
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

// Each slide is copied with its notes page.
void AddNotesPage(CQLDoc& doc)
{
    auto* pNotes = dynamic_cast<CRichTextObj*>(doc.GetDocData()->GetContainer(kContainerNotesPages));
    if (pNotes != nullptr && pNotes->GetPageCount() == 0)
        pNotes->InsertEmptyPage(-1);
}

// A new document has no masters until a template gives them: the default design stands in.
void AddMasterPair(CRichTextObj* pMasters)
{
    if (pMasters->GetPageCount() >= 2)
        return;
    pMasters->InsertEmptyPage(-1);
    pMasters->InsertEmptyPage(0);
    pMasters->CreateDesignPair(0);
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
    AddMasterPair(pMasters);
    AddNotesPage(doc);
    const std::string strFolder = argv[1];
    bool bWritten = Write(strFolder + "/slide-one", kSlidesSeed, CSlidePagePayload::Write(pSlides, {0}), pSlides);
    bWritten = Write(strFolder + "/master-pair", kMastersSeed, CSlidePagePayload::Write(pMasters, {0, 1}), pMasters) && bWritten;
    return bWritten ? 0 : 1;
}
