/*
 * Builds three kinds of constructed line from parent elements: a perpendicular through a point, a
 * parallel through a point, and the piece that joins a height's end to the nearer end of its base.
 * The first two own two hidden carrier points and visible ends that slide between them. Parents
 * fix the carrier, each end keeps a ratio along it, and a recompute moves the carrier first and
 * the ends after it. The third owns no points and only borrows handles from its parents. After a
 * record is read, ResolveParents must run before the parent handles can be relied on.
 */
#include "Pg/board/PgPerpendicularLines.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/PgRounding.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgPtLineHeightIF, CPgConstructionLineIF)
IMPLEMENT_DYNCREATE(CPgParallelLineIF, CPgConstructionLineIF)
IMPLEMENT_DYNCREATE(CPgHeightCompleteLineIF, CPgConstructionLineIF)

namespace pg_perpendicular {

constexpr UINT kIdsPerpendicular = 35773;
constexpr UINT kIdsParallel = 35772;
constexpr UINT kIdsHeightComplete = 35771;
constexpr WORD kFreePointClass = 10101;
constexpr WORD kPerpendicularPointOnLineClass = 10102;
constexpr LONG kPerpendicularTwoPointMode = 1;
// How far from the parent line's segment the point may lie and still count as on it, which decides
// whether the perpendicular gets two own ends.
constexpr int kOnSegmentTolerance = 34;
constexpr BYTE kCompleteLineDash = 7;
// Base distances of this many document units or less count as this many.
constexpr double kLeastBaseDistance = 100.0;
// Interpolation factor for the parallel's carrier. With a start at 0 and an end at 100, the
// carrier points fall at 300 and -300, which leaves the ends room to slide both ways.
constexpr double kCarrierBeyond = 3.0;

// Serves all three classes, whatever its name says: it gives the line behind a handle, or null
// when the handle is null or its element is not a line. Callers must test the result.
const CPgLineIFBase* PerpendicularLineOf(const CPgBase* pHandle)
{
    return pHandle != nullptr ? dynamic_cast<const CPgLineIFBase*>(pHandle->GetImpl()) : nullptr;
}

CPgPtOnLineIF* OnLine(CPgBase* pHandle)
{
    return pHandle != nullptr ? dynamic_cast<CPgPtOnLineIF*>(pHandle->GetImpl()) : nullptr;
}

// Stores the end's present position as its ratio on the carrier. Call it after an end has been
// placed directly and before the next recompute; a handle that is not a point on a line is passed
// over.
void UpdateRatioOf(CPgBase* pHandle)
{
    if (CPgPtOnLineIF* pPoint = OnLine(pHandle)) {
        pPoint->UpdateRatio();
        pPoint->RecomputeBoundRect();
    }
}

void RecomputeOf(CPgBase* pHandle)
{
    if (pHandle != nullptr && pHandle->GetImpl() != nullptr)
        pHandle->GetImpl()->Recompute();
}

void OffsetOf(CPgBase* pHandle, SIZE sz)
{
    if (CPgPointIFBase* pPoint = PgPointOf(pHandle))
        pPoint->OffsetPos(sz.cx, sz.cy);
}

// The point of the line a-b that the pointer's place stands for.
POINT PerpendicularOnLineAt(POINT a, POINT b, POINT p)
{
    DPOINT pt;
    PointOnLineAtCoordinate(&pt, PgToDouble(a), PgToDouble(b), PgToDouble(p));
    return PgToDocument(pt);
}

void WriteReserved(CEasyFile* pFile, const BYTE* pReserved)
{
    pFile->Write(pReserved, 8);
}

void ReadReserved(CEasyFile* pFile, BYTE* pReserved)
{
    // A short read throws, so a truncated record cannot leave the eight bytes partly filled.
    if (pFile->Read(pReserved, 8) != 8)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

} // namespace pg_perpendicular

using namespace pg_perpendicular;

// ---- Perpendicular

BOOL CPgPtLineHeightIF::Foot(POINT* pFoot) const
{
    // Both parents are checked before anything is written, so on FALSE the caller's point keeps
    // the value it had.
    const CPgLineIFBase* pLine = PerpendicularLineOf(m_line.pHandle);
    if (pLine == nullptr || PgPointOf(m_point.pHandle) == nullptr)
        return FALSE;
    DPOINT f;
    PerpendicularFoot(&f, PgToDouble(PosOf(m_point.pHandle)), PgToDouble(pLine->Point1()), PgToDouble(pLine->Point2()));
    *pFoot = PgToDocument(f);
    return TRUE;
}

// The direction runs from the foot to the farther end of the line, so that a foot on an end
// still has one; the signs keep carrier point 1 on one side wherever the foot falls.
void CPgPtLineHeightIF::PlaceCarriers(POINT ptFoot, int nHalf)
{
    const CPgLineIFBase* pLine = PerpendicularLineOf(m_line.pHandle);
    if (pLine == nullptr)
        return;
    const POINT a = pLine->Point1();
    const POINT b = pLine->Point2();
    POINT c1, c2;
    // The two branches look along the line in opposite directions, so the offset signs are swapped
    // to match. With a at (0,0) and b at (100,0), a foot at (80,0) looks towards a and uses +nHalf
    // for point 1; a foot at (20,0) looks towards b and uses -nHalf. Both put point 1 on the same
    // side. Without the swap the carrier would turn over, and the ends with it, as the foot passed
    // the middle.
    if (PointDistance(b, ptFoot) < PointDistance(a, ptFoot)) {
        PerpendicularOffsetAtStart(ptFoot, a, nHalf, &c1);
        PerpendicularOffsetAtStart(ptFoot, a, -nHalf, &c2);
    } else {
        PerpendicularOffsetAtStart(ptFoot, b, -nHalf, &c1);
        PerpendicularOffsetAtStart(ptFoot, b, nHalf, &c2);
    }
    SetPointPos(m_pCarrier1, c1);
    SetPointPos(m_pCarrier2, c2);
}

void CPgPtLineHeightIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgLineIFBase::InitFromParams(pParams);
    CPgBase* pPoint = nullptr;
    CPgBase* pLine = nullptr;
    PgSplitPointAndOther(pParams, &pPoint, &pLine);
    m_point.Set(pPoint);
    m_line.Set(pLine);
    // Own points from an earlier set-up go first, because the handles are overwritten below.
    DeleteOwnedPoints();
    POINT f = {0, 0};
    (void)Foot(&f);
    m_pCarrier1 = NewHiddenPoint();
    m_pCarrier2 = NewHiddenPoint();
    PlaceCarriers(f, kPgCarrierHalfLength);
    const POINT p = PosOf(pPoint);
    m_pEnd = NewOwnedPointFrom(kPerpendicularPointOnLineClass, kPerpendicularTwoPointMode, {m_pCarrier1, m_pCarrier2}, p);
    PointOf(m_pEnd)->SetRadius(0);
    m_pEnd->GetImpl()->SetEditMode3(TRUE);
    const CPgLineIFBase* pParentLine = PerpendicularLineOf(pLine);
    // A point on the line has no distance to its foot, so a segment from point to foot would have
    // no length. In that case both ends become own points on the carrier; otherwise the start is
    // the parent point itself and only the end is owned.
    const BOOL bOnSegment = pParentLine != nullptr &&
                            IsPointNearSegment(pParentLine->Point1(), pParentLine->Point2(), p, 0, kOnSegmentTolerance);
    if (bOnSegment) {
        m_nStartsAtPoint = 0;
        SetPointPos(m_pEnd, PosOf(m_pCarrier2));
        m_pStart = NewOwnedPointFrom(kPerpendicularPointOnLineClass, kPerpendicularTwoPointMode, {m_pCarrier1, m_pCarrier2}, p);
        PointOf(m_pStart)->SetRadius(0);
        m_pStart->GetImpl()->SetEditMode3(TRUE);
        // Without an option the line spans the whole carrier, from point 1 to point 2. With one it
        // starts at the foot.
        SetPointPos(m_pStart, pParams->nOption != 0 ? f : PosOf(m_pCarrier1));
        UpdateRatioOf(m_pStart);
    } else {
        m_nStartsAtPoint = 1;
        SetPointPos(m_pEnd, f);
        // Borrowed, not owned: GetOwnedPoints leaves the start out while m_nStartsAtPoint is 1,
        // and that flag must always agree with whose point this is.
        m_pStart = pPoint;
    }
    if (pParams->nOption == 1)
        SetPointPos(m_pEnd, PerpendicularOnLineAt(Point1(), Point2(), pParams->ptClick));
    // The ratio has to be taken from the chosen place before Recompute, which lays the carrier
    // again and recomputes the end on it.
    UpdateRatioOf(m_pEnd);
    Recompute();
    SetSelectState(0, FALSE);
    SetEditMode3(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPtLineHeightIF::DependsOn(LONG nId) const
{
    // The direct ids are compared before either parent's own chain is walked, so the plain cases
    // are answered cheaply.
    if (m_point.nId == nId || m_line.nId == nId)
        return TRUE;
    if (m_pEnd != nullptr && m_pEnd->GetObjectId() == nId)
        return TRUE;
    if (m_nStartsAtPoint == 0 && m_pStart != nullptr && m_pStart->GetObjectId() == nId)
        return TRUE;
    if (m_point.IsOrBuiltOn(nId) || m_line.IsOrBuiltOn(nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

void CPgPtLineHeightIF::Recompute()
{
    POINT f;
    // With a parent unresolved the line stays where it last was.
    if (!Foot(&f))
        return;
    // The carrier must be in place before the ends are recomputed, since they lie on it. A start
    // that is the parent point is left alone; it is not this line's to move.
    PlaceCarriers(f, kPgCarrierHalfLength);
    RecomputeOf(m_pEnd);
    if (m_nStartsAtPoint == 0)
        RecomputeOf(m_pStart);
    RecomputeBoundRect();
}

BOOL CPgPtLineHeightIF::ResolveParents()
{
    BOOL bFound = m_line.Resolve(GetBoard());
    // Resolve stands to the left of && so that it runs even when the line was not found; the other
    // way round, one missing parent would leave the rest unresolved.
    bFound = m_point.Resolve(GetBoard()) && bFound;
    // The borrowed start is not stored as a handle, so it is taken again from the point's link
    // once that is resolved.
    if (m_nStartsAtPoint == 1)
        m_pStart = m_point.pHandle;
    return ResolveOwnedPoints() && bFound;
}

void CPgPtLineHeightIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(kIdsPerpendicular);
}

void CPgPtLineHeightIF::BeginScale()
{
    // Each ScaleByRects starts from these saved positions, not from the last step's result, so
    // rounding does not build up during a drag.
    m_ptScale1 = PosOf(m_pCarrier1);
    m_ptScale2 = PosOf(m_pCarrier2);
}

void CPgPtLineHeightIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    const int nSourceWidth = rcSource.right - rcSource.left;
    if (nSourceWidth == 0)
        return;
    // The width ratio serves both axes, so the carrier keeps its direction. From a source 200 wide
    // to a target 300 wide, m is 1.5, and a point 40 right of the source's left edge lands 60
    // right of the target's.
    const double m = static_cast<double>(rcTarget.right - rcTarget.left) / nSourceWidth;
    auto scaled = [&](POINT pt) {
        return POINT{rcTarget.left + RoundToInt(m * (pt.x - rcSource.left)), rcTarget.top + RoundToInt(m * (pt.y - rcSource.top))};
    };
    SetPointPos(m_pCarrier1, scaled(m_ptScale1));
    SetPointPos(m_pCarrier2, scaled(m_ptScale2));
    POINT f;
    // The carrier is squared up on the parents' foot again, with the scaled distance to point 1 as
    // its half length. That length lasts until the next Recompute, which goes back to
    // kPgCarrierHalfLength.
    if (Foot(&f))
        PlaceCarriers(f, TruncToInt(PointDistance(f, PosOf(m_pCarrier1))));
    if (m_nStartsAtPoint == 0)
        RecomputeOf(m_pStart);
    RecomputeOf(m_pEnd);
    RecomputeBoundRect();
}

void CPgPtLineHeightIF::MoveStep(PgDragRecord* pRecord)
{
    OffsetOf(m_pEnd, pRecord->szStep);
    // Only own points are shifted. Ends and carrier move by the same step, so the ratios stay true
    // without an update.
    if (m_nStartsAtPoint == 0)
        OffsetOf(m_pStart, pRecord->szStep);
    OffsetOf(m_pCarrier1, pRecord->szStep);
    OffsetOf(m_pCarrier2, pRecord->szStep);
    RecomputeBoundRect();
}

void CPgPtLineHeightIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nCode = GetHitCode();
    // The start is the parent point here, so it cannot be slid along the carrier.
    if (nCode == kPgLineHitStart && m_nStartsAtPoint == 1) {
        RecomputeBoundRect();
        return;
    }
    if (nCode != kPgLineHitStart && nCode != kPgLineHitEnd)
        return;
    CPgBase* pGrabbed = nCode == kPgLineHitStart ? m_pStart : m_pEnd;
    // The pointer is brought onto the carrier, so the line keeps its direction while its length
    // changes. The ratio is not stored until EndReshape.
    SetPointPos(pGrabbed, PerpendicularOnLineAt(PosOf(m_pCarrier1), PosOf(m_pCarrier2), pRecord->ptCurrent));
    RecomputeBoundRect();
}

void CPgPtLineHeightIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    if (m_nStartsAtPoint == 0)
        UpdateRatioOf(m_pStart);
    UpdateRatioOf(m_pEnd);
    RecomputeBoundRect();
}

int CPgPtLineHeightIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    return HitTestEnds(pt, m_nStartsAtPoint == 0);
}

int CPgPtLineHeightIF::GetOwnedPoints(OwnedPoint* pOut)
{
    pOut[0] = {&m_pCarrier1, kFreePointClass};
    pOut[1] = {&m_pCarrier2, kFreePointClass};
    pOut[2] = {&m_pEnd, kPerpendicularPointOnLineClass};
    // The start comes last so that a count of three leaves it out when it belongs to the parent.
    // The caller's array needs room for four.
    if (m_nStartsAtPoint != 0)
        return 3;
    pOut[3] = {&m_pStart, kPerpendicularPointOnLineClass};
    return 4;
}

void CPgPtLineHeightIF::WriteFields(CEasyFile* pFile, int nRecordKind) const
{
    // A change record carries neither links nor the start flag; ReadFields makes the same test and
    // must read in the same order.
    if (nRecordKind == kUndoKindChanged)
        return;
    m_line.Write(pFile);
    m_point.Write(pFile);
    pFile->WriteLong(m_nStartsAtPoint);
}

void CPgPtLineHeightIF::ReadFields(CEasyFile* pFile, int nRecordKind)
{
    if (nRecordKind == kUndoKindChanged)
        return;
    m_line.Read(pFile);
    m_point.Read(pFile);
    // Any value but 1 stands for two own ends; the start is never left unset.
    m_nStartsAtPoint = pFile->ReadLong() == 1 ? 1 : 0;
    // Drops the handle held before the read; ResolveParents sets it from the parent point.
    if (m_nStartsAtPoint == 1)
        m_pStart = nullptr;
}

// ---- Parallel

// The segment through the point, parallel to the line and as long, centred on the point.
BOOL CPgParallelLineIF::SegmentFromParents(POINT* pStart, POINT* pEnd) const
{
    const CPgLineIFBase* pLine = PerpendicularLineOf(m_line.pHandle);
    if (pLine == nullptr || PgPointOf(m_point.pHandle) == nullptr)
        return FALSE;
    POINT s1, s2;
    // Both ends are pushed off the line by the same offset, and the copy is then shifted so its
    // middle meets the point, which cancels the offset. For a line from (0,0) to (400,0) and a
    // point at (100,300), the result runs from (-100,300) to (300,300).
    PerpendicularOffsetAtStart(pLine->Point1(), pLine->Point2(), kPgCarrierHalfLength, &s1);
    PerpendicularOffsetAtEnd(pLine->Point1(), pLine->Point2(), kPgCarrierHalfLength, &s2);
    DPOINT mid;
    InterpolatePoint(&mid, PgToDouble(s1), PgToDouble(s2), 0.5);
    const POINT m = PgToDocument(mid);
    const POINT p = PosOf(m_point.pHandle);
    *pStart = POINT{s1.x + p.x - m.x, s1.y + p.y - m.y};
    *pEnd = POINT{s2.x + p.x - m.x, s2.y + p.y - m.y};
    return TRUE;
}

void CPgParallelLineIF::PlaceCarrierAlong(POINT ptStart, POINT ptEnd)
{
    DPOINT c;
    InterpolatePoint(&c, PgToDouble(ptStart), PgToDouble(ptEnd), kCarrierBeyond);
    SetPointPos(m_pCarrier1, PgToDocument(c));
    InterpolatePoint(&c, PgToDouble(ptStart), PgToDouble(ptEnd), -kCarrierBeyond);
    SetPointPos(m_pCarrier2, PgToDocument(c));
}

void CPgParallelLineIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgLineIFBase::InitFromParams(pParams);
    CPgBase* pPoint = nullptr;
    CPgBase* pLine = nullptr;
    PgSplitPointAndOther(pParams, &pPoint, &pLine);
    m_point.Set(pPoint);
    m_line.Set(pLine);
    DeleteOwnedPoints();
    m_pCarrier1 = NewHiddenPoint();
    m_pCarrier2 = NewHiddenPoint();
    // The position given here is only a placeholder, replaced below as soon as the parents yield a
    // segment.
    for (CPgBase** ppEnd : {&m_pStart, &m_pEnd}) {
        *ppEnd = NewOwnedPointFrom(kPerpendicularPointOnLineClass, kPerpendicularTwoPointMode, {m_pCarrier1, m_pCarrier2}, POINT{100, 100});
        (*ppEnd)->GetImpl()->SetEditMode3(TRUE);
        PointOf(*ppEnd)->SetRadius(0);
    }
    POINT start, end;
    if (SegmentFromParents(&start, &end)) {
        SetPointPos(m_pStart, start);
        SetPointPos(m_pEnd, end);
        // The carrier is derived from the full centred segment, so it must be laid before the
        // click option moves the ends along it.
        PlaceCarrierAlong(start, end);
        if (pParams->nThird == 1) {
            SetPointPos(m_pEnd, PerpendicularOnLineAt(PosOf(m_pCarrier1), PosOf(m_pCarrier2), pParams->ptClick));
            SetPointPos(m_pStart, PosOf(pPoint));
        }
    }
    UpdateRatioOf(m_pStart);
    UpdateRatioOf(m_pEnd);
    // Records the ends as already seen; otherwise the first Recompute would take them for ends
    // moved by hand and skip the parents.
    TakeLastPositions();
    RecomputeBoundRect();
    SetSelectState(0, FALSE);
    SetEditMode2(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
}

void CPgParallelLineIF::TakeLastPositions()
{
    m_ptLastStart = PosOf(m_pStart);
    m_ptLastEnd = PosOf(m_pEnd);
}

BOOL CPgParallelLineIF::DependsOn(LONG nId) const
{
    if (m_point.nId == nId || m_line.nId == nId)
        return TRUE;
    for (const CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (pEnd != nullptr && pEnd->GetObjectId() == nId)
            return TRUE;
    }
    if (m_point.IsOrBuiltOn(nId) || m_line.IsOrBuiltOn(nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

void CPgParallelLineIF::FollowMovedEnd(CPgBase* pEnd, POINT* pLast)
{
    *pLast = PosOf(pEnd);
    // With the new ratio stored, the next rebuild from the parents keeps the end at its moved
    // place on the carrier instead of returning it to the old one.
    UpdateRatioOf(pEnd);
    RecomputeBoundRect();
}

// An end moved on its own is only recorded, with its new ratio; the carrier is rebuilt from the
// parents at the next recompute.
void CPgParallelLineIF::Recompute()
{
    const POINT ptStart = PosOf(m_pStart);
    const POINT ptEnd = PosOf(m_pEnd);
    // A difference from the last recorded position means the end was moved directly. One end is
    // handled per call: if both have moved, the start is taken now and the end at the next
    // Recompute.
    if (ptStart.x != m_ptLastStart.x || ptStart.y != m_ptLastStart.y) {
        FollowMovedEnd(m_pStart, &m_ptLastStart);
        return;
    }
    if (ptEnd.x != m_ptLastEnd.x || ptEnd.y != m_ptLastEnd.y) {
        FollowMovedEnd(m_pEnd, &m_ptLastEnd);
        return;
    }
    POINT start, end;
    if (!SegmentFromParents(&start, &end))
        return;
    PlaceCarrierAlong(start, end);
    RecomputeOf(m_pStart);
    RecomputeOf(m_pEnd);
    // The ends have just been moved by the rebuild itself, so the record must follow, or the next
    // call would mistake that for a move by hand.
    TakeLastPositions();
    RecomputeBoundRect();
}

BOOL CPgParallelLineIF::ResolveParents()
{
    BOOL bFound = m_line.Resolve(GetBoard());
    bFound = m_point.Resolve(GetBoard()) && bFound;
    bFound = ResolveOwnedPoints() && bFound;
    // Must follow ResolveOwnedPoints, since it reads positions through the end handles found
    // there.
    TakeLastPositions();
    return bFound;
}

void CPgParallelLineIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(kIdsParallel);
}

void CPgParallelLineIF::MoveStep(PgDragRecord* pRecord)
{
    for (CPgBase* pHandle : {m_pCarrier1, m_pCarrier2, m_pStart, m_pEnd})
        OffsetOf(pHandle, pRecord->szStep);
    TakeLastPositions();
    RecomputeBoundRect();
}

void CPgParallelLineIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nCode = GetHitCode();
    if (nCode != kPgLineHitStart && nCode != kPgLineHitEnd)
        return;
    CPgBase* pGrabbed = nCode == kPgLineHitStart ? m_pStart : m_pEnd;
    SetPointPos(pGrabbed, PerpendicularOnLineAt(PosOf(m_pCarrier1), PosOf(m_pCarrier2), pRecord->ptCurrent));
    RecomputeBoundRect();
    // Unlike the perpendicular, the ratios are stored at every step, and the grabbed end's last
    // position with them, so a Recompute during the drag does not see a moved end.
    UpdateRatioOf(m_pStart);
    UpdateRatioOf(m_pEnd);
    (nCode == kPgLineHitStart ? m_ptLastStart : m_ptLastEnd) = PosOf(pGrabbed);
    RecomputeBoundRect();
}

int CPgParallelLineIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    return HitTestEnds(pt, TRUE);
}

int CPgParallelLineIF::GetOwnedPoints(OwnedPoint* pOut)
{
    pOut[0] = {&m_pCarrier1, kFreePointClass};
    pOut[1] = {&m_pCarrier2, kFreePointClass};
    pOut[2] = {&m_pStart, kPerpendicularPointOnLineClass};
    pOut[3] = {&m_pEnd, kPerpendicularPointOnLineClass};
    return 4;
}

void CPgParallelLineIF::WriteFields(CEasyFile* pFile, int nRecordKind) const
{
    if (nRecordKind != kUndoKindChanged) {
        m_line.Write(pFile);
        m_point.Write(pFile);
    }
    WriteReserved(pFile, m_reserved);
}

void CPgParallelLineIF::ReadFields(CEasyFile* pFile, int nRecordKind)
{
    if (nRecordKind != kUndoKindChanged) {
        m_line.Read(pFile);
        m_point.Read(pFile);
    }
    // The reserved bytes are in every kind of record, the links only in those that are not change
    // records; WriteFields keeps the same layout.
    ReadReserved(pFile, m_reserved);
}

// ---- Height complete line

const CPgLineIFBase* CPgHeightCompleteLineIF::Height() const
{
    return PerpendicularLineOf(m_height.pHandle);
}

const CPgLineIFBase* CPgHeightCompleteLineIF::BaseLine() const
{
    return PerpendicularLineOf(m_baseLine.pHandle);
}

void CPgHeightCompleteLineIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgLineIFBase::InitFromParams(pParams);
    m_lineStyle.byDashType = kCompleteLineDash;
    m_nBaseByPoints = pParams->nOption == 1 ? 1 : 0;
    m_height.Set(PgParentAt(pParams, 0));
    // Links the chosen mode does not use keep the id 0. The ones in use are set just below.
    m_baseA.nId = m_baseB.nId = m_baseLine.nId = 0;
    if (m_nBaseByPoints == 1) {
        m_baseA.Set(PgParentAt(pParams, 1));
        m_baseB.Set(PgParentAt(pParams, 2));
    } else {
        m_baseLine.Set(PgParentAt(pParams, 1));
    }
    SetSelectState(0, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    Recompute();
}

BOOL CPgHeightCompleteLineIF::DependsOn(LONG nId) const
{
    if (m_height.IsOrBuiltOn(nId))
        return TRUE;
    // Only the links of the current mode are asked. The second end's id is compared before the
    // first end's chain is walked.
    if (m_nBaseByPoints == 0 ? m_baseLine.nId == nId : (m_baseA.nId == nId || m_baseB.nId == nId || m_baseA.IsOrBuiltOn(nId)))
        return TRUE;
    if (m_nBaseByPoints == 0 ? m_baseLine.IsOrBuiltOn(nId) : m_baseB.IsOrBuiltOn(nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

void CPgHeightCompleteLineIF::Recompute()
{
    const CPgLineIFBase* pHeight = Height();
    const CPgLineIFBase* pBase = BaseLine();
    CPgBase* pA = m_nBaseByPoints == 1 ? m_baseA.pHandle : (pBase != nullptr ? pBase->GetStartPoint() : nullptr);
    CPgBase* pB = m_nBaseByPoints == 1 ? m_baseB.pHandle : (pBase != nullptr ? pBase->GetEndPoint() : nullptr);
    if (pHeight == nullptr || PointOf(pA) == nullptr || PointOf(pB) == nullptr)
        return;
    const POINT a = PosOf(pA);
    const POINT b = PosOf(pB);
    DPOINT foot;
    // The height's first point is dropped onto the base. This foot only decides whether a piece is
    // needed and towards which end; the piece itself starts at the height's end point.
    PerpendicularFoot(&foot, PgToDouble(pHeight->Point1()), PgToDouble(a), PgToDouble(b));
    const POINT f = PgToDocument(foot);
    auto least = [](double d) { return d <= kLeastBaseDistance ? kLeastBaseDistance : d; };
    const double dAF = least(PointDistance(a, f));
    const double dBF = least(PointDistance(b, f));
    const double dAB = least(PointDistance(a, b));
    m_pStart = pHeight->GetEndPoint();
    // The foot lies outside the base when it is farther from one end than the base is long. For a
    // base from 0 to 400 and a foot at 600, the distances are 600 and 200, so the piece runs to b.
    // A foot at 300 gives 300 and 100, and both ends become the same point, a piece of no length.
    // The least distance hides tiny overshoots: a base of 60 with a foot at 90 compares 100 with
    // 100 and draws nothing.
    if (dAB < std::max(dAF, dBF))
        m_pEnd = dAF <= dBF ? pA : pB;
    else
        m_pEnd = pHeight->GetEndPoint();
    RecomputeBoundRect();
}

BOOL CPgHeightCompleteLineIF::ResolveParents()
{
    BOOL bFound = m_height.Resolve(GetBoard());
    if (m_nBaseByPoints == 1) {
        bFound = m_baseA.Resolve(GetBoard()) && bFound;
        bFound = m_baseB.Resolve(GetBoard()) && bFound;
    } else {
        bFound = m_baseLine.Resolve(GetBoard()) && bFound;
    }
    // The ends are borrowed from the parents, so they can be chosen only after the links are
    // resolved.
    Recompute();
    return bFound;
}

void CPgHeightCompleteLineIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(kIdsHeightComplete);
}

int CPgHeightCompleteLineIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    // The ends are null between reading a record and a successful Recompute, so this test must
    // come before their positions are used.
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return SetHitCode(kPgHitMiss);
    const POINT s = Point1();
    const POINT e = Point2();
    if (s.x == e.x && s.y == e.y)
        return kPgHitMiss;
    if (HitTestLine(pt) == kPgHitMiss)
        return SetHitCode(kPgHitMiss);
    return SetHitCode(-1);
}

void CPgHeightCompleteLineIF::WriteFields(CEasyFile* pFile, int nRecordKind) const
{
    if (nRecordKind == kUndoKindChanged)
        return;
    m_height.Write(pFile);
    pFile->WriteLong(m_nBaseByPoints);
    // All three base links are written in either mode, so the record's layout does not depend on
    // m_nBaseByPoints.
    m_baseA.Write(pFile);
    m_baseB.Write(pFile);
    m_baseLine.Write(pFile);
}

void CPgHeightCompleteLineIF::ReadFields(CEasyFile* pFile, int nRecordKind)
{
    if (nRecordKind == kUndoKindChanged)
        return;
    m_height.Read(pFile);
    m_nBaseByPoints = pFile->ReadLong() == 1 ? 1 : 0;
    m_baseA.Read(pFile);
    m_baseB.Read(pFile);
    m_baseLine.Read(pFile);
    // These handles belong to parents that may no longer be the same after the read; Recompute
    // picks them again.
    m_pStart = m_pEnd = nullptr;
}

void CPgHeightCompleteLineIF::AfterRecordRead()
{
    // After a full load the height has no handle yet, and the ends wait for ResolveParents.
    if (Height() != nullptr)
        Recompute();
}
