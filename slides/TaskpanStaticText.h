#pragma once
// A label of the task pane's pages: its text on the pages' own background, in the pane's font,
// one line, vertically centred. It draws nothing else and never erases separately.

#include "platform/ui/Static.h"

class CTaskpanStaticText : public CStatic {
public:
    CTaskpanStaticText() = default;
    CTaskpanStaticText(const CTaskpanStaticText&) = delete;
    CTaskpanStaticText& operator=(const CTaskpanStaticText&) = delete;

protected:
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
