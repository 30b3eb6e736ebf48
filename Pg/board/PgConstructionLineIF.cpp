/*
 * Gives lines that own points one shared way to create, look up, save, restore and delete those
 * points. Everything runs through GetOwnedPoints, which yields the address of each handle member
 * in the derived class, so the loops here can replace a member in place. A load goes in a fixed
 * order: base record, old points deleted, ReadFields, new points created, each point reading its
 * own record, then AfterRecordRead. The savers write in that same order, so a change on one side
 * needs its match on the other. The journals follow the same path, except that a change record
 * keeps the existing points.
 */
#include "Pg/board/PgConstructionLineIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNAMIC(CPgConstructionLineIF, CPgLineIFBase)

void PgSplitPointAndOther(const PgCreateParams* pParams, CPgBase** ppPoint, CPgBase** ppOther)
{
    CPgBase* pFirst = PgParentAt(pParams, 0);
    CPgBase* pSecond = PgParentAt(pParams, 1);
    // Parent 0 is preferred: when both parents are points, it becomes the point and parent 1 the
    // other one.
    const BOOL bFirstIsPoint = pFirst->GetImpl() != nullptr && pFirst->GetImpl()->GetFamilyId() == kPgPointFamily;
    *ppPoint = bFirstIsPoint ? pFirst : pSecond;
    *ppOther = bFirstIsPoint ? pSecond : pFirst;
}

CPgBase* CPgConstructionLineIF::NewHiddenPoint()
{
    constexpr WORD kFreePointClass = 10101;
    CPgBase* pHandle = CreateOwnedPoint(this, kFreePointClass, TRUE);
    pHandle->GetImpl()->SetEditMode4(TRUE);
    PointOf(pHandle)->SetRadius(0);
    return pHandle;
}

CPgBase* CPgConstructionLineIF::NewOwnedPoint(WORD wClass)
{
    return CreateOwnedPoint(this, wClass, FALSE);
}

// The new handle is returned without being stored, so the caller has to put it in the member that
// GetOwnedPoints reports.
CPgBase* CPgConstructionLineIF::NewOwnedPointFrom(WORD wClass, LONG nOption, std::initializer_list<CPgBase*> parents,
                                                  POINT ptClick)
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nOption = nOption;
    params.ptClick = ptClick;
    // The record only borrows the local array, so it is good for the call below and no longer; an
    // empty list goes in as null.
    params.pParents = parents.size() != 0 ? &arrParents : nullptr;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, GetDocument(), GetHandle());
    if (pHandle == nullptr)
        AfxThrowMemoryException();
    return pHandle;
}

// Each member is cleared after its point is destroyed, so a second call finds nothing to do.
void CPgConstructionLineIF::DeleteOwnedPoints()
{
    // The array has room for kPgMostOwnedPoints entries; an override of GetOwnedPoints must not
    // fill in more.
    OwnedPoint points[kPgMostOwnedPoints];
    const int nCount = GetOwnedPoints(points);
    for (int i = 0; i < nCount; ++i) {
        if (*points[i].ppHandle != nullptr)
            DestroyDrawableObject(*points[i].ppHandle);
        *points[i].ppHandle = nullptr;
    }
}

// Every point is resolved even after one has failed, so one missing parent does not leave later
// points unbound. A null member is skipped and does not count as missing.
BOOL CPgConstructionLineIF::ResolveOwnedPoints()
{
    OwnedPoint points[kPgMostOwnedPoints];
    const int nCount = GetOwnedPoints(points);
    BOOL bFound = TRUE;
    for (int i = 0; i < nCount; ++i) {
        if (*points[i].ppHandle != nullptr && !(*points[i].ppHandle)->ResolveParents())
            bFound = FALSE;
    }
    return bFound;
}

void CPgConstructionLineIF::CreateOwnedPoints()
{
    OwnedPoint points[kPgMostOwnedPoints];
    const int nCount = GetOwnedPoints(points);
    for (int i = 0; i < nCount; ++i) {
        // The member is null while its replacement is being made, so an exception during creation
        // leaves no pointer to the destroyed point.
        if (*points[i].ppHandle != nullptr)
            DestroyDrawableObject(*points[i].ppHandle);
        *points[i].ppHandle = nullptr;
        *points[i].ppHandle = NewOwnedPoint(points[i].wClass);
    }
}

void CPgConstructionLineIF::SetPointPos(CPgBase* pHandle, POINT pt)
{
    if (CPgPointIFBase* pPoint = PointOf(pHandle)) {
        pPoint->SetPos(pt.x, pt.y);
        pPoint->RecomputeBoundRect();
    }
}

// A handle that yields no point answers {0, 0}, the same as a point standing at the origin.
POINT CPgConstructionLineIF::PosOf(const CPgBase* pHandle)
{
    POINT pt = {0, 0};
    if (const CPgPointIFBase* pPoint = PointOf(const_cast<CPgBase*>(pHandle)))
        pPoint->GetPos(&pt);
    return pt;
}

// An id that matches no own point answers the line's own handle rather than null, so the result
// alone does not show that the id was found.
CPgBase* CPgConstructionLineIF::FindSubObjectById(LONG nId)
{
    OwnedPoint points[kPgMostOwnedPoints];
    const int nCount = GetOwnedPoints(points);
    for (int i = 0; i < nCount; ++i) {
        if (*points[i].ppHandle != nullptr && (*points[i].ppHandle)->GetObjectId() == nId)
            return *points[i].ppHandle;
    }
    return GetHandle();
}

int CPgConstructionLineIF::HitTestEnds(POINT pt, BOOL bStartIsHandle)
{
    if (m_pStart == nullptr || m_pEnd == nullptr || HitTestLine(pt) == kPgHitMiss)
        return SetHitCode(kPgHitMiss);
    // A handle hit leaves the stored code naming the end, while the return value says only that a
    // handle was hit. A start hit with bStartIsHandle FALSE falls through and is stored as -1,
    // like the body.
    const int nCode = GetHitCode();
    if (nCode == kPgLineHitEnd || (nCode == kPgLineHitStart && bStartIsHandle))
        return kPgHitHandle;
    return SetHitCode(-1);
}

int CPgConstructionLineIF::HitTestSelectOnly(POINT pt)
{
    if (m_pStart == nullptr || m_pEnd == nullptr || HitTestLine(pt) == kPgHitMiss)
        return SetHitCode(kPgHitMiss);
    // Replaces whatever part HitTestLine stored, so a hit on an end is not kept as an end.
    return SetHitCode(-1);
}

// Undo recreates an element from its deleted record and redo from its inserted one, so each
// journal carries the class's part for that kind and for changes. With bRedo TRUE, an inserted
// record passes and a deleted one does not.
BOOL CPgConstructionLineIF::JournalsKind(int nRecordKind, BOOL bRedo) const
{
    return nRecordKind == kUndoKindChanged || nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
}

// ---- Records

BOOL CPgConstructionLineIF::LoadFromStream(CEasyFile* pFile)
{
    CPgLineIFBase::LoadFromStream(pFile);
    // Must come before ReadFields: the fields may lower the count GetOwnedPoints reports, and
    // points beyond the new count could no longer be reached for deletion.
    DeleteOwnedPoints();
    ReadFields(pFile, kPgStreamRecordKind);
    CreateOwnedPoints();
    OwnedPoint points[kPgMostOwnedPoints];
    const int nCount = GetOwnedPoints(points);
    BOOL bLoaded = TRUE;
    // The read stands left of the && so that each point consumes its record even after an earlier
    // one failed; skipping one would shift everything read after it.
    for (int i = 0; i < nCount; ++i)
        bLoaded = (*points[i].ppHandle)->LoadFromStream(pFile) && bLoaded;
    AfterRecordRead();
    return bLoaded;
}

BOOL CPgConstructionLineIF::SaveToStream(CEasyFile* pFile)
{
    CPgLineIFBase::SaveToStream(pFile);
    WriteFields(pFile, kPgStreamRecordKind);
    OwnedPoint points[kPgMostOwnedPoints];
    const int nCount = GetOwnedPoints(points);
    BOOL bSaved = TRUE;
    for (int i = 0; i < nCount; ++i)
        bSaved = (*points[i].ppHandle)->SaveToStream(pFile) && bSaved;
    return bSaved;
}

void CPgConstructionLineIF::SaveForCopy(CEasyFile* pFile)
{
    CPgLineIFBase::SaveForCopy(pFile);
    WriteFields(pFile, kPgStreamRecordKind);
    OwnedPoint points[kPgMostOwnedPoints];
    const int nCount = GetOwnedPoints(points);
    for (int i = 0; i < nCount; ++i)
        (*points[i].ppHandle)->SaveForCopy(pFile);
}

void CPgConstructionLineIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgLineIFBase::LoadForPaste(pFile, dwFlags);
    DeleteOwnedPoints();
    ReadFields(pFile, kPgStreamRecordKind);
    CreateOwnedPoints();
    OwnedPoint points[kPgMostOwnedPoints];
    const int nCount = GetOwnedPoints(points);
    for (int i = 0; i < nCount; ++i)
        (*points[i].ppHandle)->LoadForPaste(pFile, dwFlags);
    AfterRecordRead();
}

void CPgConstructionLineIF::SaveJournal(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    // RestoreJournal makes the same test, so a kind that is skipped here is not looked for there.
    if (pFile == nullptr || !JournalsKind(nRecordKind, bRedo))
        return;
    WriteFields(pFile, nRecordKind);
    OwnedPoint points[kPgMostOwnedPoints];
    const int nCount = GetOwnedPoints(points);
    for (int i = 0; i < nCount; ++i) {
        if (bRedo)
            (*points[i].ppHandle)->SaveRedoState(nRecordKind);
        else
            (*points[i].ppHandle)->SaveUndoState(nRecordKind);
    }
}

void CPgConstructionLineIF::RestoreJournal(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    if (pFile == nullptr || !JournalsKind(nRecordKind, bRedo))
        return;
    // A change record is restored into the points the line already holds; the other kinds rebuild
    // them from nothing.
    const BOOL bRecreate = nRecordKind != kUndoKindChanged;
    if (bRecreate)
        DeleteOwnedPoints();
    ReadFields(pFile, nRecordKind);
    if (bRecreate)
        CreateOwnedPoints();
    OwnedPoint points[kPgMostOwnedPoints];
    const int nCount = GetOwnedPoints(points);
    for (int i = 0; i < nCount; ++i) {
        // A change record of a damaged journal may name points the element does not hold.
        if (*points[i].ppHandle == nullptr)
            AfxThrowArchiveException(CArchiveException::badIndex);
        if (bRedo)
            (*points[i].ppHandle)->RestoreRedoState(nRecordKind);
        else
            (*points[i].ppHandle)->RestoreUndoState(nRecordKind);
    }
    (void)ResolveParents();
    // Runs last, when fields, points and parents are in place, so an override may use all three.
    AfterRecordRead();
}

void CPgConstructionLineIF::SaveUndoState(int nRecordKind)
{
    // The base part goes first in each of these four wrappers, which keeps the journal's write and
    // read order equal.
    CPgLineIFBase::SaveUndoState(nRecordKind);
    SaveJournal(nRecordKind, FALSE);
}

void CPgConstructionLineIF::SaveRedoState(int nRecordKind)
{
    CPgLineIFBase::SaveRedoState(nRecordKind);
    SaveJournal(nRecordKind, TRUE);
}

void CPgConstructionLineIF::RestoreUndoState(int nRecordKind)
{
    CPgLineIFBase::RestoreUndoState(nRecordKind);
    RestoreJournal(nRecordKind, FALSE);
}

void CPgConstructionLineIF::RestoreRedoState(int nRecordKind)
{
    CPgLineIFBase::RestoreRedoState(nRecordKind);
    RestoreJournal(nRecordKind, TRUE);
}
