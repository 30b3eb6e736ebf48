/*
 * Lays out a slanted four-corner shape during a drag and keeps opposite corners paired when one is
 * reshaped. The shape's box is not stored but found by turning the diagonal from V0 to V2 back by
 * the rotation, which needs a current reference point. Ending a corner drag resets that point
 * after the bounds.
 */
#include "Pg/shapes/PgParallelogramIF.h"

#include <algorithm>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgDragRecord.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CPgParallelogramIF, CPgPolygonIFBase)

namespace pg_parallelogram {

constexpr UINT kIdsDisplayName = 35802;
constexpr int kDefaultWidth = 4000;    // 1/100 mm
constexpr int kDefaultHeight = 2000;   // 1/100 mm
constexpr int kHalfTurn = 18000;
constexpr int kUprightFrom = 4501;
constexpr int kUprightTo = 13499;

} // namespace pg_parallelogram

RECT PgUnrotatedDiagonal(POINT ptRef, int nRotation, POINT a, POINT c)
{
    using namespace pg_parallelogram;
    const double dPi = 4.0 * std::atan(1.0);
    POINT in[2] = {a, c};
    POINT out[2];
    RotatePointsInt(ptRef, in, NormalizeAngle100(-nRotation) * dPi / 18000.0, out, 2);
    // Half turns fall away, so 27000 reduces to 9000 and gets the extra quarter turn, while 3000
    // does not.
    const int nReduced = NormalizeAngle100(nRotation) % kHalfTurn;
    if (nReduced >= kUprightFrom && nReduced <= kUprightTo) {
        POINT turned[2];
        RotatePointsInt(ptRef, out, -dPi / 2.0, turned, 2);
        out[0] = turned[0];
        out[1] = turned[1];
    }
    return RECT{out[0].x, out[0].y, out[1].x, out[1].y};
}

RECT* CPgParallelogramIF::GetShapeRect(RECT* pOut) const
{
    // The two corners may come back in either order, so they are sorted below.
    RECT rc = PgUnrotatedDiagonal(m_ptRef, GetRotation(), VertexPos(0), VertexPos(2));
    *pOut = RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right), std::max(rc.top, rc.bottom)};
    return pOut;
}

void CPgParallelogramIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_parallelogram::kIdsDisplayName);
}

int CPgParallelogramIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    DrawOutlineOnTracker();
    const POINT a = PgCreateAnchor();
    const long long w = static_cast<long long>(x) - a.x;
    // A third of the width is the slant: from (0, 0) to (300, 100) the corners are (100, 0), (300,
    // 0), (200, 100) and (0, 100).
    SetVertexPos(0, POINT{PgSaturate(a.x + w / 3), a.y});
    SetVertexPos(1, POINT{x, a.y});
    SetVertexPos(2, POINT{PgSaturate(a.x + 2 * w / 3), y});
    SetVertexPos(3, POINT{a.x, y});
    RecomputeBoundRect();
    PgCreateLastPoint() = POINT{x, y};
    DrawOutlineOnTracker();
    return 1;
}

int CPgParallelogramIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    using namespace pg_parallelogram;
    RecomputeBoundRect();
    if (IsBelowCreationSize())
        OnCreateDrag(PgCreateAnchor().x + HundredthsMmToDocUnits(kDefaultWidth),
                     PgCreateAnchor().y + HundredthsMmToDocUnits(kDefaultHeight), nFlags);
    Recompute();
    return 1;
}

void CPgParallelogramIF::ReshapeStep(PgDragRecord* pRecord)
{
    CPgPolygonIFBase::ReshapeStep(pRecord);
    const int k = GetHitCode();
    if (k >= 0 && k < 4) {
        const int j = (k + 2) % 4;
        const POINT sj = m_arrSaved[static_cast<size_t>(j)];
        const POINT sk = m_arrSaved[static_cast<size_t>(k)];
        const POINT ck = VertexPos(k);
        // Keeps the sum of the two corners at its saved value: V0 saved at (100, 0) with V2 at
        // (200, 100), then dragged to (90, -10), sends V2 to (210, 110).
        SetVertexPos(j, POINT{PgSaturate(static_cast<long long>(sj.x) + sk.x - ck.x),
                              PgSaturate(static_cast<long long>(sj.y) + sk.y - ck.y)});
    }
    RecomputeBoundRect();
}

void CPgParallelogramIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    // Codes above 3 are not corners and get the full recompute.
    if (GetHitCode() > 3) {
        Recompute();
        return;
    }
    RecomputeBoundRect();
    ResetRefPoint();
}
