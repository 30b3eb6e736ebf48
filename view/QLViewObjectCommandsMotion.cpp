// The motion console commands on the selected geometry elements, its speed box, and the
// selection of the objects that running motions move.

#include "view/QLViewObjectCommands.h"

#include <vector>

#include "Pg/shapes/MotionList.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgMotion.h"
#include "framework/DrawableObj.h"
#include "platform/base/Number.h"
#include "platform/ui/CmdTarget.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace qlview_object_motion {

constexpr UINT kCmdTarget = 36617;
constexpr UINT kCmdStart = 36619;
constexpr UINT kCmdStop = 36620;
constexpr UINT kCmdReverse = 36621;
constexpr UINT kCmdPause = 36622;
constexpr UINT kCmdSelectAllMoving = 42040;
constexpr UINT kCmdSelectMovingFirst = 42041;
constexpr UINT kCmdPathVertexFirst = 36634;
constexpr UINT kCmdPathVertexLast = 36647;
// Two independent bits of the pause state: 1 enables the command, 2 shows it checked, and 3 does
// both.
constexpr int kPauseEnabled = 1;
constexpr int kPauseChecked = 2;

// The elements a selection command takes; empty for an index past the running motions.
std::vector<CDrawableObj*> TakenElements(UINT nID)
{
    std::vector<CDrawableObj*> arrMoved;
    GetObjectCommandSite()->GetMovedElements(&arrMoved);
    if (nID == kCmdSelectAllMoving)
        return arrMoved;
    // 42041 gives index 0 and 42043 gives index 2. The subtraction is unsigned, so an id below
    // 42041 would wrap to a huge index and be dropped by the next test.
    const size_t nIndex = nID - kCmdSelectMovingFirst;
    if (nIndex >= arrMoved.size())
        return {};
    return {arrMoved[nIndex]};
}

} // namespace qlview_object_motion

// ---- The console's list

void CObjectCommandSite::StartMotions()
{
    GetMotionList().StartSelected();
}

void CObjectCommandSite::StopMotions()
{
    GetMotionList().StopSelected();
}

void CObjectCommandSite::ReverseMotions()
{
    GetMotionList().ReverseSelected();
}

void CObjectCommandSite::PauseMotions()
{
    GetMotionList().SetPausedOfSelected(1);
}

void CObjectCommandSite::ResumeMotions()
{
    GetMotionList().SetPausedOfSelected(0);
}

// Tests only the checked bit: a pause state of 3 gives TRUE, a state of 1 gives FALSE.
// RunMotionCommand uses the answer to choose between pausing and resuming.
BOOL CObjectCommandSite::AreSelectedMotionsPaused()
{
    return (GetMotionCommandState(1).nPause & qlview_object_motion::kPauseChecked) != 0 ? TRUE : FALSE;
}

void CObjectCommandSite::ReadMotionCommandState(PgMotionCommandState* pState)
{
    *pState = GetMotionCommandState(1);
}

double CObjectCommandSite::GetMotionSpeed()
{
    return GetMotionCommandState(1).dSpeed;
}

void CObjectCommandSite::SetMotionSpeed(double dSpeed)
{
    GetMotionList().SetSpeedOfSelected(dSpeed);
}

// Replaces whatever the list held with one entry for each motion, in list order.
// SelectMovingObjects picks by position in this list, so the order must stay that of the motion
// list.
void CObjectCommandSite::GetMovedElements(std::vector<CDrawableObj*>* pElements)
{
    pElements->clear();
    for (const CPgMotion* pMotion : GetMotionList().GetMotions())
        pElements->push_back(pMotion->GetElement());
}

// An object that is not a CPgCollect is ignored, as the cast then gives null.
void CObjectCommandSite::ClearBoardSelection(CDrawableObj* pBoard)
{
    if (auto* pCollect = dynamic_cast<CPgCollect*>(pBoard))
        pCollect->ClearSelection();
}

// Does nothing unless the board is a CPgCollect and the element a CPgBase. The dynamic_cast test
// is what makes the static_cast below valid.
void CObjectCommandSite::AddToBoardSelection(CDrawableObj* pBoard, CDrawableObj* pElement)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    if (pCollect != nullptr && dynamic_cast<CPgBase*>(pElement) != nullptr)
        (void)pCollect->AddToSelection(static_cast<CPgBase*>(pElement));
}

// An id outside the four commands returns early, without a redraw. The four act on the console's
// selected motions and then repaint the view.
void CViewObjectCommands::RunMotionCommand(CQLView* pView, UINT nID)
{
    using namespace qlview_object_motion;
    CObjectCommandSite* pSite = GetObjectCommandSite();
    switch (nID) {
    case kCmdStart: pSite->StartMotions(); break;
    case kCmdStop: pSite->StopMotions(); break;
    case kCmdReverse: pSite->ReverseMotions(); break;
    // One command serves as a toggle: it resumes when the selected motions report paused, and
    // pauses them otherwise.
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
    // A view without motion paths skips the command but is still repainted.
    if (CViewMotionPaths* pPaths = pView->GetMotionPaths())
        pPaths->OnPathCommand(nID);
    pView->Invalidate(/*bErase=*/FALSE);
}

// Takes the typed speed from the toolbar to the selected motions. A site without a speed box
// returns FALSE, and the motions then keep their speed.
void CViewObjectCommands::ReadMotionSpeed()
{
    CString strSpeed;
    if (!GetObjectCommandSite()->GetSpeedBoxText(&strSpeed))
        return;
    GetObjectCommandSite()->SetMotionSpeed(WcsToDoubleDecimal(strSpeed.GetString(), nullptr));
}

BOOL CViewObjectCommands::UpdateMotionCommand(CCmdUI* pCmdUI)
{
    using namespace qlview_object_motion;
    // One snapshot serves the whole update, so the enabled and checked states of the pause command
    // come from the same reading.
    PgMotionCommandState state;
    GetObjectCommandSite()->ReadMotionCommandState(&state);
    switch (pCmdUI->m_nID) {
    case kCmdTarget: pCmdUI->Enable(state.nTarget != 0); break;
    case kCmdStart: pCmdUI->Enable(state.nStart != 0); break;
    case kCmdStop: pCmdUI->Enable(state.nStop != 0); break;
    case kCmdReverse: pCmdUI->Enable(state.nReverse != 0); break;
    case kCmdPause:
        pCmdUI->Enable((state.nPause & kPauseEnabled) != 0);
        pCmdUI->SetCheck((state.nPause & kPauseChecked) != 0 ? 1 : 0);
        break;
    default: return FALSE;
    }
    return TRUE;
}

void CViewObjectCommands::UpdateMotionSpeed(CCmdUI* pCmdUI)
{
    CObjectCommandSite* pSite = GetObjectCommandSite();
    PgMotionCommandState state;
    pSite->ReadMotionCommandState(&state);
    pCmdUI->Enable(state.nSpeedEnabled != 0);
    // While the user is typing, the box must keep its text; rewriting it on each update would
    // overwrite the unfinished number. Only the enabling is refreshed then.
    if (pSite->IsSpeedBoxFocused())
        return;
    CString strSpeed;
    // Two decimals are shown, so a speed of 1.5 appears as 1.50.
    strSpeed.Format(u"%.2f", pSite->GetMotionSpeed());
    pSite->SetSpeedBoxText(strSpeed);
}

// An index past the running motions selects nothing and leaves the selection as it was.
void CViewObjectCommands::SelectMovingObjects(CQLView* pView, UINT nID)
{
    const std::vector<CDrawableObj*> arrElements = qlview_object_motion::TakenElements(nID);
    // The command for all moving objects goes on even with an empty list, and so clears the
    // selection when nothing is moving.
    if (arrElements.empty() && nID != qlview_object_motion::kCmdSelectAllMoving)
        return;
    CSelectTool* pTool = pView->GetSelectTool();
    CObjectCommandSite* pSite = GetObjectCommandSite();
    // This must come before the loop: there, a selected board counts as already handled, and one
    // left over from the old selection would keep its old elements.
    pTool->DeselectAll();
    // The first pass selects each board once and empties its own selection; the second adds the
    // elements. With A1 and A2 on board A and B1 on board B, A is selected for A1, skipped for A2,
    // then B is selected; afterwards A holds A1 and A2, and B holds B1.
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
