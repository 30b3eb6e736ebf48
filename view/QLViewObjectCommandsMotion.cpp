// The motion console commands on the selected geometry elements, its speed box, and the
// selection of the objects that running motions move.

#include "view/QLViewObjectCommands.h"

#include <vector>

#include "framework/DrawableObj.h"
#include "platform/base/Number.h"
#include "platform/ui/CmdTarget.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace qlview_object_motion {

constexpr UINT kCmdStart = 36619;
constexpr UINT kCmdStop = 36620;
constexpr UINT kCmdReverse = 36621;
constexpr UINT kCmdPause = 36622;
constexpr UINT kCmdSelectAllMoving = 42040;
constexpr UINT kCmdSelectMovingFirst = 42041;
constexpr UINT kCmdPathVertexFirst = 36634;
constexpr UINT kCmdPathVertexLast = 36647;

// The elements a selection command takes; empty for an index past the running motions.
std::vector<CDrawableObj*> TakenElements(UINT nID)
{
    std::vector<CDrawableObj*> arrMoved;
    GetObjectCommandSite()->GetMovedElements(&arrMoved);
    if (nID == kCmdSelectAllMoving)
        return arrMoved;
    const size_t nIndex = nID - kCmdSelectMovingFirst;
    if (nIndex >= arrMoved.size())
        return {};
    return {arrMoved[nIndex]};
}

} // namespace qlview_object_motion

void CViewObjectCommands::RunMotionCommand(CQLView* pView, UINT nID)
{
    using namespace qlview_object_motion;
    CObjectCommandSite* pSite = GetObjectCommandSite();
    switch (nID) {
    case kCmdStart: pSite->StartMotions(); break;
    case kCmdStop: pSite->StopMotions(); break;
    case kCmdReverse: pSite->ReverseMotions(); break;
    case kCmdPause:
        if (pSite->AreSelectedMotionsPaused())
            pSite->ResumeMotions();
        else
            pSite->PauseMotions();
        break;
    default: return;
    }
    pView->Invalidate(/*bErase=*/FALSE);
}

BOOL CViewObjectCommands::IsPathVertexCommand(UINT nID)
{
    return nID >= qlview_object_motion::kCmdPathVertexFirst && nID <= qlview_object_motion::kCmdPathVertexLast;
}

void CViewObjectCommands::RunPathVertexCommand(CQLView* pView, UINT nID)
{
    if (CViewMotionPaths* pPaths = pView->GetMotionPaths())
        pPaths->OnPathCommand(nID);
    pView->Invalidate(/*bErase=*/FALSE);
}

void CViewObjectCommands::ReadMotionSpeed()
{
    CString strSpeed;
    if (!GetObjectCommandSite()->GetSpeedBoxText(&strSpeed))
        return;
    GetObjectCommandSite()->SetMotionSpeed(WcsToDoubleDecimal(strSpeed.GetString(), nullptr));
}

void CViewObjectCommands::UpdateMotionSpeed(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    CObjectCommandSite* pSite = GetObjectCommandSite();
    if (pSite->IsSpeedBoxFocused())
        return;
    CString strSpeed;
    strSpeed.Format(u"%.2f", pSite->GetMotionSpeed());
    pSite->SetSpeedBoxText(strSpeed);
}

// An index past the running motions selects nothing and leaves the selection as it was.
void CViewObjectCommands::SelectMovingObjects(CQLView* pView, UINT nID)
{
    const std::vector<CDrawableObj*> arrElements = qlview_object_motion::TakenElements(nID);
    if (arrElements.empty() && nID != qlview_object_motion::kCmdSelectAllMoving)
        return;
    CSelectTool* pTool = pView->GetSelectTool();
    CObjectCommandSite* pSite = GetObjectCommandSite();
    pTool->DeselectAll();
    for (CDrawableObj* pElement : arrElements) {
        CDrawableObj* pBoard = GetSelectBoardSite()->GetElementBoard(pElement);
        if (pBoard == nullptr || pTool->IsSelected(pBoard))
            continue;
        pTool->Select(pBoard);
        pSite->ClearBoardSelection(pBoard);
    }
    for (CDrawableObj* pElement : arrElements) {
        if (CDrawableObj* pBoard = GetSelectBoardSite()->GetElementBoard(pElement))
            pSite->AddToBoardSelection(pBoard, pElement);
    }
    pView->Invalidate(/*bErase=*/FALSE);
}
