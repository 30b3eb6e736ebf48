/*
 * Supplies the colours, font and brush that the pane's windows paint with. Four of the colours are
 * read from the current visual manager at each call, so a change of look shows at the next paint;
 * the highlight text is a system colour and the font a stock object. GetTaskPaneCtlColour combines
 * the others for dialogs.
 */
#include "slides/TaskPaneLook.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

COLORREF GetTaskPaneBackColour()
{
    return CMFCVisualManager::GetInstance()->m_clrTaskGroupBack;
}

void FillTaskPaneBackground(CDC* pDC, const CRect& rect)
{
    if (pDC == nullptr || rect.IsRectEmpty())
        return;
    CMFCVisualManager::GetInstance()->OnFillTasksGroupInterior(pDC, rect, /*bSpecial=*/FALSE);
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

HBRUSH GetTaskPaneBackBrush()
{
    // One brush for the look in use, made again when the look's colour changes. It lives for
    // the run: freeing it from a static destructor could outlast the handle table.
    static HBRUSH s_hbrBack = nullptr;
    static COLORREF s_clrBack = CLR_INVALID;
    const COLORREF clr = GetTaskPaneBackColour();
    // Callers must ask again for each use: once the colour differs, the brush handed out earlier
    // is deleted.
    if (s_hbrBack == nullptr || clr != s_clrBack) {
        if (s_hbrBack != nullptr)
            ::DeleteObject(s_hbrBack);
        s_hbrBack = ::CreateSolidBrush(clr);
        s_clrBack = clr;
    }
    return s_hbrBack;
}

HBRUSH GetTaskPaneCtlColour(CDC* pDC, UINT nCtlColor)
{
    // Null tells the caller to use its default handling; pDC is left untouched then and must be
    // valid otherwise.
    if (nCtlColor != CTLCOLOR_DLG && nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_BTN)
        return nullptr;
    pDC->SetBkColor(GetTaskPaneBackColour());
    pDC->SetTextColor(GetTaskPaneTextColour());
    return GetTaskPaneBackBrush();
}
