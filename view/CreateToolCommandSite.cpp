/*
 * Carries the geometry's point commands out through the creation tool and the view. The board is
 * the tool's own target, operands go to the selection tool, and a construction runs either through
 * simulated mouse input or by a direct call to the view.
 */
#include "view/CreateToolCommandSite.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "platform/ui/MessageMap.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"

CPgCollect* CCreateToolCommandSite::GetCreationBoard()
{
    return dynamic_cast<CPgCollect*>(m_pTool->GetTarget());
}

void CCreateToolCommandSite::SetCreationBoard(CPgCollect* pBoard)
{
    m_pTool->SetTarget(pBoard);
}

void CCreateToolCommandSite::SetOperands(const std::vector<CPgBase*>& arrOperands)
{
    CSelectTool* pSelect = m_pView->GetSelectTool();
    // Building a new vector converts each CPgBase pointer to its CDrawableObj base.
    pSelect->SetPendingGeometrySelection(std::vector<CDrawableObj*>(arrOperands.begin(), arrOperands.end()));
    pSelect->ReselectGeometryElements();
}

void CCreateToolCommandSite::ArmConstructionAt(UINT nCommand, POINT ptDevice)
{
    (void)GetViewCommandMap()->OnViewCommand(m_pView, nCommand, CN_COMMAND, nullptr, nullptr);
    // The tool is read after the command has run, because the command may have changed it.
    CObjectTool* pTool = m_pView->GetCurrentTool();
    if (pTool == nullptr)
        return;
    (void)pTool->OnLButtonDown(0, ptDevice.x, ptDevice.y);
    (void)pTool->OnMouseMove(0, ptDevice.x, ptDevice.y);
    (void)pTool->OnLButtonUp(0, ptDevice.x, ptDevice.y);
}

void CCreateToolCommandSite::RunConstruction(UINT nCommand, int nVariant)
{
    m_pView->RunConstruction(nCommand, nVariant);
}
