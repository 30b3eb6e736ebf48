#pragma once
// CMDIChildWndEx: the document window of the feature pack's MDI frame.

#include "platform/ui/MDIChildWnd.h"

class CMDIChildWndEx : public CMDIChildWnd {
    DECLARE_DYNCREATE(CMDIChildWndEx)
public:
    CMDIChildWndEx() = default;

    void RecalcLayout(BOOL bNotify = TRUE) override;
};
