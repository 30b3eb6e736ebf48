// Integer point geometry.
#include "mathkit/PointGeometry.h"

#include <algorithm>
#include <cmath>

#include "mathkit/GeoMath.h"

namespace {

// Integer coordinates differ by 0 or by at least 1, so this limit singles out exactly the zero
// differences.
constexpr double kPointGeoAtanZero = 1e-100;

// The box grows by 1 on each side to absorb the rounding of a computed meeting point. The 1LL
// constants widen the arithmetic, so the growth cannot overflow at the ends of the LONG range.
bool PointGeoInBox(POINT p, POINT a, POINT b)
{
    const long long left = std::min(a.x, b.x) - 1LL, right = std::max(a.x, b.x) + 1LL;
    const long long top = std::min(a.y, b.y) - 1LL, bottom = std::max(a.y, b.y) + 1LL;
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

} // namespace

// The sum is widened so that it cannot overflow, and halves are cut towards zero: -3 and 0 give
// -1.
POINT* Midpoint(POINT* pOut, POINT a, POINT b)
{
    *pOut = POINT{static_cast<LONG>((static_cast<long long>(a.x) + b.x) / 2),
                  static_cast<LONG>((static_cast<long long>(a.y) + b.y) / 2)};
    return pOut;
}

double PointDistanceInt(POINT a, POINT b)
{
    // Converted before subtracting, because the difference of two LONG values may not fit a LONG.
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

void GetPointsBounds(POINT pOut[2], const POINT* pPoints, int nCount)
{
    GetPointsMin(&pOut[0], pPoints, nCount);
    GetPointsMax(&pOut[1], pPoints, nCount);
}

POINT* PerpendicularFootInt(POINT* pOut, POINT p, POINT a, POINT b)
{
    const double m = SlopeOfLine(a, b);
    // On a line this steep the foot keeps the line's x and the point's y; the general formula
    // would need the square of a huge slope.
    if (std::fabs(m) >= kGeoVerticalSlope) {
        *pOut = POINT{a.x, p.y};
        return pOut;
    }
    const long double lm = m;
    const long double m2 = lm * lm;
    // Solves the line through a with slope m together with the perpendicular through p. For a =
    // (0, 0), slope 1 and p = (10, 0), x and y are both 10 / 2, so the foot is (5, 5).
    const long double x = (m2 * a.x + p.x + lm * (static_cast<long double>(p.y) - a.y)) / (m2 + 1);
    const long double y = (a.y + m2 * p.y + lm * (static_cast<long double>(p.x) - a.x)) / (m2 + 1);
    *pOut = POINT{TruncToInt(static_cast<double>(x)), TruncToInt(static_cast<double>(y))};
    return pOut;
}

BOOL IntersectLines(POINT a, POINT b, POINT c, POINT d, POINT* pOut)
{
    const double s1 = SlopeOfLine(a, b);
    const double s2 = SlopeOfLine(c, d);
    // Two nearly vertical lines can have very different slope values although they are almost
    // parallel, so the difference alone would not catch them.
    if (std::fabs(s1 - s2) < kGeoSlopeEqual || (std::fabs(s1) > kGeoSlopeVertical && std::fabs(s2) > kGeoSlopeVertical)) {
        *pOut = POINT{static_cast<LONG>((static_cast<long long>(a.x) + b.x) / 2),
                      static_cast<LONG>((static_cast<long long>(a.y) + b.y) / 2)};
        return FALSE;
    }
    DPOINT meet;
    IntersectLinesBySlopes(&meet, DPOINT{static_cast<double>(a.x), static_cast<double>(a.y)}, s1,
                           DPOINT{static_cast<double>(c.x), static_cast<double>(c.y)}, s2);
    *pOut = POINT{RoundToInt(meet.x), RoundToInt(meet.y)};
    // The test uses the rounded point. On 0, *pOut still holds the point where the extended lines
    // meet, so callers must look at the result first.
    return PointGeoInBox(*pOut, a, b) && PointGeoInBox(*pOut, c, d);
}

int IntersectSegmentWithRect(POINT a, POINT b, RECT rc, POINT pOut[4])
{
    int count = 0;
    const bool horizontal = a.y == b.y;
    // A segment of a single point counts as horizontal, so the two flags are never both set.
    const bool vertical = a.x == b.x && !horizontal;
    const LONG minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const LONG minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    // Repeats are not filtered, so a segment through a corner can report that corner once for each
    // of its two sides. pOut therefore needs all four places.
    auto meetSide = [&](POINT s, POINT e) {
        POINT p;
        if (IntersectLines(a, b, s, e, &p))
            pOut[count++] = p;
    };
    for (const LONG x : {rc.left, rc.right}) {
        if (horizontal) {
            if (x >= minX && x <= maxX)
                pOut[count++] = POINT{x, a.y};
        } else {
            meetSide(POINT{x, rc.top}, POINT{x, rc.bottom});
        }
    }
    for (const LONG y : {rc.top, rc.bottom}) {
        if (vertical) {
            if (y >= minY && y <= maxY)
                pOut[count++] = POINT{a.x, y};
        } else {
            meetSide(POINT{rc.left, y}, POINT{rc.right, y});
        }
    }
    return count;
}

double DirectionAngleRadians(POINT a, POINT b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    double angle;
    if (std::fabs(dx) < kPointGeoAtanZero)
        angle = std::fabs(dy) < kPointGeoAtanZero ? 0.0 : (dy < 0 ? -kGeoPi / 2 : kGeoPi / 2);
    else
        angle = std::atan(dy / dx);
    // atan covers only the right half plane, so a leftward direction gets half a turn more: (-1,
    // 1) gives -pi/4 + pi = 3pi/4. Angles still negative get a full turn below, so (1, -1) ends as
    // 7pi/4. Equal points give 0.
    if (dx < 0)
        angle += kGeoPi;
    if (angle < 0)
        angle += 2 * kGeoPi;
    return angle;
}

int DirectionAngleCenti(const POINT* pFrom, const POINT* pTo)
{
    const int nAngle = RoundToInt(DirectionAngleRadians(*pFrom, *pTo) * 18000.0 / kGeoPi);
    // Rounding can reach a full turn: from (0, 0) to (100000, -1) comes out as 36000, which has to
    // become 0.
    return NormalizeAngle100(nAngle);
}

int ClipSegmentToRect(POINT ptStart, POINT ptEnd, RECT rc, POINT pOut[2])
{
    const double dx = static_cast<double>(ptEnd.x) - ptStart.x;
    const double dy = static_cast<double>(ptEnd.y) - ptStart.y;
    double arrT[4];
    int nFound = 0;
    // The parameter where the segment meets a vertical (bVertical) or horizontal border line,
    // kept when it lies on the segment and on that side of the rectangle.
    auto meet = [&](double dEdge, bool bVertical) {
        // A segment parallel to the border line is skipped, which also avoids dividing by zero.
        // The other pair of sides supplies its crossings.
        const double dDelta = bVertical ? dx : dy;
        if (dDelta == 0.0)
            return;
        // 0 is the start of the segment and 1 its end. From (0, 5) to (20, 5), a left edge at 5
        // gives 0.25 and a right edge at 15 gives 0.75.
        const double t = (dEdge - (bVertical ? ptStart.x : ptStart.y)) / dDelta;
        if (t < 0.0 || t > 1.0)
            return;
        const double dAcross = bVertical ? ptStart.y + t * dy : ptStart.x + t * dx;
        const double dLow = bVertical ? rc.top : rc.left;
        const double dHigh = bVertical ? rc.bottom : rc.right;
        // Taking the smaller and larger value accepts a rectangle whose sides are swapped.
        if (dAcross < std::min(dLow, dHigh) || dAcross > std::max(dLow, dHigh))
            return;
        // A crossing at a corner is found by two sides with the same parameter. Kept twice, it
        // could push the real second crossing out of the two results.
        for (int i = 0; i < nFound; ++i) {
            if (std::fabs(arrT[i] - t) < 1e-12)
                return;
        }
        arrT[nFound++] = t;
    };
    meet(rc.left, true);
    meet(rc.right, true);
    meet(rc.top, false);
    meet(rc.bottom, false);
    // Sorting by parameter puts the crossings in order from start to end. A segment wholly inside
    // the rectangle has none and returns 0, just like one wholly outside.
    std::sort(arrT, arrT + nFound);
    nFound = std::min(nFound, 2);
    for (int i = 0; i < nFound; ++i)
        pOut[i] = POINT{RoundToInt(ptStart.x + arrT[i] * dx), RoundToInt(ptStart.y + arrT[i] * dy)};
    return nFound;
}

int DirectionAngleHundredths(POINT a, POINT b)
{
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    if (dx == 0)
        return dy == 0 ? 0 : (dy > 0 ? 9000 : 27000);
    if (dy == 0)
        return dx > 0 ? 0 : 18000;
    const double ratio = std::fabs(static_cast<double>(dy)) / std::fabs(static_cast<double>(dx));
    // The angle within a quarter turn, cut rather than rounded as in DirectionAngleCenti. The
    // signs then place it: (-100, 173) gives 5997, and 18000 - 5997 = 12003.
    const int angle = NormalizeAngle100(TruncToInt(std::atan(ratio) * 18000 / kGeoPi)) % 9000;
    if (dx > 0)
        return dy > 0 ? angle : 36000 - angle;
    return dy > 0 ? 18000 - angle : 18000 + angle;
}

BOOL RotatePointChecked(double dAngle, int cx, int cy, POINT* p)
{
    // The rotation works on a copy, so a failure leaves the caller's point as it was.
    POINT copy = *p;
    if (!RotatePointAbout(dAngle, cx, cy, &copy))
        return FALSE;
    *p = copy;
    return TRUE;
}

BOOL RotatePointArray(double dAngle, POINT centre, POINT* pPoints, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        // Stops at the first failure, and the points before it stay rotated; after FALSE the array
        // may be partly changed.
        if (!RotatePointChecked(dAngle, centre.x, centre.y, &pPoints[i]))
            return FALSE;
    }
    return TRUE;
}

BOOL RotatePointsAlongSegment(POINT a, POINT b, POINT* pPoints, int nCount)
{
    const double angle = DirectionAngleRadians(a, b);
    // FALSE here means that there is nothing to turn and the points are untouched, so it does not
    // by itself signal a failure.
    if (angle < kGeoZeroRotation)
        return FALSE;
    return RotatePointArray(angle, a, pPoints, nCount);
}

double IntPower(double x, int n)
{
    // Negated as an unsigned 64-bit number, because the smallest int has no positive int
    // counterpart.
    unsigned long long e = n < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(n))
                                 : static_cast<unsigned long long>(n);
    double result = 1.0;
    double base = x;
    // Squares the base for each bit of the exponent and multiplies in those that are set. For 3 to
    // the 5th the bits are 101, so 3 * 81 = 243. An exponent of 0 gives 1 for every x.
    while (e) {
        if (e & 1)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return n < 0 ? 1.0 / result : result;
}
