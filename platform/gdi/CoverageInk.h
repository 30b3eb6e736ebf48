#pragma once
// One solid colour painted through coverage (0..255 a pixel) into 0x00RRGGBB pixels, as cairo
// composites a solid source, so that coverage worked out by either rasterizer paints the pixels
// cairo would have painted.

#include <algorithm>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

namespace coverageink {

// x * a / 255 rounded, on the two bytes 0x00FF00FF of x at once.
inline DWORD MulPair(DWORD x, DWORD a)
{
    const DWORD t = (x & 0x00FF00FFu) * a + 0x007F007Fu;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline BYTE MulByte(DWORD x, DWORD a)
{
    const DWORD t = x * a + 0x80;
    return BYTE((t + (t >> 8)) >> 8);
}

}  // namespace coverageink

// Paints one colour through coverage as cairo composites a solid source: an opaque colour is
// mixed with the pixel by the coverage; a translucent one goes over it. The spare byte stays.
class CCoverageInk {
public:
    explicit CCoverageInk(const Color& color)
    {
        const DWORD a = color.GetA();
        m_bOpaque = a == 255;
        m_dwColor = DWORD(color.GetR()) << 16 | DWORD(color.GetG()) << 8 | color.GetB();
        // cairo premultiplies in 16 bits and pixman keeps the top 8.
        auto premultiply = [a](BYTE c) { return DWORD(int(c / 255.0 * (a / 255.0) * 65535.0 + 0.5) >> 8); };
        m_dwPremultiplied = premultiply(color.GetR()) << 16 | premultiply(color.GetG()) << 8 | premultiply(color.GetB());
        m_nAlpha = a;
    }

    void Paint(DWORD* pPixel, BYTE coverage) const
    {
        using coverageink::MulByte;
        using coverageink::MulPair;
        if (coverage == 0)
            return;
        const DWORD spare = *pPixel & 0xFF000000u;
        if (m_bOpaque) {
            if (coverage == 255) {
                *pPixel = spare | m_dwColor;
                return;
            }
            const DWORD inverse = 255u - coverage, dest = *pPixel;
            const DWORD low = MulPair(m_dwColor, coverage) + MulPair(dest, inverse);
            const DWORD high = MulPair(m_dwColor >> 8, coverage) + MulPair(dest >> 8, inverse);
            *pPixel = spare | ((low | high << 8) & 0x00FFFFFFu);
            return;
        }
        const DWORD sourceAlpha = MulByte(m_nAlpha, coverage);
        const DWORD keep = 255u - sourceAlpha, dest = *pPixel;
        DWORD result = spare;
        for (int shift = 0; shift <= 16; shift += 8) {
            const DWORD source = MulByte((m_dwPremultiplied >> shift) & 0xFF, coverage);
            result |= std::min<DWORD>(255, source + MulByte((dest >> shift) & 0xFF, keep)) << shift;
        }
        *pPixel = result;
    }

    // Paints pixels [0, nCount) of pRow through the coverage of each.
    void PaintRun(DWORD* pRow, const BYTE* pCoverage, int nCount) const
    {
        for (int i = 0; i < nCount; ++i)
            Paint(pRow + i, pCoverage[i]);
    }

private:
    bool m_bOpaque = true;
    DWORD m_dwColor = 0;
    DWORD m_dwPremultiplied = 0;
    DWORD m_nAlpha = 255;
};

}  // namespace Gdiplus
