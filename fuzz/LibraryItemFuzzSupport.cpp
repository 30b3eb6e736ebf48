#include "fuzz/LibraryItemFuzzSupport.h"

#include <cstring>
#include <memory>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "fuzz/FuzzSetup.h"
#include "graphics/LibraryItemInfo.h"
#include "slides/RichTextObj.h"
#include "view/ClipboardFormats.h"
#include "view/ObjCreateToolLibrary.h"

namespace library_item_fuzz {

constexpr size_t kPictureBytes = 120;
constexpr size_t kGapBytes = 64;
constexpr LONG kFormatVersion = 0x08070102;

template <class T>
void Put(std::vector<BYTE>& bytes, size_t nAt, T value)
{
    std::memcpy(bytes.data() + nAt, &value, sizeof(value));
}

} // namespace library_item_fuzz

CQLDoc& GetLibraryItemFuzzDocument()
{
    static CQLDoc* pDoc = new CQLDoc;
    return *pDoc;
}

CRichTextObj* PrepareLibraryItemFuzzContainer()
{
    static CRichTextObj* pContainer = [] {
        PrepareFuzzEnvironment();
        RegisterClipboardFormats();
        CQLDoc& doc = GetLibraryItemFuzzDocument();
        if (!doc.GetDocData()->InitNewDocument())
            return static_cast<CRichTextObj*>(nullptr);
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetDocData()->GetContainer(kContainerSlides));
        if (pSlides != nullptr)
            pSlides->InsertEmptyPage(-1);
        return pSlides;
    }();
    return pContainer;
}

UINT LibraryItemFuzzFormat(BYTE byPick)
{
    static const ProgramClipboardFormat kFormats[kLibraryItemFuzzExtensions] = {
        ProgramClipboardFormat::OldKvh, ProgramClipboardFormat::QxKvh, ProgramClipboardFormat::LmrKvh};
    return GetProgramClipboardFormat(kFormats[byPick % kLibraryItemFuzzExtensions]);
}

std::vector<BYTE> BuildLibraryItemFile(WORD wTypeId, BOOL bHasTables, const std::vector<BYTE>& arrData)
{
    using namespace library_item_fuzz;
    const size_t nTagAt = kPictureBytes + kGapBytes;
    const size_t nBlockAt = nTagAt + sizeof(kLibraryItemTag);
    const size_t nDataAt = nBlockAt + kLibraryItemInfoSize;
    std::vector<BYTE> bytes(nDataAt + arrData.size() + kGapBytes + kLibraryItemTrailerSize, 0);
    std::memcpy(bytes.data() + nTagAt, kLibraryItemTag, sizeof(kLibraryItemTag));
    Put<WORD>(bytes, nBlockAt, static_cast<WORD>(kLibraryItemInfoSize));
    Put<WORD>(bytes, nBlockAt + kLibraryItemTypeAt, wTypeId);
    Put<LONG>(bytes, nBlockAt + kLibraryItemFormatVersionAt, kFormatVersion);
    Put<WCHAR>(bytes, nBlockAt + kLibraryItemNameOffset, u'图');
    bytes[nBlockAt + kLibraryItemWideNameFlag] = 1;
    Put<LONG>(bytes, nBlockAt + kLibraryItemTablesFlagAt, bHasTables ? kFormatVersion : 0);
    Put<LONG>(bytes, nBlockAt + kLibraryItemDataLengthAt, static_cast<LONG>(arrData.size()));
    if (!arrData.empty())
        std::memcpy(bytes.data() + nDataAt, arrData.data(), arrData.size());
    Put<LONG>(bytes, bytes.size() - kLibraryItemTrailerSize, static_cast<LONG>(nTagAt));
    return bytes;
}
