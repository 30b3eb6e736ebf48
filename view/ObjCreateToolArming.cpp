// The editing view's arming of its creation tool.

#include "view/QLView.h"

#include "framework/ModuleObjectMap.h"
#include "platform/ui/MessageMap.h"
#include "view/ObjCreateTool.h"
#include "view/QLViewBindings.h"

void CQLView::ArmTool(WORD wTypeId, int nCommand, BOOL bToggle)
{
    const BOOL bSameCommand = bToggle && nCommand != -1 && m_createTool.GetArmingCommand() == nCommand;
    if (wTypeId == kCreateTypeNone || bSameCommand) {
        SetCurrentTool(&m_selectTool, 0);
        m_createTool.ArmCreationTool(kCreateTypeNone);
        m_createTool.SetArmingCommand(-1);
        if (m_hWnd != nullptr)
            Invalidate(/*bErase=*/FALSE);
        return;
    }
    SetCurrentTool(&m_createTool, 0);
    m_createTool.Reset();
    m_createTool.ArmCreationTool(wTypeId);
    m_createTool.SetArmingCommand(nCommand);
}

void CQLView::RunCreationCommand(UINT nCommand)
{
    if (GetViewCommandMap()->OnViewCommand(this, nCommand, CN_COMMAND, nullptr, nullptr))
        return;
    WORD wTypeId = 0;
    if (!g_commandTypeMap.Lookup(nCommand, wTypeId))
        return;
    ArmTool(wTypeId, static_cast<int>(nCommand), /*bToggle=*/FALSE);
}
