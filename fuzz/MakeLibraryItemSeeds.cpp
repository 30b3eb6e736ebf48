// Writes the seed corpus of the library item reader's fuzz target into the folder given: an
// item holding a plain object in its field form, and one holding a group of two in the
// archive form behind the document tables, each under the three extensions.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/LibraryItemFuzzSupport.h"
#include "graphics/GroupObj.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "slides/RectObj.h"
#include "view/ObjCreateToolLibrary.h"

namespace library_item_seeds {

std::vector<BYTE> BytesOf(CFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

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
    CTempMemEasyFile state;
    pPlain->WriteState(&state);
    const std::vector<BYTE> plain = BuildLibraryItemFile(CRectObj::kTypeId, FALSE, BytesOf(*state.GetMemFile()));
    DestroyDrawableObject(pPlain);

    auto* pGroup = dynamic_cast<CGroupObj*>(NewObject(doc, CGroupObj::kTypeId, RECT{}));
    if (pGroup == nullptr)
        return 1;
    pGroup->AddChildren({NewObject(doc, CRectObj::kTypeId, RECT{0, 0, 500, 400}),
                         NewObject(doc, CRectObj::kTypeId, RECT{600, 100, 1200, 700})});
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.GetDocData()->WriteClipboardTables(ar);
        if (WriteObjectToArchive(pGroup, &ar, nullptr) == 0)
            return 1;
        ar.Close();
    }
    const std::vector<BYTE> group = BuildLibraryItemFile(CGroupObj::kTypeId, TRUE, BytesOf(file));
    DestroyDrawableObject(pGroup);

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
