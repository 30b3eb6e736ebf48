// Writes the seed corpus of the library item reader's fuzz target into the folder given: items
// as the view's add command writes them, one holding a plain object in its field form behind
// the document tables and one holding a group of two in the archive form, each under the three
// extensions.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "fuzz/LibraryItemFuzzSupport.h"
#include "graphics/GroupObj.h"
#include "slides/RectObj.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/EnhMetaFileDC.h"
#include "platform/gdi/Gdi.h"
#include "view/ObjCreateToolLibrary.h"
#include "view/QLViewGraphicLibrary.h"

namespace library_item_seeds {

CDrawableObj* NewObject(CQLDoc& doc, WORD wTypeId, RECT rc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = wTypeId;
    CDrawableObj* pObject = CreateDrawableObject(&doc, &create);
    if (auto* pStandIn = dynamic_cast<CRectObj*>(pObject))
        pStandIn->SetPlaceholderRect(rc.left, rc.top, rc.right, rc.bottom);
    return pObject;
}

// The picture an item starts with: a small recorded metafile.
std::vector<BYTE> RecordPicture()
{
    const RECT rcFrame = {0, 0, 2540, 2540};
    HDC hRecording = CreateEnhMetaFile(nullptr, nullptr, &rcFrame, nullptr);
    if (hRecording == nullptr)
        return {};
    Rectangle(hRecording, 10, 10, 80, 60);
    HENHMETAFILE hEmf = CloseEnhMetaFile(hRecording);
    if (hEmf == nullptr)
        return {};
    std::vector<BYTE> bytes(GetEnhMetaFileBits(hEmf, 0, nullptr));
    if (!bytes.empty() && GetEnhMetaFileBits(hEmf, static_cast<UINT>(bytes.size()), bytes.data()) != bytes.size())
        bytes.clear();
    DeleteEnhMetaFile(hEmf);
    return bytes;
}

bool Write(const std::string& strFolder, const std::string& strName, const std::vector<BYTE>& item)
{
    for (BYTE byPick = 0; byPick < kLibraryItemFuzzExtensions; ++byPick) {
        std::ofstream out(strFolder + "/" + strName + "-" + std::to_string(byPick), std::ios::binary);
        out.put(static_cast<char>(byPick));
        out.write(reinterpret_cast<const char*>(item.data()), static_cast<std::streamsize>(item.size()));
        if (!out)
            return false;
    }
    return true;
}

} // namespace library_item_seeds

int main(int argc, char** argv)
{
    using namespace library_item_seeds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeLibraryItemSeeds <folder>\n");
        return 2;
    }
    CRichTextObj* pContainer = PrepareLibraryItemFuzzContainer();
    if (pContainer == nullptr)
        return 1;
    CQLDoc& doc = GetLibraryItemFuzzDocument();
    const std::string strFolder = argv[1];

    CDrawableObj* pPlain = NewObject(doc, CRectObj::kTypeId, RECT{0, 0, 900, 600});
    if (pPlain == nullptr)
        return 1;
    const std::vector<BYTE> arrPicture = RecordPicture();
    std::vector<BYTE> plain;
    const BOOL bPlainBuilt = BuildLibraryItem(pPlain, doc.GetDocData(), arrPicture, &plain);
    DestroyDrawableObject(pPlain);
    if (!bPlainBuilt || arrPicture.empty())
        return 1;

    auto* pGroup = dynamic_cast<CGroupObj*>(NewObject(doc, CGroupObj::kTypeId, RECT{}));
    if (pGroup == nullptr)
        return 1;
    pGroup->AddChildren({NewObject(doc, CRectObj::kTypeId, RECT{0, 0, 500, 400}),
                         NewObject(doc, CRectObj::kTypeId, RECT{600, 100, 1200, 700})});
    std::vector<BYTE> group;
    const BOOL bGroupBuilt = BuildLibraryItem(pGroup, doc.GetDocData(), arrPicture, &group);
    DestroyDrawableObject(pGroup);
    if (!bGroupBuilt)
        return 1;

    // Every seed must read back, or the corpus would start where the reader already refuses.
    for (const std::vector<BYTE>* pItem : {&plain, &group}) {
        CDrawableObj* pRead = ReadLibraryItemObject(pItem->data(), pItem->size(), LibraryItemFuzzFormat(2), pContainer);
        const auto* pReadGroup = dynamic_cast<const CGroupObj*>(pRead);
        if (pRead == nullptr || (pItem == &group && (pReadGroup == nullptr || pReadGroup->GetChildCount() != 2))) {
            std::fprintf(stderr, "a seed item does not read back\n");
            DestroyDrawableObject(pRead);
            return 1;
        }
        DestroyDrawableObject(pRead);
    }
    if (!Write(strFolder, "plain", plain) || !Write(strFolder, "group", group))
        return 1;
    return 0;
}
