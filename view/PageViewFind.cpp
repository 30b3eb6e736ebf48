/*
 * Searches a flat list of texts that is gathered once when the search object is built, so a target
 * index stays valid for the whole request. CQLView::FindReplace builds one object per request, and
 * Run sends it to find, replace or replace all. For a find, GetStartCursor picks the starting
 * place, FindFrom walks the list from there, ShowMatch selects the hit and WritePosition records
 * it in the request. The object does not outlive the call, so a later search can continue only
 * from the match recorded in the request, which is looked up again by object id.
 */
#include "view/PageViewFind.h"

#include "framework/CmdObject.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "text/TextState.h"
#include "view/QLView.h"

namespace page_view_find {

// A frame is searched through its inner text, and a text object stands for itself. Other kinds
// give null, which CollectTargets leaves out.
CTextEditObj* TextOf(CDrawableObj* pObject)
{
    if (auto* pFrame = dynamic_cast<CTextRectObj*>(pObject))
        return pFrame->GetInnerText();
    return dynamic_cast<CTextEditObj*>(pObject);
}

} // namespace page_view_find

CPageViewFind::CPageViewFind(CQLView& view, CRichTextObj& container, FINDREPLACEREQUEST& request)
    : m_view(view), m_container(container), m_request(request), m_arrTargets(CollectTargets(container)),
      m_matcher(request.szFind, TextLength(request.szFind), request.nFlags)
{
}

std::vector<CPageViewFind::SearchTarget> CPageViewFind::CollectTargets(CRichTextObj& container)
{
    std::vector<SearchTarget> arrTargets;
    for (int nPage = 0; nPage < container.GetPageCount(); ++nPage) {
        const CPageInfo* pPage = container.GetPage(nPage);
        // A page that cannot be had counts as having no objects, so the walk goes on with the next
        // one.
        const int nCount = pPage != nullptr ? pPage->GetObjectCount() : 0;
        for (int i = 0; i < nCount; ++i) {
            CDrawableObj* pObject = container.GetObjectAt(nPage, i);
            if (CTextEditObj* pText = pObject != nullptr ? page_view_find::TextOf(pObject) : nullptr)
                arrTargets.push_back({nPage, pObject, pText});
        }
    }
    return arrTargets;
}

int CPageViewFind::SearchLength(CTextEditObj* pText)
{
    // A text holding only its paragraph mark has length 1 and gives 0. An empty text also gives 0
    // instead of -1.
    return pText->GetLength() > 0 ? pText->GetLength() - 1 : 0;
}

const WCHAR* CPageViewFind::SearchChars(CTextEditObj* pText)
{
    static const WCHAR kNone[1] = {0};
    // A text without a buffer is replaced by an empty string, so the matcher gets a readable
    // pointer in either case.
    const WCHAR* pChars = pText->GetText()->GetData();
    return pChars != nullptr ? pChars : kNone;
}

int CPageViewFind::TextLength(const WCHAR* pszText)
{
    int n = 0;
    // The limit is tested before the character is read, so a buffer filled to the limit without a
    // terminator is not read past its end.
    while (n < kFindTextMaxChars && pszText[n] != 0)
        ++n;
    return n;
}

int CPageViewFind::FindTargetByObjectId(LONG nObjectId) const
{
    for (size_t i = 0; i < m_arrTargets.size(); ++i) {
        // WritePosition stores the id of the text, but the id of the object around it is accepted
        // too.
        if (m_arrTargets[i].pText->GetObjectId() == nObjectId || m_arrTargets[i].pObject->GetObjectId() == nObjectId)
            return static_cast<int>(i);
    }
    return -1;
}

int CPageViewFind::GetEditedTarget(int* pStart, int* pEnd) const
{
    CSelectTool* pTool = m_view.GetSelectTool();
    // Several selected objects, or another current tool, mean that no single text is being edited.
    if (m_view.GetCurrentTool() != pTool || pTool->GetSelectedCount() != 1)
        return -1;
    for (size_t i = 0; i < m_arrTargets.size(); ++i) {
        if (m_arrTargets[i].pObject != pTool->GetPrimary())
            continue;
        CTextState* pState = m_arrTargets[i].pText->GetTextState();
        // A selected object whose text is not active is not being edited, so the search does not
        // start from it.
        if (pState == nullptr || !pState->m_bActive)
            return -1;
        int nStart = 0;
        int nLength = 0;
        // The end is exclusive: a selection at 5 of length 3 gives 5 and 8. Without a selection
        // both ends are the caret, which makes an empty range.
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

// The last recorded match comes first, then the edited text, then the current page. If the object
// of the last match is no longer among the targets, the next choice is taken.
CPageViewFind::SearchCursor CPageViewFind::GetStartCursor() const
{
    const FINDREPLACEPOSITION& last = m_request.state.posMatch;
    if (last.bValid) {
        const int nTarget = FindTargetByObjectId(last.nObjectId);
        // Starting past the match keeps it from being found again: after a match from 4 to 7, a
        // forward search starts at 7 and a backward one at 4.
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
        // This index lies just past the list, so the loop in FindFrom does not run and the search
        // reports no match. The -1 below does the same for a backward search.
        return {nCount, 0};
    }
    for (int i = nCount - 1; i >= 0; --i) {
        if (m_arrTargets[static_cast<size_t>(i)].nPage <= nPage)
            return {i, SearchLength(m_arrTargets[static_cast<size_t>(i)].pText)};
    }
    return {-1, 0};
}

BOOL CPageViewFind::FindFrom(SearchCursor cursor, int* pTarget, int* pStart) const
{
    const int nCount = static_cast<int>(m_arrTargets.size());
    const int nStep = IsForward() ? 1 : -1;
    // Only the first target uses the cursor's offset. Later ones are searched from their start, or
    // from their end when going backward, and the walk stops at the end of the list without
    // wrapping round.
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

void CPageViewFind::ShowMatch(int nTarget, int nStart, int nEnd, BOOL bScroll)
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
    // An object that is already the sole selection is left selected, so the text being edited is
    // not dropped and selected again.
    if (pTool->GetSelectedCount() != 1 || pTool->GetPrimary() != target.pObject) {
        pTool->DeselectAll();
        pTool->Select(target.pObject);
    }
    // The caret goes to the start and the selection is then stretched to the exclusive end.
    // ReplaceShownMatch compares the selection with these same two offsets before it edits.
    target.pText->MoveCaretTo(nStart, FALSE, 0);
    target.pText->ExtendSelectionTo(nEnd, FALSE, 0);
    // Replace all stops here for each match and redraws the view once at its end.
    if (!bScroll)
        return;
    RECT rcMatch = target.pText->GetCaretRect(nStart, FALSE, -1);
    m_view.LogicalToDeviceRects(&rcMatch, 1);
    m_view.ScrollToShowRect(&rcMatch);
    m_view.Invalidate(/*bErase=*/FALSE);
}

void CPageViewFind::WritePosition(FINDREPLACEPOSITION& pos, int nTarget, int nStart, int nEnd) const
{
    // Clearing first means that a cursor outside the list, as GetStartCursor can return, leaves an
    // empty position instead of an old one.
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

int CPageViewFind::RunFind(SearchCursor cursor)
{
    WritePosition(m_request.state.posFrom, cursor.nTarget, cursor.nOffset, cursor.nOffset);
    int nTarget = -1;
    int nStart = 0;
    if (!FindFrom(cursor, &nTarget, &nStart)) {
        // Without a recorded match the next search starts from the edited text or the current
        // page.
        m_request.state.posMatch = FINDREPLACEPOSITION{};
        return 0;
    }
    const int nEnd = nStart + m_matcher.GetLength();
    ShowMatch(nTarget, nStart, nEnd);
    WritePosition(m_request.state.posMatch, nTarget, nStart, nEnd);
    ++m_request.state.nFound;
    return 1;
}

int CPageViewFind::Run()
{
    // An empty search text returns before anything in the request's state is changed.
    if (m_matcher.IsEmpty())
        return 0;
    // Replace all is tested first and so wins over the find flag. With neither flag set, a single
    // replace runs.
    if (m_request.nFlags & kFindReplaceAll)
        return RunReplaceAll();
    if (!(m_request.nFlags & kFindFind))
        return RunReplace();
    return RunFind(GetStartCursor());
}

int CQLView::FindReplace(FINDREPLACEREQUEST* pRequest)
{
    if (pRequest == nullptr || m_pPageContainer == nullptr)
        return 0;
    CPageViewFind search(*this, *m_pPageContainer, *pRequest);
    return search.Run();
}
