// The round-bodied vessels and the funnels: round-bottom, flat-bottom and distilling flasks,
// funnel, long-neck funnel and bulb funnel.

#include "chemistry/apparatus/VesselShape.h"

#include <cmath>

using namespace vessel_units;

namespace vessel_round {

// A zero, negative or NaN argument gives 0, so a degenerate frame yields a zero half chord and no
// NaN reaches the integer cast.
ll TruncSqrt(double v)
{
    return v > 0 ? static_cast<ll>(std::sqrt(v)) : 0;
}

// The flasks' body circle and where the neck joins it.
struct FlaskBody {
    // R is the body's radius, g a quarter of the neck's width, T the level W above the frame's
    // bottom, and d half the body's chord at the neck. jl and jr are the left and right points
    // where neck and body meet.
    ll W = 0, H = 0, g = 0, R = 0, T = 0, d = 0;
    double cx = 0, cy = 0;
    POINT jl = {0, 0}, jr = {0, 0};
};

FlaskBody MakeFlaskBody(const VesselFrameSize& size)
{
    FlaskBody b;
    b.W = size.W;
    b.H = size.H;
    // The neck's walls stand 2g either side of the centre, so dividing by 400 makes their distance
    // nNeckPercent of W: W 200 at 20 percent gives g 10 and a neck 40 wide.
    b.g = b.W * size.nNeckPercent / 400;
    b.R = b.W / 2;
    b.cx = static_cast<double>(b.W / 2);
    b.cy = static_cast<double>(b.H - b.R);
    b.T = b.H - b.W;
    // Half the chord at distance R - g from the centre: R 100 and g 10 give the root of 1900,
    // truncated to 43.
    b.d = TruncSqrt(static_cast<double>(b.R * b.R - (b.R - b.g) * (b.R - b.g)));
    // Moves a chord end along its radius to one unit inside the body circle, then truncates. With
    // W 200, H 300 and g 10, the right end (143, 110) becomes (142, 110).
    auto join = [&](ll x) {
        const double dx = x - b.cx, dy = (b.T + b.g) - b.cy;
        // The tiny addend keeps the division below from dividing by zero when the frame has no
        // width.
        const double dist = std::hypot(dx, dy) + 1e-300;
        const double t = (b.R - 1) / dist;
        return P(static_cast<ll>(b.cx + t * dx), static_cast<ll>(b.cy + t * dy));
    };
    b.jl = join(b.W / 2 - b.d);
    b.jr = join(b.W / 2 + b.d);
    return b;
}

// Runs clockwise on the screen from jl up the left wall, round the flared lip and down the right
// wall. It must end exactly on jr, because the flat flask goes on from there with the body's arc.
CVesselChain FlaskNeck(const FlaskBody& b, bool bSideArm)
{
    const ll c = b.W / 2, g = b.g, T = b.T, d = b.d;
    CVesselChain neck(b.jl);
    neck.Curve(P(c - d + g, T + g - g / 2), P(c - 2 * g, T), P(c - 2 * g, T - g));
    neck.Line(P(c - 2 * g, g)).Line(P(c - 3 * g, 0)).Line(P(c + 3 * g, 0)).Line(P(c + 2 * g, g));
    // The arm leaves the right wall at 5g, reaches the frame's right edge and returns at 7g: with
    // g 10 it lies between y 50 and 70.
    if (bSideArm)
        neck.Line(P(c + 2 * g, 5 * g)).Line(P(b.W, 5 * g)).Line(P(b.W, 7 * g)).Line(P(c + 2 * g, 7 * g));
    neck.Line(P(c + 2 * g, T - g));
    neck.Curve(P(c + 2 * g, T), P(c + d - g, T + g - g / 2), b.jr);
    return neck;
}

void AddNeckLinesAndStopper(const FlaskBody& b, VesselShape* pShape)
{
    const ll c = b.W / 2, g = b.g;
    AddLineStroke(pShape, P(c - g, b.T - g), P(c - g, g), G::Polish, S::Polish, false);
    AddLineStroke(pShape, P(c, g), P(c + g, g), G::Polish, S::Polish, false);
    const POINT from = P(c + 2 * g, g), to = P(c - 2 * g, g);
    // The stopper spans the neck's 4g, so g 10 gives a length of 40 and a thickness of 26.
    SetStopper(pShape, from, to, static_cast<int>(TruncatedLength(from, to) / 1.5));
}

// The round-bottom and distilling flasks: the neck, and the body arc round the bottom.
void BuildRoundBodied(const VesselFrameSize& size, VesselShape* pShape, bool bSideArm)
{
    const FlaskBody b = MakeFlaskBody(size);
    const ll r = b.R - b.g, a = static_cast<ll>(r * std::cos(3.14159265358979323846 / 4));
    CVesselChain inner(P(static_cast<ll>(b.cx) + a, static_cast<ll>(b.cy) - a));
    // Clockwise from the upper right to the upper left passes the bottom: three quarter turns,
    // with the quarter under the neck left open.
    inner.Arc(b.cx, b.cy, static_cast<double>(r), P(static_cast<ll>(b.cx) - a, static_cast<ll>(b.cy) - a), true);
    AddChainStroke(pShape, inner, G::Polish, bSideArm ? S::Polish : S::Outline, false);
    AddNeckLinesAndStopper(b, pShape);
    const CVesselChain neck = FlaskNeck(b, bSideArm);
    AddChainStroke(pShape, neck, G::Outline, S::Outline, true);
    CVesselChain body(b.jl);
    // Counterclockwise takes the long way from jl round the bottom to jr; clockwise would give the
    // short arc across the neck's opening.
    body.Arc(b.cx, b.cy, static_cast<double>(b.R), b.jr, false);
    AddChainStroke(pShape, body, G::Outline, S::Outline, true);
    // Neck and body are separate figures with the same two end points, so they meet along the
    // chord jl to jr, which neither stroke draws.
    AddChainFigure(pShape, neck);
    AddChainFigure(pShape, body);
}

} // namespace vessel_round

using vessel_round::FlaskBody;
using vessel_round::MakeFlaskBody;
using vessel_round::FlaskNeck;
using vessel_round::TruncSqrt;
using vessel_round::AddNeckLinesAndStopper;
using vessel_round::BuildRoundBodied;

void BuildRoundFlask(const VesselFrameSize& size, VesselShape* pShape)
{
    BuildRoundBodied(size, pShape, false);
}

void BuildDistillingFlask(const VesselFrameSize& size, VesselShape* pShape)
{
    BuildRoundBodied(size, pShape, true);
}

void BuildFlatFlask(const VesselFrameSize& size, VesselShape* pShape)
{
    const FlaskBody b = MakeFlaskBody(size);
    // The flat bottom B lies R - g below the centre, as far as the joining chord lies above it, so
    // b.d is half its width as well.
    const ll c = b.W / 2, B = b.H - b.g, R = b.R;
    // With R 100 and g 10, r is 90, bb 80 and a 41. The inner bottom at cy + bb then lies g above
    // B.
    const ll r = R - b.g, bb = r - b.g, a = TruncSqrt(static_cast<double>(r * r - bb * bb));
    const ll cx = static_cast<ll>(b.cx), cy = static_cast<ll>(b.cy);
    CVesselChain innerLeft(P(cx - a, cy - bb));
    innerLeft.Arc(b.cx, b.cy, static_cast<double>(r), P(cx - a, cy + bb), false);
    CVesselChain innerRight(P(cx + a, cy + bb));
    innerRight.Arc(b.cx, b.cy, static_cast<double>(r), P(cx + a, cy - bb), false);
    AddChainStroke(pShape, innerLeft, G::Polish, S::Polish, false);
    AddChainStroke(pShape, innerRight, G::Polish, S::Polish, false);
    AddLineStroke(pShape, P(cx - a, cy + bb), P(cx + a, cy + bb), G::Polish, S::Polish, false);
    AddNeckLinesAndStopper(b, pShape);
    const CVesselChain neck = FlaskNeck(b, false);
    AddChainStroke(pShape, neck, G::Outline, S::Outline, true);
    CVesselChain left(b.jl);
    left.Arc(b.cx, b.cy, static_cast<double>(R), P(c - b.d, B), false);
    CVesselChain right(P(c + b.d, B));
    right.Arc(b.cx, b.cy, static_cast<double>(R), b.jr, false);
    AddChainStroke(pShape, left, G::Outline, S::Outline, true);
    AddChainStroke(pShape, right, G::Outline, S::Outline, true);
    AddLineStroke(pShape, P(c - b.d, B), P(c + b.d, B), G::Outline, S::Outline, true);
    // The region: round the neck from J_L to J_R, down the right of the body, across the flat
    // bottom and up the left back to J_L.
    CVesselChain region = neck;
    region.Arc(b.cx, b.cy, static_cast<double>(R), P(c + b.d, B), true);
    region.Line(P(c - b.d, B));
    region.Arc(b.cx, b.cy, static_cast<double>(R), b.jl, true);
    AddChainFigure(pShape, region);
}

void BuildFunnel(const VesselFrameSize& size, VesselShape* pShape)
{
    // The stem is 2u wide and its tip is slanted: with W 200 and H 300 it runs from (110, 280) to
    // (90, 300).
    const ll W = size.W, H = size.H, u = W / 20, c = W / 2;
    const std::vector<POINT> outline = {P(0, 0),           P(W, 0),     P(c + u, 14 * u),
                                        P(c + u, H - 2 * u), P(c - u, H), P(c - u, 14 * u)};
    pShape->bOutlineFirst = true;
    AddPolylineStroke(pShape, outline, true, G::Outline, S::Outline, true);
    AddPolygonFigure(pShape, outline);
    AddLineStroke(pShape, P(2 * u, u), P(c, u), G::Polish, S::Polish, false);
    AddLineStroke(pShape, P(W - 2 * u, u), P(c + u, 12 * u), G::Polish, S::Polish, false);
}

// The two funnels with a round bowl or bulb share it: the circle, its arcs down to the stem and
// the inner arc.
static void AddBowl(VesselShape* pShape, double cx, double cy, ll R, ll u, POINT ptLeftTop, POINT ptRightTop,
                    ll yJ, S innerStyle, bool bHit)
{
    const ll c = static_cast<ll>(cx);
    CVesselChain left(ptLeftTop);
    // Both outer arcs turn counterclockwise, this one down to the stem and the next from the stem
    // up, so the openings at the top and the stem stay undrawn.
    left.Arc(cx, cy, static_cast<double>(R), P(c - u, yJ), false);
    CVesselChain right(P(c + u, yJ));
    right.Arc(cx, cy, static_cast<double>(R), ptRightTop, false);
    AddChainStroke(pShape, left, G::Outline, S::Outline, bHit);
    AddChainStroke(pShape, right, G::Outline, S::Outline, bHit);
    // The inner arc runs from the direction of the stem's right join to that of the right top.
    auto along = [&](POINT pt, double dRadius) {
        const double dx = pt.x - cx, dy = pt.y - cy, dist = std::hypot(dx, dy) + 1e-300;
        return P(std::llround(cx + dx * dRadius / dist), std::llround(cy + dy * dRadius / dist));
    };
    const double dInner = static_cast<double>(R - u);
    CVesselChain inner(along(P(c + u, yJ), dInner));
    inner.Arc(cx, cy, dInner, along(ptRightTop, dInner), false);
    // This must stay the last stroke added: both callers take it off the back of the list to put
    // the stem in front of it.
    AddChainStroke(pShape, inner, G::Polish, innerStyle, false);
}

void BuildLongNeckFunnel(const VesselFrameSize& size, VesselShape* pShape)
{
    const ll W = size.W, H = size.H, u = W / 20, c = W / 2, R = W / 2;
    const double cx = static_cast<double>(c);
    // Places the circle through the rim's lower corners. W 200 gives u 10 and R 100; the root of
    // 3600 is 60, so cy is 80 and (20, 20) lies exactly 100 from (100, 80).
    const ll cy = 2 * u + TruncSqrt(static_cast<double>(R * R - (R - 2 * u) * (R - 2 * u)));
    // The level where the circle is 2u wide, so that the stem's walls start on it: with the same
    // numbers 80 + 99 = 179.
    const ll yJ = cy + TruncSqrt(static_cast<double>(R * R - u * u));
    const std::vector<POINT> rim = {P(2 * u, 2 * u), P(2 * u, 0), P(W - 2 * u, 0), P(W - 2 * u, 2 * u)};
    const std::vector<POINT> stem = {P(c + u, yJ), P(c + u, H - 3 * u), P(c - u, H), P(c - u, yJ)};
    CVesselChain region(rim[0]);
    region.Line(rim[1]).Line(rim[2]).Line(rim[3]);
    // The arcs turn clockwise here because the region is one continuous figure: rim, right of the
    // bowl, stem, left of the bowl.
    region.Arc(cx, static_cast<double>(cy), static_cast<double>(R), stem[0], true);
    region.Line(stem[1]).Line(stem[2]).Line(stem[3]);
    region.Arc(cx, static_cast<double>(cy), static_cast<double>(R), rim[0], true);
    AddChainFigure(pShape, region);
    pShape->bOutlineFirst = true;
    AddPolylineStroke(pShape, rim, false, G::Outline, S::Outline, true);
    AddBowl(pShape, cx, static_cast<double>(cy), R, u, rim[0], rim[3], yJ, S::Polish, true);
    // The stem goes before the inner arc.
    VesselStroke inner = pShape->strokes.back();
    pShape->strokes.pop_back();
    AddPolylineStroke(pShape, stem, false, G::Outline, S::Outline, true);
    pShape->strokes.push_back(std::move(inner));
}

void BuildBulbFunnel(const VesselFrameSize& size, VesselShape* pShape)
{
    const ll W = size.W, H = size.H, u = W / 20, c = W / 2, R = W / 2;
    const double cx = static_cast<double>(c);
    // Places the circle through the neck's lower corners, 2u from the axis: W 200 gives 100 + 97 =
    // 197.
    const ll cy = 10 * u + TruncSqrt(static_cast<double>(R * R - 4 * u * u));
    const ll yJ = cy + TruncSqrt(static_cast<double>(R * R - u * u));
    const std::vector<POINT> neck = {P(c - 2 * u, 10 * u), P(c - 2 * u, 6 * u), P(c + 2 * u, 6 * u), P(c + 2 * u, 10 * u)};
    const std::vector<POINT> stem = {P(c + u, yJ), P(c + u, H - 3 * u), P(c - u, H), P(c - u, yJ)};
    CVesselChain bulb(neck[3]);
    // The long way round by the bottom, with the chord under the neck left to close the figure.
    // Neck and stem follow as figures of their own, unlike the long-neck funnel's single one.
    bulb.Arc(cx, static_cast<double>(cy), static_cast<double>(R), neck[0], true);
    AddChainFigure(pShape, bulb);
    AddPolygonFigure(pShape, neck);
    AddPolygonFigure(pShape, stem);
    pShape->bOutlineFirst = true;
    AddPolylineStroke(pShape, neck, false, G::Outline, S::Outline, false);
    AddBowl(pShape, cx, static_cast<double>(cy), R, u, neck[0], neck[3], yJ, S::Outline, false);
    VesselStroke inner = pShape->strokes.back();
    pShape->strokes.pop_back();
    AddPolylineStroke(pShape, stem, false, G::Outline, S::Outline, false);
    pShape->strokes.push_back(std::move(inner));
}
