#include "slides/TaskpanStaticText.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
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

HBRUSH GetTaskpanBackBrush()
{
    // One brush for the look in use, made again when the look's colour changes. It lives for
    // the run: freeing it from a static destructor could outlast the handle table.
    static HBRUSH s_hbrBack = nullptr;
    static COLORREF s_clrBack = CLR_INVALID;
    const COLORREF clr = GetTaskpanBackColor();
    if (s_hbrBack == nullptr || clr != s_clrBack) {
        if (s_hbrBack != nullptr)
            ::DeleteObject(s_hbrBack);
        s_hbrBack = ::CreateSolidBrush(clr);
        s_clrBack = clr;
    }
    return s_hbrBack;
}

HBRUSH GetTaskpanCtlColor(CDC* pDC, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_DLG && nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_BTN)
        return nullptr;
    pDC->SetBkColor(GetTaskpanBackColor());
    pDC->SetTextColor(GetTaskpanTextColor());
    return GetTaskpanBackBrush();
}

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
