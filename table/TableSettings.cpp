// The program-wide table settings.

#include "table/TableSettings.h"

#include "animation/XAnimationAct.h"
#include "graphics/LineAttr.h"
#include "table/TableRecords.h"
#include "view/QLViewObjectCommands.h"

LineAttr& GetCurrentTableLine()
{
    // Constructed on the first call and kept until the program ends, so callers may edit it
    // through the reference.
    static LineAttr s_line;
    return s_line;
}

const TABLECELLATTR& GetTableCellTemplate()
{
    static const TABLECELLATTR kTemplate;
    return kTemplate;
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
    // Without an animation runner the answer is FALSE.
    const CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr && pRunner->IsRunning();
}
