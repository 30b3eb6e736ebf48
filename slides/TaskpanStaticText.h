#pragma once
// A label of the task pane's slide pages: its text on the pane's own background, in the pane's
// font, one line, vertically centred. It draws nothing else and never erases separately.
// The look the pages of the pane share (background, text, highlight and heading colours, the
// font) is here too, so that lists and labels stay alike.

#include "platform/gdi/DC.h"
#include "platform/ui/Static.h"

// The colour the pane's pages paint their windows with.
COLORREF GetTaskpanBackColor();
COLORREF GetTaskpanTextColor();
COLORREF GetTaskpanHeadingColor();
// The platform's highlight and highlighted-text colours.
COLORREF GetTaskpanHighlightColor();
COLORREF GetTaskpanHighlightTextColor();
// The pane's font (the default GUI font; not owned).
HFONT GetTaskpanFont();
// The background brush of the pages' windows (kept by this file; never deleted by callers).
HBRUSH GetTaskpanBackBrush();
// What the pages' dialogs answer WM_CTLCOLOR with for their own background, labels and check
// buttons; null for the kinds they leave to the default (edit boxes, lists).
HBRUSH GetTaskpanCtlColor(CDC* pDC, UINT nCtlColor);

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
