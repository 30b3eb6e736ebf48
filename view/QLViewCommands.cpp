// The editing view's commands on the selection tool's switches, the ordering, alignment and
// grouping of the selection, the rulers, the view switches and the formats of the toolbars.

#include "graphics/Picture.h"
#include "view/QLView.h"

#include <cstring>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/FormatRecord.h"
#include "graphics/FillStyle.h"
#include "framework/ObjCreate.h"
#include "platform/ui/CmdTarget.h"
#include "slides/RichTextObj.h"
#include "view/ArmedPrompt.h"
#include "view/MDIChildWndEx1.h"
#include "view/ObjCreateTool.h"
#include "view/QLViewBindings.h"
#include "view/QLViewCommandMap.h"
#include "view/QLViewObjectCommands.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace qlview_commands {

// Handles the view's selection switches, drawing order and alignment, rulers, table modes, and
// arrow, line and fill formats, mostly by forwarding to m_selectTool, m_createTool or the child
// frame. Many handlers come in pairs: one changes a state, and its OnUpdate partner reads the same
// state back to check or enable the item. Formats end up in a FORMATRECORD whose address goes to
// ApplyFormatToSelection. What the frame's boxes and dialogs hold is asked through
// GetViewCommandServices. Inserting a table checks the target, ends editing and selection, asks
// for the size, and only then arms the creation tool.
constexpr UINT kCmdToTop = 32793;
constexpr UINT kCmdToBottom = 32794;
constexpr UINT kCmdLayerUp = 32795;
constexpr UINT kCmdLayerDown = 32796;
constexpr UINT kCmdAboveText = 32797;
constexpr UINT kCmdHorzRuler = 32980;
constexpr UINT kCmdCreateTextFrame = 33211;
constexpr UINT kCmdArrowFirst = 35264;
constexpr UINT kCmdFillColour = 35316;
constexpr UINT kCmdLineStyleFirst = 42000;
constexpr UINT kCmdLineStyleNone = 42011;
constexpr UINT kCmdLineWidthFirst = 42020;
// Each width step is a quarter of a millimetre, in hundredths.
constexpr int kLineWidthStep = 25;
// The table tool mode is a single value, 0 for neither, so drawing and erasing exclude each other.
constexpr int kTableModeDraw = 1;
constexpr int kTableModeErase = 2;

// Start and end head kinds of the arrow commands 35264..35277.
constexpr LONG kArrowHeads[][2] = {{0, 0}, {3, 0}, {0, 3}, {3, 3}, {1, 0}, {0, 1}, {1, 1},
                                   {5, 0}, {0, 5}, {5, 5}, {1, 7}, {1, 8}, {7, 7}, {8, 8}};

} // namespace qlview_commands

// ---- Helpers of the handlers

CDrawableObj* CQLView::GetInsertionTarget() const
{
    // With nothing selected the page container is the target; it may be null, so callers test the
    // result.
    if (m_selectTool.GetSelectedCount() == 0)
        return m_pPageContainer;
    CDrawableObj* pTarget = m_selectTool.GetPrimary();
    // Follows the active children down to the innermost one, so an object nested in the selected
    // one is the target rather than its outer frame. GetPrimary must return an object whenever the
    // count is above zero, since the loop calls through it at once.
    while (pTarget->GetActiveChild() != nullptr)
        pTarget = pTarget->GetActiveChild();
    return pTarget;
}

// The null sender leaves no view out, so this view gets the hint too.
void CQLView::UpdateViewsWithHint(LPARAM lHint)
{
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, lHint, nullptr);
}

void CQLView::MarkDocumentModified()
{
    if (CDocument* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

// Null when there is no parent frame or it is of another class; the ruler handlers test for that.
CMDIChildWndEx1* CQLView::GetChildFrame() const
{
    return dynamic_cast<CMDIChildWndEx1*>(GetParentFrame());
}

// The kind decides which value is read: a dash style travels in nValue, a width in nValue2 with
// nValue 0, and arrow heads use both. The record lives on the stack, so its address is good only
// during the call.
void CQLView::ApplyLineFormat(int nKind, int nValue, int nValue2)
{
    FORMATRECORD format;
    format.nKind = nKind;
    format.nValue = nValue;
    format.nValue2 = nValue2;
    m_selectTool.ApplyFormatToSelection(reinterpret_cast<LPARAM>(&format));
}

// ---- Selection tool switches

void CQLView::OnRotateSwitch()
{
    m_selectTool.ToggleRotateMode();
    UpdateViewsWithHint(kHintSelectionChanged);
}

void CQLView::OnUpdateRotateSwitch(CCmdUI* pCmdUI)
{
    // Three cases: no state disables the item, the rotate state enables and checks it, and any
    // other state enables it unchecked.
    const int nState = m_selectTool.GetRotateState();
    pCmdUI->Enable(nState != kRotateStateNone);
    pCmdUI->SetCheck(nState == kRotateStateRotate ? 1 : 0);
}

void CQLView::OnShowPictures()
{
    m_selectTool.ToggleShowPictures();
    // Pictures read the switch as they draw.
    SetPictureDisplayOn(m_selectTool.ArePicturesShown());
    // Sent after SetPictureDisplayOn, so that a view redrawing on the hint finds the new value.
    UpdateViewsWithHint(kHintSelectionChanged);
}

void CQLView::OnUpdateShowPictures(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_selectTool.ArePicturesShown() ? 1 : 0);
}

void CQLView::OnShowHiddenPoints()
{
    m_selectTool.ToggleHiddenPoints();
    UpdateViewsWithHint(kHintSelectionChanged);
}

void CQLView::OnUpdateShowHiddenPoints(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_selectTool.AreHiddenPointsShown() ? 1 : 0);
}

void CQLView::OnUpdateNothingSelected(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_selectTool.GetSelectedCount() == 0);
}

void CQLView::OnUpdateDrawingProperties(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_selectTool.IsDrawingMode());
}

void CQLView::OnContinuousOperation()
{
    m_selectTool.ToggleContinuousOperation();
    // Tested after the toggle: switching continuous operation off also drops the armed creation
    // type, while switching it on leaves the current tool alone.
    if (!m_selectTool.IsContinuousOperation())
        ArmTool(kCreateTypeNone, -1, /*bToggle=*/FALSE);
}

void CQLView::OnUpdateContinuousOperation(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_selectTool.IsContinuousOperation() ? 1 : 0);
}

// ---- Creation tool arming

void CQLView::OnCreateTextFrame()
{
    ArmTool(kTypeIdTextFrame, static_cast<int>(qlview_commands::kCmdCreateTextFrame), /*bToggle=*/TRUE);
}

void CQLView::OnUpdateCreateTextFrame(CCmdUI* pCmdUI)
{
    // The armed type counts only while the creation tool is current; a type still held by
    // m_createTool under another tool must not check the item.
    const BOOL bArmed = m_pCurrentTool == &m_createTool && m_createTool.GetArmedType() == kTypeIdTextFrame;
    pCmdUI->SetCheck(bArmed ? 1 : 0);
}

void CQLView::OnUpdatePlaceLibraryItem(CCmdUI* pCmdUI)
{
    const BOOL bPlacing = m_pCurrentTool == &m_createTool && m_createTool.GetMode() == kCreateModeLibraryItem;
    pCmdUI->SetCheck(bPlacing ? 1 : 0);
}

void CQLView::OnUpdateChemistryTool(CCmdUI* pCmdUI)
{
    // The base services answer 0 for no tool, which matches no command with a nonzero id, so
    // nothing is checked then.
    pCmdUI->SetCheck(GetViewCommandServices()->GetCurrentChemistryTool() == pCmdUI->m_nID ? 1 : 0);
}

void CQLView::OnUpdateTableTool(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GetViewCommandServices()->GetCurrentTableTool() == pCmdUI->m_nID ? 1 : 0);
}

// ---- Ordering, alignment and grouping

void CQLView::OnArrange(UINT nID)
{
    if (m_selectTool.GetSelectedCount() == 0)
        return;
    switch (nID) {
    case qlview_commands::kCmdToTop:
        m_selectTool.BringToFront();
        break;
    case qlview_commands::kCmdToBottom:
        m_selectTool.SendToBack();
        break;
    case qlview_commands::kCmdLayerUp:
        m_selectTool.ArrangeStep(/*bBackward=*/FALSE);
        break;
    case qlview_commands::kCmdLayerDown:
        m_selectTool.ArrangeStep(/*bBackward=*/TRUE);
        break;
    // 32797 goes to the front and any other id arriving here to the back, so no unrelated command
    // may be routed to this handler.
    default:
        // A page's texts are objects in its drawing order, so above and below the text are the
        // top and the bottom of that order.
        if (nID == qlview_commands::kCmdAboveText)
            m_selectTool.BringToFront();
        else
            m_selectTool.SendToBack();
        break;
    }
}

void CQLView::OnAlign(UINT nID)
{
    // The command id itself is handed on; the kind of alignment is chosen inside AlignSelection.
    if (m_selectTool.GetSelectedCount() > 0)
        m_selectTool.AlignSelection(nID);
}

void CQLView::OnGroup()
{
    m_selectTool.GroupSelection();
}

void CQLView::OnUngroup()
{
    m_selectTool.UngroupSelection();
}

// ---- Rulers and view switches

void CQLView::OnShowRuler(UINT nID)
{
    CMDIChildWndEx1* pFrame = GetChildFrame();
    if (pFrame == nullptr)
        return;
    // Any id but the horizontal ruler's means the vertical one. The cast gives both branches the
    // common type CRulerBar&, which the conditional needs.
    CRulerBar& ruler = nID == qlview_commands::kCmdHorzRuler ? static_cast<CRulerBar&>(pFrame->GetHorzRuler())
                                                              : pFrame->GetVertRuler();
    // A ruler whose window does not exist can be neither shown nor hidden.
    if (ruler.GetSafeHwnd() == nullptr)
        return;
    // The new state is the opposite of what is on screen; the layout is recalculated afterwards to
    // take up or give back the ruler's space.
    ruler.ShowPane(!ruler.IsWindowVisible(), /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    pFrame->RecalcLayout();
}

void CQLView::OnUpdateShowRuler(CCmdUI* pCmdUI)
{
    CMDIChildWndEx1* pFrame = GetChildFrame();
    // Stays FALSE without a child frame or without a ruler window, so the item is then unchecked.
    BOOL bVisible = FALSE;
    if (pFrame != nullptr) {
        CRulerBar& ruler =
            pCmdUI->m_nID == qlview_commands::kCmdHorzRuler ? static_cast<CRulerBar&>(pFrame->GetHorzRuler())
                                                             : pFrame->GetVertRuler();
        bVisible = ruler.GetSafeHwnd() != nullptr && ruler.IsWindowVisible();
    }
    pCmdUI->SetCheck(bVisible ? 1 : 0);
}

void CQLView::OnAutoFormulaStyle()
{
    // Any nonzero value counts as on and becomes 0; only 0 becomes 1.
    if (CDocData* pData = GetDocData())
        pData->SetAutoFormulaStyle(pData->GetAutoFormulaStyle() != 0 ? 0 : 1);
}

void CQLView::OnUpdateAutoFormulaStyle(CCmdUI* pCmdUI)
{
    CDocData* pData = GetDocData();
    pCmdUI->SetCheck(pData != nullptr && pData->GetAutoFormulaStyle() != 0 ? 1 : 0);
}

void CQLView::OnParagraphMarks()
{
    if (CQLDoc* pDoc = GetQLDocument())
        pDoc->ToggleParagraphMarks();
    Invalidate(/*bErase=*/FALSE);
}

void CQLView::OnUpdateParagraphMarks(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(0);
}

void CQLView::OnSmartItalic()
{
    m_bSmartItalic = !m_bSmartItalic;
}

void CQLView::OnUpdateSmartItalic(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bSmartItalic ? 1 : 0);
}

void CQLView::OnUpdateFormatPainter(CCmdUI* pCmdUI)
{
    // Enabling follows the selection and the check follows the painter, so an armed painter stays
    // checked even while the item is disabled.
    pCmdUI->Enable(m_selectTool.IsSelectionTextFormattable());
    pCmdUI->SetCheck(m_formatPainter.bArmed != 0 ? 1 : 0);
}

// ---- Formats of the toolbars

void CQLView::OnArrowStyle(UINT nID)
{
    // The subtraction is unsigned, so an id below 35264 wraps to a huge index and the one test
    // below rejects both ends. For example, 35267 gives index 3, heads {3, 3}; 35278 gives 14, one
    // past the table.
    const UINT nIndex = nID - qlview_commands::kCmdArrowFirst;
    if (nIndex >= sizeof(qlview_commands::kArrowHeads) / sizeof(qlview_commands::kArrowHeads[0]))
        return;
    ApplyLineFormat(kFormatArrows, qlview_commands::kArrowHeads[nIndex][0], qlview_commands::kArrowHeads[nIndex][1]);
}

// 42000 gives style 1 and 42010 gives 11, while 42011 gives 0. The id is not range-checked here,
// so only 42000..42011 may be routed to it.
void CQLView::OnLineStyle(UINT nID)
{
    // "线型1" .. "线型11", then "空" for no line.
    const int nStyle = nID == qlview_commands::kCmdLineStyleNone ? 0 : static_cast<int>(nID - qlview_commands::kCmdLineStyleFirst) + 1;
    ApplyLineFormat(kFormatLineDash, nStyle);
}

// 42020 gives (0 + 1) * 25 = 25, and 42023 gives 100, which is one millimetre. There is no range
// check here either.
void CQLView::OnLineWidth(UINT nID)
{
    // The items read "0.25 毫米" .. "2.5 毫米": a quarter millimetre per step from the first.
    const int nWidth = (static_cast<int>(nID - qlview_commands::kCmdLineWidthFirst) + 1) * qlview_commands::kLineWidthStep;
    ApplyLineFormat(kFormatLineWidth, 0, nWidth);
}

void CQLView::OnGalleryColour(UINT nID)
{
    COLORREF crColour = 0;
    // Without a chosen colour the selection keeps its format.
    if (!GetViewCommandServices()->GetGalleryColour(nID, &crColour))
        return;
    FORMATRECORD format;
    if (nID == qlview_commands::kCmdFillColour) {
        // The fill record's words are the type, then the colour: a solid fill of the colour.
        const SFillStyle fill(kFillSolid, crColour, 0, -1);
        // Stops the build if the fill style and the record's words differ in size, since the copy
        // below would then overrun the words or leave some unset.
        static_assert(sizeof(format.adwFill) == sizeof(fill));
        format.nKind = kFormatFill;
        std::memcpy(format.adwFill, static_cast<const void*>(&fill), sizeof(fill));
    } else {
        // Every id other than the fill's sets the line colour, so another gallery needs its own
        // branch before its id is routed here.
        format.nKind = kFormatLineColour;
        format.nValue = static_cast<LONG>(crColour);
    }
    m_selectTool.ApplyFormatToSelection(reinterpret_cast<LPARAM>(&format));
}

void CQLView::OnLineBoxClosed(UINT nID)
{
    const int nEntry = GetViewCommandServices()->GetChosenLineEntry(nID);
    if (nEntry < 0)
        return;
    constexpr UINT kLineStyleBox = 35507;
    // A style entry is the dash style itself, so entry 0 means no line, as 42011 does in
    // OnLineStyle. Width entries count steps from 0: entry 3 gives (3 + 1) * 25 = 100.
    if (nID == kLineStyleBox)
        ApplyLineFormat(kFormatLineDash, nEntry);
    else
        ApplyLineFormat(kFormatLineWidth, 0, (nEntry + 1) * qlview_commands::kLineWidthStep);
}

// ---- Tables

void CQLView::OnUpdateSingleTable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_selectTool.IsSingleTableSelected());
}

void CQLView::OnTableDrawMode()
{
    // Given while erasing, the command switches straight to drawing; only a second draw command
    // returns to 0.
    SetTableToolMode(GetTableToolMode() == qlview_commands::kTableModeDraw ? 0 : qlview_commands::kTableModeDraw);
}

// Also answers 2 while erasing, so a nonzero result does not by itself mean drawing.
int CQLView::GetTableDrawingMode() const
{
    return GetTableToolMode();
}

void CQLView::EndTableDrawingMode()
{
    // Ends erasing as well, since both modes share the one value.
    SetTableToolMode(0);
}

void CQLView::OnTableEraseMode()
{
    SetTableToolMode(GetTableToolMode() == qlview_commands::kTableModeErase ? 0 : qlview_commands::kTableModeErase);
}

BOOL CQLView::CanInsertTable() const
{
    if (m_selectTool.GetSelectedCount() != 0) {
        // A text frame selected as a whole keeps its text state: only a frame being typed in counts.
        CDrawableObj* pOnly = GetOnlySelected();
        if (GetEditedTextState() == nullptr || !GetSelectTextSite()->IsInTextEditing(pOnly))
            return FALSE;
    }
    // Reached with nothing selected or with text being edited. In the first case the target is the
    // page container, so a locked page refuses the table too.
    const CDrawableObj* pTarget = GetInsertionTarget();
    return pTarget != nullptr && (pTarget->GetStateFlags() & kObjStateLocked) == 0;
}

void CQLView::OnInsertTable()
{
    if (!CanInsertTable())
        return;
    // A table stands on the page: the text's editing ends and the table is dragged out there.
    m_pTextSite->EndEditing();
    // From here GetInsertionTarget answers the page container. A Cancel in the dialog does not
    // bring the selection back.
    m_selectTool.DeselectAll();
    // The dialog proposes 5 columns and 4 rows.
    int nRows = 4;
    // Both counts go in as the proposal and come back as the user's choice.
    int nColumns = 5;
    if (!GetViewCommandServices()->AskTableSize(this, &nRows, &nColumns))
        return;
    constexpr WORD kTypeIdTable = 26010;
    constexpr UINT kCmdInsertTable = 35457;
    // Nothing is created yet: the tool is armed, then switched to table mode and given the counts
    // for the table to be dragged out.
    ArmTool(kTypeIdTable, static_cast<int>(kCmdInsertTable), /*bToggle=*/FALSE);
    m_createTool.SetMode(kCreateModeTable);
    CREATETABLESTRUCT* pCreate = m_createTool.GetTableCreate();
    pCreate->nRows = nRows;
    pCreate->nColumns = nColumns;
    ShowArmedPrompt(kCmdInsertTable);
}
