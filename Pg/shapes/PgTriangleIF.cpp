/*
 * Holds a polygon to three vertices, finds the square that fits its inscribed circle, and lets the
 * user draw a triangle with the mouse or reshape it in a property sheet. The sheet works on side
 * lengths in 1/100 mm and angles in 1/100 degree; its answer leads either to a rebuild from sides
 * or to a plain rotation.
 */
#include "Pg/shapes/PgTriangleIF.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "app/TriangleAttribDlg.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CPgTriangleIFBase, CPgPolygonIFBase)
IMPLEMENT_DYNCREATE(CPgTriangleIF, CPgTriangleIFBase)

namespace pg_triangle {

constexpr UINT kIdsBaseName = 35795;
constexpr UINT kIdsFreeName = 35796;
constexpr UINT kIdsFamilySign = 35735;
constexpr int kVertexCount = 3;
constexpr int kDefaultSide = 3000;   // 1/100 mm
constexpr UINT kIdsCustomPage = 34066;

int SideHiMetric(POINT a, POINT b)
{
    // The cap of 1e9 keeps the distance within int before it is truncated.
    return LengthToHiMetric(TruncToInt(std::fmin(PointDistance(a, b), 1e9)));
}

} // namespace pg_triangle

// ---- The base

void CPgTriangleIFBase::InitFromParams(const PgCreateParams* pParams)
{
    // Null parameters are accepted and give default ones.
    PgCreateParams params = pParams != nullptr ? *pParams : PgCreateParams{};
    params.nClassWord = pg_triangle::kVertexCount;
    CPgPolygonIFBase::InitFromParams(&params);
}

RECT* CPgTriangleIFBase::GetShapeRect(RECT* pOut) const
{
    POINT p[3] = {VertexPos(0), VertexPos(1), VertexPos(2)};
    RECT r;
    InscribedCircleRect(&r, p);
    // h is the circle's radius, and the square's half side is h times the sine of 45 degrees. A
    // circle box from 0 to 200 gives h = 100, centre 100 and half side 70, so the square runs from
    // 30 to 170.
    const long long h = (static_cast<long long>(r.right) - r.left) / 2;
    const long long cx = (static_cast<long long>(r.left) + r.right) / 2;
    const long long cy = (static_cast<long long>(r.top) + r.bottom) / 2;
    const double dPi = 4.0 * std::atan(1.0);
    const long long dx = TruncToInt(static_cast<double>(h) * std::sin(dPi / 4.0));
    const long long dy = TruncToInt(static_cast<double>(h) * std::cos(dPi / 4.0));
    *pOut = RECT{PgSaturate(cx - dx), PgSaturate(cy - dy), PgSaturate(cx + dx), PgSaturate(cy + dy)};
    return pOut;
}

void CPgTriangleIFBase::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_triangle::kIdsBaseName);
}

void CPgTriangleIFBase::GetCaption(CString& strOut) const
{
    CaptionFromVertexLabels(pg_triangle::kIdsFamilySign, strOut);
}

// ---- The free triangle

void CPgTriangleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_triangle::kIdsFreeName);
}


int CPgTriangleIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The outline is drawn with the old vertices here and with the new ones at the end, so both
    // calls must stay around the changes.
    DrawOutlineOnTracker();
    const POINT s = PgCreateAnchor();
    // A drag from (100, 50) to (400, 250) gives A (200, 50), B (100, 250) and C (400, 250).
    SetVertexPos(0, POINT{PgSaturate(s.x + (static_cast<long long>(x) - s.x) / 3), s.y});
    SetVertexPos(1, POINT{s.x, y});
    SetVertexPos(2, POINT{x, y});
    RecomputeBoundRect();
    PgCreateLastPoint() = POINT{x, y};
    DrawOutlineOnTracker();
    return 1;
}

int CPgTriangleIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    EndCreationDrag(pg_triangle::kDefaultSide, pg_triangle::kDefaultSide, nFlags);
    return 1;
}

void CPgTriangleIF::RebuildFromSides(int nSideA, int nSideC, int nAngleB)
{
    SetRotation(0);
    const int a = HundredthsMmToDocUnits(nSideA);
    const int c = HundredthsMmToDocUnits(nSideC);
    // B is read from the old bounding box, before RecomputeBoundRect replaces it.
    const POINT b = {m_rcBound.left, m_rcBound.bottom};
    const POINT ptC = {PgSaturate(static_cast<long long>(b.x) + a), b.y};
    POINT ptA;
    RotatePointInt(&ptA, b, POINT{PgSaturate(static_cast<long long>(b.x) + c), b.y},
                   -static_cast<double>(nAngleB) * std::numbers::pi / 18000.0);
    SetVertexPos(0, ptA);
    SetVertexPos(1, b);
    SetVertexPos(2, ptC);
    RecomputeBoundRect();
    ResetRefPoint();
}

int CPgTriangleIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_triangle;
    const POINT a = VertexPos(0), b = VertexPos(1), c = VertexPos(2);
    // The sides go in as a = BC, b = CA, c = AB, matching what RebuildFromSides takes.
    CTriangleStruct triangle;
    (void)triangle.SolveSSS(SideHiMetric(b, c), SideHiMetric(c, a), SideHiMetric(a, b));
    CTriangleAttribDlg trianglePage;
    trianglePage.BindTriangle(&triangle);
    int nAngle = 0;
    if (!RunPropertySheet(&trianglePage, IDD_TRIANGLE_ATTRIB, kIdsCustomPage, &nAngle))
        return 0;
    // Custom sides win over nAngle, which is then not applied. A triangle that may not turn takes
    // neither change, yet OK still answers 1.
    if (IsRotatable() && triangle.custom != 0) {
        RebuildFromSides(triangle.a, triangle.c, triangle.B);
    } else if (IsRotatable()) {
        RotateTo(nAngle, m_ptRef.x, m_ptRef.y);
        RecomputeBoundRect();
    }
    return 1;
}
