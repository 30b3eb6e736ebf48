// The editing view's arming of its creation tool.

#include "view/QLView.h"

#include "Pg/board/PgLinkLineIF.h"
#include "framework/ModuleObjectMap.h"
#include "platform/ui/MessageMap.h"
#include "view/ObjCreateTool.h"
#include "view/QLViewSites.h"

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
    // The link line's five commands arm one class; the command says which shape.
    if (const LONG nLinkKind = LinkKindOfCommand(static_cast<UINT>(nCommand)); nLinkKind >= 0)
        m_createTool.GetGeometryRecord().anOptions[0] = nLinkKind;
    // The four divided-segment commands arm one class; the command says where its arrows go.
    constexpr int kFirstArrowedSegment = 32881;
    constexpr int kLastArrowedSegment = 32884;
    if (nCommand >= kFirstArrowedSegment && nCommand <= kLastArrowedSegment)
        m_createTool.GetGeometryRecord().nCount = nCommand - kFirstArrowedSegment + 1;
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
