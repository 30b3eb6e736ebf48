/*
 * Derives a circle from two parent points: one is its centre, and the distance to the other is its
 * radius. The centre is held twice, in the link that is recorded and in the base class's
 * m_pCentre, and the two have to change together. Reading a record leaves both parents unbound
 * until ResolveParents looks them up, and UpdateRadius keeps the old radius meanwhile.
 */
#include "Pg/curves/PgCirleBy2PtIF.h"

#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CPgCirleBy2PtIF, CPgCircleIFBase)

namespace pg_circle_by_2pt {

constexpr UINT kIdsCircleBy2Pt = 35792;

// Saving and restoring both use this test, so that a restore reads the radius parts only from
// records that hold them.
BOOL RecordsPartsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

// Redo takes inserted records where undo takes deleted ones, since those are the steps that bring
// the circle back.
BOOL RecordsPartsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

} // namespace pg_circle_by_2pt

void CPgCirleBy2PtIF::InitFromParams(const PgCreateParams* pParams)
{
    // Both parents are fetched before any member changes, so a missing one ends the creation with
    // the links untouched.
    CPgBase* pCentre = PgParentAt(pParams, 0);
    CPgBase* pThrough = PgParentAt(pParams, 1);
    CPgCircleIFBase::InitFromParams(nullptr);
    m_centreLink.Set(pCentre);
    m_through.Set(pThrough);
    m_pCentre = pCentre;
    CreateRadiusParts();
    UpdateRadius();
    RecomputeBoundRect();
    SetRotation(0);
    CPgCircleIFBase::Recompute();
    SetEditMode3(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    SetSelectState(0, FALSE);
    RecomputeBoundRect();
}

void CPgCirleBy2PtIF::UpdateRadius()
{
    const CPgPointIFBase* pCentre = PointOf(m_centreLink.pHandle);
    const CPgPointIFBase* pThrough = PointOf(m_through.pHandle);
    if (pCentre == nullptr || pThrough == nullptr)
        return;
    const POINT a = pCentre->Pos();
    const POINT b = pThrough->Pos();
    // The subtraction is done in double so that distant points cannot overflow, and the cap keeps
    // the cast within int. Offsets of 10 and 10 give 14.14, stored as 14.
    m_nRadius = static_cast<int>(std::fmin(std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y), 1e9));
}

BOOL CPgCirleBy2PtIF::DependsOn(LONG nId) const
{
    if (m_centreLink.IsOrBuiltOn(nId) || m_through.IsOrBuiltOn(nId))
        return TRUE;
    return CPgCircleIFBase::DependsOn(nId);
}

void CPgCirleBy2PtIF::Recompute()
{
    UpdateRadius();
    RecomputeBoundRect();
    SetRotation(0);
    CPgCircleIFBase::Recompute();
}

BOOL CPgCirleBy2PtIF::ResolveParents()
{
    // Both lookups run before the results are combined; a direct && would leave the second point
    // unbound whenever the first is not found.
    const BOOL bCentre = m_centreLink.Resolve(GetBoard());
    const BOOL bThrough = m_through.Resolve(GetBoard());
    m_pCentre = m_centreLink.pHandle;
    BindRadiusParts();
    return bCentre && bThrough ? TRUE : FALSE;
}

void CPgCirleBy2PtIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_circle_by_2pt::kIdsCircleBy2Pt);
}

int CPgCirleBy2PtIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // The base test has to run first, because it leaves the hit code that is read next.
    const int nHit = CPgCircleIFBase::HitTest(pt, lFirst, lSecond);
    const int nCode = GetHitCode();
    if (nCode == kPgCircleHitFirstRadius || nCode == kPgCircleHitSecondRadius)
        return kPgHitHandle;
    if (nHit == kPgHitMiss)
        return kPgHitMiss;
    // A hit on the rest of the circle becomes a plain hit, which offers no handle to drag.
    SetHitCode(-1);
    return -1;
}

// ---- Records

void CPgCirleBy2PtIF::WriteParentRecord(CEasyFile* pFile) const
{
    m_centreLink.Write(pFile);
    m_through.Write(pFile);
}

void CPgCirleBy2PtIF::ReadParentRecord(CEasyFile* pFile)
{
    m_centreLink.Read(pFile);
    m_through.Read(pFile);
    // The old handles belong to the ids held before the read, so they are dropped until
    // ResolveParents binds the new ones.
    m_centreLink.pHandle = nullptr;
    m_through.pHandle = nullptr;
    m_pCentre = nullptr;
}

BOOL CPgCirleBy2PtIF::LoadFromStream(CEasyFile* pFile)
{
    // The reads follow the order of SaveToStream: circle, parent ids, radius parts.
    CPgCircleIFBase::LoadFromStream(pFile);
    ReadParentRecord(pFile);
    LoadRadiusParts(pFile);
    return TRUE;
}

BOOL CPgCirleBy2PtIF::SaveToStream(CEasyFile* pFile)
{
    CPgCircleIFBase::SaveToStream(pFile);
    WriteParentRecord(pFile);
    SaveRadiusParts(pFile);
    return TRUE;
}

void CPgCirleBy2PtIF::SaveForCopy(CEasyFile* pFile)
{
    CPgParentRecords<CPgCircleIFBase>::SaveForCopy(pFile);
    SaveRadiusPartsForCopy(pFile);
}

void CPgCirleBy2PtIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgParentRecords<CPgCircleIFBase>::LoadForPaste(pFile, dwFlags);
    LoadRadiusPartsForPaste(pFile, dwFlags);
}

void CPgCirleBy2PtIF::SaveUndoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::SaveUndoState(nRecordKind);
    // The parts go after the circle and parent records, and RestoreUndoState reads them in that
    // order.
    if (pg_circle_by_2pt::RecordsPartsForUndo(nRecordKind))
        WritePartStates(nRecordKind, FALSE, FALSE);
}

void CPgCirleBy2PtIF::SaveRedoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::SaveRedoState(nRecordKind);
    if (pg_circle_by_2pt::RecordsPartsForRedo(nRecordKind))
        WritePartStates(nRecordKind, TRUE, FALSE);
}

void CPgCirleBy2PtIF::RestoreUndoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::RestoreUndoState(nRecordKind);
    if (pg_circle_by_2pt::RecordsPartsForUndo(nRecordKind))
        ReadPartStates(nRecordKind, FALSE, FALSE);
}

void CPgCirleBy2PtIF::RestoreRedoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::RestoreRedoState(nRecordKind);
    if (pg_circle_by_2pt::RecordsPartsForRedo(nRecordKind))
        ReadPartStates(nRecordKind, TRUE, FALSE);
}
