/*
 * Keeps one drawer and its user pointer for the whole program, and passes a sample on only while a
 * drawer is set.
 */
#include "graphics/PreviewSampleSite.h"

#include "platform/gdi/DC.h"

namespace preview_sample_site {

PreviewSampleDrawer g_pfnDrawer = nullptr;
void* g_pUser = nullptr;

} // namespace preview_sample_site

void SetPreviewSampleDrawer(PreviewSampleDrawer pfnDrawer, void* pUser)
{
    preview_sample_site::g_pfnDrawer = pfnDrawer;
    // Clearing the drawer drops the user pointer too, so no stale one stays behind.
    preview_sample_site::g_pUser = pfnDrawer != nullptr ? pUser : nullptr;
}

BOOL DrawPreviewSampleOutside(PreviewSample kind, CDC* pDC, const RECT& rcSample, const void* pStyle)
{
    using namespace preview_sample_site;
    if (g_pfnDrawer == nullptr || pDC == nullptr || pStyle == nullptr)
        return FALSE;
    return g_pfnDrawer(kind, pDC->m_hDC, rcSample, pStyle, g_pUser);
}
