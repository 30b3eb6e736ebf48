#include "slides/TaskpanStaticText.h"

#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "slides/TaskPaneLook.h"

BEGIN_MESSAGE_MAP(CTaskpanStaticText, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CTaskpanStaticText::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CTaskpanStaticText::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    FillTaskPaneBackground(&dc, rcClient);
    CString strText;
    GetWindowText(strText);
    const HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, GetTaskPaneFont());
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(GetTaskPaneTextColour());
    dc.DrawText(strText, &rcClient, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    ::SelectObject(dc.m_hDC, hOldFont);
}
