// The crossing dots of two curves: the polyline intersection, placing the dots, their records.

#include "Pg/curves/PgAgCrossDotIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgStream.h"
#include "Pg/PgView.h"
#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgAgCrossDotIF, CPgInterface)

namespace pg_ag_cross_dot {

constexpr WORD kFreePointClass = 10101;
constexpr int kDotTolerance = 51;
constexpr int kControlHalf = 4;
// The least bytes a stored dot takes: its id and the point's base record.
constexpr UINT kLeastDotBytes = 4 + kPgBaseRecordSize;

// Positive, negative or zero as b lies on one side of the line through o and a, on the other, or
// on it.
double Cross(DPOINT o, DPOINT a, DPOINT b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Null when the implementation is not a point, so callers test the result.
CPgPointIFBase* PointOf(const CPgBase* pHandle)
{
    return dynamic_cast<CPgPointIFBase*>(PgImplOf(pHandle));
}

// A crossing on a shared end point of two pixel segments is found once for each pair that
// touches there, and a run of pixels lying on the other curve's row is touched at both of its
// ends; one dot marks each. Keeps the first of the points within a pixel of one another, in
// order; the new count.
int DropRepeatedCrossings(DPOINT* pPoints, int nCount)
{
    constexpr double kSamePixel = 1.0;
    int nKept = 0;
    for (int i = 0; i < nCount; ++i) {
        // Copied first because the kept points are packed into the front of the same array.
        const DPOINT p = pPoints[i];
        // Compares with kept points only, not with dropped ones: x values 0, 0.8 and 1.6 on one
        // row keep 0 and 1.6, as 0.8 was dropped and does not count against 1.6.
        const bool bSeen = std::any_of(pPoints, pPoints + nKept, [p](const DPOINT& q) {
            return std::fabs(q.x - p.x) <= kSamePixel && std::fabs(q.y - p.y) <= kSamePixel;
        });
        if (!bSeen)
            pPoints[nKept++] = p;
    }
    return nKept;
}

} // namespace pg_ag_cross_dot

// Tests every segment of the first path against every segment of the second and writes the
// crossings in the order of the first path's segments. pOut needs room for nMost points; the
// search stops once that many are found. A shared end point can be reported several times, which
// the caller has to clean up.
int IntersectPolylines(const DPOINT* pPoints1, const BYTE* pTypes1, int nCount1, const DPOINT* pPoints2,
                       const BYTE* pTypes2, int nCount2, DPOINT* pOut, int nMost)
{
    using pg_ag_cross_dot::Cross;
    if (nCount1 <= 0 || nCount2 <= 0 || nMost <= 0)
        return 0;
    int n = 0;
    for (int i = 0; i + 1 < nCount1; ++i) {
        // The type belongs to the segment's end point; anything but a line-to there means a gap
        // between strokes, which must not be crossed.
        if (pTypes1[i + 1] != kPgPathLineTo)
            continue;
        const DPOINT p1 = pPoints1[i], p2 = pPoints1[i + 1];
        for (int j = 0; j + 1 < nCount2; ++j) {
            if (pTypes2[j + 1] != kPgPathLineTo)
                continue;
            const DPOINT p3 = pPoints2[j], p4 = pPoints2[j + 1];
            // Cheap rejection by bounding boxes. The comparisons are strict, so boxes that only
            // touch go on to the exact test.
            if (std::max(p1.x, p2.x) < std::min(p3.x, p4.x) || std::max(p3.x, p4.x) < std::min(p1.x, p2.x) ||
                std::max(p1.y, p2.y) < std::min(p3.y, p4.y) || std::max(p3.y, p4.y) < std::min(p1.y, p2.y))
                continue;
            // Both end points of one segment strictly on the same side of the other rule out a
            // crossing. A product of zero passes, so touching at an end point counts.
            if (Cross(p1, p2, p4) * Cross(p1, p2, p3) > 0 || Cross(p3, p4, p2) * Cross(p3, p4, p1) > 0)
                continue;
            // Each line is taken as ax + by + c = 0 and the pair solved by determinants. Parallel
            // lines and segments of a single point give 0 and are skipped before the division. For
            // (0,0)-(4,4) and (0,4)-(4,0), l is -32, h is 16 and f is 0, which gives the crossing
            // (2,2).
            const double l = (p2.y - p1.y) * (p3.x - p4.x) - (p1.x - p2.x) * (p4.y - p3.y);
            if (l == 0.0)
                continue;
            const double h = p4.x * p3.y - p3.x * p4.y;
            const double f = p2.x * p1.y - p1.x * p2.y;
            pOut[n].x = ((p1.x - p2.x) * h - f * (p3.x - p4.x)) / l;
            pOut[n].y = (f * (p4.y - p3.y) - (p2.y - p1.y) * h) / l;
            if (++n == nMost)
                return n;
        }
    }
    return n;
}

CPgAgCrossDotIF::~CPgAgCrossDotIF()
{
    // The dots belong to this object and go with it.
    DeleteDots();
}

// Slots can be null when a creation failed half way. Clearing the array leaves no stale pointers,
// so a second call does nothing.
void CPgAgCrossDotIF::DeleteDots()
{
    for (CPgBase* pDot : m_arrDots) {
        if (pDot != nullptr)
            DestroyDrawableObject(pDot);
    }
    m_arrDots.clear();
}

// Fills the slots from nFrom up to, not including, nTo; the array never shrinks here. Dots made
// from parameters are new crossings and take the document's default radius. The others are bare
// objects whose state ReadRecord loads straight afterwards.
void CPgAgCrossDotIF::CreateDots(int nFrom, int nTo, BOOL bFromParams)
{
    // Sized with nulls before any dot exists, so if a creation throws, the dots already made are
    // in the array and DeleteDots can still destroy them.
    m_arrDots.resize(static_cast<size_t>(std::max(nTo, GetDotCount())), nullptr);
    for (int i = nFrom; i < nTo; ++i) {
        CPgBase* pDot = nullptr;
        if (bFromParams) {
            PgCreateParams params;
            params.wImplClass = pg_ag_cross_dot::kFreePointClass;
            pDot = CreatePgObjectFromParams(&params, 0, GetDocument(), GetHandle());
        } else {
            pDot = CreatePgObject(pg_ag_cross_dot::kFreePointClass, 0, GetDocument(), GetHandle());
        }
        if (pDot == nullptr)
            AfxThrowMemoryException();
        m_arrDots[static_cast<size_t>(i)] = pDot;
        if (!bFromParams)
            continue;
        auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument());
        if (CPgPointIFBase* pPoint = pg_ag_cross_dot::PointOf(pDot); pPoint != nullptr && pDoc != nullptr)
            pPoint->SetRadius(HundredthsMmToDocUnits(pDoc->GetDrawingDefaults().nPointRadius));
    }
}

void CPgAgCrossDotIF::InitFromParams(const PgCreateParams* pParams)
{
    // Checked before the base class is initialised; the first two parents are the curves and
    // further ones are ignored.
    if (pParams->pParents == nullptr || pParams->pParents->GetSize() < 2)
        AfxThrowInvalidArgException();
    CPgInterface::InitFromParams(pParams);
    m_pCurve1 = static_cast<CPgBase*>(pParams->pParents->GetAt(0));
    m_pCurve2 = static_cast<CPgBase*>(pParams->pParents->GetAt(1));
    if (m_pCurve1 == nullptr || m_pCurve2 == nullptr)
        AfxThrowInvalidArgException();
    // The ids are what the records store; ResolveParents turns them back into pointers.
    m_nCurveId1 = m_pCurve1->GetObjectId();
    m_nCurveId2 = m_pCurve2->GetObjectId();
    // Needs both curve pointers, so it comes after they are set.
    Recompute();
    SetSelectState(0, TRUE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
}

// Gives a curve's path in whole device pixels, the space in which the crossings are sought. FALSE
// means there is no board or no implementation; a curve with an empty path still succeeds and
// simply has no crossings.
BOOL CPgAgCrossDotIF::DevicePathOf(CPgBase* pCurve, std::vector<DPOINT>* pPoints, std::vector<BYTE>* pTypes) const
{
    CPgCollect* pBoard = GetBoard();
    CPgInterface* pImpl = PgImplOf(pCurve);
    if (pBoard == nullptr || pImpl == nullptr)
        return FALSE;
    DPOINT* pSource = nullptr;
    BYTE* pSourceTypes = nullptr;
    int nCount = 0;
    pImpl->CopyPath(&pSource, &pSourceTypes, &nCount);
    // An ellipse is sampled far finer than a pixel: its repeated pixels would give one
    // crossing many times.
    const BOOL bDropRepeats = pImpl->GetFamilyId() == kPgFamilyEllipse;
    pPoints->clear();
    pTypes->clear();
    for (int i = 0; i < nCount; ++i) {
        const POINT pt = pBoard->AxisToDevice(pSource[i]);
        const DPOINT d = {double(pt.x), double(pt.y)};
        if (bDropRepeats && !pPoints->empty() && pPoints->back().x == d.x && pPoints->back().y == d.y)
            continue;
        pPoints->push_back(d);
        pTypes->push_back(pSourceTypes[i]);
    }
    // The path was handed out as a copy, so it is released here once both vectors are filled.
    CPgInterface::FreePathCopy(pSource, pSourceTypes);
    return TRUE;
}

// Finds the crossings anew and places the dots on them. The dots are reused in order and surplus
// ones are not destroyed, so the count never falls here: with five dots and three crossings, dots
// 0 to 2 are placed and dots 3 and 4 stay at the axis origin.
void CPgAgCrossDotIF::Recompute()
{
    std::vector<DPOINT> arrPoints1, arrPoints2;
    std::vector<BYTE> arrTypes1, arrTypes2;
    int n = 0;
    DPOINT arrCrossings[kPgAgMostCrossDots];
    if (DevicePathOf(m_pCurve1, &arrPoints1, &arrTypes1) && DevicePathOf(m_pCurve2, &arrPoints2, &arrTypes2))
        n = IntersectPolylines(arrPoints1.data(), arrTypes1.data(), static_cast<int>(arrPoints1.size()),
                               arrPoints2.data(), arrTypes2.data(), static_cast<int>(arrPoints2.size()),
                               arrCrossings, kPgAgMostCrossDots);
    n = pg_ag_cross_dot::DropRepeatedCrossings(arrCrossings, n);
    const double origin[2] = {0.0, 0.0};
    // Has to run before the placing loop, or it would send the freshly placed dots back to the
    // origin.
    for (CPgBase* pDot : m_arrDots) {
        if (CPgPointIFBase* pPoint = pg_ag_cross_dot::PointOf(pDot))
            pPoint->SetAxisPos(origin);
    }
    // Adds only what is lacking; the loop below indexes the array up to n and needs those slots
    // filled.
    if (n > GetDotCount())
        CreateDots(GetDotCount(), n, /*bFromParams=*/TRUE);
    for (int i = 0; i < n; ++i) {
        // The cast drops the fraction, so a crossing at 12.9 lands on pixel 12 before it is
        // converted to document units.
        POINT pt = {static_cast<LONG>(arrCrossings[i].x), static_cast<LONG>(arrCrossings[i].y)};
        PgDeviceToDoc(&pt, 1, GetBoardViewContext());
        if (CPgPointIFBase* pPoint = pg_ag_cross_dot::PointOf(m_arrDots[static_cast<size_t>(i)]))
            pPoint->SetPos(pt.x, pt.y);
    }
    RecomputeBoundRect();
}

void CPgAgCrossDotIF::RecomputeBoundRect()
{
    // The first curve's rectangle stands for the whole object; without an implementation the
    // former one stays.
    if (CPgInterface* pImpl = PgImplOf(m_pCurve1)) {
        const RECT& rc = pImpl->BoundRect();
        SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
    }
}

// Reading a record restores only the ids, so the curve pointers have to be fetched from the board
// through this method. FALSE when there is no board or either curve is not found.
BOOL CPgAgCrossDotIF::ResolveParents()
{
    CPgCollect* pBoard = GetBoard();
    m_pCurve1 = pBoard != nullptr ? FindPgObjectById(pBoard, m_nCurveId1) : nullptr;
    m_pCurve2 = pBoard != nullptr ? FindPgObjectById(pBoard, m_nCurveId2) : nullptr;
    if (m_pCurve1 == nullptr || m_pCurve2 == nullptr)
        return FALSE;
    m_nCurveId1 = m_pCurve1->GetObjectId();
    m_nCurveId2 = m_pCurve2->GetObjectId();
    return TRUE;
}

// Tests the direct links first, the two curves and the dots, then follows the curves' own
// dependencies and finally those of the owner.
BOOL CPgAgCrossDotIF::DependsOn(LONG nId) const
{
    if (nId == m_nCurveId1 || nId == m_nCurveId2)
        return TRUE;
    for (CPgBase* pDot : m_arrDots) {
        if (pDot != nullptr && pDot->GetObjectId() == nId)
            return TRUE;
    }
    for (CPgBase* pCurve : {m_pCurve1, m_pCurve2}) {
        if (CPgInterface* pImpl = PgImplOf(pCurve); pImpl != nullptr && pImpl->DependsOn(nId))
            return TRUE;
    }
    // An owner that is this object's own handle is passed over; following it would call this
    // method again without end.
    const auto* pOwner = dynamic_cast<const CPgBase*>(GetHandleOwner());
    if (pOwner == nullptr || pOwner == GetHandle() || pOwner->GetImpl() == nullptr)
        return FALSE;
    return pOwner->GetObjectId() == nId || pOwner->GetImpl()->DependsOn(nId);
}

// The index is not checked and must be below the dot count. A slot without a point gives (0,0).
POINT CPgAgCrossDotIF::GetDotPos(int i) const
{
    POINT pt = {0, 0};
    if (const CPgPointIFBase* pPoint = pg_ag_cross_dot::PointOf(m_arrDots[static_cast<size_t>(i)]))
        pPoint->GetPos(&pt);
    return pt;
}

// The first dot near enough wins. A miss returns the object's own handle, not null, and HitTest
// relies on this to tell the two apart.
CPgBase* CPgAgCrossDotIF::FindSubObjectAt(POINT pt)
{
    for (int i = 0; i < GetDotCount(); ++i) {
        const CPgPointIFBase* pPoint = pg_ag_cross_dot::PointOf(m_arrDots[static_cast<size_t>(i)]);
        const int nRadius = pPoint != nullptr ? pPoint->GetRadius() : 0;
        if (IsPointNearPoint(GetDotPos(i), pt, 2 * nRadius, pg_ag_cross_dot::kDotTolerance))
            return m_arrDots[static_cast<size_t>(i)];
    }
    return GetHandle();
}

// As with the search by position, a miss gives the object's own handle, so callers compare with it
// instead of testing for null.
CPgBase* CPgAgCrossDotIF::FindSubObjectById(LONG nId)
{
    for (CPgBase* pDot : m_arrDots) {
        if (pDot != nullptr && pDot->GetObjectId() == nId)
            return pDot;
    }
    return GetHandle();
}

void CPgAgCrossDotIF::CollectSubObjects(std::vector<CPgBase*>* pHandles)
{
    pHandles->insert(pHandles->end(), m_arrDots.begin(), m_arrDots.end());
}

int CPgAgCrossDotIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    if (IsHidden() || IsHitDisabled())
        return 0;
    CPgBase* pFound = FindSubObjectAt(pt);
    // Only a dot counts as a hit and gives -1; the curves are not tested here.
    return SetHitCode(pFound != nullptr && pFound != GetHandle() ? -1 : 0);
}

// Shifts the dots alone. The curves stay, so the next Recompute puts the dots back on the
// crossings.
void CPgAgCrossDotIF::MoveBy(int dx, int dy)
{
    for (CPgBase* pDot : m_arrDots) {
        if (CPgInterface* pImpl = PgImplOf(pDot))
            pImpl->MoveBy(dx, dy);
    }
}

void CPgAgCrossDotIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // When printing, the dots are placed anew before any is drawn; otherwise they are drawn where
    // they stand.
    if (pDC != nullptr && pDC->IsPrinting())
        Recompute();
    for (CPgBase* pDot : m_arrDots)
        pDot->DrawElement(pDC, pMapper, nFlags);
}

void CPgAgCrossDotIF::DrawControlPoints(CDC* pDC)
{
    using pg_ag_cross_dot::kControlHalf;
    for (int i = 0; i < GetDotCount(); ++i) {
        // Positions are in document units and have to be converted before the fixed pixel size of
        // the mark is applied.
        POINT pt = GetDotPos(i);
        PgDocToDevice(&pt, 1, GetBoardViewContext());
        pDC->Rectangle(pt.x - kControlHalf, pt.y - kControlHalf, pt.x + kControlHalf, pt.y + kControlHalf);
    }
}

void CPgAgCrossDotIF::DrawDragOutline(CDC* pDC)
{
    for (CPgBase* pDot : m_arrDots)
        (void)pDot->DrawDragOutline(pDC);
}

// ---- Records

void CPgAgCrossDotIF::WriteRecord(CEasyFile* pFile, DotRecord kind) const
{
    // The order is the two curve ids, the dot count, then the dots; ReadRecord must read it the
    // same way.
    pFile->WriteLong(m_nCurveId1);
    pFile->WriteLong(m_nCurveId2);
    pFile->WriteLong(GetDotCount());
    for (CPgBase* pDot : m_arrDots) {
        switch (kind) {
        case DotRecord::Stream: (void)pDot->SaveToStream(pFile); break;
        case DotRecord::Copy: pDot->SaveForCopy(pFile); break;
        // For undo and redo the dots are not given pFile; each saves its own state, always under
        // the deleted kind for undo and the inserted kind for redo, whichever ReadRecord asks for
        // again.
        case DotRecord::Undo: pDot->SaveUndoState(kUndoKindDeleted); break;
        case DotRecord::Redo: pDot->SaveRedoState(kUndoKindInserted); break;
        }
    }
}

void CPgAgCrossDotIF::ReadRecord(CEasyFile* pFile, DotRecord kind, DWORD dwFlags)
{
    m_nCurveId1 = pFile->ReadLong();
    m_nCurveId2 = pFile->ReadLong();
    const LONG nCount = pFile->ReadLong();
    // The count comes from the file and decides how many objects are created, so it is bounded
    // first. The bound is also the most crossings Recompute can find.
    if (nCount < 0 || nCount > kPgAgMostCrossDots)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Refuses a count that the remaining bytes cannot hold, even at the least size of a dot. Both
    // checks come before DeleteDots, so a refused count leaves the old dots in place, although the
    // ids have been replaced by then.
    if ((kind == DotRecord::Stream || kind == DotRecord::Copy) &&
        PgBytesLeft(pFile) < static_cast<ULONGLONG>(nCount) * pg_ag_cross_dot::kLeastDotBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    DeleteDots();
    // All dots are created empty first, then each reads its own state in the loop.
    CreateDots(0, nCount, /*bFromParams=*/FALSE);
    BOOL bLoaded = TRUE;
    for (CPgBase* pDot : m_arrDots) {
        switch (kind) {
        // The load stands before the && so that it still runs for the remaining dots after one has
        // failed; the failure is raised after the loop.
        case DotRecord::Stream: bLoaded = pDot->LoadFromStream(pFile) && bLoaded; break;
        case DotRecord::Copy: pDot->LoadForPaste(pFile, dwFlags); break;
        case DotRecord::Undo: pDot->RestoreUndoState(kUndoKindDeleted); break;
        case DotRecord::Redo: pDot->RestoreRedoState(kUndoKindInserted); break;
        }
    }
    if (!bLoaded)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

BOOL CPgAgCrossDotIF::LoadFromStream(CEasyFile* pFile)
{
    // The base part comes first, as in SaveToStream, since both share one sequential file.
    if (!CPgInterface::LoadFromStream(pFile))
        return FALSE;
    ReadRecord(pFile, DotRecord::Stream, 0);
    return TRUE;
}

BOOL CPgAgCrossDotIF::SaveToStream(CEasyFile* pFile)
{
    if (!CPgInterface::SaveToStream(pFile))
        return FALSE;
    WriteRecord(pFile, DotRecord::Stream);
    return TRUE;
}

void CPgAgCrossDotIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteRecord(pFile, DotRecord::Copy);
}

void CPgAgCrossDotIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadRecord(pFile, DotRecord::Copy, dwFlags);
}

void CPgAgCrossDotIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // Only a deletion stores the dots, because undoing it has to build them again. For a change
    // nothing is added here: RestoreUndoState works the positions out from the curves.
    if (pFile != nullptr && nRecordKind == kUndoKindDeleted)
        WriteRecord(pFile, DotRecord::Undo);
}

void CPgAgCrossDotIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    // The mirror of the undo side: redoing an insertion has to bring the dots back, so only that
    // kind carries them.
    if (pFile != nullptr && nRecordKind == kUndoKindInserted)
        WriteRecord(pFile, DotRecord::Redo);
}

void CPgAgCrossDotIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // The kind has to match the one under which SaveUndoState wrote the record, or the reads would
    // not line up with the file. A change has no dot record and is settled by Recompute.
    if (pFile != nullptr && nRecordKind == kUndoKindDeleted)
        ReadRecord(pFile, DotRecord::Undo, 0);
    else if (nRecordKind == kUndoKindChanged)
        Recompute();
}

void CPgAgCrossDotIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    // Reading replaces the present dots with those in the record; a change keeps them and only
    // moves them to the current crossings.
    if (pFile != nullptr && nRecordKind == kUndoKindInserted)
        ReadRecord(pFile, DotRecord::Redo, 0);
    else if (nRecordKind == kUndoKindChanged)
        Recompute();
}
