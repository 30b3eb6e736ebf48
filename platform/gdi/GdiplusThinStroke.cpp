#include "platform/gdi/GdiplusThinStroke.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/gdi/DCData.h"
#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusGeometry.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/ThinStrokeRaster.h"

namespace Gdiplus {

namespace gdipthin {

std::atomic<bool> g_bEnabled{true};

// Wider strokes are cairo's.
constexpr double kWidestStroke = 2.0;
// Curves are flattened as closely as cairo flattens them, in device pixels.
constexpr double kFlatness = 0.1;

bool IsAntiAliased(SmoothingMode mode)
{
    return mode == SmoothingModeAntiAlias || mode == SmoothingModeAntiAlias8x8 || mode == SmoothingModeHighQuality;
}

bool IsHalfOffset(PixelOffsetMode mode) { return mode == PixelOffsetModeHalf || mode == PixelOffsetModeHighQuality; }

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

bool IsThinCap(LineCap cap) { return cap == LineCapFlat || cap == LineCapSquare || cap == LineCapRound; }

ThinCap ThinCapOf(LineCap cap)
{
    return cap == LineCapSquare ? ThinCap::Square : cap == LineCapRound ? ThinCap::Round : ThinCap::Flat;
}

ThinJoin ThinJoinOf(LineJoin join)
{
    return join == LineJoinBevel ? ThinJoin::Bevel : join == LineJoinRound ? ThinJoin::Round : ThinJoin::Miter;
}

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
    return pen.GetStartCap() == pen.GetEndCap() && IsThinCap(pen.GetStartCap());
}

// x * a / 255 rounded, on the two bytes 0x00FF00FF of x at once.
DWORD MulPair(DWORD x, DWORD a)
{
    const DWORD t = (x & 0x00FF00FFu) * a + 0x007F007Fu;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

BYTE MulByte(DWORD x, DWORD a)
{
    const DWORD t = x * a + 0x80;
    return BYTE((t + (t >> 8)) >> 8);
}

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

bool StrokeThinly(const Graphics& g, const Pen& pen, const GraphicsPath& path)
{
    using namespace gdipthin;
    const Graphics::StateData& state = g.State();
    if (!g_bEnabled || !g.TargetDC() || state.pClip || state.compositing != CompositingModeSourceOver ||
        !IsAntiAliased(state.smoothing) || !IsPlainPen(pen))
        return false;
    double page[6], device[6], userToDevice[6];
    g.WorldToPage(page);
    g.PageToDevice(device);
    MultiplyAffine(page, device, userToDevice);
    if (!IsHalfOffset(state.pixelOffset)) {
        // Integer coordinates are pixel centres.
        userToDevice[4] += 0.5;
        userToDevice[5] += 0.5;
    }
    const double* pPen = pen.Transform().Elements();
    const double penShape[6] = {pPen[0], pPen[1], pPen[2], pPen[3], 0, 0};
    double penToDevice[6], dScale = 0;
    MultiplyAffine(penShape, userToDevice, penToDevice);
    if (!IsSimilarity(penToDevice, dScale))
        return false;
    // Pens thinner than a device pixel draw one pixel wide.
    const double dWidth = std::max(1.0, double(pen.GetWidth()) * dScale);
    if (!(dWidth <= kWidestStroke))
        return false;
    const ThinStrokeStyle style{dWidth / 2, ThinJoinOf(pen.GetLineJoin()), std::max(1.0, double(pen.GetMiterLimit())),
                                ThinCapOf(pen.GetStartCap())};
    StrokeWork& work = ThreadStrokeWork();
    const std::size_t nFigures = FlattenInto(path, userToDevice, work.figures);
    CThinStrokeRaster& raster = work.raster;
    if (!raster.Build(work.figures.data(), nFigures, style))
        return false;
    CDCData* pDC = LookupDC(g.TargetDC());
    if (!pDC)
        return false;
    CRasterTarget target(*pDC);
    if (!target.IsValid())
        return true;
    if (target.IsMono())
        return false;
    Color color;
    static_cast<const SolidBrush*>(pen.GetBrush())->GetColor(&color);
    const CCoverageInk ink(color);
    raster.Rasterize(target.ClipBox(), [&target, &ink](int y, int x0, int nCount, const BYTE* pCoverage) {
        DWORD* pRow = target.Buffer().Row(y);
        target.ForEachVisible(y, x0, x0 + nCount,
                              [&](int a, int b) { ink.PaintRun(pRow + a, pCoverage + (a - x0), b - a); });
    });
    return true;
}

}  // namespace Gdiplus
