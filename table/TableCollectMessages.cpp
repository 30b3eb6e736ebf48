// The table's object messages: activation, the caret coming in from the objects around it,
// and the formatting requests it passes to the current cell or to every selected cell.

#include "table/TableCollect.h"

#include "framework/ObjCreate.h"
#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/TableSettings.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

// Besides finding the handler, the plain numbers here serve as the messages sent on to a cell's
// text. OnColorFormat and OnAlignment, for instance, pass 2050 and 2054 along unchanged, so a
// number has to be changed in both places.
BEGIN_OBJECT_MESSAGE_MAP(CTableCollect, CDrawableObj)
    ON_OBJECT_MESSAGE(kObjMsgActivate, kObjSig_l_wl, OnActivate)
    ON_OBJECT_MESSAGE(kMsgCaretNextRowFromObject, kObjSig_l_wl, EnterFromAbove)
    ON_OBJECT_MESSAGE(kMsgCaretPrevRowFromObject, kObjSig_l_wl, EnterFromBelow)
    ON_OBJECT_MESSAGE(kMsgCaretToStart, kObjSig_l_wl, OnEnterAtStart)
    ON_OBJECT_MESSAGE(kMsgCaretToEnd, kObjSig_l_wl, OnEnterAtEnd)
    ON_OBJECT_MESSAGE(2049, kObjSig_l_wl, OnCharacterFormat)
    ON_OBJECT_MESSAGE(2050, kObjSig_l_wl, OnColorFormat)
    ON_OBJECT_MESSAGE(2054, kObjSig_l_wl, OnAlignment)
    ON_OBJECT_MESSAGE(2060, kObjSig_l_wl, OnGetAlignment)
    ON_OBJECT_MESSAGE(2061, kObjSig_l_wl, OnGetParagraphFormat)
    ON_OBJECT_MESSAGE(2062, kObjSig_l_wl, OnParagraphFormat)
    ON_OBJECT_MESSAGE(2063, kObjSig_l_wl, OnFontDialog)
    ON_OBJECT_MESSAGE(kObjMsgInsertAtCaret, kObjSig_l_wl, OnInsertObject)
    ON_OBJECT_MESSAGE(kObjMsgGetTextState, kObjSig_l_wl, OnGetTextState)
    ON_OBJECT_MESSAGE(kObjMsgFindEmbedded, kObjSig_l_wl, OnFindEmbedded)
    ON_OBJECT_MESSAGE(kObjMsgInsertSymbol, kObjSig_l_wl, OnInsertSymbol)
END_OBJECT_MESSAGE_MAP()

namespace table_messages {

// Hit kinds of the last mouse hit test that put the caret into a cell.
constexpr int kHitCellInset = 5;
// These must agree with what the hit test leaves in m_nHitKind. Otherwise OnActivate would return
// to the old current cell instead of the one that was hit.
constexpr int kHitCellText = 6;
constexpr int kHitRightOfRow = 7;
// 2060's answer while cells are selected.
constexpr LONG kMixedAlignment = 3;

} // namespace table_messages

using namespace table_messages;

// The table must have cells, which the handlers check before they call this. A cell without a text
// frame answers 0, which the caller can't tell from a 0 returned by the text itself.
LONG CTableCollect::SendToCurrentText(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CTableCellText* pFrame = GetCurrentCellObject()->GetTextFrame();
    return pFrame != nullptr ? pFrame->SendObjectMessage(nMessage, wParam, lParam) : 0;
}

// lParam decides the direction: 0 leaves the table and any other value enters it. The tool goes
// back to normal in both cases, even for a table without cells.
LONG CTableCollect::OnActivate(WPARAM wParam, LPARAM lParam)
{
    SetTableToolMode(kTableToolNormal);
    if (GetCellCount() == 0)
        return 0;
    if (lParam == 0) {
        DeactivateCurrentText();
        // The hit is forgotten on leaving, so that a later activation without a new hit goes to
        // the current cell rather than to an old one.
        m_nHitKind = 0;
        m_bButtonDown = FALSE;
        RemoveSelectionHighlight();
        RemoveAll();
        return 0;
    }
    // The hit cell was found earlier and the table may have become smaller since, so its index is
    // checked again before use.
    if ((m_nHitKind == kHitCellInset || m_nHitKind == kHitCellText) && m_nHitCell < GetCellCount()) {
        m_nCaretPlace = kCaretInCell;
        MakeCurrentCell(m_nHitCell);
        ActivateCurrentText();
    } else if (m_nHitKind == kHitRightOfRow && m_nHitCell < GetCellCount()) {
        MakeCurrentCell(m_nHitCell);
        ShowEndOfRowCaret();
    } else {
        ActivateCurrentText();
    }
    (void)wParam;
    return 0;
}

// The first cell becomes current before the activation, which otherwise would start up the text of
// the cell used last. The result is 1 if the table took the caret and 0 if it has no cells.
LONG CTableCollect::OnEnterAtStart(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (GetCellCount() == 0)
        return 0;
    MakeCurrentCell(0);
    RemoveAll();
    SelectTableInView();
    SendObjectMessage(kObjMsgActivate, 0, 1);
    SendToCurrentText(kMsgCaretToStart, 0, 0);
    GetCurrentCellObject()->ShowCaret();
    return 1;
}

LONG CTableCollect::OnEnterAtEnd(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (GetCellCount() == 0)
        return 0;
    // The hit cell is set as well as the current one, because OnActivate goes to m_nHitCell when a
    // hit kind is still stored.
    m_nHitCell = GetCellCount() - 1;
    MakeCurrentCell(m_nHitCell);
    RemoveAll();
    SelectTableInView();
    SendObjectMessage(kObjMsgActivate, 0, 1);
    // Comes after the activation, which may put the caret inside the cell's text.
    ShowEndOfRowCaret();
    return 1;
}

// With cells selected, the whole text of each takes the request, and the layout runs once at the
// end because new formatting can change the heights. Without a selection the request goes to the
// current cell's text and its answer is returned.
LONG CTableCollect::ApplyTextMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (GetCellCount() == 0)
        return 0;
    if (!HasSelectedCells())
        return SendToCurrentText(nMessage, wParam, lParam);
    for (int i = 0; i < GetSelectedCount(); ++i)
        GetCell(GetAt(i))->ApplyToWholeText(nMessage, wParam, lParam);
    RecalcLayout();
    Refresh();
    return 1;
}

// Works like ApplyTextMessage but leaves out the layout, since a colour doesn't change the size of
// any text.
LONG CTableCollect::OnColorFormat(WPARAM wParam, LPARAM lParam)
{
    if (GetCellCount() == 0)
        return 0;
    if (!HasSelectedCells())
        return SendToCurrentText(2050, wParam, lParam);
    for (int i = 0; i < GetSelectedCount(); ++i)
        GetCell(GetAt(i))->ApplyToWholeText(2050, wParam, lParam);
    return 1;
}

LONG CTableCollect::OnAlignment(WPARAM wParam, LPARAM lParam)
{
    if (GetCellCount() == 0)
        return 0;
    if (!HasSelectedCells())
        return SendToCurrentText(2054, wParam, lParam);
    // The request goes straight to the text frame instead of through ApplyToWholeText, and a
    // selected cell without a frame is passed over.
    for (int i = 0; i < GetSelectedCount(); ++i) {
        if (CTableCellText* pFrame = GetCell(GetAt(i))->GetTextFrame())
            pFrame->SendObjectMessage(2054, wParam, lParam);
    }
    return 1;
}

// Any selection answers kMixedAlignment, even if it is a single cell or all its cells are aligned
// alike. The cells are not compared.
LONG CTableCollect::OnGetAlignment(WPARAM wParam, LPARAM lParam)
{
    if (GetCellCount() == 0)
        return 0;
    return HasSelectedCells() ? kMixedAlignment : SendToCurrentText(2060, wParam, lParam);
}

// Answers for the current cell's text even while other cells are selected.
LONG CTableCollect::OnGetParagraphFormat(WPARAM wParam, LPARAM lParam)
{
    return GetCellCount() == 0 ? 0 : SendToCurrentText(2061, wParam, lParam);
}

// lParam must carry a CDrawableObj pointer. The selection is dropped first, so the object goes to
// the current cell's text and not to a block of cells. A result of 0 may mean that the cell has no
// text and nothing was inserted.
LONG CTableCollect::OnInsertObject(WPARAM /*wParam*/, LPARAM lParam)
{
    if (GetCellCount() == 0)
        return 0;
    RemoveSelectionHighlight();
    RemoveAll();
    CTextEditObj* pText = GetCurrentText();
    return pText != nullptr ? InsertObjectIntoText(pText, reinterpret_cast<CDrawableObj*>(lParam)) : 0;
}

LONG CTableCollect::OnGetTextState(WPARAM wParam, LPARAM lParam)
{
    if (GetCellCount() == 0 || HasSelectedCells())
        return 0;
    return SendToCurrentText(kObjMsgGetTextState, wParam, lParam);
}

// lParam points to at least two LONG_PTR values, and a text reports success by setting the second.
// The caller has to pass it as 0, or the search would stop at the first cell with a text frame.
// Cells are asked in index order and the first find ends the search.
LONG CTableCollect::OnFindEmbedded(WPARAM wParam, LPARAM lParam)
{
    auto* pRequest = reinterpret_cast<LONG_PTR*>(lParam);
    if (pRequest == nullptr)
        return 0;
    for (int i = 0; i < GetCellCount(); ++i) {
        CTableCellText* pFrame = GetCell(i)->GetTextFrame();
        if (pFrame == nullptr)
            continue;
        pFrame->SendObjectMessage(kObjMsgFindEmbedded, wParam, lParam);
        if (pRequest[1] != 0)
            return 1;
    }
    return 0;
}

LONG CTableCollect::OnInsertSymbol(WPARAM wParam, LPARAM lParam)
{
    return GetCellCount() == 0 ? 0 : SendToCurrentText(kObjMsgInsertSymbol, wParam, lParam);
}
