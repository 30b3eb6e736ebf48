// The Bezier curve base: its head record, the extent, hits, drawing and length of the curve
// through its control points, and its sheet.

#include "Pg/shapes/PgBezierIF.h"

#include <algorithm>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgCurveSheet.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/ArcBezier.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgBezierIFBase, CPgInterface)

namespace pg_bezier_base {

constexpr UINT kIdsName = 35826;
constexpr int kCurveTolerance = 51;
constexpr int kPointTolerance = 51;
constexpr int kHandleHalfPixels = 4;

} // namespace pg_bezier_base

// ---- Points

POINT CPgBezierIFBase::PointPos(int i) const
{
    // An empty slot reads as the document origin, so callers get a point for each index below
    // m_nCount without testing for null. The index itself is not checked.
    const CPgPointIFBase* pPoint = PgPointOf(m_apPoints[static_cast<size_t>(i)]);
    return pPoint != nullptr ? pPoint->Pos() : POINT{0, 0};
}

void CPgBezierIFBase::SetPointPos(int i, POINT pt)
{
    // Moving an empty slot is silently ignored. The extent is not refreshed here.
    if (CPgPointIFBase* pPoint = PgPointOf(m_apPoints[static_cast<size_t>(i)]))
        pPoint->SetPos(pt.x, pt.y);
}

void CPgBezierIFBase::GetControlPoints(POINT* pOut) const
{
    // The buffer must have room for m_nCount points. Callers in this class pass arrays of
    // kPgBezierMostPoints, and ReadCurveHead refuses a larger count from a record.
    for (int i = 0; i < m_nCount; ++i)
        pOut[i] = PointPos(i);
}

void CPgBezierIFBase::GetDevicePoints(POINT* pOut) const
{
    GetControlPoints(pOut);
    PgDocToDevice(pOut, m_nCount, GetBoardViewContext());
}

// ---- Records

BOOL CPgBezierIFBase::CarriesCurve(int nRecordKind, BOOL bRedo)
{
    // A changed curve has its head in both journals, a deleted one in the undo journal only and an
    // inserted one in the redo journal only. Saving and restoring must ask the same question, or
    // the reader would take two words that were never written and lose its place in the file.
    return nRecordKind == kUndoKindChanged || nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted) ? TRUE : FALSE;
}

void CPgBezierIFBase::WriteCurveHead(CEasyFile* pFile) const
{
    pFile->WriteWord(m_nOwns);
    pFile->WriteWord(m_nCount);
}

void CPgBezierIFBase::ReadCurveHead(CEasyFile* pFile)
{
    // Both words are read and the count checked before either member changes, so a bad record
    // leaves the old head in place. The limit matters because the drawing, hit and length methods
    // copy m_nCount points into fixed arrays on the stack.
    const WORD nOwns = pFile->ReadWord();
    const WORD nCount = pFile->ReadWord();
    if (nCount > kPgBezierMostPoints)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_nOwns = nOwns;
    m_nCount = nCount;
}

BOOL CPgBezierIFBase::LoadFromStream(CEasyFile* pFile)
{
    // The base record comes first and the head after it. The stream has no markers here, so each
    // reader must follow the order of its writer.
    CPgInterface::LoadFromStream(pFile);
    ReadCurveHead(pFile);
    return TRUE;
}

BOOL CPgBezierIFBase::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteCurveHead(pFile);
    return TRUE;
}

void CPgBezierIFBase::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteCurveHead(pFile);
}

void CPgBezierIFBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadCurveHead(pFile);
}

void CPgBezierIFBase::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // The head follows what the base class has just put in the same journal file. Kinds that carry
    // no curve add nothing.
    if (pFile != nullptr && CarriesCurve(nRecordKind, FALSE))
        WriteCurveHead(pFile);
}

void CPgBezierIFBase::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && CarriesCurve(nRecordKind, TRUE))
        WriteCurveHead(pFile);
}

void CPgBezierIFBase::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && CarriesCurve(nRecordKind, FALSE))
        ReadCurveHead(pFile);
}

void CPgBezierIFBase::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && CarriesCurve(nRecordKind, TRUE))
        ReadCurveHead(pFile);
}

// ---- Geometry and sub-objects

BOOL CPgBezierIFBase::DependsOn(LONG nId) const
{
    for (int i = 0; i < m_nCount; ++i) {
        const CPgBase* pPoint = m_apPoints[static_cast<size_t>(i)];
        if (pPoint == nullptr)
            continue;
        // Points the curve owns are compared by id alone. For points it does not own, the elements
        // they are built on count as well, so a change further up also reaches the curve.
        if (pPoint->GetObjectId() == nId || (m_nOwns != 1 && PgElementDependsOn(pPoint, nId)))
            return TRUE;
    }
    return PgOwnerDependsOn(this, nId);
}

void CPgBezierIFBase::Recompute()
{
    RecomputeBoundRect();
    ResetRefPoint();
}

RECT* CPgBezierIFBase::ComputeExtent(RECT* pOut)
{
    *pOut = RECT{0, 0, 0, 0};
    // Slots 0 and m_nCount - 1 lie outside the drawn curve, so fewer than three points leave
    // nothing to measure and the extent stays empty.
    if (m_nCount < 3)
        return pOut;
    POINT points[kPgBezierMostPoints];
    GetControlPoints(points);
    // A Bezier segment lies within the hull of its control points, so their rectangle encloses the
    // curve, though it may be larger. With six points, the four at indices 1 to 4 are measured.
    return BoundingRectOfPoints(points + 1, m_nCount - 2, pOut);
}

CPgBase* CPgBezierIFBase::FindSubObjectAt(POINT pt)
{
    if (m_nCount <= 2)
        return GetHandle();
    // The first near point in index order wins, whereas HitTest takes the last one. If no point is
    // near, the curve's own handle is the answer, not null.
    for (int i = 1; i <= m_nCount - 2; ++i) {
        const CPgPointIFBase* pPoint = PgPointOf(m_apPoints[static_cast<size_t>(i)]);
        if (pPoint != nullptr && IsPointNearPoint(pPoint->Pos(), pt, 2 * pPoint->GetRadius(), pg_bezier_base::kPointTolerance))
            return m_apPoints[static_cast<size_t>(i)];
    }
    return GetHandle();
}

CPgBase* CPgBezierIFBase::FindSubObjectById(LONG nId)
{
    for (int i = 1; i <= m_nCount - 2; ++i) {
        CPgBase* pPoint = m_apPoints[static_cast<size_t>(i)];
        if (pPoint != nullptr && pPoint->GetObjectId() == nId)
            return pPoint;
    }
    return GetHandle();
}

void CPgBezierIFBase::CollectSubObjects(std::vector<CPgBase*>* pHandles)
{
    // Only owned points are handed out, and here the two outer slots are included, unlike in the
    // searches above.
    if (m_nOwns != 1)
        return;
    for (int i = 0; i < m_nCount; ++i) {
        if (m_apPoints[static_cast<size_t>(i)] != nullptr)
            pHandles->push_back(m_apPoints[static_cast<size_t>(i)]);
    }
}

void CPgBezierIFBase::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_bezier_base::kIdsName);
}

// ---- Length

double CPgBezierIFBase::GetLength() const
{
    // One cubic segment needs four points between the two outer slots, so six is the smallest
    // count with a length.
    if (m_nCount < 6)
        return 0.0;
    POINT points[kPgBezierMostPoints];
    GetControlPoints(points);
    const CPgCollect* pBoard = GetBoard();
    const BOOL bAxis = pBoard != nullptr && pBoard->IsShown();
    double dSum = 0.0;
    // Neighbouring segments share an end point, hence the step of three. With nine points, k takes
    // 1 and 4, giving the segments 1 to 4 and 4 to 7; at k = 7 the test 10 <= 7 ends the loop.
    for (int k = 1; k + 3 <= m_nCount - 2; k += 3) {
        DPOINT d[4];
        for (int j = 0; j < 4; ++j)
            d[j] = bAxis ? pBoard->DocToAxis(points[k + j]) : DPOINT{static_cast<double>(points[k + j].x),
                                                                    static_cast<double>(points[k + j].y)};
        dSum += BezierSegmentLength(d);
    }
    // On a shown board the control points were converted first, so the sum is already in axis
    // units and needs no further scaling.
    if (bAxis)
        return dSum;
    // The cap keeps the sum within the range of an int before it is truncated. The division turns
    // 1/100 mm into millimetres, so 2550 becomes 25.5.
    return LengthToHiMetric(TruncToInt(std::min(dSum, 1e9))) / 100.0;
}

int CPgBezierIFBase::GetLengthHiMetric() const
{
    if (m_nCount < 6)
        return 0;
    POINT points[kPgBezierMostPoints];
    GetControlPoints(points);
    // This sum stays in document units whether or not the board is shown, because the sheet's
    // length page expects 1/100 mm and not axis units.
    double dSum = 0.0;
    for (int k = 1; k + 3 <= m_nCount - 2; k += 3)
        dSum += BezierSegmentLength(&points[k]);
    return LengthToHiMetric(TruncToInt(std::min(dSum, 1e9)));
}

// ---- Sheet

int CPgBezierIFBase::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    // The line page edits this copy, so leaving the sheet by anything but OK changes nothing on
    // the curve.
    LineAttr line = m_lineStyle;
    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    linePage.Attach(&line, nullptr, nullptr);
    sheet.AddPage(&linePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    // This object holds the rotation and length pages, so it has to stay alive until DoModal has
    // returned.
    CPgCurveSheet pages(GetRotation(), GetLengthHiMetric());
    pages.AddRotationPage(&sheet);
    pages.AddLengthPage(&sheet);
    if (sheet.DoModal() != IDOK)
        return 0;
    SetStyles(&line, &m_fillStyle);
    pages.ApplyRotation(this);
    return 1;
}

// ---- Hits and drawing

int CPgBezierIFBase::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace pg_bezier_base;
    // The code is reset first so that an early return does not leave the result of an earlier test
    // behind.
    SetHitCode(kPgHitMiss);
    const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond);
    if (nBase != kPgHitMiss)
        return nBase;
    RECT rcHit;
    GetHitRect(&rcHit);
    // A cheap rejection before the points and segments are tested one by one.
    if (!::PtInRect(&rcHit, pt))
        return kPgHitMiss;
    if (m_nOwns == 1) {
        int nLast = -1;
        // The loop does not stop at the first point hit. DrawShape draws the points in ascending
        // order, so the last one hit lies on top: if points 2 and 5 both answer, the hit code
        // becomes 5.
        for (int i = 1; i <= m_nCount - 2; ++i) {
            CPgInterface* pPoint = PgImplOf(m_apPoints[static_cast<size_t>(i)]);
            if (pPoint != nullptr && pPoint->HitTest(pt, 0, 0) != kPgHitMiss)
                nLast = i;
        }
        if (nLast >= 0) {
            SetHitCode(nLast);
            return kPgHitHandle;
        }
    }
    POINT points[kPgBezierMostPoints];
    GetControlPoints(points);
    const int nWidth = HundredthsMmToDocUnits(static_cast<int>(m_lineStyle.nWidth));
    for (int k = 1; k + 3 <= m_nCount - 2; k += 3) {
        // The curve's own line is tested only after its points, so a point lying on the curve can
        // still be picked. A curve that does not own its points reports -1 instead of the inside
        // code.
        if (IsPointNearBezier(&points[k], nWidth, pt.x, pt.y, kCurveTolerance))
            return SetHitCode(m_nOwns == 1 ? kPgHitInside : -1);
    }
    return SetHitCode(kPgHitMiss);
}

void CPgBezierIFBase::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The pen starts at index 1, so at least two points are needed for that slot to be filled.
    if (pDC == nullptr || m_nCount < 2)
        return;
    POINT device[kPgBezierMostPoints];
    GetDevicePoints(device);
    {
        StyledDC dc(pDC);
        dc.SetLineStyle(&m_lineStyle, ViewScale::ByView);
        dc.MoveTo(device[1]);
        for (int i = 2; i + 2 < m_nCount; i += 3)
            dc.BezierTo(&device[i]);
    }
    if (m_nOwns != 1)
        return;
    // Owned points are drawn after the curve and so appear over it. Points it does not own are
    // left out.
    for (int i = 1; i <= m_nCount - 2; ++i) {
        if (CPgBase* pPoint = m_apPoints[static_cast<size_t>(i)])
            pPoint->DrawElement(pDC, pMapper, nFlags);
    }
}

void CPgBezierIFBase::DrawControlPoints(CDC* pDC)
{
    using namespace pg_bezier_base;
    if (pDC == nullptr || m_nOwns != 1)
        return;
    POINT device[kPgBezierMostPoints];
    GetDevicePoints(device);
    for (int i = 1; i <= m_nCount - 2; ++i) {
        // A point that falls on the same pixel as the one two places before it gets no second
        // square. The comparison starts at index 4.
        if (i >= 4 && device[i].x == device[i - 2].x && device[i].y == device[i - 2].y)
            continue;
        pDC->Rectangle(device[i].x - kHandleHalfPixels, device[i].y - kHandleHalfPixels, device[i].x + kHandleHalfPixels,
                       device[i].y + kHandleHalfPixels);
    }
}

void CPgBezierIFBase::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr || m_nCount < 6)
        return;
    POINT device[kPgBezierMostPoints];
    GetDevicePoints(device);
    pDC->MoveTo(device[1].x, device[1].y);
    // PolyBezierTo needs a multiple of three points after the start, so the integer division drops
    // an incomplete segment: nine points give 6, while eight give 3.
    pDC->PolyBezierTo(&device[2], (m_nCount - 3) / 3 * 3);
}
