#pragma once
// A label of the task pane's pages, painted on the pane's background in the pane's font.

#include "platform/ui/Static.h"

class CTaskpanStaticText : public CStatic {
public:
    CTaskpanStaticText() = default;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
