/*
 * Gives the page operations their common ground with the undo journal and with the other
 * containers of the document. The reading helpers throw on damaged values, so a replay stops
 * instead of going on with them. The scope classes change the journal or its site in the
 * constructor and put it back in the destructor, also when an exception leaves the scope, and do
 * nothing when the journal is null. The group state is read back field by field in the order it
 * was written.
 */
#include "slides/RichTextObjPagesSupport.h"

#include <algorithm>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "slides/PageRecords.h"
#include "slides/RichTextObj.h"

namespace rich_text_pages {

LONG CopyLong(CEasyFile* pIn, CEasyFile* pOut)
{
    const LONG nValue = pIn->ReadLong();
    if (pOut != nullptr)
        pOut->WriteLong(nValue);
    return nValue;
}

LONG CopyCount(CEasyFile* pIn, CEasyFile* pOut)
{
    const LONG nCount = CopyLong(pIn, pOut);
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nCount;
}

CPageInfo* RequirePage(CRichTextObj* pContainer, LONG nIndex)
{
    CPageInfo* pPage = pContainer != nullptr ? pContainer->GetPage(nIndex) : nullptr;
    if (pPage == nullptr)
        AfxThrowInvalidArgException();
    return pPage;
}

CUndoRedo* JournalOf(const CRichTextObj* pContainer)
{
    return pContainer != nullptr ? GetUndoRedo(pContainer->GetDocument()) : nullptr;
}

CRecordingPause::CRecordingPause(CUndoRedo* pJournal) : m_pJournal(pJournal)
{
    if (m_pJournal == nullptr)
        return;
    // Has to be read before the suspend call; otherwise an inner pause would take the outer one's
    // state for its own and resume recording too early.
    m_bWasSuspended = m_pJournal->IsSuspended();
    m_pJournal->SuspendRecording();
}

CRecordingPause::~CRecordingPause()
{
    if (m_pJournal != nullptr && !m_bWasSuspended)
        m_pJournal->ResumeRecording();
}

CUndoGroupScope::CUndoGroupScope(CUndoRedo* pJournal) : m_pJournal(pJournal)
{
    if (m_pJournal != nullptr)
        m_pJournal->BeginGroup();
}

CUndoGroupScope::~CUndoGroupScope()
{
    if (m_pJournal != nullptr)
        m_pJournal->EndGroup();
}

CCurrentKindSwitch::CCurrentKindSwitch(CUndoRedo* pJournal, int nKind)
{
    // Leaves m_pSite null, which tells the destructor that there is no kind to restore.
    if (pJournal == nullptr || pJournal->GetSite() == nullptr)
        return;
    m_pSite = pJournal->GetSite();
    m_nSavedKind = m_pSite->GetCurrentKind();
    m_pSite->SetCurrentKind(nKind);
}

CCurrentKindSwitch::~CCurrentKindSwitch()
{
    if (m_pSite != nullptr)
        m_pSite->SetCurrentKind(m_nSavedKind);
}

void WritePageGroupState(CRichTextObj* pContainer, CEasyFile* pFile)
{
    pFile->WriteLong(pContainer->GetPageCount());
    for (int i = 0; i < pContainer->GetPageCount(); ++i) {
        const CPageInfo* pPage = pContainer->GetPage(i);
        const BYTE byMark = pPage->IsGroupStart() ? 1 : 0;
        pFile->Write(&byMark, sizeof(byMark));
        pFile->WriteStringW(pPage->GetGroupName());
    }
}

void ReadPageGroupState(CRichTextObj* pContainer, CEasyFile* pFile, BOOL bApply)
{
    // The loop follows the count in the entry, not the container's, so the file position ends up
    // right behind the state even when the container now has fewer pages.
    const LONG nCount = ReadPageLong(pFile);
    if (nCount < 0)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    for (LONG i = 0; i < nCount; ++i) {
        BYTE byMark = 0;
        ReadPageBytes(pFile, &byMark, sizeof(byMark));
        WCHAR szTitle[kGroupTitleUnits] = {};
        ReadStringIntoField(pFile, szTitle, kGroupTitleUnits);
        // The mark and title have been read by now, so skipping a page that is not applied or does
        // not exist cannot shift the pages after it.
        CPageInfo* pPage = bApply ? pContainer->GetPage(i) : nullptr;
        if (pPage == nullptr)
            continue;
        pPage->SetGroupStart(byMark != 0 ? TRUE : FALSE);
        pPage->SetGroupName(szTitle);
    }
}

} // namespace rich_text_pages

namespace rich_text_pages {

CRichTextObj* SiblingContainer(const CRichTextObj* pContainer, int nKind)
{
    CDocData* pDocData = pContainer != nullptr ? pContainer->GetDocData() : nullptr;
    if (pDocData == nullptr)
        return nullptr;
    return dynamic_cast<CRichTextObj*>(pDocData->GetContainer(nKind));
}

CRichTextObj* MatchingNotesPages(CRichTextObj* pSlides)
{
    if (pSlides == nullptr || pSlides->GetKind() != kContainerSlides)
        return nullptr;
    CRichTextObj* pNotes = SiblingContainer(pSlides, kContainerNotesPages);
    // Pages are paired by index alone, so equal counts are the condition for moving both alike.
    // Callers ask before they change the slides.
    if (pNotes == nullptr || pNotes == pSlides || pNotes->GetPageCount() != pSlides->GetPageCount())
        return nullptr;
    return pNotes;
}

} // namespace rich_text_pages
