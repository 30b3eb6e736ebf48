#include "platform/gdi/GdiplusStrokeCoverage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/CoverageInk.h"
#include "platform/gdi/DCData.h"
#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusCairo.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusModes.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GdiplusThinStroke.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/StrokeCoverage.h"
#include "platform/gdi/ThinStrokeRaster.h"

namespace Gdiplus {

namespace gdipcoverage {

// A stroke whose box of pixels is larger is drawn by cairo straight into the target.
constexpr double kLargestBoxPixels = 4.0 * 1024 * 1024;

bool IsPlainPen(const Pen& pen)
{
    const Brush* pBrush = pen.GetBrush();
    if (!pBrush || pBrush->GetType() != BrushTypeSolidColor)
        return false;
    if (pen.GetDashStyle() != DashStyleSolid || pen.GetAlignment() != PenAlignmentCenter)
        return false;
    const std::vector<REAL>& compound = pen.Compound();
    if (compound.size() >= 2 && !(compound.size() == 2 && compound[0] == 0 && compound[1] == 1))
        return false;
    return pen.GetStartCap() == pen.GetEndCap() && IsPlainCap(pen.GetStartCap());
}

// At least the largest stretch of the 2 x 2 part of m.
double StretchBound(const double* m) { return std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[3] * m[3]); }

// The pixels of rcArea the stroke can touch: its points' box (a curve lies within its control
// points) grown by how far the pen, its joins and its caps reach, and by a pixel of smoothing.
bool StrokeBox(const GraphicsPath& path, const StrokeCoverageStyle& style, double dWidth, RECT& rcBox)
{
    const double* m = style.userToDevice;
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const PointF& p : path.Points()) {
        const double x = m[0] * p.X + m[2] * p.Y + m[4], y = m[1] * p.X + m[3] * p.Y + m[5];
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    double penToDevice[6];
    const double penShape[6] = {style.penShape[0], style.penShape[1], style.penShape[2], style.penShape[3], 0, 0};
    MultiplyAffine(penShape, m, penToDevice);
    double dReach = 1.0;
    if (style.nJoin == LineJoinMiter || style.nJoin == LineJoinMiterClipped)
        dReach = std::max(dReach, double(style.fMiterLimit));
    if (style.nCap == LineCapSquare)
        dReach = std::max(dReach, std::sqrt(2.0));
    const double dGrow = dWidth / 2 * StretchBound(penToDevice) * dReach + 2;
    const RECT& rc = style.rcArea;
    const double l = std::max(double(rc.left), std::floor(x0 - dGrow)), t = std::max(double(rc.top), std::floor(y0 - dGrow));
    const double r = std::min(double(rc.right), std::ceil(x1 + dGrow)), b = std::min(double(rc.bottom), std::ceil(y1 + dGrow));
    if (!(l < r && t < b)) {
        rcBox = RECT{0, 0, 0, 0};
        return true;
    }
    if ((r - l) * (b - t) > kLargestBoxPixels)
        return false;
    rcBox = RECT{LONG(l), LONG(t), LONG(r), LONG(b)};
    return true;
}

// cairo's coverage of the stroke, rasterized alone into a mask over the stroke's box with the
// very mapping, pen and smoothing the target's stroke would have; false when the box is too
// large to hold or cairo could not draw it.
bool CairoStrokeCoverage(const GraphicsPath& path, const StrokeCoverageStyle& style, CStrokeCoverage& coverage)
{
    // Pens thinner than a device pixel draw one pixel wide.
    const double dScale = std::max(AreaScale(style.userToDevice), 1e-9);
    const double dPenScale = std::max(AreaScale(style.penShape), 1e-9);
    double dWidth = style.fWidth;
    if (dWidth * dScale * dPenScale < 1.0)
        dWidth = 1.0 / (dScale * dPenScale);
    RECT rcBox;
    if (!StrokeBox(path, style, dWidth, rcBox))
        return false;
    const int nWidth = int(rcBox.right - rcBox.left), nHeight = int(rcBox.bottom - rcBox.top);
    if (nWidth <= 0 || nHeight <= 0)
        return true;
    cairo_surface_t* pMask = cairo_image_surface_create(CAIRO_FORMAT_A8, nWidth, nHeight);
    // The mask's offset moves each point after the mapping, by whole pixels, so every point
    // lands on the very fraction of a pixel it has on the target.
    cairo_surface_set_device_offset(pMask, -double(rcBox.left), -double(rcBox.top));
    cairo_t* cr = cairo_create(pMask);
    const double* m = style.userToDevice;
    cairo_matrix_t userToDevice;
    cairo_matrix_init(&userToDevice, m[0], m[1], m[2], m[3], m[4], m[5]);
    cairo_set_matrix(cr, &userToDevice);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_join(cr, CairoJoin(LineJoin(style.nJoin)));
    cairo_set_miter_limit(cr, std::max(1.0f, style.fMiterLimit));
    cairo_set_line_cap(cr, CairoCap(LineCap(style.nCap)));
    AppendPathToCairo(cr, path);
    cairo_matrix_t penMatrix;
    cairo_matrix_init(&penMatrix, style.penShape[0], style.penShape[1], style.penShape[2], style.penShape[3], 0, 0);
    cairo_transform(cr, &penMatrix);
    cairo_set_line_width(cr, dWidth);
    cairo_stroke(cr);
    const bool bDrawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(pMask);
    if (bDrawn) {
        const BYTE* pRows = cairo_image_surface_get_data(pMask);
        const int nStride = cairo_image_surface_get_stride(pMask);
        for (int y = 0; y < nHeight; ++y)
            coverage.AddRow(int(rcBox.top) + y, int(rcBox.left), nWidth, pRows + std::ptrdiff_t(y) * nStride);
    }
    cairo_surface_destroy(pMask);
    return bDrawn;
}

// Paints coverage rows fn(y, x0, nCount, pCoverage) hands out where the target's clip shows them.
class CCoveragePainter {
public:
    CCoveragePainter(CRasterTarget& target, const Color& color) : m_target(target), m_ink(color) {}
    void operator()(int y, int x0, int nCount, const BYTE* pCoverage) const
    {
        DWORD* pRow = m_target.Buffer().Row(y);
        m_target.ForEachVisible(y, x0, x0 + nCount,
                                [&](int a, int b) { m_ink.PaintRun(pRow + a, pCoverage + (a - x0), b - a); });
    }

private:
    CRasterTarget& m_target;
    const CCoverageInk m_ink;
};

void Paint(CRasterTarget& target, const CStrokeCoverage& coverage, const Color& color)
{
    coverage.ForEachRun(CCoveragePainter(target, color));
}

void PaintThinly(CRasterTarget& target, const CThinStrokeRaster& raster, const Color& color)
{
    raster.Rasterize(target.ClipBox(), CCoveragePainter(target, color));
}

}  // namespace gdipcoverage

bool StrokeByCoverage(const Graphics& g, const Pen& pen, const GraphicsPath& path)
{
    using namespace gdipcoverage;
    const Graphics::StateData& state = g.State();
    if (!ThinStrokesEnabled() || !g.TargetDC() || state.pClip || state.compositing != CompositingModeSourceOver ||
        !IsAntiAliased(state.smoothing) || !IsPlainPen(pen))
        return false;
    CDCData* pDC = LookupDC(g.TargetDC());
    if (!pDC)
        return false;
    CRasterTarget target(*pDC);
    if (!target.IsValid())
        return true;
    if (target.IsMono())
        return false;
    StrokeCoverageStyle style;
    double page[6], device[6];
    g.WorldToPage(page);
    g.PageToDevice(device);
    MultiplyAffine(page, device, style.userToDevice);
    if (!IsHalfOffset(state.pixelOffset)) {
        // Integer coordinates are pixel centres.
        style.userToDevice[4] += 0.5;
        style.userToDevice[5] += 0.5;
    }
    const double* pPen = pen.Transform().Elements();
    std::copy(pPen, pPen + 4, style.penShape);
    style.fWidth = pen.GetWidth();
    style.fMiterLimit = pen.GetMiterLimit();
    style.nJoin = int(pen.GetLineJoin());
    style.nCap = int(pen.GetStartCap());
    style.rcArea = target.ClipBox();

    Color color;
    static_cast<const SolidBrush*>(pen.GetBrush())->GetColor(&color);
    CStrokeCoverageCache& cache = CStrokeCoverageCache::ForThisThread();
    const StrokeCoverageProbe probe{style, path.Points(), path.Types()};
    const std::uint64_t nHash = probe.Hash();
    if (const CStrokeCoverage* pKept = cache.Find(probe, nHash)) {
        Paint(target, *pKept, color);
        return true;
    }
    // A stroke drawn for the first time is not kept, as it may never be drawn again (an element
    // being dragged draws each of its strokes once); one drawn again is.
    const bool bKeep = cache.NoteDrawn(nHash);
    const CThinStrokeRaster* pThin = BuildThinStroke(path, style.userToDevice, pen);
    if (pThin && !bKeep) {
        PaintThinly(target, *pThin, color);
        return true;
    }
    CStrokeCoverage coverage;
    if (pThin)
        pThin->Rasterize(style.rcArea, [&coverage](int y, int x0, int nCount, const BYTE* pCoverage) {
            coverage.AddRow(y, x0, nCount, pCoverage);
        });
    else if (!CairoStrokeCoverage(path, style, coverage))
        return false;
    // cairo's coverage is taken from a mask even the first time, so that a stroke shows the same
    // pixels however often it is drawn (cairo's coverage of a few pixels moves by one step with
    // where its raster starts).
    Paint(target, bKeep ? cache.Keep(probe, nHash, std::move(coverage)) : coverage, color);
    return true;
}

}  // namespace Gdiplus
