#pragma once
// The cairo context one drawing call of a Graphics paints through: the DC's pixels (or the
// image's drawing copy) as a cairo surface, the DC's clip and the Graphics clip applied, and the
// user space set to world coordinates. The surface and context over a DC's pixels are kept from
// one call to the next (see GdiplusSurfaceCache.cpp). Where the DC's format gives the spare byte a
// meaning (a memory DC's 32-bit bitmap), the pixels keep it, which cairo would set; windows,
// the screen and printer pages are shown without it, so their spare byte is left to cairo.
// Only the Gdiplus sources include this header.

#include <cairo.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/gdi/Raster.h"

namespace Gdiplus {

class Graphics;
class Image;

// How a fill painted in bands ended: not started, for want of a place or of scratch rows (nothing
// is drawn); painted; or stopped by cairo after the bands above were put back.
enum class BandFill { NotPlaced, Painted, Failed };

// How a source repeats over device pixels: every pixel of a row alike, or every row alike.
enum class SourceSpread { RowsOfOneColour, RowsAlike };

class CGdipCanvas {
public:
    explicit CGdipCanvas(const Graphics& g);
    ~CGdipCanvas();
    CGdipCanvas(const CGdipCanvas&) = delete;
    CGdipCanvas& operator=(const CGdipCanvas&) = delete;

    // False when there is nothing to draw on or nothing is visible.
    bool IsValid() const { return m_cr != nullptr; }
    cairo_t* Cr() const { return m_cr; }
    // User (world) space to device pixels, m11, m12, m21, m22, dx, dy.
    const double* UserToDevice() const { return m_arrUserToDevice; }
    // The device scale of one user unit (for minimum pen widths).
    double DeviceScale() const;
    // Call once, after the path is set and before painting: the drawing stays within the path's
    // extents grown by dMargin user units.
    void Protect(double dMargin);
    void ProtectAll();
    // Call once, before the path is set, in place of Protect, for a drawing that provably stays
    // within dReach device pixels of the points (in user space; a curve stays within its control
    // points): only their box is saved, and cairo is not clipped to it.
    void ProtectReach(const std::vector<PointF>& arrPoints, double dReach);
    // Fills the rectangle from (x0, y0) to (x1, y1) in user space in an opaque colour
    // (0x??RRGGBB) straight into pixels that keep their spare byte, where it covers whole device
    // pixels exactly as cairo would fill them (an axis-aligned box whose edges fall on pixel
    // edges, or on pixel centres when not anti-aliased) and no Graphics clip applies. False,
    // with nothing drawn, for cairo to fill.
    bool FillOpaqueBox(double x0, double y0, double x1, double y1, DWORD dwColor);
    // True where a fill is better painted in bands (PaintInBands) than protected: the pixels
    // keep their spare byte and no Graphics clip applies.
    bool CanPaintInBands() const { return m_cr && m_target && m_bKeepsSpare && !m_bGraphicsClip; }
    // Paints what paint(cr) draws with pSource (null paints nothing) within the box from (x0, y0)
    // to (x1, y1) in user space, a band of rows at a time: each band's pixels are copied into
    // scratch rows (unless the source hides them all), painted there through a context set up
    // as Cr() is (user space, clip, anti-aliasing, operator), and their colours put back within
    // the DC's clip, so the spare bytes are never touched and never saved. paint may be called
    // several times and must draw the same each time. The bands of a repeating picture move it
    // by whole tiles: pSource's matrix changes while they paint and is put back after. Not
    // placed where the source would not sample alike in every band.
    BandFill PaintInBands(double x0, double y0, double x1, double y1, cairo_pattern_t* pSource,
                          const std::function<void(cairo_t*)>& paint);
    // How an opaque linear gradient repeats in device pixels, where cairo's fixed-point form of it
    // makes the repeat exact; nothing for any other source.
    std::optional<SourceSpread> SpreadOf(cairo_pattern_t* pPattern) const;
    // Paints an opaque source that repeats as spread says over the box from (x0, y0) to (x1, y1)
    // in user space, where the box covers whole device pixels (see FillOpaqueBox): paint(cr)
    // draws one column or one row into scratch pixels, which are then spread over the box
    // within the DC's clip, keeping the spare bytes. Same result as painting the box whole.
    BandFill PaintSpread(double x0, double y0, double x1, double y1, SourceSpread spread,
                         const std::function<void(cairo_t*)>& paint);

private:
    bool OpenDC(const Graphics& g, int& nWidth, int& nHeight);
    enum class ProtectClip { ToBox, None };
    void ProtectDeviceRect(RECT rc, ProtectClip clip = ProtectClip::ToBox);
    void RestoreSpareBytes();
    bool DeviceBoxOf(double x0, double y0, double x1, double y1, RECT& rc) const;
    // The device pixels the box covers wholly, as cairo would fill them; false when its edges
    // do not fall on whole pixels.
    bool WholePixelsOf(double x0, double y0, double x1, double y1, RECT& rc) const;
    bool SamplesAlikeInBands(cairo_pattern_t* pSource) const;
    bool DeviceToPattern(cairo_pattern_t* pSource, cairo_matrix_t& matrix) const;
    bool DeviceToPattern(const cairo_matrix_t& sourceMatrix, cairo_matrix_t& matrix) const;
    void SpreadColours(cairo_surface_t* pStrip, const RECT& rcBox, SourceSpread spread) const;
    struct BandPlan;
    bool HidesBelow(cairo_pattern_t* pSource) const;
    bool PlanBands(cairo_pattern_t* pSource, const RECT& rcBox, BandPlan& plan) const;
    int RepeatRowsOf(cairo_pattern_t* pSource) const;
    bool BandToPattern(const BandPlan& plan, LONG y, cairo_matrix_t& matrix) const;
    bool PaintBand(cairo_surface_t* pBand, POINT ptOrigin, const std::function<void(cairo_t*)>& paint) const;
    void CopyBandIn(cairo_surface_t* pBand, POINT ptOrigin, const RECT& rcRows) const;
    void MergeBandColours(cairo_surface_t* pBand, POINT ptOrigin, const RECT& rcRows) const;

    std::optional<CRasterTarget> m_target;
    Image* m_pImage = nullptr;
    CPixelBuffer* m_pBuffer = nullptr;
    cairo_surface_t* m_pSurface = nullptr;
    cairo_t* m_cr = nullptr;
    // A context borrowed from the surface cache: saved on entry, restored and handed back on exit.
    bool m_bCached = false;
    bool m_bKeepsSpare = false;
    bool m_bAntiAlias = false;
    bool m_bGraphicsClip = false;
    std::vector<BYTE> m_arrOwnSpare;
    std::vector<BYTE>* m_pSpare = &m_arrOwnSpare;
    cairo_surface_t* m_pMask = nullptr;  // a clip cairo cannot take directly
    RECT m_rcClip{0, 0, 0, 0};
    RECT m_rcProtected{0, 0, 0, 0};
    bool m_bProtected = false;
    double m_arrUserToDevice[6] = {1, 0, 0, 1, 0, 0};
};

}  // namespace Gdiplus
