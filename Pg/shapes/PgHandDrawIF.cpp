/*
 * Turns a sampled mouse path into points the element owns and lays a curve or polyline through
 * them that can be filled, edited, measured and stored. The points' document positions are the
 * source: RefreshCurve derives the device points and the curve from them, and GetPath hands these
 * to drawing and measuring, so RefreshCurve has to run first. HitTest leaves in m_nHitPoint the
 * index that decides whether a reshape moves one point or scales the whole line. Streams, undo and
 * redo share WriteRecord and ReadRecord, while copy and paste have their own pair with the same
 * leading fields.
 */
#include "Pg/shapes/PgHandDrawIF.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgCurveSheet.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgSheetItems.h"
#include "Pg/PgStream.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/FillStyle.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/SmallObjectDialogs.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CPgHandDrawIF, CPgInterface)

namespace pg_hand_draw {

constexpr UINT kIdsName = 35830;
constexpr UINT kIdsKindPage = 1363;
constexpr WORD kFreePointClass = 10101;
// Larger than a real point count, so the test m_nHitPoint < GetCount() fails and a reshape works
// on the frame instead of a point.
constexpr int kNoHitPoint = 0x7FFFFFFF;
constexpr int kSampleDistance = 1000;   // 1/100 mm
constexpr int kPointTolerance = 51;
constexpr int kSegmentTolerance = 34;
constexpr int kHandlePixels = 8;
constexpr int kFullTurn = 36000;
// A kind with none of these bits has no path: GetPath leaves its output empty and ComputeExtent
// gives an empty rectangle.
constexpr LONG kShapeBits = kPgHandDrawSpline | kPgHandDrawClosedSpline | kPgHandDrawPolyline;
// The least bytes a stored point takes: its id, the base record and the point's own part.
constexpr UINT kStoredPointBytes = 4 + kPgBaseRecordSize + 32;

BOOL IsKeyDown(UINT nKey)
{
    // GetKeyState sets the high bit while a key is held, which makes its SHORT result negative.
    return ::GetKeyState(static_cast<int>(nKey)) < 0;
}

POINT Scaled(POINT pt, const RECT& rcFrom, const RECT& rcTo, double sx, double sy)
{
    // The offset from the old corner is scaled and rounded, then added to the new corner in 64
    // bits and saturated, so a large sum cannot wrap. With the left edge going from 100 to 200 and
    // sx 1.5, x = 140 becomes 200 + 60 = 260.
    return POINT{PgSaturate(rcTo.left + static_cast<long long>(RoundToInt(sx * (static_cast<double>(pt.x) - rcFrom.left)))),
                 PgSaturate(rcTo.top + static_cast<long long>(RoundToInt(sy * (static_cast<double>(pt.y) - rcFrom.top))))};
}

double Ratio(long long nNew, long long nOld)
{
    // An old extent of zero gives the factor 1.0. A perfectly horizontal line has no height, and
    // this avoids dividing by it and keeps its points level.
    return nOld != 0 ? static_cast<double>(nNew) / static_cast<double>(nOld) : 1.0;
}

} // namespace pg_hand_draw

std::vector<POINT>& HandDrawCapture()
{
    // Built on first use and returned by reference. Callers have to bind it to a reference too,
    // since samples added to a copy would be lost at the end of the call.
    static std::vector<POINT> s_arrCapture;
    return s_arrCapture;
}

CPgHandDrawIF::~CPgHandDrawIF()
{
    DeletePoints();
}

void CPgHandDrawIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_hand_draw::kIdsName);
}

// ---- Points

POINT CPgHandDrawIF::PointPos(int i) const
{
    const CPgPointIFBase* pPoint = PgPointOf(m_arrPoints[static_cast<size_t>(i)]);
    // A handle that is not a point reads as the origin. The index itself is not checked, so
    // callers keep it below GetCount().
    return pPoint != nullptr ? pPoint->Pos() : POINT{0, 0};
}

void CPgHandDrawIF::SetPointPos(int i, POINT pt)
{
    if (CPgPointIFBase* pPoint = PgPointOf(m_arrPoints[static_cast<size_t>(i)]))
        pPoint->SetPos(pt.x, pt.y);
}

void CPgHandDrawIF::GetPointPositions(POINT* pOut) const
{
    // The caller provides room for GetCount() entries; the buffer's size is not known here.
    for (int i = 0; i < GetCount(); ++i)
        pOut[i] = PointPos(i);
}

void CPgHandDrawIF::DeletePoints()
{
    for (CPgBase* pPoint : m_arrPoints) {
        if (pPoint != nullptr)
            DestroyDrawableObject(pPoint);
    }
    // Clearing drops the pointers to the destroyed points, so a second call, such as the
    // destructor's after an earlier one, finds nothing to delete.
    m_arrPoints.clear();
}

// Bare points that read their records; the arrays follow the count.
void CPgHandDrawIF::CreateBarePoints(int nCount)
{
    // The old points are destroyed before new ones are made, so pointers to them taken earlier no
    // longer hold after a load.
    DeletePoints();
    m_arrPoints.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        m_arrPoints.push_back(CreateOwnedPoint(this, pg_hand_draw::kFreePointClass, FALSE));
    // Both arrays are sized here and in MakePoints. SavePositions writes into m_arrSaved without
    // growing it, so other code that adds points has to resize it as well.
    m_arrDevice.assign(static_cast<size_t>(nCount) + 1, POINT{0, 0});
    m_arrSaved.assign(static_cast<size_t>(nCount) + 1, POINT{0, 0});
}

void CPgHandDrawIF::MakePoints(const std::vector<POINT>& arrSamples)
{
    DeletePoints();
    for (POINT pt : arrSamples) {
        CPgBase* pHandle = CreateOwnedPoint(this, pg_hand_draw::kFreePointClass, TRUE);
        // A zero radius leaves FindSubObjectAt with the fixed tolerance alone for sampled points.
        PgPointOf(pHandle)->SetRadius(0);
        PgPointOf(pHandle)->SetPos(pt.x, pt.y);
        m_arrPoints.push_back(pHandle);
    }
    m_arrDevice.assign(arrSamples.size() + 1, POINT{0, 0});
    m_arrSaved.assign(arrSamples.size() + 1, POINT{0, 0});
}

void CPgHandDrawIF::SavePositions()
{
    // Scaling, rotating and frame reshaping compute each step from this snapshot, so rounding
    // errors do not build up over a long drag.
    GetPointPositions(m_arrSaved.data());
}

BOOL CPgHandDrawIF::GrabControlPoint(const CPgBase* pPoint)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrPoints[static_cast<size_t>(i)] == pPoint) {
            // ReshapeStep reads this index, so a reshape that follows moves the grabbed point
            // alone. When no point matches, the earlier index stays as it was.
            m_nHitPoint = i;
            return TRUE;
        }
    }
    return FALSE;
}

// ---- Records

void CPgHandDrawIF::WriteRecord(CEasyFile* pFile, int nRecordKind, BOOL bRedo) const
{
    pFile->WriteLong(GetCount());
    pFile->WriteLong(m_nKind);
    for (CPgBase* pPoint : m_arrPoints)
        PgWritePointRecord(pPoint, pFile, nRecordKind, bRedo);
}

void CPgHandDrawIF::ReadRecord(CEasyFile* pFile, int nRecordKind, BOOL bRedo)
{
    // A stored point takes its whole record; a journal's at least its id.
    const LONG nCount = PgReadCount(pFile, nRecordKind == kPgPointStreamForm ? pg_hand_draw::kStoredPointBytes : sizeof(LONG));
    // The kind waits in a local until the count has been checked, so a change record with the
    // wrong count throws before the line is altered.
    const LONG nKind = pFile->ReadLong();
    if (nRecordKind == kUndoKindChanged) {
        // A change record reads into the points the line has.
        if (nCount != GetCount())
            AfxThrowArchiveException(CArchiveException::badIndex);
    } else {
        CreateBarePoints(nCount);
    }
    // The kind has to be in place before the Recompute at the end, which chooses open curve,
    // closed curve or polyline by it.
    m_nKind = nKind;
    for (CPgBase* pPoint : m_arrPoints)
        PgReadPointRecord(pPoint, pFile, nRecordKind, bRedo);
    Recompute();
}

BOOL CPgHandDrawIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadRecord(pFile, kPgPointStreamForm, FALSE);
    return TRUE;
}

BOOL CPgHandDrawIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteRecord(pFile, kPgPointStreamForm, FALSE);
    return TRUE;
}

void CPgHandDrawIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    pFile->WriteLong(GetCount());
    pFile->WriteLong(m_nKind);
    for (CPgBase* pPoint : m_arrPoints)
        pPoint->SaveForCopy(pFile);
}

void CPgHandDrawIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    // The count is checked against the least size of a stored point before CreateBarePoints
    // reserves memory for it.
    const LONG nCount = PgReadCount(pFile, pg_hand_draw::kStoredPointBytes);
    m_nKind = pFile->ReadLong();
    CreateBarePoints(nCount);
    for (CPgBase* pPoint : m_arrPoints)
        pPoint->LoadForPaste(pFile, dwFlags);
    Recompute();
}

void CPgHandDrawIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // Undoing a deletion has to rebuild the line and undoing a change has to restore it, so these
    // two kinds carry the points. RestoreUndoState tests the same kinds; if the two conditions
    // differed, later reads from the journal would start at the wrong place.
    if (pFile != nullptr && (nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindChanged))
        WriteRecord(pFile, nRecordKind, FALSE);
}

void CPgHandDrawIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    // The mirror of undo: redoing an insertion needs the points again, redoing a deletion does
    // not. Keep the condition in step with RestoreRedoState.
    if (pFile != nullptr && (nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindChanged))
        WriteRecord(pFile, nRecordKind, TRUE);
}

void CPgHandDrawIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && (nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindChanged))
        ReadRecord(pFile, nRecordKind, FALSE);
}

void CPgHandDrawIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && (nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindChanged))
        ReadRecord(pFile, nRecordKind, TRUE);
}

// ---- Construction and the curve

void CPgHandDrawIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    // A new line starts without points; OnCreateEnd makes them from the capture when the button is
    // released.
    DeletePoints();
    // The command puts the open spline's kind in the count word; a record without one gets it.
    m_nKind = pParams != nullptr && pParams->nClassWord != 0 ? pParams->nClassWord : kPgHandDrawSpline;
    SetEditMode1(TRUE);
    SetSelectState(2, TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    RecomputeBoundRect();
    ResetRefPoint();
}

BOOL CPgHandDrawIF::DependsOn(LONG nId) const
{
    // The line counts as depending on its own points, so a query with a point's id finds it before
    // the owner is asked.
    for (const CPgBase* pPoint : m_arrPoints) {
        if (pPoint != nullptr && pPoint->GetObjectId() == nId)
            return TRUE;
    }
    return PgOwnerDependsOn(this, nId);
}

void CPgHandDrawIF::RefreshCurve() const
{
    const int n = GetCount();
    // The buffer grows when it is too short and otherwise keeps its size, so it may hold more
    // entries than there are points. Readers go by GetCount(), not by its size.
    if (static_cast<int>(m_arrDevice.size()) < n + 1)
        m_arrDevice.assign(static_cast<size_t>(n) + 1, POINT{0, 0});
    GetPointPositions(m_arrDevice.data());
    PgDocToDevice(m_arrDevice.data(), n, GetBoardViewContext());
    // The open spline is tested first, so it wins if both spline bits are set; ComputeExtent
    // follows the same order. A polyline leaves m_curve untouched, and GetPath then reads the
    // device points instead.
    if ((m_nKind & kPgHandDrawSpline) != 0)
        m_curve.Compute(m_arrDevice.data(), n, FALSE);
    else if ((m_nKind & kPgHandDrawClosedSpline) != 0)
        m_curve.Compute(m_arrDevice.data(), n, TRUE);
}

void CPgHandDrawIF::Recompute()
{
    RefreshCurve();
    RecomputeBoundRect();
    ResetRefPoint();
}

void CPgHandDrawIF::GetPath(std::vector<POINT>* pPath) const
{
    pPath->clear();
    if ((m_nKind & (kPgHandDrawSpline | kPgHandDrawClosedSpline)) != 0)
        pPath->assign(m_curve.GetPoints(), m_curve.GetPoints() + m_curve.GetPointCount());
    else if ((m_nKind & kPgHandDrawPolyline) != 0)
        pPath->assign(m_arrDevice.begin(), m_arrDevice.begin() + GetCount());
}

RECT* CPgHandDrawIF::ComputeExtent(RECT* pOut)
{
    *pOut = RECT{0, 0, 0, 0};
    if (GetCount() == 0 || (m_nKind & pg_hand_draw::kShapeBits) == 0)
        return pOut;
    std::vector<POINT> arrPositions(static_cast<size_t>(GetCount()));
    GetPointPositions(arrPositions.data());
    if ((m_nKind & (kPgHandDrawSpline | kPgHandDrawClosedSpline)) == 0)
        return BoundingRectOfPoints(arrPositions.data(), GetCount(), pOut);
    // The same curve laid through the document positions, so that the stored bounds do not
    // follow whichever view drew the line last.
    CubicSplineCurve curve;
    // The closed flag is the absence of the open bit, since a kind with neither spline bit has
    // already returned above.
    curve.Compute(arrPositions.data(), GetCount(), (m_nKind & kPgHandDrawSpline) == 0 ? TRUE : FALSE);
    if (curve.GetPointCount() > 0)
        BoundingRectOfPoints(curve.GetPoints(), curve.GetPointCount(), pOut);
    return pOut;
}

CPgBase* CPgHandDrawIF::FindSubObjectAt(POINT pt)
{
    for (CPgBase* pHandle : m_arrPoints) {
        const CPgPointIFBase* pPoint = PgPointOf(pHandle);
        if (pPoint != nullptr && IsPointNearPoint(pPoint->Pos(), pt, 2 * pPoint->GetRadius(), pg_hand_draw::kPointTolerance))
            return pHandle;
    }
    // A miss gives the line's own handle rather than null, so the caller gets the whole element
    // when no point is near.
    return GetHandle();
}

CPgBase* CPgHandDrawIF::FindSubObjectById(LONG nId)
{
    for (CPgBase* pHandle : m_arrPoints) {
        if (pHandle != nullptr && pHandle->GetObjectId() == nId)
            return pHandle;
    }
    return GetHandle();
}

void CPgHandDrawIF::CollectSubObjects(std::vector<CPgBase*>* pHandles)
{
    pHandles->insert(pHandles->end(), m_arrPoints.begin(), m_arrPoints.end());
}

// ---- The capture

int CPgHandDrawIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    std::vector<POINT>& arrCapture = HandDrawCapture();
    // The capture is shared, so samples left by a drawing that never reached OnCreateEnd are
    // dropped here.
    arrCapture.clear();
    arrCapture.push_back(POINT{x, y});
    if (CDC* pDC = PgTrackingDC()) {
        POINT device = {x, y};
        PgDocToDevice(&device, 1, GetBoardViewContext());
        pDC->MoveTo(device.x, device.y);
    }
    return 1;
}

int CPgHandDrawIF::OnCreateDrag(int x, int y, UINT nFlags)
{
    using namespace pg_hand_draw;
    std::vector<POINT>& arrCapture = HandDrawCapture();
    const POINT p = {x, y};
    double dThreshold = HundredthsMmToDocUnits(kSampleDistance);
    // Ctrl is tested before Alt and Alt before Shift, so with several held the first decides. The
    // base distance is cut to a whole number before an integer division: 403 / 2 = 201, 403 / 5 =
    // 80, 403 / 10 = 40.
    if ((nFlags & MK_CONTROL) != 0 || IsKeyDown(VK_CONTROL))
        dThreshold = static_cast<int>(dThreshold) / 2;
    else if (IsKeyDown(VK_MENU))
        dThreshold = static_cast<int>(dThreshold) / 5;
    else if ((nFlags & MK_SHIFT) != 0 || IsKeyDown(VK_SHIFT))
        dThreshold = static_cast<int>(dThreshold) / 10;
    // The empty test comes first because back() on an empty vector is undefined. The distance runs
    // from the last kept sample, not the last mouse position, so slow movement still adds up to a
    // new sample.
    if (arrCapture.empty() || PointDistance(arrCapture.back(), p) > dThreshold)
        arrCapture.push_back(p);
    // The trace is drawn for every move, even when no sample was kept, so it can show more detail
    // than the finished line.
    if (CDC* pDC = PgTrackingDC()) {
        POINT device = p;
        PgDocToDevice(&device, 1, GetBoardViewContext());
        pDC->LineTo(device.x, device.y);
    }
    return 1;
}

int CPgHandDrawIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    using namespace pg_hand_draw;
    std::vector<POINT>& arrCapture = HandDrawCapture();
    POINT p = {x, y};
    if (arrCapture.empty())
        arrCapture.push_back(p);
    // A release exactly on the last sample is shifted by one unit on both axes, so the line does
    // not end in two coinciding points.
    if (p.x == arrCapture.back().x && p.y == arrCapture.back().y)
        p = POINT{PgSaturate(p.x + 1LL), PgSaturate(p.y + 1LL)};
    // An end closer than half the sampling distance replaces the last sample, which avoids a tiny
    // final piece. The size test protects the start: a click at (100, 100) without a drag holds
    // one sample, the end becomes (101, 101) and is appended, giving the two points DrawShape
    // needs.
    if (PointDistance(arrCapture.back(), p) < HundredthsMmToDocUnits(kSampleDistance) / 2 && arrCapture.size() >= 2)
        arrCapture.back() = p;
    else
        arrCapture.push_back(p);
    MakePoints(arrCapture);
    Recompute();
    arrCapture.clear();
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

// ---- Editing

void CPgHandDrawIF::MoveStep(PgDragRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    for (CPgBase* pHandle : m_arrPoints)
        PgPointOf(pHandle)->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    // The reference point is carried along by the same step. Calling Recompute here would run
    // ResetRefPoint on each mouse move; EndMove does that once at the end.
    m_ptRef = POINT{PgSaturate(static_cast<long long>(m_ptRef.x) + pRecord->szStep.cx),
                    PgSaturate(static_cast<long long>(m_ptRef.y) + pRecord->szStep.cy)};
    RefreshCurve();
    RecomputeBoundRect();
}

void CPgHandDrawIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    // Moving a single point works by steps from where it stands and needs no snapshot.
    if (m_nHitPoint >= 0 && m_nHitPoint < GetCount())
        return;
    GetBoundRect(&m_rcSaved);
    const long long nHeight = static_cast<long long>(m_rcSaved.bottom) - m_rcSaved.top;
    m_dSavedAspect = pg_hand_draw::Ratio(static_cast<long long>(m_rcSaved.right) - m_rcSaved.left, nHeight);
    SavePositions();
}

void CPgHandDrawIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace pg_hand_draw;
    if (pRecord == nullptr)
        return;
    if (m_nHitPoint >= 0 && m_nHitPoint < GetCount()) {
        // A single point adds the step since the last move, while the frame branch applies the
        // total offset to the saved rectangle. Swapping the two offsets would make the point run
        // ahead of the mouse or the frame lag behind.
        PgPointOf(m_arrPoints[static_cast<size_t>(m_nHitPoint)])->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    } else {
        RECT rc = m_rcSaved;
        MoveRectByHandle(&rc, pRecord->nHitCode, pRecord->szTotal.cx, pRecord->szTotal.cy);
        // Each axis has its own factor, so a side handle stretches the line in one direction. A
        // saved width of 200 dragged to 300 gives sx = 1.5, and a point 100 from the old left edge
        // lands 150 from the new one.
        const double sx = Ratio(static_cast<long long>(rc.right) - rc.left, static_cast<long long>(m_rcSaved.right) - m_rcSaved.left);
        const double sy = Ratio(static_cast<long long>(rc.bottom) - rc.top, static_cast<long long>(m_rcSaved.bottom) - m_rcSaved.top);
        for (int i = 0; i < GetCount(); ++i)
            SetPointPos(i, Scaled(m_arrSaved[static_cast<size_t>(i)], m_rcSaved, rc, sx, sy));
    }
    Recompute();
}

void CPgHandDrawIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    using namespace pg_hand_draw;
    // The ratio of the widths serves both axes, so the line keeps its proportions and the target's
    // height plays no part. BeginScale has to have saved the positions first.
    const double s = Ratio(static_cast<long long>(rcTarget.right) - rcTarget.left,
                           static_cast<long long>(rcSource.right) - rcSource.left);
    for (int i = 0; i < GetCount(); ++i)
        SetPointPos(i, Scaled(m_arrSaved[static_cast<size_t>(i)], rcSource, rcTarget, s, s));
    Recompute();
}

void CPgHandDrawIF::RotateStep(PgDragRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        POINT pt;
        // The saved position is turned by the whole angle since the drag began, so the points do
        // not drift from repeated rounding.
        RotatePointInt(&pt, pRecord->ptCentre, m_arrSaved[static_cast<size_t>(i)], pRecord->dTotalAngle);
        SetPointPos(i, pt);
    }
    // Radians become hundredths of a degree, and a negative remainder is brought into 0 to 35999.
    // A step of -pi/2 gives -9000, which becomes 27000.
    int nStep = static_cast<int>(pRecord->dStepAngle * 18000.0 / std::numbers::pi) % pg_hand_draw::kFullTurn;
    if (nStep < 0)
        nStep += pg_hand_draw::kFullTurn;
    SetRotation(GetRotation() + nStep);
    Recompute();
}

// ---- Hits

int CPgHandDrawIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace pg_hand_draw;
    // Both results of the previous hit are cleared first, so an early return cannot leave an old
    // point index for the next reshape.
    SetHitCode(kPgHitMiss);
    m_nHitPoint = kNoHitPoint;
    const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond);
    if (nBase != kPgHitMiss)
        return nBase;
    RECT rcHit;
    GetHitRect(&rcHit);
    // Points outside the hit rectangle are turned away before the curve is computed again.
    if (!::PtInRect(&rcHit, pt))
        return kPgHitMiss;
    for (int i = 0; i < GetCount(); ++i) {
        if (IsPointNearPoint(PointPos(i), pt, 0, kPointTolerance)) {
            m_nHitPoint = i;
            // With Alt held a point reports as the inside of the line, but m_nHitPoint still names
            // it.
            return IsKeyDown(VK_MENU) ? kPgHitInside : kPgHitHandle;
        }
    }
    const int nWidth = PgDocLengthToDevice(HundredthsMmToDocUnits(static_cast<int>(m_lineStyle.nWidth)), kAxisX);
    if ((m_nKind & (kPgHandDrawSpline | kPgHandDrawClosedSpline)) != 0) {
        // The samples may date from another view or zoom, so they are rebuilt before being
        // compared with the mouse position in device pixels.
        RefreshCurve();
        POINT device = pt;
        PgDocToDevice(&device, 1, GetBoardViewContext());
        for (int i = 1; i < m_curve.GetPointCount(); ++i) {
            if (IsPointNearPoint(m_curve.GetPoints()[i], device, nWidth, kHandlePixels / 4))
                return kPgHitInside;
        }
    } else if ((m_nKind & kPgHandDrawPolyline) != 0) {
        for (int i = 0; i + 1 < GetCount(); ++i) {
            if (IsPointNearSegment(PointPos(i), PointPos(i + 1), pt, nWidth, kSegmentTolerance))
                return kPgHitInside;
        }
    }
    // The closing segment is not part of the curve or the polyline loop, so it gets its own test
    // between the first and last points.
    if (JoinsEnds() && GetCount() >= 2 && IsPointNearSegment(PointPos(0), PointPos(GetCount() - 1), pt, nWidth, kSegmentTolerance))
        return kPgHitInside;
    return SetHitCode(kPgHitMiss);
}

// ---- Drawing

void CPgHandDrawIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr || GetCount() < 2)
        return;
    RefreshCurve();
    std::vector<POINT> arrPath;
    GetPath(&arrPath);
    if (!arrPath.empty() && m_fillStyle.nType != kFillNone) {
        CBrush brush;
        if (CreateStyleBrush(brush, m_fillStyle)) {
            // Declared after the brush and therefore destroyed before it, so the brush still
            // exists when the saver ends. Swapping the two would reverse that.
            CDCSaver saved(*pDC);
            pDC->SelectObject(&brush);
            // Without a pen the polygon draws no edge; the outline follows below in the line's own
            // style.
            pDC->SelectStockObject(NULL_PEN);
            if (m_fillStyle.bTransparent == 0) {
                pDC->SetBkMode(OPAQUE);
                pDC->SetROP2(R2_COPYPEN);
                pDC->SetBkColor(RGB(255, 255, 255));
            } else if (m_fillStyle.bTransparent == 1) {
                // R2_MASKPEN combines the brush with the screen by AND, so white parts of the
                // pattern leave what lies beneath visible.
                pDC->SetROP2(R2_MASKPEN);
            }
            // Polygon joins the last vertex to the first by itself, so an open line is filled up
            // to the chord between its ends.
            pDC->Polygon(arrPath.data(), static_cast<int>(arrPath.size()));
        }
    }
    if (!arrPath.empty()) {
        StyledDC dc(pDC);
        dc.SetLineStyle(&m_lineStyle, ViewScale::ByView);
        dc.MoveTo(arrPath.front());
        for (size_t i = 1; i < arrPath.size(); ++i)
            dc.LineTo(arrPath[i]);
        // The closing stroke goes to the first device point, which RefreshCurve filled above; the
        // count test at the top ensures it exists.
        if (JoinsEnds())
            dc.LineTo(m_arrDevice[0]);
    }
    for (CPgBase* pHandle : m_arrPoints)
        pHandle->DrawElement(pDC, pMapper, nFlags);
}

void CPgHandDrawIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr || GetCount() < 2)
        return;
    RefreshCurve();
    std::vector<POINT> arrPath;
    GetPath(&arrPath);
    if (arrPath.empty())
        return;
    pDC->MoveTo(arrPath.front().x, arrPath.front().y);
    for (size_t i = 1; i < arrPath.size(); ++i)
        pDC->LineTo(arrPath[i].x, arrPath[i].y);
    if (JoinsEnds())
        pDC->LineTo(m_arrDevice[0].x, m_arrDevice[0].y);
}

void CPgHandDrawIF::DrawControlPoints(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    RefreshCurve();
    // Half the handle size on each side: a point at (50, 50) gets a square from 46 to 54, the same
    // size at every zoom.
    const int h = pg_hand_draw::kHandlePixels / 2;
    for (int i = 0; i < GetCount(); ++i)
        pDC->Rectangle(m_arrDevice[static_cast<size_t>(i)].x - h, m_arrDevice[static_cast<size_t>(i)].y - h,
                       m_arrDevice[static_cast<size_t>(i)].x + h, m_arrDevice[static_cast<size_t>(i)].y + h);
}

// ---- Length

double CPgHandDrawIF::PathLengthPixels() const
{
    RefreshCurve();
    std::vector<POINT> arrPath;
    GetPath(&arrPath);
    double dLength = 0.0;
    for (size_t i = 1; i < arrPath.size(); ++i)
        dLength += PointDistance(arrPath[i - 1], arrPath[i]);
    if (JoinsEnds() && !arrPath.empty())
        dLength += PointDistance(arrPath.back(), m_arrDevice[0]);
    return dLength;
}

double CPgHandDrawIF::GetLength() const
{
    if (GetCount() < 2)
        return 0.0;
    const CPgCollect* pBoard = GetBoard();
    // On a shown coordinate system each vertex is converted before the distances are taken, so
    // axes with different scales are measured correctly. Converting a finished pixel length by one
    // factor would not do that.
    if (pBoard != nullptr && pBoard->IsShown()) {
        RefreshCurve();
        std::vector<POINT> arrPath;
        GetPath(&arrPath);
        if (JoinsEnds() && !arrPath.empty())
            arrPath.push_back(m_arrDevice[0]);
        double dLength = 0.0;
        for (size_t i = 1; i < arrPath.size(); ++i)
            dLength += PointDistance(pBoard->DeviceToAxis(arrPath[i - 1]), pBoard->DeviceToAxis(arrPath[i]));
        return dLength;
    }
    // Hundredths of a millimetre become millimetres: 2540 gives 25.4.
    return GetLengthHiMetric() / 100.0;
}

int CPgHandDrawIF::GetLengthHiMetric() const
{
    if (GetCount() < 2)
        return 0;
    // The cap keeps the value within int before truncation. Whole pixels are counted, 153.8 giving
    // 153, so the result is no finer than one pixel of the current view.
    const int nPixels = TruncToInt(std::min(PathLengthPixels(), 1e9));
    return LengthToHiMetric(PgDeviceLengthToDoc(nPixels, kAxisX));
}

// ---- Sheet

int CPgHandDrawIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_hand_draw;
    // The pages edit copies, so leaving the sheet without OK changes nothing on the line.
    LineAttr line = m_lineStyle;
    SFillStyle fill = m_fillStyle;
    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    CFillBrushPage fillPage;
    PgAddStylePages(&sheet, &linePage, &line, &fillPage, &fill);
    CHandDrawTypeDlg kindPage;
    kindPage.m_nKind = static_cast<int>(m_nKind);
    sheet.AddPage(&kindPage, kAttribPageOther, IDD_HAND_DRAW_TYPE, kIdsKindPage, 0, 0u);
    CPgCurveSheet pages(GetRotation(), GetLengthHiMetric());
    if (IsRotatable())
        pages.AddRotationPage(&sheet);
    pages.AddLengthPage(&sheet);
    if (sheet.DoModal() != IDOK)
        return 0;
    SetStyles(&line, &fill);
    m_nKind = kindPage.m_nKind;
    if (IsRotatable())
        pages.ApplyRotation(this);
    // Runs after the new kind and rotation are set, so the curve and bounds are built from the
    // final values.
    Recompute();
    return 1;
}
