// The editing view's character format commands: face and size boxes, bold, italic,
// underline, upper decoration, font colour and a table's shading colour, with their updates.

#include "view/QLView.h"

#include "app/MainFrameCommands.h"
#include "app/QLDoc.h"
#include "app/TBFontComboBox.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "text/FontInfo.h"
#include "text/TextMessages.h"
#include "view/QLViewCommandMap.h"
#include "view/QLViewFormat.h"
#include "view/SelectTool.h"

namespace qlview_format_char {

// Turns the character commands into changes of a single attribute. Each font handler puts the new
// value into a CFontInfo and passes it to ApplyFontChange with the flag of that attribute. The
// on/off commands start from the document's typing font, and their updates read the same font, so
// the check mark shows the state the next click reverses. Colours take another way: they come from
// the gallery and go to the text targets or to one table.
constexpr UINT kCmdBold = 33424;
constexpr UINT kCmdItalic = 33425;
constexpr UINT kCmdUnderline = 33426;
constexpr UINT kCmdFontColor = 33438;
constexpr UINT kCmdShadingColor = 35511;

// The typing font's copy a command changes; a new record without a document.
CFontInfo TypingFontCopy(CQLDoc* pDoc)
{
    // The handlers change this copy, so the document's own font stays as it is until
    // ApplyFontChange runs.
    return pDoc != nullptr ? CFontInfo(*pDoc->GetCurrentTextFont()) : CFontInfo();
}

BOOL IsUpperDecorationTarget(CDrawableObj* pObject)
{
    const WORD wType = pObject->GetTypeId();
    return (wType >= kTypeIdFormulaFirst && wType <= kTypeIdFormulaLast) || wType == kTypeIdGroup ||
           wType == kTypeIdTable || IsTextBoxType(wType);
}

void MoveFaceToTopOfRecent()
{
    CMFCToolBarComboBoxButton* pButton = FindFontNameCombo();
    auto* pBox = pButton != nullptr ? dynamic_cast<CTBFontComboBox*>(pButton->GetComboBox()) : nullptr;
    // Without the toolbar box, or with a box of another class, the recent list simply stays as it
    // is.
    if (pBox != nullptr)
        pBox->MoveChosenFaceToTop();
}

COLORREF GalleryColour(UINT nID)
{
    // No colour chosen yet counts as black.
    COLORREF color = 0;
    // The reset also covers a failed call that has already written to the variable.
    if (!GetViewCommandServices()->GetGalleryColour(nID, &color))
        color = 0;
    return color;
}

} // namespace qlview_format_char

void CQLView::OnFontFace()
{
    CString strFace;
    GetChosenFontName(strFace);
    // An empty box names no face: no text is given an empty face name.
    if (strFace.IsEmpty())
        return;
    CFontInfo font;
    font.SetFaceName(strFace);
    ApplyFontChange(font, kFontApplyFace);
    // Gives the keyboard back to the page after a choice in the toolbar box.
    SetFocus();
    qlview_format_char::MoveFaceToTopOfRecent();
}

void CQLView::OnFontSize()
{
    constexpr int kNothingChosen = -1;
    int nHeight = 0;
    // Preset to the "nothing chosen" value, so a call that leaves the flag alone ends in the early
    // return.
    int nFlag = kNothingChosen;
    GetChosenFontSize(nHeight, nFlag);
    if (nFlag == kNothingChosen)
        return;
    CFontInfo font;
    font.SetSize(nHeight, 0);
    ApplyFontChange(font, kFontApplyHeight);
    SetFocus();
}

void CQLView::OnBold()
{
    CFontInfo font = qlview_format_char::TypingFontCopy(GetQLDocument());
    // The opposite of the typing font's state, not of each selected text's: with a bold typing
    // font the change carries "not bold" whatever the selection looks like.
    font.SetBold(!font.IsBold());
    ApplyFontChange(font, kFontApplyBold);
}

void CQLView::OnItalic()
{
    CFontInfo font = qlview_format_char::TypingFontCopy(GetQLDocument());
    font.SetItalic(font.GetItalic() == 0 ? 1 : 0);
    ApplyFontChange(font, kFontApplyItalic);
}

void CQLView::OnUnderline()
{
    CFontInfo font = qlview_format_char::TypingFontCopy(GetQLDocument());
    // Underline is a kind, not a switch. Kind 3 goes to 0 and the next click gives 1, so the
    // earlier kind does not come back.
    font.SetUnderline(font.GetUnderline() == 0 ? 1 : 0);
    ApplyFontChange(font, kFontApplyUnderline);
}

void CQLView::OnOverMark()
{
    CFontInfo font = qlview_format_char::TypingFontCopy(GetQLDocument());
    // Any mark other than 0 is removed; switching on always gives mark 1.
    font.SetOverMark(font.GetOverMark() == 0 ? 1 : 0);
    ApplyFontChange(font, kFontApplyOverMark);
}

void CQLView::OnFontColor()
{
    const COLORREF color = qlview_format_char::GalleryColour(qlview_format_char::kCmdFontColor);
    SendToFormatTargets(kMsgColorRequest, color, 0);
    // The document's colour is set as well as the selection's; without a document the targets
    // still get the message.
    if (CQLDoc* pDoc = GetQLDocument())
        pDoc->SetFontColor(color);
    MarkDocumentModified();
}

void CQLView::OnShadingColor()
{
    const COLORREF color = qlview_format_char::GalleryColour(qlview_format_char::kCmdShadingColor);
    CDrawableObj* pOnly = m_selectTool.GetSelectedCount() == 1 ? m_selectTool.GetSelected(0) : nullptr;
    // The tests run left to right, so shading is tried on a single selected table only, and the
    // document counts as modified only when cells were shaded.
    if (pOnly != nullptr && pOnly->GetTypeId() == kTypeIdTable && GetFormatDialogs()->ShadeTableCells(pOnly, color))
        MarkDocumentModified();
    UpdateViewsWithHint(kHintSelectionChanged);
}

void CQLView::OnUpdateCharacterStyle(CCmdUI* pCmdUI)
{
    using namespace qlview_format_char;
    const CFontInfo font = TypingFontCopy(GetQLDocument());
    // A command other than these three stays unchecked.
    BOOL bChecked = FALSE;
    if (pCmdUI->m_nID == kCmdBold)
        bChecked = font.IsBold();
    else if (pCmdUI->m_nID == kCmdItalic)
        bChecked = font.GetItalic() != 0;
    else if (pCmdUI->m_nID == kCmdUnderline)
        bChecked = font.GetUnderline() != 0;
    pCmdUI->SetCheck(bChecked ? 1 : 0);
    pCmdUI->Enable(IsCharacterFormatEnabled());
}

void CQLView::OnUpdateOverMark(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(qlview_format_char::TypingFontCopy(GetQLDocument()).GetOverMark() != 0 ? 1 : 0);
    // An empty selection leaves the command enabled, while one unsuitable object among several
    // disables it.
    BOOL bEnable = TRUE;
    for (CDrawableObj* pObject : m_selectTool.GetSelection()) {
        if (!qlview_format_char::IsUpperDecorationTarget(pObject))
            bEnable = FALSE;
    }
    pCmdUI->Enable(bEnable);
}

void CQLView::OnUpdateFontColor(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsCharacterFormatEnabled());
}

void CQLView::OnUpdateFontDialog(CCmdUI* pCmdUI)
{
    const int nSelected = m_selectTool.GetSelectedCount();
    // Several objects disable the dialog, one is asked whether it takes character formats, and
    // with none the dialog still serves the typing fonts.
    if (nSelected > 1)
        pCmdUI->Enable(FALSE);
    else if (nSelected == 1)
        pCmdUI->Enable(TakesCharacterFormats(m_selectTool.GetSelected(0)));
    else
        pCmdUI->Enable(TRUE);
}
