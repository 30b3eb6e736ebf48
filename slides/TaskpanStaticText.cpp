#include "slides/TaskpanStaticText.h"

#include "platform/gdi/DC.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

COLORREF GetTaskpanBackColor()
{
    // The windows sit inside a task group, so they take the group's interior colour.
    return CMFCVisualManager::GetInstance()->m_clrTaskGroupBack;
}

COLORREF GetTaskpanTextColor() { return CMFCVisualManager::GetInstance()->m_clrTaskText; }

COLORREF GetTaskpanHeadingColor() { return CMFCVisualManager::GetInstance()->m_clrTaskGroupCaption; }

COLORREF GetTaskpanHighlightColor() { return ::GetSysColor(COLOR_HIGHLIGHT); }

COLORREF GetTaskpanHighlightTextColor() { return ::GetSysColor(COLOR_HIGHLIGHTTEXT); }

HFONT GetTaskpanFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

BEGIN_MESSAGE_MAP(CTaskpanStaticText, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CTaskpanStaticText::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, GetTaskpanBackColor());
    CString strText;
    GetWindowText(strText);
    if (strText.IsEmpty())
        return;
    CDCSaver saved(dc);
    dc.SelectObject(CFont::FromHandle(GetTaskpanFont()));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetTaskpanTextColor());
    dc.DrawText(strText, &rcClient, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
