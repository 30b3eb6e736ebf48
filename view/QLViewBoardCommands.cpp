// The coordinate-system commands of one selected geometry board: showing its axes (35500) and
// the analytic sheet of its one selected element (35505).

#include "view/QLViewEditCommands.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/curves/PgCoordAxisIF.h"
#include "platform/ui/CmdTarget.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace qlview_board_commands {

// Runs and updates two menu commands on a geometry board that is the sole selected object. Both
// entry points first check the command id and answer FALSE for a foreign one, then resolve the
// board from the selection afresh, so no state is kept between updating the menu and running the
// command.
constexpr int kAxesOfAFullSystem = 2;

// The board when it is the one selected page object.
CPgCollect* SelectedBoard(CQLView* pView)
{
    const std::vector<CDrawableObj*>& arrSelection = pView->GetSelectTool()->GetSelection();
    return arrSelection.size() == 1 ? dynamic_cast<CPgCollect*>(arrSelection.front()) : nullptr;
}

int CountAxes(const CPgCollect* pBoard)
{
    int nAxes = 0;
    for (CPgBase* pElement : pBoard->GetObjects())
        nAxes += pElement->GetClassTypeId() == CPgCoordAxisIF::kTypeId ? 1 : 0;
    return nAxes;
}

} // namespace qlview_board_commands

BOOL CViewEditCommands::RunBoardCommand(CQLView* pView, UINT nID)
{
    using namespace qlview_board_commands;
    if (nID != ID_SHOW_AXES && nID != ID_ANALYTIC_PROPERTIES)
        return FALSE;
    CPgCollect* pBoard = SelectedBoard(pView);
    // The id is ours, so the command counts as handled even when there is no board to act on.
    if (pBoard == nullptr)
        return TRUE;
    if (nID == ID_SHOW_AXES)
        pBoard->ShowAxes(TRUE);
    else
        pBoard->EditAnalyticProperties();
    // The board has changed by now; without a window there is nothing to repaint.
    if (pView->m_hWnd != nullptr)
        pView->Invalidate(/*bErase=*/FALSE);
    return TRUE;
}

BOOL CViewEditCommands::UpdateBoardCommand(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_board_commands;
    const UINT nID = pCmdUI->m_nID;
    if (nID != ID_SHOW_AXES && nID != ID_ANALYTIC_PROPERTIES)
        return FALSE;
    const CPgCollect* pBoard = SelectedBoard(pView);
    // A board with no axis or just one can still be completed, so the command stays enabled; at
    // two it is greyed.
    if (nID == ID_SHOW_AXES)
        pCmdUI->Enable(pBoard != nullptr && CountAxes(pBoard) != kAxesOfAFullSystem);
    else
        pCmdUI->Enable(pBoard != nullptr && pBoard->CanEditAnalyticProperties());
    pCmdUI->SetCheck(0);
    return TRUE;
}
