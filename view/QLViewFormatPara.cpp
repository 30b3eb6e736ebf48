// The editing view's paragraph commands: alignment, outline levels, indents and the restart
// or continuation of numbering, with their updates and those of the paragraph dialog and the
// object layout.

#include "view/QLView.h"

#include "app/MainFrameCommands.h"
#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/FrameWnd.h"
#include "slides/RichTextObj.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/TextObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "view/QLViewFormat.h"
#include "view/SelectTool.h"

namespace qlview_format_para {

// Carries out the paragraph commands by asking a target object for its paragraph format, changing
// one attribute in a local copy and sending the copy back with a mask for that attribute.
// Alignment and indents skip the copy and send the target a request of their own. The target
// differs by command: outline levels go to the page container, whatever is selected, while the
// others depend on the selection. Handlers that change something end with FinishParagraphChange,
// and the update handlers keep commands grey where they would have no effect.
constexpr UINT kCmdAlignLeft = 33428;
constexpr UINT kCmdAlignCentre = 33429;
constexpr UINT kCmdAlignLast = 33432;
constexpr UINT kCmdOutlineUp = 35442;
constexpr UINT kCmdOutlineBody = 35443;
constexpr UINT kCmdOutlineDown = 35444;
constexpr UINT kCmdOutlineLast = 35445;
constexpr UINT kCmdIndentDecrease = 35641;
constexpr UINT kCmdNumberingRestart = 35643;
constexpr WPARAM kIndentDecrease = 4;
constexpr WPARAM kIndentIncrease = 0;
constexpr int kLastOutlineLevel = 9;
constexpr int kOutlineByteMask = 0xFF;

// 33429..33432 are the alignments 1..4; every other id of the run is left alignment.
int AlignmentOfCommand(UINT nID)
{
    // Command 33431 gives 33431 - 33429 + 1 = 3, and 33428 falls outside the range and gives 0.
    return nID >= kCmdAlignCentre && nID <= kCmdAlignLast ? static_cast<int>(nID - kCmdAlignCentre) + 1 : 0;
}

UINT CommandOfAlignment(LONG nAlignment)
{
    // The inverse of AlignmentOfCommand: alignment 3 gives 33429 + 3 - 1 = 33431. A value outside
    // 1..4 is shown as left alignment.
    return nAlignment >= 1 && nAlignment <= 4 ? kCmdAlignCentre + static_cast<UINT>(nAlignment) - 1 : kCmdAlignLeft;
}

BOOL ReadParagraph(CDrawableObj* pTarget, CParaInfo* pPara)
{
    return pTarget != nullptr &&
           pTarget->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(pPara), 0) != 0;
}

} // namespace qlview_format_para

void CQLView::SendParagraphFormat(CDrawableObj* pTarget, const CParaInfo& para, DWORD dwMask)
{
    if (pTarget == nullptr)
        return;
    // The mask is set on a copy because the caller's paragraph is const. The copy lives until the
    // message returns, so the target must not keep the pointer.
    CParaInfo change(para);
    change.SetMask(dwMask);
    pTarget->SendObjectMessage(kMsgParagraphDialog, reinterpret_cast<WPARAM>(&change), 0);
}

void CQLView::FinishParagraphChange()
{
    // Callers run this after the message has been sent, so the views are refreshed from the
    // changed text.
    MarkDocumentModified();
    UpdateViewsWithHint(kHintSelectionChanged);
}

// ---- Alignment

void CQLView::OnAlignment(UINT nID)
{
    const WPARAM nAlignment = static_cast<WPARAM>(qlview_format_para::AlignmentOfCommand(nID));
    CDrawableObj* pTarget = nullptr;
    // With nothing selected the page text is aligned. A selection of several objects, or of one
    // that takes no text format, leaves the target null and the command does nothing.
    if (m_selectTool.GetSelectedCount() == 0)
        pTarget = m_pPageContainer;
    else if (m_selectTool.GetSelectedCount() == 1 && m_selectTool.GetSelected(0)->AcceptsTextFormat())
        pTarget = m_selectTool.GetSelected(0);
    if (pTarget == nullptr)
        return;
    pTarget->SendObjectMessage(kMsgAlignmentRequest, nAlignment, 0);
    FinishParagraphChange();
}

void CQLView::OnUpdateAlignment(CCmdUI* pCmdUI)
{
    CDrawableObj* pTarget = GetAlignmentTarget();
    if (pTarget == nullptr) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    const LONG nAlignment = pTarget->SendObjectMessage(kMsgGetAlignment, 0, 0);
    // The commands of the run share this handler, and the one whose id matches is checked:
    // alignment 2 checks 33430 and clears the others.
    pCmdUI->SetCheck(pCmdUI->m_nID == qlview_format_para::CommandOfAlignment(nAlignment) ? 1 : 0);
}

// ---- Outline levels

void CQLView::OnOutlineLevel(UINT nID)
{
    using namespace qlview_format_para;
    CDrawableObj* pContainer = m_pPageContainer;
    CParaInfo para;
    if (!ReadParagraph(pContainer, &para))
        return;
    // Level 0 is body text and 9 the deepest level. The single steps rely on OnUpdateOutlineLevel,
    // which greys the upward command at 0 and the downward one at 9; changing a limit means
    // changing both places.
    int nLevel = para.GetOutlineLevel();
    if (nID == kCmdOutlineBody)
        nLevel = 0;
    else if (nID == kCmdOutlineUp)
        nLevel = (nLevel - 1) & kOutlineByteMask;
    else if (nID == kCmdOutlineDown)
        nLevel = nLevel + 1;
    else if (nID == kCmdOutlineLast)
        nLevel = kLastOutlineLevel;
    para.SetOutlineLevel(nLevel);
    SendParagraphFormat(pContainer, para, kParaMaskOutline);
    FinishParagraphChange();
}

void CQLView::OnOutlineBox()
{
    CDrawableObj* pContainer = m_pPageContainer;
    CParaInfo para;
    if (qlview_format_para::ReadParagraph(pContainer, &para)) {
        para.SetOutlineLevel(GetChosenOutlineLevel());
        SendParagraphFormat(pContainer, para, kParaMaskOutline);
        FinishParagraphChange();
    }
    // The focus moves even when the paragraph could not be read, so keystrokes go to the active
    // view again in either case.
    if (CView* pActive = GetParentFrame() != nullptr ? GetParentFrame()->GetActiveView() : nullptr)
        pActive->SetFocus();
}

void CQLView::OnUpdateOutlineLevel(CCmdUI* pCmdUI)
{
    using namespace qlview_format_para;
    CParaInfo para;
    if (!ReadParagraph(m_pPageContainer, &para)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const BOOL bRaises = pCmdUI->m_nID == kCmdOutlineUp || pCmdUI->m_nID == kCmdOutlineBody;
    // At level 0 the up and body commands are grey and the other two enabled; at level 9 it is the
    // reverse. In between, all four are enabled.
    pCmdUI->Enable(bRaises ? para.GetOutlineLevel() != 0 : para.GetOutlineLevel() < kLastOutlineLevel);
}

// ---- Indents

void CQLView::OnIndent(UINT nID)
{
    using namespace qlview_format_para;
    if (m_selectTool.GetSelectedCount() == 0)
        return;
    // Stays null if the object does not fill it in, which is how an object without text is
    // recognised. With several objects selected, the first one alone is asked.
    CTextState* pState = nullptr;
    m_selectTool.GetSelected(0)->SendObjectMessage(kMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState));
    CTextObj* pText = pState != nullptr ? pState->GetOwner() : nullptr;
    if (pText == nullptr)
        return;
    // The request goes to the text object that owns the state, not to the selected object around
    // it.
    pText->SendObjectMessage(kMsgIndentLevel, nID == kCmdIndentDecrease ? kIndentDecrease : kIndentIncrease, 0);
    FinishParagraphChange();
}

// ---- Restart and continue numbering

void CQLView::OnNumberingRestart(UINT nID)
{
    CDrawableObj* pTarget = GetAlignmentTarget();
    CParaInfo para;
    if (!qlview_format_para::ReadParagraph(pTarget, &para))
        return;
    // One handler serves both commands: the restart id sets the flag and the other id clears it,
    // which continues the numbering.
    para.SetRestart(nID == qlview_format_para::kCmdNumberingRestart);
    SendParagraphFormat(pTarget, para, kParaMaskRestart);
    FinishParagraphChange();
}

void CQLView::OnUpdateNumberingRestart(CCmdUI* pCmdUI)
{
    CParaInfo para;
    // The bullet index may be tested only after a successful read, so the order of the two
    // conditions matters. A paragraph without a bullet has no numbering to restart.
    if (!qlview_format_para::ReadParagraph(GetAlignmentTarget(), &para) || para.m_nBulletIndex < 0) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    const BOOL bRestart = pCmdUI->m_nID == qlview_format_para::kCmdNumberingRestart;
    // Each command is enabled only while it would change the state: a paragraph that restarts
    // greys restart and enables continue.
    pCmdUI->Enable(para.IsRestart() != bRestart);
}

// ---- Updates of the paragraph dialog and the object layout

void CQLView::OnUpdateParagraphDialog(CCmdUI* pCmdUI)
{
    const int nSelected = m_selectTool.GetSelectedCount();
    if (nSelected != 1) {
        // An empty selection enables the command, since the dialog then works on the page
        // container; several objects disable it.
        pCmdUI->Enable(nSelected == 0);
        return;
    }
    CDrawableObj* pOnly = m_selectTool.GetSelected(0);
    const WORD wType = pOnly->GetTypeId();
    // Objects in the formula id range are let through without passing TakesParagraphFormats.
    const BOOL bFormula = wType >= kTypeIdFormulaFirst && wType <= kTypeIdFormulaLast;
    pCmdUI->Enable(bFormula || TakesParagraphFormats(pOnly));
}

void CQLView::OnUpdateObjectLayout(CCmdUI* pCmdUI)
{
    if (m_selectTool.GetSelectedCount() != 1) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const WORD wType = m_selectTool.GetSelected(0)->GetTypeId();
    pCmdUI->Enable(wType < kTypeIdFormulaFirst || wType > kTypeIdFormulaLast);
}
