/*
 * Carries pages between containers as one memory block and pastes them with undo. Write stores the
 * document's tables, a page count and the pages, each slide followed by its notes page. Read
 * parses such a block into m_arrPages and keeps the source tables beside them. Paste then runs
 * those tables through the pages' objects, records the undo entries and moves the pages into the
 * container. That empties the payload, so a second Paste needs a new Read.
 */
#include "slides/SlidePagePayload.h"

#include <algorithm>
#include <new>

#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/Memory.h"
#include "platform/base/MemFile.h"
#include "platform/ui/Document.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"

namespace slide_page_payload {

// Every page record in the transfer form holds at least its object count.
constexpr ULONGLONG kMinPageBytes = sizeof(LONG);
// Payloads beyond this are refused before they are copied.
constexpr size_t kMaxPayloadBytes = 0x7FFFFFFF;

CDocument* DocumentOf(CRichTextObj* pContainer)
{
    return dynamic_cast<CDocument*>(pContainer->GetDocument());
}

BOOL IsSlides(const CRichTextObj* pContainer)
{
    return pContainer->GetKind() == kContainerSlides;
}

// The notes pages that travel with slides; null for the other containers.
CRichTextObj* NotesOf(CRichTextObj* pContainer)
{
    return IsSlides(pContainer) ? rich_text_pages::SiblingContainer(pContainer, kContainerNotesPages) : nullptr;
}

ULONGLONG BytesLeft(const CFile& file)
{
    const ULONGLONG nLength = file.GetLength();
    const ULONGLONG nPosition = file.GetPosition();
    // The values are unsigned: for a position past the end the subtraction would wrap to a huge
    // number, and the page count check in ReadPages would let almost anything through.
    return nLength > nPosition ? nLength - nPosition : 0;
}

// A 28/265 entry with every slide's master index, so that undo puts the slides back on the
// masters they named before master pages were pasted in front of them.
void RecordSlideMasters(CUndoRedo* pJournal, CRichTextObj* pMasters)
{
    CRichTextObj* pSlides = rich_text_pages::SiblingContainer(pMasters, kContainerSlides);
    if (pJournal == nullptr || pSlides == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindPageProperties);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pMasters->GetCurPageIndex());
    pFile->WriteLong(pMasters->GetObjectId());
    pFile->WriteLong(kPageUndoMasterIndexes);
    // A count, then pairs of slide index and master index: two slides on masters 0 and 2 give 2,
    // 0, 0, 1, 2.
    pFile->WriteLong(pSlides->GetPageCount());
    for (int i = 0; i < pSlides->GetPageCount(); ++i) {
        pFile->WriteLong(i);
        pFile->WriteLong(pSlides->GetPage(i)->GetMasterIndex());
    }
    pJournal->CommitRecord();
}

// Slides on masters at or after the insertion point follow their masters.
void ShiftSlideMasters(CRichTextObj* pMasters, int nFrom, int nCount)
{
    CRichTextObj* pSlides = rich_text_pages::SiblingContainer(pMasters, kContainerSlides);
    for (int i = 0; pSlides != nullptr && i < pSlides->GetPageCount(); ++i) {
        CPageInfo* pSlide = pSlides->GetPage(i);
        // With 2 masters inserted at index 2, a slide on master 3 moves to 5, and one on master 1
        // stays.
        if (pSlide->GetMasterIndex() >= nFrom)
            pSlide->SetMasterIndex(pSlide->GetMasterIndex() + nCount);
    }
}

// Records the indexes the pages will have once inserted, since Paste calls this before it inserts
// them. Two pages at 4 are written as the count 2, then 4 and 5.
void RecordPastedPages(CUndoRedo* pJournal, CRichTextObj* pContainer, int nFirst, int nCount)
{
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindPageProperties);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pContainer->GetCurPageIndex());
    pFile->WriteLong(pContainer->GetObjectId());
    pFile->WriteLong(kPageUndoPagesPasted);
    pFile->WriteLong(nCount);
    for (int i = 0; i < nCount; ++i)
        pFile->WriteLong(nFirst + i);
    pJournal->CommitRecord();
}

} // namespace slide_page_payload

CSlidePagePayload::CSlidePagePayload() = default;
CSlidePagePayload::~CSlidePagePayload() = default;

HGLOBAL CSlidePagePayload::Write(CRichTextObj* pContainer, const std::vector<int>& arrPages)
{
    using namespace slide_page_payload;
    if (pContainer == nullptr || pContainer->GetDocData() == nullptr || arrPages.empty())
        return nullptr;
    CRichTextObj* pNotes = NotesOf(pContainer);
    for (int nPage : arrPages) {
        // A slide without its notes page cannot be written in the form readers expect.
        if (pContainer->GetPage(nPage) == nullptr || (IsSlides(pContainer) && (pNotes == nullptr || pNotes->GetPage(nPage) == nullptr)))
            return nullptr;
    }
    // Objects are written as for the clipboard, without the ids a document keeps.
    CLoadModeScope mode(pContainer->GetDocument(), kLoadModeNormal);
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, kSlidePayloadGrowBytes);
    try {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = DocumentOf(pContainer);
        pContainer->GetDocData()->WriteClipboardTables(ar);
        // The archive buffers its output, so it has to be closed before the stream below writes to
        // the same file; otherwise the page count could land ahead of the tables' last bytes.
        ar.Close();
        CEasyFile stream(&file);
        stream.WriteLong(static_cast<LONG>(arrPages.size()));
        for (int nPage : arrPages) {
            pContainer->WritePageToStream(&stream, nPage);
            if (pNotes != nullptr)
                pNotes->WritePageToStream(&stream, nPage);
        }
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    return file.DetachFitted();
}

// Earlier content is dropped first, so a failed read leaves an empty payload and not the previous
// pages. ReadPages reports damage by throwing, possibly with some pages already stored; those are
// cleared as well before FALSE is returned.
BOOL CSlidePagePayload::Read(const BYTE* pData, size_t nSize, CRichTextObj* pContainer)
{
    using namespace slide_page_payload;
    m_arrPages.clear();
    m_pTables.reset();
    if (pContainer == nullptr || pContainer->GetDocData() == nullptr || pData == nullptr || nSize == 0 ||
        nSize > kMaxPayloadBytes)
        return FALSE;
    try {
        ReadPages(pData, nSize, pContainer);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    m_arrPages.clear();
    m_pTables.reset();
    return FALSE;
}

void CSlidePagePayload::ReadPages(const BYTE* pData, size_t nSize, CRichTextObj* pContainer)
{
    using namespace slide_page_payload;
    // The memory file takes a writable buffer while the caller's data is const, so the parsing
    // runs on a copy. The copy is declared before the file because it has to outlive it.
    std::vector<BYTE> arrCopy(pData, pData + nSize);
    CMemFile file(arrCopy.data(), static_cast<UINT>(arrCopy.size()));
    CLoadModeScope mode(pContainer->GetDocument(), kLoadModeNormal);
    {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = DocumentOf(pContainer);
        m_pTables.reset(pContainer->GetDocData()->ReadClipboardTables(ar));
        // Gives back what the archive read ahead, so the pages start where the tables end.
        ar.Close();
    }
    CEasyFile stream(&file);
    const LONG nCount = stream.ReadLong();
    const BOOL bSlides = IsSlides(pContainer);
    // A slide takes at least two object counts, its own and its notes page's, so 8 bytes. With 20
    // bytes left at most 2 slides can follow, and a count of 3 is refused before any page is read.
    const ULONGLONG nPerPage = bSlides ? 2 * kMinPageBytes : kMinPageBytes;
    // Master pages travel in whole pairs.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > BytesLeft(file) / nPerPage ||
        (pContainer->GetKind() == kContainerSlideMasters && nCount % 2 != 0))
        AfxThrowArchiveException(CArchiveException::badIndex);
    CRichTextObj* pNotes = NotesOf(pContainer);
    for (LONG i = 0; i < nCount; ++i) {
        PAGE page;
        // The local entry owns the page from here on, so it is freed if reading the notes page
        // throws.
        page.pPage = pContainer->ReadPageFromStream(&stream);
        // Without a notes container the slide's notes page is read and dropped.
        if (bSlides)
            page.pNotes = (pNotes != nullptr ? pNotes : pContainer)->ReadPageFromStream(&stream);
        if (pNotes == nullptr)
            page.pNotes.reset();
        m_arrPages.push_back(std::move(page));
    }
}

// Passes the source tables to the objects of the slides and of their notes pages, then drops the
// tables, so a second call returns at once. Paste has to call this before it moves the pages out,
// as the objects are reached through m_arrPages.
void CSlidePagePayload::ImportTables()
{
    if (m_pTables == nullptr)
        return;
    for (PAGE& page : m_arrPages) {
        for (CPageInfo* pPage : {page.pPage.get(), page.pNotes.get()}) {
            if (pPage == nullptr)
                continue;
            for (CDrawableObj* pObject : pPage->GetObjects())
                pObject->ImportDocTables(m_pTables.get());
        }
    }
    m_pTables.reset();
}

// Inserts the read pages at nInsertAt and returns the index of the last one, or -1 when there is
// no container or nothing to paste. An index out of range is clamped to the front or the end.
int CSlidePagePayload::Paste(CRichTextObj* pContainer, int nInsertAt)
{
    using namespace slide_page_payload;
    if (pContainer == nullptr || m_arrPages.empty())
        return -1;
    const BOOL bSlides = IsSlides(pContainer);
    const int nCount = static_cast<int>(m_arrPages.size());
    nInsertAt = std::clamp(nInsertAt, 0, pContainer->GetPageCount());
    CRichTextObj* pNotes = NotesOf(pContainer);
    // Pasted slides take the master of the slide before the insertion point, or of the first slide
    // when they go in at the front. An empty container gives -1. This is read before the inserts,
    // which change what stands at these indexes.
    const LONG nMaster = bSlides && pContainer->GetPageCount() > 0
                             ? pContainer->GetPage(nInsertAt == 0 ? 0 : nInsertAt - 1)->GetMasterIndex()
                             : -1;
    ImportTables();
    CUndoRedo* pJournal = rich_text_pages::JournalOf(pContainer);
    rich_text_pages::CUndoGroupScope group(pJournal);
    rich_text_pages::CCurrentKindSwitch kind(pJournal, pContainer->GetKind());
    // The old master indexes have to be recorded before ShiftSlideMasters changes them, or undo
    // would get the shifted values.
    if (!bSlides)
        RecordSlideMasters(pJournal, pContainer);
    RecordPastedPages(pJournal, pContainer, nInsertAt, nCount);
    // Both undo entries have to be written before this pause begins. The scopes end in reverse
    // order of declaration, so the pause is lifted before the undo group closes.
    rich_text_pages::CRecordingPause pause(pJournal);
    if (!bSlides)
        ShiftSlideMasters(pContainer, nInsertAt, nCount);
    int nAt = nInsertAt;
    for (PAGE& page : m_arrPages) {
        // A page that began a named group at its source does not begin one here.
        page.pPage->SetGroupStart(FALSE);
        page.pPage->SetGroupName(u"");
        if (bSlides)
            page.pPage->SetMasterIndex(nMaster);
        pContainer->InsertPageAt(nAt, std::move(page.pPage));
        // A notes page goes in at its slide's index, so it is left out when the notes container is
        // too short to reach that index. It then stays in m_arrPages and is freed by the clear
        // below.
        if (pNotes != nullptr && page.pNotes != nullptr && nAt <= pNotes->GetPageCount())
            pNotes->InsertPageAt(nAt, std::move(page.pNotes));
        ++nAt;
    }
    m_arrPages.clear();
    pContainer->RenumberPages();
    if (pNotes != nullptr)
        pNotes->RenumberPages();
    pContainer->RefreshShowSlideEntries();
    // nAt has stepped one past the last page: three pages inserted at 4 leave it at 7, and 6 is
    // returned.
    return nAt - 1;
}
