// The keyboard and mouse of editable texts: the key table of slot 67, the horizontal and
// vertical caret moves, placing the caret at a point (message 1793) and the bullet drag.

#include "text/TextEditObj.h"

#include <algorithm>
#include <cstdlib>

#include "framework/ObjCreate.h"
#include "platform/gdi/DC.h"
#include "text/ParaInfo.h"
#include "text/SlotHost.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_keys {

// The key values are Win32 virtual-key codes, so OnKeyDown can switch on wKey directly.
constexpr UINT kKeyBackspace = 8;
constexpr UINT kKeyTab = 9;
constexpr UINT kKeyEnter = 13;
constexpr UINT kKeyEscape = 27;
constexpr UINT kKeyEnd = 35;
constexpr UINT kKeyHome = 36;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyUp = 38;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDown = 40;
constexpr UINT kKeyInsert = 45;
constexpr UINT kKeyDelete = 46;
// The same Shift bit is tested in the lFlags of a key and in the wFlags of a mouse release,
// matching the values of MK_SHIFT and MK_CONTROL.
constexpr UINT kFlagShift = 4;
constexpr UINT kFlagCtrl = 8;
constexpr UINT kIndentOut = 4;

// Neither 0x401 nor 0x101 contains bit 0x10 or 0x80, so a move or release without a gesture under
// way matches neither branch of the mouse handlers. A press adds one of the two bits.
constexpr int kMouseIdle = 0x401;
constexpr int kMouseDown = 0x101;
constexpr int kMouseSelecting = 0x10;
constexpr int kMouseOnBullet = 0x80;
constexpr int kFeedbackBottom = 10000;
constexpr DWORD kBulletDragParts = 0x400000;
// The view update by which a bullet's highlight is drawn or taken away.
constexpr LPARAM kBulletUpdateHint = 4;

} // namespace text_keys

// ---- keys

BOOL CTextEditObj::OnKeyDown(WPARAM wKey, LPARAM lCount, LPARAM lFlags)
{
    // While a child is active it gets the key first and its answer is final; this text does not
    // try a key the child refused.
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->OnKeyDown(wKey, lCount, lFlags);
    if (m_pState == nullptr)
        return FALSE;
    // A repeat count of zero or less still makes one step.
    const int nCount = std::max(static_cast<int>(lCount), 1);
    const BOOL bShift = (lFlags & text_keys::kFlagShift) != 0;
    const BOOL bCtrl = (lFlags & text_keys::kFlagCtrl) != 0;
    switch (wKey) {
    case text_keys::kKeyBackspace:
        DeleteBackward();
        return TRUE;
    case text_keys::kKeyTab: {
        // In a formula's slot Tab goes on to the next slot and Shift+Tab back to the one before.
        auto* pParent = dynamic_cast<CDrawableObj*>(GetParent());
        if (pParent != nullptr && dynamic_cast<CSlotHost*>(pParent) != nullptr) {
            // The parent receives this text as lParam, which tells it the object beside which the
            // caret is to go.
            pParent->SendObjectMessage(bShift ? kMsgCaretBeforeObject : kMsgCaretAfterObject, 0,
                                       reinterpret_cast<LPARAM>(this));
            return TRUE;
        }
        const int nCaret = GetCaretPosition();
        // Tab changes the indent level only with a selection or with the caret at a paragraph's
        // start. Anywhere else the key is reported as not handled, so the caller may treat it
        // differently.
        if (!m_pState->HasSelection() && !(nCaret == 0 || IsAfterParagraphMark(nCaret)))
            return FALSE;
        SendObjectMessage(kMsgIndentLevel, bShift ? text_keys::kIndentOut : 0, 0);
        return TRUE;
    }
    case text_keys::kKeyEnter:
        InsertParagraphMark();
        return TRUE;
    case text_keys::kKeyEscape:
        GetTextViewSite()->EndEditing();
        return TRUE;
    case text_keys::kKeyEnd:
    case text_keys::kKeyHome:
        MoveToRowEdge(wKey == text_keys::kKeyEnd, bShift);
        return TRUE;
    case text_keys::kKeyLeft:
    case text_keys::kKeyRight:
        MoveHorizontally(wKey == text_keys::kKeyRight, nCount, bShift, bCtrl);
        return TRUE;
    case text_keys::kKeyUp:
    case text_keys::kKeyDown:
        if (bCtrl)
            MoveByParagraph(wKey == text_keys::kKeyDown, bShift);
        else
            MoveVertically(wKey == text_keys::kKeyDown, nCount, bShift);
        return TRUE;
    case text_keys::kKeyInsert:
        GetTextViewSite()->ToggleInsertMode();
        return TRUE;
    case text_keys::kKeyDelete:
        OnDeleteForward();
        return TRUE;
    default:
        return FALSE;
    }
}

// Common end of the caret moves: with bExtend the selection grows to nPos, otherwise the caret
// goes there. bRowStart settles which row is meant when nPos is both the end of one row and the
// start of the next.
void CTextEditObj::MoveCaretOrExtend(int nPos, BOOL bRowStart, BOOL bExtend)
{
    if (bExtend)
        ExtendSelectionTo(nPos, bRowStart, 1);
    else
        MoveCaretTo(nPos, bRowStart, 1);
}

void CTextEditObj::MoveToRowEdge(BOOL bEnd, BOOL bShift)
{
    if (!m_pState->m_type.IsValid() || GetRowCount() == 0)
        return;
    const int nCaret = GetCaretPosition();
    int nRowStart = 0;
    // The position alone is ambiguous at a wrap. If row 0 holds characters 0 to 9, position 10
    // ends row 0 and starts row 1, and the row-start flag decides which row's edges Home and End
    // use.
    const int nRow = GetRowOfPosition(nCaret, IsCaretAtRowStart(), &nRowStart);
    if (!bEnd) {
        MoveCaretOrExtend(nRowStart, TRUE, bShift);
        return;
    }
    // End stops in front of the paragraph mark: a row that starts at 20 with 6 characters, the
    // last a mark, gives 25. A wrapped row without a mark gives 26, and the FALSE passed for the
    // row start keeps the caret on this row instead of the next.
    int nEnd = nRowStart + GetRow(nRow)->GetCount();
    if (nEnd > nRowStart && GetCharAt(nEnd - 1) == kParagraphMark)
        --nEnd;
    MoveCaretOrExtend(nEnd, FALSE, bShift);
}

// The cases are tried in a fixed order: Shift extends the selection, a plain move collapses an
// existing one, then an object or bullet beside the caret takes the move, then the parent if the
// text is left, and last comes the ordinary step.
void CTextEditObj::MoveHorizontally(BOOL bRight, int nCount, BOOL bShift, BOOL bCtrl)
{
    if (!m_pState->m_type.IsValid())
        MoveCaretTo(GetCaretPosition(), IsCaretAtRowStart(), 0);
    const int nLength = GetLength();
    const int nMovingEnd = GetCaretPosition();
    int nStart = 0;
    int nSelected = 0;
    const BOOL bSelection = m_pState->GetSelection(&nStart, &nSelected);
    if (bShift) {
        int nTarget = nMovingEnd;
        // Character steps may run past the text here, since the result is clamped afterwards:
        // three steps left from position 1 give -2, which becomes 0.
        for (int i = 0; i < nCount; ++i)
            nTarget = bCtrl ? (bRight ? NextWordBoundary(nTarget) : PrevWordBoundary(nTarget))
                            : nTarget + (bRight ? 1 : -1);
        ExtendSelectionTo(std::clamp(nTarget, 0, nLength), FALSE, 1);
        return;
    }
    // Without Shift a selection collapses to the edge in the direction of the move, whatever the
    // repeat count. A selection of 3 characters from 4 leaves the caret at 7 for Right and at 4
    // for Left.
    if (bSelection) {
        MoveCaretTo(bRight ? nStart + nSelected : nStart, FALSE, 1);
        return;
    }
    // When word moves may not leave this text, objects, bullets and the parent are all passed over
    // and the target is held between 0 and the caret limit.
    const BOOL bStaysInside = bCtrl && !LeavesByWord();
    if (!bStaysInside && (EnterObjectBeside(bRight, bCtrl, nMovingEnd) || StepOverBullet(bRight, nMovingEnd)))
        return;
    int nTarget = nMovingEnd;
    for (int i = 0; i < nCount; ++i)
        nTarget = bCtrl ? (bRight ? NextWordBoundary(nTarget) : PrevWordBoundary(nTarget))
                        : nTarget + (bRight ? 1 : -1);
    const int nLimit = GetCaretLimit();
    if (bStaysInside) {
        MoveCaretTo(std::clamp(nTarget, 0, nLimit), FALSE, 1);
        return;
    }
    // The last test catches a move to the right that begins at the limit, even if the word search
    // returns the limit itself. Overshooting also leaves the text: with a limit of 10, five steps
    // from 8 reach 13, so the parent is told and the caret does not stop at 10.
    if (nTarget < 0 || nTarget > nLimit || (bRight && nMovingEnd >= nLimit)) {
        if (auto* pParent = dynamic_cast<CDrawableObj*>(GetParent()))
            pParent->SendObjectMessage(bRight ? kMsgCaretAfterObject : kMsgCaretBeforeObject, 0,
                                       reinterpret_cast<LPARAM>(this));
        return;
    }
    MoveCaretTo(nTarget, FALSE, 1);
}

// Tries to hand the caret to an embedded object next to nCaret and returns TRUE if one took it. A
// position lies between characters, so a move left looks at nCaret - 1 and a move right at nCaret.
BOOL CTextEditObj::EnterObjectBeside(BOOL bRight, BOOL bCtrl, int nCaret)
{
    CDrawableObj* pObject = nullptr;
    UINT nMessage = 0;
    if (!bRight && nCaret > 0 && GetCharAt(nCaret - 1) == kObjectMark) {
        pObject = GetObjectAt(nCaret - 1);
        nMessage = kMsgCaretToEnd;
        // Going left, the object is entered only if it accepts text formatting or is a table; for
        // another object the caller goes on with its ordinary step. The branch for going right
        // makes no such distinction.
        if (pObject != nullptr && !pObject->AcceptsTextFormat() && pObject->GetTypeId() != kTypeIdTable)
            pObject = nullptr;
    } else if (bRight && nCaret < GetLength() && GetCharAt(nCaret) == kObjectMark) {
        pObject = GetObjectAt(nCaret);
        nMessage = kMsgCaretToStart;
    } else if (bCtrl && !bRight && nCaret > 1 && GetCharAt(nCaret - 2) == kObjectMark) {
        // Ctrl+Left also looks one character further back, past whatever stands directly before
        // the caret, but there it enters tables only.
        pObject = GetObjectAt(nCaret - 2);
        nMessage = kMsgCaretToEnd;
        if (pObject != nullptr && pObject->GetTypeId() != kTypeIdTable)
            pObject = nullptr;
    }
    if (pObject == nullptr)
        return FALSE;
    // The object is made the active child before it gets the message; from then on OnKeyDown and
    // the mouse handlers pass their input to it.
    m_pState->ClearSelection();
    SetActiveChild(pObject);
    pObject->SendObjectMessage(nMessage, 0, reinterpret_cast<LPARAM>(pObject));
    return TRUE;
}

void CTextEditObj::NotifyBulletSelection()
{
    if (CDocumentSite* pDoc = GetDocument())
        GetTextDocSite()->UpdateAllViews(pDoc, text_keys::kBulletUpdateHint, nullptr);
}

// A bullet takes an arrow press of its own. The first press highlights it and returns TRUE, so the
// caret stays; the next finds m_bBulletSelected set, removes the highlight and returns FALSE, so
// the caller makes the real move.
BOOL CTextEditObj::StepOverBullet(BOOL bRight, int nCaret)
{
    if (m_bBulletSelected) {
        m_bBulletSelected = FALSE;
        NotifyBulletSelection();
        return FALSE;
    }
    // With a paragraph mark at 7, Right from 7 is about to enter the paragraph at 8, so that
    // paragraph's bullet counts; Left from 8 asks about the same paragraph. A mark that is the
    // text's last character has no paragraph after it and is excluded.
    const int nParagraph = bRight ? nCaret + 1 : nCaret;
    const BOOL bAtBoundary = bRight ? nCaret < GetLength() - 1 && GetCharAt(nCaret) == kParagraphMark
                                    : nCaret == 0 || IsAfterParagraphMark(nCaret);
    CParaInfo* pPara = bAtBoundary ? GetParaOfPosition(nParagraph) : nullptr;
    // A negative bullet index means that the paragraph has no bullet.
    if (pPara == nullptr || pPara->m_nBulletIndex < 0)
        return FALSE;
    m_pBulletDragPara = pPara;
    m_bBulletSelected = TRUE;
    NotifyBulletSelection();
    return TRUE;
}

void CTextEditObj::MoveVertically(BOOL bDown, int nCount, BOOL bShift)
{
    if (!m_pState->m_type.IsValid())
        MoveCaretTo(GetCaretPosition(), IsCaretAtRowStart(), 0);
    const int nRow = GetRowOfPosition(GetCaretPosition(), IsCaretAtRowStart());
    const int nTarget = nRow + (bDown ? nCount : -nCount);
    // A target outside the rows does not stop at the first or last row. From row 2 of 4, three
    // rows down gives 5: with Shift the selection runs to the end of the text, without it the
    // parent is asked to carry the caret on.
    if (nTarget < 0 || nTarget >= GetRowCount()) {
        if (bShift) {
            ExtendSelectionTo(bDown ? GetLength() : 0, FALSE, 1);
        } else if (auto* pParent = dynamic_cast<CDrawableObj*>(GetParent())) {
            pParent->SendObjectMessage(bDown ? kMsgCaretNextRowFromObject : kMsgCaretPrevRowFromObject, 0,
                                       reinterpret_cast<LPARAM>(this));
        }
        return;
    }
    CTextViewSite* pView = GetTextViewSite();
    POINT pt = pView->ClientToPage(pView->GetRememberedCaretPoint());
    ROWGEOMETRY geometry;
    GetRowGeometry(nTarget, &geometry, nullptr);
    // Only the column comes from the remembered point; the height is that of the target row, so
    // the hit test falls on that row.
    pt.y = geometry.y;
    BOOL bRowStart = FALSE;
    int nPos = CharIndexFromPoint(nTarget, pt, &bRowStart);
    const int nRowEnd = geometry.nStart + geometry.nCount;
    // The position after a paragraph mark belongs to the next paragraph, so the caret is put in
    // front of the mark to stay on the target row.
    if (nPos == nRowEnd && nPos > geometry.nStart && GetCharAt(nPos - 1) == kParagraphMark)
        --nPos;
    const int nRemembered = pt.x;
    MoveCaretOrExtend(nPos, bRowStart, bShift);
    // The target column survives the move, so that a column is kept over short rows.
    CCaret::Shared().ptRemembered.x = nRemembered;
}

// Down goes to the character after the paragraph's end, held to the last character of the text. Up
// goes to the current paragraph's start, or to the one before if the caret is already there: with
// paragraphs at 0 and 10, Up from 14 gives 10 and Up again gives 0.
void CTextEditObj::MoveByParagraph(BOOL bDown, BOOL bShift)
{
    const int nCaret = GetCaretPosition();
    int nTarget = 0;
    if (bDown) {
        nTarget = std::min(FindParagraphEnd(nCaret) + 1, GetLength() - 1);
    } else {
        const int nStart = FindParagraphStart(nCaret);
        nTarget = nStart == nCaret && nStart > 0 ? FindParagraphStart(nStart - 1) : nStart;
    }
    MoveCaretOrExtend(nTarget, TRUE, bShift);
}

// The message form of the Left key: wParam is the step count, at least 1, and a nonzero lParam
// extends the selection.
LONG CTextEditObj::OnCaretLeft(WPARAM wParam, LPARAM lParam)
{
    MoveHorizontally(FALSE, std::max(static_cast<int>(wParam), 1), lParam != 0, FALSE);
    return 1;
}

// ---- placing the caret at a point

LONG CTextEditObj::OnPlaceCaret(WPARAM wParam, LPARAM lParam)
{
    // wParam carries a pointer to the caller's POINT, read only during this call. A nonzero lParam
    // extends the selection to the point instead of placing the caret there.
    const auto* pPoint = reinterpret_cast<const POINT*>(wParam);
    if (pPoint == nullptr || m_pState == nullptr || GetRowCount() == 0)
        return 0;
    const int nRow = GetRowFromPoint(*pPoint);
    BOOL bRowStart = FALSE;
    int nPos = CharIndexFromPoint(nRow, *pPoint, &bRowStart);
    if (lParam != 0) {
        // The selection already reaches a position the pointer has not left.
        if (nPos == m_nLastPlaced)
            return 1;
        m_bBulletSelected = FALSE;
        ExtendSelectionTo(nPos, bRowStart, 1);
        m_nLastPlaced = nPos;
        return 1;
    }
    // The position is stored as the hit test gave it, before the step back over a paragraph mark,
    // because the extending branch compares it with another raw result. A press that yields 26
    // puts the caret at 25, and a tiny move that yields 26 again does not select the mark.
    m_nLastPlaced = nPos;
    m_bLastPlacedRowStart = bRowStart;
    const int nRowStart = GetRowStart(nRow);
    // The test against the row's start keeps the caret from stepping back over the mark that ended
    // the row before.
    if (nPos > nRowStart && GetCharAt(nPos - 1) == kParagraphMark)
        --nPos;
    m_bBulletSelected = FALSE;
    m_pBulletDragPara = nullptr;
    // A bullet can be hit only on a paragraph's first row, so the point is tested against it only
    // when the position is a paragraph's start.
    CParaInfo* pPara = (nPos == 0 || IsAfterParagraphMark(nPos)) ? GetParaOfPosition(nPos) : nullptr;
    if (pPara != nullptr && pPara->m_nBulletIndex >= 0) {
        ROWGEOMETRY geometry;
        GetRowGeometry(nRow, &geometry, nullptr);
        // The bullet occupies the strip just left of the row's text. With the text at x 50 and a
        // bullet width of 20, x from 30 to 49 hits the bullet and 50 is already text.
        if (pPoint->x >= geometry.x - pPara->m_nBulletWidth && pPoint->x < geometry.x) {
            m_pBulletDragPara = pPara;
            m_bBulletSelected = TRUE;
        }
    }
    MoveCaretTo(nPos, bRowStart, 1);
    return 1;
}

// ---- the mouse

BOOL CTextEditObj::OnLButtonDown(WPARAM wFlags, LPARAM x, LPARAM y)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->OnLButtonDown(wFlags, x, y);
    POINT pt = {static_cast<LONG>(x), static_cast<LONG>(y)};
    m_ptPress = pt;
    m_ptLastMouse = pt;
    m_nMouseFlags = text_keys::kMouseDown;
    OnPlaceCaret(reinterpret_cast<WPARAM>(&pt), 0);
    // OnPlaceCaret has just set or cleared m_bBulletSelected, so the gesture can be chosen only
    // after it. The press either drags the bullet or selects text until the button is released.
    m_nMouseFlags |= m_bBulletSelected ? text_keys::kMouseOnBullet : text_keys::kMouseSelecting;
    return TRUE;
}

BOOL CTextEditObj::OnRButtonDown(WPARAM wFlags, LPARAM x, LPARAM y)
{
    CDrawableObj* pChild = GetActiveChild();
    if (pChild == nullptr)
        return FALSE;
    const RECT rcChild = pChild->GetBoundsRect();
    const POINT pt = {static_cast<LONG>(x), static_cast<LONG>(y)};
    // PtInRect leaves out the right and bottom edges, so a press exactly on them is not the
    // child's.
    return ::PtInRect(&rcChild, pt) ? pChild->OnRButtonDown(wFlags, x, y) : FALSE;
}

BOOL CTextEditObj::OnMouseMove(WPARAM wFlags, LPARAM x, LPARAM y)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->OnMouseMove(wFlags, x, y);
    POINT pt = {static_cast<LONG>(x), static_cast<LONG>(y)};
    if ((m_nMouseFlags & text_keys::kMouseSelecting) != 0) {
        OnPlaceCaret(reinterpret_cast<WPARAM>(&pt), 1);
    } else if ((m_nMouseFlags & text_keys::kMouseOnBullet) != 0) {
        CTextViewSite* pView = GetTextViewSite();
        if (CDC* pDC = pView->GetFeedbackDC()) {
            // Each move draws a line at the previous x and one at the new x. Both are held to the
            // bounds, the same limits EndBulletDrag puts on the release, so the line does not show
            // an indent the drag could not give.
            for (const LONG xLine : {m_ptLastMouse.x, pt.x}) {
                const int xClipped = std::clamp(static_cast<int>(xLine), static_cast<int>(m_rcBounds.left),
                                                static_cast<int>(m_rcBounds.right));
                pDC->MoveTo(xClipped, pt.y);
                pDC->LineTo(xClipped, text_keys::kFeedbackBottom);
            }
            pView->ReleaseFeedbackDC(pDC);
        }
    }
    // This must follow the drawing, which still needs the previous x.
    m_ptLastMouse = pt;
    return TRUE;
}

BOOL CTextEditObj::OnLButtonUp(WPARAM wFlags, LPARAM x, LPARAM y)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->OnLButtonUp(wFlags, x, y);
    POINT pt = {static_cast<LONG>(x), static_cast<LONG>(y)};
    if ((m_nMouseFlags & text_keys::kMouseSelecting) != 0) {
        // A release away from the press point extends the selection to it, while a plain click
        // places the caret once more.
        const BOOL bMoved = pt.x != m_ptPress.x || pt.y != m_ptPress.y || (wFlags & text_keys::kFlagShift) != 0;
        OnPlaceCaret(reinterpret_cast<WPARAM>(&pt), bMoved ? 1 : 0);
    } else if ((m_nMouseFlags & text_keys::kMouseOnBullet) != 0) {
        EndBulletDrag(pt.x);
    }
    m_nMouseFlags = text_keys::kMouseIdle;
    return TRUE;
}

BOOL CTextEditObj::OnLButtonDblClk(WPARAM wFlags, LPARAM x, LPARAM y)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->OnLButtonDblClk(wFlags, x, y);
    const POINT pt = {static_cast<LONG>(x), static_cast<LONG>(y)};
    int nRow = -1;
    const int nCode = ClassifyPoint(pt, &nRow);
    // Other hit codes are refused before nRow is used for the character lookup.
    if (nCode != kTextHitLineBox && nCode != kTextHitAboveLineBox && nCode != kTextHitBelowLineBox)
        return FALSE;
    BOOL bRowStart = FALSE;
    SelectWordAt(CharIndexFromPoint(nRow, pt, &bRowStart));
    return TRUE;
}

void CTextEditObj::EndBulletDrag(int xRelease)
{
    // Both ends are clamped before they are compared, so a click without movement, or a drag
    // wholly beyond one edge, changes no indent.
    const int xPress = std::clamp(static_cast<int>(m_ptPress.x), static_cast<int>(m_rcBounds.left),
                                  static_cast<int>(m_rcBounds.right));
    xRelease = std::clamp(xRelease, static_cast<int>(m_rcBounds.left), static_cast<int>(m_rcBounds.right));
    if (xPress == xRelease)
        return;
    int nStart = 0;
    int nCount = 0;
    GetEditTarget(&nStart, &nCount);
    const int nFirst = FindParagraphStart(nStart);
    // The last selected character decides the last paragraph, not the position after it: 8
    // characters from 12 end at 19. Otherwise a selection ending just after a mark would take in
    // the next paragraph. For a bare caret the count of 0 is held to the start itself.
    const int nLast = FindParagraphEnd(nStart + std::max(nCount - 1, 0));
    // This has to run before the loop, while the paragraphs still hold their old indents.
    RecordFormatChange(nFirst, nLast - nFirst + 1, text_keys::kBulletDragParts);
    const int nFirstLine = xRelease - m_rcBounds.left;
    for (int nPos = nFirst; nPos <= nLast; nPos = FindParagraphEnd(nPos) + 1) {
        CParaInfo* pPara = GetParaOfPosition(nPos);
        if (pPara == nullptr)
            break;
        // The shift is taken before the first indent is overwritten and is then added to the
        // hanging indent, so their distance stays. Indents of 30 and 50 with a release at 45 give
        // a shift of 15 and become 45 and 65.
        const int nShift = nFirstLine - pPara->GetFirstIndent();
        *pPara->GetFirstIndentPtr() = nFirstLine;
        *pPara->GetHangingIndentPtr() += nShift;
    }
    RestyleRange(nFirst, nLast - nFirst + 1);
}
