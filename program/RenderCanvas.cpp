/*
 * Holds a page's pixels in a DIB section that GDI draws on through a memory device context and
 * CopyTo reads directly through m_pBits.
 */
#include "program/RenderCanvas.h"

#include <vector>

#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageData.h"

namespace {

// GDI's white fill leaves the top byte zero, so a pixel 0x00FFFFFF becomes 0xFFFFFFFF in the copy.
constexpr DWORD kOpaque = 0xFF000000u;

} // namespace

CRenderCanvas::CRenderCanvas(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
{
    m_hBitmap = lumora::gdi::CreateDib32(nWidth, nHeight, &m_pBits);
    // Leaving before a device context is attached is what makes IsReady answer FALSE.
    if (m_hBitmap == nullptr || m_pBits == nullptr)
        return;
    m_dc.Attach(::CreateCompatibleDC(nullptr));
    m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    Clear();
}

CRenderCanvas::~CRenderCanvas()
{
    // The old bitmap is selected back first, as GDI does not delete one still selected into a
    // device context.
    if (m_dc.GetSafeHdc() != nullptr) {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
    }
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
}

void CRenderCanvas::Clear()
{
    if (!IsReady())
        return;
    m_dc.FillSolidRect(0, 0, m_nWidth, m_nHeight, RGB(255, 255, 255));
}

// Needs a ready canvas, since m_pBits is read unchecked.
BOOL CRenderCanvas::CopyTo(CImageData& image) const
{
    if (!image.CreateForOverwrite(m_nWidth, m_nHeight))
        return FALSE;
    std::vector<DWORD>& arrPixels = image.m_arrFrames[0].m_arrPixels;
    const size_t nCount = static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight);
    for (size_t i = 0; i < nCount; ++i)
        arrPixels[i] = m_pBits[i] | kOpaque;
    image.m_bHasAlpha = false;
    return TRUE;
}
