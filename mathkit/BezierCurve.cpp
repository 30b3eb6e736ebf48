// Measuring, splitting and searching cubic Bezier curves. The subdivision stacks live in
// fixed local arrays; every split halves a piece and the search is depth-first.
#include "mathkit/ArcBezier.h"

#include <algorithm>
#include <cmath>

#include "mathkit/GeoMath.h"

namespace {

constexpr int kBezierLengthStack = 32;
constexpr double kBezierFlatLength = 1.0;     // pieces this short are measured as they are
constexpr double kBezierFlatRatio = 0.01;     // legs within 1 % of the chord count as flat
constexpr double kBezierLengthSlack = 0.5;    // split-to-length accepts this error
constexpr int kBezierSplitIterations = 64;
// Depth-first search keeps at most one waiting sibling per level, so 40 levels need 41 entries and
// the depth limit is reached before this stack fills.
constexpr int kBezierSearchStack = 64;
constexpr int kBezierSearchDepth = 40;
constexpr double kBezierRefineSpan = 0.001;

struct BezierPiece {
    DPOINT p[4];
};

// A cubic is at least as long as its chord and at most as long as its three legs together, which
// is why the length is estimated from the mean of the two.
double BezierLegsAndChord(const DPOINT p[4], double* pChord)
{
    *pChord = DistanceOrAxis(p[0], p[3]);
    return DistanceOrAxis(p[0], p[1]) + DistanceOrAxis(p[1], p[2]) + DistanceOrAxis(p[2], p[3]);
}

// De Casteljau's construction at t = 1/2. The results are gathered in local arrays before copying,
// so an output may be the input array itself.
void BezierHalve(const DPOINT p[4], DPOINT left[4], DPOINT right[4])
{
    const DPOINT m01{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
    const DPOINT m12{(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2};
    const DPOINT m23{(p[2].x + p[3].x) / 2, (p[2].y + p[3].y) / 2};
    const DPOINT a{(m01.x + m12.x) / 2, (m01.y + m12.y) / 2};
    const DPOINT b{(m12.x + m23.x) / 2, (m12.y + m23.y) / 2};
    const DPOINT mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const DPOINT l[4] = {p[0], m01, a, mid};
    const DPOINT r[4] = {mid, b, m23, p[3]};
    std::copy(l, l + 4, left);
    std::copy(r, r + 4, right);
}

DPOINT BezierEvaluate(const DPOINT p[4], double t)
{
    const double s = 1 - t;
    const double b0 = s * s * s, b1 = 3 * t * s * s, b2 = 3 * t * t * s, b3 = t * t * t;
    return DPOINT{b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
                  b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
}

double BezierSquaredDistance(DPOINT a, DPOINT b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

void BezierToDoubles(const POINT p[4], DPOINT out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = DPOINT{static_cast<double>(p[i].x), static_cast<double>(p[i].y)};
}

} // namespace

double BezierLength(const DPOINT p[4])
{
    double chord;
    const double whole = BezierLegsAndChord(p, &chord);
    // Not-a-number fails both flatness tests below, and a right half is split again at the same
    // stack height as its parent, so without this exit the loop would never end.
    if (!std::isfinite(whole + chord))
        return (whole + chord) / 2;  // no finite curve to subdivide
    BezierPiece stack[kBezierLengthStack];
    int top = 0;
    std::copy(p, p + 4, stack[top++].p);
    double total = 0;
    while (top > 0) {
        const BezierPiece piece = stack[--top];
        const double legs = BezierLegsAndChord(piece.p, &chord);
        // With a chord of 10 and legs of 10.08 the estimate is 10.04; the difference of 0.08 is
        // within 1 % of that, so the piece counts as flat and adds 10.04.
        const double e = (legs + chord) / 2;
        // A full stack measures the piece as it is rather than split beyond it.
        if (e <= kBezierFlatLength || std::fabs(legs - chord) <= kBezierFlatRatio * e || top + 2 > kBezierLengthStack) {
            total += e;
            continue;
        }
        BezierHalve(piece.p, stack[top + 1].p, stack[top].p);
        top += 2;
    }
    return total;
}

double BezierLengthInt(const POINT p[4])
{
    DPOINT d[4];
    BezierToDoubles(p, d);
    return BezierLength(d);
}

double BezierLengthCoords(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3)
{
    const POINT p[4] = {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}};
    return BezierLengthInt(p);
}

DPOINT* LerpPoint(DPOINT a, DPOINT b, double t, DPOINT* pOut)
{
    // Copying the end points keeps t = 0 and t = 1 exact, and keeps a non-finite other end from
    // turning into not-a-number through a product with 0.
    if (t == 0)
        *pOut = a;
    else if (t == 1)
        *pOut = b;
    else
        *pOut = DPOINT{(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y};
    return pOut;
}

void BezierSplit(const DPOINT p[4], double t, DPOINT pLeft[4], DPOINT pRight[4])
{
    DPOINT m01, m12, m23, a, b, mid;
    LerpPoint(p[0], p[1], t, &m01);
    LerpPoint(p[1], p[2], t, &m12);
    LerpPoint(p[2], p[3], t, &m23);
    LerpPoint(m01, m12, t, &a);
    LerpPoint(m12, m23, t, &b);
    LerpPoint(a, b, t, &mid);
    const DPOINT l[4] = {p[0], m01, a, mid};
    const DPOINT r[4] = {mid, b, m23, p[3]};
    std::copy(l, l + 4, pLeft);
    std::copy(r, r + 4, pRight);
}

namespace {

// The piece of the curve between t and q (t <= q), and its length.
double BezierPieceBetween(const DPOINT c[4], double t, double q, DPOINT piece[4])
{
    DPOINT first[4], rest[4], before[4];
    BezierSplit(c, q, first, rest);
    // The first split leaves the curve over 0..q, whose own parameter runs 0..1, so t has to be
    // rescaled: t = 0.25 and q = 0.5 split it again at 0.5. A q of about 0 would divide by zero
    // and takes the whole first part.
    BezierSplit(first, q > kGeoZero ? t / q : 0.0, before, piece);
    return BezierLength(piece);
}

bool BezierSameRounded(const POINT a[4], const POINT b[4])
{
    for (int i = 0; i < 4; ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    }
    return true;
}

} // namespace

// Bisects for the end q of a piece that starts at *pT and measures dTarget. From t = 0.2 the first
// try is q = 0.6, the next 0.4 or 0.8, and the halving step keeps q between t and 1; a target
// longer than the remaining curve drives q towards 1. On return *pT holds q, so the next call can
// go on from there, and the result is the length of the rest.
double BezierSplitToLength(const POINT p[4], double* pT, double dTarget, POINT pPiece[4], POINT pRest[4])
{
    DPOINT c[4];
    BezierToDoubles(p, c);
    const double t = *pT;
    double q = (t + 1) / 2;
    double h = (1 - t) / 2;
    DPOINT piece[4];
    double length = BezierPieceBetween(c, t, q, piece);
    POINT rounded[4];
    RoundPoints(piece, rounded, 4);
    for (int i = 0; i < kBezierSplitIterations && std::fabs(length - dTarget) > kBezierLengthSlack; ++i) {
        h /= 2;
        q += length > dTarget ? -h : h;
        length = BezierPieceBetween(c, t, q, piece);
        POINT next[4];
        RoundPoints(piece, next, 4);
        // Once a step moves no rounded control point, the integer output has settled and the
        // search ends, even if the length is still off by more than the slack.
        const bool unchanged = BezierSameRounded(next, rounded);
        std::copy(next, next + 4, rounded);
        if (unchanged)
            break;
    }
    std::copy(rounded, rounded + 4, pPiece);
    DPOINT first[4], rest[4];
    BezierSplit(c, q, first, rest);
    RoundPoints(rest, pRest, 4);
    *pT = q;
    return BezierLength(rest);
}

// Returns 0 near the start, 1 near the end, 2 beside the chord and -1 elsewhere. The offset is
// taken along the minor axis, not at right angles: for the chord (0,0)-(10,4) and q = (5,3), u is
// 0.5 and the offset 3 - 2 = 1.
int PointVsChord(DPOINT start, DPOINT end, DPOINT q, double dTolerance)
{
    const double tol2 = dTolerance * dTolerance;
    if (BezierSquaredDistance(q, start) < tol2)
        return 0;
    if (BezierSquaredDistance(q, end) < tol2)
        return 1;
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const bool onX = std::fabs(dy) < std::fabs(dx);
    const double span = onX ? dx : dy;
    if (std::fabs(span) < kGeoZero)
        return -1;  // a chord of one point has no inside
    const double u = (onX ? q.x - start.x : q.y - start.y) / span;
    if (!(u >= 0 && u <= 1))
        return -1;
    const double offset = onX ? q.y - (start.y + u * dy) : q.x - (start.x + u * dx);
    return std::fabs(offset) < dTolerance ? 2 : -1;
}

namespace {

struct BezierSearchPiece {
    DPOINT p[4];
    // The piece's parameter range on the whole curve, so a hit can be reported without retracing
    // the splits.
    double t0, t1;
    int depth;
};

// The curve lies within its control points' hull, so q farther than h from their box cannot
// be near any of its chords.
bool BezierBoxMisses(const DPOINT p[4], DPOINT q, double h)
{
    double left = p[0].x, right = p[0].x, top = p[0].y, bottom = p[0].y;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, p[i].x);
        right = std::max(right, p[i].x);
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    return q.x < left - h || q.x > right + h || q.y < top - h || q.y > bottom + h;
}

// Bisects t0..t1 for the curve point near q. If the midpoint is closer to the reference than q is,
// q lies further on, so t0 and the reference move up; this relies on the piece being nearly
// straight. A range of 0.25 falls below 0.001 after eight halvings, and the last midpoint is then
// returned even if it is not within h.
double BezierRefine(const DPOINT curve[4], DPOINT q, double h, double t0, double t1, DPOINT reference)
{
    for (;;) {
        const double m = (t0 + t1) / 2;
        const DPOINT b = BezierEvaluate(curve, m);
        if (BezierSquaredDistance(b, q) < h * h)
            return m;
        if (BezierSquaredDistance(b, reference) < BezierSquaredDistance(q, reference)) {
            reference = b;
            t0 = m;
        } else {
            t1 = m;
        }
        if (std::fabs(t0 - t1) < kBezierRefineSpan)
            return m;
    }
}

} // namespace

BOOL BezierNearestParameter(const DPOINT p[4], DPOINT q, double* pT, double dTolerance)
{
    *pT = -1;
    // Half the tolerance goes to the bend of a piece and half to the point's distance from its
    // chord: with 4, each test allows 2.
    const double h = dTolerance / 2;
    if (!(h > 0))
        return FALSE;  // nothing lies within no distance
    BezierSearchPiece stack[kBezierSearchStack];
    int top = 0;
    std::copy(p, p + 4, stack[0].p);
    stack[0].t0 = 0;
    stack[0].t1 = 1;
    stack[0].depth = 0;
    top = 1;
    while (top > 0) {
        const BezierSearchPiece piece = stack[--top];
        if (BezierBoxMisses(piece.p, q, h))
            continue;
        const bool flat = PointVsChord(piece.p[0], piece.p[3], piece.p[1], h) != -1 &&
                          PointVsChord(piece.p[0], piece.p[3], piece.p[2], h) != -1;
        if (!flat && piece.depth < kBezierSearchDepth && top + 2 <= kBezierSearchStack) {
            const double tm = (piece.t0 + piece.t1) / 2;
            BezierSearchPiece& right = stack[top];
            BezierSearchPiece& left = stack[top + 1];
            // The left half goes on top and is searched first, so when several stretches of the
            // curve pass near q, the one with the lower parameter is found.
            BezierHalve(piece.p, left.p, right.p);
            left.t0 = piece.t0, left.t1 = tm, left.depth = piece.depth + 1;
            right.t0 = tm, right.t1 = piece.t1, right.depth = piece.depth + 1;
            top += 2;
            continue;
        }
        switch (PointVsChord(piece.p[0], piece.p[3], q, h)) {
        case 0:
            *pT = piece.t0;
            return TRUE;
        case 1:
            *pT = piece.t1;
            return TRUE;
        case 2:
            *pT = BezierRefine(p, q, h, piece.t0, piece.t1, piece.p[0]);
            return TRUE;
        default:
            break;
        }
    }
    return FALSE;
}
