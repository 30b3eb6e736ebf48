/*
 * Redirects a window's painting into an off-screen bitmap and copies it back on destruction, with
 * m_bMemDC set only once the whole setup has worked.
 */
#include "platform/ui/MemDC.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Wnd.h"

CMemDC::CMemDC(CDC& dc, CWnd* pWnd) : m_dc(dc)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    pWnd->GetClientRect(&m_rect);
    if (m_rect.IsRectEmpty() || !m_dcMemory.CreateCompatibleDC(&dc)
        || !m_bitmap.CreateCompatibleBitmap(&dc, m_rect.Width(), m_rect.Height()))
        return;
    m_pOldBitmap = m_dcMemory.SelectObject(&m_bitmap);
    m_bMemDC = TRUE;
}

CMemDC::~CMemDC()
{
    if (!m_bMemDC)
        return;
    CRect rcCopy;
    const int nClip = m_dc.GetClipBox(&rcCopy);
    // Here the whole buffer is copied and the target's own clipping limits it.
    if (nClip == COMPLEXREGION || rcCopy.IsRectEmpty())
        rcCopy = m_rect;
    else
        rcCopy.IntersectRect(&rcCopy, &m_rect);
    m_dc.BitBlt(rcCopy.left, rcCopy.top, rcCopy.Width(), rcCopy.Height(), &m_dcMemory, rcCopy.left, rcCopy.top, SRCCOPY);
    // m_bitmap must not be selected any more when the members are destroyed.
    m_dcMemory.SelectObject(m_pOldBitmap);
}
