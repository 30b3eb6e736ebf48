#pragma once
// The aliased rasterizer's painting end: a DC's pixels seen through its clip, and the inks that
// primitives paint with (a pen's colour, a brush's colour or pattern) under the DC's binary raster
// operation. Painting goes by row spans; nothing here makes a call per pixel that it can avoid.

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SpanSet.h"

class CDCData;
class CBitmapData;
class CPixelBuffer;

// Applies a binary raster operation (R2_*) bitwise to the 24 colour bits; the spare byte of the
// destination is kept.
void Rop2Row(DWORD* pDest, int nCount, DWORD dwPen, int nRop2);
void Rop2RowPattern(DWORD* pDest, int nCount, const DWORD* pPen, int nRop2);
DWORD Rop2Pixel(DWORD dwDest, DWORD dwPen, int nRop2);

// A colour or pattern and the operation it is painted with.
class CInk {
public:
    enum class Kind { None, Solid, Pattern };

    static CInk None() { return CInk(); }
    static CInk Solid(DWORD dwColor, int nRop2);
    // A pattern of nWidth x nHeight pixels anchored at the brush origin (device pixels); pMask,
    // when given, marks the pixels that are painted (a hatch in transparent mode).
    static CInk Pattern(std::vector<DWORD> arrPixels, std::vector<BYTE> arrMask, int nWidth, int nHeight, POINT ptOrigin,
                        int nRop2);

    Kind GetKind() const { return m_kind; }
    bool IsNone() const { return m_kind == Kind::None; }
    DWORD Color() const { return m_dwColor; }
    int Rop2() const { return m_nRop2; }

    // Paints pixels x0..x1-1 of a row that starts at pRow (row y in device pixels).
    void PaintRow(DWORD* pRow, int y, int x0, int x1) const;
    void PaintPixel(DWORD* pPixel, int x, int y) const;
    // The ink's colours for pixels x0..x0+nCount-1 of row y, ignoring the operation and mask.
    void ColorsOfRow(DWORD* pOut, int y, int x0, int nCount) const;

private:
    Kind m_kind = Kind::None;
    DWORD m_dwColor = 0;
    int m_nRop2 = R2_COPYPEN;
    std::vector<DWORD> m_arrPattern;
    std::vector<BYTE> m_arrMask;
    int m_nWidth = 0;
    int m_nHeight = 0;
    POINT m_ptOrigin{0, 0};
};

// A colour as the DC paints it: palette forms resolved, mono surfaces given black or white.
DWORD ResolveColor(const CDCData& dc, COLORREF crColor);
// The ink of the DC's selected brush (or of the given one), or None for a null brush.
CInk MakeBrushInk(const CDCData& dc, HGDIOBJ hBrush);
CInk MakeSolidInk(const CDCData& dc, COLORREF crColor);

// A DC's clip within its surface as the rasterizer walks it: rectangles in bands of equal top,
// and what it was made from, so that the next drawing call on an unchanged clip takes it as is.
struct RasterClip {
    struct Band {
        int y0, y1;
        std::size_t nFirst, nEnd;
    };
    bool bClipped = false;
    CRegion source;  // the DC's clip in device pixels, when bClipped
    int nWidth = 0, nHeight = 0;  // the surface's
    RECT rcBox{0, 0, 0, 0};
    std::vector<RECT> arrRects;
    std::vector<Band> arrBands;  // empty where there is at most one rectangle
};

// A DC's pixels through its clip, for the length of one drawing call. A bitmap drawn through a
// shadow is loaded when the call starts and stored when it ends.
class CRasterTarget {
public:
    explicit CRasterTarget(CDCData& dc);
    ~CRasterTarget();
    CRasterTarget(const CRasterTarget&) = delete;
    CRasterTarget& operator=(const CRasterTarget&) = delete;

    // False when there is nothing to draw into or the clip is empty.
    bool IsValid() const { return m_pBuffer != nullptr && !m_bEmpty; }
    const RECT& ClipBox() const { return m_rcClip; }
    CPixelBuffer& Buffer() { return *m_pBuffer; }
    CDCData& DC() { return m_dc; }
    bool IsMono() const { return m_bMono; }

    bool IsVisible(int x, int y) const;
    void FillSpan(int y, int x0, int x1, const CInk& ink);
    void FillSpans(const CSpanSet& spans, const CInk& ink);
    void FillRect(const RECT& rc, const CInk& ink);
    // Paints every pixel of a region (device pixels) that the clip shows, once.
    void FillRegion(const CRegion& region, const CInk& ink);
    void Plot(int x, int y, const CInk& ink);
    // Calls fn(x0, x1) for each visible piece of the span.
    template <typename Fn>
    void ForEachVisible(int y, int x0, int x1, Fn fn) const;
    // The clip rectangles (already within the buffer).
    const std::vector<RECT>& ClipRects() const { return m_pClip->arrRects; }

private:
    using Band = RasterClip::Band;
    const Band* FindBand(int y) const;
    // Paints a rectangle known to lie within the clip.
    void FillVisibleRect(const RECT& rc, const CInk& ink);
    static std::shared_ptr<const RasterClip> ClipOf(const CDCData& dc, int nWidth, int nHeight);

    CDCData& m_dc;
    std::optional<CScanWindow> m_window;
    CPixelBuffer* m_pBuffer = nullptr;
    CBitmapData* m_pShadowBitmap = nullptr;
    bool m_bEmpty = true;
    bool m_bSimple = true;
    bool m_bMono = false;
    RECT m_rcClip{0, 0, 0, 0};
    std::shared_ptr<const RasterClip> m_pClip;  // never null once the buffer is known
};

template <typename Fn>
void CRasterTarget::ForEachVisible(int y, int x0, int x1, Fn fn) const
{
    if (m_bEmpty || y < m_rcClip.top || y >= m_rcClip.bottom)
        return;
    if (m_bSimple) {
        const int a = x0 < m_rcClip.left ? m_rcClip.left : x0;
        const int b = x1 > m_rcClip.right ? m_rcClip.right : x1;
        if (a < b)
            fn(a, b);
        return;
    }
    const Band* pBand = FindBand(y);
    if (!pBand)
        return;
    const RECT* pRects = m_pClip->arrRects.data();
    for (std::size_t i = pBand->nFirst; i < pBand->nEnd; ++i) {
        const RECT& rc = pRects[i];
        const int a = x0 < rc.left ? rc.left : x0;
        const int b = x1 > rc.right ? rc.right : x1;
        if (a < b)
            fn(a, b);
    }
}
