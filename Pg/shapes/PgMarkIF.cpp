/*
 * Keeps a text label attached to a target element, either as a plain record drawn directly or as a
 * rich-text object that the mark creates and destroys; whether that object exists selects the path
 * in almost every method. The label stands at the target's top-left bound corner plus a stored
 * offset: recomputing derives the position from the offset, while moving and scaling derive the
 * offset from the position. For rich text the bound rectangle sets the text's frame, and typing
 * and format messages are relayed to the text and followed by a new measurement. A record holds
 * the offset, the target link, the label and, if there is one, the text object; once it is read,
 * the target link must be resolved again.
 */
#include "Pg/shapes/PgMarkIF.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgPlainLabel.h"
#include "Pg/PgView.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ImportFormatVersion.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/LineAttr.h"
#include "mathkit/GeoMath.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinUser.h"
#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "graphics/MarkDlg.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

IMPLEMENT_DYNCREATE(CPgMarkIF, CPgInterface)

namespace pg_mark {

constexpr UINT kIdsOf = 35739;
constexpr UINT kIdsMark = 35745;
constexpr int kLabelInset = 50;
constexpr DWORD kFirstCurrentFileVersion = 0x08070101;
constexpr int kFirstCurrentImportVersion = 800;
// The older forms: the start of the record, then four texts of 32, 80, 16 and 16 units.
constexpr UINT kOldHeadBytes = 36;
constexpr int kOldTextLengths[4] = {LF_FACESIZE, kMarkTextLength, kMarkScriptLength, kMarkScriptLength};
constexpr LONG kWideTextsFlag = static_cast<LONG>(0x80000000u);
// The targets that show a caption of their own: their marks are neither drawn nor hit.
constexpr int kClassMotionButton = 10720, kClassButtonSeries = 10730, kClassShowHideButton = 10735;
// A rich-text label inside its target keeps these margins to its frame (hundredths of a mm).
constexpr int kInsideSideMargin = 250;
constexpr int kInsideTopMargin = 130;
// A new text object's size, before it takes the label's rectangle.
constexpr int kNewTextSide = 2000;
// The clip of a rich-text label reaches this far past its text's bounds, in pixels.
constexpr int kTextClipSlack = 2;

// The relayed format messages after which the label shows its new look.
BOOL RepaintsAfterRelay(UINT nMessage)
{
    switch (nMessage) {
    case kMsgFontRequest:
    case kMsgColorRequest:
    case kMsgFontDialog:
    case kMsgLineSpacingRequest:
    case kMsgCharSpacingRequest:
    case kMsgAlignmentRequest:
    case kMsgSpreadRequest:
    case kMsgWholeTextFont:
    case kMsgWholeTextColor:
    case kMsgInsertSymbol:
    case kMsgParagraphDialog:
        return TRUE;
    default:
        return FALSE;
    }
}

// The whole active view, without erasing: the label may have grown past its old rectangle.
void InvalidateActiveView()
{
    if (HWND hWnd = GetObjectViewLink()->GetViewWindow(); hWnd != nullptr)
        ::InvalidateRect(hWnd, nullptr, /*bErase=*/FALSE);
}

// Undoing an insertion only takes the element away, so no fields are kept for it. Saving and
// restoring use the same test, which keeps the reads in step with what was written.
BOOL RecordsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

// The mirror of the undo test: redoing a deletion needs no fields, while redoing an insertion or a
// change does.
BOOL RecordsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

template <size_t N>
void Terminate(WCHAR (&sz)[N])
{
    // A text that fills its whole array loses its last unit here, so that later string calls
    // cannot run past the field.
    sz[N - 1] = 0;
}

void TerminateTexts(MarkLabelRecord* pLabel)
{
    Terminate(pLabel->font.lfFaceName);
    Terminate(pLabel->szText);
    Terminate(pLabel->szSuperscript);
    Terminate(pLabel->szSubscript);
}

WCHAR* OldTextField(MarkLabelRecord* pLabel, int nIndex)
{
    // The order must match kOldTextLengths, since ReadLabelRecord uses one index for both; nIndex
    // runs from 0 to 3.
    WCHAR* const fields[4] = {pLabel->font.lfFaceName, pLabel->szText, pLabel->szSuperscript, pLabel->szSubscript};
    return fields[nIndex];
}

void ReadExactly(CEasyFile* pFile, void* pBuffer, UINT nBytes)
{
    // A short read throws, so no caller goes on with a half-filled buffer.
    if (pFile->Read(pBuffer, nBytes) != nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

} // namespace pg_mark

const MarkLabelRecord& GetDefaultMarkStyle()
{
    // The record is built once, on the first call, and every caller shares it by reference.
    static const MarkLabelRecord style = [] {
        MarkLabelRecord record;
        constexpr int kTwelvePointUnits = 171;
        const int nSize = GetFontSizeByName(u"12");
        // A negative height asks GDI for the character height rather than the cell height. The
        // constant steps in when the size name is not found.
        record.font.lfHeight = -(nSize > 0 ? nSize : kTwelvePointUnits);
        const WCHAR szFace[] = u"Times New Roman";
        std::copy(std::begin(szFace), std::end(szFace), record.font.lfFaceName);
        record.dwFlags = kMarkSizeToText;
        return record;
    }();
    return style;
}

double GetUnitFactor(int nUnitIndex, int nQuantityKind)
{
    constexpr double kPi = std::numbers::pi;
    static const double kAngles[4] = {kPi / 180.0, kPi, 1.0, kPi / 180.0};
    constexpr double kLengths[3] = {10.0, 1.0, 25.4};
    // The areas are the squares of the lengths at the same index: 25.4 * 25.4 = 645.16.
    constexpr double kAreas[3] = {100.0, 1.0, 645.16};
    // Whatever the tables do not cover gets the factor 1.0: a negative index, another quantity
    // kind, or an index past the table's end. Index 3 exists for angles only, so with kind 2 it
    // gives 1.0.
    if (nUnitIndex < 0)
        return 1.0;
    if (nQuantityKind == 1 && nUnitIndex < 4)
        return kAngles[nUnitIndex];
    if (nQuantityKind == 2 && nUnitIndex < 3)
        return kLengths[nUnitIndex];
    if (nQuantityKind == 3 && nUnitIndex < 3)
        return kAreas[nUnitIndex];
    return 1.0;
}

CPgMarkIF::CPgMarkIF()
{
    m_label.dwFlags = kMarkSizeToText;
}

CPgMarkIF::~CPgMarkIF()
{
    DropTextObject();
}

// ---- Creation and links

void CPgMarkIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    m_target.Set(PgParentAt(pParams, 0));
    m_label = pParams->label;
    pg_mark::TerminateTexts(&m_label);
    // Margins in the passed record are dropped; only a rich-text label inside its target gets any,
    // from the block below.
    std::fill(std::begin(m_label.anMargins), std::end(m_label.anMargins), 0);
    constexpr DWORD kRichInside = kMarkHasTextObject | kMarkInsideTarget;
    // Both bits must be set, hence the comparison with the whole mask rather than a test for
    // non-zero.
    if ((m_label.dwFlags & kRichInside) == kRichInside) {
        static const int nSide = HundredthsMmToDocUnits(pg_mark::kInsideSideMargin);
        static const int nTop = HundredthsMmToDocUnits(pg_mark::kInsideTopMargin);
        m_label.anMargins[0] = nSide;
        m_label.anMargins[1] = nTop;
        m_label.anMargins[2] = nSide;
        m_label.anMargins[3] = nTop;
    }
    const POINT corner = TargetCorner();
    m_label.x = PgSaturate(static_cast<long long>(corner.x) + pg_mark::kLabelInset);
    m_label.y = PgSaturate(static_cast<long long>(corner.y) + pg_mark::kLabelInset);
    // The offset matches the position just set, so the next Recompute finds the same place: a
    // corner at (200, 300) puts the label at (250, 350).
    m_ptOffset = POINT{pg_mark::kLabelInset, pg_mark::kLabelInset};
    if ((m_label.dwFlags & kMarkHasTextObject) != 0)
        EnsureTextObject();
    // EnsureTextObject has applied the mode for a rich-text label already; a plain one gets it
    // here.
    ApplyLabelMode();
    RecomputeBoundRect();
    // A new rich-text label opens with the text its record names, ready to go on typing after
    // it.
    if (m_pText != nullptr && m_label.szText[0] != 0) {
        (void)SetRichText(m_label.szText);
        m_pText->MoveCaretToEnd();
    }
    // A new rich-text label opens for typing at once.
    if (m_pText != nullptr) {
        if (CPageView* pView = GetActivePageView())
            m_pText->SendObjectMessage(kMsgTextActivate, reinterpret_cast<WPARAM>(pView), 1);
    }
}

void CPgMarkIF::ApplyLabelMode()
{
    // The plain label's settings are all set first and the rich-text exceptions after them, so the
    // method can run again whenever the flags or the text object change.
    SetEditMode2(TRUE);
    SetSelectState(0, TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    if ((m_label.dwFlags & kMarkHasTextObject) == 0)
        return;
    const BOOL bInside = (m_label.dwFlags & kMarkInsideTarget) != 0;
    const BOOL bSizeToText = (m_label.dwFlags & kMarkSizeToText) != 0;
    if (bInside)
        SetEditMode2(FALSE);
    // Wrapping is turned on where the width comes from the target or the stored bounds. A label
    // that sizes to its text stays unwrapped, as EnsureTextObject made it.
    if (m_pText != nullptr && (bInside || !bSizeToText))
        m_pText->SetWrap(TRUE);
    // A label whose size follows its target or its text gives up this state; one with a size of
    // its own keeps it.
    if (bInside || bSizeToText)
        SetSelectState(0, FALSE);
}

BOOL CPgMarkIF::EnsureTextObject()
{
    // An existing text object is kept with its content, so the call can be repeated. A failed
    // creation throws, so the method returns with a text object in place.
    if (m_pText == nullptr) {
        m_pText = dynamic_cast<CTextEditObj*>(CreateTextEditObj(GetDocument()));
        if (m_pText == nullptr)
            AfxThrowMemoryException();
        // The board is the text's owner and its parent: its edits find the document's journal
        // through the parent, and its content changes reach the board.
        m_pText->SetOwner(GetBoard());
        m_pText->SetParent(GetBoard());
        // Wrapping starts off; ApplyLabelMode below turns it on for the labels that need it.
        m_pText->SetWrap(FALSE);
        m_pText->SetPageIndex(GetBoardViewContext());
        m_pText->SetSize(pg_mark::kNewTextSide, pg_mark::kNewTextSide);
        m_pText->MoveCaretToStart();
    }
    ApplyLabelMode();
    return TRUE;
}

BOOL CPgMarkIF::DropTextObject()
{
    if (m_pText != nullptr) {
        CTextEditObj* pText = m_pText;
        // The member is cleared before the object is destroyed, so a call that comes back to the
        // mark meanwhile finds no text rather than a dying one.
        m_pText = nullptr;
        DestroyDrawableObject(pText);
    }
    return TRUE;
}

void CPgMarkIF::OnOwnerChanged(CDocObject* pOwner)
{
    CPgInterface::OnOwnerChanged(pOwner);
    if (m_pText != nullptr) {
        // The text's owner and parent move together, as EnsureTextObject set them; otherwise its
        // edits would still go to the old board.
        m_pText->SetOwner(pOwner);
        m_pText->SetParent(pOwner);
    }
}

int CPgMarkIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    // A rich-text label has no plain record to edit in the dialog, so it reports no change.
    if (m_pText != nullptr)
        return 0;
    if (EditPlainLabelRecord(&m_label) != 1)
        return 0;
    RecomputeBoundRect();
    return 1;
}

int CPgMarkIF::OnTextInput(const WCHAR* pszText)
{
    if (m_pText == nullptr || pszText == nullptr || pszText[0] == 0)
        return 0;
    m_byEditing = 1;
    ResetTextCaret();
    // One character is typed per call: the first unit of the string is sent, and the caller gets
    // the text's own answer.
    const LONG nResult = m_pText->SendObjectMessage(kMsgTypeChar, static_cast<WPARAM>(pszText[0]), 0);
    RecomputeBoundRect();
    return static_cast<int>(nResult);
}

int CPgMarkIF::RelayKeyDown(UINT nKey, UINT nRepeat, UINT nFlags)
{
    constexpr UINT kKeyDelete = 46;
    // Delete is refused while the label is not being edited, which leaves the key to the caller.
    // Any other key starts the editing.
    if (m_pText == nullptr || (nKey == kKeyDelete && m_byEditing == 0))
        return 0;
    // A label moved since it was last edited shows its caret where the text now stands.
    if (m_byEditing == 0)
        ResetTextCaret();
    m_byEditing = 1;
    if (CPgCollect* pBoard = GetBoard())
        pBoard->SetLinkedObject(m_pText);
    (void)m_pText->OnKeyDown(nKey, nRepeat, nFlags);
    RecomputeBoundRect();
    return 1;
}

BOOL CPgMarkIF::RelayTextMouse(TextMouse nKind, UINT nFlags, int x, int y)
{
    if (m_pText == nullptr)
        return FALSE;
    // A press or a release starts editing; a pointer merely passing over the label does not.
    if (nKind != kTextMove)
        m_byEditing = 1;
    switch (nKind) {
    case kTextPress:
        return m_pText->OnLButtonDown(nFlags, x, y);
    case kTextMove:
        return m_pText->OnMouseMove(nFlags, x, y);
    default:
        return m_pText->OnLButtonUp(nFlags, x, y);
    }
}

LONG CPgMarkIF::RelayTextMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (m_pText == nullptr)
        return 0;
    const LONG nResult = m_pText->SendObjectMessage(nMessage, wParam, lParam);
    // A relayed message may change the size of the content, so the bounds are taken again before
    // the caret is placed and the view repainted.
    RecomputeBoundRect();
    if (pg_mark::RepaintsAfterRelay(nMessage)) {
        // The text laid out anew: the caret and the highlight go where its characters now are.
        if (IsTextEditing())
            ResetTextCaret();
        pg_mark::InvalidateActiveView();
    }
    return nResult;
}

BOOL CPgMarkIF::FindTextObjectById(LONG* pId, CDocObject** ppOut)
{
    if (m_pText == nullptr || pId == nullptr || ppOut == nullptr)
        return FALSE;
    // The text object itself is checked first; only then is it asked for an object inside it.
    if (m_pText->GetObjectId() == *pId) {
        *ppOut = m_pText;
        return TRUE;
    }
    // The request: the id, and the object found.
    LONG_PTR request[2] = {*pId, 0};
    m_pText->SendObjectMessage(kMsgFindObjectById, 0, reinterpret_cast<LPARAM>(request));
    *ppOut = reinterpret_cast<CDocObject*>(request[1]);
    // An unanswered request leaves its second slot zero, so the caller gets a null object and
    // FALSE. The early return at the top leaves *ppOut untouched.
    return *ppOut != nullptr ? TRUE : FALSE;
}

BOOL CPgMarkIF::SetRichText(const WCHAR* pszText)
{
    if (m_pText == nullptr || pszText == nullptr)
        return FALSE;
    TEXTINSERTATTR attr;
    // The inserted text takes the fonts and colour in force at position 0, so it looks like what
    // the label already holds.
    attr.nLatinFont = m_pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = m_pText->GetAsianFontList()->GetValueAt(0);
    attr.nColor = m_pText->GetColorList().GetValueAt(0);
    const int nCount = static_cast<int>(std::char_traits<WCHAR>::length(pszText));
    const int nFirstRow = m_pText->InsertWithAttributes(0, m_pText->GetLength() - 1, pszText, nCount, attr);
    // A negative row from the insertion is taken as the first row, so the whole text is laid out.
    m_pText->Relayout(std::max(nFirstRow, 0));
    RecomputeBoundRect();
    return TRUE;
}

POINT CPgMarkIF::TargetCorner() const
{
    CPgInterface* pTarget = PgImplOf(m_target.pHandle);
    // Without a target the corner is worked back from the label itself, which makes Recompute and
    // UpdateOffsets change nothing: position 250 less offset 50 gives 200, and 200 plus 50 is 250
    // again.
    if (pTarget == nullptr)
        return POINT{m_label.x - m_ptOffset.x, m_label.y - m_ptOffset.y};
    return POINT{pTarget->BoundRect().left, pTarget->BoundRect().top};
}

void CPgMarkIF::UpdateOffsets()
{
    const POINT corner = TargetCorner();
    // The inverse of the sum in Recompute. The subtraction is done in 64 bits and then brought
    // into range, so extreme coordinates cannot wrap around.
    m_ptOffset = POINT{PgSaturate(static_cast<long long>(m_label.x) - corner.x),
                       PgSaturate(static_cast<long long>(m_label.y) - corner.y)};
}

BOOL CPgMarkIF::DependsOn(LONG nId) const
{
    return m_target.IsOrBuiltOn(nId) || PgOwnerDependsOn(this, nId) ? TRUE : FALSE;
}

BOOL CPgMarkIF::ResolveParents()
{
    return m_target.Resolve(GetBoard());
}

void CPgMarkIF::GetDisplayName(CString& strOut) const
{
    strOut.Empty();
    // Without a target the name is just the two fixed strings, with no family name before them.
    if (CPgInterface* pTarget = PgImplOf(m_target.pHandle))
        pTarget->GetFamilyName(strOut);
    CString strPart;
    strPart.LoadString(pg_mark::kIdsOf);
    strOut += strPart;
    strPart.LoadString(pg_mark::kIdsMark);
    strOut += strPart;
}

void CPgMarkIF::GetMarkText(CString& strOut) const
{
    if (m_pText == nullptr) {
        CPgCollect::FormatMarkLabel(strOut, m_label);
        return;
    }
    strOut.Empty();
    const int nLength = m_pText->GetLength();
    for (int i = 0; i < nLength; ++i) {
        const WCHAR ch = m_pText->GetCharAt(i);
        // Paragraph and object marks are left out with nothing put in their place, so the
        // paragraphs "AB" and "CD" come out as "ABCD".
        if (ch != kParagraphMark && ch != kObjectMark)
            strOut += ch;
    }
}

// ---- Geometry

void CPgMarkIF::Recompute()
{
    CPgInterface* pTarget = PgImplOf(m_target.pHandle);
    if (m_pText != nullptr && (m_label.dwFlags & kMarkInsideTarget) != 0 && pTarget != nullptr) {
        RECT rcShape;
        pTarget->GetShapeRect(&rcShape);
        // An inside label sits at the corner of the target's shape, but offsets count from the
        // corner of its bounds. With the shape's left at 120 and the bound's at 100 the offset is
        // 20, and the sum below gives 120.
        m_ptOffset = POINT{PgSaturate(static_cast<long long>(rcShape.left) - pTarget->BoundRect().left),
                           PgSaturate(static_cast<long long>(rcShape.top) - pTarget->BoundRect().top)};
    }
    const POINT corner = TargetCorner();
    m_label.x = PgSaturate(static_cast<long long>(corner.x) + m_ptOffset.x);
    m_label.y = PgSaturate(static_cast<long long>(corner.y) + m_ptOffset.y);
    RecomputeBoundRect();
}

RECT* CPgMarkIF::ComputeExtent(RECT* pOut)
{
    using namespace pg_mark;
    if (m_pText != nullptr) {
        CPgInterface* pTarget = PgImplOf(m_target.pHandle);
        // An inside label fills the target's shape; GetTextFrame then takes the margins off for
        // the text.
        if ((m_label.dwFlags & kMarkInsideTarget) != 0 && pTarget != nullptr)
            return pTarget->GetShapeRect(pOut);
        const RECT& rc = BoundRect();
        const BOOL bSizeToText = (m_label.dwFlags & kMarkSizeToText) != 0;
        // A label sized to its text follows the content; otherwise the width and height of the
        // present bounds are kept.
        const long long nWidth = bSizeToText ? m_pText->GetContentWidth() : static_cast<long long>(rc.right) - rc.left;
        const long long nHeight = bSizeToText ? m_pText->GetContentHeight() : static_cast<long long>(rc.bottom) - rc.top;
        // The margins lie outside the label's position, and GetTextFrame takes them off again. At
        // x 100 with content 300 wide and side margins of 10, the extent runs from 90 to 410 and
        // the text frame from 100 to 400.
        const int* m = m_label.anMargins;
        *pOut = RECT{PgSaturate(static_cast<long long>(m_label.x) - m[0]), PgSaturate(static_cast<long long>(m_label.y) - m[1]),
                     PgSaturate(m_label.x + nWidth + m[2]), PgSaturate(m_label.y + nHeight + m[3])};
        return pOut;
    }
    *pOut = ComputePlainLabelExtent(m_label, GetBoardViewContext());
    return pOut;
}

RECT CPgMarkIF::GetTextFrame(const RECT& rcBound) const
{
    const int* m = m_label.anMargins;
    RECT rc = {PgSaturate(static_cast<long long>(rcBound.left) + m[0]), PgSaturate(static_cast<long long>(rcBound.top) + m[1]),
               PgSaturate(static_cast<long long>(rcBound.right) - m[2]), PgSaturate(static_cast<long long>(rcBound.bottom) - m[3])};
    // Margins wider than the box give an empty frame, not an inverted one: a box from 0 to 15 with
    // margins of 10 yields left 10 and right 5, and right is raised to 10.
    rc.right = std::max(rc.left, rc.right);
    rc.bottom = std::max(rc.top, rc.bottom);
    return rc;
}

void CPgMarkIF::SetBoundRect(int x1, int y1, int x2, int y2)
{
    // The corners may come in any order; they are sorted before the base stores them.
    CPgInterface::SetBoundRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    if (m_pText == nullptr)
        return;
    // The old bounds are read before the text gets its new ones, because the width test below
    // compares the two.
    const RECT rcOld = m_pText->GetBoundsRect();
    const RECT rcFrame = GetTextFrame(BoundRect());
    m_pText->SetBounds(rcFrame.left, rcFrame.top, rcFrame.right, rcFrame.bottom);
    // Line breaks depend on the width alone, so a label that is moved or changes only in height
    // keeps its layout.
    if (rcFrame.right - rcFrame.left != rcOld.right - rcOld.left)
        m_pText->Relayout(0);
}

void CPgMarkIF::ResetTextCaret()
{
    if (m_pText == nullptr)
        return;
    CTextState* pState = nullptr;
    // The text hands its state back through the pointer in the last argument; if it stays null
    // there is no caret to reset.
    m_pText->SendObjectMessage(kMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState));
    if (pState == nullptr)
        return;
    // The highlight's rectangles are in pixels of the old place: they are taken again.
    pState->m_sel.SetRowCount(0);
    pState->MarkRowCacheStale();
    CCaret::SetShape(0, 0, kCaretKeepStyle, TRUE);
    CDocumentSite* pDoc = GetDocument();
    // The view follows the caret only if the document's text site has that turned on; without a
    // document it stays where it is.
    pState->Refresh(pDoc != nullptr && GetTextDocSite()->IsCaretFollowOn(pDoc) ? TRUE : FALSE);
}

void CPgMarkIF::ResumeTextEditing()
{
    if (m_pText == nullptr)
        return;
    m_byEditing = 1;
    ResetTextCaret();
}

void CPgMarkIF::BeginMove(PgDragRecord* /*pRecord*/)
{
    // A move ends the editing, so the next key goes through the caret reset in RelayKeyDown, and
    // Delete no longer edits the text.
    m_byEditing = 0;
    ResetTextCaret();
}

void CPgMarkIF::MoveStep(PgDragRecord* pRecord)
{
    RECT rc = BoundRect();
    MovePlainLabel(&m_label, &rc, pRecord->szStep);
    // The offset is taken from the new position at each step, so a later Recompute leaves the
    // label where it was dragged.
    UpdateOffsets();
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
    // The caret goes with the text, so it never blinks where the label was.
    ResetTextCaret();
}

void CPgMarkIF::BeginScale()
{
    // The position at the start is handed to every ScaleByRects step, so this call must come
    // before the first of them.
    m_ptSaved = POINT{m_label.x, m_label.y};
    m_byEditing = 0;
    ResetTextCaret();
}

void CPgMarkIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    // Only the label record is scaled here; the bounds, the offset and the caret wait for
    // EndScale.
    ScalePlainLabel(&m_label, m_ptSaved, rcSource, rcTarget);
}

void CPgMarkIF::EndScale()
{
    RecomputeBoundRect();
    UpdateOffsets();
    ResetTextCaret();
}

BOOL CPgMarkIF::IsTargetWithOwnCaption() const
{
    using namespace pg_mark;
    const CPgInterface* pTarget = PgImplOf(m_target.pHandle);
    if (pTarget == nullptr)
        return FALSE;
    const int nClass = pTarget->GetTypeId();
    const int nFamily = pTarget->GetFamilyId();
    // The buttons are told by type id, but variables and vectors by family, so every type of those
    // two families counts.
    return nClass == kPgClassTextMark || nClass == kClassMotionButton || nClass == kClassButtonSeries ||
                   nClass == kClassShowHideButton || nFamily == kPgFamilyVariable || nFamily == kPgFamilyVector
               ? TRUE
               : FALSE;
}

int CPgMarkIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (IsTargetWithOwnCaption())
        return 0;
    const RECT& rc = BoundRect();
    if (m_pText != nullptr) {
        // For rich text the base's own hit codes come first, so they win over the text and the
        // frame.
        if (const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond); nBase != 0)
            return nBase;
        RECT rcHit;
        GetHitRect(&rcHit);
        const auto inside = [pt](const RECT& r) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; };
        if (!inside(rcHit))
            return SetHitCode(0);
        // Within the bounds the text decides. When it reports no hit the answer is -1, which
        // differs from the 0 of a complete miss and is returned without SetHitCode.
        if (inside(rc))
            return m_pText->HitTestHandles(&pt, static_cast<UINT>(lFirst), lSecond) != 0 ? kPgHitMarkText : -1;
        // Between the bounds and the hit rectangle the mark itself is hit. An inside label reports
        // nothing there, because its frame is the target's own shape.
        return SetHitCode((m_label.dwFlags & kMarkInsideTarget) != 0 ? 0 : kPgHitMark);
    }
    // The left and top edges count as inside, the right and bottom ones do not: with bounds from
    // 10 to 20, x = 10 hits and x = 20 misses.
    const BOOL bInside = pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
    return SetHitCode(bInside ? kPgHitMark : 0);
}

// ---- Drawing

BOOL CPgMarkIF::IsTargetHidden() const
{
    // The walk starts at the target and climbs its owners, so a target within a hidden element
    // counts as hidden too. It ends at the first owner that is not a board element.
    for (CDocObject* pOwner = m_target.pHandle; pOwner != nullptr; pOwner = pOwner->GetOwner()) {
        auto* pHandle = dynamic_cast<CPgBase*>(pOwner);
        if (pHandle == nullptr)
            return FALSE;
        if (pHandle->GetImpl() != nullptr && pHandle->GetImpl()->IsHidden())
            return TRUE;
    }
    return FALSE;
}

void CPgMarkIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // A mark whose target link has not been resolved draws nothing.
    if (m_target.pHandle == nullptr || IsTargetHidden() || IsTargetWithOwnCaption())
        return;
    if (m_pText != nullptr) {
        RECT rc = m_pText->GetBoundsRect();
        PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
        // The saver puts the old clip region back when the block is left, so the narrowed clip
        // does not reach the shapes drawn next.
        CDCSaver saver(*pDC);
        pDC->IntersectClipRect(rc.left, rc.top, rc.right + pg_mark::kTextClipSlack, rc.bottom + pg_mark::kTextClipSlack);
        m_pText->Draw(pDC, pMapper, nFlags);
        return;
    }
    POINT pt = {m_label.x, m_label.y};
    PgDocToDevice(&pt, 1, GetBoardViewContext());
    DrawPlainLabel(pDC, m_label, pt.x, pt.y, GetLineStyle()->crColor);
}

void CPgMarkIF::DrawDragOutline(CDC* pDC)
{
    if (IsTargetWithOwnCaption())
        return;
    // A copy is converted to device units, since the stored bounds must stay in document units.
    RECT rc = BoundRect();
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    pDC->Rectangle(&rc);
}

void CPgMarkIF::DrawHandles(CDC* pDC)
{
    if (m_pText != nullptr) {
        RECT rc = BoundRect();
        PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
        const CObjectViewLink* pLink = GetObjectViewLink();
        // The frame shows the state of the label: hatched while its text is being edited, dotted
        // when it is merely selected.
        if (m_byEditing != 0)
            pLink->DrawHatchedFrame(pDC, rc.left, rc.top, rc.right, rc.bottom);
        else
            pLink->DrawDottedFrame(pDC, rc.left, rc.top, rc.right, rc.bottom);
    }
    CPgInterface::DrawHandles(pDC);
}

// ---- Records

BOOL CPgMarkIF::IsCurrentStreamForm() const
{
    using namespace pg_mark;
    const int nImport = GetImportFormatVersion();
    // While an import runs its format version decides alone; -1 means there is none, and the
    // document's writer version is asked instead.
    if (nImport != -1)
        return nImport > kFirstCurrentImportVersion ? TRUE : FALSE;
    const CDocumentSite* pDoc = GetDocument();
    const DWORD dwVersion = pDoc != nullptr ? pDoc->GetDocData()->GetHeader().dwWriterVersion : 0;
    // A document that was never read from a file is of the current form.
    return dwVersion == 0 || dwVersion >= kFirstCurrentFileVersion ? TRUE : FALSE;
}

void CPgMarkIF::ReadLabelRecord(CEasyFile* pFile, MarkLabelRecord* pLabel, BOOL bCurrentForm)
{
    using namespace pg_mark;
    *pLabel = MarkLabelRecord{};
    // The record was reset above, so whatever the old form does not store keeps its default value.
    if (bCurrentForm) {
        ReadExactly(pFile, pLabel, sizeof(MarkLabelRecord));
        TerminateTexts(pLabel);
        return;
    }
    BYTE head[kOldHeadBytes];
    ReadExactly(pFile, head, kOldHeadBytes);
    std::memcpy(static_cast<void*>(pLabel), head, kOldHeadBytes);
    // The old form borrows the sign bit of the font weight to say that its texts are wide. The bit
    // is cleared next, or the font would get a negative weight.
    const BOOL bWide = (pLabel->font.lfWeight & kWideTextsFlag) != 0;
    pLabel->font.lfWeight &= ~kWideTextsFlag;
    // The four texts come to 144 units, which take 288 bytes in the wide form and 144 in the
    // narrow one.
    for (int i = 0; i < 4; ++i) {
        const int nLength = kOldTextLengths[i];
        WCHAR* pszField = OldTextField(pLabel, i);
        if (bWide) {
            ReadExactly(pFile, pszField, static_cast<UINT>(nLength * sizeof(WCHAR)));
        } else {
            // The buffer has the length of the longest of the four texts, so each of them fits.
            char szBytes[kMarkTextLength] = {};
            ReadExactly(pFile, szBytes, static_cast<UINT>(nLength));
            // A text that fills its field without a terminator is cut to the field's last unit.
            const int nBytes = static_cast<int>(strnlen(szBytes, static_cast<size_t>(nLength - 1)));
            // An empty text skips the conversion, because MultiByteToWideChar treats a length of 0
            // as an error.
            const int nUnits = nBytes > 0 ? MultiByteToWideChar(CP_ACP, 0, szBytes, nBytes, pszField, nLength - 1) : 0;
            // The terminator goes after the units really produced, which can be fewer than the
            // bytes in a double-byte code page. A failed conversion gives 0 and so an empty text.
            pszField[std::clamp(nUnits, 0, nLength - 1)] = 0;
        }
        pszField[nLength - 1] = 0;
    }
}

void CPgMarkIF::WriteFields(CEasyFile* pFile, BOOL bCopy)
{
    pFile->WriteLong(m_ptOffset.x);
    pFile->WriteLong(m_ptOffset.y);
    m_target.Write(pFile);
    // The flag is matched to the text object before the label is written, because ReadFields
    // learns from it whether a text record follows. Saving can thus change the label's flags.
    if (m_pText != nullptr)
        m_label.dwFlags |= kMarkHasTextObject;
    else
        m_label.dwFlags &= ~kMarkHasTextObject;
    // The structure is written byte for byte, so its size and field order are the file format of
    // the current form.
    pFile->Write(&m_label, sizeof(m_label));
    if (m_pText == nullptr)
        return;
    if (bCopy)
        WriteTextObjectForCopy(pFile);
    else
        WriteTextObject(pFile);
}

void CPgMarkIF::ReadFields(CEasyFile* pFile, BOOL bCurrentForm, BOOL bCopy)
{
    m_ptOffset.x = pFile->ReadLong();
    m_ptOffset.y = pFile->ReadLong();
    m_target.Read(pFile);
    // A handle from before the read would point to the old target. Until the link is resolved,
    // TargetCorner works from the label alone.
    m_target.pHandle = nullptr;
    ReadLabelRecord(pFile, &m_label, bCurrentForm);
    if ((m_label.dwFlags & kMarkHasTextObject) != 0) {
        // A text object already there is loaded over instead of being replaced, so other links to
        // it stay good during an undo.
        EnsureTextObject();
        if (bCopy)
            ReadTextObjectForPaste(pFile);
        else
            ReadTextObject(pFile);
    } else {
        // The record has no text, so one made since it was saved must go, or the mark would stay
        // in its rich-text form.
        DropTextObject();
    }
    ApplyLabelMode();
}

void CPgMarkIF::WriteTextObject(CEasyFile* pFile) const
{
    if (!m_pText->SaveToStream(pFile))
        AfxThrowArchiveException(CArchiveException::genericException);
}

void CPgMarkIF::ReadTextObject(CEasyFile* pFile)
{
    // A text that cannot be read stops the whole load, since the position of the next record would
    // be unknown.
    if (!m_pText->LoadFromStream(pFile))
        AfxThrowArchiveException(CArchiveException::badSchema);
}

// The copy form carries the text object's record as a length and its bytes.
void CPgMarkIF::WriteTextObjectForCopy(CEasyFile* pFile) const
{
    // The length has to stand before the bytes and is known only after the text has been written,
    // so it is written to a scratch file first.
    CTempMemEasyFile scratch;
    WriteTextObject(&scratch);
    CFile* pScratch = scratch.GetFile();
    const ULONGLONG nBytes = pScratch->GetLength();
    // The length is stored as a LONG, so a larger text is refused rather than written with a
    // cut-off length.
    if (nBytes > static_cast<ULONGLONG>(LONG_MAX))
        AfxThrowArchiveException(CArchiveException::genericException);
    std::vector<BYTE> bytes(static_cast<size_t>(nBytes));
    pScratch->SeekToBegin();
    if (!bytes.empty())
        pg_mark::ReadExactly(&scratch, bytes.data(), static_cast<UINT>(bytes.size()));
    pFile->WriteLong(static_cast<LONG>(nBytes));
    // An empty record is written as the length 0 with nothing after it.
    if (!bytes.empty())
        pFile->Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// The length is checked against the bytes left before anything is read into the scratch file.
void CPgMarkIF::ReadTextObjectForPaste(CEasyFile* pFile)
{
    CTempMemEasyFile scratch;
    scratch.AppendCountedBlock(pFile);
    // Reading from the scratch file keeps the text object within its own block, so it cannot run
    // on into the records that follow.
    ReadTextObject(&scratch);
}

BOOL CPgMarkIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    // The target is only an id after this; ResolveParents must run before the label can follow it.
    ReadFields(pFile, IsCurrentStreamForm(), FALSE);
    return TRUE;
}

BOOL CPgMarkIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteFields(pFile, FALSE);
    return TRUE;
}

void CPgMarkIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteFields(pFile, TRUE);
}

void CPgMarkIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadFields(pFile, IsCurrentStreamForm(), TRUE);
}

void CPgMarkIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    // The base part is written for every kind of record; the mark's own fields follow only for a
    // deletion or a change, the kinds RestoreUndoState reads back.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()); pFile != nullptr && pg_mark::RecordsForUndo(nRecordKind))
        WriteFields(pFile, FALSE);
}

void CPgMarkIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()); pFile != nullptr && pg_mark::RecordsForRedo(nRecordKind))
        WriteFields(pFile, FALSE);
}

// While a journal record is read back the document holds back new ids, so that a re-created
// text object keeps the id it was saved under.
void CPgMarkIF::RestoreUndoState(int nRecordKind)
{
    const CLoadModeScope holdIds(GetDocument(), kLoadModeDocument);
    CPgInterface::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()); pFile != nullptr && pg_mark::RecordsForUndo(nRecordKind)) {
        // The journal is written by WriteFields in the current form, so the document's version is
        // not asked: after opening an older file it would pick the old layout and misread the
        // record.
        ReadFields(pFile, TRUE, FALSE);
        (void)m_target.Resolve(GetBoard());
    }
    // This also runs when the record held no fields of the mark, so the mode is set again after
    // whatever the base restored.
    ApplyLabelMode();
}

void CPgMarkIF::RestoreRedoState(int nRecordKind)
{
    const CLoadModeScope holdIds(GetDocument(), kLoadModeDocument);
    CPgInterface::RestoreRedoState(nRecordKind);
    // A redone deletion carries no fields of the mark, so only the base part is read for it.
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()); pFile != nullptr && pg_mark::RecordsForRedo(nRecordKind)) {
        ReadFields(pFile, TRUE, FALSE);
        (void)m_target.Resolve(GetBoard());
    }
    ApplyLabelMode();
}
