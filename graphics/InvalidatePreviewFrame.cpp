/*
 * Repaints one control's rectangle, in the page's client coordinates; a null page, missing window
 * or empty rectangle ends it quietly.
 */
#include "graphics/InvalidatePreviewFrame.h"

#include "graphics/PropertyPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "platform/ui/Wnd.h"

void InvalidatePreviewFrame(CWnd* pPage)
{
    if (!pPage || !pPage->m_hWnd)
        return;
    const CRect rc = property_pages::ControlRect(pPage->m_hWnd, IDC_COMMON_LABEL_FIRST);
    if (rc.IsRectEmpty())
        return;
    pPage->InvalidateRect(&rc, /*bErase=*/TRUE);
}
