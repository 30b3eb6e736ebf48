#pragma once
// What the page operations of the container share: the journal of the container's document,
// a pause of its recording that nests, and the page-group state that the slide entries keep.

#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"

class CEasyFile;
class CPageInfo;
class CRichTextObj;

namespace rich_text_pages {

// The replays read their entries through these: a value copied on to the mirror entry when
// there is one, a count that is never negative, and a page that exists; anything else is
// damage (an archive or argument exception).
LONG CopyLong(CEasyFile* pIn, CEasyFile* pOut);
LONG CopyCount(CEasyFile* pIn, CEasyFile* pOut);
CPageInfo* RequirePage(CRichTextObj* pContainer, LONG nIndex);

// The journal of the document the container belongs to; null when it has none.
CUndoRedo* JournalOf(const CRichTextObj* pContainer);

// Suspends the journal's recording for a scope; resumes it at the end only when it was not
// suspended already, so that operations nest.
class CRecordingPause {
public:
    explicit CRecordingPause(CUndoRedo* pJournal);
    ~CRecordingPause();
    CRecordingPause(const CRecordingPause&) = delete;
    CRecordingPause& operator=(const CRecordingPause&) = delete;

private:
    CUndoRedo* m_pJournal;
    BOOL m_bWasSuspended = FALSE;
};

// Opens a group for a scope; nothing without a journal.
class CUndoGroupScope {
public:
    explicit CUndoGroupScope(CUndoRedo* pJournal);
    ~CUndoGroupScope();
    CUndoGroupScope(const CUndoGroupScope&) = delete;
    CUndoGroupScope& operator=(const CUndoGroupScope&) = delete;

private:
    CUndoRedo* m_pJournal;
};

// Switches the journal's site to a container kind for a scope, so that entries written
// meanwhile name that container's kind.
class CCurrentKindSwitch {
public:
    CCurrentKindSwitch(CUndoRedo* pJournal, int nKind);
    ~CCurrentKindSwitch();
    CCurrentKindSwitch(const CCurrentKindSwitch&) = delete;
    CCurrentKindSwitch& operator=(const CCurrentKindSwitch&) = delete;

private:
    CUndoSite* m_pSite = nullptr;
    int m_nSavedKind = 0;
};

// The page-group state of a container: its page count, then per page the group mark (one
// byte) and the group title (counted UTF-16).
void WritePageGroupState(CRichTextObj* pContainer, CEasyFile* pFile);
// Reads a state; applies it to the pages that exist unless bApply is FALSE.
void ReadPageGroupState(CRichTextObj* pContainer, CEasyFile* pFile, BOOL bApply = TRUE);

} // namespace rich_text_pages

namespace rich_text_pages {

// Another container of the same document; null when the document does not hold it.
CRichTextObj* SiblingContainer(const CRichTextObj* pContainer, int nKind);
// The notes pages that travel with the slides: only while they match the slides one to one.
CRichTextObj* MatchingNotesPages(CRichTextObj* pSlides);

} // namespace rich_text_pages
