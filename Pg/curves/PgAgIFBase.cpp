// The analytic curve base: its reserved values in every record, the board's axis mapping, the
// pixel-column sampler, the rotation about the axis origin and the equation hit test.

#include "Pg/curves/PgAgIFBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Pg/curves/PgAgCurveSheets.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"

// Gives the analytic curves their shared record layout, path sampling and hit testing, leaving the
// equation and its parameter block to the derived class. Records hold the parent class's data,
// then the reserved doubles, then the block, and each reader follows its writer's order. Paths are
// kept in axis units but sampled per device pixel, so drawing first compares the board's mapping
// with the one last sampled for and recomputes on a difference. Clicks take the opposite way, from
// document to device to the curve's unrotated frame.
IMPLEMENT_DYNCREATE(CPgAgIFBase, CPgInterface)

namespace pg_ag_base {

constexpr int kFullTurn = 36000;
constexpr double kPi = 3.14159265358979323846;
constexpr int kCrossDotTypeId = 25220;

// Angles are in hundredths of a degree. The remainder of a negative number is negative or zero in
// C++, so -2000 needs a turn added to become 34000.
int NormalAngle(int nAngle)
{
    nAngle %= kFullTurn;
    return nAngle < 0 ? nAngle + kFullTurn : nAngle;
}

double Radians(int nAngle)
{
    return nAngle * kPi / 18000.0;
}

// Pixels from the origin to the farthest corner of the rectangle, rounded up.
int ReachOfRect(const RECT& rc, POINT o)
{
    // The corner distance is used rather than the width because the curve turns about the origin,
    // and columns beyond the sides may rotate into view. An 800 by 600 rectangle with the origin
    // at its middle gives 500 + 1 = 501.
    double dMost = 0.0;
    for (const POINT c : {POINT{rc.left, rc.top}, POINT{rc.right, rc.top}, POINT{rc.left, rc.bottom},
                          POINT{rc.right, rc.bottom}})
        dMost = std::max(dMost, std::hypot(double(c.x) - o.x, double(c.y) - o.y));
    return static_cast<int>(std::min(std::ceil(dMost) + 1.0, double(kPgCoordinateReach)));
}

int TruncColumn(double d)
{
    // Maps NaN to column 0 and holds huge values within the coordinate reach, since neither could
    // be converted to int. Truncation goes toward zero: -2.7 becomes -2.
    if (!(d == d))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(d), -double(kPgCoordinateReach), double(kPgCoordinateReach)));
}

} // namespace pg_ag_base

namespace pg_ag_preview {

// Holds the mapping for curves without a board, separately for each thread. It points into a
// CPgAgPreviewMapping object and is valid only during that object's life.
thread_local const PgAxisMapping* t_pPreviewMapping = nullptr;

} // namespace pg_ag_preview

CPgAgPreviewMapping::CPgAgPreviewMapping(const PgAxisMapping& map) : m_map(map), m_pPrevious(pg_ag_preview::t_pPreviewMapping)
{
    pg_ag_preview::t_pPreviewMapping = &m_map;
}

CPgAgPreviewMapping::~CPgAgPreviewMapping()
{
    // Restoring the previous pointer allows nesting, provided the objects are destroyed in reverse
    // order of creation.
    pg_ag_preview::t_pPreviewMapping = m_pPrevious;
}

BOOL GetAxisMapping(const CPgcCoord* pCoord, PgAxisMapping* pOut)
{
    *pOut = PgAxisMapping();
    // With neither a board nor a preview mapping the result is FALSE and *pOut holds the defaults.
    if (pCoord == nullptr) {
        if (pg_ag_preview::t_pPreviewMapping == nullptr)
            return FALSE;
        *pOut = *pg_ag_preview::t_pPreviewMapping;
        return TRUE;
    }
    pOut->ux = pCoord->GetUnitPixelsX();
    pOut->uy = pCoord->GetUnitPixelsY();
    pOut->sx = pCoord->Settings().dXScale;
    pOut->sy = pCoord->Settings().dYScale;
    pOut->ptOrigin = pCoord->GetDeviceOrigin();
    // Stored negated, so that PrepareHitPoint can simply add it to the curve's own rotation.
    pOut->nRotation = -pCoord->GetRotationAngle();
    pOut->nViewContext = pCoord->GetPageIndex();
    pOut->rcDevice = pCoord->GetDeviceRect();
    return TRUE;
}

bool PgAxisMapping::operator==(const PgAxisMapping& o) const
{
    return ux == o.ux && uy == o.uy && sx == o.sx && sy == o.sy && ptOrigin.x == o.ptOrigin.x &&
           ptOrigin.y == o.ptOrigin.y && nRotation == o.nRotation && nViewContext == o.nViewContext &&
           !RectsDiffer(rcDevice, o.rcDevice);
}

void PgAgReadBytes(CEasyFile* pFile, void* pOut, UINT nBytes)
{
    // A short read throws, so a truncated record abandons the load instead of leaving a partly
    // filled value in use.
    if (pFile->Read(pOut, nBytes) != nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

double PgAgReadDouble(CEasyFile* pFile)
{
    double d = 0.0;
    PgAgReadBytes(pFile, &d, sizeof(d));
    return d;
}

void PgAgWriteDouble(CEasyFile* pFile, double d)
{
    pFile->Write(&d, sizeof(d));
}

void PgAgRangeRecord::Normalise()
{
    // If either end is NaN the comparison is false and the range stays as it is.
    if (dEnd < dStart)
        std::swap(dStart, dEnd);
}

void PgAgWriteRange(CEasyFile* pFile, const PgAgRangeRecord& range)
{
    pFile->WriteLong(range.nFlag);
    pFile->Write(range.reserved, sizeof(range.reserved));
    PgAgWriteDouble(pFile, range.dStart);
    PgAgWriteDouble(pFile, range.dEnd);
}

void PgAgReadRange(CEasyFile* pFile, PgAgRangeRecord* pRange)
{
    // Flag, reserved bytes, start, end: the order PgAgWriteRange uses.
    PgAgReadBytes(pFile, &pRange->nFlag, sizeof(pRange->nFlag));
    PgAgReadBytes(pFile, pRange->reserved, sizeof(pRange->reserved));
    pRange->dStart = PgAgReadDouble(pFile);
    pRange->dEnd = PgAgReadDouble(pFile);
}

BOOL PgAgBlockInUndo(int nRecordKind)
{
    // Saving and restoring both ask this function, which keeps the reader in step with what was
    // written. A change needs the block on both sides, a deletion only for undo and an insertion
    // only for redo.
    return nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindChanged;
}

BOOL PgAgBlockInRedo(int nRecordKind)
{
    return nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindChanged;
}

CPgAgIFBase* PgAgCurveOf(const CPgBase* pHandle)
{
    // Gives null when the object's implementation is not an analytic curve.
    return dynamic_cast<CPgAgIFBase*>(PgImplOf(pHandle));
}

// ---- Records

void CPgAgIFBase::WriteReserved(CEasyFile* pFile) const
{
    for (double d : m_arrReserved)
        PgAgWriteDouble(pFile, d);
}

void CPgAgIFBase::ReadReserved(CEasyFile* pFile)
{
    for (double& d : m_arrReserved)
        d = PgAgReadDouble(pFile);
}

BOOL CPgAgIFBase::LoadFromStream(CEasyFile* pFile)
{
    if (!CPgInterface::LoadFromStream(pFile))
        return FALSE;
    ReadReserved(pFile);
    ReadBlock(pFile);
    // Runs after the block is read, so that the hook sees the complete record.
    OnRecordRead();
    return TRUE;
}

BOOL CPgAgIFBase::SaveToStream(CEasyFile* pFile)
{
    if (!CPgInterface::SaveToStream(pFile))
        return FALSE;
    WriteReserved(pFile);
    WriteBlock(pFile);
    return TRUE;
}

void CPgAgIFBase::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteReserved(pFile);
    // Copies have their own block hook, so a derived class that changes it must change
    // ReadCopyBlock to match.
    WriteCopyBlock(pFile);
}

void CPgAgIFBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadReserved(pFile);
    ReadCopyBlock(pFile, dwFlags);
    OnRecordRead();
}

void CPgAgIFBase::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    // The reserved values go out for every record kind; only the block depends on the kind.
    WriteReserved(pFile);
    if (PgAgBlockInUndo(nRecordKind))
        WriteStateBlock(pFile, nRecordKind, /*bRedo=*/FALSE);
}

void CPgAgIFBase::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    WriteReserved(pFile);
    if (PgAgBlockInRedo(nRecordKind))
        WriteStateBlock(pFile, nRecordKind, /*bRedo=*/TRUE);
}

void CPgAgIFBase::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    // The read order mirrors SaveUndoState: parent data, reserved values, then the block if this
    // kind has one. The path is recomputed only once they are all in place.
    ReadReserved(pFile);
    if (PgAgBlockInUndo(nRecordKind))
        ReadStateBlock(pFile, nRecordKind, /*bRedo=*/FALSE);
    RecomputeKeepingRecord();
}

void CPgAgIFBase::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    ReadReserved(pFile);
    if (PgAgBlockInRedo(nRecordKind))
        ReadStateBlock(pFile, nRecordKind, /*bRedo=*/TRUE);
    RecomputeKeepingRecord();
}

void CPgAgIFBase::RecomputeKeepingRecord()
{
    // The path is sampled at the board's present mapping, so its extent may differ by a pixel
    // from the one the journal kept; the journal's extent and reference point come back.
    const RECT rcKept = m_rcBound;
    // Both values are copied before OnStateRestored, which may overwrite the members.
    const POINT ptKept = m_ptRef;
    OnStateRestored();
    SetBoundRect(rcKept.left, rcKept.top, rcKept.right, rcKept.bottom);
    SetRefPoint(ptKept.x, ptKept.y);
}

void CPgAgIFBase::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    m_arrReserved[0] = 0.0;
    m_arrReserved[1] = 0.0;
}

void CPgAgIFBase::UpdateConstrainedPoints()
{
    CPgCollect* pBoard = GetBoard();
    CPgBase* pHandle = GetHandle();
    if (pBoard == nullptr || pHandle == nullptr)
        return;
    const LONG nId = pHandle->GetObjectId();
    for (CPgBase* pOther : pBoard->GetObjects()) {
        CPgInterface* pImpl = PgImplOf(pOther);
        // The curve itself is skipped, as are objects that do not depend on its id.
        if (pImpl == nullptr || pImpl == this || !pImpl->DependsOn(nId))
            continue;
        // Of the dependants, only crossing dots and attached objects are recomputed here; others
        // are left alone.
        if (pImpl->GetTypeId() == pg_ag_base::kCrossDotTypeId || pImpl->IsAttached())
            pImpl->Recompute();
    }
}

int CPgAgIFBase::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    const int nResult = PgAgCurveSheets().ShowCurveSheet(GetBoard(), this);
    // Zero means nothing was changed, so the existing path is kept.
    if (nResult != 0)
        Recompute();
    return nResult;
}

// ---- Sampling

void CPgAgIFBase::RefreshPathForMapping()
{
    PgAxisMapping map;
    // The path is sampled per pixel, so a zoom, scroll or rotation makes it stale. If no mapping
    // is available, the present path stays.
    if (!GetAxisMapping(GetBoard(), &map) || map == m_computedFor)
        return;
    ComputePath();
    // Recorded after ComputePath, so if that throws, the next draw tries again.
    m_computedFor = map;
}

void CPgAgIFBase::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    RefreshPathForMapping();
    CPgInterface::Draw(pDC, pMapper, nFlags);
}

void CPgAgIFBase::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // Repeats the check in Draw for callers that come here directly; when the path is current it
    // costs one comparison.
    RefreshPathForMapping();
    CPgInterface::DrawShape(pDC, pMapper, nFlags);
}

int CPgAgIFBase::GetNormalRotation() const
{
    return pg_ag_base::NormalAngle(GetRotation());
}

void CPgAgIFBase::RotatePathAboutOrigin()
{
    const double dAngle = pg_ag_base::Radians(GetNormalRotation());
    DPOINT* pPoints = GetPathPoints();
    const DPOINT origin = {0.0, 0.0};
    for (int i = 0; i < GetPathCount(); ++i) {
        DPOINT out;
        // The point goes through a separate result, so both coordinates are computed from the
        // unrotated values.
        RotatePoint(&out, origin, pPoints[i], dAngle);
        pPoints[i] = out;
    }
}

void CPgAgIFBase::SetSingleStrokeTypes()
{
    BYTE* pTypes = GetPathTypes();
    for (int i = 0; i < GetPathCount(); ++i)
        pTypes[i] = i == 0 ? kPgPathMoveTo : kPgPathLineTo;
}

PgColumnRange CPgAgIFBase::ColumnsOf(double dStart, double dEnd, int u, double s, const PgAxisMapping& map)
{
    using namespace pg_ag_base;
    PgColumnRange range;
    // Converts the domain to pixel columns counted from the origin, then cuts it to what can show.
    // With 40 pixels a unit and scale 1, -20 to 20 is -800 to 800, which a reach of 501 cuts to
    // -501 to 501. A domain of 20 to 30 becomes 800 to 501, an empty range that callers must check
    // for.
    range.nFirst = TruncColumn(dStart * u / s);
    range.nLast = TruncColumn(dEnd * u / s);
    const int nReach = ReachOfRect(map.rcDevice, map.ptOrigin);
    range.nFirst = std::max(range.nFirst, -nReach);
    range.nLast = std::min(range.nLast, nReach);
    return range;
}

void CPgAgIFBase::SampleColumns(double dStart, double dEnd, int nOrientation,
                                const std::function<void(double* pValues, int nCount)>& evaluate)
{
    PgAxisMapping map;
    GetAxisMapping(GetBoard(), &map);
    const int u = nOrientation == 0 ? map.ux : map.uy;
    const double s = nOrientation == 0 ? map.sx : map.sy;
    const PgColumnRange range = ColumnsOf(dStart, dEnd, u, s, map);
    const int n = range.Count();
    if (n <= 0) {
        FreePath();
        return;
    }
    // The points and types are rewritten below, so a path of the right length is reused.
    if (n != GetPathCount())
        AllocPath(n);
    std::vector<double> arrT(static_cast<size_t>(n));
    // Turns each column back into an axis value; with 40 pixels a unit and scale 1, column 10 is
    // 0.25.
    for (int i = 0; i < n; ++i)
        arrT[static_cast<size_t>(i)] = double(range.nFirst + i) * s / u;
    // The evaluator overwrites its input, so it gets a copy; arrT is still needed for the points'
    // other coordinate.
    std::vector<double> arrV = arrT;
    evaluate(arrV.data(), n);
    DPOINT* pPoints = GetPathPoints();
    for (int i = 0; i < n; ++i) {
        const double t = arrT[static_cast<size_t>(i)];
        const double v = std::isfinite(arrV[static_cast<size_t>(i)]) ? arrV[static_cast<size_t>(i)] : kPgAgFailedValue;
        pPoints[i] = nOrientation == 0 ? DPOINT{t, v} : DPOINT{v, t};
    }
    // Sampling needs the unrotated axes, so the points are turned only now. Clipping comes last
    // because it has to see the final positions and stroke types.
    RotatePathAboutOrigin();
    SetSingleStrokeTypes();
    ClipPathToBoard();
}

// ---- Hit test

BOOL CPgAgIFBase::PrepareHitPoint(POINT pt, POINT* pDevice, PgAxisMapping* pMap) const
{
    if (!GetAxisMapping(GetBoard(), pMap))
        return FALSE;
    RECT rcHit;
    GetHitRect(&rcHit);
    // Rectangle and click are both brought to device pixels before they are compared. This quick
    // test uses the click as made, before it is rotated.
    PgDocToDeviceRects(&rcHit, 1, pMap->nViewContext);
    PgDocToDevice(&pt, 1, pMap->nViewContext);
    if (pt.x < rcHit.left || pt.x > rcHit.right || pt.y < rcHit.top || pt.y > rcHit.bottom)
        return FALSE;
    // Combines the curve's and the board's rotation to bring the click into the frame where the
    // equation holds. A curve at 1000 on a board at 3000 gives -2000, normalised to 34000.
    const int b = pg_ag_base::NormalAngle(GetRotation() + pMap->nRotation);
    RotatePointInt(pDevice, pMap->ptOrigin, pt, pg_ag_base::Radians(b));
    return TRUE;
}

int CPgAgIFBase::HitReach() const
{
    const int w = PgDocLengthToDevice(HundredthsMmToDocUnits(static_cast<int>(GetLineStyle()->nWidth)), kAxisX);
    // Half the line's width in pixels, in whole numbers, plus the tolerance: a width of 5 adds 2.
    return w / 2 + kPgAgHitTolerance;
}

int CPgAgIFBase::HitTestEquation(POINT pt, int nOrientation, const std::function<double(double)>& f) const
{
    if (IsHidden() || IsHitDisabled())
        return 0;
    POINT p;
    PgAxisMapping map;
    if (!PrepareHitPoint(pt, &p, &map))
        return 0;
    const POINT o = map.ptOrigin;
    double d = 0.0;
    if (nOrientation == 0) {
        const double t = (p.x - o.x) * map.sx / map.ux;
        // Device y grows downward, so adding the value's pixels to p.y - o.y gives the gap between
        // curve and click. With the origin at (400, 300), 40 pixels a unit and scale 1, a click at
        // (480, 220) has t = 2; if f(2) is 2, the gap is 80 + 220 - 300 = 0.
        d = pg_ag_base::TruncColumn(f(t) * map.uy / map.sy) + double(p.y) - o.y;
    } else {
        const double t = (o.y - p.y) * map.sy / map.uy;
        d = double(p.x) - pg_ag_base::TruncColumn(f(t) * map.ux / map.sx) - o.x;
    }
    // The gap is measured along the value axis, not at right angles to the curve, so steep
    // stretches accept clicks from a narrower band.
    return std::fabs(d) < HitReach() ? -1 : 0;
}
