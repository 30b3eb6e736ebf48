/*
 * Keeps a segment between a borrowed start point, held by id through m_startLink, and an end point
 * this object creates and destroys itself. m_pStart and m_pEnd are the handles the geometry uses;
 * m_pStart is a copy of the link's handle and has to be refreshed whenever the link is set or
 * resolved. Dragging, moving and scaling change the end point alone. Records hold the start link
 * and then the end point's own record, so loading has to create a new end point before it can read
 * into it.
 */
#include "Pg/board/PgDepend1PtLineIF.h"


#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"

IMPLEMENT_DYNCREATE(CPgDepend1PtLineIF, CPgLineIFBase)

namespace pg_ray {

constexpr UINT kIdsRay = 35775;
constexpr WORD kFreePointClass = 10101;
constexpr int kEndTolerance = 51;
constexpr int kSegmentTolerance = 34;

} // namespace pg_ray

// Only the end point is destroyed; the start point belongs to the board.
CPgDepend1PtLineIF::~CPgDepend1PtLineIF()
{
    DeleteEndPoint();
}

void CPgDepend1PtLineIF::DeleteEndPoint()
{
    if (m_pEnd != nullptr)
        DestroyDrawableObject(m_pEnd);
    m_pEnd = nullptr;
}

// Any earlier end point is destroyed first, so the line never holds two. The radius is set only
// for a point made from a creation record; on the other paths the caller goes straight on to read
// the point's own record into it.
void CPgDepend1PtLineIF::NewEndPoint(BOOL bFromParams)
{
    DeleteEndPoint();
    m_pEnd = CreateOwnedPoint(this, pg_ray::kFreePointClass, bFromParams);
    if (bFromParams)
        PointOf(m_pEnd)->SetRadius(0);
}

void CPgDepend1PtLineIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgLineIFBase::InitFromParams(pParams);
    m_startLink.Set(PgParentAt(pParams, 0));
    m_pStart = m_startLink.pHandle;
    NewEndPoint(TRUE);
    // The end is put on the start point, so the ray has no length until drawing moves it; m_pStart
    // has to be set before this.
    SetEndPos(m_pEnd, Point1());
    CopyDefaultArrows();
    SetEditMode3(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    SetSelectState(2, FALSE);
    RecomputeBoundRect();
}

BOOL CPgDepend1PtLineIF::DependsOn(LONG nId) const
{
    // The own end point counts as a dependency too, although it is not a parent.
    if (m_startLink.IsOrBuiltOn(nId) || (m_pEnd != nullptr && m_pEnd->GetObjectId() == nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

BOOL CPgDepend1PtLineIF::ResolveParents()
{
    const BOOL bFound = m_startLink.Resolve(GetBoard());
    // Copied even when the lookup failed, so m_pStart does not keep an older handle than the link.
    m_pStart = m_startLink.pHandle;
    return bFound;
}

void CPgDepend1PtLineIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_ray::kIdsRay);
}

// ---- Drawing it out

int CPgDepend1PtLineIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    if (CPgPointIFBase* pEnd = PointOf(m_pEnd))
        pEnd->SetPosFrom(POINT{x, y});
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

int CPgDepend1PtLineIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    DragCreatedEnd(POINT{x, y});
    return 1;
}

int CPgDepend1PtLineIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    return OnCreateDrag(x, y, nFlags);
}

// ---- Moving and scaling: only the own end point moves

void CPgDepend1PtLineIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    // Works from the end cached by BeginScale, not the current one, so repeated steps of one drag
    // do not build on each other.
    if (!ScaleEndByRects(m_pEnd, m_ptEndCached, rcSource, rcTarget))
        return;
    RecomputeBoundRect();
    RecomputeBoundRect();
}

// The start stays, so a move turns or stretches the ray: with start (0,0) and end (100,0), a step
// of (0,50) puts the end at (100,50).
void CPgDepend1PtLineIF::MoveStep(PgDragRecord* pRecord)
{
    if (CPgPointIFBase* pEnd = PointOf(m_pEnd))
        pEnd->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    RecomputeBoundRect();
}

void CPgDepend1PtLineIF::ReshapeStep(PgDragRecord* pRecord)
{
    // Uses the code HitTest stored; a drag begun anywhere but on the end changes nothing.
    if (m_nHitCode != kPgLineHitEnd)
        return;
    if (CPgPointIFBase* pEnd = PointOf(m_pEnd))
        pEnd->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    RecomputeBoundRect();
    RecomputeBoundRect();
}

int CPgDepend1PtLineIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    // The end is tested before the body because the two overlap there, and only the end gives a
    // handle that can be dragged.
    if (const CPgPointIFBase* pEnd = PointOf(m_pEnd);
        pEnd != nullptr && IsPointNearPoint(pEnd->Pos(), pt, pEnd->GetRadius(), pg_ray::kEndTolerance)) {
        SetHitCode(kPgLineHitEnd);
        return kPgHitHandle;
    }
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return SetHitCode(kPgHitMiss);
    // The width is unsigned, so it is capped before the cast: 4294967295 becomes 100000 rather
    // than a negative int.
    const BOOL bHit = IsPointNearSegment(Point1(), Point2(), pt, static_cast<int>(std::min<DWORD>(m_lineStyle.nWidth, 100000)),
                                         pg_ray::kSegmentTolerance);
    return SetHitCode(bHit ? -1 : kPgHitMiss);
}

// ---- Records

BOOL CPgDepend1PtLineIF::LoadFromStream(CEasyFile* pFile)
{
    CPgLineIFBase::LoadFromStream(pFile);
    m_startLink.Read(pFile);
    // Only the link has been read at this point. The start stays null until ResolveParents runs,
    // and until then HitTest can hit only the end point.
    m_pStart = nullptr;
    NewEndPoint(FALSE);
    return m_pEnd->LoadFromStream(pFile);
}

BOOL CPgDepend1PtLineIF::SaveToStream(CEasyFile* pFile)
{
    CPgLineIFBase::SaveToStream(pFile);
    m_startLink.Write(pFile);
    return m_pEnd->SaveToStream(pFile);
}

void CPgDepend1PtLineIF::SaveForCopy(CEasyFile* pFile)
{
    CPgLineIFBase::SaveForCopy(pFile);
    m_startLink.Write(pFile);
    m_pEnd->SaveForCopy(pFile);
}

void CPgDepend1PtLineIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgLineIFBase::LoadForPaste(pFile, dwFlags);
    m_startLink.Read(pFile);
    m_pStart = nullptr;
    NewEndPoint(FALSE);
    m_pEnd->LoadForPaste(pFile, dwFlags);
}

void CPgDepend1PtLineIF::SaveUndoState(int nRecordKind)
{
    CPgLineIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    // A change record leaves the start link out, since the line still holds it; RestoreUndoState
    // reads it under the same condition.
    if (nRecordKind == kUndoKindDeleted)
        m_startLink.Write(pFile);
    m_pEnd->SaveUndoState(nRecordKind);
}

void CPgDepend1PtLineIF::SaveRedoState(int nRecordKind)
{
    CPgLineIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    if (nRecordKind == kUndoKindInserted)
        m_startLink.Write(pFile);
    m_pEnd->SaveRedoState(nRecordKind);
}

void CPgDepend1PtLineIF::RestoreUndoState(int nRecordKind)
{
    CPgLineIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    // For an undone delete the link is read and a new end point made, in the order they were
    // written; for a change the existing end point takes back its old state.
    if (nRecordKind == kUndoKindDeleted) {
        m_startLink.Read(pFile);
        (void)ResolveParents();
        NewEndPoint(FALSE);
    }
    m_pEnd->RestoreUndoState(nRecordKind);
}

void CPgDepend1PtLineIF::RestoreRedoState(int nRecordKind)
{
    CPgLineIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    // The mirror of the undo case, with an inserted record in the place of a deleted one.
    if (nRecordKind == kUndoKindInserted) {
        m_startLink.Read(pFile);
        (void)ResolveParents();
        NewEndPoint(FALSE);
    }
    m_pEnd->RestoreRedoState(nRecordKind);
}
