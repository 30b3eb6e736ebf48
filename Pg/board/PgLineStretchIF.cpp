/*
 * Keeps a dashed line that prolongs a source line past one end. The start point is borrowed from
 * the source, while the end is an owned point on the source's carrier, destroyed with the
 * extension. Places on the carrier are given as a fraction t, 0 at the source's first point and 1
 * at its second. Recompute compares the end with m_ptEndCached to tell a change of the source from
 * a move of the end itself, so code that places the end must decide whether to refresh that cache.
 * Records hold the base line, the fields and then the end point, in that order.
 */
#include "Pg/board/PgLineStretchIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/PgRounding.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "graphics/LineAttr.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgLineStretchIF, CPgLineIFBase)

namespace pg_stretch {

constexpr UINT kIdsStretch = 35764;
constexpr WORD kPointOnLineClass = 10102;
constexpr BYTE kStretchDash = 7;
// Fractions of the source's length: a new end lies 0.3 beyond, and one pushed out of the source
// lies 0.1 beyond.
constexpr double kNewBeyond = 0.3;
constexpr double kPushedBeyond = 0.1;

} // namespace pg_stretch

CPgLineStretchIF::~CPgLineStretchIF()
{
    DeleteEndPoint();
}

// Clears the pointer after destroying the point, so that the destructor and NewEndPoint can both
// call it at any time. The start point is left alone because it belongs to the source.
void CPgLineStretchIF::DeleteEndPoint()
{
    if (m_pEnd != nullptr)
        DestroyDrawableObject(m_pEnd);
    m_pEnd = nullptr;
}

// The new point has no position or parent yet; the callers read its record into it straight away.
void CPgLineStretchIF::NewEndPoint()
{
    DeleteEndPoint();
    m_pEnd = CreateOwnedPoint(this, pg_stretch::kPointOnLineClass, FALSE);
}

const CPgLineIFBase* CPgLineStretchIF::Source() const
{
    return m_source.pHandle != nullptr ? dynamic_cast<const CPgLineIFBase*>(m_source.pHandle->GetImpl()) : nullptr;
}

CPgPtOnLineIF* CPgLineStretchIF::EndOnLine() const
{
    return m_pEnd != nullptr ? dynamic_cast<CPgPtOnLineIF*>(m_pEnd->GetImpl()) : nullptr;
}

void CPgLineStretchIF::TakeStartFromSource()
{
    const CPgLineIFBase* pSource = Source();
    // Side 0 starts from the source's end and side 1 from its start. Without a source the start
    // becomes null, and HitTest then reports a miss.
    m_pStart = pSource == nullptr ? nullptr : (m_nSide == 0 ? pSource->GetEndPoint() : pSource->GetStartPoint());
}

void CPgLineStretchIF::PlaceEndAt(double t)
{
    const CPgLineIFBase* pSource = Source();
    if (pSource == nullptr)
        return;
    DPOINT pt;
    // For a source from (0, 0) to (100, 0), t = 1.3 gives (130, 0) and t = -0.3 gives (-30, 0).
    InterpolatePoint(&pt, PgToDouble(pSource->Point1()), PgToDouble(pSource->Point2()), t);
    SetEndPos(m_pEnd, PgToDocument(pt));
}

void CPgLineStretchIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_stretch;
    CPgLineIFBase::InitFromParams(pParams);
    // The side must be known before the start is taken and the end placed, as both depend on it.
    m_nSide = pParams->nSecond;
    m_source.Set(PgParentAt(pParams, 0));
    CPtrArray parents;
    // The end point gets the same source line as its own parent, which is what ties it to the
    // carrier.
    parents.Add(m_source.pHandle);
    PgCreateParams endParams;
    endParams.wImplClass = kPointOnLineClass;
    endParams.nOption = 0;
    endParams.pParents = &parents;
    DeleteEndPoint();
    m_pEnd = CreatePgObjectFromParams(&endParams, 0, GetDocument(), GetHandle());
    if (m_pEnd == nullptr)
        AfxThrowMemoryException();
    TakeStartFromSource();
    PlaceEndAt(m_nSide == 0 ? 1.0 + kNewBeyond : -kNewBeyond);
    // The click replaces the default place set just above, but its projected position is not
    // checked against the source segment here.
    if (pParams->nThird == 1) {
        if (const CPgLineIFBase* pSource = Source()) {
            DPOINT pt;
            PointOnLineAtCoordinate(&pt, PgToDouble(pSource->Point1()), PgToDouble(pSource->Point2()), PgToDouble(pParams->ptClick));
            SetEndPos(m_pEnd, PgToDocument(pt));
        }
    }
    // The ratio is taken once the position is final; taken earlier it would describe the default
    // place instead of the clicked one.
    if (CPgPtOnLineIF* pEnd = EndOnLine())
        pEnd->UpdateRatio();
    SetSelectState(2, FALSE);
    SetEditMode3(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    m_lineStyle.byDashType = kStretchDash;
    m_ptEndCached = Point2();
    RecomputeBoundRect();
}

BOOL CPgLineStretchIF::DependsOn(LONG nId) const
{
    // The owned end point stands on a line of its own, which the extension thus stands on too.
    if (m_source.IsOrBuiltOn(nId) ||
        (m_pEnd != nullptr && (m_pEnd->GetObjectId() == nId || PgElementDependsOn(m_pEnd, nId))))
        return TRUE;
    // The start point is the source's, so whatever that point is built on counts as a parent of
    // the extension too.
    if (m_pStart != nullptr && (m_pStart->GetObjectId() == nId || PgElementDependsOn(m_pStart, nId)))
        return TRUE;
    // The end point it owns follows elements of its own; the line goes when they do.
    if (PgElementDependsOn(m_pEnd, nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

// Inside the rectangle the source spans (a horizontal or vertical source spans none), the end
// is pushed to a tenth of the source beyond its end.
void CPgLineStretchIF::PushOutOfSource()
{
    const CPgLineIFBase* pSource = Source();
    if (pSource == nullptr)
        return;
    const POINT s = pSource->Point1();
    const POINT e = pSource->Point2();
    const RECT rc = {std::min(s.x, e.x), std::min(s.y, e.y), std::max(s.x, e.x), std::max(s.y, e.y)};
    const POINT ptEnd = Point2();
    // PtInRect leaves out the right and bottom edges. With a source from (0, 0) to (100, 50) and
    // side 0, an end at (60, 30) is inside and goes to t = 1.1, that is (110, 55).
    if (::PtInRect(&rc, ptEnd))
        PlaceEndAt(m_nSide == 0 ? 1.0 + pg_stretch::kPushedBeyond : -pg_stretch::kPushedBeyond);
}

void CPgLineStretchIF::FinishEndChange()
{
    // Ratio, cache and bounding rectangle are brought in line with the end's present position, so
    // the next Recompute takes the end as unmoved.
    if (CPgPtOnLineIF* pEnd = EndOnLine())
        pEnd->UpdateRatio();
    m_ptEndCached = Point2();
    RecomputeBoundRect();
}

void CPgLineStretchIF::Recompute()
{
    // The source may have been given other end points since the last call, so the start is taken
    // again first.
    TakeStartFromSource();
    CPgPtOnLineIF* pEnd = EndOnLine();
    if (pEnd == nullptr)
        return;
    const POINT ptEnd = Point2();
    // An end still at its cached place has not been moved by itself, so it is left to its own
    // Recompute to follow the source. Otherwise its new position is kept, pushed out of the source
    // if need be, and becomes the new ratio.
    if (ptEnd.x == m_ptEndCached.x && ptEnd.y == m_ptEndCached.y) {
        pEnd->Recompute();
        m_ptEndCached = Point2();
        RecomputeBoundRect();
        return;
    }
    PushOutOfSource();
    FinishEndChange();
}

BOOL CPgLineStretchIF::ResolveParents()
{
    // The source has to be found before the start can be taken from it. The end's own parents are
    // looked up even when the source is missing, and success needs both.
    const BOOL bFound = m_source.Resolve(GetBoard());
    TakeStartFromSource();
    BOOL bEndFound = TRUE;
    if (CPgPtOnLineIF* pEnd = EndOnLine())
        bEndFound = pEnd->ResolveParents();
    m_ptEndCached = Point2();
    return bFound && bEndFound ? TRUE : FALSE;
}

void CPgLineStretchIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_stretch::kIdsStretch);
}

void CPgLineStretchIF::MoveStep(PgDragRecord* pRecord)
{
    // The cache is not touched here, so a later Recompute sees the displaced end and goes through
    // the push and the ratio update.
    if (CPgPtOnLineIF* pEnd = EndOnLine())
        pEnd->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    RecomputeBoundRect();
}

void CPgLineStretchIF::ReshapeStep(PgDragRecord* pRecord)
{
    const CPgLineIFBase* pSource = Source();
    if (pSource == nullptr)
        return;
    DPOINT pt;
    // The cursor position is brought onto the source's carrier, so the end slides along it however
    // far the mouse strays.
    PointOnLineAtCoordinate(&pt, PgToDouble(pSource->Point1()), PgToDouble(pSource->Point2()),
                            PgToDouble(pRecord->ptCurrent));
    SetEndPos(m_pEnd, PgToDocument(pt));
    FinishEndChange();
}

void CPgLineStretchIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    // During the drag the end may pass through the source; it is pushed out only when the drag
    // ends, before the ratio is taken.
    PushOutOfSource();
    FinishEndChange();
}

int CPgLineStretchIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return SetHitCode(kPgHitMiss);
    const int nHit = HitTestLine(pt);
    if (nHit == kPgHitMiss)
        return kPgHitMiss;
    // Only the end can be dragged as a handle. The hit code must be read before it is overwritten
    // below, where a hit on the start handle is treated like one on the body.
    if (nHit == kPgHitHandle && GetHitCode() == kPgLineHitEnd)
        return kPgHitHandle;
    return SetHitCode(-1);
}

// ---- Records

void CPgLineStretchIF::WriteFields(CEasyFile* pFile) const
{
    pFile->WriteLong(m_nSide);
    // The reserved bytes go out as zeros, whatever was read into m_reserved earlier.
    const BYTE zeros[8] = {};
    pFile->Write(zeros, sizeof(zeros));
    m_source.Write(pFile);
}

void CPgLineStretchIF::ReadFields(CEasyFile* pFile)
{
    m_nSide = pFile->ReadLong();
    if (pFile->Read(m_reserved, sizeof(m_reserved)) != sizeof(m_reserved))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_source.Read(pFile);
    // The old start may belong to another source, so it is dropped until ResolveParents or
    // Recompute takes it again.
    m_pStart = nullptr;
}

BOOL CPgLineStretchIF::LoadFromStream(CEasyFile* pFile)
{
    CPgLineIFBase::LoadFromStream(pFile);
    ReadFields(pFile);
    // The end point must exist before its record, which follows the fields, can be read into it.
    NewEndPoint();
    const BOOL bLoaded = m_pEnd->LoadFromStream(pFile);
    // Caching the loaded position keeps the first Recompute from taking the end as moved.
    m_ptEndCached = Point2();
    return bLoaded;
}

BOOL CPgLineStretchIF::SaveToStream(CEasyFile* pFile)
{
    CPgLineIFBase::SaveToStream(pFile);
    WriteFields(pFile);
    return m_pEnd->SaveToStream(pFile);
}

void CPgLineStretchIF::SaveForCopy(CEasyFile* pFile)
{
    CPgLineIFBase::SaveForCopy(pFile);
    WriteFields(pFile);
    m_pEnd->SaveForCopy(pFile);
}

void CPgLineStretchIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgLineIFBase::LoadForPaste(pFile, dwFlags);
    ReadFields(pFile);
    NewEndPoint();
    m_pEnd->LoadForPaste(pFile, dwFlags);
    m_ptEndCached = Point2();
}

void CPgLineStretchIF::SaveUndoState(int nRecordKind)
{
    CPgLineIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // Undo stores fields for a deleted or a changed line; the restoring side must test the same
    // kinds, or the journal would be read out of step.
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    WriteFields(pFile);
    m_pEnd->SaveUndoState(nRecordKind);
}

void CPgLineStretchIF::SaveRedoState(int nRecordKind)
{
    CPgLineIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    // Redo pairs with inserted instead of deleted, as that is the state it has to bring back.
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    WriteFields(pFile);
    m_pEnd->SaveRedoState(nRecordKind);
}

void CPgLineStretchIF::RestoreUndoState(int nRecordKind)
{
    CPgLineIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    ReadFields(pFile);
    // A line brought back from deletion needs a new end point to read into; for a change the
    // existing point is reused.
    if (nRecordKind == kUndoKindDeleted)
        NewEndPoint();
    m_pEnd->RestoreUndoState(nRecordKind);
    (void)ResolveParents();
}

void CPgLineStretchIF::RestoreRedoState(int nRecordKind)
{
    CPgLineIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    ReadFields(pFile);
    // The insertion is being repeated, so the end point is created anew before its state is read.
    if (nRecordKind == kUndoKindInserted)
        NewEndPoint();
    m_pEnd->RestoreRedoState(nRecordKind);
    (void)ResolveParents();
}
