/*
 * Maintains the small square that marks the right angle where a perpendicular meets its base. The
 * base comes either from a line element or from two points, and LocateFoot turns the parents into
 * a frame of ends A and B, foot F and a point P on the perpendicular. PlaceCorners derives three
 * corners from that frame, the size m_dSize and the side m_nSide, and Recompute may switch the
 * side when the figure would cut through the square. Parents are links whose handles do not
 * survive a record, so they have to be resolved on the board before the geometry means anything.
 */
#include "Pg/shapes/PgHeightLineFootIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/shapes/PgAngleFlagIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/FillStyle.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgHeightLineFootIF, CPgInterface)

namespace pg_height_foot {

constexpr UINT kIdsName = 35821;
constexpr double kOnBase = 10.0;      // a perpendicular end this near the base lies on it
constexpr double kLeastDistance = 100.0;
constexpr int kCornerTolerance = 51;
constexpr int kLegTolerance = 34;
constexpr int kHandlePixels = 8;
// Creation option and stored mode for a base given by two points; other values mean a base line.
constexpr LONG kModePoints = 1;
// A square larger than the coordinate reach comes only from a damaged record.
constexpr double kMostSize = 1e7;

DPOINT D(POINT pt)
{
    return DPOINT{static_cast<double>(pt.x), static_cast<double>(pt.y)};
}

// Each coordinate plus 0.5 and truncated toward zero.
POINT Truncated(DPOINT pt)
{
    // The cut towards zero treats the signs differently: 3.7 becomes 4.2 and gives 4, while -3.7
    // becomes -3.2 and gives -3.
    return POINT{PgClampCoordinate(TruncToInt(pt.x + 0.5)), PgClampCoordinate(TruncToInt(pt.y + 0.5))};
}

POINT PositionOf(const CPgBase* pHandle)
{
    // A handle that is null or not a point yields the origin. Two missing base ends therefore
    // coincide, which LocateFoot reports as having no base.
    const CPgPointIFBase* pPoint = PgPointOf(pHandle);
    return pPoint != nullptr ? pPoint->Pos() : POINT{0, 0};
}

// The point at the distance from the origin towards the target, whose distance is given.
POINT Toward(POINT ptFrom, POINT ptTo, double dDistance, double dLength)
{
    // A length of zero gives a factor of zero, so the result is the starting point and nothing is
    // divided by zero. From (0, 0) to (300, 400) with length 500 and distance 100, the factor is
    // 0.2 and the point (60, 80).
    const double k = dLength > 0.0 ? dDistance / dLength : 0.0;
    return Truncated(DPOINT{ptFrom.x + (ptTo.x - ptFrom.x) * k, ptFrom.y + (ptTo.y - ptFrom.y) * k});
}

POINT Plus(POINT a, POINT b, POINT c)   // a + b - c
{
    // The sum is formed in long long so that it cannot overflow a LONG before it is saturated and
    // clamped.
    return POINT{PgClampCoordinate(PgSaturate(static_cast<long long>(a.x) + b.x - c.x)),
                 PgClampCoordinate(PgSaturate(static_cast<long long>(a.y) + b.y - c.y))};
}

RECT Spanned(POINT a, POINT b)
{
    // The corners are ordered here, so callers may pass the two points either way round.
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int Sign(LONG n)
{
    return n > 0 ? 1 : (n < 0 ? -1 : 0);
}

// Keeps a distance that will be compared or divided by from falling below 100: a foot lying
// exactly on A gives 0, which becomes 100.
double AtLeastLeast(double d)
{
    return d > kLeastDistance ? d : kLeastDistance;
}

} // namespace pg_height_foot

// ---- Records

void CPgHeightLineFootIF::WriteFootRecord(CEasyFile* pFile) const
{
    // ReadFootRecord takes the fields in exactly this order, so the two have to change together.
    // The links of both modes are written whatever the mode, which spares the reader a branch, and
    // the reserved bytes are carried along as they were read.
    pFile->Write(&m_dSize, sizeof(m_dSize));
    for (const POINT& pt : {m_ptLeg, m_ptOuter, m_ptBase}) {
        pFile->WriteLong(pt.x);
        pFile->WriteLong(pt.y);
    }
    pFile->WriteLong(m_nSide);
    m_perpendicular.Write(pFile);
    pFile->WriteLong(m_nMode);
    pFile->Write(m_reserved, sizeof(m_reserved));
    m_pointA.Write(pFile);
    m_pointB.Write(pFile);
    m_baseLine.Write(pFile);
}

void CPgHeightLineFootIF::ReadFootRecord(CEasyFile* pFile)
{
    using namespace pg_height_foot;
    // Size, corners, side and mode go into locals first and reach the members only after the last
    // read. A record that ends early or holds a bad size throws before those members change.
    double dSize = 0.0;
    if (pFile->Read(&dSize, sizeof(dSize)) != sizeof(dSize))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // NaN and infinity would spread into each corner computed from the size, so they are refused
    // together with sizes beyond the limit.
    if (!std::isfinite(dSize) || std::fabs(dSize) > kMostSize)
        AfxThrowArchiveException(CArchiveException::badIndex);
    POINT corners[3];
    for (POINT& pt : corners) {
        pt.x = PgClampCoordinate(pFile->ReadLong());
        pt.y = PgClampCoordinate(pFile->ReadLong());
    }
    const LONG nSide = pFile->ReadLong();
    m_perpendicular.Read(pFile);
    const LONG nMode = pFile->ReadLong();
    if (pFile->Read(m_reserved, sizeof(m_reserved)) != sizeof(m_reserved))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_pointA.Read(pFile);
    m_pointB.Read(pFile);
    m_baseLine.Read(pFile);
    // The links now name parents without pointing at them. Whoever reads a record has to have
    // ResolveParents run before the handles are used.
    for (PgParentLink* pLink : {&m_perpendicular, &m_pointA, &m_pointB, &m_baseLine})
        pLink->pHandle = nullptr;
    m_dSize = dSize;
    m_ptLeg = corners[0];
    m_ptOuter = corners[1];
    m_ptBase = corners[2];
    // Values outside the known pair fall back to 0, so a stored side or mode of 7 reads as 0.
    m_nSide = nSide == 1 ? 1 : 0;
    m_nMode = nMode == kModePoints ? kModePoints : 0;
}

BOOL CPgHeightLineFootIF::LoadFromStream(CEasyFile* pFile)
{
    // The parents stay unresolved here; Recompute looks them up when it finds the perpendicular's
    // handle null.
    CPgInterface::LoadFromStream(pFile);
    ReadFootRecord(pFile);
    return TRUE;
}

BOOL CPgHeightLineFootIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteFootRecord(pFile);
    return TRUE;
}

void CPgHeightLineFootIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteFootRecord(pFile);
}

void CPgHeightLineFootIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadFootRecord(pFile);
}

void CPgHeightLineFootIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // RestoreUndoState tests the same two kinds. The conditions must stay equal, or the state file
    // would be read out of step.
    if (pFile != nullptr && (nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindChanged))
        WriteFootRecord(pFile);
}

void CPgHeightLineFootIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && (nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindChanged))
        WriteFootRecord(pFile);
}

void CPgHeightLineFootIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    // Reading clears the handles, so the parents are looked up again at once. A failed lookup is
    // not reported.
    ReadFootRecord(pFile);
    (void)ResolveParents();
}

void CPgHeightLineFootIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    ReadFootRecord(pFile);
    (void)ResolveParents();
}

// ---- Construction

void CPgHeightLineFootIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_height_foot;
    CPgInterface::InitFromParams(pParams);
    // The mode is settled first because it decides what the parents mean: the perpendicular is
    // parent 0, followed by the two points as 1 and 2, or by the base line as 1.
    m_nMode = pParams != nullptr && pParams->nOption == kModePoints ? kModePoints : 0;
    m_perpendicular.Set(PgParentAt(pParams, 0));
    if (m_nMode == kModePoints) {
        m_pointA.Set(PgParentAt(pParams, 1));
        m_pointB.Set(PgParentAt(pParams, 2));
    } else {
        m_baseLine.Set(PgParentAt(pParams, 1));
    }
    // The square at creation: the side of the farther end when the foot lies on AB, else of
    // the nearer one.
    m_dSize = kPgFootSize;
    const FootFrame frame = LocateFoot();
    const double dA = AtLeastLeast(PointDistance(frame.ptF, frame.ptA));
    const double dB = AtLeastLeast(PointDistance(frame.ptF, frame.ptB));
    const double dAB = AtLeastLeast(PointDistance(frame.ptA, frame.ptB));
    // Side 1 stands towards A and side 0 towards B. The foot counts as lying between the ends when
    // neither distance exceeds AB. With A at 0, B at 1000 and F at 300, the distances are 300 and
    // 700, so side 0 picks the farther end B. With F at 1500 they are 1500 and 500, the first test
    // fails, and side 0 picks B as the nearer end.
    if (std::max(dA, dB) <= dAB)
        m_nSide = dA < dB ? 0 : 1;
    else
        m_nSide = dA <= dB ? 1 : 0;
    PlaceCorners(frame);
    SetSelectState(0, FALSE);
    SetEditMode3(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgHeightLineFootIF::DependsOn(LONG nId) const
{
    if (m_perpendicular.IsOrBuiltOn(nId))
        return TRUE;
    // Only the links of the current mode are asked, since creation sets no others.
    if (m_nMode == pg_height_foot::kModePoints ? m_pointA.IsOrBuiltOn(nId) || m_pointB.IsOrBuiltOn(nId)
                                               : m_baseLine.IsOrBuiltOn(nId))
        return TRUE;
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgHeightLineFootIF::ResolveParents()
{
    const CPgCollect* pBoard = GetBoard();
    const BOOL bPerpendicular = m_perpendicular.Resolve(pBoard);
    if (m_nMode == pg_height_foot::kModePoints) {
        // Both points are looked up before the results are combined, so one missing point does not
        // leave the other unresolved.
        const BOOL bA = m_pointA.Resolve(pBoard);
        const BOOL bB = m_pointB.Resolve(pBoard);
        return bPerpendicular && bA && bB ? TRUE : FALSE;
    }
    // The base line is tried only once the perpendicular has been found. If that failed, its null
    // handle makes Recompute try both again.
    return bPerpendicular && m_baseLine.Resolve(pBoard) ? TRUE : FALSE;
}

void CPgHeightLineFootIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_height_foot::kIdsName);
}

int CPgHeightLineFootIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    return PgShowStyleSheet(this);
}

// ---- Geometry

CPgHeightLineFootIF::FootFrame CPgHeightLineFootIF::LocateFoot() const
{
    using namespace pg_height_foot;
    // The frame starts zeroed, so a missing base leaves A and B equal. Callers that depend on a
    // real base have to check bBase, because without one F is merely a copy of A.
    FootFrame frame{};
    if (m_nMode == kModePoints) {
        frame.ptA = PositionOf(m_pointA.pHandle);
        frame.ptB = PositionOf(m_pointB.pHandle);
    } else if (const auto* pBase = dynamic_cast<const CPgLineIFBase*>(PgImplOf(m_baseLine.pHandle))) {
        frame.ptA = PositionOf(pBase->GetStartPoint());
        frame.ptB = PositionOf(pBase->GetEndPoint());
    }
    const auto* pPerpendicular = dynamic_cast<const CPgLineIFBase*>(PgImplOf(m_perpendicular.pHandle));
    frame.ptP = pPerpendicular != nullptr ? PositionOf(pPerpendicular->GetStartPoint()) : POINT{0, 0};
    // Coinciding ends give no direction to drop a perpendicular on, and the length used as a
    // divisor further down would be zero.
    frame.bBase = frame.ptA.x != frame.ptB.x || frame.ptA.y != frame.ptB.y;
    if (!frame.bBase) {
        frame.ptF = frame.ptA;
        return frame;
    }
    DPOINT foot;
    PerpendicularFoot(&foot, D(frame.ptP), D(frame.ptA), D(frame.ptB));
    frame.ptF = Truncated(foot);
    // P only has to show which way the leg points. When the perpendicular's start lies within 10
    // units of the foot it is on the base itself, so the other end is taken; F is kept as
    // computed.
    if (PointDistance(frame.ptP, frame.ptF) < kOnBase && pPerpendicular != nullptr)
        frame.ptP = PositionOf(pPerpendicular->GetEndPoint());
    if (frame.ptP.x != frame.ptF.x || frame.ptP.y != frame.ptF.y)
        return frame;
    // A perpendicular of no length: its leg stands square to the base, on the side where the
    // leg corner stood before.
    const double dx = static_cast<double>(frame.ptB.x) - frame.ptA.x;
    const double dy = static_cast<double>(frame.ptB.y) - frame.ptA.y;
    const double dLength = std::hypot(dx, dy);
    // This is the base direction turned by a right angle and scaled to 100. For A (0, 0) and B
    // (1000, 0) it is (0, -100).
    DPOINT normal = {dy / dLength * kLeastDistance, -dx / dLength * kLeastDistance};
    // The sign of this dot product tells whether the old leg corner lies on the normal's side. If
    // that corner was 50 units from F along positive y, the normal (0, -100) gives -5000 and is
    // reversed to (0, 100), so the square does not jump across the base.
    const double dSide = (m_ptLeg.x - frame.ptF.x) * normal.x + (m_ptLeg.y - frame.ptF.y) * normal.y;
    if (dSide < 0.0)
        normal = DPOINT{-normal.x, -normal.y};
    frame.ptP = Truncated(DPOINT{frame.ptF.x + normal.x, frame.ptF.y + normal.y});
    return frame;
}

// Steps from F along the perpendicular and along the base by m_dSize, then completes the
// parallelogram. With F (0, 0), P (0, 500), B (800, 0), size 100 and side 0, the leg corner is (0,
// 100), the base corner (100, 0) and the outer corner (100, 100).
void CPgHeightLineFootIF::PlaceCorners(const FootFrame& frame)
{
    const POINT ptEnd = m_nSide == 1 ? frame.ptA : frame.ptB;
    // The floor limits the scaling towards a close end: with the end 50 away and a size of 100 the
    // factor is 1 instead of 2, so the corner stops at the end.
    const double dEnd = pg_height_foot::AtLeastLeast(PointDistance(frame.ptF, ptEnd));
    m_ptLeg = pg_height_foot::Toward(frame.ptF, frame.ptP, m_dSize, PointDistance(frame.ptP, frame.ptF));
    m_ptBase = pg_height_foot::Toward(frame.ptF, ptEnd, m_dSize, dEnd);
    m_ptOuter = pg_height_foot::Plus(m_ptBase, m_ptLeg, frame.ptF);
}

void CPgHeightLineFootIF::Recompute()
{
    using namespace pg_height_foot;
    // Handles are null after a load or paste, and this is where they get filled in. The
    // perpendicular's handle stands for the whole set.
    if (m_perpendicular.pHandle == nullptr)
        (void)ResolveParents();
    const FootFrame frame = LocateFoot();
    if (!frame.bBase) {
        // With no base to stand on the corners stay where they are.
        RecomputeBoundRect();
        return;
    }
    PlaceCorners(frame);
    // Two passes suffice: the first may switch the side, and the second tests the new side and
    // switches back if that is crossed as well. The figure therefore never changes side more than
    // twice in one call.
    for (int nPass = 0; nPass < 2; ++nPass) {
        // Chosen inside the loop because the previous pass may have changed m_nSide.
        const POINT ptEnd = m_nSide == 1 ? frame.ptA : frame.ptB;
        DPOINT cross;
        // The test finds where the line P-E meets the line through the leg and outer corners. With
        // F (0, 0), P (0, 500), size 100 and E (800, 0) they meet at (640, 100), clear of the
        // square. With E (100, 0) they meet at (80, 100), within it, and the side changes.
        IntersectLinesByPoints(&cross, D(frame.ptP), D(ptEnd), D(m_ptLeg), D(m_ptOuter));
        const POINT w = Truncated(cross);
        RECT rc;
        const RECT rcLegBase = Spanned(m_ptLeg, m_ptBase);
        const RECT rcOuterFoot = Spanned(m_ptOuter, frame.ptF);
        ::UnionRect(&rc, &rcLegBase, &rcOuterFoot);
        ::InflateRect(&rc, 2, 2);
        if (w.x < rc.left || w.x > rc.right || w.y < rc.top || w.y > rc.bottom)
            continue;
        // The figure's side P-E runs through the square: it goes to the other side.
        m_nSide = 1 - m_nSide;
        PlaceCorners(frame);
    }
    RecomputeBoundRect();
}

void CPgHeightLineFootIF::RecomputeBoundRect()
{
    using namespace pg_height_foot;
    // Only three corners are stored; the fourth, at the foot, follows from them as leg plus base
    // minus outer.
    const POINT ptFourth = Plus(m_ptLeg, m_ptBase, m_ptOuter);
    RECT rc;
    const RECT rcLegBase = Spanned(m_ptLeg, m_ptBase);
    const RECT rcOuter = Spanned(m_ptOuter, ptFourth);
    ::UnionRect(&rc, &rcLegBase, &rcOuter);
    SetShapeRect(rc.left, rc.top, rc.right, rc.bottom);
}

void CPgHeightLineFootIF::MoveStep(PgDragRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    // Shifts the stored corners alone and leaves size, side and parents as they are. The next
    // Recompute that finds a base places the corners from the parents again.
    const POINT step = {pRecord->szStep.cx, pRecord->szStep.cy};
    for (POINT* pCorner : {&m_ptLeg, &m_ptOuter, &m_ptBase})
        *pCorner = pg_height_foot::Plus(*pCorner, step, POINT{0, 0});
    RecomputeBoundRect();
}

void CPgHeightLineFootIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace pg_height_foot;
    if (pRecord == nullptr)
        return;
    const FootFrame frame = LocateFoot();
    if (!frame.bBase)
        return;
    const POINT q = pRecord->ptCurrent;
    DPOINT x1, x2;
    PerpendicularFoot(&x1, D(q), D(frame.ptP), D(frame.ptF));
    PerpendicularFoot(&x2, D(q), D(frame.ptA), D(frame.ptB));
    // The size is the pointer's distance to the nearer of the two lines, the perpendicular and the
    // base: 300 from one and 120 from the other gives 120.
    m_dSize = std::min(PointDistance(Truncated(x1), q), PointDistance(Truncated(x2), q));
    // Positions are compared along the axis on which the base extends further. On an upright base
    // the x values would be equal and could not tell the ends apart. The differences are taken in
    // long long to avoid overflow.
    const BOOL bAlongX = std::abs(static_cast<long long>(frame.ptA.y) - frame.ptB.y) <
                         std::abs(static_cast<long long>(frame.ptA.x) - frame.ptB.x);
    auto axis = [bAlongX](POINT pt) { return bAlongX ? pt.x : pt.y; };
    const int u = Sign(axis(frame.ptA) - axis(q));
    const int t = Sign(axis(frame.ptB) - axis(q));
    const int v = Sign(axis(frame.ptF) - axis(q));
    // Opposite signs for F and A mean that the pointer lies between them, which selects side 1.
    // With A at 0, F at 500 and B at 1000, a pointer at 200 gives -1 for A and 1 for F, hence side
    // 1, while one at 700 gives -1 for both, hence side 0. A pointer level with A or B takes that
    // end directly, A first.
    if (u != 0 && t != 0)
        m_nSide = v * u < 0 ? 1 : 0;
    else if (u == 0)
        m_nSide = 1;
    else
        m_nSide = 0;
    // Places the corners for the new size and side, and may still overrule the side if the
    // figure's edge would run through the square.
    Recompute();
    RecomputeBoundRect();
}

// ---- Hits and drawing

int CPgHeightLineFootIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace pg_height_foot;
    RECT rcHit;
    GetHitRect(&rcHit);
    if (!::PtInRect(&rcHit, pt))
        return SetHitCode(kPgHitMiss);
    // The outer corner belongs to both drawn lines, so it is tested before them; otherwise a grab
    // at the corner would be reported as a line hit. It is the only corner that answers as a
    // handle.
    if (IsPointNearPoint(m_ptOuter, pt, 0, kCornerTolerance))
        return SetHitCode(kPgHitHandle);
    // The pen width is stored in hundredths of a millimetre and must be in document units, like
    // the points, for the segment tests.
    const int nWidth = HundredthsMmToDocUnits(static_cast<int>(m_lineStyle.nWidth));
    if (IsPointNearSegment(m_ptLeg, m_ptOuter, pt, nWidth, kLegTolerance) ||
        IsPointNearSegment(m_ptBase, m_ptOuter, pt, nWidth, kLegTolerance))
        return SetHitCode(-1);
    return SetHitCode(kPgHitMiss);
}

void CPgHeightLineFootIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    // The fourth corner is the outer one mirrored through the middle of the base-leg diagonal. For
    // base (100, 0), leg (0, 100) and outer (100, 100) the middle is (50, 50) and the result (0,
    // 0).
    const POINT ptFourth = {PgSaturate(2LL * PgMid(m_ptBase.x, m_ptLeg.x) - m_ptOuter.x),
                            PgSaturate(2LL * PgMid(m_ptBase.y, m_ptLeg.y) - m_ptOuter.y)};
    // This order runs round the outline, so the polygon does not cross itself, and entries 0 to 2
    // are the ends of the two lines drawn later.
    POINT device[4] = {m_ptLeg, m_ptOuter, m_ptBase, ptFourth};
    PgDocToDevice(device, 4, GetBoardViewContext());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CBrush brush;
    // With no fill, or when the brush cannot be made, only the fill is skipped and the lines are
    // still drawn. The brush is declared outside the inner block so that it outlives the saver.
    if (m_fillStyle.nType != kFillNone && CreateStyleBrush(brush, m_fillStyle)) {
        CDCSaver saved(*pDC);
        pDC->SelectObject(&brush);
        // Setting 0 paints over what lies beneath, with white in the gaps of a hatch. Setting 1
        // combines the fill with the existing pixels by a bitwise AND, so drawing under the square
        // stays visible.
        if (m_fillStyle.bTransparent == 0) {
            pDC->SetBkMode(OPAQUE);
            pDC->SetROP2(R2_COPYPEN);
            pDC->SetBkColor(RGB(255, 255, 255));
        } else if (m_fillStyle.bTransparent == 1) {
            pDC->SetROP2(R2_MASKPEN);
        }
        pDC->Polygon(device, 4);
    }
    // Only the two sides meeting at the outer corner are drawn, since the other two run along the
    // perpendicular and the base.
    DrawLineWithStyle(pDC, device[0], device[1], &m_lineStyle);
    DrawLineWithStyle(pDC, device[1], device[2], &m_lineStyle);
    pDC->SetBkMode(nOldMode);
}

void CPgHeightLineFootIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // Three points give an open outline without fill or line style, the same two sides that
    // DrawShape strokes.
    POINT device[3] = {m_ptLeg, m_ptOuter, m_ptBase};
    PgDocToDevice(device, 3, GetBoardViewContext());
    pDC->Polyline(device, 3);
}

void CPgHeightLineFootIF::DrawControlPoints(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // The 8 pixels are turned into document units and the finished squares back into pixels, so
    // the handles keep about the same screen size at different zooms.
    const int nHalf = PgDeviceLengthToDoc(pg_height_foot::kHandlePixels, kAxisX) / 2;
    RECT squares[3];
    int i = 0;
    for (const POINT& c : {m_ptLeg, m_ptOuter, m_ptBase})
        squares[i++] = RECT{c.x - nHalf, c.y - nHalf, c.x + nHalf, c.y + nHalf};
    PgDocToDeviceRects(squares, 3, GetBoardViewContext());
    for (const RECT& rc : squares)
        pDC->Rectangle(&rc);
}
