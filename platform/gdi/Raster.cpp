/*
 * Paints colours and tiled patterns into 32-bit pixel rows under the sixteen binary raster
 * operations, limited to a DC's clip. MakeSolidInk and MakeBrushInk turn the DC's current colours,
 * brush and mode into a CInk, which no longer depends on the DC. CRasterTarget cuts spans,
 * rectangles and regions to the visible parts and has the ink paint them; the ink's own methods do
 * no clipping. The computed clip is cached in the DC and shared between targets. A bitmap's shadow
 * is loaded when a target is built and stored when it is destroyed, so drawing belongs in between.
 */
#include "platform/gdi/Raster.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/gdi/BitmapData.h"
#include "platform/gdi/ColourBytes.h"
#include "platform/gdi/DCData.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/gdi/SaturatedMath.h"

namespace raster {

constexpr DWORD kColorBits = 0x00FFFFFF;
constexpr DWORD kSpareBits = 0xFF000000;

// Bit (2 * P + D) of (mode - 1) is the result for pen bit P and destination bit D.
template <int nTable>
inline DWORD Op2(DWORD p, DWORD d)
{
    // For R2_COPYPEN, mode 13, nTable is 12, binary 1100: the last two terms join to p alone. For
    // R2_XORPEN, mode 7, it is 6, binary 0110, which leaves the bits where pen and destination
    // differ.
    DWORD r = 0;
    if (nTable & 1) r |= ~p & ~d;
    if (nTable & 2) r |= ~p & d;
    if (nTable & 4) r |= p & ~d;
    if (nTable & 8) r |= p & d;
    return r;
}

template <int nTable>
void RowSolid(DWORD* pDest, int nCount, DWORD dwPen)
{
    // The inverted terms of Op2 can set bits in the top byte too, so the result is masked and the
    // destination's own top byte put back.
    for (int i = 0; i < nCount; ++i)
        pDest[i] = (pDest[i] & kSpareBits) | (Op2<nTable>(dwPen, pDest[i]) & kColorBits);
}

template <int nTable>
void RowPattern(DWORD* pDest, int nCount, const DWORD* pPen)
{
    for (int i = 0; i < nCount; ++i)
        pDest[i] = (pDest[i] & kSpareBits) | (Op2<nTable>(pPen[i], pDest[i]) & kColorBits);
}

using RowSolidFn = void (*)(DWORD*, int, DWORD);
using RowPatternFn = void (*)(DWORD*, int, const DWORD*);

template <int... n>
constexpr auto MakeSolidTable(std::integer_sequence<int, n...>)
{
    return std::array<RowSolidFn, sizeof...(n)>{&RowSolid<n>...};
}
template <int... n>
constexpr auto MakePatternTable(std::integer_sequence<int, n...>)
{
    return std::array<RowPatternFn, sizeof...(n)>{&RowPattern<n>...};
}

constexpr auto kSolidRows = MakeSolidTable(std::make_integer_sequence<int, 16>{});
constexpr auto kPatternRows = MakePatternTable(std::make_integer_sequence<int, 16>{});

inline int TableOf(int nRop2)
{
    // Modes 1 to 16 map to 0 to 15. The mask keeps other values inside the tables as well: 0 gives
    // 15 and 17 gives 0.
    return (nRop2 - 1) & 15;
}

}  // namespace raster

void Rop2Row(DWORD* pDest, int nCount, DWORD dwPen, int nRop2)
{
    // A negative count must not get past here, since the size_t cast below would turn it into a
    // huge length.
    if (nCount <= 0)
        return;
    // The common case: a plain fill, which keeps the spare byte.
    if (nRop2 == R2_COPYPEN) {
        FillColourBytes(pDest, std::size_t(nCount), dwPen);
        return;
    }
    raster::kSolidRows[raster::TableOf(nRop2)](pDest, nCount, dwPen);
}

void Rop2RowPattern(DWORD* pDest, int nCount, const DWORD* pPen, int nRop2)
{
    if (nCount <= 0)
        return;
    if (nRop2 == R2_COPYPEN) {
        CopyColourBytes(pDest, pPen, std::size_t(nCount));
        return;
    }
    raster::kPatternRows[raster::TableOf(nRop2)](pDest, nCount, pPen);
}

DWORD Rop2Pixel(DWORD dwDest, DWORD dwPen, int nRop2)
{
    DWORD d = dwDest;
    Rop2Row(&d, 1, dwPen, nRop2);
    return d;
}

CInk CInk::Solid(DWORD dwColor, int nRop2)
{
    CInk ink;
    ink.m_kind = Kind::Solid;
    ink.m_dwColor = dwColor;
    ink.m_nRop2 = nRop2;
    return ink;
}

CInk CInk::Pattern(std::vector<DWORD> arrPixels, std::vector<BYTE> arrMask, int nWidth, int nHeight, POINT ptOrigin,
                   int nRop2)
{
    CInk ink;
    // Painting indexes the tile unchecked, so one smaller than its stated size is refused and a
    // default-constructed ink returned. The mask is not measured: unless empty, it must hold
    // nWidth * nHeight entries.
    if (nWidth <= 0 || nHeight <= 0 || arrPixels.size() < std::size_t(nWidth) * std::size_t(nHeight))
        return ink;
    ink.m_kind = Kind::Pattern;
    ink.m_arrPattern = std::move(arrPixels);
    ink.m_arrMask = std::move(arrMask);
    ink.m_nWidth = nWidth;
    ink.m_nHeight = nHeight;
    ink.m_ptOrigin = ptOrigin;
    ink.m_nRop2 = nRop2;
    return ink;
}

namespace raster {

inline int Modulo(int a, int n)
{
    // The remainder takes the sign of a: -3 over 8 gives -3, which is raised to 5. Tiles therefore
    // repeat evenly to the left of the origin and above it.
    const int r = a % n;
    return r < 0 ? r + n : r;
}

}  // namespace raster

void CInk::PaintRow(DWORD* pRow, int y, int x0, int x1) const
{
    if (x0 >= x1)
        return;
    if (m_kind == Kind::Solid) {
        Rop2Row(pRow + x0, x1 - x0, m_dwColor, m_nRop2);
        return;
    }
    if (m_kind != Kind::Pattern)
        return;
    const int py = raster::Modulo(y - m_ptOrigin.y, m_nHeight);
    const DWORD* pPattern = m_arrPattern.data() + std::size_t(py) * m_nWidth;
    const BYTE* pMask = m_arrMask.empty() ? nullptr : m_arrMask.data() + std::size_t(py) * m_nWidth;
    // The pattern row is laid out along the span in chunks, then combined in one pass.
    DWORD arrChunk[256];
    int x = x0;
    int px = raster::Modulo(x0 - m_ptOrigin.x, m_nWidth);
    while (x < x1) {
        const int n = std::min(x1 - x, 256);
        // Where the mask is 0 the destination must stay untouched whatever the operation, so
        // masked tiles go pixel by pixel instead of through the chunk.
        if (pMask) {
            for (int i = 0; i < n; ++i) {
                if (pMask[px])
                    pRow[x + i] = Rop2Pixel(pRow[x + i], pPattern[px], m_nRop2);
                if (++px == m_nWidth)
                    px = 0;
            }
        } else {
            for (int i = 0; i < n; ++i) {
                arrChunk[i] = pPattern[px];
                if (++px == m_nWidth)
                    px = 0;
            }
            Rop2RowPattern(pRow + x, n, arrChunk, m_nRop2);
        }
        x += n;
    }
}

void CInk::ColorsOfRow(DWORD* pOut, int y, int x0, int nCount) const
{
    if (m_kind != Kind::Pattern) {
        std::fill_n(pOut, nCount, m_dwColor);
        return;
    }
    const int py = raster::Modulo(y - m_ptOrigin.y, m_nHeight);
    const DWORD* pPattern = m_arrPattern.data() + std::size_t(py) * m_nWidth;
    const int px = raster::Modulo(x0 - m_ptOrigin.x, m_nWidth);
    if (nCount <= 0)
        return;
    // The rest of the pattern's row from px, then its start, then whole copies of what is
    // already written, each twice as long as the last.
    int nDone = std::min(nCount, m_nWidth - px);
    std::copy_n(pPattern + px, nDone, pOut);
    // With a tile 4 wide, px 3 and nCount 10, the first copy wrote column 3, this one writes
    // columns 0 to 2, and the loop adds 4 and then 2 pixels.
    if (nDone < nCount) {
        const int nStart = std::min(nCount - nDone, px);
        std::copy_n(pPattern, nStart, pOut + nDone);
        nDone += nStart;
    }
    // On entry nDone is one full tile width, so copying from the front continues the pattern in
    // step. n never exceeds nDone, so source and target do not overlap.
    while (nDone < nCount) {
        const int n = std::min(nDone, nCount - nDone);
        std::copy_n(pOut, n, pOut + nDone);
        nDone += n;
    }
}

void CInk::PaintPixel(DWORD* pPixel, int x, int y) const
{
    if (m_kind == Kind::Solid) {
        *pPixel = Rop2Pixel(*pPixel, m_dwColor, m_nRop2);
        return;
    }
    if (m_kind != Kind::Pattern)
        return;
    const int px = raster::Modulo(x - m_ptOrigin.x, m_nWidth);
    const int py = raster::Modulo(y - m_ptOrigin.y, m_nHeight);
    const std::size_t i = std::size_t(py) * m_nWidth + px;
    if (m_arrMask.empty() || m_arrMask[i])
        *pPixel = Rop2Pixel(*pPixel, m_arrPattern[i], m_nRop2);
}

DWORD ResolveColor(const CDCData& dc, COLORREF crColor)
{
    if ((crColor >> 24) == 0x01) {
        // PALETTEINDEX: the entry of the selected palette.
        const auto* pPalette = GdiLookup<CPaletteData>(dc.m_state.m_hPalette, OBJ_PAL);
        const UINT nIndex = crColor & 0xFFFF;
        if (pPalette && nIndex < pPalette->m_arrEntries.size()) {
            const PALETTEENTRY& e = pPalette->m_arrEntries[nIndex];
            crColor = RGB(e.peRed, e.peGreen, e.peBlue);
        } else {
            crColor = 0;
        }
    }
    crColor &= 0xFFFFFF;
    if (dc.IsMonoTarget()) {
        // The average of the channels decides: RGB(255, 129, 0) sums to 384 and turns white,
        // RGB(255, 128, 0) to 383 and turns black.
        const int nSum = GetRValue(crColor) + GetGValue(crColor) + GetBValue(crColor);
        return nSum >= 3 * 128 ? 0xFFFFFF : 0;
    }
    return CPixelBuffer::FromColorRef(crColor);
}

CInk MakeSolidInk(const CDCData& dc, COLORREF crColor)
{
    return CInk::Solid(ResolveColor(dc, crColor), dc.m_state.m_nRop2);
}

CInk MakeBrushInk(const CDCData& dc, HGDIOBJ hBrush)
{
    const auto* pBrush = GdiLookup<CBrushData>(hBrush ? hBrush : dc.m_state.m_hBrush, OBJ_BRUSH);
    if (!pBrush)
        return CInk::None();
    const DCState& s = dc.m_state;
    switch (pBrush->m_logBrush.lbStyle) {
    case BS_SOLID:
        return MakeSolidInk(dc, pBrush->m_bDCBrush ? s.m_crDCBrush : pBrush->m_logBrush.lbColor);
    case BS_HATCHED: {
        const int nHatch = int(pBrush->m_logBrush.lbHatch);
        if (nHatch < 0 || nHatch > HS_DIAGCROSS)
            return CInk::None();
        const DWORD dwFore = ResolveColor(dc, pBrush->m_logBrush.lbColor);
        const DWORD dwBack = ResolveColor(dc, s.m_crBk);
        const bool bOpaque = s.m_nBkMode == OPAQUE;
        std::vector<DWORD> arrPixels(64);
        std::vector<BYTE> arrMask;
        // With a transparent background the mask lets only the hatch lines paint. An opaque one
        // leaves the mask empty, so the gaps take the background colour.
        if (!bOpaque)
            arrMask.resize(64);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool bSet = (kHatchPatterns[nHatch][y] >> (7 - x)) & 1;
                arrPixels[std::size_t(y) * 8 + x] = bSet ? dwFore : dwBack;
                if (!bOpaque)
                    arrMask[std::size_t(y) * 8 + x] = bSet;
            }
        return CInk::Pattern(std::move(arrPixels), std::move(arrMask), 8, 8, s.m_ptBrushOrg, s.m_nRop2);
    }
    case BS_PATTERN:
    case BS_PATTERN8X8:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
    case BS_DIBPATTERN8X8: {
        // A copy, because the recolouring below follows this DC's colours and must not alter the
        // brush.
        std::vector<DWORD> arrPixels = pBrush->m_arrPattern;
        if (pBrush->m_bMonoPattern) {
            // 0 bits paint in the text colour, 1 bits in the background colour.
            const DWORD dwZero = ResolveColor(dc, s.m_crText);
            const DWORD dwOne = ResolveColor(dc, s.m_crBk);
            for (DWORD& p : arrPixels)
                p = p ? dwOne : dwZero;
        } else if (dc.IsMonoTarget()) {
            for (DWORD& p : arrPixels)
                p = ResolveColor(dc, CPixelBuffer::ToColorRef(p));
        }
        return CInk::Pattern(std::move(arrPixels), {}, pBrush->m_nPatternWidth, pBrush->m_nPatternHeight, s.m_ptBrushOrg,
                             s.m_nRop2);
    }
    default:
        return CInk::None();
    }
}

CRasterTarget::CRasterTarget(CDCData& dc) : m_dc(dc)
{
    // Keeps m_pClip non-null even without a buffer, so FindBand can read its bands unchecked.
    static const std::shared_ptr<const RasterClip> kNoRects = std::make_shared<RasterClip>();
    m_pClip = kNoRects;
    m_pBuffer = dc.Target();
    if (!m_pBuffer || m_pBuffer->IsEmpty()) {
        m_pBuffer = nullptr;
        return;
    }
    if (CBitmapData* pBitmap = dc.SelectedBitmap(); pBitmap && pBitmap->HasShadow()) {
        m_pShadowBitmap = pBitmap;
        pBitmap->LoadShadow();
    }
    m_bMono = dc.IsMonoTarget();
    m_pClip = ClipOf(dc, m_pBuffer->Width(), m_pBuffer->Height());
    m_rcClip = m_pClip->rcBox;
    m_bEmpty = m_pClip->arrRects.empty();
    // With at most one rectangle the box is the whole clip, so cutting to m_rcClip is exact and no
    // bands are needed.
    m_bSimple = m_pClip->arrRects.size() <= 1;
    m_window.emplace(m_rcClip);
}

std::shared_ptr<const RasterClip> CRasterTarget::ClipOf(const CDCData& dc, int nWidth, int nHeight)
{
    const std::optional<CRegion>& clip = dc.m_state.m_clip;
    // The last clip is reused while the surface size, the presence of a clip and the region itself
    // are unchanged. Comparing the region by value means code that alters the DC's clip need not
    // reset this cache.
    if (const RasterClip* pLast = dc.m_pRasterClip.get(); pLast && pLast->nWidth == nWidth &&
                                                          pLast->nHeight == nHeight && pLast->bClipped == clip.has_value() &&
                                                          (!clip || pLast->source.IsEqual(*clip)))
        return dc.m_pRasterClip;
    // A fresh object, not an update of the cached one, which a living target may still hold
    // through its shared pointer.
    auto pClip = std::make_shared<RasterClip>();
    pClip->bClipped = clip.has_value();
    pClip->nWidth = nWidth;
    pClip->nHeight = nHeight;
    const RECT rcSurface{0, 0, nWidth, nHeight};
    if (!clip) {
        pClip->rcBox = rcSurface;
        pClip->arrRects.push_back(rcSurface);
    } else {
        // Kept uncut, because the next call compares it with the DC's clip; a region already cut
        // to the surface could fail to match and force a rebuild.
        pClip->source = *clip;
        CRegion within(*clip);
        within.IntersectRect(rcSurface);
        pClip->arrRects = within.Rects();
        pClip->rcBox = within.Box();
    }
    const std::vector<RECT>& rects = pClip->arrRects;
    if (rects.size() > 1) {
        // Rectangles sharing a top form one band, which relies on the region listing them row by
        // row with equal bottoms. Two rectangles on rows 0 to 5 and one on rows 5 to 9 give bands
        // {0, 5, 0, 2} and {5, 9, 2, 3}, bottoms and last indices exclusive.
        for (std::size_t i = 0; i < rects.size();) {
            std::size_t j = i;
            while (j < rects.size() && rects[j].top == rects[i].top)
                ++j;
            pClip->arrBands.push_back(RasterClip::Band{rects[i].top, rects[i].bottom, i, j});
            i = j;
        }
    }
    dc.m_pRasterClip = pClip;
    return pClip;
}

CRasterTarget::~CRasterTarget()
{
    if (m_pShadowBitmap)
        m_pShadowBitmap->StoreShadow();
}

const CRasterTarget::Band* CRasterTarget::FindBand(int y) const
{
    const std::vector<Band>& bands = m_pClip->arrBands;
    // Finds the first band whose exclusive bottom is beyond y; that band may still start further
    // down. With bands 0 to 5 and 8 to 12, y = 6 finds the second and yields null.
    auto it = std::upper_bound(bands.begin(), bands.end(), y, [](int nY, const Band& b) { return nY < b.y1; });
    if (it == bands.end() || y < it->y0)
        return nullptr;
    return &*it;
}

bool CRasterTarget::IsVisible(int x, int y) const
{
    // No surface reaches the last int coordinate, so the pixel's span saturates to empty.
    bool bVisible = false;
    ForEachVisible(y, x, SaturatedSum(x, 1), [&](int, int) { bVisible = true; });
    return bVisible;
}

void CRasterTarget::FillSpan(int y, int x0, int x1, const CInk& ink)
{
    if (ink.IsNone())
        return;
    ForEachVisible(y, x0, x1, [&](int a, int b) { ink.PaintRow(m_pBuffer->Row(y), y, a, b); });
}

void CRasterTarget::FillSpans(const CSpanSet& spans, const CInk& ink)
{
    if (ink.IsNone() || m_bEmpty)
        return;
    for (const Span& s : spans.Spans())
        FillSpan(s.y, s.x0, s.x1, ink);
}

void CRasterTarget::FillRect(const RECT& rc, const CInk& ink)
{
    if (ink.IsNone() || m_bEmpty)
        return;
    if (m_bSimple) {
        FillVisibleRect(RECT{std::max(rc.left, m_rcClip.left), std::max(rc.top, m_rcClip.top),
                             std::min(rc.right, m_rcClip.right), std::min(rc.bottom, m_rcClip.bottom)},
                        ink);
        return;
    }
    // Limiting the rows first spares a rectangle far taller than the clip a long run of empty
    // rows; FillSpan cuts the columns.
    const int y0 = std::max(rc.top, m_rcClip.top);
    const int y1 = std::min(rc.bottom, m_rcClip.bottom);
    for (int y = y0; y < y1; ++y)
        FillSpan(y, rc.left, rc.right, ink);
}

void CRasterTarget::FillRegion(const CRegion& region, const CInk& ink)
{
    if (ink.IsNone() || m_bEmpty)
        return;
    if (m_bSimple) {
        for (const RECT& rc : region.Rects())
            FillRect(rc, ink);
        return;
    }
    // One intersection with the clip leaves rectangles that need no clipping row by row.
    CRegion visible(region);
    // source is filled in only when the DC has a clip, which is certain here, as an unclipped
    // surface has a single rectangle. It may reach past the surface, so the box is applied too.
    visible.Intersect(m_pClip->source);
    visible.IntersectRect(m_rcClip);
    for (const RECT& rc : visible.Rects())
        FillVisibleRect(rc, ink);
}

// rc must already lie inside the clip, as FillRect and FillRegion ensure: the rows are written
// without another check.
void CRasterTarget::FillVisibleRect(const RECT& rc, const CInk& ink)
{
    if (rc.left >= rc.right || rc.top >= rc.bottom)
        return;
    // A plain fill: the same span on every row.
    if (ink.GetKind() == CInk::Kind::Solid && ink.Rop2() == R2_COPYPEN) {
        FillColourBytes(m_pBuffer->Row(rc.top) + rc.left, m_pBuffer->RowStep(), rc.bottom - rc.top,
                        std::size_t(rc.right - rc.left), ink.Color());
        return;
    }
    for (int y = rc.top; y < rc.bottom; ++y)
        ink.PaintRow(m_pBuffer->Row(y), y, rc.left, rc.right);
}

void CRasterTarget::Plot(int x, int y, const CInk& ink)
{
    // The visibility test also guards the row pointer below, which is offset by x without a bounds
    // check.
    if (ink.IsNone() || !IsVisible(x, y))
        return;
    ink.PaintPixel(m_pBuffer->Row(y) + x, x, y);
}
