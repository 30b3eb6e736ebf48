#include "platform/gdi/GdiplusThinStroke.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/gdi/GdiplusGeometry.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/ThinStrokeRaster.h"

namespace Gdiplus {

namespace gdipthin {

std::atomic<bool> g_bEnabled{true};

// Wider strokes are cairo's.
constexpr double kWidestStroke = 2.0;
// Curves are flattened as closely as cairo flattens them, in device pixels.
constexpr double kFlatness = 0.1;

// Whether the 2 x 2 part of m keeps circles round (a turn, a mirror and one scale); its scale.
bool IsSimilarity(const double* m, double& dScale)
{
    const double a = m[0], b = m[1], c = m[2], d = m[3];
    const double tolerance = 1e-9 * (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d));
    const bool bTurn = std::fabs(a - d) <= tolerance && std::fabs(b + c) <= tolerance;
    const bool bMirror = std::fabs(a + d) <= tolerance && std::fabs(b - c) <= tolerance;
    dScale = std::sqrt(std::fabs(a * d - b * c));
    return (bTurn || bMirror) && dScale > 0;
}

ThinCap ThinCapOf(LineCap cap)
{
    return cap == LineCapSquare ? ThinCap::Square : cap == LineCapRound ? ThinCap::Round : ThinCap::Flat;
}

ThinJoin ThinJoinOf(LineJoin join)
{
    return join == LineJoinBevel ? ThinJoin::Bevel : join == LineJoinRound ? ThinJoin::Round : ThinJoin::Miter;
}

// The path's figures in device pixels, curves flattened, into figures kept from one stroke to the
// next (their points' room with them); answers how many there are.
std::size_t FlattenInto(const GraphicsPath& path, const double* m, std::vector<GpFigure>& figures)
{
    const std::vector<PointF>& points = path.Points();
    const std::vector<BYTE>& types = path.Types();
    const std::size_t n = std::min(points.size(), types.size());
    auto device = [m, &points](std::size_t i) {
        const PointF& p = points[i];
        return GpPoint{m[0] * p.X + m[2] * p.Y + m[4], m[1] * p.X + m[3] * p.Y + m[5]};
    };
    std::size_t nFigures = 0;
    GpFigure* pFigure = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        const BYTE type = types[i] & PathPointTypePathTypeMask;
        if (type == PathPointTypeStart || !pFigure) {
            if (nFigures == figures.size())
                figures.emplace_back();
            pFigure = &figures[nFigures++];
            pFigure->pts.clear();
            pFigure->bClosed = false;
            pFigure->pts.push_back(device(i));
        } else if (type == PathPointTypeBezier && i + 2 < n) {
            FlattenCubic(pFigure->pts.back(), device(i), device(i + 1), device(i + 2), kFlatness, pFigure->pts);
            i += 2;
        } else {
            pFigure->pts.push_back(device(i));
        }
        if (types[i] & PathPointTypeCloseSubpath) {
            pFigure->bClosed = true;
            pFigure = nullptr;
        }
    }
    return nFigures;
}

// The figures and the rasterizer keep their room from one stroke to the next.
struct StrokeWork {
    std::vector<GpFigure> figures;
    CThinStrokeRaster raster;
};

// Out of line, so that the stroke reaches its thread's work through a plain reference rather
// than looking the thread's storage up again wherever it is used.
[[gnu::noinline]] StrokeWork& ThreadStrokeWork()
{
    thread_local StrokeWork work;
    return work;
}

}  // namespace gdipthin

bool EnableThinStrokes(bool bEnable) { return gdipthin::g_bEnabled.exchange(bEnable); }

bool ThinStrokesEnabled() { return gdipthin::g_bEnabled; }

const CThinStrokeRaster* BuildThinStroke(const GraphicsPath& path, const double* userToDevice, const Pen& pen)
{
    using namespace gdipthin;
    const double* pPen = pen.Transform().Elements();
    const double penShape[6] = {pPen[0], pPen[1], pPen[2], pPen[3], 0, 0};
    double penToDevice[6], dScale = 0;
    MultiplyAffine(penShape, userToDevice, penToDevice);
    if (!IsSimilarity(penToDevice, dScale))
        return nullptr;
    // Pens thinner than a device pixel draw one pixel wide.
    const double dWidth = std::max(1.0, double(pen.GetWidth()) * dScale);
    if (!(dWidth <= kWidestStroke))
        return nullptr;
    const ThinStrokeStyle style{dWidth / 2, ThinJoinOf(pen.GetLineJoin()), std::max(1.0, double(pen.GetMiterLimit())),
                                ThinCapOf(pen.GetStartCap())};
    StrokeWork& work = ThreadStrokeWork();
    const std::size_t nFigures = FlattenInto(path, userToDevice, work.figures);
    return work.raster.Build(work.figures.data(), nFigures, style) ? &work.raster : nullptr;
}

}  // namespace Gdiplus
