// The program-wide table settings.

#include "table/TableSettings.h"

#include "animation/XAnimationAct.h"
#include "table/TableRecords.h"
#include "view/QLViewObjectCommands.h"

namespace table_settings {

int g_nToolMode = kTableToolNormal;

} // namespace table_settings

const TABLECELLATTR& GetTableCellTemplate()
{
    static const TABLECELLATTR kTemplate;
    return kTemplate;
}

int GetTableToolMode()
{
    return table_settings::g_nToolMode;
}

void SetTableToolMode(int nMode)
{
    table_settings::g_nToolMode = nMode;
}

BOOL GetShowGridLines()
{
    return IsDashedFrameShown();
}

void SetShowGridLines(BOOL bShow)
{
    SetDashedFrameShown(bShow);
}

BOOL IsShowRunning()
{
    const CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr && pRunner->IsRunning();
}
