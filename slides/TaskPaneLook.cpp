#include "slides/TaskPaneLook.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/SystemMetrics.h"

void FillTaskPaneBackground(CDC* pDC, const CRect& rect)
{
    if (pDC == nullptr || rect.IsRectEmpty())
        return;
    CMFCVisualManager::GetInstance()->OnFillTasksPaneBackground(pDC, rect);
}

HFONT GetTaskPaneFont()
{
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

COLORREF GetTaskPaneTextColour()
{
    return CMFCVisualManager::GetInstance()->GetTaskTextColor(/*bHot=*/FALSE);
}

COLORREF GetTaskPaneHeaderColour()
{
    return CMFCVisualManager::GetInstance()->m_clrTaskGroupCaption;
}

COLORREF GetTaskPaneHighlightFill()
{
    return CMFCVisualManager::GetInstance()->m_clrMenuHighlight;
}

COLORREF GetTaskPaneHighlightText()
{
    return ::GetSysColor(COLOR_HIGHLIGHTTEXT);
}
