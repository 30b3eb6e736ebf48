// The enabling of the arrangement commands (text flow, order, geometry element commands,
// alignment, grouping, line and fill buttons) from the selection.

#include "view/QLViewObjectCommands.h"

#include <vector>

#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "framework/ObjCreate.h"
#include "platform/ui/CmdTarget.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace qlview_object_arrange {

constexpr UINT kCmdIntoTextFlow = 32790;
constexpr UINT kCmdOutOfTextFlow = 32791;
// Both ends belong to the range, as in the other First and Last pairs here, so the order commands
// are the six ids 32793 to 32798.
constexpr UINT kCmdOrderFirst = 32793;
constexpr UINT kCmdOrderLast = 32798;
constexpr UINT kCmdBoardElementFirst = 35253;
constexpr UINT kCmdBoardElementLast = 35256;
constexpr UINT kCmdAlignFirst = 33919;
constexpr UINT kCmdAlignLast = 33924;
constexpr UINT kCmdGroup = 35251;
constexpr UINT kCmdUngroup = 35252;
constexpr UINT kCmdLineWidth = 35297;
constexpr UINT kCmdFillColour = 35316;
constexpr UINT kCmdPenColour = 35317;
constexpr UINT kCmdLineStyle = 35371;
constexpr UINT kCmdArrows = 35437;
constexpr WORD kTypeIdNoteText = 35002;
constexpr WORD kTypeIdLayerTextFrame = 35004;

BOOL IsInTextFlow(CDrawableObj* pObject)
{
    return (pObject->GetStateFlags() & kObjStateInTextFlow) != 0;
}

// The object must not be null; callers test that first. The formula types form one unbroken range
// with both ends included.
BOOL IsFormula(CDrawableObj* pObject)
{
    const WORD wType = pObject->GetTypeId();
    return wType >= kTypeIdFormulaFirst && wType <= kTypeIdFormulaLast;
}

// Null is accepted and gives FALSE, so the callers can pass the single or the primary object
// without testing it.
BOOL IsBoard(CDrawableObj* pObject)
{
    return pObject != nullptr && pObject->GetTypeId() == kTypeIdGeometryBoard;
}

// The board site fills the list and only its length is used. The argument must already be known to
// be a board, which is why callers put IsBoard in front of the && operator.
size_t SelectedElementCount(CDrawableObj* pBoard)
{
    std::vector<CDrawableObj*> arrElements;
    GetSelectBoardSite()->GetSelectedElements(pBoard, &arrElements);
    return arrElements.size();
}

// Grouping needs at least two objects, and a single unsuitable one refuses the whole selection: an
// object in the text flow, a placeholder, a note text or a layer text frame.
BOOL CanGroup(const std::vector<CDrawableObj*>& arrSelection)
{
    if (arrSelection.size() < 2)
        return FALSE;
    for (CDrawableObj* pObject : arrSelection) {
        const WORD wType = pObject->GetTypeId();
        if (IsInTextFlow(pObject) || wType == kTypeIdPlaceholder || wType == kTypeIdNoteText ||
            wType == kTypeIdLayerTextFrame)
            return FALSE;
    }
    return TRUE;
}

// Whether the update names one of these commands; *pbEnable is its state.
BOOL GetArrangementState(CSelectTool* pTool, UINT nID, BOOL* pbEnable)
{
    const std::vector<CDrawableObj*>& arrSelection = pTool->GetSelection();
    // Null both for an empty selection and for several objects, so each test on it below also
    // means "exactly one selected".
    CDrawableObj* pOnly = arrSelection.size() == 1 ? arrSelection.front() : nullptr;
    CDrawableObj* pFirst = pTool->GetPrimary();
    const BOOL bDrawing = pTool->IsDrawingMode();
    // Example: one board outside the text flow with three of its elements selected. The board
    // element commands are off (3 is not 1), alignment is on (3 > 1) and grouping is off, as the
    // selection tool holds one object.
    if (nID == kCmdIntoTextFlow) {
        *pbEnable = pOnly != nullptr && !bDrawing && !IsInTextFlow(pOnly) && !IsFormula(pOnly);
    } else if (nID == kCmdOutOfTextFlow) {
        *pbEnable = pOnly != nullptr && !bDrawing && pOnly->GetTypeId() != kTypeIdTable && !IsFormula(pOnly) &&
                    IsInTextFlow(pOnly);
    } else if (nID >= kCmdOrderFirst && nID <= kCmdOrderLast) {
        *pbEnable = pOnly != nullptr && !IsFormula(pOnly) && !IsInTextFlow(pOnly);
    } else if (nID >= kCmdBoardElementFirst && nID <= kCmdBoardElementLast) {
        *pbEnable = IsBoard(pOnly) && SelectedElementCount(pOnly) == 1;
    } else if (nID >= kCmdAlignFirst && nID <= kCmdAlignLast) {
        *pbEnable = arrSelection.size() > 1 ||
                    (IsBoard(pOnly) && !IsInTextFlow(pOnly) && SelectedElementCount(pOnly) > 1);
    } else if (nID == kCmdGroup) {
        *pbEnable = CanGroup(arrSelection);
    } else if (nID == kCmdUngroup) {
        *pbEnable = pOnly != nullptr && pOnly->GetTypeId() == kTypeIdGroup && !IsInTextFlow(pOnly);
    } else if (nID == kCmdLineWidth || nID == kCmdFillColour || nID == kCmdPenColour || nID == kCmdLineStyle) {
        // These buttons look at the primary object, not the only one, so they can stay enabled
        // with several objects selected. Type 0 stands for no primary object.
        const WORD wType = pFirst != nullptr ? pFirst->GetTypeId() : 0;
        *pbEnable = IsBoard(pFirst) || wType == kTypeIdTextFrame || wType == kTypeIdLayerTextFrame;
    } else if (nID == kCmdArrows) {
        *pbEnable = IsBoard(pFirst);
    } else {
        // The id belongs to another family; *pbEnable keeps the caller's value.
        return FALSE;
    }
    return TRUE;
}

} // namespace qlview_object_arrange

// Returns FALSE without touching pCmdUI when the id is not an arrangement command. TRUE means that
// the state was set, enabled or not.
BOOL CViewObjectCommands::UpdateArrangement(CQLView* pView, CCmdUI* pCmdUI)
{
    BOOL bEnable = FALSE;
    if (!qlview_object_arrange::GetArrangementState(pView->GetSelectTool(), pCmdUI->m_nID, &bEnable))
        return FALSE;
    pCmdUI->Enable(bEnable);
    return TRUE;
}
