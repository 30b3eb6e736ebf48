// The container record of writer versions up to 0x07010101, and the colour schemes such
// documents take from their masters.

#include <vector>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ILongList.h"
#include "framework/ITriLongOddList.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "framework/RLongList.h"
#include "framework/Text.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"
#include "text/ParaInfo.h"

namespace rich_text_legacy {

// The scheme every slide of an older document is drawn with.
constexpr SXCOLORSCHEME kLegacyScheme = {{0xFFFFFF, 0x000000, 0x808080, 0x000000, 0xE3E0BB, 0x993333, 0x999900, 0x00CC99}};

// ExpectTag compares these strings whole, so they are part of the stored form: a tag respelled
// here would make existing documents fail to load.
inline constexpr WCHAR kTagFileDataPointer[] = u"FileDataPointer";
inline constexpr WCHAR kTagText[] = u"Tex";
inline constexpr WCHAR kTagTextAttribute[] = u"Text Attribute";
inline constexpr WCHAR kTagExtraInfo[] = u"ExtraInfoList";
inline constexpr WCHAR kTagSectionAttribute[] = u"Section Attribute";
inline constexpr WCHAR kTagParaAttribute[] = u"Para Attribute";
inline constexpr WCHAR kTagPageAttribute[] = u"Page Attribute";
// Also the number of offset slots stored in the record, which are present even when fewer sections
// are used.
constexpr LONG kMaxSections = 20;
constexpr UINT kMemoryGrowth = 1024 * 1024;
constexpr int kHeaderFooterFrames = 6;
// LoadLegacyPage does not put an object carrying this state bit on a page.
constexpr UINT kSkippedObjectState = 0x2;

ULONGLONG BytesLeft(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    return pStream->GetLength() - pStream->GetPosition();
}

// Reads a count and refuses it if that many items could not fit in what is left of the file.
// Dividing avoids an overflow in the product: with 100 bytes left and 8 per item, 12 passes and 13
// throws. nMinBytesEach must not be zero.
LONG ReadCount(CEasyFile* pFile, ULONGLONG nMinBytesEach)
{
    const LONG nCount = ReadPageLong(pFile);
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > BytesLeft(pFile) / nMinBytesEach)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    return nCount;
}

void SkipZeros(CEasyFile* pFile)
{
    // The block is read to move past it; its content is not checked.
    BYTE zeros[kRichTextZeroBlock];
    ReadPageBytes(pFile, zeros, sizeof(zeros));
}

void ExpectTag(CEasyFile* pFile, const WCHAR* pszTag)
{
    CString strTag;
    pFile->ReadCString(&strTag);
    // A mismatch means the reader is out of step with the stream, so loading stops here and the
    // following bytes are not taken for counts.
    if (strTag != pszTag)
        ThrowPageRecordDamaged(pFile, CArchiveException::badSchema);
}

void SkipLongs(CEasyFile* pFile, LONG nCount)
{
    for (LONG i = 0; i < nCount; ++i)
        ReadPageLong(pFile);
}

// The continuous text of the old form and its attribute runs: read and dropped.
void SkipTextBody(CEasyFile* pFile)
{
    SkipZeros(pFile);
    ExpectTag(pFile, kTagText);
    CText text;
    if (!text.ReadFrom(pFile))
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    SkipZeros(pFile);
    ExpectTag(pFile, kTagTextAttribute);
    // The archive works on the same file through its own buffer, so the file is flushed first and
    // the archive closed before direct reading goes on.
    pFile->GetFile()->Flush();
    CArchive ar(pFile->GetFile(), CArchive::load);
    CILongList latin, asian, fonts, colors;
    CRLongList spacing;
    CITriLongOddList triples;
    // The lists are loaded in the order they are stored, each starting where the one before ended.
    // The first that fails ends the load with an exception.
    if (!latin.Load(ar) || !asian.Load(ar) || !fonts.Load(ar) || !colors.Load(ar) || !spacing.Load(ar))
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    triples.Load(ar);
    ar.Close();
}

} // namespace rich_text_legacy

int CRichTextObj::ApplyLegacyColorSchemes()
{
    CDocData* pDocData = GetDocData();
    auto* pMasters = pDocData != nullptr ? dynamic_cast<CRichTextObj*>(pDocData->GetContainer(kPageKindSlideMasters))
                                         : nullptr;
    for (const auto& pSlide : m_arrPages) {
        // A slide whose master page cannot be found keeps the scheme it has.
        const CPageInfo* pMaster = pMasters != nullptr ? pMasters->GetPage(pSlide->GetMasterIndex()) : nullptr;
        if (pMaster != nullptr)
            pSlide->SetColorScheme(pMaster->GetColorScheme());
    }
    // The older form kept one scheme for the whole document: every slide and its masters take it.
    rich_text_pages::CRecordingPause pause(rich_text_pages::JournalOf(this));
    // Runs after the loop and under the recording pause, so the fixed scheme has the last word and
    // loading leaves no undo step for it.
    ApplyColorScheme(&rich_text_legacy::kLegacyScheme, kApplyToAllPages, nullptr);
    return 1;
}

BOOL CRichTextObj::LoadLegacy(CEasyFile* pFile)
{
    using namespace rich_text_legacy;
    // The first page's objects (a new document's placeholders) go with their references.
    if (CPageInfo* pFirst = GetPage(0)) {
        // The list is copied because ClearAll takes the objects off the page. They are destroyed
        // after that, when the page no longer refers to them.
        const std::vector<CDrawableObj*> arrObjects = pFirst->GetObjects();
        pFirst->ClearAll();
        for (CDrawableObj* pObject : arrObjects)
            DestroyDrawableObject(pObject);
    }
    DeleteAllPages();
    // The record is a class id, a length and that many bytes of body. The id is read to move past
    // it and is not compared.
    WORD wClassId = 0;
    ReadPageBytes(pFile, &wClassId, sizeof(wClassId));
    const LONG nLength = ReadPageLong(pFile);
    // Checked before the buffer is allocated, so a damaged length can neither ask for a huge block
    // nor run past the file.
    if (nLength < 0 || static_cast<ULONGLONG>(nLength) > BytesLeft(pFile))
        ThrowPageRecordDamaged(pFile, CArchiveException::endOfFile);
    std::vector<BYTE> arrBody(static_cast<size_t>(nLength));
    ReadPageBytes(pFile, arrBody.data(), static_cast<UINT>(arrBody.size()));
    // The body gets a file of its own because its section offsets count from the start of the
    // body. It also leaves pFile just behind the record, however much of the body is read.
    CMemFile memory(kMemoryGrowth);
    memory.Write(arrBody.data(), static_cast<UINT>(arrBody.size()));
    memory.SeekToBegin();
    CEasyFile body(&memory);
    const BOOL bLoaded = LoadLegacyBody(&body);
    body.Detach();
    return bLoaded;
}

// Reads the sections' objects through the offset table, then the remaining blocks in stored order,
// and finally builds the pages. Damage throws; FALSE comes back solely when a section's page setup
// does not load.
BOOL CRichTextObj::LoadLegacyBody(CEasyFile* pFile)
{
    using namespace rich_text_legacy;
    ExpectTag(pFile, kTagFileDataPointer);
    const LONG nSections = ReadPageLong(pFile);
    if (nSections < 0 || nSections > kMaxSections)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    LONG anOffsets[kMaxSections];
    // All the slots are read whatever nSections says, since the following fields start after the
    // full table.
    for (LONG& nOffset : anOffsets)
        nOffset = ReadPageLong(pFile);
    ReadPageLong(pFile);
    // The sections lie elsewhere in the body, so this position is kept to return to once their
    // objects are read.
    const ULONGLONG nAfterPointers = pFile->GetFile()->GetPosition();
    std::vector<std::unique_ptr<CPageInfo>> arrSections;
    for (LONG s = 0; s < nSections; ++s) {
        if (anOffsets[s] < 0 || static_cast<ULONGLONG>(anOffsets[s]) > pFile->GetFile()->GetLength())
            ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
        pFile->GetFile()->Seek(anOffsets[s], CFile::begin);
        CString strSection;
        // The section's heading is read to reach the object list and is not compared with a tag.
        pFile->ReadCString(&strSection);
        // These pages are temporary holders: LoadLegacyPage later moves the objects from them onto
        // the real pages.
        arrSections.push_back(std::make_unique<CPageInfo>());
        LoadPageObjects(pFile, arrSections.back().get(), pFile->GetFile()->GetLength());
    }
    pFile->GetFile()->Seek(static_cast<LONGLONG>(nAfterPointers), CFile::begin);
    SkipTextBody(pFile);

    SkipZeros(pFile);
    ExpectTag(pFile, kTagExtraInfo);
    // Each item is two longs. The count has been checked against 8 bytes an item, so twice the
    // count still lies within the body.
    SkipLongs(pFile, 2 * ReadCount(pFile, 2 * sizeof(LONG)));

    SkipZeros(pFile);
    ExpectTag(pFile, kTagSectionAttribute);
    std::vector<int> arrPageHeights;
    const LONG nSetups = ReadCount(pFile, 3 * sizeof(LONG));
    for (LONG s = 0; s < nSetups; ++s) {
        if (!LoadLegacySection(pFile, s == 0, &arrPageHeights))
            return FALSE;
    }
    // Needs the page heights gathered by the section records just read, and has to run before the
    // page records take the objects out of arrSections.
    MoveSectionObjectsOntoPages(arrSections, arrPageHeights);

    SkipZeros(pFile);
    ExpectTag(pFile, kTagParaAttribute);
    const LONG nParagraphs = ReadCount(pFile, 2 * sizeof(LONG));
    for (LONG i = 0; i < nParagraphs; ++i) {
        ReadPageLong(pFile);
        // The document's tables hold no paragraphs (texts keep their own), so the records of
        // an older document are read to keep the stream in step and dropped.
        CParaInfo paragraph;
        if (!paragraph.ReadFromStream(*pFile))
            ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
        SkipLongs(pFile, ReadCount(pFile, sizeof(LONG)));
    }

    SkipZeros(pFile);
    ExpectTag(pFile, kTagPageAttribute);
    const LONG nPages = ReadCount(pFile, sizeof(LONG));
    // Pages are appended in stored order and renumbered once, after the last is in place.
    for (LONG p = 0; p < nPages; ++p)
        AppendPage(LoadLegacyPage(pFile, arrSections));
    RenumberPages();
    return TRUE;
}

BOOL CRichTextObj::LoadLegacySection(CEasyFile* pFile, BOOL bFirst, std::vector<int>* pPageHeights)
{
    using namespace rich_text_legacy;
    // Three leading values of the section record are read to keep in step and not used.
    ReadPageLong(pFile);
    ReadPageLong(pFile);
    ReadPageLong(pFile);
    PAGESETUPINFO setup;
    setup.Reset();
    if (!setup.LoadLegacy(pFile))
        return FALSE;
    PAGESETUPINFO* pOwn = GetPageSetup();
    // The document has one page setup, so the first section's is taken. Later sections still
    // contribute their heights below.
    if (bFirst && pOwn != nullptr)
        pOwn->CopyFrom(setup);
    // Pushed for every section, so that index s here matches section s in
    // MoveSectionObjectsOntoPages.
    pPageHeights->push_back(setup.rcOuter.bottom - setup.rcOuter.top);
    // The header and footer frames of the old form are read through the text frame's stream
    // form and set aside: nothing of them is used.
    for (int i = 0; i < kHeaderFooterFrames; ++i) {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = GetDocument();
        create.wTypeId = ::kTypeIdTextFrame;
        CDrawableObj* pFrame = GetDocument() != nullptr ? CreateDrawableObject(GetDocument(), &create) : nullptr;
        const BOOL bRead = pFrame != nullptr && pFrame->LoadFromStream(pFile);
        // Destroyed before the result is tested, so the frame does not outlive the exception.
        // Without a document no frame can be made and the record is refused.
        DestroyDrawableObject(pFrame);
        if (!bRead)
            ThrowPageRecordDamaged(pFile, CArchiveException::badClass);
    }
    const LONG nSkip = ReadPageLong(pFile);
    // The length of the block to pass over is checked first, so the seek can neither go backwards
    // nor leave the file.
    if (nSkip < 0 || static_cast<ULONGLONG>(nSkip) > BytesLeft(pFile))
        ThrowPageRecordDamaged(pFile, CArchiveException::endOfFile);
    pFile->GetFile()->Seek(nSkip, CFile::current);
    return TRUE;
}

void CRichTextObj::MoveSectionObjectsOntoPages(const std::vector<std::unique_ptr<CPageInfo>>& arrSections,
                                               const std::vector<int>& arrPageHeights)
{
    for (size_t s = 0; s < arrSections.size(); ++s) {
        // A section without a setup record of its own uses the first section's height; with no
        // heights at all the result is 0 and its objects stay put.
        const int nHeight = s < arrPageHeights.size() ? arrPageHeights[s]
                            : arrPageHeights.empty()  ? 0
                                                      : arrPageHeights.front();
        if (nHeight <= 0)
            continue;
        for (CDrawableObj* pObject : arrSections[s]->GetObjects()) {
            const int nTop = pObject->GetBoundsRect().top;
            // Takes off whole page heights: with a top of 2500 and a height of 1000 the remainder
            // is 500, the shift -2000 and the new top 500. A top of -300 has remainder -300 and
            // does not move. The top alone decides, so an object reaching over a page's end still
            // does.
            pObject->OffsetBy(0, -(nTop - nTop % nHeight));
        }
    }
}

std::unique_ptr<CPageInfo> CRichTextObj::LoadLegacyPage(CEasyFile* pFile,
                                                        const std::vector<std::unique_ptr<CPageInfo>>& arrSections)
{
    auto pPage = std::make_unique<CPageInfo>();
    pPage->LoadLegacy(pFile, GetDocData());
    const LONG nIds = rich_text_legacy::ReadCount(pFile, sizeof(LONG));
    for (LONG i = 0; i < nIds; ++i) {
        const LONG nId = ReadPageLong(pFile);
        // An id of -1 is an empty slot in the page's list.
        if (nId == -1)
            continue;
        for (const auto& pSection : arrSections) {
            CDrawableObj* pFound = nullptr;
            for (CDrawableObj* pObject : pSection->GetObjects()) {
                // The search runs on after a match, so if a section holds the id twice the last
                // one counts.
                if (pObject->GetObjectId() == nId)
                    pFound = pObject;
            }
            if (pFound == nullptr)
                continue;
            // The object leaves its section before the page takes it, so it is not held by both.
            // An id repeated later finds nothing in that section and the search goes on to the
            // next ones.
            if ((pFound->GetStateFlags() & rich_text_legacy::kSkippedObjectState) == 0 &&
                pSection->DetachObjectKeepingReferences(pFound))
                pPage->AddObject(pFound);
            // The first section holding the id ends the search, even when its object was passed
            // over because of its state.
            break;
        }
    }
    pPage->AssignNewPageId(GetPageIdCounter());
    return pPage;
}
