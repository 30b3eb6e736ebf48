/*
 * Implements a reference point that either stands free at its own position or follows a target
 * element. The flag m_byAttached decides which: while it is 1, GetPos and SetPos both answer with
 * TargetPos, and Recompute copies that position into the base point. The target is kept as an id,
 * which is saved, and as a pointer, which is not, so after a read the pointer must be found again
 * through ResolveParents or RelinkRef.
 */
#include "Pg/shapes/PgPtRefDepIF.h"

#include "Pg/board/PgAttachRecord.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgSnapSite.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgPtRefDepIF, CPgPointIFBase)

namespace pg_ref_dep {

constexpr UINT kIdsRefPoint = 35751;

} // namespace pg_ref_dep

POINT CPgPtRefDepIF::TargetPos() const
{
    // The point's own position is the fallback when there is no target or the target has no
    // implementation.
    POINT pt = m_pt;
    CPgInterface* pImpl = m_pTarget != nullptr ? m_pTarget->GetImpl() : nullptr;
    if (pImpl == nullptr)
        return pt;
    if (const auto* pPoint = dynamic_cast<const CPgPointIFBase*>(pImpl)) {
        pPoint->GetPos(&pt);
        return pt;
    }
    // An element that is no point answered the snap with its connection point (a burner's tube
    // top, a lamp's wick): the end sits there, wherever the element has gone since. Elements
    // that name no connection point leave their standing point in the record.
    pImpl->GetAttachPoint(&pt);
    // The record starts out with the point found so far, so a target that does not change it
    // leaves that position as the answer.
    GPAttachRecord record = {kGPAttachPoint, pt.x, pt.y, 0, 0, 0};
    pImpl->GetAttachDirection(&record);
    return POINT{record[kGPAttachXWord], record[kGPAttachYWord]};
}

void CPgPtRefDepIF::AttachTo(CPgBase* pTarget)
{
    // The flag is down while the position is set, so SetPos stores the coordinates it is given.
    // TargetPos does not look at the flag and already uses the new target. With a null target the
    // point stays where it is and ends up detached with id -1.
    m_byAttached = 0;
    m_pTarget = pTarget;
    m_nTargetId = pTarget != nullptr ? pTarget->GetObjectId() : -1;
    const POINT pt = TargetPos();
    SetPos(pt.x, pt.y);
    m_byAttached = pTarget != nullptr ? 1 : 0;
}

void CPgPtRefDepIF::Detach()
{
    // The position is not touched here: the point stays where it was last stored.
    m_pTarget = nullptr;
    m_byAttached = 0;
}

CPgInterface* CPgPtRefDepIF::GetRefInterface() const
{
    return m_byAttached == 1 && m_pTarget != nullptr ? m_pTarget->GetImpl() : nullptr;
}

void CPgPtRefDepIF::RelinkRef()
{
    if (m_byAttached != 1)
        return;
    // The point's own board first: a board loaded beside another copy of itself keeps to its
    // own elements.
    CPgBase* pFound = FindPgObjectById(GetBoard(), m_nTargetId);
    CPgSnapSite* pSite = GetPgSnapSite();
    // The snap site is asked only when the point's own board does not have the id.
    if (pFound == nullptr && pSite != nullptr)
        pFound = pSite->FindGeometryElement(m_nTargetId, GetBoardViewContext());
    // A target that cannot be found again is not followed: the point stands detached, its id kept.
    if (pFound == nullptr || pFound == GetHandle()) {
        // The point's own handle is refused as well, since a point attached to itself would have
        // nothing but its own position to follow.
        Detach();
        return;
    }
    m_pTarget = pFound;
}

POINT* CPgPtRefDepIF::GetPos(POINT* pOut) const
{
    *pOut = m_byAttached == 1 ? TargetPos() : m_pt;
    return pOut;
}

void CPgPtRefDepIF::SetPos(int x, int y)
{
    // While attached the arguments are ignored and the target's position is stored instead, so a
    // caller who wants to move the point must detach it first.
    if (m_byAttached == 1) {
        const POINT pt = TargetPos();
        CPgPointIFBase::SetPos(pt.x, pt.y);
        return;
    }
    CPgPointIFBase::SetPos(x, y);
}

void CPgPtRefDepIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPointIFBase::InitFromParams(pParams);
    SetRadius(0);
    SetEditMode2(TRUE);
    SetSelectState(0, FALSE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPtRefDepIF::DependsOn(LONG nId) const
{
    // Covers the target itself and whatever the target is in turn built on; a detached point
    // depends on neither, even though it may still hold an id.
    if (m_byAttached == 1 && (m_nTargetId == nId || PgElementDependsOn(m_pTarget, nId)))
        return TRUE;
    return PgOwnerDependsOn(this, nId);
}

void CPgPtRefDepIF::Recompute()
{
    if (m_byAttached != 1)
        return;
    POINT pt;
    GetPos(&pt);
    // Brings the stored position up to date with the target, so that a later Detach leaves the
    // point where it was last seen.
    SetPos(pt.x, pt.y);
    RecomputeBoundRect();
}

BOOL CPgPtRefDepIF::ResolveParents()
{
    if (m_byAttached != 1)
        return TRUE;
    m_pTarget = FindPgObjectById(GetBoard(), m_nTargetId);
    // The target may stand on another board of the page: RelinkRef finds it there later.
    if (m_pTarget == nullptr) {
        m_byAttached = 0;
        return TRUE;
    }
    m_nTargetId = m_pTarget->GetObjectId();
    return TRUE;
}

void CPgPtRefDepIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_ref_dep::kIdsRefPoint);
}

void CPgPtRefDepIF::BeginScale()
{
    // ScaleByRects measures each step from this anchor and not from the current position, so
    // rounding does not build up during a drag.
    if (m_byAttached != 1)
        GetPos(&m_ptAnchor);
}

void CPgPtRefDepIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    if (m_byAttached == 1) {
        Recompute();
        return;
    }
    const int nWidth = rcSource.right - rcSource.left;
    // A source without width gives no factor and would mean a division by zero, so the point is
    // left where it is.
    if (nWidth == 0)
        return;
    // The factor comes from the widths alone and is used for y too. With a source from 100 to 200
    // and a target from 50 to 250 it is 2, and an anchor at x = 130 goes to 50 + 2 * 30 = 110.
    const double k = static_cast<double>(rcTarget.right - rcTarget.left) / nWidth;
    SetPos(rcTarget.left + RoundToInt(k * (m_ptAnchor.x - rcSource.left)), rcTarget.top + RoundToInt(k * (m_ptAnchor.y - rcSource.top)));
    RecomputeBoundRect();
}

void CPgPtRefDepIF::EndScale()
{
    if (m_byAttached == 1)
        Recompute();
    else
        RecomputeBoundRect();
}

// Moved with its whole selection an attached point stays on its target; dragged on its own it
// comes free.
void CPgPtRefDepIF::MoveStep(PgDragRecord* pRecord)
{
    if (pRecord->nProgrammatic == 1 && m_byAttached == 1) {
        Recompute();
        return;
    }
    // Must come before the offset, because while attached the point reads and stores the target's
    // position and the step would be lost.
    Detach();
    OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    RecomputeBoundRect();
}

// ---- Records

void CPgPtRefDepIF::WriteRefRecord(CEasyFile* pFile) const
{
    pFile->Write(&m_byAttached, 1);
    pFile->WriteLong(m_nTargetId);
}

void CPgPtRefDepIF::ReadRefRecord(CEasyFile* pFile)
{
    // A missing flag byte ends the load with an exception, so the attachment state is not left to
    // chance.
    if (pFile->Read(&m_byAttached, 1) != 1)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_nTargetId = pFile->ReadLong();
    // The old pointer need not match the id just read. Until it is found again, TargetPos answers
    // with the point's stored position.
    m_pTarget = nullptr;
}

BOOL CPgPtRefDepIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIFBase::LoadFromStream(pFile);
    ReadRefRecord(pFile);
    return TRUE;
}

BOOL CPgPtRefDepIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIFBase::SaveToStream(pFile);
    WriteRefRecord(pFile);
    return TRUE;
}

void CPgPtRefDepIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPointIFBase::SaveForCopy(pFile);
    WriteRefRecord(pFile);
}

void CPgPtRefDepIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPointIFBase::LoadForPaste(pFile, dwFlags);
    ReadRefRecord(pFile);
}

void CPgPtRefDepIF::SaveUndoState(int nRecordKind)
{
    CPgPointIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // Only these two kinds carry the reference record. RestoreUndoState tests the same pair, and a
    // difference between them would put later reads out of step.
    if (pFile != nullptr && (nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindChanged))
        WriteRefRecord(pFile);
}

void CPgPtRefDepIF::SaveRedoState(int nRecordKind)
{
    CPgPointIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    // Redo pairs the changed kind with inserted where undo pairs it with deleted; RestoreRedoState
    // has to match this test.
    if (pFile != nullptr && (nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindChanged))
        WriteRefRecord(pFile);
}

void CPgPtRefDepIF::RestoreUndoState(int nRecordKind)
{
    CPgPointIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && (nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindChanged))
        ReadRefRecord(pFile);
}

void CPgPtRefDepIF::RestoreRedoState(int nRecordKind)
{
    CPgPointIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && (nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindChanged))
        ReadRefRecord(pFile);
}
