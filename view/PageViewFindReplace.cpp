// Replacing in the texts the find walks through.

#include "view/PageViewFind.h"

#include "app/QLDoc.h"
#include "framework/UndoRedo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "view/QLView.h"

BOOL CPageViewFind::IsSelected(int nTarget, int nStart, int nEnd) const
{
    CTextState* pState = m_arrTargets[static_cast<size_t>(nTarget)].pText->GetTextState();
    int nSelStart = 0;
    int nSelLength = 0;
    return pState != nullptr && pState->GetSelection(&nSelStart, &nSelLength) && nSelStart == nStart &&
                   nSelStart + nSelLength == nEnd
               ? TRUE
               : FALSE;
}

BOOL CPageViewFind::ReplaceShownMatch(int nTarget, int nStart, int nEnd)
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

int CPageViewFind::RunReplace()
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

int CPageViewFind::RunReplaceAll()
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
