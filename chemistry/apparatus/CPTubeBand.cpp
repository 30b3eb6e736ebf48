/*
 * Computes the walls, bends and sleeves of a tube as integer points, working in doubles and
 * rounding at the end. A leg is first offset into two walls; the bend centre is then dropped onto
 * each wall, and the feet with the walls' meeting point feed the Bezier curve of a bend.
 * Constructions that have no usable result fall back to one of their input points, so callers get
 * a point in every case.
 */
#include "chemistry/apparatus/CPTubeBand.h"

#include <cmath>

#include "mathkit/DPoint.h"
#include "Pg/board/PgInterface.h"
#include "mathkit/GeoMath.h"

namespace cp_tube_band {

// The distance of the bend's centre from the corner, in radii: 7.5 times the square root of 2.
constexpr double kBendCentreDistance = 10.606575;

DPOINT ToD(POINT pt)
{
    return DPOINT{static_cast<double>(pt.x), static_cast<double>(pt.y)};
}

// A point of a degenerate construction (legs of no length, parallel walls) stands at the
// fallback.
POINT RoundOr(DPOINT pt, POINT ptFallback)
{
    // NaN and infinity come from divisions by zero in the constructions. The limit of 2.0e9 lies
    // just below the largest 32-bit integer, 2147483647, so the rounding cannot overflow.
    if (!std::isfinite(pt.x) || !std::isfinite(pt.y) || std::fabs(pt.x) > 2.0e9 || std::fabs(pt.y) > 2.0e9)
        return ptFallback;
    return POINT{RoundToInt(pt.x), RoundToInt(pt.y)};
}

// The point at the distance from the start toward the end.
POINT Along(POINT ptFrom, POINT ptTo, double dDistance)
{
    const double dLength = PointDistance(ptFrom, ptTo);
    // Written as a negation so that a NaN length is caught as well as zero, before the division
    // below.
    if (!(dLength > 0.0))
        return ptFrom;
    DPOINT pt;
    InterpolatePoint(&pt, ToD(ptFrom), ToD(ptTo), dDistance / dLength);
    return RoundOr(pt, ptFrom);
}

} // namespace cp_tube_band

CPTubeWall MakeTubeWall(POINT ptFrom, POINT ptTo, int nOffset)
{
    CPTubeWall wall;
    PerpendicularOffsetAtStart(ptFrom, ptTo, nOffset, &wall.ptFrom);
    PerpendicularOffsetAtEnd(ptFrom, ptTo, nOffset, &wall.ptTo);
    return wall;
}

POINT TubeBendCentre(POINT ptCorner, POINT ptFirst, POINT ptSecond, int nRadius)
{
    using namespace cp_tube_band;
    DPOINT foot;
    AngleBisectorFoot(&foot, ToD(ptCorner), ToD(ptFirst), ToD(ptSecond));
    const POINT ptFoot = RoundOr(foot, ptCorner);
    // For a right angle and radius 10 the centre lies about 106.07 from the corner, so its feet on
    // the legs are 106.07 / 1.4142 = 75 away, or 7.5 radii.
    return Along(ptCorner, ptFoot, kBendCentreDistance * nRadius);
}

POINT FootOnWall(POINT ptCentre, const CPTubeWall& wall)
{
    using namespace cp_tube_band;
    // A wall of no length has no direction to drop a perpendicular on.
    if (wall.ptFrom.x == wall.ptTo.x && wall.ptFrom.y == wall.ptTo.y)
        return wall.ptFrom;
    DPOINT foot;
    PerpendicularFoot(&foot, ToD(ptCentre), ToD(wall.ptFrom), ToD(wall.ptTo));
    return RoundOr(foot, wall.ptFrom);
}

POINT WallsMeet(const CPTubeWall& a, const CPTubeWall& b)
{
    using namespace cp_tube_band;
    DPOINT meet;
    IntersectLinesByPoints(&meet, ToD(a.ptFrom), ToD(a.ptTo), ToD(b.ptFrom), ToD(b.ptTo));
    return RoundOr(meet, a.ptTo);
}

void CPTubeFigure::BendTo(POINT ptFirstFoot, POINT ptMeet, POINT ptSecondFoot)
{
    // The first foot is added twice: as the line's end, where the curve starts, and as its first
    // control point. PolyDraw takes Bezier points in threes, so the three type 4 entries must stay
    // together.
    LineTo(ptFirstFoot);
    Add(ptFirstFoot, 4);
    Add(ptMeet, 4);
    Add(ptSecondFoot, 4);
}

CPTubeFigure TubeEndSleeve(POINT ptFrom, POINT ptEnd, int nThickness, int nLength)
{
    using cp_tube_band::Along;
    const CPTubeWall upper = MakeTubeWall(ptFrom, ptEnd, nThickness);
    const CPTubeWall lower = MakeTubeWall(ptFrom, ptEnd, -nThickness);
    CPTubeFigure figure;
    // The figure ends on its first point again, which closes it without a close flag.
    figure.MoveTo(upper.ptTo);
    figure.LineTo(Along(upper.ptTo, upper.ptFrom, nLength));
    figure.LineTo(Along(lower.ptTo, lower.ptFrom, nLength));
    figure.LineTo(lower.ptTo);
    figure.LineTo(upper.ptTo);
    return figure;
}

CPTubeFigure TubeMiddleSleeve(POINT ptFrom, POINT ptTo, int nThickness, int nLength)
{
    using cp_tube_band::Along;
    const CPTubeWall upper = MakeTubeWall(ptFrom, ptTo, nThickness);
    const CPTubeWall lower = MakeTubeWall(ptFrom, ptTo, -nThickness);
    const double dLength = PointDistance(ptFrom, ptTo);
    // A leg of 100 with a sleeve of 30 gives 35 and 65. The walls are parallel to the leg and
    // equally long, so distances measured on the leg hold for both. A sleeve longer than the leg
    // makes the near distance negative.
    const double dNear = (dLength - nLength) / 2.0;
    const double dFar = (dLength + nLength) / 2.0;
    CPTubeFigure figure;
    figure.MoveTo(Along(upper.ptFrom, upper.ptTo, dNear));
    figure.LineTo(Along(upper.ptFrom, upper.ptTo, dFar));
    figure.LineTo(Along(lower.ptFrom, lower.ptTo, dFar));
    figure.LineTo(Along(lower.ptFrom, lower.ptTo, dNear));
    figure.LineTo(Along(upper.ptFrom, upper.ptTo, dNear));
    return figure;
}

POINT OffsetPoint(POINT pt, SIZE sz)
{
    // The sum is formed in 64 bits, so it cannot overflow before it is saturated.
    return POINT{PgSaturate(static_cast<long long>(pt.x) + sz.cx), PgSaturate(static_cast<long long>(pt.y) + sz.cy)};
}

POINT HalfwayPoint(POINT a, POINT b)
{
    return POINT{PgMid(a.x, b.x), PgMid(a.y, b.y)};
}

POINT MeetLines(POINT a1, POINT a2, POINT b1, POINT b2)
{
    using namespace cp_tube_band;
    DPOINT meet;
    IntersectLinesByPoints(&meet, ToD(a1), ToD(a2), ToD(b1), ToD(b2));
    return RoundOr(meet, a1);
}

POINT SlideBendAlong(POINT ptSavedEnd, POINT ptSavedBend, POINT ptLineFrom, POINT ptLineTo, SIZE szTotal)
{
    POINT ptMiddle;
    MidpointRounded(&ptMiddle, ptSavedEnd, ptSavedBend);
    // Two points of the saved leg move by the same offset, so the leg keeps its direction. With
    // the end at (100, 0), the bend at (0, 0), the other leg on x = 0 and an offset of (0, 20),
    // the moved leg runs through (100, 20) and (50, 20) and the bend slides to (0, 20).
    return MeetLines(ptLineFrom, ptLineTo, OffsetPoint(ptSavedEnd, szTotal), OffsetPoint(ptMiddle, szTotal));
}
