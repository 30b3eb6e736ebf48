// PathGradientBrush: colours run from the boundary (the surround colours) to the centre point
// (the centre colour), painted as a cairo mesh of patches between rings around the centre.

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusBrushBlend.h"
#include "platform/gdi/GdiplusGeometry.h"
#include "platform/gdi/GdiplusPath.h"

namespace Gdiplus {

namespace gdippathgrad {

// Used both for finding the centroid and for building the mesh, so the two work from curves
// flattened with the same tolerance.
constexpr double kFlatness = 0.5;
// The outer ring reaches a little beyond the boundary so that the flattened curve leaves no
// unpainted sliver inside the true one; the fill itself is clipped to the path.
constexpr double kOuterReach = 0.02;
// Number of equal steps each span between two rings is cut into when gamma correction is on.
constexpr int kGammaRings = 8;

// A point on the flattened boundary with the colour the gradient has there.
struct Vertex {
    GpPoint pt;
    Color color;
};

// cairo takes colour parts from 0 to 1, so each byte is divided by 255. It must be called between
// the begin and end of a patch.
void SetCorner(cairo_pattern_t* pPattern, unsigned nCorner, const Color& c)
{
    cairo_mesh_pattern_set_corner_color_rgba(pPattern, nCorner, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0,
                                             c.GetA() / 255.0);
}

// Points and colours share one order around the patch, and cairo numbers the corners in the order
// they are drawn. Only three sides are given; ending the patch adds the straight fourth side back
// to the first point.
void AddPatch(cairo_pattern_t* pPattern, const GpPoint (&pts)[4], const Color (&colors)[4])
{
    cairo_mesh_pattern_begin_patch(pPattern);
    cairo_mesh_pattern_move_to(pPattern, pts[0].x, pts[0].y);
    for (int i = 1; i < 4; ++i)
        cairo_mesh_pattern_line_to(pPattern, pts[i].x, pts[i].y);
    for (unsigned i = 0; i < 4; ++i)
        SetCorner(pPattern, i, colors[i]);
    cairo_mesh_pattern_end_patch(pPattern);
}

// Mixes alpha and the three colours separately, from a at u = 0 to b at u = 1. Values 100 and 200
// at u = 0.25 give 125. The difference is taken as an int, so it may be negative when b is darker.
Color Mix(const Color& a, const Color& b, double u)
{
    auto c = [u](BYTE x, BYTE y) { return BYTE(std::clamp(std::lround(x + (y - x) * u), 0L, 255L)); };
    return Color(c(a.GetA(), b.GetA()), c(a.GetR(), b.GetR()), c(a.GetG(), b.GetG()), c(a.GetB(), b.GetB()));
}

}  // namespace gdippathgrad

PathGradientBrush::PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode)
    : Brush(BrushTypePathGradient), m_wrapMode(wrapMode)
{
    // On failure no boundary is stored, and CreatePattern then returns null for this brush.
    if (!points || count < 2) {
        m_lastStatus = OutOfMemory;
        return;
    }
    std::vector<PointF> pts(points, points + count);
    // The points become one closed polygon: a start, then lines, with the close flag on the last.
    // Three points give Start, Line, Line with close.
    std::vector<BYTE> types(std::size_t(count), PathPointTypeLine);
    types[0] = PathPointTypeStart;
    types.back() |= PathPointTypeCloseSubpath;
    InitBoundary(pts, types);
}

PathGradientBrush::PathGradientBrush(const Point* points, INT count, WrapMode wrapMode)
    : Brush(BrushTypePathGradient), m_wrapMode(wrapMode)
{
    if (!points || count < 2) {
        m_lastStatus = OutOfMemory;
        return;
    }
    std::vector<PointF> pts;
    for (INT i = 0; i < count; ++i)
        pts.emplace_back(REAL(points[i].X), REAL(points[i].Y));
    std::vector<BYTE> types(std::size_t(count), PathPointTypeLine);
    types[0] = PathPointTypeStart;
    types.back() |= PathPointTypeCloseSubpath;
    InitBoundary(pts, types);
}

// Copies the path's points and types, curves included, so the path may be changed or deleted
// afterwards.
PathGradientBrush::PathGradientBrush(const GraphicsPath* path) : Brush(BrushTypePathGradient)
{
    if (!path || path->GetPointCount() < 2) {
        m_lastStatus = OutOfMemory;
        return;
    }
    InitBoundary(path->Points(), path->Types());
}

void PathGradientBrush::InitBoundary(const std::vector<PointF>& points, const std::vector<BYTE>& types)
{
    m_arrPoints = points;
    m_arrTypes = types;
    // The centre is the centroid of the boundary's area (the mean of its points when flat).
    std::vector<GpFigure> figures;
    FlattenFigures(points, types, nullptr, gdippathgrad::kFlatness, figures);
    double a = 0, cx = 0, cy = 0, mx = 0, my = 0;
    std::size_t n = 0;
    for (const GpFigure& fig : figures) {
        for (std::size_t i = 0; i < fig.pts.size(); ++i) {
            const GpPoint& p = fig.pts[i];
            const GpPoint& q = fig.pts[(i + 1) % fig.pts.size()];
            // Twice the signed area of the triangle made by the origin and this edge. Edges that
            // run the other way subtract, so the sums hold for a polygon of any shape, and the
            // remainder in the index above closes each figure.
            const double cross = p.x * q.y - q.x * p.y;
            a += cross;
            cx += (p.x + q.x) * cross;
            cy += (p.y + q.y) * cross;
            mx += p.x;
            my += p.y;
            ++n;
        }
    }
    // The sum a is twice the area, so the usual division by six areas becomes 3a. For a square
    // from (0,0) to (2,2), a is 8 and cx is 24, giving 24 / 24 = 1. The sign cancels, so the
    // direction of the boundary does not matter. A nearly zero area would make the division
    // meaningless, hence the mean of the points.
    if (std::fabs(a) > 1e-9)
        m_ptCenter = PointF(REAL(cx / (3 * a)), REAL(cy / (3 * a)));
    else if (n > 0)
        m_ptCenter = PointF(REAL(mx / n), REAL(my / n));
}

// The caller owns the copy. The centre is copied and not computed again, because SetCenterPoint
// may have moved it.
Brush* PathGradientBrush::Clone() const
{
    auto* pCopy = new PathGradientBrush;
    pCopy->m_arrPoints = m_arrPoints;
    pCopy->m_arrTypes = m_arrTypes;
    pCopy->m_ptCenter = m_ptCenter;
    pCopy->m_centerColor = m_centerColor;
    pCopy->m_arrSurround = m_arrSurround;
    pCopy->m_fFocusX = m_fFocusX;
    pCopy->m_fFocusY = m_fFocusY;
    pCopy->m_blend = m_blend;
    pCopy->m_wrapMode = m_wrapMode;
    pCopy->m_bGamma = m_bGamma;
    pCopy->m_transform.SetElementsD(m_transform.Elements());
    // The status reflects only whether there is a boundary; another error pending on this brush
    // does not carry over.
    pCopy->m_lastStatus = m_arrPoints.empty() ? OutOfMemory : Ok;
    return pCopy;
}

Status PathGradientBrush::GetCenterColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = m_centerColor;
    return Ok;
}

Status PathGradientBrush::SetCenterColor(const Color& color)
{
    m_centerColor = color;
    return Ok;
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const
{
    if (!point)
        return SetStatus(InvalidParameter);
    *point = m_ptCenter;
    return Ok;
}

// Rounds to the nearest integer, so the result can differ from the centre that is painted.
Status PathGradientBrush::GetCenterPoint(Point* point) const
{
    if (!point)
        return SetStatus(InvalidParameter);
    *point = Point(INT(std::lround(m_ptCenter.X)), INT(std::lround(m_ptCenter.Y)));
    return Ok;
}

Status PathGradientBrush::SetCenterPoint(const PointF& point)
{
    m_ptCenter = point;
    return Ok;
}

// Takes from one colour up to one per boundary point. A shorter list is valid: CreatePattern gives
// the remaining points its last colour. Refusing an empty list matters because that lookup reads
// the last entry.
Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count)
{
    if (!colors || !count || *count <= 0 || *count > GetPointCount())
        return SetStatus(InvalidParameter);
    m_arrSurround.assign(colors, colors + *count);
    return Ok;
}

// On input count is the room in colors; on success it is set to the number written. If there is
// too little room, nothing is written.
Status PathGradientBrush::GetSurroundColors(Color* colors, INT* count) const
{
    if (!colors || !count || *count < GetSurroundColorCount())
        return SetStatus(InvalidParameter);
    std::copy(m_arrSurround.begin(), m_arrSurround.end(), colors);
    *count = GetSurroundColorCount();
    return Ok;
}

Status PathGradientBrush::GetFocusScales(REAL* xScale, REAL* yScale) const
{
    if (!xScale || !yScale)
        return SetStatus(InvalidParameter);
    *xScale = m_fFocusX;
    *yScale = m_fFocusY;
    return Ok;
}

// Values outside 0 to 1 are clamped and not refused. At 0 the focus outline shrinks to the centre
// point; at 1 it has the full extent of the boundary along that axis.
Status PathGradientBrush::SetFocusScales(REAL xScale, REAL yScale)
{
    m_fFocusX = std::clamp(xScale, 0.0f, 1.0f);
    m_fFocusY = std::clamp(yScale, 0.0f, 1.0f);
    return Ok;
}

// The blend setters all write to m_blend, which CreatePattern reads for both the ring positions
// and the colours.
Status PathGradientBrush::SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count)
{
    return SetStatus(SetGradientBlend(m_blend, blendFactors, blendPositions, count));
}

Status PathGradientBrush::GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const
{
    return SetStatus(GetGradientBlend(m_blend, blendFactors, blendPositions, count));
}

Status PathGradientBrush::SetBlendBellShape(REAL focus, REAL scale) { return SetStatus(SetBellBlend(m_blend, focus, scale)); }

Status PathGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    return SetStatus(SetTriangularBlend(m_blend, focus, scale));
}

Status PathGradientBrush::SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count)
{
    return SetStatus(SetGradientPreset(m_blend, presetColors, blendPositions, count));
}

Status PathGradientBrush::SetGammaCorrection(BOOL useGammaCorrection)
{
    m_bGamma = useGammaCorrection != FALSE;
    return Ok;
}

// The range test relies on tile and clamp being the first and last values of the enumeration.
Status PathGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    if (wrapMode < WrapModeTile || wrapMode > WrapModeClamp)
        return SetStatus(InvalidParameter);
    m_wrapMode = wrapMode;
    return Ok;
}

// Uses a temporary path so that curves are measured by their true extent and not by their control
// points. The brush transform is not applied.
Status PathGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    if (!m_arrPoints.empty()) {
        GraphicsPath boundary(m_arrPoints.data(), m_arrTypes.data(), INT(m_arrPoints.size()));
        return boundary.GetBounds(rect);
    }
    *rect = RectF();
    return Ok;
}

// A matrix without an inverse is refused because CreatePattern needs the inverse to place the
// mesh.
Status PathGradientBrush::SetTransform(const Matrix* matrix)
{
    if (!matrix || !matrix->IsInvertible())
        return SetStatus(InvalidParameter);
    m_transform.SetElementsD(matrix->Elements());
    return Ok;
}

Status PathGradientBrush::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    matrix->SetElementsD(m_transform.Elements());
    return Ok;
}

Status PathGradientBrush::ResetTransform() { return m_transform.Reset(); }

Status PathGradientBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    return m_transform.Multiply(matrix, order);
}

Status PathGradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return m_transform.Translate(dx, dy, order);
}

Status PathGradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) { return m_transform.Scale(sx, sy, order); }

Status PathGradientBrush::RotateTransform(REAL angle, MatrixOrder order) { return m_transform.Rotate(angle, order); }

// Builds the boundary as coloured vertices, then covers each boundary edge with a strip of patches
// running inward ring by ring. Returns null when there are fewer than two usable vertices;
// otherwise the caller owns the pattern and must destroy it.
cairo_pattern_t* PathGradientBrush::CreatePattern(const double*) const
{
    if (m_arrPoints.size() < 2)
        return nullptr;
    // Boundary vertices with their surround colours; points inside a curve take colours between
    // those of the curve's ends.
    auto surround = [this](std::size_t i) {
        // Points beyond the end of the list take its last colour: with two colours and five
        // points, point 0 gets the first and points 1 to 4 the second.
        return m_arrSurround[std::min(i, m_arrSurround.size() - 1)];
    };
    std::vector<gdippathgrad::Vertex> boundary;
    const std::size_t n = std::min(m_arrPoints.size(), m_arrTypes.size());
    for (std::size_t i = 0; i < n; ++i) {
        const BYTE type = m_arrTypes[i] & PathPointTypePathTypeMask;
        const GpPoint p{m_arrPoints[i].X, m_arrPoints[i].Y};
        if (i > 0 && type == PathPointTypeStart)
            break;  // the first figure is the boundary
        // A Bezier uses three stored points and starts at the vertex before it, so both must exist
        // before it can be flattened.
        if (type == PathPointTypeBezier && i + 2 < n && !boundary.empty()) {
            std::vector<GpPoint> flat;
            const GpPoint p2{m_arrPoints[i + 1].X, m_arrPoints[i + 1].Y};
            const GpPoint p3{m_arrPoints[i + 2].X, m_arrPoints[i + 2].Y};
            FlattenCubic(boundary.back().pt, p, p2, p3, gdippathgrad::kFlatness, flat);
            // Copied before the loop, since adding vertices changes what back() returns and may
            // move the vector's storage. With four flattened points the shares are 0.25, 0.5, 0.75
            // and 1, so the curve's end gets exactly its own surround colour.
            const Color c0 = boundary.back().color, c1 = surround(i + 2);
            for (std::size_t k = 0; k < flat.size(); ++k)
                boundary.push_back({flat[k], gdippathgrad::Mix(c0, c1, double(k + 1) / double(flat.size()))});
            // Skips the other two points of this Bezier; the loop's own step passes the first.
            i += 2;
            continue;
        }
        boundary.push_back({p, surround(i)});
    }
    if (boundary.size() < 2)
        return nullptr;

    // Rings from the boundary (u = 0) to the focus outline (u = 1).
    std::vector<double> rings = {0.0, 1.0};
    // The colour changes its slope at the blend positions, so each must be a ring of its own.
    // Preset colours take precedence over blend factors, and without either a single span runs
    // from boundary to focus.
    if (!m_blend.arrPresetColors.empty())
        rings.assign(m_blend.arrPresetPositions.begin(), m_blend.arrPresetPositions.end());
    else if (!m_blend.arrFactors.empty())
        rings.assign(m_blend.arrPositions.begin(), m_blend.arrPositions.end());
    // cairo blends linearly between corners, but gamma correction makes the colour follow a curve,
    // so extra rings approximate it. Rings 0 and 1 become 0, 0.125 and so on up to 0.875, then 1.
    // The last ring is added after the loop, which writes only the start of each span.
    if (m_bGamma) {
        std::vector<double> dense;
        for (std::size_t i = 0; i + 1 < rings.size(); ++i)
            for (int k = 0; k < gdippathgrad::kGammaRings; ++k)
                dense.push_back(rings[i] + (rings[i + 1] - rings[i]) * k / gdippathgrad::kGammaRings);
        dense.push_back(rings.back());
        rings.swap(dense);
    }
    const GpPoint c{m_ptCenter.X, m_ptCenter.Y};
    auto pointAt = [&](const GpPoint& e, double u) {
        // Distance from the centre is scaled separately on each axis, from 1 at the boundary to
        // the focus scale at u = 1. With m_fFocusX at 0.5, u = 0.5 gives 0.75.
        const double kx = (1 - u) + u * m_fFocusX, ky = (1 - u) + u * m_fFocusY;
        return GpPoint{c.x + (e.x - c.x) * kx, c.y + (e.y - c.y) * ky};
    };
    auto colorAt = [&](const Color& edge, double u) {
        return BlendColorAt(m_blend, edge, m_centerColor, u, m_bGamma);
    };

    cairo_pattern_t* pPattern = cairo_pattern_create_mesh();
    const std::size_t nv = boundary.size();
    for (std::size_t i = 0; i < nv; ++i) {
        const gdippathgrad::Vertex& a = boundary[i];
        // The last vertex is paired with the first, so the mesh goes all the way round even if the
        // boundary lacks a close flag.
        const gdippathgrad::Vertex& b = boundary[(i + 1) % nv];
        for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
            const double u0 = rings[r], u1 = rings[r + 1];
            // Only the outermost ring is moved outward, and only its position: the colours below
            // still use u0. From ring 0 with no focus scale, u becomes -0.02 and the points lie at
            // 1.02 times their distance from the centre.
            const double g0 = r == 0 ? u0 - gdippathgrad::kOuterReach : u0;
            const GpPoint pts[4] = {pointAt(a.pt, g0), pointAt(b.pt, g0), pointAt(b.pt, u1), pointAt(a.pt, u1)};
            const Color colors[4] = {colorAt(a.color, u0), colorAt(b.color, u0), colorAt(b.color, u1), colorAt(a.color, u1)};
            gdippathgrad::AddPatch(pPattern, pts, colors);
        }
        // With both scales at 0 the last ring is already the centre point and nothing is left to
        // cover.
        if (m_fFocusX > 0 || m_fFocusY > 0) {
            // Inside the focus outline everything has the colour of the last ring.
            const GpPoint pa = pointAt(a.pt, 1.0), pb = pointAt(b.pt, 1.0);
            const Color ca = colorAt(a.color, 1.0), cb = colorAt(b.color, 1.0);
            // The centre is used for two corners, which makes the patch a triangle. They repeat
            // the colours of the outer corners, so the colour does not change on the way in.
            const GpPoint pts[4] = {pa, pb, c, c};
            const Color colors[4] = {ca, cb, cb, ca};
            gdippathgrad::AddPatch(pPattern, pts, colors);
        }
    }
    // Nothing is painted outside the mesh.
    cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_NONE);
    const double* t = m_transform.Elements();
    cairo_matrix_t m;
    cairo_matrix_init(&m, t[0], t[1], t[2], t[3], t[4], t[5]);
    // A cairo pattern matrix maps from user space to pattern space, the opposite direction to the
    // brush transform, hence the inverse. Without an inverse the pattern keeps its identity
    // matrix.
    if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS)
        cairo_pattern_set_matrix(pPattern, &m);
    return pPattern;
}

}  // namespace Gdiplus
