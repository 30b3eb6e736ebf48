// Circles: intersections, inscribed and circumscribed circles, tangents.
#include "mathkit/GeoMath.h"

#include <cmath>
#include <utility>

#include "mathkit/GeoMathDetail.h"

DPOINT* IntersectCircles(DPOINT* pOut, DPOINT c1, double r1, DPOINT c2, double r2, BOOL bSecond)
{
    const double d = PointDistance(c1, c2);
    // The circles meet only when the centre distance lies between the difference and the sum of
    // the radii. Otherwise a centre is returned, c2 for the second point and c1 for the first,
    // with no other sign of failure.
    if (r1 + r2 >= d && d >= std::fabs(r1 - r2)) {
        const double theta = DirectionAngle(c1, c2);
        // The law of cosines gives the angle at c1 between the centre line and the radius to a
        // crossing: radii 5 and 5 at distance 6 give acos(0.6), about 53 degrees, to either side.
        const double g = geomath_detail::ClampedAcos((r1 * r1 + d * d - r2 * r2) / (2 * d * r1));
        return PointAtAngle(pOut, c1, r1, bSecond ? theta - g : theta + g);
    }
    *pOut = bSecond ? c2 : c1;
    return pOut;
}

DPOINT* IntersectLineCircle(DPOINT* pOut, DPOINT a, DPOINT b, DPOINT c, double r, BOOL bSecond)
{
    DPOINT f;
    PerpendicularFoot(&f, c, a, b);
    const double h = PointDistance(c, f);
    // A line that misses the circle yields the centre itself, which is the caller's only hint.
    if (r < h) {
        *pOut = c;
        return pOut;
    }
    // With the foot this close to the centre, the direction from c to f is too unreliable to build
    // on, so the line's own direction is used and the second point is the first mirrored in the
    // centre.
    if (std::fabs(f.x - c.x) < 1 && std::fabs(f.y - c.y) < 1) {
        // The line runs through the centre: aim at the farther end.
        const DPOINT end = PointDistance(c, a) > PointDistance(c, b) ? a : b;
        DPOINT p;
        PointTowards(&p, c, r, end);
        *pOut = bSecond ? DPOINT{2 * c.x - p.x, 2 * c.y - p.y} : p;
        return pOut;
    }
    // Both crossings lie at equal angles on either side of the perpendicular: h = 3 and r = 5 give
    // acos(0.6).
    const double theta = DirectionAngle(c, f);
    const double alpha = geomath_detail::ClampedAcos(h / r);
    DPOINT p, q;
    PointAtAngle(&p, c, r, theta - alpha);
    PointAtAngle(&q, c, r, theta + alpha);
    // Minus the parameter along a->b on the axis where the line moves more; the smaller value
    // lies farther along a->b. A line of one point has no direction and keeps p.
    const bool onX = std::fabs(a.y - b.y) < std::fabs(a.x - b.x);
    const double span = onX ? a.x - b.x : a.y - b.y;
    bool pFirst = true;
    if (std::fabs(span) >= kGeoZero) {
        // Since span is a minus b, values fall toward b. For a = (0,0), b = (10,0), crossings at x
        // = 8 and x = 2 give -0.8 and -0.2, so the one at 8 comes first.
        const double vp = ((onX ? p.x : p.y) - (onX ? a.x : a.y)) / span;
        const double vq = ((onX ? q.x : q.y) - (onX ? a.x : a.y)) / span;
        pFirst = !(vq < vp);
    }
    *pOut = (pFirst != static_cast<bool>(bSecond)) ? p : q;
    return pOut;
}

namespace {

// Side a lies opposite corner 0, b opposite corner 1 and c opposite corner 2; s is half the
// perimeter.
struct GeoCirclesSides {
    double a, b, c, s;
};

GeoCirclesSides GeoCirclesTriangleSides(const POINT t[3])
{
    GeoCirclesSides sides;
    sides.a = PointDistance(t[1], t[2]);
    sides.b = PointDistance(t[0], t[2]);
    sides.c = PointDistance(t[0], t[1]);
    // PointDistance adds a tiny guard, so s stays above zero even for three equal corners and can
    // be divided by.
    sides.s = (sides.a + sides.b + sides.c) / 2;
    return sides;
}

RECT* GeoCirclesSquareAround(RECT* pOut, DPOINT centre, double radius)
{
    *pOut = RECT{RoundToInt(centre.x - radius), RoundToInt(centre.y - radius), RoundToInt(centre.x + radius),
                 RoundToInt(centre.y + radius)};
    return pOut;
}

} // namespace

RECT* InscribedCircleRect(RECT* pOut, const POINT triangle[3])
{
    const GeoCirclesSides k = GeoCirclesTriangleSides(triangle);
    // A flat triangle can leave the product a rounding error below zero.
    const double product = (k.s - k.a) * (k.s - k.b) * (k.s - k.c) / k.s;
    // A 3-4-5 triangle has s = 6 and product 3 * 2 * 1 / 6 = 1, hence radius 1.
    const double radius = product > 0 ? std::sqrt(product) : 0.0;
    const DPOINT p0 = geomath_detail::ToD(triangle[0]), p1 = geomath_detail::ToD(triangle[1]), p2 = geomath_detail::ToD(triangle[2]);
    DPOINT foot0, foot1, centre;
    // The bisectors from two corners are enough, as all three meet in the centre of the inscribed
    // circle.
    AngleBisectorFoot(&foot0, p0, p1, p2);
    AngleBisectorFoot(&foot1, p1, p0, p2);
    IntersectLinesByPoints(&centre, p0, foot0, p1, foot1);
    return GeoCirclesSquareAround(pOut, centre, radius);
}

RECT* CircumscribedCircleRect(RECT* pOut, const POINT triangle[3])
{
    const GeoCirclesSides k = GeoCirclesTriangleSides(triangle);
    // This is the squared area by Heron's formula. For sides 3, 4 and 5 it is 36, so the radius
    // below is 15 / 6 = 2.5.
    const double product = k.s * (k.s - k.a) * (k.s - k.b) * (k.s - k.c);
    // A flat triangle has an infinite circle; the rectangle then saturates.
    const double radius = (k.a * k.b * k.c / 4) / std::sqrt(product > 0 ? product : 0.0);
    const POINT& p0 = triangle[0];
    const POINT& p1 = triangle[1];
    const POINT& p2 = triangle[2];
    // The slope of the perpendicular bisector is the negative reciprocal of the side's: (0,0) to
    // (4,2) gives -2. A horizontal side has a vertical bisector, expressed by the huge guard
    // slope.
    const double s1 = p1.y == p0.y ? (static_cast<double>(p1.x) - p0.x) * (p0.y < p1.y ? -1 : 1) * kGeoVerticalSlope
                                   : (static_cast<double>(p0.x) - p1.x) / (static_cast<double>(p1.y) - p0.y);
    const double s2 = p1.y == p2.y ? (static_cast<double>(p1.x) - p2.x) * (p2.y < p1.y ? -1 : 1) * kGeoVerticalSlope
                                   : (static_cast<double>(p2.x) - p1.x) / (static_cast<double>(p1.y) - p2.y);
    const DPOINT m1{(static_cast<double>(p0.x) + p1.x) / 2, (static_cast<double>(p0.y) + p1.y) / 2};
    const DPOINT m2{(static_cast<double>(p2.x) + p1.x) / 2, (static_cast<double>(p2.y) + p1.y) / 2};
    DPOINT centre;
    IntersectLinesBySlopes(&centre, m1, s1, m2, s2);
    return GeoCirclesSquareAround(pOut, centre, radius);
}

void CommonTangentPoints(COMMONTANGENT t)
{
    // Puts the larger circle first. The output pointers move along, so each point still reaches
    // the caller's matching circle, but the side is then counted from the larger centre.
    if (t.r1 > t.r0) {
        std::swap(t.c0, t.c1);
        std::swap(t.r0, t.r1);
        std::swap(t.out0, t.out1);
    }
    DPOINT h;
    double rho;
    if (t.inner) {
        // Inner tangents cross between the centres at a point dividing the distance in the ratio
        // of the radii: 6 and 2 put it at three quarters of the way from c0.
        const double sum = t.r0 + t.r1;
        InterpolatePoint(&h, t.c0, t.c1, sum > kGeoZero ? t.r0 / sum : 0.0);
        rho = t.r0;
    } else {
        h = t.c1;
        rho = std::fabs(t.r0 - t.r1);
    }
    // For outer tangents, radii 6 and 2 at distance 8 give acos(4 / 8) = 60 degrees off the centre
    // line. Where no such tangent exists the ratio exceeds 1 and the clamp gives 0, not NaN.
    const double alpha = geomath_detail::ClampedAcos(rho / PointDistance(t.c0, h));
    const double theta = DirectionAngle(t.c0, t.c1);
    const double d = t.side ? theta - alpha : theta + alpha;
    // An inner tangent touches the circles on opposite sides, so the second radius points the
    // other way.
    const double e = t.inner ? d - kGeoPi : d;
    PointAtAngle(t.out0, t.c0, t.r0, d);
    PointAtAngle(t.out1, t.c1, t.r1, e);
}

void CommonTangentPointsInt(int x0, int y0, double r0, int x1, int y1, double r1, int nInner, int nSide,
                            POINT* pOut0, POINT* pOut1)
{
    DPOINT out0, out1;
    CommonTangentPoints(COMMONTANGENT{DPOINT{static_cast<double>(x0), static_cast<double>(y0)}, r0,
                                      DPOINT{static_cast<double>(x1), static_cast<double>(y1)}, r1, nInner, nSide,
                                      &out0, &out1});
    *pOut0 = POINT{RoundHalfUp(out0.x), RoundHalfUp(out0.y)};
    *pOut1 = POINT{RoundHalfUp(out1.x), RoundHalfUp(out1.y)};
}

DPOINT* TangentPointFromPoint(DPOINT* pOut, DPOINT c, double r, DPOINT p, int nSide)
{
    const double d = PointDistance(c, p);
    // No tangent passes through a point inside the circle; the point itself is returned.
    if (r > d) {
        *pOut = p;
        return pOut;
    }
    const double theta = DirectionAngle(c, p);
    // The radius meets the tangent at a right angle, so its cosine is r / d: 5 and 10 give 60
    // degrees. Only nSide 1 selects the negative side.
    double alpha = geomath_detail::ClampedAcos(r / d);
    if (nSide == 1)
        alpha = -alpha;
    return PointAtAngle(pOut, c, r, theta + alpha);
}
