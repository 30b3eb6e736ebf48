/*
 * Builds lines inside a triangle from its vertices: one from a vertex to the opposite side as
 * altitude, median or bisector, and one joining the middles of two sides. Both classes link to the
 * vertices, own the end points they compute, and place these in Recompute. Creation sets the
 * links, makes the own points, recomputes and then holds the line still. After a record is read
 * the links carry ids only, so ResolveParents must run before Recompute can place anything.
 */
#include "Pg/shapes/PgTriangleLines.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgRounding.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgTriangleHMDIF, CPgConstructionLineIF)
IMPLEMENT_DYNCREATE(CPgTriangleMidPosLineIF, CPgConstructionLineIF)

namespace pg_triangle_lines {

constexpr UINT kIdsHeightMedianBisector = 35765;
constexpr UINT kIdsMidLine = 35774;
constexpr WORD kPointOnLineClass = 10102;
// The own point lies on the line through its two parents.
constexpr LONG kOnLineThroughTwoPoints = 1;

// Answers 0 for a null handle or one without an implementation, so the tests built on it need no
// null checks of their own.
int FamilyOf(const CPgBase* pHandle)
{
    return pHandle != nullptr && pHandle->GetImpl() != nullptr ? pHandle->GetImpl()->GetFamilyId() : 0;
}

BOOL IsPoint(const CPgBase* pHandle)
{
    return FamilyOf(pHandle) == kPgPointFamily;
}

// Both end points must exist as objects, because SplitVertices takes them over as the vertices P
// and Q.
const CPgLineIFBase* SegmentOf(const CPgBase* pHandle)
{
    const auto* pLine = pHandle != nullptr ? dynamic_cast<const CPgLineIFBase*>(pHandle->GetImpl()) : nullptr;
    return FamilyOf(pHandle) == kPgLineFamily && pLine != nullptr && pLine->GetStartPoint() != nullptr &&
                   pLine->GetEndPoint() != nullptr
               ? pLine
               : nullptr;
}

// V, P and Q from three points, or from a point and a segment; anything else is no triangle.
void SplitVertices(const PgCreateParams* pParams, CPgBase* pOut[3])
{
    const CPtrArray* pParents = pParams->pParents;
    const INT_PTR nCount = pParents != nullptr ? pParents->GetSize() : 0;
    // The first three parents are V, P and Q in that order; further ones are ignored. All three
    // must be points.
    if (nCount >= 3) {
        for (int i = 0; i < 3; ++i) {
            pOut[i] = PgParentAt(pParams, i);
            if (!IsPoint(pOut[i]))
                AfxThrowInvalidArgException();
        }
        return;
    }
    CPgBase* pFirst = PgParentAt(pParams, 0);
    CPgBase* pSecond = PgParentAt(pParams, 1);
    // The point and the segment may come in either order; the point becomes V, the vertex the line
    // starts from.
    const BOOL bPointFirst = IsPoint(pFirst) && SegmentOf(pSecond) != nullptr;
    const BOOL bSegmentFirst = SegmentOf(pFirst) != nullptr && IsPoint(pSecond);
    if (!bPointFirst && !bSegmentFirst)
        AfxThrowInvalidArgException();
    const CPgLineIFBase* pSegment = SegmentOf(bPointFirst ? pSecond : pFirst);
    pOut[0] = bPointFirst ? pFirst : pSecond;
    pOut[1] = pSegment->GetStartPoint();
    pOut[2] = pSegment->GetEndPoint();
}

BOOL ResolveAll(PgParentLink (&links)[3], const CPgCollect* pBoard)
{
    BOOL bFound = TRUE;
    // Resolve stands before the && so that the remaining links are still resolved after one has
    // failed.
    for (PgParentLink& link : links)
        bFound = link.Resolve(pBoard) && bFound;
    return bFound;
}

BOOL AnyIsOrBuiltOn(const PgParentLink (&links)[3], LONG nId)
{
    for (const PgParentLink& link : links) {
        // The stored id is compared first, which needs no resolved handle.
        if (link.nId == nId || link.IsOrBuiltOn(nId))
            return TRUE;
    }
    return FALSE;
}

void WriteIds(CEasyFile* pFile, const PgParentLink (&links)[3])
{
    for (const PgParentLink& link : links)
        link.Write(pFile);
}

void ReadIds(CEasyFile* pFile, PgParentLink (&links)[3])
{
    for (PgParentLink& link : links) {
        link.Read(pFile);
        // The old pointer belongs to the id just replaced, so it is cleared until ResolveAll looks
        // the new one up.
        link.pHandle = nullptr;
    }
}

// Guards PositionOf, which dereferences its point without a test: Recompute must call this first.
BOOL HasPositions(const PgParentLink (&links)[3])
{
    for (const PgParentLink& link : links) {
        if (PgPointOf(link.pHandle) == nullptr)
            return FALSE;
    }
    return TRUE;
}

POINT PositionOf(const PgParentLink& link)
{
    return PgPointOf(link.pHandle)->Pos();
}

// The kinds whose record carries the class's fields: the document and copy streams, undo
// kind 10 and redo kind 9. Kind 11 carries only the own points' records.
BOOL CarriesFields(int nRecordKind)
{
    return nRecordKind == kPgStreamRecordKind || nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindDeleted;
}

// A line built in a triangle starts unselected, follows only its vertices and never turns.
void HoldInPlace(CPgInterface& line)
{
    line.SetSelectState(0, FALSE);
    line.SetEditMode4(TRUE);
    line.SetRotatable(FALSE);
    line.SetRefPointMovable(FALSE);
    line.RecomputeBoundRect();
}

} // namespace pg_triangle_lines

// ---- Altitude, median, bisector

void CPgTriangleHMDIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_triangle_lines;
    CPgLineIFBase::InitFromParams(pParams);
    // The kind travels in the low word of the creation option.
    m_wKind = static_cast<WORD>(pParams->nOption & 0xFFFF);
    CPgBase* vertices[3] = {};
    // This throws for unsuitable parents, so it runs before the links are set and the own points
    // deleted; a refusal leaves both as they were.
    SplitVertices(pParams, vertices);
    for (int i = 0; i < 3; ++i)
        m_vertices[i].Set(vertices[i]);
    DeleteOwnedPoints();
    m_pEnd = NewOwnedPointFrom(kPointOnLineClass, kOnLineThroughTwoPoints, {vertices[1], vertices[2]},
                               PgPointOf(vertices[0])->Pos());
    m_pEnd->GetImpl()->SetEditMode4(TRUE);
    // The start is the triangle's own vertex, only linked here, while the end point belongs to
    // this line.
    m_pStart = vertices[0];
    Recompute();
    pg_triangle_lines::HoldInPlace(*this);
}

BOOL CPgTriangleHMDIF::DependsOn(LONG nId) const
{
    return pg_triangle_lines::AnyIsOrBuiltOn(m_vertices, nId) || OwnerDependsOn(nId);
}

void CPgTriangleHMDIF::Recompute()
{
    using namespace pg_triangle_lines;
    if (m_pEnd == nullptr || !HasPositions(m_vertices))
        return;
    const POINT v = PositionOf(m_vertices[0]);
    const POINT p = PositionOf(m_vertices[1]);
    const POINT q = PositionOf(m_vertices[2]);
    DPOINT foot;
    // With V (50, 120), P (0, 0) and Q (140, 0) the altitude ends at (50, 0) and the median at
    // (70, 0). The bisector ends at (65, 0), since the sides from V measure 130 and 150 and divide
    // PQ in that ratio. Altitude and bisector are computed in double and converted to document
    // units once; the median works on the integer positions.
    switch (m_wKind) {
    case kPgTriangleAltitude:
        PerpendicularFoot(&foot, PgToDouble(v), PgToDouble(p), PgToDouble(q));
        SetPointPos(m_pEnd, PgToDocument(foot));
        break;
    case kPgTriangleMedian: {
        POINT mid{};
        SetPointPos(m_pEnd, *MidpointRounded(&mid, p, q));
        break;
    }
    case kPgTriangleBisector:
        AngleBisectorFoot(&foot, PgToDouble(v), PgToDouble(p), PgToDouble(q));
        SetPointPos(m_pEnd, PgToDocument(foot));
        break;
    default:
        // An unknown kind leaves the end point where it is; only the bounds are recomputed.
        break;
    }
    RecomputeBoundRect();
}

// A vertex that is gone leaves the line following nothing: the board drops it.
BOOL CPgTriangleHMDIF::ResolveParents()
{
    const BOOL bFound = pg_triangle_lines::ResolveAll(m_vertices, GetBoard());
    // ReadFields cleared the start, so it is taken again from the first vertex's link. It becomes
    // null if that vertex is not found.
    m_pStart = m_vertices[0].pHandle;
    // The own points are resolved first, so this happens even when a vertex is missing.
    return ResolveOwnedPoints() && bFound;
}

void CPgTriangleHMDIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_triangle_lines::kIdsHeightMedianBisector);
}

int CPgTriangleHMDIF::GetOwnedPoints(OwnedPoint* pOut)
{
    // Only the end is listed: the start is a vertex of the triangle and must not be treated as
    // owned.
    pOut[0] = {&m_pEnd, pg_triangle_lines::kPointOnLineClass};
    return 1;
}

void CPgTriangleHMDIF::WriteFields(CEasyFile* pFile, int nRecordKind) const
{
    if (!pg_triangle_lines::CarriesFields(nRecordKind))
        return;
    // The kind comes before the three ids, and ReadFields relies on that order.
    pFile->WriteWord(m_wKind);
    pg_triangle_lines::WriteIds(pFile, m_vertices);
}

void CPgTriangleHMDIF::ReadFields(CEasyFile* pFile, int nRecordKind)
{
    if (!pg_triangle_lines::CarriesFields(nRecordKind))
        return;
    m_wKind = pFile->ReadWord();
    pg_triangle_lines::ReadIds(pFile, m_vertices);
    m_pStart = nullptr;
}

// ---- Mid-line

void CPgTriangleMidPosLineIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_triangle_lines;
    CPgLineIFBase::InitFromParams(pParams);
    CPgBase* vertices[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Takes exactly three point parents, with no point and segment form. The first is the
        // vertex shared by the two sides whose middles are joined.
        vertices[i] = PgParentAt(pParams, i);
        if (!IsPoint(vertices[i]))
            AfxThrowInvalidArgException();
        m_vertices[i].Set(vertices[i]);
    }
    DeleteOwnedPoints();
    const POINT a = PgPointOf(vertices[0])->Pos();
    // Both ends are created with the shared vertex's position; Recompute below moves them to the
    // middles.
    m_pStart = NewOwnedPointFrom(kPointOnLineClass, kOnLineThroughTwoPoints, {vertices[0], vertices[1]}, a);
    m_pEnd = NewOwnedPointFrom(kPointOnLineClass, kOnLineThroughTwoPoints, {vertices[0], vertices[2]}, a);
    m_pStart->GetImpl()->SetEditMode4(TRUE);
    m_pEnd->GetImpl()->SetEditMode4(TRUE);
    Recompute();
    pg_triangle_lines::HoldInPlace(*this);
}

BOOL CPgTriangleMidPosLineIF::DependsOn(LONG nId) const
{
    return pg_triangle_lines::AnyIsOrBuiltOn(m_vertices, nId) || OwnerDependsOn(nId);
}

void CPgTriangleMidPosLineIF::Recompute()
{
    using namespace pg_triangle_lines;
    // Does nothing until both own points exist and all three vertices are resolved, as between
    // reading a record and ResolveParents.
    if (m_pStart == nullptr || m_pEnd == nullptr || !HasPositions(m_vertices))
        return;
    const POINT a = PositionOf(m_vertices[0]);
    POINT mid{};
    // With vertices (0, 0), (100, 0) and (0, 60) the line runs from (50, 0) to (0, 30), parallel
    // to the third side and half as long.
    SetPointPos(m_pStart, *MidpointRounded(&mid, a, PositionOf(m_vertices[1])));
    SetPointPos(m_pEnd, *MidpointRounded(&mid, a, PositionOf(m_vertices[2])));
    RecomputeBoundRect();
}

BOOL CPgTriangleMidPosLineIF::ResolveParents()
{
    const BOOL bFound = pg_triangle_lines::ResolveAll(m_vertices, GetBoard());
    return ResolveOwnedPoints() && bFound;
}

void CPgTriangleMidPosLineIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_triangle_lines::kIdsMidLine);
}

int CPgTriangleMidPosLineIF::GetOwnedPoints(OwnedPoint* pOut)
{
    // Both ends are owned here, so neither is restored from a vertex link.
    pOut[0] = {&m_pStart, pg_triangle_lines::kPointOnLineClass};
    pOut[1] = {&m_pEnd, pg_triangle_lines::kPointOnLineClass};
    return 2;
}

void CPgTriangleMidPosLineIF::WriteFields(CEasyFile* pFile, int nRecordKind) const
{
    // The fields are the three ids alone, without a kind word.
    if (pg_triangle_lines::CarriesFields(nRecordKind))
        pg_triangle_lines::WriteIds(pFile, m_vertices);
}

void CPgTriangleMidPosLineIF::ReadFields(CEasyFile* pFile, int nRecordKind)
{
    if (pg_triangle_lines::CarriesFields(nRecordKind))
        pg_triangle_lines::ReadIds(pFile, m_vertices);
}
