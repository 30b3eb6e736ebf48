/*
 * Finds what a dragged or newly drawn point should snap to. CPgBoardsSnapSite first asks the
 * elements for an attach target, and when there is none it may search for a construction: an
 * intersection, a special point of a line, or a point on a curve. That search gathers the elements
 * under the pointer as Carriers and tries them in list order, so the order of boards and objects
 * decides between overlapping elements. Results travel through SnapResult, which also brings in
 * the start of the construction being drawn. Hidden elements and parts of the moving element are
 * left out of both searches.
 */
#include "Pg/PgSnapSearch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgElementSites.h"
#include "Pg/PgLineIFBase.h"
#include "Pg/PgPointIFBase.h"
#include "Pg/PgPolygonIFBase.h"
#include "Pg/PgRounding.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/ViewHitTest.h"

namespace pg_snap_search {

// The foot of a perpendicular is offered only from a start this far (1/100 mm) from the point.
constexpr int kLeastFootDistance = 300;
constexpr int kTolerance = 200;   // 1/100 mm, besides half a handle
// The extensions of a line are offered this near the line beyond its ends (1/100 mm).
constexpr int kExtensionTolerance = 50;
// StartOf compares the caller's context option with this; a match allows the search along lines
// when nothing is under the pointer.
constexpr WORD kArmedSegment = 10201;
constexpr int kClassAxis = 10217;

// Whether the element is the moving one or one of its parts.
BOOL IsPartOf(const CPgBase* pElement, const CPgBase* pMoving)
{
    // Climbs the chain of owners; an owner that is not a CPgBase ends the climb. With a null
    // pMoving nothing matches, so no element is left out.
    for (const CPgBase* p = pElement; p != nullptr; p = dynamic_cast<const CPgBase*>(p->GetOwner())) {
        if (p == pMoving)
            return TRUE;
    }
    return FALSE;
}

// One element under the pointer, its implementation seen as each supported shape. The pointers of
// shapes it does not have stay null, and CarriersAt keeps an element only if at least one is set.
struct Carrier {
    CPgBase* pHandle = nullptr;
    const CPgLineIFBase* pLine = nullptr;
    const CPgCircleSite* pCircle = nullptr;
    const CPgEllipseSite* pEllipse = nullptr;
    const CPgPolygonIFBase* pPolygon = nullptr;
};

// The start of the construction the caller is making, when it said so.
struct Start {
    BOOL bKnown = FALSE;
    POINT pt = {0, 0};
    BOOL bArmedSegment = FALSE;
};

Start StartOf(const SnapResult* pResult)
{
    Start start;
    // Coordinates given outright win over a start element, and only they can arm the segment
    // search.
    if ((pResult->nContextFlags & kSnapContextHasStart) != 0) {
        start.bKnown = TRUE;
        start.pt = POINT{pResult->nContextState1, pResult->nContextState2};
        start.bArmedSegment = pResult->nContextOption == kArmedSegment ? TRUE : FALSE;
    } else if (const CPgPointIFBase* pPoint = pResult->pContextStart != nullptr ? PgPointOf(pResult->pContextStart) : nullptr) {
        start.bKnown = TRUE;
        start.pt = pPoint->Pos();
    }
    return start;
}

// The lines and circles under the point, in list order.
std::vector<Carrier> CarriersAt(const std::vector<CPgCollect*>& boards, const CPgBase* pMoving, POINT pt)
{
    std::vector<Carrier> carriers;
    for (CPgCollect* pBoard : boards) {
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            CPgInterface* pImpl = pHandle->GetImpl();
            if (pImpl == nullptr || pImpl->IsHidden() || IsPartOf(pHandle, pMoving))
                continue;
            Carrier carrier{pHandle, dynamic_cast<const CPgLineIFBase*>(pImpl), dynamic_cast<const CPgCircleSite*>(pImpl),
                            dynamic_cast<const CPgEllipseSite*>(pImpl), dynamic_cast<const CPgPolygonIFBase*>(pImpl)};
            if (carrier.pLine == nullptr && carrier.pCircle == nullptr && carrier.pEllipse == nullptr && carrier.pPolygon == nullptr)
                continue;
            const int nHit = pImpl->HitTest(pt, 0, 0);
            // Besides a miss, hits on the rotation, reference and fixed spots are dropped, because
            // they do not mean the pointer lies on the curve.
            if (nHit == 0 || nHit == kPgHitRotation || nHit == kPgHitRefPoint || nHit == kPgHitFixed)
                continue;
            carriers.push_back(carrier);
        }
    }
    return carriers;
}

BOOL Within(POINT pt, DPOINT candidate, int nTolerance)
{
    // The candidate is rounded to document units before the test. One that is not a number lands
    // at the far edge of the coordinate range, and so out of reach of an ordinary pointer
    // position.
    return IsPointNearPoint(PgToDocument(candidate), pt, 0, nTolerance);
}

// Writes target, position and kind but leaves pSecond alone; an intersection sets pSecond after
// this call.
void Take(SnapResult* pResult, CPgBase* pTarget, DPOINT pt, int nKind)
{
    POINT rounded;
    RoundDoublePoint(pt, &rounded);
    pResult->pTarget = pTarget;
    pResult->x = rounded.x;
    pResult->y = rounded.y;
    pResult->nKind = nKind;
}

void AddAlternative(SnapResult* pResult, int nKind)
{
    // Alternatives beyond the capacity of the array are dropped, so the count stays a valid bound
    // for reading it.
    if (pResult->nAlternatives < kSnapMostAlternatives)
        pResult->alternatives[static_cast<size_t>(pResult->nAlternatives++)] = nKind;
}

BOOL IsLineOrCircle(const Carrier& c)
{
    return c.pLine != nullptr || c.pCircle != nullptr ? TRUE : FALSE;
}

// Reports b as the target and a as the second element, whichever of them is the line. Pairs with
// an ellipse or a polygon are refused at the top.
BOOL TryIntersection(const Carrier& a, const Carrier& b, POINT pt, int nTolerance, SnapResult* pResult)
{
    if (!IsLineOrCircle(a) || !IsLineOrCircle(b))
        return FALSE;
    DPOINT x;
    if (a.pLine != nullptr && b.pLine != nullptr) {
        IntersectLinesByPoints(&x, PgToDouble(a.pLine->Point1()), PgToDouble(a.pLine->Point2()), PgToDouble(b.pLine->Point1()),
                               PgToDouble(b.pLine->Point2()));
        // The coordinates must be finite before the distance test, since two lines need not meet
        // in a point.
        if (std::isfinite(x.x) && std::isfinite(x.y) && Within(pt, x, nTolerance)) {
            Take(pResult, b.pHandle, x, kSnapLinesMeet);
            pResult->pSecond = a.pHandle;
            return TRUE;
        }
        return FALSE;
    }
    // At most one of the two is a line from here on, so this puts the line first whatever the
    // order of the pair. With two circles the name "line" refers to b, whose pLine is null, and
    // the next test fails as intended.
    const Carrier& line = a.pLine != nullptr ? a : b;
    const Carrier& circle = a.pLine != nullptr ? b : a;
    if (line.pLine != nullptr && circle.pCircle != nullptr) {
        // The first intersection within reach wins, even if the second is nearer. The kind records
        // which of the two it was.
        for (BOOL bSecond : {FALSE, TRUE}) {
            IntersectLineCircle(&x, PgToDouble(line.pLine->Point1()), PgToDouble(line.pLine->Point2()),
                                PgToDouble(circle.pCircle->GetCircleCentre()), circle.pCircle->GetCircleRadius(), bSecond);
            if (Within(pt, x, nTolerance)) {
                Take(pResult, b.pHandle, x, bSecond ? kSnapLineCircleSecond : kSnapLineCircleFirst);
                pResult->pSecond = a.pHandle;
                return TRUE;
            }
        }
        return FALSE;
    }
    // Both are circles here, because each pair with a line has already returned.
    for (BOOL bSecond : {FALSE, TRUE}) {
        IntersectCircles(&x, PgToDouble(a.pCircle->GetCircleCentre()), a.pCircle->GetCircleRadius(),
                         PgToDouble(b.pCircle->GetCircleCentre()), b.pCircle->GetCircleRadius(), bSecond);
        if (Within(pt, x, nTolerance)) {
            Take(pResult, b.pHandle, x, bSecond ? kSnapCirclesSecond : kSnapCirclesFirst);
            pResult->pSecond = a.pHandle;
            return TRUE;
        }
    }
    return FALSE;
}

// A possible snap position with its kind. The distance starts at 1e100, which stands for "out of
// reach" until Nearest replaces it.
struct Candidate {
    DPOINT pt;
    int nKind;
    double dDistance;
};

// The nearest candidate within reach; every other one within reach is an alternative.
const Candidate* Nearest(std::vector<Candidate>& candidates, POINT pt, int nTolerance, SnapResult* pResult)
{
    const Candidate* pBest = nullptr;
    for (Candidate& c : candidates) {
        if (Within(pt, c.pt, nTolerance))
            c.dDistance = PointDistance(PgToDouble(pt), c.pt);
        // The strict comparison lets the earlier candidate win a tie. The result points into the
        // vector, so the vector must not grow while it is in use.
        if (c.dDistance < 1e100 && (pBest == nullptr || c.dDistance < pBest->dDistance))
            pBest = &c;
    }
    // Alternatives follow the order of the candidates, not their distance.
    for (const Candidate& c : candidates) {
        if (&c != pBest && c.dDistance < 1e100)
            AddAlternative(pResult, c.nKind);
    }
    return pBest;
}

// On a line: its midpoint, third and quarter points, the foot of the bisector and of the
// perpendicular from the construction's start, the nearer within reach, else the line's point
// level with the pointer (on an axis, the axis kind).
void OnLine(const Carrier& line, POINT pt, const Start& start, int nTolerance, SnapResult* pResult)
{
    const DPOINT a = PgToDouble(line.pLine->Point1());
    const DPOINT b = PgToDouble(line.pLine->Point2());
    struct Share {
        double t;
        int nKind;
    };
    // The share runs from Point1 to Point2: on a line from 0 to 1200 these give 600, 400, 800, 300
    // and 900. The midpoint stands first and so wins a tie.
    static const Share kShares[] = {{0.5, kSnapLineMidpoint}, {1.0 / 3.0, kSnapOneThird}, {2.0 / 3.0, kSnapTwoThirds},
                                    {0.25, kSnapOneQuarter}, {0.75, kSnapThreeQuarters}};
    std::vector<Candidate> candidates;
    for (const Share& share : kShares) {
        DPOINT on;
        InterpolatePoint(&on, a, b, share.t);
        candidates.push_back({on, share.nKind, 1e100});
    }
    // Both feet need a known start, and close to the start they would crowd out the line's own
    // points.
    if (start.bKnown && PointDistance(start.pt, pt) > HundredthsMmToDocUnits(kLeastFootDistance)) {
        const DPOINT s = PgToDouble(start.pt);
        DPOINT foot;
        PerpendicularFoot(&foot, s, a, b);
        candidates.push_back({foot, kSnapPerpendicularFoot, 1e100});
        DPOINT bisector;
        AngleBisectorFoot(&bisector, s, a, b);
        if (std::isfinite(bisector.x) && std::isfinite(bisector.y))
            candidates.push_back({bisector, kSnapBisector, 1e100});
    }
    if (const Candidate* pBest = Nearest(candidates, pt, nTolerance, pResult)) {
        Take(pResult, line.pHandle, pBest->pt, pBest->nKind);
        return;
    }
    // Reached with no candidate within reach, so there are no alternatives either; the line itself
    // is always taken, without another tolerance test.
    DPOINT on;
    PointOnLineAtCoordinate(&on, a, b, PgToDouble(pt));
    const int nClass = line.pHandle->GetImpl() != nullptr ? line.pHandle->GetImpl()->GetTypeId() : 0;
    Take(pResult, line.pHandle, on, nClass == kClassAxis ? kSnapOnAxis : kSnapOnLine);
}

// The point of the ellipse at the pointer's parametric angle.
void OnEllipse(const Carrier& carrier, POINT pt, SnapResult* pResult)
{
    const RECT rc = carrier.pEllipse->GetEllipseShapeRect();
    // Half axes; the absolute value admits a rectangle whose edges are swapped.
    const double a = std::fabs(double(rc.right) - rc.left) / 2.0;
    const double b = std::fabs(double(rc.bottom) - rc.top) / 2.0;
    const double cx = (double(rc.left) + rc.right) / 2.0;
    const double cy = (double(rc.top) + rc.bottom) / 2.0;
    // The drawing angle turns with y up, in hundredths of a degree.
    const double dTurn = carrier.pEllipse->GetEllipseDrawingAngle() / 100.0 * std::numbers::pi / 180.0;
    const double dx = pt.x - cx;
    // Document y grows downward while the angle counts with y up, so y is flipped here and flipped
    // back in the result.
    const double dy = cy - pt.y;
    // Turns the pointer back by the drawing angle into the ellipse's own axes. With a turn of 90
    // degrees, a pointer 100 straight above the centre has dx = 0 and dy = 100, giving u = 100 and
    // v = 0.
    const double u = dx * std::cos(dTurn) + dy * std::sin(dTurn);
    const double v = -dx * std::sin(dTurn) + dy * std::cos(dTurn);
    // This is atan2(v / b, u / a) multiplied through by a * b, which avoids dividing by an axis of
    // zero. For a = 200, b = 100, u = 100, v = 50 both arguments are 10000, so t is 45 degrees and
    // the point is about (141, 71) in the ellipse's axes.
    const double t = std::atan2(a > 0 ? v * a : v, b > 0 ? u * b : u);
    const double eu = a * std::cos(t);
    const double ev = b * std::sin(t);
    const DPOINT on = {cx + eu * std::cos(dTurn) - ev * std::sin(dTurn), cy - (eu * std::sin(dTurn) + ev * std::cos(dTurn))};
    Take(pResult, carrier.pHandle, on, kSnapOnEllipse);
}

DPOINT NearestOnSegment(DPOINT p, DPOINT a, DPOINT b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d2 = dx * dx + dy * dy;
    // The share is held to 0..1, so a point past an end yields that end: from 0 to 100, a pointer
    // at 130 gives 1.3, cut to 1. A segment of no length yields its start instead of dividing by
    // zero.
    const double t = d2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / d2, 0.0, 1.0) : 0.0;
    return DPOINT{a.x + t * dx, a.y + t * dy};
}

// The nearest point of the polygon's outline.
void OnPolygon(const Carrier& carrier, POINT pt, SnapResult* pResult)
{
    const int nCount = carrier.pPolygon->GetVertexCount();
    // Returns without a result; PgFindConstruction sees the kind still at 0 and reports FALSE.
    if (nCount < 2)
        return;
    std::vector<POINT> vertices(static_cast<size_t>(nCount));
    carrier.pPolygon->GetVertexPositions(vertices.data());
    const DPOINT p = PgToDouble(pt);
    DPOINT best = PgToDouble(vertices.front());
    double dBest = 1e300;
    // The remainder joins the last vertex to the first, so the closing edge is searched too. On
    // equal distances the earlier edge stays.
    for (int i = 0; i < nCount; ++i) {
        const DPOINT on = NearestOnSegment(p, PgToDouble(vertices[static_cast<size_t>(i)]),
                                           PgToDouble(vertices[static_cast<size_t>((i + 1) % nCount)]));
        const double d = PointDistance(p, on);
        if (d < dBest) {
            dBest = d;
            best = on;
        }
    }
    Take(pResult, carrier.pHandle, best, kSnapOnPolygon);
}

// The point's foot on the line through s along the direction; FALSE for no direction.
BOOL FootAlong(DPOINT p, DPOINT s, DPOINT dir, DPOINT* pFoot)
{
    // The direction need not have unit length, as dividing by its square makes up for it: p = (3,
    // 4), s = (0, 0) and dir = (2, 0) give t = 6 / 4 = 1.5 and the foot (3, 0).
    const double d2 = dir.x * dir.x + dir.y * dir.y;
    if (d2 <= 0)
        return FALSE;
    const double t = ((p.x - s.x) * dir.x + (p.y - s.y) * dir.y) / d2;
    *pFoot = DPOINT{s.x + t * dir.x, s.y + t * dir.y};
    return TRUE;
}

// A segment drawn from a start, with nothing under the pointer: the extension of a line beyond
// either end, the parallel to a line through the start, and the perpendicular from the start
// to a line, the nearest within reach.
BOOL AlongLines(const std::vector<CPgCollect*>& boards, const CPgBase* pMoving, POINT pt, const Start& start,
                int nTolerance, SnapResult* pResult)
{
    const DPOINT p = PgToDouble(pt);
    const DPOINT s = PgToDouble(start.pt);
    const int nExtension = HundredthsMmToDocUnits(kExtensionTolerance);
    const double dLeast = HundredthsMmToDocUnits(kLeastFootDistance);
    CPgBase* pBestLine = nullptr;
    Candidate best = {p, 0, 1e100};
    // Keeps an offer only if it is within its own reach and strictly nearer than the best so far,
    // so the earlier offer wins a tie.
    auto offer = [&](CPgBase* pLine, DPOINT on, int nKind, int nReach) {
        const double d = PointDistance(p, on);
        if (!Within(pt, on, nReach) || d >= best.dDistance)
            return;
        best = Candidate{on, nKind, d};
        pBestLine = pLine;
    };
    for (CPgCollect* pBoard : boards) {
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            const auto* pLine = dynamic_cast<const CPgLineIFBase*>(pHandle->GetImpl());
            if (pLine == nullptr || pLine->IsHidden() || IsPartOf(pHandle, pMoving))
                continue;
            const DPOINT a = PgToDouble(pLine->Point1());
            const DPOINT b = PgToDouble(pLine->Point2());
            const DPOINT dir = {b.x - a.x, b.y - a.y};
            const double d2 = dir.x * dir.x + dir.y * dir.y;
            // A line whose end points coincide has no direction, and d2 divides below.
            if (d2 <= 0)
                continue;
            // Position of the pointer's foot along the line, 0 at Point1 and 1 at Point2. On a
            // line from 0 to 100 a pointer at 120 gives 1.2, the extension beyond the end; between
            // 0 and 1 no extension is offered.
            const double t = ((p.x - a.x) * dir.x + (p.y - a.y) * dir.y) / d2;
            DPOINT on;
            if ((t < 0 || t > 1) && FootAlong(p, a, dir, &on))
                offer(pHandle, on, t < 0 ? kSnapExtensionStart : kSnapExtensionEnd, nExtension);
            DPOINT startOnLine;
            // A start on the line or within tolerance of it would make the parallel run along the
            // line itself, and too short a segment has no clear direction. The extension was
            // offered before this test and still counts.
            if (!FootAlong(s, a, dir, &startOnLine) || PointDistance(s, startOnLine) <= nTolerance ||
                PointDistance(s, p) <= dLeast)
                continue;
            if (FootAlong(p, s, dir, &on))
                offer(pHandle, on, kSnapParallel, nTolerance);
            // Swapping the components and negating one turns the direction by a right angle: (2,
            // 0) becomes (0, 2).
            if (FootAlong(p, s, DPOINT{-dir.y, dir.x}, &on))
                offer(pHandle, on, kSnapPerpendicular, nTolerance);
        }
    }
    if (pBestLine == nullptr)
        return FALSE;
    Take(pResult, pBestLine, best.pt, best.nKind);
    return TRUE;
}

} // namespace pg_snap_search

int PgConstructionSnapTolerance()
{
    return HundredthsMmToDocUnits(pg_snap_search::kTolerance) + GetHitTolerance();
}

CPgBase* PgFindAttachTarget(const std::vector<CPgCollect*>& boards, CPgBase* pMoving, int nMode, POINT pt)
{
    for (CPgCollect* pBoard : boards) {
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            CPgInterface* pImpl = pHandle->GetImpl();
            if (pImpl == nullptr || pImpl->IsHidden() || pg_snap_search::IsPartOf(pHandle, pMoving))
                continue;
            // The element names its own attach target, which may be another element, so the target
            // is checked against the moving one as well. The first accepted target in list order
            // wins, not the nearest.
            CPgBase* pTarget = pImpl->FindAttachTarget(nMode, pt);
            if (pTarget != nullptr && !pg_snap_search::IsPartOf(pTarget, pMoving))
                return pTarget;
        }
    }
    return nullptr;
}

// Tries intersections before points on a single curve, since a curve under the pointer nearly
// always gives a result and would hide them. On TRUE pResult holds target, position and kind.
BOOL PgFindConstruction(const std::vector<CPgCollect*>& boards, CPgBase* pMoving, POINT pt, int nTolerance,
                        SnapResult* pResult)
{
    using namespace pg_snap_search;
    // Cleared first because the polygon case at the end reads it back to tell whether anything was
    // found.
    pResult->nKind = 0;
    const Start start = StartOf(pResult);
    const std::vector<Carrier> carriers = CarriersAt(boards, pMoving, pt);
    if (carriers.empty())
        return start.bKnown && start.bArmedSegment ? AlongLines(boards, pMoving, pt, start, nTolerance, pResult) : FALSE;
    // Every pair includes the first carrier, which is also the one used alone when no pair meets
    // within reach.
    for (size_t i = 1; i < carriers.size(); ++i) {
        if (TryIntersection(carriers[0], carriers[i], pt, nTolerance, pResult))
            return TRUE;
    }
    const Carrier& first = carriers[0];
    if (first.pLine != nullptr) {
        OnLine(first, pt, start, nTolerance, pResult);
        return TRUE;
    }
    if (first.pCircle != nullptr) {
        DPOINT on;
        PointTowards(&on, PgToDouble(first.pCircle->GetCircleCentre()), first.pCircle->GetCircleRadius(), PgToDouble(pt));
        Take(pResult, first.pHandle, on, kSnapOnCircle);
        return TRUE;
    }
    if (first.pEllipse != nullptr) {
        OnEllipse(first, pt, pResult);
        return TRUE;
    }
    OnPolygon(first, pt, pResult);
    return pResult->nKind != 0 ? TRUE : FALSE;
}

CPgBase* PgFindElementById(const std::vector<CPgCollect*>& boards, LONG nId)
{
    for (CPgCollect* pBoard : boards) {
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            if (pHandle->GetObjectId() == nId)
                return pHandle;
            CPgBase* pSub = pHandle->GetImpl() != nullptr ? pHandle->GetImpl()->FindSubObjectById(nId) : nullptr;
            // The id of the part handed back is compared again before it is accepted; otherwise
            // the search goes on with the next element.
            if (pSub != nullptr && pSub->GetObjectId() == nId)
                return pSub;
        }
    }
    return nullptr;
}

// The return value names an attach target only. A construction is reported through pResult while
// the function returns null, so a caller that wants constructions must look at pResult. A null
// pResult is allowed and skips that search.
CPgBase* CPgBoardsSnapSite::SnapToConnectionPoint(int /*nPage*/, CPgBase* pMoving, int nMode, POINT* pPoint, int /*nExtra*/,
                                                  SnapResult* pResult)
{
    if (pResult != nullptr) {
        pResult->x = pPoint->x;
        pResult->y = pPoint->y;
        pResult->pTarget = nullptr;
        pResult->pSecond = nullptr;
        pResult->nAlternatives = 0;
    }
    if (CPgBase* pTarget = PgFindAttachTarget(m_boards, pMoving, nMode, *pPoint)) {
        if (pResult != nullptr) {
            pResult->pTarget = pTarget;
            pResult->nKind = kSnapOnPoint;
            // Starts as the pointer position, which stands if the target has no implementation to
            // ask.
            POINT ptTarget = *pPoint;
            if (pTarget->GetImpl() != nullptr)
                pTarget->GetImpl()->GetAttachPoint(&ptTarget);
            pResult->x = ptTarget.x;
            pResult->y = ptTarget.y;
        }
        return pTarget;
    }
    if (pResult != nullptr && m_bConstructions && nMode == 1)
        (void)PgFindConstruction(m_boards, pMoving, *pPoint, m_nTolerance, pResult);
    return nullptr;
}
