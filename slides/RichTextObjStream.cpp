// The container record in the document stream and the page entries inside it.

#include <vector>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "slides/PageStreamParts.h"
#include "slides/RichTextObj.h"

namespace rich_text_stream {

using namespace page_stream;

// The tags are part of the stored format: ExpectTag compares them in full, so a changed letter
// makes records already written unreadable.
inline constexpr WCHAR kTagDataStart[] = u"RichText Data Start";
inline constexpr WCHAR kTagPageInfo[] = u"PageInfo";
inline constexpr WCHAR kTagRichText[] = u"RichText";
inline constexpr WCHAR kTagDataEnd[] = u"RichTextObj Data End";
constexpr UINT kTagCapacity = 64;
// A page entry: its two part lengths at the least.
constexpr ULONGLONG kPageEntryMinBytes = 8;

const BYTE kZeroBlock[kRichTextZeroBlock] = {};

// Steps over a block by reading it; the bytes are not compared with zero.
void SkipZeros(CEasyFile* pFile)
{
    BYTE zeros[kRichTextZeroBlock];
    ReadPageBytes(pFile, zeros, sizeof(zeros));
}

// Confirms that the reader is still in step with the writer. A tag that differs ends the load with
// badSchema before the fields after it are taken for something else.
void ExpectTag(CEasyFile* pFile, const WCHAR* pszTag)
{
    WCHAR szTag[kTagCapacity] = {};
    ReadStringIntoField(pFile, szTag, kTagCapacity);
    if (CString(szTag) != pszTag)
        ThrowPageRecordDamaged(pFile, CArchiveException::badSchema);
}

} // namespace rich_text_stream

BOOL CRichTextObj::IsProgressWanted() const
{
    CDocData* pDocData = GetDocData();
    return pDocData != nullptr && pDocData->GetProgressFlag() == 1 ? TRUE : FALSE;
}

// ---- saving

BOOL CRichTextObj::SaveToStream(CEasyFile* pFile)
{
    using namespace rich_text_stream;
    // The type id goes out ahead of the part, so LoadRecord reads it before it asks for the part's
    // end. The inner block closes the part before the file is flushed.
    pFile->WriteWord(kTypeId);
    {
        CPartWriter record(pFile);
        pFile->Write(kZeroBlock, sizeof(kZeroBlock));
        pFile->WriteStringW(kTagDataStart);
        pFile->WriteStringW(kTagPageInfo);
        pFile->WriteLong(GetPageCount());
        for (int i = 0; i < GetPageCount(); ++i)
            SavePage(pFile, i);
        pFile->Write(kZeroBlock, sizeof(kZeroBlock));
        pFile->WriteStringW(kTagRichText);
        pFile->WriteLong(m_nKind);
        pFile->WriteLong(m_nHeaderFooterFlags);
        pFile->WriteLong(m_nDisplayOption);
        pFile->WriteStringW(m_szDateText);
        pFile->WriteStringW(m_szSecondText);
        pFile->WriteStringW(m_szPageNumberText);
        pFile->Write(kZeroBlock, sizeof(kZeroBlock));
        // The settings are saved with entries that match the pages just written, even if nobody
        // has asked for the settings since the last page change.
        RefreshShowSlideEntries();
        m_showSettings.Save(pFile);
        pFile->Write(kZeroBlock, sizeof(kZeroBlock));
        pFile->WriteStringW(kTagDataEnd);
        pFile->Write(kZeroBlock, sizeof(kZeroBlock));
    }
    pFile->GetFile()->Flush();
    return TRUE;
}

// Writes a page as two parts, first its own record with animation items and associations, then its
// objects. LoadPage reads them in the same order, and the undo entries use this same form.
void CRichTextObj::SavePage(CEasyFile* pFile, int nPage)
{
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        AfxThrowInvalidArgException();
    CDocData* pDocData = GetDocData();
    rich_text_stream::CStreamModeScope modes(pDocData, 1, 0);
    {
        rich_text_stream::CPartWriter part(pFile);
        pPage->SaveToStream(pFile, pDocData);
        pPage->SaveAnimationItems(pFile);
        pPage->SaveAssociations(pFile);
    }
    rich_text_stream::CPartWriter part(pFile);
    SavePageObjects(pFile, pPage);
}

// ---- loading

BOOL CRichTextObj::LoadFromStream(CEasyFile* pFile)
{
    // Asked once and kept, so that the begin and end of the progress stay paired even if the
    // document's flag changes during the load.
    const BOOL bProgress = IsProgressWanted();
    if (bProgress)
        pFile->BeginProgress();
    try {
        LoadRecord(pFile);
    } catch (...) {
        // A failed load ends the progress too, then passes the exception on unchanged.
        if (bProgress)
            pFile->EndProgress();
        throw;
    }
    if (bProgress)
        pFile->EndProgress();
    return TRUE;
}

// Reads the fields in exactly the order SaveToStream writes them; a change to one needs the same
// change in the other.
void CRichTextObj::LoadRecord(CEasyFile* pFile)
{
    using namespace rich_text_stream;
    WORD wClassId = 0;
    ReadPageBytes(pFile, &wClassId, sizeof(wClassId));
    const ULONGLONG nEnd = ReadPartEnd(pFile, ~0ULL);
    // The present pages go before the first tag is checked, so a load that throws further down
    // does not bring them back.
    DeleteAllPages();
    SkipZeros(pFile);
    ExpectTag(pFile, kTagDataStart);
    ExpectTag(pFile, kTagPageInfo);
    const LONG nPages = ReadPageLong(pFile);
    // Bounds the count by the bytes that are left: with 80 bytes there can be at most 10 entries,
    // so 11 is refused before a page is made. Dividing the bytes avoids a product that might
    // overflow.
    if (nPages < 0 || static_cast<ULONGLONG>(nPages) > BytesLeft(pFile) / kPageEntryMinBytes)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    for (LONG i = 0; i < nPages; ++i)
        AppendPage(LoadPage(pFile));
    RenumberPages();
    SkipZeros(pFile);
    ExpectTag(pFile, kTagRichText);
    const LONG nKind = ReadPageLong(pFile);
    if (nKind < kPageKindSlides || nKind > kPageKindCount)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    m_nKind = static_cast<int>(nKind);
    m_nHeaderFooterFlags = ReadPageLong(pFile);
    m_nDisplayOption = ReadPageLong(pFile);
    ReadStringIntoField(pFile, m_szDateText, kContainerTextUnits);
    ReadStringIntoField(pFile, m_szSecondText, kContainerTextUnits);
    ReadStringIntoField(pFile, m_szPageNumberText, kContainerTextUnits);
    SkipZeros(pFile);
    CDocData* pDocData = GetDocData();
    // Records of writers up to this version hold neither the settings nor the zero block behind
    // them, so both are skipped together. Without document data they are taken to be present.
    if (pDocData == nullptr || pDocData->GetWriterVersion() > kShowSettingsWriterVersion) {
        m_showSettings.Load(pFile);
        SkipZeros(pFile);
    }
    ExpectTag(pFile, kTagDataEnd);
    EndPart(pFile, nEnd);
}

// Makes the page and hands it to the caller, which decides where it goes; the container's page
// list is not touched here.
std::unique_ptr<CPageInfo> CRichTextObj::LoadPage(CEasyFile* pFile)
{
    using namespace rich_text_stream;
    CDocData* pDocData = GetDocData();
    CStreamModeScope modes(pDocData, 1, 0);
    auto pPage = std::make_unique<CPageInfo>();
    const ULONGLONG nRecordEnd = ReadPartEnd(pFile, ~0ULL);
    pPage->LoadFromStream(pFile, pDocData);
    pPage->LoadAnimationItems(pFile);
    pPage->LoadAssociations(pFile);
    EndPart(pFile, nRecordEnd);
    const ULONGLONG nObjectsEnd = ReadPartEnd(pFile, ~0ULL);
    LoadPageObjects(pFile, pPage.get(), nObjectsEnd);
    EndPart(pFile, nObjectsEnd);
    // A stored id is kept, and the counter is raised above it so that a later new page cannot get
    // the same one. A page stored with -1 has no id yet and takes a new one.
    CPageIdCounter& counter = GetPageIdCounter();
    if (pPage->GetPageId() == -1)
        pPage->AssignNewPageId(counter);
    else
        counter.RaiseAbove(pPage->GetPageId());
    return pPage;
}
