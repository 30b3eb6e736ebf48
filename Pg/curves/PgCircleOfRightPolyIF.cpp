/*
 * Derives a circle from a regular polygon's centre, radius and first side. Creation and
 * ResolveParents accept only a regular polygon as parent, and RecomputeBoundRect turns its current
 * geometry into a centre and radius for PlaceAbout. Without a bound polygon the circle stays as it
 * was last placed.
 */
#include "Pg/curves/PgCircleOfRightPolyIF.h"

#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/shapes/PgNRightPolyIF.h"
#include "Pg/PgRounding.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgCircleOfRightPolyIF, CPgCircleIFBase)

namespace pg_polygon_circle {

constexpr UINT kIdsPolygonCircle = 35787;

} // namespace pg_polygon_circle

CPgNRightPolyIF* CPgCircleOfRightPolyIF::PolygonOf(const CPgBase* pHandle)
{
    return dynamic_cast<CPgNRightPolyIF*>(PgImplOf(pHandle));
}

void CPgCircleOfRightPolyIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgBase* pPolygon = PgParentAt(pParams, 0);
    // Checked ahead of BeginInit, so a wrong parent throws with nothing made.
    if (PolygonOf(pPolygon) == nullptr)
        AfxThrowInvalidArgException();
    BeginInit(pParams);
    m_polygon.Set(pPolygon);
    FinishInit();
}

BOOL CPgCircleOfRightPolyIF::DependsOn(LONG nId) const
{
    if (m_polygon.IsOrBuiltOn(nId))
        return TRUE;
    return CPgCircleIFBase::DependsOn(nId);
}

BOOL CPgCircleOfRightPolyIF::ResolveParents()
{
    BOOL bResolved = m_polygon.Resolve(GetBoard());
    // The id may resolve to an object of another type; its handle is cleared so that it is never
    // used as a polygon.
    if (PolygonOf(m_polygon.pHandle) == nullptr) {
        m_polygon.pHandle = nullptr;
        bResolved = FALSE;
    }
    BindRadiusParts();
    return bResolved;
}

void CPgCircleOfRightPolyIF::RecomputeBoundRect()
{
    const CPgNRightPolyIF* pPolygon = PolygonOf(m_polygon.pHandle);
    if (pPolygon == nullptr)
        return;
    const POINT c = pPolygon->GetCentre();
    // With fewer than two vertices there is no side to measure, so the inscribed option falls back
    // to the polygon's radius.
    if (m_nOption == 0 || pPolygon->GetVertexCount() < 2) {
        PlaceAbout(c, pPolygon->GetRadius());
        return;
    }
    const POINT a = pPolygon->VertexPos(0);
    const POINT b = pPolygon->VertexPos(1);
    DPOINT foot;
    // The inscribed radius is the distance from the centre to the line through vertices 0 and 1.
    // With centre (0, 0) and vertices (100, 100) and (100, -100) the foot is (100, 0) and the
    // radius 100.
    PerpendicularFoot(&foot, PgToDouble(c), PgToDouble(a), PgToDouble(b));
    const POINT ptFoot = PgToDocument(foot);
    // The cap of 1e9 keeps the value within int range before it is truncated.
    PlaceAbout(c, TruncToInt(std::fmin(PointDistance(ptFoot, c), 1e9)));
}

void CPgCircleOfRightPolyIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_polygon_circle::kIdsPolygonCircle);
}
