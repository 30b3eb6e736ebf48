/*
 * Derives a circle from three points of the board. The points are bound at creation or by
 * ResolveParents, and RecomputeBoundRect reads their current positions, rules out flat triangles
 * and passes the enclosing square of the chosen circle to PlaceOnSquare. The base class keeps the
 * centre, radius and records.
 */
#include "Pg/curves/PgCircleOfTriangleIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgCircleOfTriangleIF, CPgCircleIFBase)

namespace pg_triangle_circle {

constexpr UINT kIdsTriangleCircle = 35785;

// Three points on one line (two of them equal included) have no circle of either kind.
BOOL AreCollinear(const POINT v[3])
{
    // Widened before subtracting, so the differences cannot overflow 32 bits. The test is the
    // cross product of the two edges from v[0]: (0, 0), (10, 10), (20, 20) gives 10 * 20 - 10 * 20
    // = 0 and is flat, while (20, 21) as third point gives 10 and is not.
    const long long ax = static_cast<long long>(v[1].x) - v[0].x, ay = static_cast<long long>(v[1].y) - v[0].y;
    const long long bx = static_cast<long long>(v[2].x) - v[0].x, by = static_cast<long long>(v[2].y) - v[0].y;
    // Coordinates of points stay within 2^31, so the products fit; their difference is taken
    // in 128 bits.
    return static_cast<__int128>(ax) * by - static_cast<__int128>(ay) * bx == 0 ? TRUE : FALSE;
}

} // namespace pg_triangle_circle

void CPgCircleOfTriangleIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgBase* arrParents[3] = {PgParentAt(pParams, 0), PgParentAt(pParams, 1), PgParentAt(pParams, 2)};
    // All three parents are checked before BeginInit, so one that is not a point throws with
    // nothing made.
    for (CPgBase* pParent : arrParents) {
        if (PgPointOf(pParent) == nullptr)
            AfxThrowInvalidArgException();
    }
    BeginInit(pParams);
    for (int i = 0; i < 3; ++i)
        m_arrVertices[i].Set(arrParents[i]);
    FinishInit();
}

BOOL CPgCircleOfTriangleIF::DependsOn(LONG nId) const
{
    for (const PgParentLink& vertex : m_arrVertices) {
        if (vertex.IsOrBuiltOn(nId))
            return TRUE;
    }
    return CPgCircleIFBase::DependsOn(nId);
}

BOOL CPgCircleOfTriangleIF::ResolveParents()
{
    BOOL bResolved = TRUE;
    for (PgParentLink& vertex : m_arrVertices) {
        // A failed vertex does not end the loop: the others are still bound, and only the bad
        // handle is cleared.
        if (!vertex.Resolve(GetBoard()) || PgPointOf(vertex.pHandle) == nullptr) {
            vertex.pHandle = nullptr;
            bResolved = FALSE;
        }
    }
    BindRadiusParts();
    return bResolved;
}

// On FALSE the output may be partly filled, so callers must not use it.
BOOL CPgCircleOfTriangleIF::GetVertexTriangle(POINT* pOut) const
{
    for (int i = 0; i < 3; ++i) {
        const CPgPointIFBase* pVertex = PgPointOf(m_arrVertices[i].pHandle);
        if (pVertex == nullptr)
            return FALSE;
        pOut[i] = pVertex->Pos();
    }
    return TRUE;
}

void CPgCircleOfTriangleIF::RecomputeBoundRect()
{
    POINT v[3];
    // A missing vertex leaves the circle as it stood; only a flat triangle makes it undefined.
    if (!GetVertexTriangle(v))
        return;
    if (pg_triangle_circle::AreCollinear(v)) {
        SetUndefined();
        return;
    }
    RECT rcSquare;
    if (m_nOption == 0)
        CircumscribedCircleRect(&rcSquare, v);
    else
        InscribedCircleRect(&rcSquare, v);
    // A nearly flat triangle passes the exact test above but can have a huge circumscribed circle;
    // PlaceOnSquare then makes it undefined if the square is out of reach.
    PlaceOnSquare(rcSquare);
}

void CPgCircleOfTriangleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_triangle_circle::kIdsTriangleCircle);
}

// Three links are written with no count, so ReadParentIds must read exactly three, in the same
// vertex order.
void CPgCircleOfTriangleIF::WriteParentIds(CEasyFile* pFile) const
{
    for (const PgParentLink& vertex : m_arrVertices)
        vertex.Write(pFile);
}

void CPgCircleOfTriangleIF::ReadParentIds(CEasyFile* pFile)
{
    for (PgParentLink& vertex : m_arrVertices)
        vertex.Read(pFile);
}
