// Block transfers: BitBlt, StretchBlt, PatBlt, MaskBlt, TransparentBlt, AlphaBlend and the DIB
// transfers. Each works row by row: the source row is mapped (stretched, mirrored, converted
// between mono and colour) into a scratch row, then combined with the pattern and destination by
// the ternary operation over the visible pieces of the destination row.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gdi/BitmapData.h"
#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/Rop3.h"
#include "platform/gdi/SaturatedMath.h"

namespace gdiblits {

struct BlitSource {
    const CPixelBuffer* pBuffer = nullptr;
    bool bMono = false;
    DWORD dwBk = 0xFFFFFF;  // the source DC's background colour as a pixel
};

struct BlitMask {
    const CBitmapData* pBitmap = nullptr;
    int x = 0;
    int y = 0;
    BYTE nBackIndex = 0xAA;
};

// A device rectangle with the direction of each axis, in 64 bits: a metafile may give corners
// at both ends of the int range.
struct BlitRect {
    std::int64_t x, y, w, h;  // w, h > 0
    bool bMirrorX, bMirrorY;
};

BlitRect Normalize(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy)
{
    BlitRect r{x, y, cx, cy, false, false};
    if (cx < 0) {
        r.x = x + cx + 1;
        r.w = -cx;
        r.bMirrorX = true;
    }
    if (cy < 0) {
        r.y = y + cy + 1;
        r.h = -cy;
        r.bMirrorY = true;
    }
    return r;
}

// The source range [first, end) that destination index j of n covers in a source run of m; m
// lies within a surface, so the products fit in 64 bits.
inline void MapRange(std::int64_t j, std::int64_t n, std::int64_t m, bool bMirror, int& nFirst, int& nEnd)
{
    const std::int64_t jj = bMirror ? n - 1 - j : j;
    // An unstretched run maps one to one: no division for each row of a plain copy.
    if (m == n) {
        nFirst = int(jj);
        nEnd = int(jj + 1);
        return;
    }
    nFirst = int(jj * m / n);
    nEnd = int((jj + 1) * m / n);
    if (nEnd <= nFirst)
        nEnd = nFirst + 1;
}

DWORD Combine(const DWORD* pPixels, int nCount, int nStretchMode)
{
    if (nCount == 1 || nStretchMode == COLORONCOLOR)
        return pPixels[0];
    if (nStretchMode == BLACKONWHITE || nStretchMode == WHITEONBLACK) {
        DWORD r = pPixels[0];
        for (int i = 1; i < nCount; ++i)
            r = nStretchMode == BLACKONWHITE ? r & pPixels[i] : r | pPixels[i];
        return r;
    }
    DWORD sum[4] = {0, 0, 0, 0};
    for (int i = 0; i < nCount; ++i)
        for (int c = 0; c < 4; ++c)
            sum[c] += (pPixels[i] >> (8 * c)) & 0xFF;
    DWORD r = 0;
    for (int c = 0; c < 4; ++c)
        r |= ((sum[c] + DWORD(nCount) / 2) / DWORD(nCount)) << (8 * c);
    return r;
}

class CBlitter {
public:
    CBlitter(CRasterTarget& target, const BlitRect& dest, const BlitSource* pSource, const BlitRect& src, BYTE nIndex,
             const CInk* pPattern, const BlitMask* pMask)
        : m_target(target), m_dest(dest), m_pSource(pSource), m_src(src), m_nIndex(nIndex), m_pPattern(pPattern),
          m_pMask(pMask)
    {
        const CDCData& dc = target.DC();
        m_nStretchMode = dc.m_state.m_nStretchMode;
        m_bDestMono = target.IsMono();
        m_dwText = ResolveColor(dc, dc.m_state.m_crText);
        m_dwBk = ResolveColor(dc, dc.m_state.m_crBk);
    }

    void Run()
    {
        // Only the destination pixels inside the clip box are mapped and combined, so the cost
        // follows what the target holds, not how far the rectangle reaches.
        const RECT& rcClip = m_target.ClipBox();
        const std::int64_t y0 = std::max<std::int64_t>(m_dest.y, rcClip.top);
        const std::int64_t y1 = std::min<std::int64_t>(m_dest.y + m_dest.h, rcClip.bottom);
        const std::int64_t x0 = std::max<std::int64_t>(m_dest.x, rcClip.left);
        const std::int64_t x1 = std::min<std::int64_t>(m_dest.x + m_dest.w, rcClip.right);
        if (y0 >= y1 || x0 >= x1)
            return;
        m_nVisibleX = int(x0);
        m_nVisibleW = int(x1 - x0);
        m_nVisibleOffset = x0 - m_dest.x;
        m_arrSource.resize(std::size_t(m_nVisibleW));
        m_arrPattern.resize(std::size_t(m_nVisibleW));
        m_arrScratch.resize(std::size_t(m_nVisibleW));
        if (m_pMask)
            m_arrFore.resize(std::size_t(m_nVisibleW));
        // Copies within one surface go in the order that reads each source row before it is overwritten.
        const bool bSameSurface = m_pSource && m_pSource->pBuffer == &m_target.Buffer();
        if (!bSameSurface && BlitWhole(int(y0), int(y1)))
            return;
        const bool bUpward = bSameSurface && m_dest.y > m_src.y;
        for (int n = 0; n < int(y1 - y0); ++n)
            BlitRow(bUpward ? int(y1) - 1 - n : int(y0) + n);
    }

private:
    // Whole rows of one surface laid end to end, from another laid out alike, with nothing that
    // differs from row to row (a single clip rectangle, no pattern, mask, stretch or conversion):
    // the operation runs over all of them at once, as it would row by row. A plain copy stays
    // row by row: one copy of a whole large surface would go past the caches.
    bool BlitWhole(int y0, int y1)
    {
        constexpr BYTE kCopyIndex = 0xCC;
        if (!m_pSource || m_pMask || m_pPattern || m_nIndex == kCopyIndex || y1 - y0 < 2 ||
            m_target.ClipRects().size() != 1)
            return false;
        if (m_src.w != m_dest.w || m_src.h != m_dest.h || m_src.bMirrorX != m_dest.bMirrorX ||
            m_src.bMirrorY != m_dest.bMirrorY || m_pSource->bMono != m_bDestMono)
            return false;
        CPixelBuffer& dest = m_target.Buffer();
        const CPixelBuffer& src = *m_pSource->pBuffer;
        const int nWidth = dest.Width();
        if (m_nVisibleX != 0 || m_nVisibleW != nWidth || src.Width() != nWidth ||
            m_src.x + m_nVisibleOffset != 0 || std::int64_t(nWidth) * (y1 - y0) > INT32_MAX)
            return false;
        const std::int64_t ySource = y0 - m_dest.y + m_src.y;
        if (m_src.bMirrorY || ySource < 0 || ySource + (y1 - y0) > src.Height())
            return false;
        DWORD* pDest = dest.Row(y0);
        const DWORD* pSource = src.Row(int(ySource));
        if (dest.Row(y0 + 1) != pDest + nWidth || src.Row(int(ySource) + 1) != pSource + nWidth)
            return false;
        Rop3Row(m_nIndex, pDest, pSource, nullptr, nWidth * (y1 - y0));
        return true;
    }

    const DWORD* SourceRow(int yDest)
    {
        if (!m_pSource)
            return nullptr;
        const CPixelBuffer& src = *m_pSource->pBuffer;
        int r0, r1;
        MapRange(yDest - m_dest.y, m_dest.h, m_src.h, m_src.bMirrorY != m_dest.bMirrorY, r0, r1);
        r0 += m_src.y;
        r1 += m_src.y;
        const bool bStretchX = m_src.w != m_dest.w || m_src.bMirrorX != m_dest.bMirrorX;
        const int nRows = m_nStretchMode == COLORONCOLOR ? 1 : r1 - r0;
        DWORD* pOut = m_arrSource.data();
        const bool bConvert = m_pSource->bMono != m_bDestMono;
        if (!bStretchX && nRows == 1 && !bConvert && &src != &m_target.Buffer())
            return src.Row(r0) + m_src.x + m_nVisibleOffset;  // read in place: the common plain copy
        if (!bStretchX && nRows == 1) {
            std::memcpy(pOut, src.Row(r0) + m_src.x + m_nVisibleOffset, std::size_t(m_nVisibleW) * 4);
        } else {
            DWORD arrBlock[64];
            for (std::int64_t j = m_nVisibleOffset; j < m_nVisibleOffset + m_nVisibleW; ++j) {
                int c0, c1;
                MapRange(j, m_dest.w, m_src.w, m_src.bMirrorX != m_dest.bMirrorX, c0, c1);
                if (m_nStretchMode == COLORONCOLOR)
                    c1 = c0 + 1;
                int nCount = 0;
                for (int r = r0; r < r0 + nRows && nCount < 64; ++r)
                    for (int c = c0; c < c1 && nCount < 64; ++c)
                        arrBlock[nCount++] = src.Row(r)[m_src.x + c];
                pOut[std::size_t(j - m_nVisibleOffset)] = Combine(arrBlock, nCount, m_nStretchMode);
            }
        }
        ConvertSource(pOut, m_nVisibleW);
        return pOut;
    }

    // Mono sources take the destination's text and background colours; colour sources going to
    // a mono destination become white where they match the source's background colour.
    void ConvertSource(DWORD* p, int n) const
    {
        if (m_pSource->bMono && !m_bDestMono) {
            for (int i = 0; i < n; ++i)
                p[i] = (p[i] & 0xFFFFFF) ? m_dwBk : m_dwText;
        } else if (!m_pSource->bMono && m_bDestMono) {
            for (int i = 0; i < n; ++i)
                p[i] = (p[i] & 0xFFFFFF) == (m_pSource->dwBk & 0xFFFFFF) ? 0xFFFFFF : 0;
        }
    }

    bool MaskBit(std::int64_t x, std::int64_t y) const
    {
        const CBitmapData& mask = *m_pMask->pBitmap;
        const std::int64_t mx = m_pMask->x + x, my = m_pMask->y + y;
        if (mx < 0 || my < 0 || mx >= mask.m_nWidth || my >= mask.m_nHeight)
            return true;
        return (mask.RowFromTop(int(my))[mx >> 3] >> (7 - (mx & 7))) & 1;
    }

    void BlitRow(int y)
    {
        const DWORD* pSource = SourceRow(y);
        const DWORD* pPattern = nullptr;
        if (m_pPattern) {
            m_pPattern->ColorsOfRow(m_arrPattern.data(), y, m_nVisibleX, m_nVisibleW);
            pPattern = m_arrPattern.data();
        }
        DWORD* pRow = m_target.Buffer().Row(y);
        m_target.ForEachVisible(y, m_nVisibleX, m_nVisibleX + m_nVisibleW, [&](int a, int b) {
            const std::int64_t o = a - m_dest.x;
            const int v = a - m_nVisibleX;
            const DWORD* s = pSource ? pSource + v : nullptr;
            const DWORD* p = pPattern ? pPattern + v : nullptr;
            if (!m_pMask) {
                Rop3Row(m_nIndex, pRow + a, s, p, b - a);
                return;
            }
            DWORD* pBack = m_arrScratch.data();
            std::memcpy(pBack, pRow + a, std::size_t(b - a) * 4);
            Rop3Row(m_pMask->nBackIndex, pBack, s, p, b - a);
            DWORD* pFore = m_arrFore.data();
            std::memcpy(pFore, pRow + a, std::size_t(b - a) * 4);
            Rop3Row(m_nIndex, pFore, s, p, b - a);
            for (int i = 0; i < b - a; ++i)
                pRow[a + i] = MaskBit(o + i, y - m_dest.y) ? pFore[i] : pBack[i];
        });
    }

    CRasterTarget& m_target;
    BlitRect m_dest;
    const BlitSource* m_pSource;
    BlitRect m_src;
    BYTE m_nIndex;
    const CInk* m_pPattern;
    const BlitMask* m_pMask;
    int m_nStretchMode = BLACKONWHITE;
    bool m_bDestMono = false;
    DWORD m_dwText = 0;
    DWORD m_dwBk = 0xFFFFFF;
    // The destination columns inside the clip box: first device x, count, and offset from m_dest.x.
    int m_nVisibleX = 0;
    int m_nVisibleW = 0;
    std::int64_t m_nVisibleOffset = 0;
    std::vector<DWORD> m_arrSource, m_arrPattern, m_arrScratch, m_arrFore;
};

// Clips the source rectangle to its surface and moves the destination with it (unstretched copies).
bool ClipToSource(BlitRect& dest, BlitRect& src, const CPixelBuffer& buffer)
{
    if (src.w != dest.w || src.h != dest.h || src.bMirrorX != dest.bMirrorX || src.bMirrorY != dest.bMirrorY) {
        // Stretched: source pixels outside the surface are not read; the rectangle is refused.
        return src.x >= 0 && src.y >= 0 && src.x + src.w <= buffer.Width() && src.y + src.h <= buffer.Height();
    }
    const std::int64_t dl = std::max<std::int64_t>(0, -src.x), dt = std::max<std::int64_t>(0, -src.y);
    src.x += dl; dest.x += dl; src.w -= dl; dest.w -= dl;
    src.y += dt; dest.y += dt; src.h -= dt; dest.h -= dt;
    const std::int64_t dr = std::max<std::int64_t>(0, src.x + src.w - buffer.Width());
    const std::int64_t db = std::max<std::int64_t>(0, src.y + src.h - buffer.Height());
    src.w -= dr; dest.w -= dr;
    src.h -= db; dest.h -= db;
    return src.w > 0 && src.h > 0;
}

BOOL Transfer(HDC hDest, int x, int y, int cx, int cy, const BlitSource* pSource, CDCData* pSourceDC, int xSrc, int ySrc,
              int cxSrc, int cySrc, DWORD dwRop, const BlitMask* pMask)
{
    CDCData* pDC = LookupDC(hDest);
    if (!pDC)
        return FALSE;
    const BYTE nIndex = Rop3Index(dwRop);
    const BYTE nBack = pMask ? pMask->nBackIndex : nIndex;
    const bool bNeedsSource = Rop3UsesSource(nIndex) || Rop3UsesSource(nBack);
    const bool bNeedsPattern = Rop3UsesPattern(nIndex) || Rop3UsesPattern(nBack);
    if (bNeedsSource && !pSource)
        return FALSE;
    // Device rectangles.
    const POINT d0 = pDC->ToDevice(x, y), d1 = pDC->ToDevice(SaturatedSum(x, cx), SaturatedSum(y, cy));
    BlitRect dest = Normalize(d0.x, d0.y, std::int64_t(d1.x) - d0.x, std::int64_t(d1.y) - d0.y);
    if (d1.x == d0.x || d1.y == d0.y)
        return TRUE;
    BlitRect src{0, 0, dest.w, dest.h, false, false};
    if (bNeedsSource) {
        POINT s0{xSrc, ySrc}, s1{SaturatedSum(xSrc, cxSrc), SaturatedSum(ySrc, cySrc)};
        if (pSourceDC) {
            s0 = pSourceDC->ToDevice(s0);
            s1 = pSourceDC->ToDevice(s1);
        }
        if (s1.x == s0.x || s1.y == s0.y)
            return TRUE;
        src = Normalize(s0.x, s0.y, std::int64_t(s1.x) - s0.x, std::int64_t(s1.y) - s0.y);
        // Mirroring comes from the two directions together; keep it on the source side.
        src.bMirrorX = src.bMirrorX != dest.bMirrorX;
        src.bMirrorY = src.bMirrorY != dest.bMirrorY;
        dest.bMirrorX = dest.bMirrorY = false;
        if (!ClipToSource(dest, src, *pSource->pBuffer))
            return TRUE;
    }
    CRasterTarget target(*pDC);
    if (!target.IsValid())
        return TRUE;
    CInk pattern;
    if (bNeedsPattern) {
        pattern = MakeBrushInk(*pDC, nullptr);
        if (pattern.IsNone())
            return TRUE;
    }
    CBlitter blitter(target, dest, bNeedsSource ? pSource : nullptr, src, nIndex, bNeedsPattern ? &pattern : nullptr, pMask);
    blitter.Run();
    return TRUE;
}

bool SourceOf(HDC hSrc, BlitSource& source, CDCData*& pSourceDC)
{
    pSourceDC = LookupDC(hSrc);
    if (!pSourceDC)
        return false;
    source.pBuffer = pSourceDC->Target();
    if (!source.pBuffer || source.pBuffer->IsEmpty())
        return false;
    if (CBitmapData* pBitmap = pSourceDC->SelectedBitmap(); pBitmap && pBitmap->HasShadow())
        pBitmap->LoadShadow();
    source.bMono = pSourceDC->IsMonoTarget();
    source.dwBk = CPixelBuffer::FromColorRef(pSourceDC->m_state.m_crBk & 0xFFFFFF);
    return true;
}

}  // namespace gdiblits

BOOL StretchBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, int cxSrc, int cySrc, DWORD dwRop)
{
    gdiblits::BlitSource source;
    CDCData* pSourceDC = nullptr;
    const bool bHasSource = hSrc && gdiblits::SourceOf(hSrc, source, pSourceDC);
    if (Rop3UsesSource(Rop3Index(dwRop)) && !bHasSource)
        return FALSE;
    return gdiblits::Transfer(hDest, x, y, cx, cy, bHasSource ? &source : nullptr, pSourceDC, xSrc, ySrc, cxSrc, cySrc,
                              dwRop, nullptr);
}

BOOL BitBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, DWORD dwRop)
{
    // The source extent in its own logical units matches the destination's in device pixels.
    CDCData* pDest = LookupDC(hDest);
    CDCData* pSrc = LookupDC(hSrc);
    int cxSrc = cx, cySrc = cy;
    if (pDest && pSrc && !(pDest->IsIdentityScale() && pSrc->IsIdentityScale())) {
        const double sx = pDest->ScaleX() / pSrc->ScaleX(), sy = pDest->ScaleY() / pSrc->ScaleY();
        cxSrc = int(std::lround(cx * sx));
        cySrc = int(std::lround(cy * sy));
    }
    return StretchBlt(hDest, x, y, cx, cy, hSrc, xSrc, ySrc, cxSrc, cySrc, dwRop);
}

BOOL PatBlt(HDC hDC, int x, int y, int cx, int cy, DWORD dwRop)
{
    if (Rop3UsesSource(Rop3Index(dwRop)))
        return FALSE;
    return gdiblits::Transfer(hDC, x, y, cx, cy, nullptr, nullptr, 0, 0, cx, cy, dwRop, nullptr);
}

BOOL MaskBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, HBITMAP hMask, int xMask, int yMask,
             DWORD dwRop)
{
    const BYTE nFore = Rop3Index(dwRop);
    const BYTE nBack = BYTE(dwRop >> 24);
    if (!hMask)
        return BitBlt(hDest, x, y, cx, cy, hSrc, xSrc, ySrc, dwRop & 0x00FFFFFF);
    const CBitmapData* pMask = LookupBitmap(hMask);
    if (!pMask || pMask->BitCount() != 1)
        return FALSE;
    gdiblits::BlitSource source;
    CDCData* pSourceDC = nullptr;
    const bool bHasSource = hSrc && gdiblits::SourceOf(hSrc, source, pSourceDC);
    if ((Rop3UsesSource(nFore) || Rop3UsesSource(nBack)) && !bHasSource)
        return FALSE;
    const gdiblits::BlitMask mask{pMask, xMask, yMask, nBack};
    return gdiblits::Transfer(hDest, x, y, cx, cy, bHasSource ? &source : nullptr, pSourceDC, xSrc, ySrc, cx, cy, dwRop, &mask);
}

namespace gdiblits {

// Runs fn(pDestPixel, sourcePixel) over the stretched rectangle, clipped; used by the blends.
template <typename Fn>
BOOL ForEachStretched(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, int cxSrc, int cySrc, Fn fn)
{
    CDCData* pDC = LookupDC(hDest);
    BlitSource source;
    CDCData* pSourceDC = nullptr;
    if (!pDC || !SourceOf(hSrc, source, pSourceDC) || cx < 0 || cy < 0 || cxSrc < 0 || cySrc < 0)
        return FALSE;
    const POINT d0 = pDC->ToDevice(x, y), d1 = pDC->ToDevice(SaturatedSum(x, cx), SaturatedSum(y, cy));
    const POINT s0 = pSourceDC->ToDevice(xSrc, ySrc);
    const POINT s1 = pSourceDC->ToDevice(SaturatedSum(xSrc, cxSrc), SaturatedSum(ySrc, cySrc));
    BlitRect dest = Normalize(d0.x, d0.y, std::int64_t(d1.x) - d0.x, std::int64_t(d1.y) - d0.y);
    BlitRect src = Normalize(s0.x, s0.y, std::int64_t(s1.x) - s0.x, std::int64_t(s1.y) - s0.y);
    if (dest.w == 0 || dest.h == 0 || src.w == 0 || src.h == 0)
        return TRUE;
    // The source rectangle must lie within its surface.
    const CPixelBuffer& buffer = *source.pBuffer;
    if (src.x < 0 || src.y < 0 || src.x + src.w > buffer.Width() || src.y + src.h > buffer.Height())
        return FALSE;
    CRasterTarget target(*pDC);
    if (!target.IsValid())
        return TRUE;
    const RECT& rcClip = target.ClipBox();
    const bool bSame = src.w == dest.w && src.h == dest.h;
    const int yFirst = int(std::max<std::int64_t>(dest.y, rcClip.top));
    const int yEnd = int(std::min<std::int64_t>(dest.y + dest.h, rcClip.bottom));
    const int xFirst = int(std::max<std::int64_t>(dest.x, rcClip.left));
    const int xEnd = int(std::min<std::int64_t>(dest.x + dest.w, rcClip.right));
    if (xFirst >= xEnd)
        return TRUE;
    for (int yy = yFirst; yy < yEnd; ++yy) {
        int r0, r1;
        MapRange(yy - dest.y, dest.h, src.h, false, r0, r1);
        const DWORD* pSource = buffer.Row(int(src.y) + r0) + src.x;
        DWORD* pRow = target.Buffer().Row(yy);
        target.ForEachVisible(yy, xFirst, xEnd, [&](int a, int b) {
            if (bSame) {
                fn(pRow + a, pSource + (a - dest.x), b - a);
                return;
            }
            for (int xx = a; xx < b; ++xx) {
                int c0, c1;
                MapRange(xx - dest.x, dest.w, src.w, false, c0, c1);
                fn(pRow + xx, pSource + c0, 1);
            }
        });
    }
    return TRUE;
}

// Both 8-bit lanes of a 0x00XX00YY pair multiplied by a and divided by 255 with rounding; a lane
// product stays within 16 bits, so two channels go in one 32-bit word.
inline DWORD ScalePairs(DWORD pairs, DWORD a)
{
    DWORD x = pairs * a + 0x00800080;
    return ((x + ((x >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

inline DWORD ScalePixel(DWORD p, DWORD a)
{
    return ScalePairs(p & 0x00FF00FF, a) | (ScalePairs((p >> 8) & 0x00FF00FF, a) << 8);
}

// (s * a + d * (255 - a)) / 255 for every channel.
inline DWORD MixPixel(DWORD s, DWORD d, DWORD a)
{
    auto mix = [a](DWORD sp, DWORD dp) {
        DWORD x = sp * a + dp * (255 - a) + 0x00800080;
        return ((x + ((x >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    };
    return mix(s & 0x00FF00FF, d & 0x00FF00FF) | (mix((s >> 8) & 0x00FF00FF, (d >> 8) & 0x00FF00FF) << 8);
}

// Adds two pixels channel by channel, each channel held at 255.
inline DWORD AddSaturated(DWORD a, DWORD b)
{
    const DWORD rb = (a & 0x00FF00FF) + (b & 0x00FF00FF);
    const DWORD ag = ((a >> 8) & 0x00FF00FF) + ((b >> 8) & 0x00FF00FF);
    const DWORD rbSat = (rb | (0x01000100 - ((rb >> 8) & 0x00010001))) & 0x00FF00FF;
    const DWORD agSat = (ag | (0x01000100 - ((ag >> 8) & 0x00010001))) & 0x00FF00FF;
    return rbSat | (agSat << 8);
}

// The premultiplied source laid over the destination four pixels at a time, with the same
// rounding as ScalePixel and AddSaturated; returns how many pixels it did (a multiple of 4).
inline int OverPremultipliedWide(DWORD* d, const DWORD* s, int n)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i v255 = _mm_set1_epi16(255);
    const __m128i v128 = _mm_set1_epi16(128);
    // (x + (x >> 8)) >> 8 of a 16-bit x is the high half of x * 257.
    const __m128i v257 = _mm_set1_epi16(257);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // 255 - alpha of each source pixel, spread over its four 16-bit lanes.
        __m128i alpha = _mm_srli_epi32(src, 24);
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i alphaLo = _mm_sub_epi16(v255, _mm_unpacklo_epi32(alpha, alpha));
        const __m128i alphaHi = _mm_sub_epi16(v255, _mm_unpackhi_epi32(alpha, alpha));
        auto scale = [&](__m128i dst16, __m128i inv) {
            return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(dst16, inv), v128), v257);
        };
        const __m128i lo = scale(_mm_unpacklo_epi8(dst, zero), alphaLo);
        const __m128i hi = scale(_mm_unpackhi_epi8(dst, zero), alphaHi);
        const __m128i scaled = _mm_packus_epi16(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(src, scaled));
    }
    return i;
#else
    return 0;
#endif
}

}  // namespace gdiblits

BOOL TransparentBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, int cxSrc, int cySrc,
                    UINT crTransparent)
{
    const DWORD dwKey = CPixelBuffer::FromColorRef(crTransparent & 0xFFFFFF);
    return gdiblits::ForEachStretched(hDest, x, y, cx, cy, hSrc, xSrc, ySrc, cxSrc, cySrc,
                                      [dwKey](DWORD* d, const DWORD* s, int n) {
                                          for (int i = 0; i < n; ++i)
                                              if ((s[i] & 0xFFFFFF) != dwKey)
                                                  d[i] = s[i];
                                      });
}

BOOL AlphaBlend(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, int cxSrc, int cySrc,
                BLENDFUNCTION blend)
{
    if (blend.BlendOp != AC_SRC_OVER || hDest == hSrc)
        return FALSE;
    const DWORD nConst = blend.SourceConstantAlpha;
    const bool bPerPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    return gdiblits::ForEachStretched(
        hDest, x, y, cx, cy, hSrc, xSrc, ySrc, cxSrc, cySrc, [nConst, bPerPixel](DWORD* d, const DWORD* s, int n) {
            if (!bPerPixel) {
                // Every channel, the spare byte too, moves towards the source by the constant.
                for (int i = 0; i < n; ++i)
                    d[i] = gdiblits::MixPixel(s[i], d[i], nConst);
                return;
            }
            // The source is premultiplied: scaled by the constant, then laid over the destination.
            // Branch-free: an opaque source scales the destination by 0, a clear one by 255.
            if (nConst == 255) {
                const int nDone = gdiblits::OverPremultipliedWide(d, s, n);
                for (int i = nDone; i < n; ++i)
                    d[i] = gdiblits::AddSaturated(s[i], gdiblits::ScalePixel(d[i], 255 - (s[i] >> 24)));
                return;
            }
            for (int i = 0; i < n; ++i) {
                const DWORD sp = gdiblits::ScalePixel(s[i], nConst);
                d[i] = gdiblits::AddSaturated(sp, gdiblits::ScalePixel(d[i], 255 - (sp >> 24)));
            }
        });
}

namespace gdiblits {

// Decodes a caller's DIB into a top-down 32-bit buffer.
bool DecodeDib(const void* pBits, const BITMAPINFO* pbmi, UINT nUsage, UINT nStartScan, UINT nScanLines, CPixelBuffer& out)
{
    if (!pBits || !pbmi)
        return false;
    CDibFormat format;
    if (!format.InitFromInfo(pbmi, nUsage))
        return false;
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    const int nWidth = h.biWidth, nHeight = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const std::int64_t nStride = CPixelBuffer::StrideFor(h.biBitCount, nWidth);
    if (nWidth <= 0 || nHeight <= 0 || nStride <= 0 || !out.Create(nWidth, nHeight, RowOrder::TopDown))
        return false;
    const bool bTopDown = h.biHeight < 0;
    const UINT nLines = nStartScan >= UINT(nHeight) ? 0 : std::min<UINT>(nScanLines, UINT(nHeight) - nStartScan);
    const BYTE* pIn = static_cast<const BYTE*>(pBits);
    for (UINT i = 0; i < nLines; ++i) {
        const int nScan = int(nStartScan + i);
        const int y = bTopDown ? nScan : nHeight - 1 - nScan;
        format.DecodeRow(pIn + std::size_t(i) * std::size_t(nStride), 0, nWidth, out.Row(y));
    }
    return true;
}

}  // namespace gdiblits

int StretchDIBits(HDC hDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc, const void* pBits,
                  const BITMAPINFO* pbmi, UINT nUsage, DWORD dwRop)
{
    CPixelBuffer decoded;
    if (!gdiblits::DecodeDib(pBits, pbmi, nUsage, 0, UINT(-1), decoded))
        return 0;
    // A bottom-up DIB counts source y from its bottom line.
    const int nHeight = decoded.Height();
    const int ySrcTop = pbmi->bmiHeader.biHeight > 0 ? SaturatedInt(std::int64_t(nHeight) - ySrc - cySrc) : ySrc;
    gdiblits::BlitSource source{&decoded, false, 0xFFFFFF};
    if (!gdiblits::Transfer(hDC, x, y, cx, cy, &source, nullptr, xSrc, ySrcTop, cxSrc, cySrc, dwRop, nullptr))
        return 0;
    return cySrc < 0 ? SaturatedInt(-std::int64_t(cySrc)) : cySrc;
}

int SetDIBitsToDevice(HDC hDC, int x, int y, DWORD cx, DWORD cy, int xSrc, int ySrc, UINT nStartScan, UINT nScanLines,
                      const void* pBits, const BITMAPINFO* pbmi, UINT nUsage)
{
    CPixelBuffer decoded;
    if (!gdiblits::DecodeDib(pBits, pbmi, nUsage, nStartScan, nScanLines, decoded))
        return 0;
    const int nHeight = decoded.Height();
    const int ySrcTop = pbmi->bmiHeader.biHeight > 0 ? SaturatedInt(std::int64_t(nHeight) - ySrc - cy) : ySrc;
    gdiblits::BlitSource source{&decoded, false, 0xFFFFFF};
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return 0;
    // The destination extent is in device pixels, whatever the mapping.
    const POINT d = pDC->ToDevice(x, y);
    const POINT l0 = pDC->ToLogical(d), l1 = pDC->ToLogical(POINT{SaturatedSum(d.x, cx), SaturatedSum(d.y, cy)});
    if (!gdiblits::Transfer(hDC, l0.x, l0.y, SaturatedInt(std::int64_t(l1.x) - l0.x), SaturatedInt(std::int64_t(l1.y) - l0.y),
                            &source, nullptr, xSrc, ySrcTop, SaturatedInt(cx), SaturatedInt(cy), SRCCOPY, nullptr))
        return 0;
    return int(std::min<UINT>(nScanLines, UINT(nHeight)));
}
