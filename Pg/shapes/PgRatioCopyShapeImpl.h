/*
 * Joins a polygon base class to the ratio data in m_copy. Records go through the base first and
 * then m_copy, in the same order for writing and reading, because m_copy sizes its snapshots by
 * the vertices the base has loaded. Recompute lets the copy follow its source, while the ends of
 * moving, scaling and reshaping take the copy's new place as the baseline for the next change.
 */
#pragma once
// The members of CPgRatioCopyShape; included by the sources of its concrete classes only.

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/shapes/PgRatioCopyShape.h"
#include "framework/UndoRedo.h"

template <class TBase>
BOOL CPgRatioCopyShape<TBase>::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = TBase::LoadFromStream(pFile);
    // Read even when the base reports failure; the base's answer is what the caller gets.
    m_copy.ReadRecord(pFile, *this);
    return bLoaded;
}

template <class TBase>
BOOL CPgRatioCopyShape<TBase>::SaveToStream(CEasyFile* pFile)
{
    const BOOL bSaved = TBase::SaveToStream(pFile);
    m_copy.WriteRecord(pFile);
    return bSaved;
}

template <class TBase>
void CPgRatioCopyShape<TBase>::SaveForCopy(CEasyFile* pFile)
{
    TBase::SaveForCopy(pFile);
    m_copy.WriteRecord(pFile);
}

template <class TBase>
void CPgRatioCopyShape<TBase>::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    TBase::LoadForPaste(pFile, dwFlags);
    m_copy.ReadRecord(pFile, *this);
}

template <class TBase>
void CPgRatioCopyShape<TBase>::SaveUndoState(int nRecordKind)
{
    TBase::SaveUndoState(nRecordKind);
    // Undoing a deletion has to bring back the whole copy, so that kind carries the full record;
    // for redo the insertion does.
    m_copy.WriteJournal(GetUndoStateFile(this->GetDocument()), nRecordKind, kUndoKindDeleted);
}

template <class TBase>
void CPgRatioCopyShape<TBase>::SaveRedoState(int nRecordKind)
{
    TBase::SaveRedoState(nRecordKind);
    m_copy.WriteJournal(GetRedoStateFile(this->GetDocument()), nRecordKind, kUndoKindInserted);
}

template <class TBase>
void CPgRatioCopyShape<TBase>::RestoreUndoState(int nRecordKind)
{
    TBase::RestoreUndoState(nRecordKind);
    // The base has restored the vertices by now, which the synchronising read of a ratio relies
    // on.
    m_copy.ReadJournal(GetUndoStateFile(this->GetDocument()), nRecordKind, kUndoKindDeleted, *this);
}

template <class TBase>
void CPgRatioCopyShape<TBase>::RestoreRedoState(int nRecordKind)
{
    TBase::RestoreRedoState(nRecordKind);
    m_copy.ReadJournal(GetRedoStateFile(this->GetDocument()), nRecordKind, kUndoKindInserted, *this);
}

template <class TBase>
void CPgRatioCopyShape<TBase>::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    PgCreateParams params = *pParams;
    // The base takes its vertex count from the class word. It is set to the source's count, since
    // m_copy ignores a source whose count differs.
    if (const CPgPolygonIFBase* pSource = PgPolygonOf(PgParentAt(pParams, 0)))
        params.nClassWord = pSource->GetVertexCount();
    TBase::InitFromParams(&params);
    // Needs the vertices made by the base, and gets the caller's own parameters.
    m_copy.Init(*this, pParams);
    this->SetSelectState(0, m_copy.IsCongruent() ? FALSE : TRUE);
    this->SetEditMode2(TRUE);
    this->SetRotatable(FALSE);
    this->SetRefPointMovable(FALSE);
    this->RecomputeBoundRect();
}

template <class TBase>
BOOL CPgRatioCopyShape<TBase>::DependsOn(LONG nId) const
{
    if (m_copy.DependsOn(nId))
        return TRUE;
    // A copy owned by another element asks through that owner; one without such an owner, or whose
    // handle owns itself, uses the base's answer.
    const CDocObject* pOwner = this->GetHandle() != nullptr ? this->GetHandle()->GetOwner() : nullptr;
    if (dynamic_cast<const CPgBase*>(pOwner) == nullptr || pOwner == this->GetHandle())
        return TBase::DependsOn(nId);
    return PgOwnerDependsOn(this, nId);
}

template <class TBase>
void CPgRatioCopyShape<TBase>::Recompute()
{
    // Resolving also synchronises, so the Follow below then sees an unmoved source and the copy
    // keeps its present place.
    if (m_copy.GetSource() == nullptr)
        (void)m_copy.Resolve(*this, this->GetBoard());
    m_copy.Follow(*this);
    this->RecomputeBoundRect();
}

template <class TBase>
void CPgRatioCopyShape<TBase>::EndScale()
{
    this->RecomputeBoundRect();
    this->ResetRefPoint();
    // Without this the next change of the source's shape would put the copy back where it stood
    // before the scaling.
    m_copy.Synchronise(*this);
}

template <class TBase>
void CPgRatioCopyShape<TBase>::EndMove(PgDragRecord* /*pRecord*/)
{
    this->RecomputeBoundRect();
    m_copy.Synchronise(*this);
}

template <class TBase>
void CPgRatioCopyShape<TBase>::EndReshape(PgDragRecord* /*pRecord*/)
{
    // Recompute refreshes the box whose width UpdateRatio reads, so the ratio comes last. If the
    // copy is now 300 wide over a source of 200, later source changes arrive 1.5 times as large.
    this->Recompute();
    m_copy.Synchronise(*this);
    m_copy.UpdateRatio(*this);
}

template <class TBase>
int CPgRatioCopyShape<TBase>::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nAnswer = TBase::HitTest(pt, lFirst, lSecond);
    // Codes from 0 to the vertex count less one are vertices; clearing the code keeps a single
    // vertex from being dragged out of the copied shape.
    if (nAnswer == kPgHitHandle && this->GetHitCode() >= 0 && this->GetHitCode() < this->GetVertexCount())
        return this->SetHitCode(-1);
    return nAnswer;
}
