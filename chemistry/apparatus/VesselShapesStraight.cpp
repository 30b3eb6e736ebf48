// The straight-walled vessels: test tube, beaker, water trough, conical flask, gas jar,
// measuring cylinder and connecting tube, and the pieces every vessel shape is made of.

#include "chemistry/apparatus/VesselShape.h"

#include <cmath>


namespace vessel_shape {

constexpr double kPi = 3.14159265358979323846;

} // namespace vessel_shape

using namespace vessel_units;

// Holds a coordinate at the nearest 32-bit limit instead of letting it wrap to the other sign:
// 3000000000 becomes 2147483647. The arithmetic before the call must itself fit in 64 bits.
POINT VesselPoint(long long x, long long y)
{
    auto held = [](long long v) {
        return static_cast<LONG>(v > 2147483647LL ? 2147483647LL : (v < -2147483647LL - 1 ? -2147483647LL - 1 : v));
    };
    return POINT{held(x), held(y)};
}

// Adds three points, as Curve does, so a chain has one start point plus three per piece, the count
// a run of joined cubic pieces needs.
CVesselChain& CVesselChain::Line(POINT pt)
{
    const POINT from = m_points.back();
    m_points.push_back(from);
    m_points.push_back(pt);
    m_points.push_back(pt);
    return *this;
}

CVesselChain& CVesselChain::Curve(POINT c1, POINT c2, POINT pt)
{
    m_points.push_back(c1);
    m_points.push_back(c2);
    m_points.push_back(pt);
    return *this;
}

// Pieces of at most a quarter turn, each with its control points on the tangents at the
// usual distance 4/3 tan(sweep / 4) of the radius.
CVesselChain& CVesselChain::Arc(double cx, double cy, double r, POINT pt, bool bClockwise)
{
    using vessel_shape::kPi;
    // The centre and radius are taken on trust: the start point gives just the angle, so a point
    // slightly off the circle is joined by a slightly bent first piece.
    const POINT from = m_points.back();
    const double a0 = std::atan2(from.y - cy, from.x - cx);
    const double a1 = std::atan2(pt.y - cy, pt.x - cx);
    // Y grows downwards, so a growing angle is clockwise on the screen. The difference is brought
    // to the wanted sign by full turns: from -45 to -135 degrees is -90, which becomes 270 when
    // clockwise. Equal angles give a full turn, not an empty arc.
    double dSweep = a1 - a0;
    if (bClockwise) {
        while (dSweep <= 0)
            dSweep += 2 * kPi;
    } else {
        while (dSweep >= 0)
            dSweep -= 2 * kPi;
    }
    // The small subtraction keeps rounding noise from adding a piece: 270 degrees may come out a
    // hair above 3 quarter turns and must still give 3.
    const int nPieces = static_cast<int>(std::ceil(std::fabs(dSweep) / (kPi / 2) - 1e-9));
    const double dStep = dSweep / nPieces;
    // k takes the sign of the sweep, so the same control point formulas serve both directions. A
    // quarter turn of radius 100 gives about 55.2, so an arc from (100, 0) about the origin has
    // its first control point at (100, 55).
    const double k = 4.0 / 3.0 * std::tan(dStep / 4) * r;
    auto at = [&](double x, double y) { return VesselPoint(std::llround(x), std::llround(y)); };
    for (int i = 0; i < nPieces; ++i) {
        const double t0 = a0 + i * dStep, t1 = t0 + dStep;
        const double x0 = cx + r * std::cos(t0), y0 = cy + r * std::sin(t0);
        const double x1 = cx + r * std::cos(t1), y1 = cy + r * std::sin(t1);
        // The last piece ends on the given point itself, not on a rounded position on the circle,
        // so whatever is chained next, or starts from the same point, meets it without a gap.
        const POINT end = i + 1 == nPieces ? pt : at(x1, y1);
        Curve(at(x0 - k * std::sin(t0), y0 + k * std::cos(t0)), at(x1 + k * std::sin(t1), y1 - k * std::cos(t1)), end);
    }
    return *this;
}

// Copies the chain's points, so a builder can pass the same chain on to the region or extend it
// afterwards without changing this stroke.
void AddChainStroke(VesselShape* pShape, const CVesselChain& chain, VesselStroke::Group group,
                    VesselStroke::Style style, bool bHit)
{
    VesselStroke stroke;
    stroke.kind = VesselStroke::Kind::Beziers;
    stroke.group = group;
    stroke.style = style;
    stroke.bHit = bHit;
    stroke.points = chain.Points();
    pShape->strokes.push_back(std::move(stroke));
}

void AddLineStroke(VesselShape* pShape, POINT a, POINT b, VesselStroke::Group group, VesselStroke::Style style,
                   bool bHit)
{
    AddPolylineStroke(pShape, {a, b}, false, group, style, bHit);
}

void AddPolylineStroke(VesselShape* pShape, std::vector<POINT> points, bool bClosed, VesselStroke::Group group,
                       VesselStroke::Style style, bool bHit)
{
    VesselStroke stroke;
    stroke.kind = bClosed ? VesselStroke::Kind::ClosedPolyline : VesselStroke::Kind::Polyline;
    stroke.group = group;
    stroke.style = style;
    stroke.bHit = bHit;
    stroke.points = std::move(points);
    pShape->strokes.push_back(std::move(stroke));
}

// The first point is the move and the rest are Bezier points. Setting the first type needs no test
// for emptiness, since a chain is constructed with its start point.
void AddChainFigure(VesselShape* pShape, const CVesselChain& chain)
{
    VesselFigure figure;
    figure.points = chain.Points();
    figure.types.assign(figure.points.size(), 4);
    figure.types[0] = 6;
    pShape->region.push_back(std::move(figure));
}

// Unlike a chain, a polygon may be empty, hence the test before the first type is set. The edge
// from the last point back to the first is not stored.
void AddPolygonFigure(VesselShape* pShape, const std::vector<POINT>& points)
{
    VesselFigure figure;
    figure.points = points;
    figure.types.assign(points.size(), 2);
    if (!points.empty())
        figure.types[0] = 6;
    pShape->region.push_back(std::move(figure));
}

// A shape holds one stopper, so a second call replaces the first. The builders pass the mouth's
// right end first and the left end second. The thickness is fixed here, as ForEachPoint visits the
// two end points but not it.
void SetStopper(VesselShape* pShape, POINT from, POINT to, int nThickness)
{
    pShape->bHasStopper = true;
    pShape->ptStopperFrom = from;
    pShape->ptStopperTo = to;
    pShape->nStopperThickness = nThickness;
}

// The coordinates become doubles before the subtraction, because the difference of two far apart
// 32-bit values could overflow.
int TruncatedLength(POINT a, POINT b)
{
    return static_cast<int>(std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y));
}

// ---- The kinds

// A chain drawn as the outline, filling the region and tested by the hit test.
static void AddOutlineChain(VesselShape* pShape, const CVesselChain& chain)
{
    // One chain gives both the stroke and the region figure, so the drawn edge and the filled edge
    // coincide. The chain must be complete and back at its start by now, since nothing closes a
    // Bezier stroke.
    AddChainStroke(pShape, chain, G::Outline, S::Outline, true);
    AddChainFigure(pShape, chain);
}

static void AddPolish(VesselShape* pShape, POINT a, POINT b)
{
    AddLineStroke(pShape, a, b, G::Polish, S::Polish, false);
}

void BuildTestTube(const VesselFrameSize& size, VesselShape* pShape)
{
    // W 100 gives u 10: the lip is 100 wide, the walls stand at 10 and 90, and the two curves
    // round the bottom over the last 40 units.
    const ll W = size.W, H = size.H, u = W / 10;
    CVesselChain outline(P(0, 0));
    outline.Line(P(W, 0)).Line(P(W - u, u)).Line(P(W - u, H - 4 * u));
    outline.Curve(P(W - u, H - 2 * u), P(W - 3 * u, H), P(W / 2, H));
    outline.Curve(P(3 * u, H), P(u, H - 2 * u), P(u, H - 4 * u));
    outline.Line(P(u, u)).Line(P(0, 0));
    CVesselChain shine(P(W / 2, H - u / 2));
    shine.Curve(P(W / 2 + 3 * u / 2, H - u / 2), P(W - 3 * u / 2, H - 5 * u / 2), P(W - 3 * u / 2, H - 4 * u));
    AddChainStroke(pShape, shine, G::Polish, S::Polish, false);
    // Stops a tenth of the straight wall above the shine's end, leaving a gap in the highlight:
    // with W 100 and H 400 the wall is 350 long, so the line ends at 325 and the curve at 360.
    AddPolish(pShape, P(W - 3 * u / 2, H - 4 * u - (H - 5 * u) / 10), P(W - 3 * u / 2, u));
    AddPolish(pShape, P(W - 3 * u / 2, u), P(W - u / 2, 0));
    AddPolish(pShape, P(W - 2 * u, H - 4 * u - (H - 5 * u) / 2), P(W - 2 * u, u));
    AddPolish(pShape, P(W - 2 * u, u), P(W - u, 0));
    AddPolish(pShape, P(3 * u, u), P(W - 3 * u, u));
    const POINT from = P(W - u, u), to = P(u, u);
    SetStopper(pShape, from, to, TruncatedLength(from, to) / 3);
    AddOutlineChain(pShape, outline);
}

// The beaker and the trough share their left half: the outline from the bottom's left end back
// up to the lip, and the 3-D lines along the rim, the left wall and the bottom.
static void AddOpenVesselLeftSide(VesselShape* pShape, CVesselChain& outline, ll W, ll H, ll u)
{
    // The caller's chain must have reached the right end of the bottom edge. It is extended in
    // place and goes into the shape here, so the caller must have added its own right side before
    // the call.
    outline.Line(P(3 * u, H)).Curve(P(2 * u, H), P(u, H - u), P(u, H - 2 * u));
    outline.Line(P(u, 2 * u)).Line(P(0, 0));
    pShape->bOutlineFirst = true;
    AddOutlineChain(pShape, outline);
    AddPolish(pShape, P(4 * u, u), P(W - 3 * u, u));
    AddPolish(pShape, P(2 * u, 2 * u), P(2 * u, H - 4 * u));
    AddPolish(pShape, P(3 * u, 3 * u), P(3 * u, H / 2));
    AddPolish(pShape, P(4 * u, H - 2 * u), P(W - 5 * u, H - 2 * u));
}

void BuildBeaker(const VesselFrameSize& size, VesselShape* pShape)
{
    // A frame narrower than 30 units gives u 0, and the outline collapses to the plain W by H
    // rectangle.
    const ll W = size.W, H = size.H, u = W / 30;
    CVesselChain outline(P(0, 0));
    // The pouring lip reaches the frame's right edge, while the wall below stands 2u further in:
    // with W 300 the tip is at (300, 20) and the wall at 280.
    outline.Line(P(W - 2 * u, 0)).Curve(P(W - u, u / 2), P(W - u / 2, u), P(W, 2 * u));
    outline.Line(P(W - 2 * u, 4 * u)).Line(P(W - 2 * u, H - 2 * u));
    outline.Curve(P(W - 2 * u, H - u), P(W - 2 * u, H), P(W - 4 * u, H));
    AddOpenVesselLeftSide(pShape, outline, W, H, u);
    AddPolish(pShape, P(W - 3 * u, H - 4 * u), P(W - 3 * u, 4 * u));
    AddPolish(pShape, P(W - 3 * u, 4 * u), P(W - 2 * u, 3 * u));
}

void BuildWaterTrough(const VesselFrameSize& size, VesselShape* pShape)
{
    const ll W = size.W, H = size.H, u = W / 30;
    CVesselChain outline(P(0, 0));
    // The right side mirrors the shared left half: with W 300 the walls stand at 10 and 290 and
    // the bottom runs from 30 to 270.
    outline.Line(P(W, 0)).Line(P(W - u, 2 * u)).Line(P(W - u, H - 2 * u));
    outline.Curve(P(W - u, H - u), P(W - 2 * u, H), P(W - 3 * u, H));
    AddOpenVesselLeftSide(pShape, outline, W, H, u);
    AddPolish(pShape, P(W - 2 * u, H - 3 * u), P(W - 2 * u, 2 * u));
}

void BuildConicalFlask(const VesselFrameSize& size, VesselShape* pShape)
{
    // The neck's walls stand 4f either side of the centre, so dividing by 800 makes their distance
    // nNeckPercent of W: W 400 at 20 percent gives f 10 and a neck 80 wide. The lip reaches 5f.
    const ll W = size.W, H = size.H, u = W / 30, f = size.nNeckPercent * W / 800, c = W / 2;
    CVesselChain outline(P(c - 5 * f, 0));
    outline.Line(P(c + 5 * f, 0)).Line(P(c + 4 * f, u)).Line(P(c + 4 * f, 6 * u)).Line(P(W, H - 2 * u));
    // The bottom corners use f across and u down, so their width follows the neck's percentage and
    // their height does not.
    outline.Curve(P(W, H - u), P(W - f, H), P(W - 2 * f, H));
    outline.Line(P(2 * f, H)).Curve(P(f, H), P(0, H - u), P(0, H - 2 * u));
    outline.Line(P(c - 4 * f, 6 * u)).Line(P(c - 4 * f, u)).Line(P(c - 5 * f, 0));
    AddPolish(pShape, P(c - 2 * f, u), P(c + 2 * f, u));
    AddPolish(pShape, P(c - 3 * f, u), P(c - 3 * f, 5 * u));
    AddPolish(pShape, P(c + 3 * f, u), P(c + 3 * f, 5 * u));
    AddPolish(pShape, P(c - 2 * f, 6 * u), P(c + 2 * f, 6 * u));
    AddPolish(pShape, P(c - 3 * f, 6 * u), P(f, H - 2 * u));
    AddPolish(pShape, P(c + 3 * f, 6 * u), P(W - f, H - 2 * u));
    AddPolish(pShape, P(2 * f, H - u), P(W - 2 * f, H - u));
    const POINT from = P(c + 4 * f, u), to = P(c - 4 * f, u);
    SetStopper(pShape, from, to, TruncatedLength(from, to) / 3);
    AddOutlineChain(pShape, outline);
}

void BuildGasJar(const VesselFrameSize& size, VesselShape* pShape)
{
    // W 200 gives u 10: a lip from 30 to 170, neck walls at 40 and 160, and shoulders that widen
    // to the full frame between y 40 and 80.
    const ll W = size.W, H = size.H, u = W / 20;
    CVesselChain outline(P(3 * u, 0));
    outline.Line(P(W - 3 * u, 0)).Line(P(W - 4 * u, u)).Line(P(W - 4 * u, 4 * u));
    outline.Curve(P(W - 2 * u, 4 * u), P(W, 6 * u), P(W, 8 * u)).Line(P(W, H - 2 * u));
    outline.Curve(P(W, H - u), P(W - u, H), P(W - 2 * u, H)).Line(P(2 * u, H));
    outline.Curve(P(u, H), P(0, H - u), P(0, H - 2 * u)).Line(P(0, 8 * u));
    outline.Curve(P(0, 6 * u), P(2 * u, 4 * u), P(4 * u, 4 * u)).Line(P(4 * u, u)).Line(P(3 * u, 0));
    AddPolish(pShape, P(5 * u, u), P(W - 5 * u, u));
    AddPolish(pShape, P(5 * u, 2 * u), P(5 * u, 4 * u));
    AddPolish(pShape, P(W - 5 * u, u), P(W - 5 * u, 4 * u));
    AddPolish(pShape, P(W - 2 * u, 12 * u), P(W - 2 * u, H - 5 * u));
    CVesselChain shine(P(3 * u, 5 * u));
    // Follows the outline inside it, from the left shoulder down, along the bottom and up the
    // right wall to 10u, where it stops short of the right shoulder.
    shine.Curve(P(2 * u, 5 * u), P(u, 7 * u), P(u, 8 * u)).Line(P(u, H - 3 * u));
    shine.Curve(P(u, H - 2 * u), P(2 * u, H - u), P(3 * u, H - u)).Line(P(W - 3 * u, H - u));
    shine.Curve(P(W - 2 * u, H - u), P(W - u, H - 2 * u), P(W - u, H - 3 * u)).Line(P(W - u, 10 * u));
    AddChainStroke(pShape, shine, G::Polish, S::Polish, false);
    const POINT from = P(W - 4 * u, u), to = P(4 * u, u);
    SetStopper(pShape, from, to, TruncatedLength(from, to) / 5);
    AddOutlineChain(pShape, outline);
}

void BuildMeasuringCylinder(const VesselFrameSize& size, VesselShape* pShape)
{
    const ll W = size.W, H = size.H, e = W / 10;
    // The spout is the corner (0, 0), one e outside the left wall. The region takes this polygon
    // alone, not the foot drawn below it.
    const std::vector<POINT> tube = {P(W - e, H - e), P(W - e, 0), P(0, 0), P(e, e), P(e, H - e)};
    pShape->bOutlineFirst = true;
    AddPolylineStroke(pShape, tube, true, G::Outline, S::Outline, true);
    AddPolygonFigure(pShape, tube);
    CVesselChain left(P(e, H - e));
    left.Curve(P(0, H - e), P(0, H), P(e, H));
    AddChainStroke(pShape, left, G::Outline, S::Outline, true);
    CVesselChain right(P(W - e, H));
    right.Curve(P(W, H), P(W, H - e), P(W - e, H - e));
    AddChainStroke(pShape, right, G::Outline, S::Outline, true);
    AddLineStroke(pShape, P(e, H), P(W - e, H), G::Outline, S::Outline, true);
    // The builder's frame is mirrored afterwards: a mirrored mark starts one unit inside.
    const ll s = W / 20 > 0 ? W / 20 : 1, A = (W - 2 * e) / 8, x0 = size.bMirrored ? e + 1 : e;
    // No screen shows more marks than this; a frame from a damaged file could ask for billions.
    constexpr ll kMostMarks = 32768;
    // The step s is at least 1, so the marks climb even in a frame narrower than 20 units. They
    // stop 3e below the top: with W 100 and H 400 they start at 385, 5 apart, and the 71st, at 35,
    // is the last.
    for (ll j = 1; j <= kMostMarks; ++j) {
        const ll y = (H - e) - j * s;
        if (y <= 3 * e)
            break;
        // Multiples of ten are tested first because they are multiples of five too: with W 100 the
        // marks are 40, 20 or 10 long.
        const ll nLength = j % 10 == 0 ? 4 * A : (j % 5 == 0 ? 2 * A : A);
        AddLineStroke(pShape, P(x0, y), P(e + nLength, y), G::Scale, S::Polish, false);
    }
}

void BuildConnectingTube(const VesselFrameSize& size, VesselShape* pShape)
{
    // H 150 gives f 10 and c 75: two glass tubes 20 high and 150 long enter from the frame's
    // sides, and the hose covers the middle. This kind adds no region figure and no stopper.
    const ll W = size.W, H = size.H, f = H / 15, c = H / 2;
    pShape->bOutlineFirst = true;
    AddLineStroke(pShape, P(0, c - f), P(15 * f, c - f), G::Outline, S::Outline, true);
    AddLineStroke(pShape, P(0, c + f), P(15 * f, c + f), G::Outline, S::Outline, true);
    AddLineStroke(pShape, P(W, c - f), P(W - 15 * f, c - f), G::Outline, S::Outline, true);
    AddLineStroke(pShape, P(W, c + f), P(W - 15 * f, c + f), G::Outline, S::Outline, true);
    const std::vector<POINT> hose = {P(8 * f, f),          P(7 * f, 0),     P(7 * f, H),     P(8 * f, H - f),
                                     P(W - 8 * f, H - f), P(W - 7 * f, H), P(W - 7 * f, 0), P(W - 8 * f, f)};
    const std::vector<POINT> collars[2] = {
        {P(5 * f, f), P(11 * f, f), P(11 * f, H - f), P(5 * f, H - f)},
        {P(W - 5 * f, f), P(W - 11 * f, f), P(W - 11 * f, H - f), P(W - 5 * f, H - f)}};
    // The fills come after the tubes' long edges and before the outlines of hose and collars:
    // earlier they would cover nothing, later they would paint over those outlines.
    AddPolylineStroke(pShape, hose, true, G::Outline, S::BackgroundFill, false);
    // AddPolylineStroke can make just the two polyline kinds, so the fill kind is set on the
    // stroke it has just added, before another goes in.
    pShape->strokes.back().kind = VesselStroke::Kind::FillPolygon;
    for (const std::vector<POINT>& collar : collars) {
        AddPolylineStroke(pShape, collar, true, G::Outline, S::PlugFill, false);
        pShape->strokes.back().kind = VesselStroke::Kind::FillPolygon;
    }
    AddPolylineStroke(pShape, hose, true, G::Outline, S::Outline, true);
    for (const std::vector<POINT>& collar : collars)
        AddPolylineStroke(pShape, collar, true, G::Outline, S::Outline, true);
    // The tubes' end edges come after the fills, so those at 15f and W - 15f stay visible over the
    // hose. The 0LL gives the list a single element type.
    for (ll x : {0LL, 15 * f, W - 15 * f, W})
        AddLineStroke(pShape, P(x, c - f), P(x, c + f), G::Outline, S::Outline, false);
}
