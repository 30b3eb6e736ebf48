// The text insertion family: which commands it answers, their updates, and the small
// commands (numbers, select all, fit to text).

#include "view/QLViewTextInsert.h"

#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "platform/ui/CmdTarget.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "text/TextState.h"
#include "textdialogs/InsertNumberDlg.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace qlview_text_insert {

// These ids split into two groups: 4003 and 35003 can be edited as text, while 35002 and 35004
// join kTypeIdTextFrame as boxes that can be fitted. No id is in both groups.
constexpr WORD kTypeIdEditableText = 4003;
constexpr WORD kTypeIdLayerText = 35003;
constexpr WORD kTypeIdNoteText = 35002;
constexpr WORD kTypeIdLayerTextFrame = 35004;

// Not owned here: whoever sets it must keep the object alive until another pointer or null
// replaces it.
CTextInsertDialogs* g_pDialogs = nullptr;

BOOL IsEditableTextType(WORD wType)
{
    return wType == kTypeIdEditableText || wType == kTypeIdLayerText;
}

BOOL IsTextBoxType(WORD wType)
{
    return wType == kTypeIdTextFrame || wType == kTypeIdNoteText || wType == kTypeIdLayerTextFrame;
}

} // namespace qlview_text_insert

CTextInsertDialogs* GetTextInsertDialogs()
{
    // Built on the first call and kept until exit, so the result is never null and callers use it
    // unchecked.
    static CTextInsertDialogs s_plain;
    return qlview_text_insert::g_pDialogs != nullptr ? qlview_text_insert::g_pDialogs : &s_plain;
}

void SetTextInsertDialogs(CTextInsertDialogs* pDialogs)
{
    qlview_text_insert::g_pDialogs = pDialogs;
}

CViewTextInsertCommands* GetViewTextInsertCommands()
{
    // The class has no fields, so one instance serves every view; each call is handed the view it
    // acts on.
    static CViewTextInsertCommands s_commands;
    return &s_commands;
}

// ---- The family

BOOL CViewTextInsertCommands::HasCommand(UINT nID)
{
    // Both ends count: 41000 and 41640 belong to the family, 41641 does not.
    if (nID >= kCmdMathSymbolFirst && nID <= kCmdMathSymbolLast)
        return TRUE;
    switch (nID) {
    case kCmdInsertNumber:
    case kCmdPinYinAnnotation:
    case kCmdPinYinConversion:
    case kCmdHyperlink:
    case kCmdSelectAll:
    case kCmdFitTextBox:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CViewTextInsertCommands::OnCommand(CQLView* pView, UINT nID)
{
    // The ids accepted by HasCommand must also have a case below. One added only there would fall
    // to the default and still be reported as handled.
    if (pView == nullptr || !HasCommand(nID))
        return FALSE;
    if (nID >= kCmdMathSymbolFirst && nID <= kCmdMathSymbolLast) {
        InsertMathSymbol(pView, nID);
        return TRUE;
    }
    switch (nID) {
    case kCmdInsertNumber: InsertNumber(pView); break;
    case kCmdPinYinAnnotation: AnnotatePinYin(pView); break;
    case kCmdPinYinConversion: ConvertToPinYin(pView); break;
    case kCmdHyperlink: EditHyperlink(pView); break;
    case kCmdSelectAll: SelectAll(pView); break;
    case kCmdFitTextBox: FitTextBox(pView); break;
    default: break;
    }
    // TRUE means the id belongs to this family, not that something changed: a cancelled number
    // dialog also ends here.
    return TRUE;
}

// Only the pinyin commands and the fit have updates of their own; the others are left to the
// rest of the routing.
BOOL CViewTextInsertCommands::OnUpdate(CQLView* pView, CCmdUI* pCmdUI)
{
    if (pView == nullptr || pCmdUI == nullptr)
        return FALSE;
    switch (pCmdUI->m_nID) {
    case kCmdPinYinAnnotation:
    case kCmdPinYinConversion:
        pCmdUI->Enable(HasSelectedText(pView));
        return TRUE;
    case kCmdFitTextBox:
        pCmdUI->Enable(IsTextBoxSelected(pView));
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- Queries

CTextState* CViewTextInsertCommands::GetTextStateOf(CDrawableObj* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    CTextState* pState = nullptr;
    // The object answers by writing through the pointer in lParam. A zero result counts as no text
    // state, and pState starts as null in case a nonzero reply leaves it unwritten.
    if (pObject->SendObjectMessage(kMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState)) == 0)
        return nullptr;
    return pState;
}

CTextEditObj* CViewTextInsertCommands::GetEditableText(CTextState* pState)
{
    if (pState == nullptr || pState->GetOwner() == nullptr)
        return nullptr;
    // The type id decides before the cast, so a CTextEditObj of another type still gives null. The
    // pinyin commands therefore cast the owner themselves to move the caret in such texts.
    if (!qlview_text_insert::IsEditableTextType(pState->GetOwner()->GetTypeId()))
        return nullptr;
    return dynamic_cast<CTextEditObj*>(pState->GetOwner());
}

CDrawableObj* CViewTextInsertCommands::GetOnlySelected(CQLView* pView)
{
    CSelectTool* pTool = pView->GetSelectTool();
    // Several selected objects give null just as an empty selection does.
    return pTool->GetSelectedCount() == 1 ? pTool->GetSelected(0) : nullptr;
}

BOOL CViewTextInsertCommands::IsTextBoxSelected(CQLView* pView)
{
    CDrawableObj* pObject = GetOnlySelected(pView);
    return pObject != nullptr && qlview_text_insert::IsTextBoxType(pObject->GetTypeId());
}

BOOL CViewTextInsertCommands::HasSelectedText(CQLView* pView)
{
    // Null passes through GetTextStateOf, so the selection needs no check of its own.
    CTextState* pState = GetTextStateOf(GetOnlySelected(pView));
    return pState != nullptr && pState->HasSelection();
}

// ---- Numbers, select all, fit

BOOL CTextInsertDialogs::AskNumberText(CQLView* /*pView*/, CString* pstrText)
{
    *pstrText = RunInsertNumberDialog();
    // An empty text is how a cancelled dialog is recognised.
    return !pstrText->IsEmpty();
}

void CViewTextInsertCommands::InsertNumber(CQLView* pView)
{
    CString strNumber;
    // The emptiness is tested again because a replaced dialog object may return TRUE with no text.
    if (!GetTextInsertDialogs()->AskNumberText(pView, &strNumber) || strNumber.IsEmpty())
        return;
    pView->InsertChars(strNumber.GetString(), strNumber.GetLength());
}

void CViewTextInsertCommands::SelectAll(CQLView* pView)
{
    CTextEditObj* pText = GetEditableText(GetTextStateOf(GetOnlySelected(pView)));
    if (pText == nullptr)
        return;
    // A new selection ends the typing before it: what is typed over it is a step of its own.
    pView->CloseTypingEntry();
    // The caret goes to 0 first, so that the extension starts there: a text of length 12 is
    // selected from 0 to 12.
    pText->MoveCaretTo(0, /*bRowStart=*/TRUE, 0);
    pText->ExtendSelectionTo(pText->GetLength(), /*bRowStart=*/FALSE, 0);
    pView->Invalidate(/*bErase=*/FALSE);
}

void CViewTextInsertCommands::FitTextBox(CQLView* pView)
{
    if (!IsTextBoxSelected(pView))
        return;
    // The type id alone does not prove the class, so the cast is checked before the fit.
    auto* pFrame = dynamic_cast<CTextRectObj*>(GetOnlySelected(pView));
    if (pFrame == nullptr)
        return;
    pFrame->FitToText();
    pView->Invalidate(/*bErase=*/FALSE);
    // Reached after every fit, whether or not the box changed size; the early returns leave the
    // document's flag alone.
    if (CQLDoc* pDoc = pView->GetQLDocument())
        pDoc->SetModifiedFlag(TRUE);
}
