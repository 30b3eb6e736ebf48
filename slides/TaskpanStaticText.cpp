/*
 * Paints a label in one pass: since the erase handler reports its work as done, OnPaint fills the
 * background itself before drawing the window text over it.
 */
#include "slides/TaskpanStaticText.h"

#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "slides/TaskPaneLook.h"

BEGIN_MESSAGE_MAP(CTaskpanStaticText, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CTaskpanStaticText::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    FillTaskPaneBackground(&dc, rcClient);
    CString strText;
    GetWindowText(strText);
    // An empty label has still had its background filled above.
    if (strText.IsEmpty())
        return;
    CDCSaver saved(dc);
    dc.SelectObject(CFont::FromHandle(GetTaskPaneFont()));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetTaskPaneTextColour());
    dc.DrawText(strText, &rcClient, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
