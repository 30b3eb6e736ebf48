/*
 * Draws toolbar pictures into a 32-bit bitmap and turns the pixels into images with alpha. GDI
 * drawing yields no usable alpha, so it is worked out from the colours: from one drawing on white,
 * or from the same drawing on white and on black. CBarImageFit scales and centres a logical
 * rectangle in the square for as long as it lives.
 */
#include "framework/BarImageSquare.h"

#include <algorithm>

#include "platform/gdi/Dib32.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"

CBarImageSquare::CBarImageSquare(int nSize, COLORREF clrBack) : m_nSize(nSize), m_clrBack(clrBack)
{
    m_hBitmap = lumora::gdi::CreateDib32(nSize, nSize, &m_pBits);
    // On failure m_hOld stays null and IsValid reports false; callers check that before drawing or
    // reading pixels.
    if (m_hBitmap == nullptr || !m_dc.Attach(::CreateCompatibleDC(nullptr)))
        return;
    m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    m_dc.FillSolidRect(0, 0, nSize, nSize, clrBack);
}

CBarImageSquare::~CBarImageSquare()
{
    // A bitmap cannot be deleted while selected into a DC, so the old one is selected back first.
    if (m_dc.GetSafeHdc() != nullptr) {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
    }
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
}

CImageData CBarImageSquare::ToInk() const
{
    CImageData image;
    if (!image.Create(m_nSize, m_nSize))
        return image;
    image.m_bHasAlpha = true;
    for (int i = 0; i < m_nSize * m_nSize; ++i) {
        const DWORD dw = m_pBits[i];
        // The darkest channel decides, so pure red on white (255, 0, 0) becomes fully opaque black
        // and a grey of 240 gets alpha 15.
        const DWORD nLight = std::min({(dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF});
        image.m_arrFrames[0].m_arrPixels[static_cast<size_t>(i)] = (255 - nLight) << 24;
    }
    return image;
}

bool CBarImageSquare::HasInk() const
{
    // COLORREF keeps red in the low byte while the pixels keep blue there, so the channels are
    // swapped before comparing.
    const DWORD dwBack = (DWORD(GetRValue(m_clrBack)) << 16) | (DWORD(GetGValue(m_clrBack)) << 8) | GetBValue(m_clrBack);
    return std::any_of(m_pBits, m_pBits + static_cast<ptrdiff_t>(m_nSize) * m_nSize,
                       [dwBack](DWORD dw) { return (dw & 0xFFFFFF) != dwBack; });
}

CImageData CBarImageSquare::CombinedWith(const CBarImageSquare& overBlack) const
{
    CImageData image;
    if (overBlack.m_nSize != m_nSize || !image.Create(m_nSize, m_nSize))
        return image;
    image.m_bHasAlpha = true;
    for (int i = 0; i < m_nSize * m_nSize; ++i) {
        const DWORD dwWhite = m_pBits[i], dwBlack = overBlack.m_pBits[i];
        DWORD dwOut = 0;
        int nAlpha = 255;
        for (int nShift : {16, 8, 0}) {
            const int nOnWhite = static_cast<int>((dwWhite >> nShift) & 0xFF), nOnBlack = static_cast<int>((dwBlack >> nShift) & 0xFF);
            // A half-covering red reads (255, 127, 127) on white and (128, 0, 0) on black. Each
            // channel differs by 127, so alpha is 128, and red is scaled back to 128 * 255 / 128 =
            // 255.
            nAlpha = std::min(nAlpha, 255 - std::max(0, nOnWhite - nOnBlack));
        }
        for (int nShift : {16, 8, 0}) {
            const int nOnBlack = static_cast<int>((dwBlack >> nShift) & 0xFF);
            const int nColour = nAlpha == 0 ? 0 : std::min(255, nOnBlack * 255 / nAlpha);
            dwOut |= DWORD(nColour) << nShift;
        }
        image.m_arrFrames[0].m_arrPixels[static_cast<size_t>(i)] = dwOut | (DWORD(nAlpha) << 24);
    }
    return image;
}

CBarImageFit::CBarImageFit(CBarImageSquare& square, const RECT& rc, int nMargin)
    : m_pDC(square.DC()), m_nSavedDC(square.DC()->SaveDC()), m_saved(*GetUnitConverter(0))
{
    const int cx = std::max<int>(1, rc.right - rc.left), cy = std::max<int>(1, rc.bottom - rc.top);
    CUnitMapper full;
    full.SetResolution(kScreenDpi, kScreenDpi);
    full.SetZoom(kDefaultZoom);
    const int nSize = square.Size(), nRoom = nSize - 2 * nMargin;
    // The tighter direction sets the zoom, so the proportions are kept.
    const int nZoom = std::min(::MulDiv(nRoom, kDefaultZoom, std::max(1, full.LogicalToDeviceLength(cx, kAxisX))),
                               ::MulDiv(nRoom, kDefaultZoom, std::max(1, full.LogicalToDeviceLength(cy, kAxisY))));
    m_mapper.SetResolution(kScreenDpi, kScreenDpi);
    m_mapper.SetZoom(std::max(1, nZoom));
    SetUnitConverter(m_mapper, 0);
    const int nWidth = m_mapper.LogicalToDeviceLength(cx, kAxisX), nHeight = m_mapper.LogicalToDeviceLength(cy, kAxisY);
    POINT ptOrigin{rc.left, rc.top};
    m_mapper.LogicalToDevicePoints(&ptOrigin, 1);
    // In a square of 32, a width of 20 whose left edge maps to 5 gets origin 6 - 5 = 1 and starts
    // at pixel 6.
    m_pDC->SetViewportOrg((nSize - nWidth) / 2 - ptOrigin.x, (nSize - nHeight) / 2 - ptOrigin.y);
}

CBarImageFit::~CBarImageFit()
{
    // Both the DC state and the shared converter go back to what the constructor found, so nested
    // fits must end in reverse order.
    m_pDC->RestoreDC(m_nSavedDC);
    SetUnitConverter(m_saved, 0);
}
