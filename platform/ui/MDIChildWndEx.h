#pragma once
// CMDIChildWndEx: the document window of the feature pack's MDI frame. It has a docking manager
// of its own for the bars that belong to the document (rulers, side panes); the view takes
// what they leave.

#include "platform/ui/DockingFrame.h"
#include "platform/ui/MDIChildWnd.h"

class CMDIChildWndEx : public CDockingFrame<CMDIChildWnd> {
    DECLARE_DYNCREATE(CMDIChildWndEx)
public:
    CMDIChildWndEx() = default;
};
