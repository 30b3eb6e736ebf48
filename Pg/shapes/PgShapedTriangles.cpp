/*
 * Keeps four kinds of triangle in shape while they are created, dragged and recomputed. The common
 * class runs the mouse steps and leaves the geometry to the others: PlaceFromDrag sets all three
 * vertices from anchor and pointer, ReshapeVertex moves them for a dragged handle, and
 * UpdateConstrainedPoints derives the dependent ones from the rest. Reshaping starts from
 * m_arrSaved, which these steps leave unchanged, so rounding does not build up from one mouse move
 * to the next.
 */
#include "Pg/shapes/PgShapedTriangles.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgRounding.h"
#include "mathkit/GeoMath.h"

// CPgShapedTriangleIF declares no runtime class of its own, so the runtime chain goes straight to
// CPgTriangleIFBase.
IMPLEMENT_DYNCREATE(CPgDBTriangleIF, CPgTriangleIFBase)
IMPLEMENT_DYNCREATE(CPgDYTriangleIF, CPgTriangleIFBase)
IMPLEMENT_DYNCREATE(CPgDYZJTriangleIF, CPgTriangleIFBase)
IMPLEMENT_DYNCREATE(CPgZJTriangleIF, CPgTriangleIFBase)

namespace pg_shaped_triangles {

constexpr UINT kIdsEquilateral = 35797;
constexpr UINT kIdsIsosceles = 35798;
constexpr UINT kIdsIsoscelesRight = 35799;
constexpr UINT kIdsRight = 35800;
constexpr int kDefaultSide = 3000;   // 1/100 mm
constexpr double kHalfRootThree = 0.866;
constexpr int kPlainHit = -1;
constexpr int kRightFixedHit = 3;

// The point at the distance and angle from the origin, each offset rounded half away from zero.
POINT OffsetRounded(POINT ptOrigin, double dDistance, double dAngle)
{
    return POINT{PgSaturate(static_cast<long long>(ptOrigin.x) + RoundToInt(dDistance * std::cos(dAngle))),
                 PgSaturate(static_cast<long long>(ptOrigin.y) + RoundToInt(dDistance * std::sin(dAngle)))};
}

// 2 x m - p: the mirror of p in m.
POINT MirrorIn(POINT m, POINT p)
{
    return POINT{PgSaturate(2LL * m.x - p.x), PgSaturate(2LL * m.y - p.y)};
}

// The point of the line a-b at the current point's x or y, whichever the line follows more.
POINT OnLineAt(POINT a, POINT b, POINT ptCurrent)
{
    DPOINT d;
    PointOnLineAtCoordinate(&d, PgToDouble(a), PgToDouble(b), PgToDouble(ptCurrent));
    return PgToDocument(d);
}

// t may lie outside 0..1: 0.5 gives the middle of a and b, and 2.0 gives the mirror of a in b.
POINT Interpolated(POINT a, POINT b, double t)
{
    DPOINT d;
    InterpolatePoint(&d, PgToDouble(a), PgToDouble(b), t);
    return PgToDocument(d);
}

POINT FootOn(POINT p, POINT a, POINT b)
{
    DPOINT d;
    PerpendicularFoot(&d, PgToDouble(p), PgToDouble(a), PgToDouble(b));
    return PgToDocument(d);
}

POINT Midpoint(POINT a, POINT b)
{
    POINT m;
    MidpointRounded(&m, a, b);
    return m;
}

POINT Intersection(POINT p1, double s1, POINT p2, double s2)
{
    DPOINT d;
    IntersectLinesBySlopes(&d, PgToDouble(p1), s1, PgToDouble(p2), s2);
    return PgToDocument(d);
}

} // namespace pg_shaped_triangles

// ---- The shared creation and reshape steps

int CPgShapedTriangleIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The outline is drawn once with the old vertices and once with the new, so every change of a
    // vertex has to stay between the two calls.
    DrawOutlineOnTracker();
    PlaceFromDrag(PgCreateAnchor(), x, y);
    RecomputeBoundRect();
    PgCreateLastPoint() = POINT{x, y};
    DrawOutlineOnTracker();
    return 1;
}

int CPgShapedTriangleIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    EndCreationDrag(pg_shaped_triangles::kDefaultSide, pg_shaped_triangles::kDefaultSide, nFlags);
    return 1;
}

void CPgShapedTriangleIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (!ReshapeVertex(GetHitCode(), pRecord->ptCurrent)) {
        CPgPolygonIFBase::ReshapeStep(pRecord);
        return;
    }
    RecomputeBoundRect();
}

// ---- Equilateral

void CPgDBTriangleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_shaped_triangles::kIdsEquilateral);
}

// The width alone sets the size. From s = (0, 0) to x = 1000, A is (500, 0), B (0, 866) and C
// (1000, 866). Dragging to the left makes w and d negative, which puts BC on the other side of A.
void CPgDBTriangleIF::PlaceFromDrag(POINT s, int x, int /*y*/)
{
    const long long w = static_cast<long long>(x) - s.x;
    const LONG d = RoundToInt(static_cast<double>(w) * pg_shaped_triangles::kHalfRootThree);
    SetVertexPos(0, POINT{PgSaturate(s.x + w / 2), s.y});
    SetVertexPos(1, POINT{s.x, PgSaturate(static_cast<long long>(s.y) + d)});
    SetVertexPos(2, POINT{x, PgSaturate(static_cast<long long>(s.y) + d)});
}

// B and C stay. Turning BC by 60 degrees either way about B gives the two possible apexes; when
// both are equally far from the old A, k2 is taken.
void CPgDBTriangleIF::UpdateConstrainedPoints()
{
    using namespace pg_shaped_triangles;
    const POINT b = VertexPos(1), c = VertexPos(2), a = VertexPos(0);
    const double dTheta = LineAngle(b, c);
    const double s = PointDistance(b, c);
    const POINT k1 = OffsetRounded(b, s, dTheta + std::numbers::pi / 3);
    const POINT k2 = OffsetRounded(b, s, dTheta - std::numbers::pi / 3);
    SetVertexPos(0, PointDistance(k2, a) > PointDistance(k1, a) ? k1 : k2);
    RecomputeBoundRect();
}

// The middle m of the opposite side stays fixed, and the dragged vertex slides on the line through
// it. A height of 866 gives a side of 2 x 866 / sqrt(3), about 1000. The next vertex lies 30
// degrees off the height; the third is its mirror in m, so it is set last.
BOOL CPgDBTriangleIF::ReshapeVertex(int i, POINT ptCurrent)
{
    using namespace pg_shaped_triangles;
    if (i < 0 || i > 2 || m_arrSaved.size() < 3)
        return FALSE;
    const int u = (i + 1) % 3, w = (i + 2) % 3;
    const POINT m = Midpoint(m_arrSaved[u], m_arrSaved[w]);
    const POINT v = OnLineAt(m, m_arrSaved[i], ptCurrent);
    SetVertexPos(i, v);
    const double dTheta = LineAngle(v, m);
    const double s = 2.0 * PointDistance(v, m) / std::sqrt(3.0);
    SetVertexPos(u, OffsetRounded(v, s, dTheta + std::numbers::pi / 6));
    SetVertexPos(w, MirrorIn(m, VertexPos(u)));
    return TRUE;
}

// ---- Isosceles

void CPgDYTriangleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_shaped_triangles::kIdsIsosceles);
}

void CPgDYTriangleIF::PlaceFromDrag(POINT s, int x, int y)
{
    SetVertexPos(0, POINT{PgSaturate(s.x + (static_cast<long long>(x) - s.x) / 2), s.y});
    SetVertexPos(1, POINT{s.x, y});
    SetVertexPos(2, POINT{x, y});
}

// A and B stay while C moves along BC. With A (500, 0), B (0, 800) and C (900, 800) the foot is
// (500, 800), and C becomes (1000, 800).
void CPgDYTriangleIF::UpdateConstrainedPoints()
{
    using namespace pg_shaped_triangles;
    const POINT b = VertexPos(1);
    SetVertexPos(2, MirrorIn(FootOn(VertexPos(0), b, VertexPos(2)), b));
    RecomputeBoundRect();
}

BOOL CPgDYTriangleIF::ReshapeVertex(int nHitCode, POINT ptCurrent)
{
    using namespace pg_shaped_triangles;
    if (nHitCode < 0 || nHitCode > 2 || m_arrSaved.size() < 3)
        return FALSE;
    const POINT p0 = m_arrSaved[0], p1 = m_arrSaved[1], p2 = m_arrSaved[2];
    const POINT m = Interpolated(p1, p2, 0.5);
    // A moves only on the axis of symmetry, so AB and AC stay equal.
    if (nHitCode == 0) {
        SetVertexPos(0, OnLineAt(p0, m, ptCurrent));
        return TRUE;
    }
    // Turns 1 into 2 and 2 into 1. The other base vertex goes as far beyond m as the dragged one
    // lies before it: with m at 500, a vertex at 200 puts it at 800.
    const int nOther = 3 - nHitCode;
    const POINT v = OnLineAt(p1, p2, ptCurrent);
    SetVertexPos(nHitCode, v);
    SetVertexPos(nOther, Interpolated(v, m, 2.0));
    return TRUE;
}

// ---- Isosceles right

void CPgDYZJTriangleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_shaped_triangles::kIdsIsoscelesRight);
}

void CPgDYZJTriangleIF::PlaceFromDrag(POINT s, int x, int /*y*/)
{
    // Halving first keeps A exactly over the middle: a width of 1001 gives h = 500 and C at 1000
    // from s, not at x. A height equal to h makes the angle at A right.
    const long long h = (static_cast<long long>(x) - s.x) / 2;
    SetVertexPos(0, POINT{PgSaturate(s.x + h), s.y});
    SetVertexPos(1, POINT{s.x, PgSaturate(s.y + h)});
    SetVertexPos(2, POINT{PgSaturate(s.x + 2 * h), PgSaturate(s.y + h)});
}

// Reads A from the vertices, so A has to be set first. Each leg is sqrt(2) times the distance from
// A to m and lies 45 degrees off that line: a distance of 500 gives legs of about 707.
void CPgDYZJTriangleIF::PlaceLegsAbout(POINT m)
{
    using namespace pg_shaped_triangles;
    const POINT a = VertexPos(0);
    const double dTheta = LineAngle(a, m);
    const double s = std::sqrt(2.0) * PointDistance(a, m);
    SetVertexPos(1, OffsetRounded(a, s, dTheta + std::numbers::pi * 0.25));
    SetVertexPos(2, MirrorIn(m, VertexPos(1)));
}

void CPgDYZJTriangleIF::UpdateConstrainedPoints()
{
    PlaceLegsAbout(pg_shaped_triangles::Midpoint(VertexPos(1), VertexPos(2)));
    RecomputeBoundRect();
}

BOOL CPgDYZJTriangleIF::ReshapeVertex(int nHitCode, POINT ptCurrent)
{
    using namespace pg_shaped_triangles;
    if (nHitCode != 0 || m_arrSaved.size() < 3)
        return FALSE;
    const POINT m = Midpoint(m_arrSaved[1], m_arrSaved[2]);
    SetVertexPos(0, OnLineAt(m_arrSaved[0], m, ptCurrent));
    PlaceLegsAbout(m);
    return TRUE;
}

// ReshapeVertex takes code 0 alone, so codes 1 and 2 would otherwise go to the polygon's reshape
// step, which does not use this class's geometry.
int CPgDYZJTriangleIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nAnswer = CPgShapedTriangleIF::HitTest(pt, lFirst, lSecond);
    if (nAnswer == kPgHitHandle && (GetHitCode() == 1 || GetHitCode() == 2))
        return SetHitCode(pg_shaped_triangles::kPlainHit);
    return nAnswer;
}

// ---- Right

void CPgZJTriangleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_shaped_triangles::kIdsRight);
}

void CPgZJTriangleIF::PlaceFromDrag(POINT s, int x, int y)
{
    SetVertexPos(1, s);
    SetVertexPos(0, POINT{s.x, y});
    SetVertexPos(2, POINT{x, y});
}

// B and C stay. With B (0, 0), A (0, 600) and C (400, 800), the foot from C on line AB moves A to
// (0, 800).
void CPgZJTriangleIF::UpdateConstrainedPoints()
{
    SetVertexPos(0, pg_shaped_triangles::FootOn(VertexPos(2), VertexPos(1), VertexPos(0)));
    RecomputeBoundRect();
}

BOOL CPgZJTriangleIF::ReshapeVertex(int nHitCode, POINT ptCurrent)
{
    using namespace pg_shaped_triangles;
    if (m_arrSaved.size() < 3)
        return FALSE;
    const POINT p0 = m_arrSaved[0], p1 = m_arrSaved[1], p2 = m_arrSaved[2];
    switch (nHitCode) {
    // The line of the hypotenuse stays. Both legs pass through the pointer with their old slopes,
    // and B and C are where they meet that line, which keeps the right angle.
    case 0: {
        const double mBC = SlopeOfLine(p1, p2);
        SetVertexPos(0, ptCurrent);
        SetVertexPos(1, Intersection(ptCurrent, SlopeOfLine(p1, p0), p2, mBC));
        SetVertexPos(2, Intersection(ptCurrent, SlopeOfLine(p0, p2), p2, mBC));
        return TRUE;
    }
    case 1:
    // The dragged vertex slides along its own leg and the other two stay, so the angle at A does
    // not change.
    case 2: {
        DPOINT d;
        PointOnLineAtCoordinate(&d, PgToDouble(p0), PgToDouble(m_arrSaved[static_cast<size_t>(nHitCode)]),
                                PgToDouble(ptCurrent));
        POINT v;
        RoundDoublePoint(d, &v);
        SetVertexPos(nHitCode, v);
        return TRUE;
    }
    // Answers TRUE without moving anything, which keeps this code away from the polygon's reshape
    // step.
    case kRightFixedHit:
        return TRUE;
    default:
        return FALSE;
    }
}
