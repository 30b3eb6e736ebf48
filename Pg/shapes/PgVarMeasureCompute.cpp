// The measurements of CPgVarMeasureIF. Without a coordinate system on the board, distances are
// document lengths in whole hundredths of a millimetre, shown as millimetres; with one, points
// are taken in axis coordinates and distances are axis distances.

#include "Pg/shapes/PgVarMeasureIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/curves/PgArcIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgElementSites.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtLineCircleCrossIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/QLFill.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"

namespace pg_measure_compute {

constexpr double kPi = 3.14159265358979323846;
// Directions are kept as whole hundredths of a degree, so 9000 times this factor gives pi/2.
constexpr double kCentiDegreesToRadians = kPi / 18000.0;
// A second length at or below this floor counts as zero in MeasureRatio, which then answers
// kRatioOverflow, a huge but finite number, instead of dividing.
constexpr double kRatioFloor = 1e-6;
constexpr double kRatioOverflow = 1e300;
constexpr WORD kPointOnCircle = 10104;
constexpr WORD kPointOnCircleByVariable = 10111;
constexpr WORD kLineCircleCross = 10106;
constexpr WORD kPointOnLine = 10102;

// What a measurement needs of its board: whether it has axes, and the conversions.
struct Frame {
    // Must not be null while bAxes is TRUE, since the conversions below use it without a check;
    // FrameOf keeps this rule.
    CPgCollect* pBoard = nullptr;
    BOOL bAxes = FALSE;

    DPOINT Point(POINT pt) const
    {
        // Without axes the document coordinates are only widened to double, so callers can use one
        // formula for both cases.
        return bAxes ? pBoard->DocToAxis(pt) : DPOINT{static_cast<double>(pt.x), static_cast<double>(pt.y)};
    }
    // A document length as the measure shows it.
    double Length(double dDocUnits) const
    {
        // The sign is dropped and the size capped at 1e9 so that the cast to int cannot overflow.
        // The fraction is cut, not rounded: 1234.9 is converted as 1234.
        if (bAxes)
            return pBoard->DocLengthToAxis(static_cast<int>(std::min(std::fabs(dDocUnits), 1e9)));
        // The converted length is in hundredths of a millimetre, so 2540 is shown as 25.4.
        return LengthToHiMetric(static_cast<int>(std::min(std::fabs(dDocUnits), 1e9))) / 100.0;
    }
    double Distance(POINT a, POINT b) const
    {
        // With axes both ends are converted first and the distance is taken between the results,
        // so it does not pass through the whole-unit cut in Length.
        if (bAxes)
            return PointDistance(pBoard->DocToAxis(a), pBoard->DocToAxis(b));
        return Length(std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y));
    }
};

Frame FrameOf(CPgCollect* pBoard)
{
    // A null board gives the plain document frame, which is what lets Frame use pBoard unchecked
    // when bAxes is TRUE.
    return Frame{pBoard, pBoard != nullptr && pBoard->IsShown() ? TRUE : FALSE};
}

const CPgLineIFBase* LineOf(const CPgBase* pHandle)
{
    return dynamic_cast<const CPgLineIFBase*>(PgImplOf(pHandle));
}

// Hundredths of a degree of a direction, in document or axis terms.
int Direction100(const Frame& frame, POINT from, POINT to)
{
    if (!frame.bAxes)
        return LineAngle100(from, to);
    // The ends are converted before the angle is taken, so the direction is the one seen in axis
    // coordinates and not the one on the page.
    const DPOINT a = frame.Point(from);
    const DPOINT b = frame.Point(to);
    return DirectionAngle100(b.x - a.x, b.y - a.y);
}

// The circle a point lies on, or the circle element itself.
BOOL CircleOf(const CPgBase* pHandle, POINT* pCentre, int* pRadius)
{
    const CPgInterface* pImpl = PgImplOf(pHandle);
    if (pImpl == nullptr)
        return FALSE;
    // An element that is itself a circle answers at once; the class ids below matter only for
    // points that get their circle from elsewhere.
    if (const auto* pCircle = dynamic_cast<const CPgCircleSite*>(pImpl)) {
        *pCentre = pCircle->GetCircleCentre();
        *pRadius = pCircle->GetCircleRadius();
        return TRUE;
    }
    const int nClass = pHandle->GetClassTypeId();
    if (nClass == kPointOnCircle || nClass == kPointOnCircleByVariable) {
        const auto* pOn = dynamic_cast<const CPgPtOnCircleIF*>(pImpl);
        return pOn != nullptr && pOn->GetPathCircle(pCentre, pRadius);
    }
    // A crossing point holds the handle of its circle, so the search starts again on that handle
    // and normally ends in the circle test above.
    if (nClass == kLineCircleCross) {
        const auto* pCross = dynamic_cast<const CPgPtLineCircleCrossIF*>(pImpl);
        return pCross != nullptr && CircleOf(pCross->GetCircle(), pCentre, pRadius);
    }
    return FALSE;
}

double Heron(double a, double b, double c)
{
    // Half the perimeter. For sides 3, 4 and 5 it is 6, the product is 6 * 3 * 2 * 1 = 36 and the
    // area is 6.
    const double s = (a + b + c) / 2.0;
    const double dProduct = s * (s - a) * (s - b) * (s - c);
    // Sides that were cut or rounded can break the triangle inequality when the corners are almost
    // in line; the product then falls below zero and the root would be NaN.
    return dProduct < 0.0 ? 0.0 : std::sqrt(dProduct);
}

} // namespace pg_measure_compute

double CPgVarMeasureIF::Measure() const
{
    // A kind without a case here, such as kPgMeasureNone, measures 0.
    switch (m_wMeasureKind) {
    case kPgMeasureLength:
        return GetParent(0) != nullptr ? GetParent(0)->GetImpl()->GetLength() : 0.0;
    case kPgMeasurePerimeter:
        return GetParent(0) != nullptr ? GetParent(0)->GetImpl()->GetPerimeter() : 0.0;
    case kPgMeasureDistance: return MeasureDistance();
    case kPgMeasureAngle: return MeasureAngle();
    case kPgMeasureArea: return MeasureArea();
    case kPgMeasureArcAngle: return MeasureArcAngle();
    case kPgMeasureArcLength: return MeasureArcLength();
    case kPgMeasureRadius: return MeasureRadius();
    case kPgMeasureRatio: return MeasureRatio();
    // Both coordinates share one method, which looks at m_wMeasureKind again to pick x or y.
    case kPgMeasureX:
    case kPgMeasureY: return MeasureCoordinate();
    case kPgMeasureSlope: return MeasureSlope();
    default: return 0.0;
    }
}

double CPgVarMeasureIF::MeasureDistance() const
{
    using namespace pg_measure_compute;
    CPgBase* pFirst = GetParent(0);
    CPgBase* pSecond = GetParent(1);
    // Point and line may have been selected in either order; after the swap the point, if there is
    // one, is in pFirst.
    if (PgPointOf(pFirst) == nullptr)
        std::swap(pFirst, pSecond);
    const CPgPointIFBase* pPoint = PgPointOf(pFirst);
    if (pPoint == nullptr)
        return 0.0;
    const Frame frame = FrameOf(GetBoard());
    if (const CPgPointIFBase* pOther = PgPointOf(pSecond))
        return frame.Distance(pPoint->Pos(), pOther->Pos());
    const CPgLineIFBase* pLine = LineOf(pSecond);
    if (pLine == nullptr)
        return 0.0;
    // For a point and a line the distance is the one from the point to its perpendicular foot on
    // the line.
    DPOINT foot;
    const auto toD = [](POINT pt) { return DPOINT{static_cast<double>(pt.x), static_cast<double>(pt.y)}; };
    PerpendicularFoot(&foot, toD(pPoint->Pos()), toD(pLine->Point1()), toD(pLine->Point2()));
    // A foot that is not finite gives 0 here, before it can reach the casts to LONG below.
    if (!std::isfinite(foot.x) || !std::isfinite(foot.y))
        return 0.0;
    // The foot is cut to whole document units before it is measured.
    const POINT ptFoot = {static_cast<LONG>(std::clamp(foot.x, -2e9, 2e9)), static_cast<LONG>(std::clamp(foot.y, -2e9, 2e9))};
    // Only the axis path uses the cut foot, because Distance takes whole document points; without
    // axes the exact foot is used and Length does the cutting.
    if (frame.bAxes)
        return frame.Distance(pPoint->Pos(), ptFoot);
    return frame.Length(std::hypot(foot.x - pPoint->Pos().x, foot.y - pPoint->Pos().y));
}

double CPgVarMeasureIF::MeasureAngle() const
{
    using namespace pg_measure_compute;
    // The second parent is the vertex: the angle lies between the directions from B to C and from
    // B to A.
    const CPgPointIFBase* pA = PgPointOf(GetParent(0));
    const CPgPointIFBase* pB = PgPointOf(GetParent(1));
    const CPgPointIFBase* pC = PgPointOf(GetParent(2));
    if (pA == nullptr || pB == nullptr || pC == nullptr)
        return 0.0;
    const Frame frame = FrameOf(GetBoard());
    const int nBC = Direction100(frame, pB->Pos(), pC->Pos());
    const int nBA = Direction100(frame, pB->Pos(), pA->Pos());
    // The sign is kept and the result is not brought into one turn, unlike in MeasureArcAngle.
    // With BC at 3000 and BA at 12000 the result is 9000 hundredths, or pi/2.
    return -(nBC - nBA) * kCentiDegreesToRadians;
}

// A filled polygon of points (10603) of three corners: where they stand now. FALSE for any other
// element, and while a corner is not on the board.
BOOL CPgVarMeasureIF::TriangleFillCorners(const CPgBase* pElement, POINT* pCorners) const
{
    const auto* pFill = pElement != nullptr ? dynamic_cast<const CPgPtPolygonFillIF*>(pElement->GetImpl()) : nullptr;
    const CQLFill* pPainter = pFill != nullptr ? pFill->GetPainter() : nullptr;
    if (pPainter == nullptr || pPainter->GetCount() != 3)
        return FALSE;
    for (int i = 0; i < 3; ++i) {
        // The corners are looked up by id on each call, so their present positions are used. When
        // a later corner is missing, pCorners is already partly filled and must not be used.
        const CPgPointIFBase* pCorner = PgPointOf(FindPgObjectById(GetBoard(), pPainter->GetId(i)));
        if (pCorner == nullptr)
            return FALSE;
        pCorners[i] = pCorner->Pos();
    }
    return TRUE;
}

double CPgVarMeasureIF::MeasureArea() const
{
    using namespace pg_measure_compute;
    const Frame frame = FrameOf(GetBoard());
    // An entry stays null when the parent is missing or is not a point, and the tests below choose
    // the formula from that.
    const CPgPointIFBase* arrPoints[kPgMeasureParents] = {};
    for (int i = 0; i < kPgMeasureParents; ++i)
        arrPoints[i] = PgPointOf(GetParent(i));
    if (arrPoints[0] != nullptr && arrPoints[1] != nullptr && arrPoints[2] != nullptr) {
        const POINT a = arrPoints[0]->Pos();
        const POINT b = arrPoints[1]->Pos();
        const POINT c = arrPoints[2]->Pos();
        // Three points make a triangle, whose area comes from its side lengths and is therefore in
        // the square of the unit that Distance uses.
        if (arrPoints[3] == nullptr)
            return Heron(frame.Distance(a, b), frame.Distance(b, c), frame.Distance(c, a));
        // Half the product of the diagonals and the sine of the angle where they cross.
        const POINT d = arrPoints[3]->Pos();
        DPOINT h;
        // The diagonals are AC and BD, so the corners must be given in order around the shape. A
        // square of side 10 has two diagonals of about 14.14 that cross at a right angle, which
        // gives 14.14 * 14.14 * 0.5 = 100.
        IntersectLinesByPoints(&h, frame.Point(a), frame.Point(c), frame.Point(b), frame.Point(d));
        const double dAngle = AngleBetween(h, frame.Point(a), frame.Point(b));
        const double dArea = std::sin(dAngle) * frame.Distance(a, c) * frame.Distance(b, d) * 0.5;
        // An area that is not finite becomes 0, and fabs drops a negative sine.
        return std::isfinite(dArea) ? std::fabs(dArea) : 0.0;
    }
    const CPgBase* pFirst = GetParent(0);
    POINT corners[3];
    // Tried before the element's own GetArea, so a fill with three corners is measured from where
    // its points are now and in the units of the frame.
    if (TriangleFillCorners(pFirst, corners))
        return Heron(frame.Distance(corners[0], corners[1]), frame.Distance(corners[1], corners[2]),
                     frame.Distance(corners[2], corners[0]));
    return pFirst != nullptr ? std::fabs(pFirst->GetImpl()->GetArea()) : 0.0;
}

double CPgVarMeasureIF::MeasureArcAngle() const
{
    using namespace pg_measure_compute;
    const CPgPointIFBase* pP = PgPointOf(GetParent(0));
    POINT ptCentre = {0, 0};
    int nRadius = 0;
    // The first parent must be a point with a circle behind it; a circle element alone passes
    // CircleOf but has no place on the circle to measure from.
    if (pP == nullptr || !CircleOf(GetParent(0), &ptCentre, &nRadius))
        return 0.0;
    const CPgPointIFBase* pR = PgPointOf(GetParent(1));
    // Without a second point the angle is taken from the direction of growing document x. The 1000
    // only sets that direction, its size does not enter the result.
    const POINT ptR = pR != nullptr ? pR->Pos() : POINT{ptCentre.x + 1000, ptCentre.y};
    const Frame frame = FrameOf(GetBoard());
    // The remainder keeps the sign of the difference, so a negative one gets a full turn added.
    // With R at 1000 and P at 35000 it is -34000, which becomes 2000, or 20 degrees; the result
    // stays below one full turn.
    int nAngle = (Direction100(frame, ptCentre, ptR) - Direction100(frame, ptCentre, pP->Pos())) % kFullTurn100;
    if (nAngle < 0)
        nAngle += kFullTurn100;
    return nAngle * kCentiDegreesToRadians;
}

double CPgVarMeasureIF::MeasureArcLength() const
{
    using namespace pg_measure_compute;
    const CPgBase* pFirst = GetParent(0);
    // An arc through three points keeps its length in millimetres.
    if (const auto* pArc = pFirst != nullptr ? dynamic_cast<const CPgArcIF*>(pFirst->GetImpl()) : nullptr)
        return pArc->GetArcLength();
    POINT ptCentre = {0, 0};
    int nRadius = 0;
    if (PgPointOf(pFirst) == nullptr || !CircleOf(pFirst, &ptCentre, &nRadius))
        return 0.0;
    // Radians times radius: pi/2 on a radius of 20 gives about 31.4. The angle used is the one
    // before the half-turn folding, which Recompute applies only to the angle kinds, so an arc
    // longer than half the circle keeps its length.
    return MeasureArcAngle() * FrameOf(GetBoard()).Length(std::abs(nRadius));
}

double CPgVarMeasureIF::MeasureRadius() const
{
    using namespace pg_measure_compute;
    POINT ptCentre = {0, 0};
    int nRadius = 0;
    // Accepts a circle as well as a point that CircleOf can trace to one.
    if (!CircleOf(GetParent(0), &ptCentre, &nRadius))
        return 0.0;
    return FrameOf(GetBoard()).Length(std::abs(nRadius));
}

double CPgVarMeasureIF::MeasureRatio() const
{
    using namespace pg_measure_compute;
    const CPgBase* pFirst = GetParent(0);
    const CPgBase* pSecond = GetParent(1);
    if (pFirst == nullptr)
        return 0.0;
    // Two parents give the ratio of their lengths, first over second: 30 and 20 give 1.5.
    if (pSecond != nullptr) {
        const double dSecond = pSecond->GetImpl()->GetLength();
        return std::fabs(dSecond) <= kRatioFloor ? kRatioOverflow : pFirst->GetImpl()->GetLength() / dSecond;
    }
    // A single parent must be a point on a line. Its ratio is 0 at the first end, 1 at the second
    // and 0.5 halfway between.
    const auto* pOn = dynamic_cast<const CPgPtOnLineIF*>(pFirst->GetImpl());
    POINT e1, e2;
    if (pOn == nullptr || pFirst->GetClassTypeId() != kPointOnLine || !pOn->GetPathEnds(&e1, &e2))
        return 0.0;
    const Frame frame = FrameOf(GetBoard());
    const DPOINT p = frame.Point(pOn->Pos());
    const DPOINT a = frame.Point(e1);
    const DPOINT b = frame.Point(e2);
    // The coordinate in which the line runs further is used, so a level or upright line does not
    // divide by zero. From (0,0) to (10,2) the slope is 0.2, and a point at (5,1) gives 5 / 10 =
    // 0.5.
    const double dRatio = std::fabs(SlopeOfPoints(a, b)) < 1.0 ? (p.x - a.x) / (b.x - a.x) : (p.y - a.y) / (b.y - a.y);
    // When both ends coincide the division yields NaN or infinity, which is turned into 0.
    return std::isfinite(dRatio) ? dRatio : 0.0;
}

double CPgVarMeasureIF::MeasureCoordinate() const
{
    using namespace pg_measure_compute;
    const CPgPointIFBase* pPoint = PgPointOf(GetParent(0));
    CPgCollect* pBoard = GetBoard();
    // The board is needed even when it shows no axes, because coordinates are converted in both
    // cases.
    if (pPoint == nullptr || pBoard == nullptr)
        return 0.0;
    const DPOINT pt = pBoard->DocToAxis(pPoint->Pos());
    return m_wMeasureKind == kPgMeasureX ? pt.x : pt.y;
}

double CPgVarMeasureIF::MeasureSlope() const
{
    using namespace pg_measure_compute;
    const CPgLineIFBase* pLine = LineOf(GetParent(0));
    CPgCollect* pBoard = GetBoard();
    if (pLine == nullptr || pBoard == nullptr)
        return 0.0;
    // Like the coordinates, the slope is taken in axis terms whether or not the axes are shown.
    return SlopeOfPoints(pBoard->DocToAxis(pLine->Point1()), pBoard->DocToAxis(pLine->Point2()));
}
