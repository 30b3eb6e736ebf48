// The U-tube's picture in device pixels: the channel region, the liquid segments along the
// centre path with their surface caps, the outline, the highlight strokes and the side tubes.
#include "physics/GPUTubeIF.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "mathkit/ArcBezier.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

namespace gp_utube_draw {

constexpr double kPi = 3.1415926;
// A tube larger than this many pixels across draws and hits as nothing: its regions would cost
// more than any screen shows.
constexpr long long kLargestPixels = 1 << 16;
constexpr int kCapSamples = 12;
// The caps' surface lines in the bend stand this far into the liquid (or out of it, for a
// concave surface), so that cap and body meet without a gap.
constexpr double kBendCapShift = 0.01;

int SaturatedInt(double v)
{
    if (!(v < 2147483647.0))
        return v > 0 ? 2147483647 : 0;
    if (!(v > -2147483648.0))
        return -2147483647 - 1;
    return static_cast<int>(v);
}

// One piece of a figure: a move, a line, or an arc of the ellipse in rc counter-clockwise on
// the screen from pt to ptEnd (an arc leaves the current point where it was).
struct Piece {
    enum Kind { Move, Line, Arc } kind;
    POINT pt;
    RECT rc = {0, 0, 0, 0};
    POINT ptEnd = {0, 0};
};
using Figure = std::vector<Piece>;

Piece MoveTo(int x, int y) { return {Piece::Move, {x, y}}; }
Piece LineTo(int x, int y) { return {Piece::Line, {x, y}}; }
Piece ArcOf(RECT rc, POINT ptStart, POINT ptEnd) { return {Piece::Arc, ptStart, rc, ptEnd}; }

void DrawPlain(CDC* pDC, const Figure& figure)
{
    for (const Piece& piece : figure) {
        if (piece.kind == Piece::Move)
            pDC->MoveTo(piece.pt);
        else if (piece.kind == Piece::Line)
            pDC->LineTo(piece.pt);
        else
            pDC->Arc(&piece.rc, piece.pt, piece.ptEnd);
    }
}

// The figure as one run of lines and Beziers, stroked once with the line style.
void DrawStyled(CDC* pDC, const Figure& figure, const LineAttr* pStyle)
{
    std::vector<POINT> points;
    std::vector<BYTE> types;
    POINT ptCurrent = {0, 0};
    for (const Piece& piece : figure) {
        if (piece.kind != Piece::Arc) {
            points.push_back(piece.pt);
            types.push_back(piece.kind == Piece::Move ? PT_MOVETO : PT_LINETO);
            ptCurrent = piece.pt;
            continue;
        }
        const RECT rc = {std::min(piece.rc.left, piece.rc.right), std::min(piece.rc.top, piece.rc.bottom),
                         std::max(piece.rc.left, piece.rc.right), std::max(piece.rc.top, piece.rc.bottom)};
        const POINT centre = {rc.left + (rc.right - rc.left) / 2, rc.top + (rc.bottom - rc.top) / 2};
        const int rx = (rc.right - rc.left) / 2, ry = (rc.bottom - rc.top) / 2;
        const int nStart = EllipseAngleOfPoint(rx, ry, 0, centre.x, centre.y, piece.pt.x, piece.pt.y);
        const int nEnd = EllipseAngleOfPoint(rx, ry, 0, centre.x, centre.y, piece.ptEnd.x, piece.ptEnd.y);
        POINT arc[kArcBezierMaxPoints * 2];
        const int nCount = std::min<int>(std::size(arc), EllipseArcToBeziers(&centre, rx, ry, 0, nStart, nEnd, FALSE, arc));
        if (nCount < 4)
            continue;
        points.push_back(arc[0]);
        types.push_back(PT_MOVETO);
        for (int i = 1; i + 2 < nCount; i += 3) {
            points.insert(points.end(), {arc[i], arc[i + 1], arc[i + 2]});
            types.insert(types.end(), {PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO});
        }
        // The arc leaves the pen where the figure stood.
        points.push_back(ptCurrent);
        types.push_back(PT_MOVETO);
    }
    if (points.empty())
        return;
    StyledDC styled(pDC);
    styled.SetLineStyle(pStyle, ViewScale::ByView);
    styled.PolyDraw(points.data(), types.data(), static_cast<int>(points.size()));
}

// The outline; the joints' one- and two-pixel offsets close the gaps between its lines and arcs
// where the styled stroke draws it.
Figure OutlineFigure(const GPUTubeGeometry& g, BYTE byVariant, BOOL bJoints)
{
    const int j1 = bJoints ? 1 : 0, j2 = bJoints ? 2 : 0;
    Figure f;
    const int a = g.a, l = g.l, t = g.t, r = g.r, b = g.b, cx = g.cx, d = g.d, m = g.m, yb = g.yb;
    f.push_back(MoveTo(l, t + a));
    if (byVariant == kGPUTubeClosedArm) {
        f.push_back(ArcOf(RECT{l, t, l + 2 * a, t + 2 * a}, POINT{l + 2 * a, t + a}, POINT{l, t + a}));
        f.push_back(MoveTo(l + 2 * a, t + a));
    } else {
        f.push_back(LineTo(l, t));
        f.push_back(LineTo(l + 2 * a, t));
    }
    f.push_back(LineTo(cx - d, yb + j1));
    f.push_back(ArcOf(RECT{cx - d, yb - d - j2, cx + d, yb + d - j2}, POINT{cx - d, yb - j2}, POINT{cx + d, yb - j2}));
    f.push_back(MoveTo(cx + d, yb + j1));
    f.push_back(LineTo(cx + d, t));
    f.push_back(LineTo(r, t));
    f.push_back(LineTo(r, yb));
    f.push_back(ArcOf(RECT{l, yb - m - j2, r, b - j2}, POINT{l, yb - j2}, POINT{r, yb - j2}));
    f.push_back(MoveTo(l, yb));
    f.push_back(LineTo(l, t + a));
    return f;
}

// Both side tubes: three sides of a box out of each arm, closed by an arc bulging into the arm.
Figure SideTubesFigure(const GPUTubeGeometry& g, int nLength, int nHalf)
{
    const int l = g.l, r = g.r, h = nHalf, L = nLength;
    const int y = g.t + SaturatedInt(std::trunc(0.3 * g.nRawWidth));
    return {MoveTo(l, y),
            LineTo(l - L, y),
            LineTo(l - L, y + 2 * h),
            LineTo(l, y + 2 * h),
            ArcOf(RECT{l - h - 1, y - 2, l + h + 1, y + 2 * h + 2}, POINT{l, y + 2 * h}, POINT{l, y}),
            MoveTo(r, y),
            LineTo(r + L, y),
            LineTo(r + L, y + 2 * h),
            LineTo(r, y + 2 * h),
            ArcOf(RECT{r - h - 1, y - 2, r + h + 1, y + 2 * h + 2}, POINT{r, y}, POINT{r, y + 2 * h})};
}

Figure HighlightFigure(const GPUTubeGeometry& g, BYTE byVariant, double dArmRatio)
{
    const int W = g.r - g.l, H = g.b - g.t;
    auto x = [&](double k) { return g.l + SaturatedInt(std::trunc(k * W)); };
    auto y = [&](double k) { return g.t + SaturatedInt(std::trunc(k * H)); };
    Figure f = {MoveTo(x(0.85), y(0.01)), LineTo(x(0.99), y(0.01)), MoveTo(x(0.88), y(0.02)),
                LineTo(x(0.98), y(0.02)), MoveTo(x(0.93), y(0.04)), LineTo(x(0.97), y(0.04))};
    if (byVariant == kGPUTubeClosedArm) {
        // Held within the frame, whatever arm ratio a record brings.
        const int s = std::clamp(SaturatedInt(std::trunc(W * dArmRatio * 0.7)), -W, W);
        const int c = g.l + g.a, cy = g.t + g.a;
        f.push_back(ArcOf(RECT{c - s, cy - s, c + s, cy + s}, POINT{c, cy - s}, POINT{c - s, cy}));
    }
    return f;
}

// Points along the circle of radius R about c from angle a1 to a2 (radians, 0 at the left, the
// lowest point at pi / 2): (c.x - R cos, c.y + R sin).
void AppendCirclePoints(std::vector<POINT>* pPoints, POINT c, double R, double a1, double a2)
{
    const int n = std::clamp(static_cast<int>(std::fabs(R) * std::fabs(a2 - a1) / 2) + 8, 8, 512);
    for (int i = 0; i <= n; ++i) {
        const double a = a1 + (a2 - a1) * i / n;
        pPoints->push_back(POINT{SaturatedInt(std::lround(c.x - R * std::cos(a))), SaturatedInt(std::lround(c.y + R * std::sin(a)))});
    }
}

void CombinePolygon(CRgn* pInto, const std::vector<POINT>& points, int nMode)
{
    CRgn piece;
    if (points.size() < 3 || !piece.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING))
        return;
    pInto->CombineRgn(pInto, &piece, nMode);
}

void CombineRect(CRgn* pInto, int l, int t, int r, int b)
{
    CRgn piece;
    if (r <= l || b <= t || !piece.CreateRectRgn(l, t, r, b))
        return;
    pInto->CombineRgn(pInto, &piece, RGN_OR);
}

// Where a position of the centre path lies.
enum class Zone { LeftArm, Bend, RightArm };

struct PathPlace {
    Zone zone;
    double y = 0;       // in an arm
    double theta = 0;   // in the bend
};

} // namespace gp_utube_draw

GPUTubeGeometry CGPUTubeIF::GetGeometry() const
{
    using namespace gp_utube_draw;
    RECT rc = m_param.frame;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    GPUTubeGeometry g;
    for (LONG v : {rc.left, rc.top, rc.right, rc.bottom}) {
        if (v > kLargestPixels || v < -kLargestPixels)
            return g;
    }
    g.l = rc.left, g.t = rc.top, g.r = rc.right, g.b = rc.bottom;
    g.nRawWidth = g.r - g.l;
    g.nRawHeight = g.b - g.t;
    if ((g.b - g.t) % 2 != 0)
        ++g.b;
    if ((g.r - g.l) % 2 != 0)
        ++g.r;
    const int W = g.r - g.l;
    g.a = std::clamp(SaturatedInt(std::trunc(W * m_param.armRatio)), -W, W);
    g.m = W / 2;
    g.cx = g.l + g.m;
    g.d = g.m - 2 * g.a;
    g.yb = g.b - g.m;
    return g;
}

double CGPUTubeIF::GetPathLength() const
{
    const GPUTubeGeometry g = GetGeometry();
    return (0.5 - 2 * m_param.armRatio) * g.nRawWidth * gp_utube_draw::kPi + 2.0 * g.nRawHeight - g.nRawWidth;
}

void CGPUTubeIF::ReleaseChannelRegion()
{
    m_rgnChannel.DeleteObject();
    m_byChannelVariant = 0xFF;
}

const CRgn& CGPUTubeIF::BuildChannelRegion()
{
    using namespace gp_utube_draw;
    const GPUTubeGeometry g = GetGeometry();
    if (m_rgnChannel.GetSafeHandle() != nullptr && g == m_channelGeometry && m_param.variant == m_byChannelVariant)
        return m_rgnChannel;
    m_rgnChannel.DeleteObject();
    (void)m_rgnChannel.CreateRectRgn(0, 0, 0, 0);
    m_channelGeometry = g;
    m_byChannelVariant = m_param.variant;
    if (g.r <= g.l || g.b <= g.t)
        return m_rgnChannel;
    const int a = g.a;
    std::vector<POINT> cap;
    if (m_param.variant == kGPUTubeClosedArm) {
        AppendCirclePoints(&cap, POINT{g.l + a, g.t + a}, a, 0, -kPi);
    } else {
        cap = {{g.l, g.t + a}, {g.l, g.t}, {g.l + 2 * a, g.t}, {g.l + 2 * a, g.yb}};
    }
    CombinePolygon(&m_rgnChannel, cap, RGN_OR);
    CombineRect(&m_rgnChannel, g.l, g.t + a, g.l + 2 * a, g.yb);
    std::vector<POINT> ring;
    AppendCirclePoints(&ring, POINT{g.cx, g.yb}, g.m, 0, kPi);
    AppendCirclePoints(&ring, POINT{g.cx, g.yb}, g.d, kPi, 0);
    CombinePolygon(&m_rgnChannel, ring, RGN_OR);
    CombineRect(&m_rgnChannel, g.r - 2 * a, g.t, g.r, g.yb);
    return m_rgnChannel;
}

namespace gp_utube_draw {

struct PathLayout {
    const GPUTubeGeometry& g;
    double A;   // the length of an arm
    double B;   // the bend, measured on its inner radius

    PathPlace Place(double p) const
    {
        if (p <= A)
            return {Zone::LeftArm, g.t + p, 0};
        if (p < A + B)
            return {Zone::Bend, 0, (p - A) / g.d};
        return {Zone::RightArm, g.yb - (p - A - B), 0};
    }
    POINT OnCircle(double R, double theta) const
    {
        return POINT{SaturatedInt(std::lround(g.cx - R * std::cos(theta))), SaturatedInt(std::lround(g.yb + R * std::sin(theta)))};
    }
    // The surface across the channel at a place, and the direction in which the path goes on.
    void Surface(const PathPlace& place, double dShift, POINT* pFirst, POINT* pSecond, DPOINT* pOn) const
    {
        const int y = SaturatedInt(std::lround(place.y));
        switch (place.zone) {
        case Zone::LeftArm:
            *pFirst = POINT{g.l, y}, *pSecond = POINT{g.l + 2 * g.a, y}, *pOn = DPOINT{0, 1};
            break;
        case Zone::RightArm:
            *pFirst = POINT{g.r - 2 * g.a, y}, *pSecond = POINT{g.r, y}, *pOn = DPOINT{0, -1};
            break;
        case Zone::Bend: {
            const double theta = place.theta + dShift;
            *pFirst = OnCircle(g.d, theta), *pSecond = OnCircle(g.m, theta);
            *pOn = DPOINT{std::sin(theta), std::cos(theta)};
            break;
        }
        }
    }
};

// The sector of the bend's outer circle between two angles, from the bend's centre.
void CombineSector(CRgn* pInto, const GPUTubeGeometry& g, double a1, double a2)
{
    std::vector<POINT> points = {POINT{g.cx, g.yb}};
    AppendCirclePoints(&points, POINT{g.cx, g.yb}, g.m + 1, a1, a2);
    CombinePolygon(pInto, points, RGN_OR);
}

// The figure of a surface cap: a cubic Bezier from the first point (its first control point
// the first point, its second the apex) to the second, closed by the surface line.
void BuildSurfaceCap(POINT ptFirst, POINT ptSecond, DPOINT outward, int nDistance, CRgn* pRegion)
{
    POINT mid;
    MidpointRounded(&mid, ptFirst, ptSecond);
    const DPOINT apex = {mid.x + outward.x * nDistance, mid.y + outward.y * nDistance};
    std::vector<POINT> points;
    for (int i = 0; i <= kCapSamples; ++i) {
        const double u = static_cast<double>(i) / kCapSamples, v = 1 - u;
        const double k0 = v * v * v + 3 * v * v * u, k2 = 3 * v * u * u, k3 = u * u * u;
        points.push_back(POINT{SaturatedInt(std::lround(k0 * ptFirst.x + k2 * apex.x + k3 * ptSecond.x)),
                               SaturatedInt(std::lround(k0 * ptFirst.y + k2 * apex.y + k3 * ptSecond.y))});
    }
    (void)pRegion->CreateRectRgn(0, 0, 0, 0);
    CombinePolygon(pRegion, points, RGN_OR);
}

} // namespace gp_utube_draw

void CGPUTubeIF::BuildLiquidRegion(int nSegment, const GPUTubeGeometry& g, CRgn* pRegion) const
{
    using namespace gp_utube_draw;
    (void)pRegion->CreateRectRgn(0, 0, 0, 0);
    const double P = GetPathLength();
    const double dStart = m_param.segments[nSegment][0], dEnd = m_param.segments[nSegment][1];
    if (!std::isfinite(P) || !std::isfinite(dStart) || !std::isfinite(dEnd) || g.d <= 0)
        return;
    // Positions far beyond the path fill nothing more than the path's ends would.
    const double dReach = std::fabs(P) + g.b - g.t + 1;
    double p1 = std::clamp(std::trunc(P * dStart), -dReach, 2 * dReach);
    double p2 = std::clamp(std::trunc(P * dEnd), -dReach, 2 * dReach);
    if (p1 > p2)
        std::swap(p1, p2);
    const PathLayout path{g, static_cast<double>(g.yb - g.t), g.d * kPi};
    const PathPlace first = path.Place(p1), last = path.Place(p2);
    const int y1 = SaturatedInt(std::lround(first.y)), y2 = SaturatedInt(std::lround(last.y));
    if (first.zone == Zone::LeftArm && last.zone == Zone::LeftArm)
        CombineRect(pRegion, g.l, y1, g.cx, y2);
    else if (first.zone == Zone::RightArm && last.zone == Zone::RightArm)
        CombineRect(pRegion, g.cx, y2, g.r, y1);
    else if (first.zone == Zone::Bend && last.zone == Zone::Bend)
        CombineSector(pRegion, g, first.theta, last.theta);
    else if (first.zone == Zone::LeftArm && last.zone == Zone::Bend) {
        CombineRect(pRegion, g.l, y1, g.cx, g.yb + 1);
        CombineSector(pRegion, g, 0, last.theta);
    } else if (first.zone == Zone::Bend && last.zone == Zone::RightArm) {
        CombineSector(pRegion, g, first.theta, kPi);
        CombineRect(pRegion, g.cx, y2, g.r, g.yb + 1);
    } else {
        CombineRect(pRegion, g.l, y1, g.cx, g.b + 1);
        CombineRect(pRegion, g.cx, y2, g.r, g.b + 1);
    }
    // Flat surfaces have no cap; a convex cap joins the liquid, a concave one is taken out.
    const int nKind = std::clamp(m_param.surfaceType, -1, 1);
    if (nKind != kMeniscusFlat) {
        const double dInto = nKind > 0 ? kBendCapShift : -kBendCapShift;
        POINT a, b;
        DPOINT on;
        path.Surface(first, dInto, &a, &b, &on);
        CRgn cap;
        BuildSurfaceCap(a, b, DPOINT{-on.x, -on.y}, nKind * g.a, &cap);
        pRegion->CombineRgn(pRegion, &cap, nKind > 0 ? RGN_OR : RGN_DIFF);
        path.Surface(last, -dInto, &a, &b, &on);
        CRgn capEnd;
        BuildSurfaceCap(a, b, on, nKind * g.a, &capEnd);
        pRegion->CombineRgn(pRegion, &capEnd, nKind > 0 ? RGN_OR : RGN_DIFF);
    }
    pRegion->CombineRgn(pRegion, &m_rgnChannel, RGN_AND);
}

GPUTubeLiquidKey CGPUTubeIF::GetLiquidKey(int nSegment, const GPUTubeGeometry& g) const
{
    return GPUTubeLiquidKey{g, m_param.variant, m_param.armRatio, m_param.segments[nSegment][0],
                            m_param.segments[nSegment][1], m_param.surfaceType};
}

CRgn& CGPUTubeIF::GetLiquidRegion(int nSegment, const GPUTubeGeometry& g)
{
    const GPUTubeLiquidKey key = GetLiquidKey(nSegment, g);
    CRgn& region = m_rgnLiquids[nSegment];
    std::optional<GPUTubeLiquidKey>& built = m_liquidKeys[nSegment];
    if (built && *built == key && region.GetSafeHandle() != nullptr)
        return region;
    region.DeleteObject();
    (void)BuildChannelRegion();
    BuildLiquidRegion(nSegment, g, &region);
    built = key;
    return region;
}

void CGPUTubeIF::DrawLiquids(CDC* pDC, const GPUTubeGeometry& g)
{
    // Later segments are drawn over earlier ones.
    for (int i = 0; i < UtubeSegmentsInUse(m_param); ++i)
        FillRegionStyled(pDC, &GetLiquidRegion(i, g), &m_liquidFills[i], nullptr);
}

void CGPUTubeIF::DrawHighlight(CDC* pDC, const GPUTubeGeometry& g)
{
    gp_utube_draw::DrawStyled(pDC, gp_utube_draw::HighlightFigure(g, m_param.variant, m_param.armRatio), &m_highlightLine);
}

void CGPUTubeIF::DrawSideTubes(CDC* pDC, const GPUTubeGeometry& g, const LineAttr* pStyle)
{
    using namespace gp_utube_draw;
    const int nLength = PgDocLengthToDevice(HundredthsMmToDocUnits(m_param.sideLength), kAxisX);
    const int nHalf = PgDocLengthToDevice(HundredthsMmToDocUnits(m_param.sideRadius), kAxisX);
    if (std::abs(static_cast<long long>(nLength)) > kLargestPixels || std::abs(static_cast<long long>(nHalf)) > kLargestPixels)
        return;
    const Figure figure = SideTubesFigure(g, nLength, nHalf);
    if (pStyle == nullptr)
        DrawPlain(pDC, figure);
    else
        DrawStyled(pDC, figure, pStyle);
}

void CGPUTubeIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace gp_utube_draw;
    if (pDC == nullptr)
        return;
    const GPUTubeGeometry g = GetGeometry();
    if (g.r > g.l && g.b > g.t && m_param.variant <= kGPUTubeSideTubes) {
        // The fill routine takes a region of its own; the cache stays as it is.
        CRgn channel;
        if (channel.CreateRectRgn(0, 0, 0, 0) && channel.CombineRgn(&BuildChannelRegion(), nullptr, RGN_COPY) != ERROR)
            FillRegionStyled(pDC, &channel, &m_background, nullptr);
        if ((m_param.drawFlags & kUtubeDrawLiquids) != 0)
            DrawLiquids(pDC, g);
        DrawStyled(pDC, OutlineFigure(g, m_param.variant, /*bJoints=*/TRUE), &m_outline);
        if ((m_param.drawFlags & kUtubeDrawHighlight) != 0)
            DrawHighlight(pDC, g);
        if (m_param.variant == kGPUTubeSideTubes)
            DrawSideTubes(pDC, g, &m_outline);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPUTubeIF::DrawDragOutline(CDC* pDC)
{
    using namespace gp_utube_draw;
    const GPUTubeGeometry g = GetGeometry();
    if (pDC == nullptr || g.r <= g.l || g.b <= g.t)
        return;
    DrawPlain(pDC, OutlineFigure(g, m_param.variant, /*bJoints=*/FALSE));
    if (m_param.variant == kGPUTubeSideTubes)
        DrawSideTubes(pDC, g, nullptr);
}
