// The constructions of the snap search on one element under the pointer (the shares of a line,
// the feet of the bisector and the perpendicular from the start, the point where a circle drawn
// from the start touches a circle, the point of an ellipse or a polygon) and, with nothing under it, along the lines through the construction's start (the
// extensions, the parallel, the perpendicular, the tangents to a circle).

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgLineIFBase.h"
// FIXME: the board reaches the polygons; needs a polygon interface the board declares (vertices and edges for snapping, creation and motion).
#include "Pg/shapes/PgPolygonIFBase.h"
#include "Pg/PgRounding.h"
#include "Pg/board/PgSnapSearchParts.h"
#include "mathkit/HitTest.h"

namespace pg_snap_search {

// The extensions of a line are offered this near the line beyond its ends (1/100 mm).
constexpr int kExtensionTolerance = 50;
constexpr int kClassAxis = 10217;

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
        if (c.dDistance < 1e100 && (pBest == nullptr || c.dDistance < pBest->dDistance))
            pBest = &c;
    }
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
    static const Share kShares[] = {{0.5, kSnapLineMidpoint}, {1.0 / 3.0, kSnapOneThird}, {2.0 / 3.0, kSnapTwoThirds},
                                    {0.25, kSnapOneQuarter}, {0.75, kSnapThreeQuarters}};
    std::vector<Candidate> candidates;
    for (const Share& share : kShares) {
        DPOINT on;
        InterpolatePoint(&on, a, b, share.t);
        candidates.push_back({on, share.nKind, 1e100});
    }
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
    DPOINT on;
    PointOnLineAtCoordinate(&on, a, b, PgToDouble(pt));
    const int nClass = line.pHandle->GetImpl() != nullptr ? line.pHandle->GetImpl()->GetTypeId() : 0;
    Take(pResult, line.pHandle, on, nClass == kClassAxis ? kSnapOnAxis : kSnapOnLine);
}

// On a circle: its point nearest the pointer; for a circle drawn from a start, the point of the
// circle nearest that start when the pointer is there, where a circle centred on the start
// touches it from outside (a start outside the circle) or from inside (a start inside it).
void OnCircle(const Carrier& circle, POINT pt, const Start& start, int nTolerance, SnapResult* pResult)
{
    const DPOINT c = PgToDouble(circle.pCircle->GetCircleCentre());
    const double r = circle.pCircle->GetCircleRadius();
    DPOINT on;
    PointTowards(&on, c, r, PgToDouble(pt));
    if (start.bKnown && start.bArmedCircle) {
        const DPOINT s = PgToDouble(start.pt);
        const double d = PointDistance(c, s);
        // A start on the circle or at its centre touches nothing.
        constexpr double kLeastGap = 1.0;
        DPOINT touch;
        if (d >= kLeastGap && std::fabs(d - r) >= kLeastGap && Within(pt, *PointTowards(&touch, c, r, s), nTolerance)) {
            Take(pResult, circle.pHandle, touch, d > r ? kSnapTouchingOutside : kSnapTouchingInside);
            AddAlternative(pResult, kSnapOnCircle);
            return;
        }
    }
    Take(pResult, circle.pHandle, on, kSnapOnCircle);
}

// The point of the ellipse at the pointer's parametric angle.
void OnEllipse(const Carrier& carrier, POINT pt, SnapResult* pResult)
{
    const RECT rc = carrier.pEllipse->GetEllipseShapeRect();
    const double a = std::fabs(double(rc.right) - rc.left) / 2.0;
    const double b = std::fabs(double(rc.bottom) - rc.top) / 2.0;
    const double cx = (double(rc.left) + rc.right) / 2.0;
    const double cy = (double(rc.top) + rc.bottom) / 2.0;
    // The drawing angle turns with y up, in hundredths of a degree.
    const double dTurn = carrier.pEllipse->GetEllipseDrawingAngle() / 100.0 * std::numbers::pi / 180.0;
    const double dx = pt.x - cx;
    const double dy = cy - pt.y;
    const double u = dx * std::cos(dTurn) + dy * std::sin(dTurn);
    const double v = -dx * std::sin(dTurn) + dy * std::cos(dTurn);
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
    const double t = d2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / d2, 0.0, 1.0) : 0.0;
    return DPOINT{a.x + t * dx, a.y + t * dy};
}

// The nearest point of the polygon's outline.
void OnPolygon(const Carrier& carrier, POINT pt, SnapResult* pResult)
{
    const int nCount = carrier.pPolygon->GetVertexCount();
    if (nCount < 2)
        return;
    std::vector<POINT> vertices(static_cast<size_t>(nCount));
    carrier.pPolygon->GetVertexPositions(vertices.data());
    const DPOINT p = PgToDouble(pt);
    DPOINT best = PgToDouble(vertices.front());
    double dBest = 1e300;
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
    const double d2 = dir.x * dir.x + dir.y * dir.y;
    if (d2 <= 0)
        return FALSE;
    const double t = ((p.x - s.x) * dir.x + (p.y - s.y) * dir.y) / d2;
    *pFoot = DPOINT{s.x + t * dir.x, s.y + t * dir.y};
    return TRUE;
}

// A segment drawn from a start, with nothing under the pointer: the extension of a line beyond
// either end, the parallel to a line through the start, the perpendicular from the start to a
// line and the tangents from the start to a circle, the nearest within reach.
BOOL AlongLines(const std::vector<CPgCollect*>& boards, const CPgBase* pMoving, POINT pt, const Start& start,
                int nTolerance, SnapResult* pResult)
{
    const DPOINT p = PgToDouble(pt);
    const DPOINT s = PgToDouble(start.pt);
    const int nExtension = HundredthsMmToDocUnits(kExtensionTolerance);
    const double dLeast = HundredthsMmToDocUnits(kLeastFootDistance);
    CPgBase* pBestLine = nullptr;
    Candidate best = {p, 0, 1e100};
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
            if (d2 <= 0)
                continue;
            const double t = ((p.x - a.x) * dir.x + (p.y - a.y) * dir.y) / d2;
            DPOINT on;
            if ((t < 0 || t > 1) && FootAlong(p, a, dir, &on))
                offer(pHandle, on, t < 0 ? kSnapExtensionStart : kSnapExtensionEnd, nExtension);
            DPOINT startOnLine;
            if (!FootAlong(s, a, dir, &startOnLine) || PointDistance(s, startOnLine) <= nTolerance ||
                PointDistance(s, p) <= dLeast)
                continue;
            if (FootAlong(p, s, dir, &on))
                offer(pHandle, on, kSnapParallel, nTolerance);
            if (FootAlong(p, s, DPOINT{-dir.y, dir.x}, &on))
                offer(pHandle, on, kSnapPerpendicular, nTolerance);
        }
    }
    // The tangents from the start to a circle it stands outside.
    for (CPgCollect* pBoard : boards) {
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            const auto* pCircle = dynamic_cast<const CPgCircleSite*>(pHandle->GetImpl());
            if (pCircle == nullptr || pHandle->GetImpl()->IsHidden() || IsPartOf(pHandle, pMoving))
                continue;
            const DPOINT c = PgToDouble(pCircle->GetCircleCentre());
            const double r = pCircle->GetCircleRadius();
            if (PointDistance(s, c) <= r || PointDistance(s, p) <= dLeast)
                continue;
            for (int nSide : {0, 1}) {
                DPOINT touch;
                DPOINT on;
                TangentPointFromPoint(&touch, c, r, s, nSide);
                if (FootAlong(p, s, DPOINT{touch.x - s.x, touch.y - s.y}, &on))
                    offer(pHandle, on, nSide == 0 ? kSnapTangentFromPoint : kSnapTangentFromPoint2, nTolerance);
            }
        }
    }
    if (pBestLine == nullptr)
        return FALSE;
    Take(pResult, pBestLine, best.pt, best.nKind);
    return TRUE;
}


} // namespace pg_snap_search
