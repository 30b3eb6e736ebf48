/*
 * Places, loads, turns and drags the free board point, and hands the drag of an owned point to the
 * figure that owns it. Creation draws an outline at the click and shifts it with the mouse by
 * drawing it twice, once to erase and once at the new place. BeginMove, MoveStep and EndMove look
 * for an owner in the same order, curve, then polygon, then line, and the point shifts itself only
 * when none of them takes the drag. BeginMove has to come first, because it stores the anchor that
 * the later polygon records are computed from.
 */
#include "Pg/board/PgPointIF.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
// FIXME: the board reaches the curve point owners; needs a point-owner interface the board declares.
#include "Pg/shapes/PgCurvePointOwner.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgParentLink.h"
// FIXME: the board reaches the polygons; needs a polygon interface the board declares (vertices and edges for snapping, creation and motion).
#include "Pg/shapes/PgPolygonIFBase.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Exception.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CPgPointIF, CPgPointIFBase)

namespace {

// The option word of a creation record whose extra block is not a pair of axis coordinates.
constexpr LONG kOptionNoAxisPair = 100;
constexpr int kPointFullTurn = 36000;
// Outline mode of a point being placed: the yellow circle.
constexpr int kCreationMarkerMode = 1;

} // namespace

// ---- Creation

void CPgPointIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPointIFBase::InitFromParams(pParams);
    m_nRadius = DefaultRadius();
    // The extra block carries no type, so the option word alone tells whether it can be read as
    // two doubles.
    if (pParams != nullptr && pParams->pExtra != nullptr && pParams->nOption != kOptionNoAxisPair)
        SetAxisPos(static_cast<const double*>(pParams->pExtra));
    SetSelectState(0, TRUE);
    SetEditMode1(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

int CPgPointIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    SetPos(x, y);
    m_nRadius = DefaultRadius();
    // The first MoveCreationOutline erases this drawing; without it that call would leave a stray
    // circle at the click.
    DrawPointMarker(m_pt, GetBoardViewContext(), kCreationMarkerMode);
    return 1;
}

int CPgPointIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    MoveCreationOutline(x, y);
    return 1;
}

int CPgPointIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    MoveCreationOutline(x, y);
    return 1;
}

void CPgPointIF::MoveCreationOutline(int x, int y)
{
    const int nContext = GetBoardViewContext();
    // It must run before SetPos: drawing at the old m_pt is what erases the outline there.
    DrawPointMarker(m_pt, nContext, kCreationMarkerMode);
    SetPos(x, y);
    DrawPointMarker(m_pt, nContext, kCreationMarkerMode);
}

void CPgPointIF::SetAxisPos(const double* pXY)
{
    const CPgCollect* pBoard = GetBoard();
    // NaN or an infinity has no document position, so such a pair leaves the point where it was,
    // as does a missing board.
    if (pBoard == nullptr || !std::isfinite(pXY[0]) || !std::isfinite(pXY[1]))
        return;
    const POINT pt = pBoard->AxisToDocumentRotated(DPOINT{pXY[0], pXY[1]});
    SetPos(pt.x, pt.y);
}

BOOL CPgPointIF::LoadLegacyBody(CEasyFile* pFile, WORD /*wOldClass*/, ULONGLONG /*nEnd*/)
{
    double xy[2] = {0.0, 0.0};
    if (pFile->Read(xy, sizeof(xy)) != sizeof(xy))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    SetAxisPos(xy);
    // A damaged negative size gives a point without a disc.
    SetRadius(std::max(0, HundredthsMmToDocUnits(pFile->ReadLong())));
    m_fillStyle = SFillStyle(0, 0, 0, 0);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    SetEditMode2(TRUE);
    return TRUE;
}

// ---- Dependencies

CPgBase* CPgPointIF::OwnerElement() const
{
    return PgOwnerElement(this);
}

BOOL CPgPointIF::DependsOn(LONG nId) const
{
    return PgOwnerDependsOn(this, nId);
}

// ---- Rotating and scaling

void CPgPointIF::RotateBy(int nAngle, int cx, int cy)
{
    // The remainder keeps the sign of nAngle, so a negative one is lifted by a full turn: -9000
    // stays -9000, becomes 27000, and 27000 * pi / 18000 is 1.5 pi radians.
    int nReduced = nAngle % kPointFullTurn;
    if (nReduced < 0)
        nReduced += kPointFullTurn;
    POINT pt = m_pt;
    RotatePointInt(&pt, POINT{cx, cy}, m_pt, nReduced * std::numbers::pi / 18000.0);
    SetPos(pt.x, pt.y);
}

// Works from the anchor set by BeginScale and not from the current position, so repeated calls
// during one rescale do not add up their rounding.
void CPgPointIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    (void)ScaleAnchorByRects(rcSource, rcTarget);
}

// ---- Moving and reshaping

CPgInterface* CPgPointIF::OwnerCurve() const
{
    CPgBase* pOwner = OwnerElement();
    auto* pCurve = pOwner != nullptr ? dynamic_cast<CPgCurvePointOwner*>(pOwner->GetImpl()) : nullptr;
    // A curve that does not grab this handle counts as no curve, and the callers go on to the
    // other owners.
    return pCurve != nullptr && pCurve->GrabControlPoint(GetHandle()) ? pOwner->GetImpl() : nullptr;
}

CPgLineIFBase* CPgPointIF::OwnerLine() const
{
    CPgBase* pOwner = OwnerElement();
    return pOwner != nullptr && pOwner->GetImpl()->GetFamilyId() == kPgLineFamily ? dynamic_cast<CPgLineIFBase*>(pOwner->GetImpl())
                                                                                   : nullptr;
}

CPgPolygonIFBase* CPgPointIF::OwnerPolygon() const
{
    CPgBase* pOwner = OwnerElement();
    if (pOwner == nullptr)
        return nullptr;
    const int nFamily = pOwner->GetImpl()->GetFamilyId();
    return nFamily == kPgFamilyPolygon || nFamily == kPgFamilyTriangle || nFamily == kPgFamilyRectangle
               ? dynamic_cast<CPgPolygonIFBase*>(pOwner->GetImpl())
               : nullptr;
}

// The hit code of the owning line's end this point is; 0 when it is neither.
int CPgPointIF::EndCodeInLine(const CPgLineIFBase* pLine) const
{
    // The start is tested first, so a handle that is both ends counts as the start.
    if (pLine->GetStartPoint() == GetHandle())
        return kPgLineHitStart;
    return pLine->GetEndPoint() == GetHandle() ? kPgLineHitEnd : 0;
}

// The drag as the owning figure takes it: the points at the anchor moved by the whole offset.
PgDragRecord CPgPointIF::RecordForOwner(const PgDragRecord* pRecord) const
{
    PgDragRecord record = *pRecord;
    // Anchor plus total offset, not a sum of steps: anchor (100, 50) and total (30, -10) give
    // (130, 40) for both positions. The sum is made in 64 bits and then saturated, so a far drag
    // cannot overflow.
    record.ptPrevious = record.ptCurrent = POINT{PgSaturate(static_cast<long long>(m_ptAnchor.x) + pRecord->szTotal.cx),
                                                 PgSaturate(static_cast<long long>(m_ptAnchor.y) + pRecord->szTotal.cy)};
    return record;
}

void CPgPointIF::BeginMove(PgDragRecord* pRecord)
{
    m_ptAnchor = m_pt;
    if (CPgInterface* pCurve = OwnerCurve()) {
        pCurve->BeginReshape(pRecord);
        return;
    }
    if (CPgPolygonIFBase* pPolygon = OwnerPolygon()) {
        PgDragRecord record = *pRecord;
        record.ptStart = record.ptPrevious = record.ptCurrent = m_ptAnchor;
        if (const int nIndex = pPolygon->IndexOfVertex(GetHandle()); nIndex >= 0)
            pPolygon->SetHitCode(nIndex);
        pPolygon->BeginReshape(&record);
        return;
    }
    CPgLineIFBase* pLine = OwnerLine();
    if (pLine == nullptr || !IsEditMode1())
        return;
    const int nCode = EndCodeInLine(pLine);
    if (nCode == 0)
        return;
    // The hit code tells the line which end moves, so it is set before the reshape begins; EndMove
    // puts it back to -1.
    pLine->SetHitCode(nCode);
    pLine->BeginReshape(pRecord);
}

void CPgPointIF::MoveStep(PgDragRecord* pRecord)
{
    if (CPgInterface* pCurve = OwnerCurve()) {
        pCurve->ReshapeStep(pRecord);
        return;
    }
    if (CPgPolygonIFBase* pPolygon = OwnerPolygon()) {
        PgDragRecord record = RecordForOwner(pRecord);
        pPolygon->ReshapeStep(&record);
        return;
    }
    // A line owner outside edit mode 1 falls through, and the point then moves by itself.
    if (CPgLineIFBase* pLine = OwnerLine(); pLine != nullptr && IsEditMode1()) {
        if (EndCodeInLine(pLine) != 0)
            pLine->ReshapeStep(pRecord);
        return;
    }
    OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
}

void CPgPointIF::EndMove(PgDragRecord* pRecord)
{
    if (CPgInterface* pCurve = OwnerCurve()) {
        pCurve->EndReshape(pRecord);
        pCurve->SetHitCode(-1);
        return;
    }
    if (CPgPolygonIFBase* pPolygon = OwnerPolygon()) {
        PgDragRecord record = RecordForOwner(pRecord);
        pPolygon->EndReshape(&record);
        pPolygon->SetHitCode(-1);
        return;
    }
    CPgLineIFBase* pLine = OwnerLine();
    if (pLine == nullptr || !IsEditMode1() || EndCodeInLine(pLine) == 0)
        return;
    pLine->EndReshape(pRecord);
    pLine->SetHitCode(-1);
}

// Dragging the point's handle is the same as moving it, but only in a draggable mode; otherwise
// the three reshape calls do nothing.
void CPgPointIF::BeginReshape(PgDragRecord* pRecord)
{
    if (IsDraggableMode())
        BeginMove(pRecord);
}

void CPgPointIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (IsDraggableMode())
        MoveStep(pRecord);
}

void CPgPointIF::EndReshape(PgDragRecord* pRecord)
{
    if (IsDraggableMode())
        EndMove(pRecord);
}
