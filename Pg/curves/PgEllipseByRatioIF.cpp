/*
 * Keeps an ellipse tied in size and turn to a source ellipse while letting it sit anywhere on the
 * board. Creation sets the copy beside the source; later changes of the source reach it through
 * Recompute, which rebuilds the frame at the present ratio around the copy's own centre.
 * SnapshotSource links the steps: it records the source's state and the own frame, so it has to
 * run after the frame has changed. Dragging a corner scales the frame about the opposite corner,
 * and the end of that drag turns the new width into the ratio. Streams and journals carry the
 * base's data first, then this class's.
 */
#include "Pg/curves/PgEllipseByRatioIF.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/PgRounding.h"
#include "Pg/PgStream.h"
#include "Pg/shapes/PgVarStream.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CPgEllipseByRatioIF, CPgEllipseIFBase)

namespace pg_ellipse_ratio {

constexpr UINT kIdsEllipseByRatio = 35819;
constexpr int kGap = 180;
constexpr double kSimilarRatio = 0.6;

// Both coordinates are clamped after the conversion, so a foot or corner that falls far outside
// the board still gives a usable point.
POINT Whole(DPOINT pt)
{
    return POINT{PgClampCoordinate(TruncToInt(pt.x + 0.5)), PgClampCoordinate(TruncToInt(pt.y + 0.5))};
}

// The sum is taken in 64 bits, saturated and then clamped, so a large offset or ratio cannot wrap
// round. With base 680, offset 400 and ratio 0.6 the result is 680 + 240 = 920.
LONG Placed(LONG nBase, LONG nOffset, double dRatio)
{
    return PgClampCoordinate(PgSaturate(static_cast<long long>(nBase) + RoundToInt(nOffset * dRatio)));
}

} // namespace pg_ellipse_ratio

// Each side keeps its offset from the source's left or top bound, scaled by the ratio, and is laid
// off from a point right of and below the source. With bounds and frame both 100, 200, 500, 400
// and ratio 0.6, x starts at 500 + 180 = 680 and the frame is 680, 400, 920, 520. For a turned
// source the frame differs from the bounds, so offsets can be negative.
RECT CPgEllipseByRatioIF::PlacedFrame(const CPgEllipseIFBase& source) const
{
    using namespace pg_ellipse_ratio;
    const RECT& sb = source.BoundRect();
    const RECT& sf = source.ShapeRect();
    const LONG x0 = PgClampCoordinate(sb.right + kGap);
    return RECT{Placed(x0, sf.left - sb.left, m_dRatio), Placed(sb.bottom, sf.top - sb.top, m_dRatio),
                Placed(x0, sf.right - sb.left, m_dRatio), Placed(sb.bottom, sf.bottom - sb.top, m_dRatio)};
}

void CPgEllipseByRatioIF::SnapshotSource()
{
    // Without a source the last recorded bounds and rotation stay, while the own frame is recorded
    // either way.
    if (const CPgEllipseIFBase* pSource = Source()) {
        m_rcSourceBounds = pSource->BoundRect();
        m_nSourceRotation = pSource->GetRotation();
    }
    m_rcOwnFrame = m_rcShape;
}

// The base has to run first, because it makes the centre and the points whose angles are set
// below, and it resets the rotation to 0.
void CPgEllipseByRatioIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_ellipse_ratio;
    CPgEllipseIFBase::InitFromParams(pParams);
    CPgBase* pSourceHandle = PgParentAt(pParams, 0);
    m_wMode = static_cast<WORD>(pParams->nOption & 0xFFFF);
    m_source.Set(pSourceHandle);
    const BOOL bCongruent = m_wMode == kPgEllipseCongruent;
    // A congruent copy has the fixed ratio 1; a similar one starts at 0.6 until a corner drag
    // changes it.
    m_dRatio = bCongruent ? 1.0 : kSimilarRatio;
    SetSelectState(0, bCongruent ? FALSE : TRUE);
    const CPgEllipseIFBase* pSource = Source();
    if (pSource != nullptr) {
        m_rcShape = PlacedFrame(*pSource);
        SnapshotSource();
        SetRotation(pSource->GetRotation());
        // The corners are turned by the current rotation, so the source's rotation must be set
        // before this call.
        CornersFromShapeRect();
        for (int i = 0; i < 2; ++i) {
            CPgPtOnCircleIF* pMine = OnCurveOf(GetSplitPoint(i));
            const CPgPtOnCircleIF* pTheirs = OnCurveOf(pSource->GetSplitPoint(i));
            // The split points are placed from their angles, so taking over the angle puts them at
            // the matching place on a curve of another size.
            if (pMine != nullptr && pTheirs != nullptr)
                pMine->SetAngle(pTheirs->GetAngle());
        }
        m_nArcMode = pSource->GetArcMode();
    }
    // Moves the centre and the points on the curve to the frame and angles just set.
    CPgEllipseIFBase::Recompute();
    SetEditMode2(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgEllipseByRatioIF::DependsOn(LONG nId) const
{
    if (m_source.IsOrBuiltOn(nId))
        return TRUE;
    return CPgEllipseIFBase::DependsOn(nId);
}

void CPgEllipseByRatioIF::Recompute()
{
    // A handle cleared by reading a record is looked up again by its id here.
    if (m_source.pHandle == nullptr)
        (void)ResolveParents();
    const CPgEllipseIFBase* pSource = Source();
    if (pSource == nullptr) {
        RecomputeBoundRect();
        return;
    }
    if (EqualRect(&pSource->ShapeRect(), &m_rcSourceBounds) && pSource->GetRotation() == m_nSourceRotation) {
        SnapshotSource();
        return;
    }
    // The middle of the frame as last recorded, which is where the copy stood after the previous
    // change.
    const POINT m = {PgMid(m_rcOwnFrame.left, m_rcOwnFrame.right), PgMid(m_rcOwnFrame.top, m_rcOwnFrame.bottom)};
    const POINT p = GetCentrePos();
    // A centre point that has left that middle means the copy itself was displaced, so the rest is
    // moved by the same difference and the size is left alone.
    if (p.x != m.x || p.y != m.y) {
        MoveBy(p.x - m.x, p.y - m.y);
        SnapshotSource();
        return;
    }
    RECT rc = PlacedFrame(*pSource);
    // PlacedFrame gives a place beside the source; shifting its middle onto m keeps only its size,
    // so the copy stays where the user put it.
    OffsetRect(&rc, m.x - PgMid(rc.left, rc.right), m.y - PgMid(rc.top, rc.bottom));
    m_rcShape = rc;
    // The new frame has to be in m_rcShape by now, since it is recorded as the own frame for the
    // next call.
    SnapshotSource();
    SetRotation(pSource->GetRotation());
    CornersFromShapeRect();
    m_nArcMode = pSource->GetArcMode();
    CPgEllipseIFBase::Recompute();
    RecomputeBoundRect();
    ResetRefPoint();
}

BOOL CPgEllipseByRatioIF::ResolveParents()
{
    const BOOL bFound = m_source.Resolve(GetBoard());
    SnapshotSource();
    return bFound;
}

void CPgEllipseByRatioIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_ellipse_ratio::kIdsEllipseByRatio);
}

void CPgEllipseByRatioIF::EndScale()
{
    CPgEllipseIFBase::EndScale();
    SnapshotSource();
}

void CPgEllipseByRatioIF::EndMove(PgDragRecord* pRecord)
{
    // The snapshot comes after the base has finished the move; otherwise the next Recompute would
    // measure from the old middle.
    CPgEllipseIFBase::EndMove(pRecord);
    RecomputeBoundRect();
    SnapshotSource();
}

void CPgEllipseByRatioIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace pg_ellipse_ratio;
    const int k = pRecord->nHitCode;
    // The arc and split handles belong to the base and leave the ratio out of play.
    if (k >= kPgEllipseHitArcStart && k <= kPgEllipseHitSplit2) {
        CPgEllipseIFBase::ReshapeStep(pRecord);
        RecomputeBoundRect();
        return;
    }
    if (k < 0 || k > 3) {
        RecomputeBoundRect();
        return;
    }
    // The corners following k round the frame, wrapping at 4: for k = 3 they are 0, 1 and 2.
    // Corner i2 is opposite the dragged one and stays fixed.
    const int i1 = (k + 1) % 4, i2 = (k + 2) % 4, i3 = (k + 3) % 4;
    const POINT* s = m_ptSavedCorners;
    const POINT d = pRecord->ptCurrent;
    DPOINT foot;
    // Works from the saved corners, so rounding does not build up from step to step. With corners
    // (0,0), (100,0), (100,50), (0,50) and corner 0 dragged to (-100,10), the foot on the side
    // through corners 2 and 3 is (-100,50).
    PerpendicularFoot(&foot, PgToDouble(d), PgToDouble(s[i3]), PgToDouble(s[i2]));
    const POINT n3 = Whole(foot);
    const double dSide = PointDistance(s[i2], s[i3]);
    // That side grew from 100 to 200, a scale of 2; a side without length keeps scale 1 instead of
    // dividing by zero.
    const double dScale = dSide > 0.0 ? PointDistance(s[i2], n3) / dSide : 1.0;
    DPOINT n1d;
    // The other side takes the same scale, which keeps the proportions: corner 1 goes to
    // (100,-50).
    InterpolatePoint(&n1d, PgToDouble(s[i2]), PgToDouble(s[i1]), dScale);
    const POINT n1 = Whole(n1d);
    // The line from n3 to the pointer is square to the first side, so the foot of n1 on it closes
    // the rectangle, here at (-100,-50).
    PerpendicularFoot(&foot, PgToDouble(n1), PgToDouble(n3), PgToDouble(d));
    m_ptCorners[i1] = n1;
    m_ptCorners[i2] = s[i2];
    m_ptCorners[i3] = n3;
    m_ptCorners[k] = Whole(foot);
    ShapeRectFromCorners();
    CPgEllipseIFBase::Recompute();
}

void CPgEllipseByRatioIF::EndReshape(PgDragRecord* pRecord)
{
    CPgEllipseIFBase::EndReshape(pRecord);
    const CPgEllipseIFBase* pSource = Source();
    // A missing source counts as width 0, so the division is not finite and the ratio stays.
    const double dSourceWidth = pSource != nullptr ? static_cast<double>(pSource->ShapeRect().right) - pSource->ShapeRect().left : 0.0;
    const double dRatio = (static_cast<double>(m_rcShape.right) - m_rcShape.left) / dSourceWidth;
    // A source without width gives no ratio: the one before stays.
    if (std::isfinite(dRatio))
        m_dRatio = dRatio;
    SnapshotSource();
}

int CPgEllipseByRatioIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nHit = CPgEllipseIFBase::HitTest(pt, lFirst, lSecond);
    if (nHit == kPgHitMiss)
        return SetHitCode(kPgHitMiss);
    // The corner is recognised by the stored hit code, not by the returned value. A congruent copy
    // reports it as fixed because its size may not be dragged.
    if (GetHitCode() >= 0 && GetHitCode() < 4)
        return m_wMode == kPgEllipseCongruent ? kPgHitFixed : kPgHitHandle;
    return nHit;
}

// ---- Records

void CPgEllipseByRatioIF::WriteRecord(CEasyFile* pFile) const
{
    pFile->WriteWord(m_wMode);
    m_source.Write(pFile);
    pFile->Write(&m_dRatio, sizeof(m_dRatio));
}

void CPgEllipseByRatioIF::ReadRecord(CEasyFile* pFile)
{
    m_wMode = pFile->ReadWord();
    m_source.Read(pFile);
    // The stored id is what counts after reading; an empty handle makes the next Recompute look
    // the source up.
    m_source.pHandle = nullptr;
    m_dRatio = PgReadDouble(pFile);
}

void CPgEllipseByRatioIF::WriteRatio(CEasyFile* pFile) const
{
    pFile->Write(&m_dRatio, sizeof(m_dRatio));
}

void CPgEllipseByRatioIF::ReadRatio(CEasyFile* pFile)
{
    m_dRatio = PgReadDouble(pFile);
    // Run after the base has restored its part, so that the snapshot holds the restored frame.
    SnapshotSource();
}

BOOL CPgEllipseByRatioIF::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = CPgEllipseIFBase::LoadFromStream(pFile);
    // Read even when the base reports failure, so the stream position passes this record too.
    ReadRecord(pFile);
    return bLoaded;
}

BOOL CPgEllipseByRatioIF::SaveToStream(CEasyFile* pFile)
{
    (void)CPgEllipseIFBase::SaveToStream(pFile);
    WriteRecord(pFile);
    return TRUE;
}

void CPgEllipseByRatioIF::SaveForCopy(CEasyFile* pFile)
{
    CPgEllipseIFBase::SaveForCopy(pFile);
    WriteRecord(pFile);
}

void CPgEllipseByRatioIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgEllipseIFBase::LoadForPaste(pFile, dwFlags);
    ReadRecord(pFile);
}

void CPgEllipseByRatioIF::SaveUndoState(int nRecordKind)
{
    CPgEllipseIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // A deleted copy has to be rebuilt whole; for a change the ratio is enough, since mode and
    // source stay.
    if (pFile != nullptr && nRecordKind == kUndoKindDeleted)
        WriteRecord(pFile);
    else if (pFile != nullptr && nRecordKind == kUndoKindChanged)
        WriteRatio(pFile);
}

void CPgEllipseByRatioIF::SaveRedoState(int nRecordKind)
{
    CPgEllipseIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && nRecordKind == kUndoKindInserted)
        WriteRecord(pFile);
    else if (pFile != nullptr && nRecordKind == kUndoKindChanged)
        WriteRatio(pFile);
}

void CPgEllipseByRatioIF::RestoreUndoState(int nRecordKind)
{
    CPgEllipseIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // The kinds must match those in SaveUndoState, or the reads would get out of step with what
    // was written.
    if (pFile != nullptr && nRecordKind == kUndoKindDeleted) {
        ReadRecord(pFile);
        (void)ResolveParents();
    } else if (pFile != nullptr && nRecordKind == kUndoKindChanged) {
        ReadRatio(pFile);
    }
}

void CPgEllipseByRatioIF::RestoreRedoState(int nRecordKind)
{
    CPgEllipseIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && nRecordKind == kUndoKindInserted) {
        ReadRecord(pFile);
        (void)ResolveParents();
    } else if (pFile != nullptr && nRecordKind == kUndoKindChanged) {
        ReadRatio(pFile);
    }
}
