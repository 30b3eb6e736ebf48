/*
 * Keeps one document for the whole run, with a picture in its file store and a name in its name
 * table, for file references to point at. The selector byte sets the document's save flags through
 * SetForm, and MakeFileRefSeed then writes a reference or a fill effect under those flags.
 * DropEntriesFrom cuts the store back to a given size.
 */
#include "fuzz/FileRefFuzzSupport.h"

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/UniqueFileArray.h"
#include "framework/UniqueNameArray.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "graphics/FileReference.h"
#include "graphics/FillEffect.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MemFile.h"

namespace file_ref_fuzz {

constexpr BYTE kPictureBytes[] = {'p', 'i', 'c', 't', 'u', 'r', 'e'};

} // namespace file_ref_fuzz

CFileRefFuzzDocument& CFileRefFuzzDocument::Get()
{
    static CFileRefFuzzDocument document;
    return document;
}

CFileRefFuzzDocument::CFileRefFuzzDocument() : m_pDoc(new CQLDoc)
{
    PrepareFuzzEnvironment();
    SetCurrentDocument(m_pDoc);
    const std::u16string strPicture =
        WriteScratchFile("fuzz-picture.png", file_ref_fuzz::kPictureBytes, sizeof(file_ref_fuzz::kPictureBytes));
    Data()->GetUniqueFiles()->AddFile(&m_nPicture, reinterpret_cast<LPCWSTR>(strPicture.c_str()), 1, TRUE);
    int nName = -1;
    Data()->GetUniqueNames()->FindOrAdd(&nName, u"chime", TRUE);
}

void CFileRefFuzzDocument::SetForm(uint8_t bySelector)
{
    // Selector 0x09 gives form 1 and sets the inline flag alone; forms 2 and 3 clear both flags.
    const uint8_t byForm = bySelector & 0x03;
    Data()->SetSaveFlag(kSaveFlagIndex, byForm == kFileRefFormIndex ? 1 : 0);
    Data()->SetSaveFlag(kSaveFlagInline, byForm == kFileRefFormInline ? 1 : 0);
}

void CFileRefFuzzDocument::DropEntriesFrom(INT_PTR nCount)
{
    CUniqueFileArray* pStore = Data()->GetUniqueFiles();
    for (INT_PTR i = pStore->GetSize() - 1; i >= nCount; --i) {
        // Slots may be null. The copied file is deleted for entries with a negative nOwner; the
        // others leave theirs on disk.
        SUniqueFileInfo* pEntry = pStore->GetAt(i);
        if (pEntry != nullptr && pEntry->nOwner < 0)
            DeleteFileW(pEntry->szCopyPath);
        delete pEntry;
    }
    // Cuts off the slots whose entries were just deleted, which would otherwise dangle. The test
    // keeps a shorter store from growing.
    if (pStore->GetSize() > nCount)
        pStore->SetSize(nCount);
}

CDocData* CFileRefFuzzDocument::Data() const
{
    return m_pDoc->GetDocData();
}

std::vector<uint8_t> MakeFileRefSeed(uint8_t bySelector)
{
    CFileRefFuzzDocument& document = CFileRefFuzzDocument::Get();
    document.SetForm(bySelector);
    CMemFile file;
    CEasyFile stream(&file);
    // The fill effect bit wins over the name bit, which is not looked at in this branch.
    if ((bySelector & kFileRefSelectFillEffect) != 0) {
        SFillEffect fill;
        fill.dwKind = MakeFillEffectKind(kFillEffectPicture);
        fill.nItem = document.PictureIndex();
        fill.Save(&stream);
    } else {
        const int nMode = (bySelector & kFileRefSelectName) != 0 ? kFileRefName : kFileRefStore;
        WriteFileRef(&stream, document.Data(), nMode == kFileRefName ? 1 : document.PictureIndex(), nMode);
    }
    // Filling with the selector sets byte 0; the read below overwrites the rest. A 12-byte record
    // gives a 13-byte seed.
    std::vector<uint8_t> bytes(1 + static_cast<size_t>(file.GetLength()), bySelector);
    // Writing left the position at the end, where a read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data() + 1, static_cast<UINT>(bytes.size() - 1));
    return bytes;
}
