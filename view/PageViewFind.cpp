// The editing view's find and replace: the texts of the current page container's text objects
// are searched page by page from the caret, forwards or backwards; a match is selected in its
// text (the page switched and the match scrolled into view), a replacement goes through the
// text's own editing path so that it is one undo step, and replacing all is one undo group.
// Formulas are not searched.

#include "view/QLView.h"

#include <vector>

#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/UndoRedo.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "text/TextState.h"
#include "view/FindReplaceRequest.h"
#include "view/TextMatcher.h"

namespace page_view_find {

// One searchable text of the page container, in search order.
struct SearchTarget {
    int nPage = 0;
    CDrawableObj* pObject = nullptr;   // what the selection tool selects
    CTextEditObj* pText = nullptr;
};

// A place to search from: a target and a character offset in it.
struct SearchCursor {
    int nTarget = -1;
    int nOffset = 0;
};

// The searched characters of a text: all but its final paragraph mark.
int SearchLength(CTextEditObj* pText)
{
    return pText->GetLength() > 0 ? pText->GetLength() - 1 : 0;
}

const WCHAR* SearchChars(CTextEditObj* pText)
{
    static const WCHAR kNone[1] = {0};
    const WCHAR* pChars = pText->GetText()->GetData();
    return pChars != nullptr ? pChars : kNone;
}

CTextEditObj* TextOf(CDrawableObj* pObject)
{
    if (auto* pFrame = dynamic_cast<CTextRectObj*>(pObject))
        return pFrame->GetInnerText();
    return dynamic_cast<CTextEditObj*>(pObject);
}

std::vector<SearchTarget> CollectTargets(CRichTextObj* pContainer)
{
    std::vector<SearchTarget> arrTargets;
    for (int nPage = 0; nPage < pContainer->GetPageCount(); ++nPage) {
        const CPageInfo* pPage = pContainer->GetPage(nPage);
        const int nCount = pPage != nullptr ? pPage->GetObjectCount() : 0;
        for (int i = 0; i < nCount; ++i) {
            CDrawableObj* pObject = pContainer->GetObjectAt(nPage, i);
            if (CTextEditObj* pText = pObject != nullptr ? TextOf(pObject) : nullptr)
                arrTargets.push_back({nPage, pObject, pText});
        }
    }
    return arrTargets;
}

class CPageTextSearch {
public:
    CPageTextSearch(CQLView& view, CRichTextObj& container, FINDREPLACEREQUEST& request)
        : m_view(view), m_container(container), m_request(request), m_arrTargets(CollectTargets(&container)),
          m_matcher(request.szFind, FindTextLength(request), request.nFlags)
    {
    }

    int Run();

private:
    static int FindTextLength(const FINDREPLACEREQUEST& request);
    BOOL IsForward() const { return (m_request.nFlags & kFindForward) != 0; }
    int ReplacementLength() const;
    int FindTargetByObjectId(LONG nObjectId) const;
    // The target the view edits now, with its selection; -1 when no text is edited.
    int GetEditedTarget(int* pStart, int* pEnd) const;
    SearchCursor GetStartCursor() const;
    // The next match from the cursor in the search direction; FALSE at the end of the pages.
    BOOL FindFrom(SearchCursor cursor, int* pTarget, int* pStart) const;
    // Selects the match in its text; bScroll also brings it into view.
    void ShowMatch(int nTarget, int nStart, int nEnd, BOOL bScroll = TRUE);
    BOOL IsSelected(int nTarget, int nStart, int nEnd) const;
    // Replaces the match the text has selected; FALSE when it did not change as asked.
    BOOL ReplaceShownMatch(int nTarget, int nStart, int nEnd);
    void WritePosition(FINDREPLACEPOSITION& pos, int nTarget, int nStart, int nEnd) const;
    int RunFind(SearchCursor cursor);
    int RunReplace();
    int RunReplaceAll();

    CQLView& m_view;
    CRichTextObj& m_container;
    FINDREPLACEREQUEST& m_request;
    std::vector<SearchTarget> m_arrTargets;
    CTextMatcher m_matcher;
};

int CPageTextSearch::FindTextLength(const FINDREPLACEREQUEST& request)
{
    int n = 0;
    while (n < kFindTextMaxChars && request.szFind[n] != 0)
        ++n;
    return n;
}

int CPageTextSearch::ReplacementLength() const
{
    int n = 0;
    while (n < kFindTextMaxChars && m_request.szReplace[n] != 0)
        ++n;
    return n;
}

int CPageTextSearch::FindTargetByObjectId(LONG nObjectId) const
{
    for (size_t i = 0; i < m_arrTargets.size(); ++i) {
        if (m_arrTargets[i].pText->GetObjectId() == nObjectId || m_arrTargets[i].pObject->GetObjectId() == nObjectId)
            return static_cast<int>(i);
    }
    return -1;
}

int CPageTextSearch::GetEditedTarget(int* pStart, int* pEnd) const
{
    CSelectTool* pTool = m_view.GetSelectTool();
    if (m_view.GetCurrentTool() != pTool || pTool->GetSelectedCount() != 1)
        return -1;
    for (size_t i = 0; i < m_arrTargets.size(); ++i) {
        if (m_arrTargets[i].pObject != pTool->GetPrimary())
            continue;
        CTextState* pState = m_arrTargets[i].pText->GetTextState();
        if (pState == nullptr || !pState->m_bActive)
            return -1;
        int nStart = 0;
        int nLength = 0;
        if (pState->GetSelection(&nStart, &nLength) && nLength > 0) {
            *pStart = nStart;
            *pEnd = nStart + nLength;
        } else {
            *pStart = *pEnd = m_arrTargets[i].pText->GetCaretPosition();
        }
        return static_cast<int>(i);
    }
    return -1;
}

SearchCursor CPageTextSearch::GetStartCursor() const
{
    const FINDREPLACEPOSITION& last = m_request.state.posMatch;
    if (last.bValid) {
        const int nTarget = FindTargetByObjectId(last.nObjectId);
        if (nTarget >= 0)
            return {nTarget, static_cast<int>(IsForward() ? last.nEnd : last.nStart)};
    }
    int nStart = 0;
    int nEnd = 0;
    const int nEdited = GetEditedTarget(&nStart, &nEnd);
    if (nEdited >= 0)
        return {nEdited, IsForward() ? nEnd : nStart};
    // Without a caret: from the start of the current page, or back from its end.
    const int nPage = m_container.GetCurPageIndex();
    const int nCount = static_cast<int>(m_arrTargets.size());
    if (IsForward()) {
        for (int i = 0; i < nCount; ++i) {
            if (m_arrTargets[static_cast<size_t>(i)].nPage >= nPage)
                return {i, 0};
        }
        return {nCount, 0};
    }
    for (int i = nCount - 1; i >= 0; --i) {
        if (m_arrTargets[static_cast<size_t>(i)].nPage <= nPage)
            return {i, SearchLength(m_arrTargets[static_cast<size_t>(i)].pText)};
    }
    return {-1, 0};
}

BOOL CPageTextSearch::FindFrom(SearchCursor cursor, int* pTarget, int* pStart) const
{
    const int nCount = static_cast<int>(m_arrTargets.size());
    const int nStep = IsForward() ? 1 : -1;
    for (int i = cursor.nTarget; i >= 0 && i < nCount; i += nStep) {
        CTextEditObj* pText = m_arrTargets[static_cast<size_t>(i)].pText;
        const int nLength = SearchLength(pText);
        int nFound = -1;
        if (IsForward())
            nFound = m_matcher.FindForward(SearchChars(pText), nLength, i == cursor.nTarget ? cursor.nOffset : 0);
        else
            nFound = m_matcher.FindBackward(SearchChars(pText), nLength, i == cursor.nTarget ? cursor.nOffset : nLength);
        if (nFound >= 0) {
            *pTarget = i;
            *pStart = nFound;
            return TRUE;
        }
    }
    return FALSE;
}

void CPageTextSearch::ShowMatch(int nTarget, int nStart, int nEnd, BOOL bScroll)
{
    const SearchTarget& target = m_arrTargets[static_cast<size_t>(nTarget)];
    // Changing the page drops the selection, so it comes first.
    if (m_container.GetCurPageIndex() != target.nPage) {
        m_container.SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(target.nPage), 0);
        m_view.ScrollToPage(target.nPage);
    }
    CSelectTool* pTool = m_view.GetSelectTool();
    if (m_view.GetCurrentTool() != pTool)
        m_view.SetCurrentTool(pTool, 0);
    if (pTool->GetSelectedCount() != 1 || pTool->GetPrimary() != target.pObject) {
        pTool->DeselectAll();
        pTool->Select(target.pObject);
    }
    target.pText->MoveCaretTo(nStart, FALSE, 0);
    target.pText->ExtendSelectionTo(nEnd, FALSE, 0);
    if (!bScroll)
        return;
    RECT rcMatch = target.pText->GetCaretRect(nStart, FALSE, -1);
    m_view.LogicalToDeviceRects(&rcMatch, 1);
    m_view.ScrollToShowRect(&rcMatch);
    m_view.Invalidate(/*bErase=*/FALSE);
}

BOOL CPageTextSearch::IsSelected(int nTarget, int nStart, int nEnd) const
{
    CTextState* pState = m_arrTargets[static_cast<size_t>(nTarget)].pText->GetTextState();
    int nSelStart = 0;
    int nSelLength = 0;
    return pState != nullptr && pState->GetSelection(&nSelStart, &nSelLength) && nSelStart == nStart &&
                   nSelStart + nSelLength == nEnd
               ? TRUE
               : FALSE;
}

BOOL CPageTextSearch::ReplaceShownMatch(int nTarget, int nStart, int nEnd)
{
    // The text edits its selection; a text that could not select the match is left alone,
    // so that nothing beside the match is ever replaced.
    if (!IsSelected(nTarget, nStart, nEnd))
        return FALSE;
    CTextEditObj* pText = m_arrTargets[static_cast<size_t>(nTarget)].pText;
    const int nOldLength = pText->GetLength();
    const int nLength = ReplacementLength();
    // Each replacement is a step of its own: the typing entry the user left open is closed
    // first, and the replacement's own entry right after it.
    m_view.CloseTypingEntry();
    if (nLength > 0)
        pText->SendObjectMessage(kMsgOverwriteString, reinterpret_cast<WPARAM>(m_request.szReplace), nLength);
    else
        pText->SendObjectMessage(kMsgDeleteText, 0, 0);
    m_view.CloseTypingEntry();
    if (pText->GetLength() != nOldLength - (nEnd - nStart) + nLength)
        return FALSE;
    if (CQLDoc* pDoc = m_view.GetQLDocument())
        pDoc->SetModifiedFlag(TRUE);
    ++m_request.state.nReplaced;
    return TRUE;
}

void CPageTextSearch::WritePosition(FINDREPLACEPOSITION& pos, int nTarget, int nStart, int nEnd) const
{
    pos = FINDREPLACEPOSITION{};
    if (nTarget < 0 || nTarget >= static_cast<int>(m_arrTargets.size()))
        return;
    const SearchTarget& target = m_arrTargets[static_cast<size_t>(nTarget)];
    pos.bValid = 1;
    pos.nPageIndex = target.nPage;
    pos.nObjectId = target.pText->GetObjectId();
    pos.nStart = nStart;
    pos.nEnd = nEnd;
}

int CPageTextSearch::RunFind(SearchCursor cursor)
{
    WritePosition(m_request.state.posFrom, cursor.nTarget, cursor.nOffset, cursor.nOffset);
    int nTarget = -1;
    int nStart = 0;
    if (!FindFrom(cursor, &nTarget, &nStart)) {
        m_request.state.posMatch = FINDREPLACEPOSITION{};
        return 0;
    }
    const int nEnd = nStart + m_matcher.GetLength();
    ShowMatch(nTarget, nStart, nEnd);
    WritePosition(m_request.state.posMatch, nTarget, nStart, nEnd);
    ++m_request.state.nFound;
    return 1;
}

int CPageTextSearch::RunReplace()
{
    // The selection is replaced only when it is a match itself; the search then goes on to
    // the next match.
    int nStart = 0;
    int nEnd = 0;
    const int nEdited = GetEditedTarget(&nStart, &nEnd);
    BOOL bReplaced = FALSE;
    SearchCursor cursor = GetStartCursor();
    if (nEdited >= 0 && nEnd - nStart == m_matcher.GetLength()) {
        CTextEditObj* pText = m_arrTargets[static_cast<size_t>(nEdited)].pText;
        if (m_matcher.MatchesAt(SearchChars(pText), SearchLength(pText), nStart) &&
            ReplaceShownMatch(nEdited, nStart, nEnd)) {
            bReplaced = TRUE;
            cursor = {nEdited, IsForward() ? nStart + ReplacementLength() : nStart};
        }
    }
    const int nFound = RunFind(cursor);
    return bReplaced || nFound != 0 ? 1 : 0;
}

int CPageTextSearch::RunReplaceAll()
{
    CQLDoc* pDoc = m_view.GetQLDocument();
    CUndoRedo* pJournal = pDoc != nullptr ? GetUndoRedo(pDoc) : nullptr;
    m_view.CloseTypingEntry();
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    const int nReplacement = ReplacementLength();
    for (size_t i = 0; i < m_arrTargets.size(); ++i) {
        CTextEditObj* pText = m_arrTargets[i].pText;
        int nFrom = 0;
        for (;;) {
            const int nStart = m_matcher.FindForward(SearchChars(pText), SearchLength(pText), nFrom);
            if (nStart < 0)
                break;
            const int nEnd = nStart + m_matcher.GetLength();
            ShowMatch(static_cast<int>(i), nStart, nEnd, /*bScroll=*/FALSE);
            if (!ReplaceShownMatch(static_cast<int>(i), nStart, nEnd)) {
                nFrom = nEnd;
                continue;
            }
            WritePosition(m_request.state.posMatch, static_cast<int>(i), nStart, nStart + nReplacement);
            nFrom = nStart + nReplacement;
        }
    }
    if (pJournal != nullptr)
        pJournal->EndGroup();
    m_view.Invalidate(/*bErase=*/FALSE);
    m_request.state.nFound = m_request.state.nReplaced;
    return m_request.state.nReplaced;
}

int CPageTextSearch::Run()
{
    if (m_matcher.IsEmpty())
        return 0;
    if (m_request.nFlags & kFindReplaceAll)
        return RunReplaceAll();
    if (!(m_request.nFlags & kFindFind))
        return RunReplace();
    return RunFind(GetStartCursor());
}

} // namespace page_view_find

int CQLView::FindReplace(FINDREPLACEREQUEST* pRequest)
{
    if (pRequest == nullptr || m_pPageContainer == nullptr)
        return 0;
    page_view_find::CPageTextSearch search(*this, *m_pPageContainer, *pRequest);
    return search.Run();
}
