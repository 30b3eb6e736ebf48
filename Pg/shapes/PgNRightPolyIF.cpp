/*
 * Keeps a polygon regular by treating centre, radius and rotation as its real state and computing
 * the vertices from them. PlaceVertices goes from circle to vertices; RecomputeBoundRect goes back
 * from vertices to circle when the first two vertices are no longer where they were placed. A move
 * made to the vertices from outside therefore survives when RecomputeBoundRect runs before the
 * next placing. Creation and turning set the circle and then place; the records carry it behind
 * the base polygon's data, in the same order for reading and writing.
 */
#include "Pg/shapes/PgNRightPolyIF.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"

IMPLEMENT_DYNCREATE(CPgNRightPolyIF, CPgPolygonIFBase)

namespace pg_regular_polygon {

constexpr UINT kIdsDisplayName = 35804;
constexpr int kFullTurn = 36000;
constexpr int kEdgeTolerance = 34;
// The side of the box around the circle, so its diameter, and not an edge of the polygon.
constexpr int kDefaultSide = 3000;   // 1/100 mm
constexpr int kClickSide = 200;      // 1/100 mm
// Triangles, squares and pentagons drawn out stand on a level side whatever angle was asked.
constexpr int kTriangleStart = 33000;
constexpr int kSquareStart = 4500;
// Puts vertices 1 and 2 at 54 and 126 degrees, which have the same sine and so make a level side.
constexpr int kPentagonStart = 34200;

// Saving and restoring ask the same test; if they disagreed, the reads would fall out of step with
// what was written.
BOOL RecordsCircleForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

BOOL RecordsCircleForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

} // namespace pg_regular_polygon

// Needs at least two vertices once there are any, as it notes the first two. With four vertices,
// rotation 4500, radius 1000 and centre (0, 0), vertex 0 lands at (707, 707) and vertex 1 at
// (-707, 707).
void CPgNRightPolyIF::PlaceVertices()
{
    using namespace pg_regular_polygon;
    const int n = GetVertexCount();
    if (n == 0)
        return;
    int nRotation = GetRotation() % pg_regular_polygon::kFullTurn;
    // The remainder keeps the sign of the rotation: -4500 stays -4500 and becomes 31500 here.
    if (nRotation < 0)
        nRotation += pg_regular_polygon::kFullTurn;
    for (int i = 0; i < n; ++i) {
        const double theta = nRotation * std::numbers::pi / 18000.0 + i * 2.0 * std::numbers::pi / n;
        // Summed in 64 bits, so that centre plus offset can't overflow before it is saturated.
        const long long x = m_ptCentre.x + static_cast<long long>(RoundToInt(std::cos(theta) * m_nRadius));
        const long long y = m_ptCentre.y + static_cast<long long>(RoundToInt(std::sin(theta) * m_nRadius));
        SetVertexPos(i, POINT{PgSaturate(x), PgSaturate(y)});
    }
    RecomputeEdges();
    m_arrPlaced[0] = VertexPos(0);
    m_arrPlaced[1] = VertexPos(1);
    m_bPlaced = TRUE;
}

void CPgNRightPolyIF::SetCircle(POINT ptCentre, int nRadius)
{
    m_ptCentre = ptCentre;
    m_nRadius = nRadius;
    Recompute();
}

void CPgNRightPolyIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPolygonIFBase::InitFromParams(pParams);
    SetRotation(pParams->nSecond);
    for (int i = 0; i < GetVertexCount(); ++i)
        VertexPoint(i)->SetEditMode4(TRUE);
}

void CPgNRightPolyIF::Recompute()
{
    PlaceVertices();
    RecomputeBoundRect();
    ResetRefPoint();
}

// Unlike Recompute, leaves the reference point where it is.
void CPgNRightPolyIF::UpdateConstrainedPoints()
{
    PlaceVertices();
    RecomputeBoundRect();
}

void CPgNRightPolyIF::RecomputeBoundRect()
{
    if (GetVertexCount() == 0)
        return;
    GetVertexPositions(m_arrScratch.data());
    const BOOL bAsPlaced = m_bPlaced && !RectsDiffer(RECT{m_arrPlaced[0].x, m_arrPlaced[0].y, m_arrPlaced[1].x, m_arrPlaced[1].y},
                                                    RECT{m_arrScratch[0].x, m_arrScratch[0].y, m_arrScratch[1].x, m_arrScratch[1].y});
    if (!bAsPlaced) {
        CentroidOfPoints(&m_ptCentre, m_arrScratch.data(), GetVertexCount());
        m_nRadius = TruncToInt(PointDistance(m_ptCentre, m_arrScratch[0]));
    }
    SetBoundRect(PgSaturate(static_cast<long long>(m_ptCentre.x) - m_nRadius), PgSaturate(static_cast<long long>(m_ptCentre.y) - m_nRadius),
                 PgSaturate(static_cast<long long>(m_ptCentre.x) + m_nRadius), PgSaturate(static_cast<long long>(m_ptCentre.y) + m_nRadius));
}

// Gives the square inside the polygon's inscribed circle, whose radius is r cos(pi / n). For a
// hexagon of radius 1000 that is 866, and the square reaches 612 from the centre to each side.
RECT* CPgNRightPolyIF::GetShapeRect(RECT* pOut) const
{
    const int n = std::max(GetVertexCount(), 1);
    const double dInner = m_nRadius * std::cos(std::numbers::pi / n);
    const long long dx = TruncToInt(dInner * std::sin(std::numbers::pi / 4.0));
    const long long dy = TruncToInt(dInner * std::cos(std::numbers::pi / 4.0));
    *pOut = RECT{PgSaturate(m_ptCentre.x - dx), PgSaturate(m_ptCentre.y - dy), PgSaturate(m_ptCentre.x + dx),
                 PgSaturate(m_ptCentre.y + dy)};
    return pOut;
}

void CPgNRightPolyIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_regular_polygon::kIdsDisplayName);
}

// ---- Drawing it out

int CPgNRightPolyIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    using namespace pg_regular_polygon;
    PgCreateAnchor() = PgCreateLastPoint() = POINT{x, y};
    m_ptCentre = POINT{x, y};
    m_nRadius = 0;
    switch (GetVertexCount()) {
    case 3:
        SetRotation(kTriangleStart);
        break;
    case 4:
        SetRotation(kSquareStart);
        break;
    case 5:
        SetRotation(kPentagonStart);
        break;
    default:
        break;
    }
    Recompute();
    DrawOutlineOnTracker();
    return 1;
}

int CPgNRightPolyIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    DrawOutlineOnTracker();
    const POINT a = PgCreateAnchor();
    long long nLeft = std::min<long long>(a.x, x), nRight = std::max<long long>(a.x, x);
    long long nTop = std::min<long long>(a.y, y), nBottom = std::max<long long>(a.y, y);
    // Cuts the dragged rectangle to a square of its shorter side, kept at the left top corner.
    // From (100, 100) to (500, 300) the right edge becomes 300, giving centre (200, 200) and
    // radius 100.
    if (nBottom - nTop < nRight - nLeft)
        nRight = nLeft + (nBottom - nTop);
    else
        nBottom = nTop + (nRight - nLeft);
    m_ptCentre = POINT{PgSaturate((nLeft + nRight) / 2), PgSaturate((nTop + nBottom) / 2)};
    m_nRadius = PgSaturate((nRight - nLeft) / 2);
    Recompute();
    PgCreateLastPoint() = POINT{x, y};
    DrawOutlineOnTracker();
    return 1;
}

int CPgNRightPolyIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    using namespace pg_regular_polygon;
    RecomputeBoundRect();
    // A mere click or tiny drag is replaced by a drag of the default size to the lower right of
    // the anchor.
    if (IsBelowCreationSize()) {
        const int d = HundredthsMmToDocUnits(kDefaultSide);
        OnCreateDrag(PgCreateAnchor().x + d, PgCreateAnchor().y + d, nFlags);
    }
    Recompute();
    return 1;
}

void CPgNRightPolyIF::BeginRotate(PgDragRecord* pRecord)
{
    CPgPolygonIFBase::BeginRotate(pRecord);
    m_ptCentreAtTurn = m_ptCentre;
    m_nRadiusAtTurn = m_nRadius;
}

void CPgNRightPolyIF::RotateStep(PgDragRecord* pRecord)
{
    CPgPolygonIFBase::RotateStep(pRecord);
    // Turns the centre saved at the start by the total angle instead of adding step to step, so
    // rounding does not build up.
    RotatePointInt(&m_ptCentre, pRecord->ptCentre, m_ptCentreAtTurn, pRecord->dTotalAngle);
    m_nRadius = m_nRadiusAtTurn;
    PlaceVertices();
    RecomputeBoundRect();
}

// Calls the interface's test directly, past the polygon base's own. A point inside but off the
// edges is a miss, while one near an edge reports kPgHitInside.
int CPgNRightPolyIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond);
    if (nBase != kPgHitMiss)
        return nBase;
    RECT rcHit;
    GetHitRect(&rcHit);
    if (::PtInRect(&rcHit, pt)) {
        for (int k = 0; k < GetVertexCount(); ++k) {
            POINT a, b;
            GetEdgeEnds(k, &a, &b);
            // Capped while still unsigned, as a huge width could turn negative in the cast.
            const int nWidth = static_cast<int>(std::min<DWORD>(GetEdge(k)->GetImpl()->GetLineStyle()->nWidth, 100000));
            if (IsPointNearSegment(a, b, pt, nWidth, pg_regular_polygon::kEdgeTolerance))
                return SetHitCode(kPgHitInside);
        }
    }
    return SetHitCode(kPgHitMiss);
}

// ---- Measures

double CPgNRightPolyIF::MeasuredRadius() const
{
    const CPgCollect* pBoard = GetBoard();
    if (pBoard != nullptr && pBoard->IsShown())
        return pBoard->DocLengthToAxis(m_nRadius);
    return LengthToHiMetric(m_nRadius) / 100.0;
}

double CPgNRightPolyIF::GetPerimeter() const
{
    const int n = GetVertexCount();
    if (n == 0)
        return 0.0;
    // One side is 2 r sin(pi / n); a hexagon of radius 10 gives 60.
    return n * 2.0 * std::fabs(MeasuredRadius()) * std::sin(std::numbers::pi / n);
}

double CPgNRightPolyIF::GetArea() const
{
    const int n = GetVertexCount();
    const double r = MeasuredRadius();
    // Adds up n triangles with two radii as sides: a square of radius 10 gives 200. The max keeps
    // the division defined at zero vertices, where the factor n makes the area 0.
    return 0.5 * n * r * r * std::sin(2.0 * std::numbers::pi / std::max(n, 1));
}

// ---- Records

void CPgNRightPolyIF::WriteCircle(CEasyFile* pFile) const
{
    pFile->WriteLong(m_nRadius);
    pFile->WriteLong(m_ptCentre.x);
    pFile->WriteLong(m_ptCentre.y);
}

void CPgNRightPolyIF::ReadCircle(CEasyFile* pFile)
{
    // The noted vertices don't belong to the circle about to be read, so the next
    // RecomputeBoundRect takes the circle from the vertices unless PlaceVertices runs first.
    m_bPlaced = FALSE;
    m_nRadius = PgClampCoordinate(pFile->ReadLong());
    m_ptCentre.x = PgClampCoordinate(pFile->ReadLong());
    m_ptCentre.y = PgClampCoordinate(pFile->ReadLong());
}

BOOL CPgNRightPolyIF::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = CPgPolygonIFBase::LoadFromStream(pFile);
    ReadCircle(pFile);
    return bLoaded;
}

BOOL CPgNRightPolyIF::SaveToStream(CEasyFile* pFile)
{
    CPgPolygonIFBase::SaveToStream(pFile);
    WriteCircle(pFile);
    return TRUE;
}

void CPgNRightPolyIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPolygonIFBase::SaveForCopy(pFile);
    WriteCircle(pFile);
}

void CPgNRightPolyIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPolygonIFBase::LoadForPaste(pFile, dwFlags);
    ReadCircle(pFile);
}

void CPgNRightPolyIF::SaveUndoState(int nRecordKind)
{
    CPgPolygonIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && pg_regular_polygon::RecordsCircleForUndo(nRecordKind))
        WriteCircle(pFile);
}

void CPgNRightPolyIF::SaveRedoState(int nRecordKind)
{
    CPgPolygonIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && pg_regular_polygon::RecordsCircleForRedo(nRecordKind))
        WriteCircle(pFile);
}

// The base part comes off first, as SaveUndoState wrote it first.
void CPgNRightPolyIF::RestoreUndoState(int nRecordKind)
{
    CPgPolygonIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && pg_regular_polygon::RecordsCircleForUndo(nRecordKind))
        ReadCircle(pFile);
}

void CPgNRightPolyIF::RestoreRedoState(int nRecordKind)
{
    CPgPolygonIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && pg_regular_polygon::RecordsCircleForRedo(nRecordKind))
        ReadCircle(pFile);
}
