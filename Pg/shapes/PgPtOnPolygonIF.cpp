/*
 * Ties a point to a polygon's outline by an edge index and a parameter along that edge; the stored
 * position is derived from these two. Creation and dragging locate the nearest place on the
 * outline and go through PlaceAt, while a recompute calls PlaceOnEdge with the pair unchanged, so
 * the point follows its edge as vertices move. The records hold the same pair after the base
 * point's data, and the polygon link has to be resolved after a read.
 */
#include "Pg/shapes/PgPtOnPolygonIF.h"

#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgPolygonIFBase.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"

IMPLEMENT_DYNCREATE(CPgPtOnPolygonIF, CPgPointIFBase)

namespace pg_pt_on_polygon {

constexpr UINT kIdsPointOnPolygon = 35752;
constexpr int kHandlePixels = 8;

// Add a half and truncate toward zero, whatever the sign.
LONG AddHalfTruncate(double v)
{
    // The limits keep the value within int before truncation. 2.5 becomes 3, but -2.5 becomes -2
    // and so does -2.7, so this is not rounding to nearest for negative values.
    return PgClampCoordinate(TruncToInt(std::fmax(-1e9, std::fmin(1e9, v + 0.5))));
}

} // namespace pg_pt_on_polygon

CPgPolygonIFBase* CPgPtOnPolygonIF::Polygon() const
{
    return PgPolygonOf(m_polygon.pHandle);
}

BOOL CPgPtOnPolygonIF::GetEdgeEnds(POINT* pFirst, POINT* pSecond) const
{
    const CPgPolygonIFBase* pPolygon = Polygon();
    // The stored index can outlast a change in the polygon, so it is checked on each use. The
    // outline is closed, with as many edges as vertices.
    if (pPolygon == nullptr || m_nEdge >= pPolygon->GetVertexCount())
        return FALSE;
    pPolygon->GetEdgeEnds(m_nEdge, pFirst, pSecond);
    return TRUE;
}

void CPgPtOnPolygonIF::PlaceOnEdge()
{
    using pg_pt_on_polygon::AddHalfTruncate;
    POINT a, b;
    if (GetEdgeEnds(&a, &b)) {
        // From x = 100 to x = 200 a parameter of 0.25 gives 125. The cast makes the subtraction
        // run in double, where it cannot overflow LONG.
        const double x = a.x + m_dT * (static_cast<double>(b.x) - a.x);
        const double y = a.y + m_dT * (static_cast<double>(b.y) - a.y);
        m_pt = POINT{AddHalfTruncate(x), AddHalfTruncate(y)};
    }
    RecomputeBoundRect();
}

void CPgPtOnPolygonIF::PlaceAt(int nEdge, double dT)
{
    m_nEdge = static_cast<WORD>(nEdge);
    // A parameter that is not finite falls back to the edge's first end.
    m_dT = std::isfinite(dT) ? dT : 0.0;
    PlaceOnEdge();
}

void CPgPtOnPolygonIF::UpdateParamFromPos()
{
    POINT a, b;
    // The inverse of PlaceOnEdge: the position is kept and the parameter is derived from it,
    // without looking for a different edge.
    if (GetEdgeEnds(&a, &b))
        m_dT = PgEdgeParameter(m_pt, a, b, nullptr);
}

void CPgPtOnPolygonIF::InitFromParams(const PgCreateParams* pParams)
{
    // Fetched before the base class is initialised, so that a missing parent throws while the
    // object is still unchanged.
    CPgBase* pPolygon = PgParentAt(pParams, 0);
    CPgPointIFBase::InitFromParams(pParams);
    m_polygon.Set(pPolygon);
    m_nRadius = DefaultRadius();
    if (const CPgPolygonIFBase* pShape = Polygon()) {
        double t = 0.0;
        int nEdge = 0;
        pShape->LocateOnEdges(pParams->ptClick, &t, &nEdge);
        PlaceAt(nEdge, t);
    }
    SetSelectState(0, TRUE);
    SetEditMode3(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPtOnPolygonIF::DependsOn(LONG nId) const
{
    return m_polygon.IsOrBuiltOn(nId) || PgOwnerDependsOn(this, nId) ? TRUE : FALSE;
}

BOOL CPgPtOnPolygonIF::ResolveParents()
{
    return m_polygon.Resolve(GetBoard());
}

void CPgPtOnPolygonIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_pt_on_polygon::kIdsPointOnPolygon);
}

int CPgPtOnPolygonIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    // Half of the eight pixels, converted to document units, so that the reach on screen does not
    // depend on the zoom.
    const int nTolerance = PgDeviceLengthToDoc(pg_pt_on_polygon::kHandlePixels, kAxisX) / 2;
    return SetHitCode(IsPointNearPoint(m_pt, pt, 2 * m_nRadius, nTolerance) ? kPgHitHandle : kPgHitMiss);
}

void CPgPtOnPolygonIF::ReshapeStep(PgDragRecord* pRecord)
{
    const CPgPolygonIFBase* pPolygon = Polygon();
    if (pPolygon == nullptr)
        return;
    double t = 0.0;
    int nEdge = 0;
    // The whole outline is searched at each step, so a drag can carry the point round a corner
    // onto another edge.
    pPolygon->LocateOnEdges(pRecord->ptCurrent, &t, &nEdge);
    PlaceAt(nEdge, t);
}

// ---- Records

void CPgPtOnPolygonIF::WriteEdgeRecord(CEasyFile* pFile) const
{
    // ReadEdgeRecord must take these three in the same order and widths, in total the 14 bytes of
    // kPgPtOnPolygonRecordSize.
    m_polygon.Write(pFile);
    pFile->WriteWord(m_nEdge);
    pFile->Write(&m_dT, sizeof(m_dT));
}

void CPgPtOnPolygonIF::ReadEdgeRecord(CEasyFile* pFile)
{
    m_polygon.Read(pFile);
    m_nEdge = pFile->ReadWord();
    m_dT = PgReadDouble(pFile);
}

BOOL CPgPtOnPolygonIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIFBase::LoadFromStream(pFile);
    ReadEdgeRecord(pFile);
    return TRUE;
}

BOOL CPgPtOnPolygonIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIFBase::SaveToStream(pFile);
    WriteEdgeRecord(pFile);
    return TRUE;
}

void CPgPtOnPolygonIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPointIFBase::SaveForCopy(pFile);
    WriteEdgeRecord(pFile);
}

void CPgPtOnPolygonIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPointIFBase::LoadForPaste(pFile, dwFlags);
    ReadEdgeRecord(pFile);
}

void CPgPtOnPolygonIF::SaveUndoState(int nRecordKind)
{
    CPgPointIFBase::SaveUndoState(nRecordKind);
    // Written for each record kind without a test; RestoreUndoState reads it back equally
    // unconditionally, and the two must stay matched.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteEdgeRecord(pFile);
}

void CPgPtOnPolygonIF::SaveRedoState(int nRecordKind)
{
    CPgPointIFBase::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteEdgeRecord(pFile);
}

void CPgPtOnPolygonIF::RestoreUndoState(int nRecordKind)
{
    CPgPointIFBase::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument())) {
        // The record names the polygon by id, so the link has to be looked up again before the
        // point can be placed.
        ReadEdgeRecord(pFile);
        (void)ResolveParents();
    }
}

void CPgPtOnPolygonIF::RestoreRedoState(int nRecordKind)
{
    CPgPointIFBase::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument())) {
        ReadEdgeRecord(pFile);
        (void)ResolveParents();
    }
}
