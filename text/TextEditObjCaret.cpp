// The caret and selection of editable texts: moving the caret, extending the selection, word
// boundaries, the caret's row information (slots 120-123) and the caret-exit messages that
// embedded formulas send.

#include "text/TextEditObj.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/UnitMapper.h"
#include "text/MathStyle.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_caret_move {

// Capacity of the array in SelectStateRange that takes the highlight rectangles of a single row.
constexpr int kMaxHighlightRects = 4;

// Spaces never start a word, so they stay with the word before them: letter then space is no
// break, space then letter is one. Closing and opening punctuation count as one class, so a run of
// mixed brackets holds together.
BOOL IsWordClassBreak(int nBefore, int nAfter)
{
    if (nBefore == nAfter)
        return FALSE;
    const BOOL bPunctuation = (nBefore == kBreakClosing || nBefore == kBreakOpening) &&
                              (nAfter == kBreakClosing || nAfter == kBreakOpening);
    return !bPunctuation && nAfter != kBreakSpace;
}

} // namespace text_caret_move

// ---- primitives

BOOL CTextEditObj::IsAfterParagraphMark(int nPos) const
{
    // Positions are gaps between characters, so the character before nPos is the one tested. The
    // range checks come first to keep GetCharAt inside the text.
    return nPos > 0 && nPos <= GetLength() && GetCharAt(nPos - 1) == kParagraphMark;
}

// The stored caret index uses its sign as a flag: a negative value means the caret belongs to the
// start of a row. Position arithmetic has to go through the absolute value.
int CTextEditObj::GetCaretPosition() const
{
    return m_pState != nullptr ? std::abs(m_pState->GetCaretIndex()) : 0;
}

BOOL CTextEditObj::IsCaretAtRowStart() const
{
    if (m_pState == nullptr)
        return TRUE;
    // Zero cannot carry the minus sign, so the start of the text is tested separately.
    return m_pState->GetCaretIndex() < 0 || IsAfterParagraphMark(GetCaretPosition()) || GetCaretPosition() == 0;
}

// Callers must have checked m_pState and stored the new caret index already, because both
// FillCaretInfo and UpdateCaret work from m_type.nCaret.
void CTextEditObj::FinishCaretMove(int nScroll)
{
    FillCaretInfo(m_pState, TRUE);
    UpdateCaret(m_pState, 0);
    m_pState->UpdateCaret();
    if (nScroll != 0)
        m_pState->EnsureCaretVisible();
    ReportFormat();
}

// Clears the selection and places the caret, at most at GetCaretLimit. The result compares signed
// indexes, so going from the end of one row to the start of the next at the same position, say 5
// to -5, counts as a move.
BOOL CTextEditObj::MoveCaretTo(int nPos, BOOL bRowStart, int nScroll)
{
    if (m_pState == nullptr)
        return FALSE;
    nPos = std::clamp(nPos, 0, GetCaretLimit());
    // A position right after a paragraph mark belongs to the row that follows, whatever the caller
    // asked for.
    if (IsAfterParagraphMark(nPos))
        bRowStart = TRUE;
    const int nPrevious = m_pState->GetCaretIndex();
    m_pState->ClearSelection();
    m_pState->m_type.nCaret = bRowStart && nPos > 0 ? -nPos : nPos;
    m_pState->MarkRowCacheStale();
    FinishCaretMove(nScroll);
    return nPrevious != m_pState->GetCaretIndex();
}

// Unlike MoveCaretTo, this clamps to the full length, so a selection can take in the last
// character, which the caret alone cannot pass.
void CTextEditObj::ExtendSelectionTo(int nPos, BOOL bRowStart, int nScroll)
{
    if (m_pState == nullptr)
        return;
    nPos = std::clamp(nPos, 0, GetLength());
    SEL& sel = m_pState->m_sel.m_sel;
    // An existing selection keeps its anchor; otherwise the current caret position becomes the
    // anchor.
    const int nAnchor = sel.nLength != 0 ? sel.nAnchor : GetCaretPosition();
    // Extending back to the anchor leaves nothing selected, so it becomes a plain move, which also
    // clears the selection.
    if (nPos == nAnchor) {
        MoveCaretTo(nPos, bRowStart, nScroll);
        return;
    }
    const int nOldStart = sel.nAnchor;
    const int nOldLength = sel.nLength;
    m_pState->ExtendTo(nPos);
    m_pState->m_type.nCaret = nPos;
    UpdateSelectionHighlight(m_pState, nOldStart, nOldLength);
    CCaret::SetPosition(GetCaretRect(nPos, bRowStart, -1).left, GetCaretRect(nPos, bRowStart, -1).top, 1);
    if (nScroll != 0)
        m_pState->EnsureCaretVisible();
    ReportFormat();
}

void CTextEditObj::MoveCaretToStart()
{
    MoveCaretTo(0, TRUE, 1);
}

void CTextEditObj::MoveCaretToEnd()
{
    MoveCaretTo(GetCaretLimit(), FALSE, 1);
}

void CTextEditObj::SelectAll()
{
    if (m_pState == nullptr)
        return;
    // The move drops any old selection and puts the caret at 0, which ExtendSelectionTo then takes
    // as its anchor.
    MoveCaretTo(0, TRUE, 0);
    ExtendSelectionTo(GetLength(), FALSE, 0);
}

BOOL CTextEditObj::IsWordBoundary(int nPos) const
{
    const int nLength = GetLength();
    if (nPos <= 0 || nPos >= nLength)
        return TRUE;
    const int nAfter = GetLineBreakClass(GetCharAt(nPos));
    // A control character has a boundary before it even when it follows another one, where the
    // class comparison would see equal classes and find none.
    if (nAfter == kBreakControl)
        return TRUE;
    return text_caret_move::IsWordClassBreak(GetLineBreakClass(GetCharAt(nPos - 1)), nAfter);
}

int CTextEditObj::PrevWordBoundary(int nPos) const
{
    nPos = std::min(nPos, GetLength());
    // The step comes before the test, so starting on a boundary moves on to the previous one. From
    // 0 this reaches -1, which the final max turns back into 0.
    do {
        --nPos;
    } while (nPos > 0 && !IsWordBoundary(nPos));
    return std::max(nPos, 0);
}

int CTextEditObj::NextWordBoundary(int nPos) const
{
    const int nLength = GetLength();
    do {
        ++nPos;
    } while (nPos < nLength && !IsWordBoundary(nPos));
    return std::min(nPos, nLength);
}

void CTextEditObj::SelectWordAt(int nPos)
{
    const int nLength = GetLength();
    nPos = std::clamp(nPos, 0, nLength);
    // A position on a boundary starts the word there; inside a word, or at the end of the text,
    // the search goes back. With letters of one class, position 1 in "ab cd" selects 0 to 3,
    // trailing space included, and position 5 selects 3 to 5.
    const int nStart = IsWordBoundary(nPos) && nPos < nLength ? nPos : PrevWordBoundary(nPos);
    const int nEnd = nPos >= nLength ? nLength : NextWordBoundary(nPos);
    MoveCaretTo(nStart, FALSE, 0);
    ExtendSelectionTo(nEnd, FALSE, 1);
}

BOOL CTextEditObj::ClipSelectionToText(int* pStart, int* pCount) const
{
    // The range may not reach past GetCaretLimit, so the last character is left out. With length
    // 10, start 7 and count 5 give a count of 2. The inner max keeps the upper bound from going
    // negative when the start is 10.
    const int nLength = GetLength();
    *pStart = std::clamp(*pStart, 0, nLength);
    *pCount = std::clamp(*pCount, 0, std::max(GetCaretLimit() - *pStart, 0));
    return *pCount > 0;
}

int CTextEditObj::GetCaretLimit() const
{
    // The caret stops in front of the last character; an empty text gives 0.
    return std::max(GetLength() - 1, 0);
}

void CTextEditObj::FixCaretAtEnd()
{
    if (m_pState == nullptr || m_pState->HasSelection())
        return;
    const int nLength = GetLength();
    if (GetCaretPosition() >= nLength && IsAfterParagraphMark(nLength))
        MoveCaretTo(nLength - 1, FALSE, 0);
}

BOOL CTextEditObj::GetEditTarget(int* pStart, int* pCount) const
{
    // FALSE means there is no selection, not a failure: the outputs then hold an empty range at
    // the caret, kept within the caret limit.
    if (m_pState != nullptr && m_pState->GetSelection(pStart, pCount))
        return TRUE;
    *pStart = std::min(GetCaretPosition(), GetCaretLimit());
    *pCount = 0;
    return FALSE;
}

// ---- slots 120-123

void CTextEditObj::FillCaretInfo(CTextState* pState, BOOL /*bRecompute*/)
{
    if (pState == nullptr || GetRowCount() == 0)
        return;
    CTypeInfo& type = pState->m_type;
    // Text being composed lies after the stored caret index, so its length is added to reach the
    // visible caret.
    const int nPos = std::min(std::abs(type.nCaret) + pState->m_nCompositionLength, GetLength());
    int nRowStart = 0;
    // A position where two rows meet fits both; the flag picks the later row.
    const int nRow = GetRowOfPosition(nPos, type.nCaret < 0 || IsAfterParagraphMark(nPos), &nRowStart);
    type.nPageIndex = GetPageIndex();
    type.nRow = nRow;
    type.nLastRow = nRow;
    type.nRowStart = nRowStart;
    type.nRowCount = GetRow(nRow)->GetCount();
    type.nLayoutWidth = m_rcBounds.right - m_rcBounds.left;
    // Only top and bottom are used from this rectangle; the sides come from the object's bounds,
    // so rcRow spans the full width.
    const RECT rcCaret = GetCaretRect(nRowStart, TRUE, nRow);
    RECT rcRow = {m_rcBounds.left, rcCaret.top, m_rcBounds.right, rcCaret.bottom};
    if (const CUnitMapper* pMapper = pState->GetUnitMapper())
        pMapper->LogicalToDeviceRects(&rcRow, 1);
    type.rcRow = rcRow;
}

void CTextEditObj::UpdateCaret(CTextState* pState, int /*nMode*/)
{
    if (pState == nullptr || GetRowCount() == 0)
        return;
    const int nPos = std::min(std::abs(pState->m_type.nCaret) + pState->m_nCompositionLength, GetLength());
    const RECT rc = GetCaretRect(nPos, pState->m_type.nCaret < 0 || IsAfterParagraphMark(nPos), -1);
    int nHeight = rc.bottom - rc.top;
    if (const CUnitMapper* pMapper = pState->GetUnitMapper())
        nHeight = pMapper->LogicalToDeviceLength(nHeight, kAxisY);
    CCaret::SetShape(nHeight, 0, kCaretKeepStyle, FALSE);
    CCaret::SetPosition(rc.left, rc.top, 1);
    // The caret hides while a bullet is selected and shows again once the bullet is dropped.
    if (pState->m_bActive)
        pState->m_caret.m_bVisible = m_bBulletSelected || IsPageContainerOwned() ? 0 : 1;
}

void CTextEditObj::UpdateSelectionHighlight(CTextState* pState, int /*nOldStart*/, int /*nOldLength*/)
{
    if (pState == nullptr)
        return;
    CDC* pDC = pState->CreateViewDC();
    // Drawn once before SelectStateRange replaces the row rectangles and once after, so this order
    // must stay. The DC belongs to this method, which deletes it.
    pState->DrawSelection(pDC);
    SelectStateRange(pState);
    pState->DrawSelection(pDC);
    delete pDC;
}

void CTextEditObj::SelectStateRange(CTextState* pState)
{
    int nStart = 0;
    int nCount = 0;
    if (pState == nullptr || !pState->GetSelection(&nStart, &nCount) || GetRowCount() == 0) {
        // Without a selection the row count goes to zero, so no rows from an earlier selection
        // remain.
        if (pState != nullptr)
            pState->m_sel.SetRowCount(0);
        return;
    }
    // The start resolves to the later row and the end to the earlier one. With rows of ten
    // characters, a selection from 10 to 20 covers just row 1, not rows 0 to 2.
    const int nFirst = GetRowOfPosition(nStart, TRUE);
    const int nLast = GetRowOfPosition(nStart + nCount, FALSE);
    pState->m_sel.SetFirstRow(nFirst);
    pState->m_sel.SetRowCount(nLast - nFirst + 1);
    for (int nRow = nFirst; nRow <= nLast; ++nRow) {
        RECT arrRects[text_caret_move::kMaxHighlightRects] = {};
        const int nRects = GetSelectionRects(nRow, nStart, nCount, arrRects);
        if (const CUnitMapper* pMapper = pState->GetUnitMapper(); pMapper != nullptr && nRects > 0)
            pMapper->LogicalToDeviceRects(arrRects, nRects);
        // Rows are passed by their index in the text, not relative to nFirst.
        pState->m_sel.SetRowRects(nRow, arrRects, nRects);
    }
}

// ---- the caret-exit messages of embedded objects

int CTextEditObj::PositionOfObject(LPARAM lObject)
{
    // lObject is only compared as an address, never dereferenced. An object that is not in the
    // list gives -1.
    for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        if (reinterpret_cast<LPARAM>(pNode->pObject) == lObject)
            return pNode->nIndex;
    }
    return -1;
}

void CTextEditObj::ReenterText()
{
    if (m_bBulletSelected) {
        // Cleared before the notification, so NotifyBulletSelection runs with the new state.
        m_bBulletSelected = FALSE;
        NotifyBulletSelection();
    }
    if (CDrawableObj* pChild = GetActiveChild()) {
        SetActiveChild(nullptr);
        (void)pChild;
    }
    if (m_pState != nullptr)
        m_pState->m_bActive = 1;
}

LONG CTextEditObj::OnCaretExit(UINT nMessage, LPARAM lObject)
{
    if (m_pState == nullptr)
        return 0;
    // From the text itself, or from the formula whose slot it is as the caret enters: the
    // caret goes to the start (forward, down) or the end (backward, up).
    const BOOL bSelf = lObject == reinterpret_cast<LPARAM>(this) ||
                       (lObject != 0 && lObject == reinterpret_cast<LPARAM>(GetParent()));
    // -1 stands both for the text itself and for an unknown object; bSelf tells them apart below.
    const int nObject = bSelf ? -1 : PositionOfObject(lObject);
    int nTarget = 0;
    switch (nMessage) {
    case kMsgCaretAfterObject:
        // An object takes up one position: for one at 4, the caret goes to 5 after it or 4 before
        // it.
        nTarget = bSelf ? 0 : nObject + 1;
        break;
    case kMsgCaretBeforeObject:
        // MoveCaretTo later cuts GetLength back to the caret limit.
        nTarget = bSelf ? GetLength() : nObject;
        break;
    case kMsgCaretNextRowFromObject:
    case kMsgCaretPrevRowFromObject: {
        if (bSelf) {
            nTarget = nMessage == kMsgCaretNextRowFromObject ? 0 : GetLength();
            break;
        }
        int nRowStart = 0;
        const int nRow = GetRowOfPosition(nObject, TRUE, &nRowStart);
        const int nTargetRow = nMessage == kMsgCaretNextRowFromObject ? nRow + 1 : nRow - 1;
        // With no row in that direction, the caret lands just in front of the object.
        if (nTargetRow < 0 || nTargetRow >= GetRowCount()) {
            nTarget = nObject;
            break;
        }
        const int nTargetStart = GetRowStart(nTargetRow);
        // Keeps the column, limited by the target row's length. An object at 14 in a row starting
        // at 10 has column 4; a target row starting at 20 with 3 characters gives 23.
        nTarget = nTargetStart + std::min(nObject - nRowStart, GetRow(nTargetRow)->GetCount());
        break;
    }
    case kMsgCaretToStart:
        nTarget = 0;
        break;
    default:
        nTarget = GetLength();
        break;
    }
    // This range test relies on the numeric order of the message constants, as does the comparison
    // with kMsgCaretToStart below.
    if (nMessage >= kMsgCaretAfterObject && nMessage <= kMsgCaretPrevRowFromObject)
        ReenterText();
    else
        m_bBulletSelected = FALSE;
    // For an unknown object the computed target is meaningless, so the caret stays put, though
    // ReenterText may already have run. Messages from kMsgCaretToStart upwards do not depend on
    // the object and go on.
    if (nObject < 0 && !bSelf && nMessage < kMsgCaretToStart)
        return 0;
    MoveCaretTo(nTarget, FALSE, 1);
    m_pState->MarkRowCacheStale();
    m_pState->Refresh(FALSE);
    ReportFormat();
    return 1;
}
