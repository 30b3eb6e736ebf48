/*
 * Derives an ellipse from two parent points that mark the ends of its major axis, leaving the
 * minor semi-axis as the one size of its own. PlaceOnPoints does the fitting for creation,
 * recompute and dragging; its callers differ only in the minor semi-axis they pass. Dragging an
 * end of the minor axis changes that value, while the arc and split points are left to the base
 * class. Records hold the ids of the two points, and the handles are bound again after reading.
 */
#include "Pg/curves/PgEllipseBy2PtIF.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/PgRounding.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgEllipseBy2PtIF, CPgEllipseIFBase)

namespace pg_ellipse_2pt {

constexpr UINT kIdsEllipseBy2Pt = 35818;
// Angles are counted in hundredths of a degree.
constexpr int kFullTurn = 36000;
constexpr int kMarkHalfPixels = 4;
constexpr COLORREF kControlRed = RGB(255, 0, 0);
// The vertices at 3 pi / 2 and pi / 2 are the minor axis's ends.
constexpr int kMinorLowVertex = 2;
constexpr int kMinorHighVertex = 3;

// The % operator keeps the sign of its left side, so -9000 stays -9000 and becomes 27000 by the
// addition. The result lies from 0 to 35999.
int Reduced(int nAngle)
{
    nAngle %= kFullTurn;
    return nAngle < 0 ? nAngle + kFullTurn : nAngle;
}

} // namespace pg_ellipse_2pt

// Builds the upright rectangle about the midpoint and leaves the slant to the rotation; m is the
// minor semi-axis. Points (0, 0) and (200, 0) with m = 66 give half = 100 and a rectangle from (0,
// -66) to (200, 66). While either point is unbound it returns FALSE and changes nothing.
BOOL CPgEllipseBy2PtIF::PlaceOnPoints(int m)
{
    using namespace pg_ellipse_2pt;
    const CPgPointIFBase* pFirst = PointOf(m_first.pHandle);
    const CPgPointIFBase* pSecond = PointOf(m_second.pHandle);
    if (pFirst == nullptr || pSecond == nullptr)
        return FALSE;
    const POINT p1 = pFirst->Pos(), p2 = pSecond->Pos();
    // A line angle of pi / 2 gives 9000. A result that is not finite counts as 0 below.
    const double dDegrees = std::fmod(LineAngle(p1, p2) * 18000.0 / std::numbers::pi, kFullTurn);
    const int nDegrees = Reduced(std::isfinite(dDegrees) ? TruncToInt(dDegrees) : 0);
    // Truncation can leave the axis slightly short of the points: a distance of 101 gives 50 on
    // each side.
    const int half = TruncToInt(0.5 * PointDistance(p1, p2));
    POINT mid;
    MidpointRounded(&mid, p1, p2);
    m_rcShape = RECT{PgClampCoordinate(std::min(mid.x - half, mid.x + half)),
                     PgClampCoordinate(std::min(mid.y - m, mid.y + m)),
                     PgClampCoordinate(std::max(mid.x - half, mid.x + half)),
                     PgClampCoordinate(std::max(mid.y - m, mid.y + m))};
    SetRotation(nDegrees);
    // The corners are derived from the rectangle, so this has to follow its assignment.
    CornersFromShapeRect();
    return TRUE;
}

void CPgEllipseBy2PtIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgBase* pFirst = PgParentAt(pParams, 0);
    CPgBase* pSecond = PgParentAt(pParams, 1);
    m_first.Set(pFirst);
    m_second.Set(pSecond);
    CPgEllipseIFBase::InitFromParams(nullptr);
    // Both split points start at 45 degrees, and while they coincide DrawControlPoints shows one
    // mark for the two.
    for (CPgBase* pSplit : {m_pSplit1, m_pSplit2}) {
        if (CPgPtOnCircleIF* pPoint = OnCurveOf(pSplit))
            pPoint->SetAngle(std::numbers::pi / 4.0);
    }
    const CPgPointIFBase* p1 = PointOf(pFirst);
    const CPgPointIFBase* p2 = PointOf(pSecond);
    // The minor semi-axis starts at two thirds of the major one: points 200 apart give half = 100
    // and a minor semi-axis of 66.
    const int half = p1 != nullptr && p2 != nullptr ? TruncToInt(0.5 * PointDistance(p1->Pos(), p2->Pos())) : 0;
    (void)PlaceOnPoints(TruncToInt(2.0 * half / 3.0));
    CPgEllipseIFBase::Recompute();
    SetEditMode3(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    SetSelectState(0, FALSE);
    RecomputeBoundRect();
}

BOOL CPgEllipseBy2PtIF::DependsOn(LONG nId) const
{
    if (m_first.IsOrBuiltOn(nId) || m_second.IsOrBuiltOn(nId))
        return TRUE;
    return CPgEllipseIFBase::DependsOn(nId);
}

void CPgEllipseBy2PtIF::Recompute()
{
    // ReadIds leaves the handles null, so the first recompute after a load or paste may have to
    // bind them.
    if (m_first.pHandle == nullptr || m_second.pHandle == nullptr)
        (void)ResolveParents();
    // The minor semi-axis stays what it was.
    (void)PlaceOnPoints(RadiusY());
    CPgEllipseIFBase::Recompute();
}

BOOL CPgEllipseBy2PtIF::ResolveParents()
{
    // Both lookups run even if the first fails, so that each point that exists is bound.
    const BOOL bFirst = m_first.Resolve(GetBoard());
    const BOOL bSecond = m_second.Resolve(GetBoard());
    return bFirst && bSecond ? TRUE : FALSE;
}

void CPgEllipseBy2PtIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_ellipse_2pt::kIdsEllipseBy2Pt);
}

void CPgEllipseBy2PtIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nCode = pRecord->nHitCode;
    // Only the two ends of the minor axis are handled here; other drags go to the base class, and
    // the bounding rectangle is refreshed after them.
    if (nCode != kPgEllipseHitMinorLow && nCode != kPgEllipseHitMinorHigh) {
        CPgEllipseIFBase::ReshapeStep(pRecord);
        RecomputeBoundRect();
        return;
    }
    const CPgPointIFBase* pFirst = PointOf(m_first.pHandle);
    const CPgPointIFBase* pSecond = PointOf(m_second.pHandle);
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    DPOINT foot;
    // The distance from the cursor to the line through both points becomes the minor semi-axis, so
    // moving along that line has no effect. With the points on y = 0 and the cursor at (70, 40),
    // the foot is (70, 0) and the semi-axis 40. Either side of the line gives a positive distance,
    // so both ends drag alike.
    PerpendicularFoot(&foot, PgToDouble(pRecord->ptCurrent), PgToDouble(pFirst->Pos()), PgToDouble(pSecond->Pos()));
    const POINT f = {TruncToInt(foot.x + 0.5), TruncToInt(foot.y + 0.5)};
    (void)PlaceOnPoints(TruncToInt(std::fmin(PointDistance(pRecord->ptCurrent, f), 1e9)));
    CPgEllipseIFBase::Recompute();
}

int CPgEllipseBy2PtIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace pg_ellipse_2pt;
    const std::pair<int, int> ends[2] = {{kMinorLowVertex, kPgEllipseHitMinorLow}, {kMinorHighVertex, kPgEllipseHitMinorHigh}};
    // The minor ends are tested before the base class, so they win where they overlap another part
    // of the ellipse.
    for (const auto& [nVertex, nCode] : ends) {
        CPgInterface* pImpl = PgImplOf(m_pVertices[nVertex]);
        if (pImpl != nullptr && pImpl->HitTest(pt, lFirst, lSecond) != 0) {
            SetHitCode(nCode);
            return kPgHitHandle;
        }
    }
    const int nHit = CPgEllipseIFBase::HitTest(pt, lFirst, lSecond);
    const int nCode = GetHitCode();
    // This range test relies on the codes from the arc start to the second split point being
    // consecutive.
    if (nCode >= kPgEllipseHitArcStart && nCode <= kPgEllipseHitSplit2)
        return kPgHitHandle;
    // Any other hit is reduced to a plain -1, so the major axis's ends, which follow the parent
    // points, are not offered as handles.
    return SetHitCode(nHit != kPgHitMiss ? -1 : kPgHitMiss);
}

void CPgEllipseBy2PtIF::DrawControlPoints(CDC* pDC)
{
    using namespace pg_ellipse_2pt;
    if (pDC == nullptr)
        return;
    // The order decides the look: the arc ends are red squares, the split points red circles, and
    // the minor axis's ends squares in the brush the caller selected.
    CPgBase* parts[6] = {m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pVertices[kMinorLowVertex],
                         m_pVertices[kMinorHighVertex]};
    POINT pts[6];
    for (int i = 0; i < 6; ++i) {
        const CPgPointIFBase* pPoint = PointOf(parts[i]);
        // A part that is absent takes the centre, so every entry is set before the conversion.
        pts[i] = pPoint != nullptr ? pPoint->Pos() : ShapeCentre();
    }
    PgDocToDevice(pts, 6, GetBoardViewContext());
    auto mark = [&](int i, BOOL bRound) {
        // A mark that falls on the one before it in the array, compared in device pixels, is
        // skipped; coinciding arc ends are thus drawn once.
        if (i > 0 && pts[i].x == pts[i - 1].x && pts[i].y == pts[i - 1].y)
            return;
        const RECT rc = {pts[i].x - kMarkHalfPixels, pts[i].y - kMarkHalfPixels, pts[i].x + kMarkHalfPixels,
                         pts[i].y + kMarkHalfPixels};
        if (bRound)
            pDC->Ellipse(&rc);
        else
            pDC->Rectangle(&rc);
    };
    {
        CBrush brush(kControlRed);
        // The saver is declared after the brush and so destroyed before it, which deselects the
        // brush before it is deleted.
        CDCSaver saved(*pDC);
        pDC->SelectObject(&brush);
        for (int i = 0; i < 4; ++i)
            mark(i, i >= 2);
    }
    mark(4, FALSE);
    mark(5, FALSE);
}

// ---- Records: the ellipse's frame part, the two point ids, then the parts

void CPgEllipseBy2PtIF::WriteIds(CEasyFile* pFile) const
{
    m_first.Write(pFile);
    m_second.Write(pFile);
}

void CPgEllipseBy2PtIF::ReadIds(CEasyFile* pFile)
{
    m_first.Read(pFile);
    m_second.Read(pFile);
    // The handles still point to the parents held before the read, so they are cleared until
    // ResolveParents runs.
    m_first.pHandle = nullptr;
    m_second.pHandle = nullptr;
}

BOOL CPgEllipseBy2PtIF::LoadFromStream(CEasyFile* pFile)
{
    // The ids follow the whole base record, as SaveToStream and SaveForCopy write them.
    const BOOL bLoaded = CPgEllipseIFBase::LoadFromStream(pFile);
    ReadIds(pFile);
    return bLoaded;
}

BOOL CPgEllipseBy2PtIF::SaveToStream(CEasyFile* pFile)
{
    (void)CPgEllipseIFBase::SaveToStream(pFile);
    WriteIds(pFile);
    return TRUE;
}

void CPgEllipseBy2PtIF::SaveForCopy(CEasyFile* pFile)
{
    CPgEllipseIFBase::SaveForCopy(pFile);
    WriteIds(pFile);
}

void CPgEllipseBy2PtIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgEllipseIFBase::LoadForPaste(pFile, dwFlags);
    ReadIds(pFile);
}

void CPgEllipseBy2PtIF::SaveUndoState(int nRecordKind)
{
    CPgEllipseIFBase::SaveUndoState(nRecordKind);
    // Only a deletion record carries the ids, and RestoreUndoState uses the same test; reading
    // them from another kind would take bytes that belong to something else.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()); pFile != nullptr && nRecordKind == kUndoKindDeleted)
        WriteIds(pFile);
}

void CPgEllipseBy2PtIF::SaveRedoState(int nRecordKind)
{
    CPgEllipseIFBase::SaveRedoState(nRecordKind);
    // For redo it is the insertion record that carries the ids, as that is the one that creates
    // the ellipse again.
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()); pFile != nullptr && nRecordKind == kUndoKindInserted)
        WriteIds(pFile);
}

void CPgEllipseBy2PtIF::RestoreUndoState(int nRecordKind)
{
    CPgEllipseIFBase::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()); pFile != nullptr && nRecordKind == kUndoKindDeleted) {
        // Reading clears the handles, so the points are looked up at once. If one is not on the
        // board yet, Recompute tries again.
        ReadIds(pFile);
        (void)ResolveParents();
    }
}

void CPgEllipseBy2PtIF::RestoreRedoState(int nRecordKind)
{
    CPgEllipseIFBase::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()); pFile != nullptr && nRecordKind == kUndoKindInserted) {
        // The same read and lookup as for undo, from the redo journal.
        ReadIds(pFile);
        (void)ResolveParents();
    }
}
