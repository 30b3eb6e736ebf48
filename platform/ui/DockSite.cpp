/*
 * Creates the filler hidden and without size, as the frame's child.
 */
#include "platform/ui/DockSite.h"


BOOL CDockSite::CreateSite(CWnd* pFrame)
{
    return CBasePane::CreateEx(0, nullptr, u"", WS_CHILD, CRect(0, 0, 0, 0), pFrame, 0);
}
