/*
 * Holds a circle whose centre is another board element. During creation each mouse step turns the
 * distance from centre to cursor into a radius and redraws a temporary outline; later the radius
 * changes through reshaping or scaling. Creation and frame drags end in SetShapeRect, which stores
 * radius and bounding rectangle together. m_pCentre repeats the handle kept in m_centreLink, so
 * both must change together, and after a record is read both are null until ResolveParents runs.
 * Savers and loaders handle the circle, the centre and the radius parts in the same order.
 */
#include "Pg/curves/PgPtCircleIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgRounding.h"
#include "Pg/PgView.h"
#include "framework/UndoRedo.h"
#include "mathkit/HitTest.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgPtCircleIF, CPgCircleIFBase)

namespace pg_pt_circle {

constexpr UINT kIdsPtCircle = 35784;
constexpr int kPartTolerance = 51;
constexpr int kCurveTolerance = 43;
constexpr double kCornerFactor = 0.707;
// One creation drag runs at a time.
POINT g_ptLast = {0, 0};

// An insertion has no earlier state to go back to, so the parts are recorded only for deletions
// and changes.
BOOL RecordsPartsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

// The counterpart for redo: a deletion leaves no later state, so insertions and changes count
// here.
BOOL RecordsPartsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

int Distance(POINT a, POINT b)
{
    // The cap of 1e9 keeps the cast within int for far-apart points. The fraction is cut off:
    // offsets 3 and 4 give 5, offsets 1 and 1 give 1.
    return static_cast<int>(std::fmin(std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y), 1e9));
}

} // namespace pg_pt_circle

void CPgPtCircleIF::InitFromParams(const PgCreateParams* pParams)
{
    // Fetched before the base creation, so a missing centre stops it before anything is made.
    CPgBase* pCentre = PgParentAt(pParams, 0);
    CPgCircleIFBase::InitFromParams(pParams);
    m_centreLink.Set(pCentre);
    m_pCentre = pCentre;
    SetSelectState(0, TRUE);
    SetEditMode3(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
    // Comes last, when the centre and the bounding rectangle are already set.
    CreateRadiusParts();
}

BOOL CPgPtCircleIF::DependsOn(LONG nId) const
{
    if (m_centreLink.IsOrBuiltOn(nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

void CPgPtCircleIF::Recompute()
{
    CPgCircleIFBase::Recompute();
    RecomputeBoundRect();
    ResetRefPoint();
}

BOOL CPgPtCircleIF::ResolveParents()
{
    const BOOL bResolved = m_centreLink.Resolve(GetBoard());
    m_pCentre = m_centreLink.pHandle;
    // The radius parts are bound even if the centre was not found; the return value speaks for the
    // centre alone.
    BindRadiusParts();
    return bResolved;
}

void CPgPtCircleIF::SetShapeRect(int x1, int y1, int x2, int y2)
{
    // Corners may come in any order. The rectangle (0,0)-(100,60) becomes the square (0,0)-(60,60)
    // with radius 30; an odd side of 61 also gives 30.
    RECT rc = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    const LONG nSide = std::min(rc.right - rc.left, rc.bottom - rc.top);
    rc.right = rc.left + nSide;
    rc.bottom = rc.top + nSide;
    m_nRadius = (rc.bottom - rc.top) / 2;
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
}

CPgBase* CPgPtCircleIF::FindSubObjectAt(POINT pt)
{
    // Points go before segments, since a point at the end of a segment would otherwise be hidden
    // by it. The centre is not tried, because it is not part of this circle.
    for (CPgBase* pHandle : {m_pFirstRadiusPoint, m_pSecondRadiusPoint}) {
        const CPgPointIFBase* pPoint = PointOf(pHandle);
        if (pPoint != nullptr && IsPointNearPoint(pPoint->Pos(), pt, 2 * pPoint->GetRadius(), pg_pt_circle::kPartTolerance))
            return pHandle;
    }
    for (CPgBase* pSegment : {m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pSegment != nullptr && pSegment->GetImpl() != nullptr && pSegment->GetImpl()->HitTest(pt, 0, 0) == -1)
            return pSegment;
    }
    return GetHandle();
}

void CPgPtCircleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_pt_circle::kIdsPtCircle);
}

// ---- Dragging the radius out from the centre

void CPgPtCircleIF::ShapeAboutCentre(int nRadius)
{
    // The square is built around the centre, so SetShapeRect gets back the same radius: centre
    // (50,50) and radius 20 give (30,30)-(70,70).
    const POINT c = GetCentrePos();
    SetShapeRect(c.x - nRadius, c.y - nRadius, c.x + nRadius, c.y + nRadius);
}

void CPgPtCircleIF::DrawCreationOutline() const
{
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr)
        return;
    // Works on copies, so the conversion to device units leaves the stored document coordinates
    // alone.
    RECT rc = m_rcBound;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    POINT pts[2] = {GetCentrePos(), pg_pt_circle::g_ptLast};
    PgDocToDevice(pts, 2, GetBoardViewContext());
    CDCSaver saved(*pDC);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Ellipse(&rc);
    pDC->MoveTo(pts[0].x, pts[0].y);
    pDC->LineTo(pts[1].x, pts[1].y);
}

int CPgPtCircleIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    pg_pt_circle::g_ptLast = POINT{x, y};
    ShapeAboutCentre(pg_pt_circle::Distance(GetCentrePos(), POINT{x, y}));
    DrawCreationOutline();
    return 1;
}

int CPgPtCircleIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // Repeats the outline already on screen, which removes it provided the tracking DC draws
    // inverting. It must therefore run before the radius and g_ptLast change.
    DrawCreationOutline();
    ShapeAboutCentre(pg_pt_circle::Distance(GetCentrePos(), POINT{x, y}));
    pg_pt_circle::g_ptLast = POINT{x, y};
    DrawCreationOutline();
    return 1;
}

int CPgPtCircleIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    // The release point counts as a last drag step, so the radius matches where the button went
    // up.
    OnCreateDrag(x, y, nFlags);
    RecomputeBoundRect();
    ResetRefPoint();
    CPgCircleIFBase::Recompute();
    return 1;
}

void CPgPtCircleIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    const double dWidth = static_cast<double>(rcSource.right) - rcSource.left;
    if (dWidth == 0.0)
        return;
    // The factor comes from the widths alone and is applied to the radius saved by BeginScale, so
    // successive steps do not compound. Saved radius 40 with widths 200 and 300 gives 1.5 and a
    // radius of 60.
    const double k = (static_cast<double>(rcTarget.right) - rcTarget.left) / dWidth;
    m_nRadius = PgClampCoordinate(PgSaturate(std::llround(k * m_nSavedRadius)));
    RecomputeBoundRect();
    CPgCircleIFBase::Recompute();
}

void CPgPtCircleIF::BeginReshape(PgDragRecord* pRecord)
{
    // A frame drag needs no preparation, because each of its steps works from the centre and the
    // cursor only.
    if (RadiusPartForHit(pRecord->nHitCode) != nullptr)
        CPgCircleIFBase::BeginReshape(pRecord);
}

void CPgPtCircleIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (RadiusPartForHit(pRecord->nHitCode) != nullptr) {
        CPgCircleIFBase::ReshapeStep(pRecord);
    } else {
        const double d = std::hypot(static_cast<double>(pRecord->ptCurrent.x) - GetCentrePos().x,
                                    static_cast<double>(pRecord->ptCurrent.y) - GetCentrePos().y);
        // A corner of the bounding square lies at the radius times the square root of two from the
        // centre, so the distance is multiplied by about half that root: 141 gives 99.7, rounded
        // to 100.
        ShapeAboutCentre(PgClampCoordinate(PgSaturate(std::llround(pg_pt_circle::kCornerFactor * d))));
        CPgCircleIFBase::Recompute();
    }
    RecomputeBoundRect();
}

void CPgPtCircleIF::EndReshape(PgDragRecord* pRecord)
{
    if (RadiusPartForHit(pRecord->nHitCode) != nullptr)
        CPgCircleIFBase::EndReshape(pRecord);
    else
        Recompute();
}

int CPgPtCircleIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const std::pair<CPgBase*, int> points[2] = {{m_pFirstRadiusPoint, kPgCircleHitFirstRadius},
                                                {m_pSecondRadiusPoint, kPgCircleHitSecondRadius}};
    // The radius points have priority over everything else. The comma expression stores which
    // radius was hit and still returns the general handle code.
    for (const auto& [pPart, nCode] : points) {
        if (pPart != nullptr && pPart->GetImpl() != nullptr && pPart->GetImpl()->HitTest(pt, lFirst, lSecond) != 0)
            return SetHitCode(nCode), kPgHitHandle;
    }
    // The segments can be hit only in sector mode.
    if (m_nArcMode == kPgArcSector) {
        const std::pair<CPgBase*, int> segments[2] = {{m_pFirstRadiusSegment, kPgCircleHitFirstRadius},
                                                      {m_pSecondRadiusSegment, kPgCircleHitSecondRadius}};
        for (const auto& [pPart, nCode] : segments) {
            if (pPart != nullptr && pPart->GetImpl() != nullptr && pPart->GetImpl()->HitTest(pt, lFirst, lSecond) != 0)
                return SetHitCode(nCode), kPgHitHandle;
        }
    }
    if (const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond); nBase != kPgHitMiss)
        return SetHitCode(nBase);
    RECT rcHit;
    GetHitRect(&rcHit);
    // Clears the code of an earlier hit before the two ways out that report a miss.
    SetHitCode(0);
    if (!PtInRect(&rcHit, pt))
        return kPgHitMiss;
    // The width is capped while still unsigned; a huge DWORD such as 0xFFFFFFFF would turn into -1
    // in the cast.
    if (!HitTestArc(GetCentrePos(), pt, m_nRadius, TRUE, 0, 0, static_cast<int>(std::min<DWORD>(m_lineStyle.nWidth, 100000)),
                    pg_pt_circle::kCurveTolerance))
        return kPgHitMiss;
    return SetHitCode(-1);
}

// ---- Records

void CPgPtCircleIF::ReadParentRecord(CEasyFile* pFile)
{
    m_centreLink.Read(pFile);
    // Only the id in the record is meaningful; a handle left from before could point to another
    // element, so it is dropped until ResolveParents looks it up.
    m_centreLink.pHandle = nullptr;
    m_pCentre = nullptr;
}

BOOL CPgPtCircleIF::LoadFromStream(CEasyFile* pFile)
{
    CPgCircleIFBase::LoadFromStream(pFile);
    // The centre is read between the circle and its radius parts, exactly where SaveToStream wrote
    // it.
    ReadParentRecord(pFile);
    LoadRadiusParts(pFile);
    return TRUE;
}

BOOL CPgPtCircleIF::SaveToStream(CEasyFile* pFile)
{
    CPgCircleIFBase::SaveToStream(pFile);
    WriteParentRecord(pFile);
    SaveRadiusParts(pFile);
    return TRUE;
}

void CPgPtCircleIF::SaveForCopy(CEasyFile* pFile)
{
    CPgParentRecords<CPgCircleIFBase>::SaveForCopy(pFile);
    SaveRadiusPartsForCopy(pFile);
}

void CPgPtCircleIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgParentRecords<CPgCircleIFBase>::LoadForPaste(pFile, dwFlags);
    LoadRadiusPartsForPaste(pFile, dwFlags);
}

void CPgPtCircleIF::SaveUndoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::SaveUndoState(nRecordKind);
    // The parts follow the circle's own state, and RestoreUndoState tests the same condition, so
    // what is written is also read. The FALSE after the kind marks the undo side; the redo methods
    // pass TRUE.
    if (pg_pt_circle::RecordsPartsForUndo(nRecordKind))
        WritePartStates(nRecordKind, FALSE, FALSE);
}

void CPgPtCircleIF::SaveRedoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::SaveRedoState(nRecordKind);
    if (pg_pt_circle::RecordsPartsForRedo(nRecordKind))
        WritePartStates(nRecordKind, TRUE, FALSE);
}

void CPgPtCircleIF::RestoreUndoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::RestoreUndoState(nRecordKind);
    if (pg_pt_circle::RecordsPartsForUndo(nRecordKind))
        ReadPartStates(nRecordKind, FALSE, FALSE);
}

void CPgPtCircleIF::RestoreRedoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::RestoreRedoState(nRecordKind);
    if (pg_pt_circle::RecordsPartsForRedo(nRecordKind))
        ReadPartStates(nRecordKind, TRUE, FALSE);
}
