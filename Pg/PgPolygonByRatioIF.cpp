/*
 * A polygon that repeats the shape of a source polygon, with the link to that source held in
 * m_copy. Loading, saving and journalling run the polygon base first and m_copy second, so the
 * copy's record lies behind the polygon's and readers and writers must keep that order. Recompute
 * makes the polygon follow its source, and the end of a move, scale or reshape synchronises m_copy
 * with the polygon as the user left it.
 */
#include "Pg/PgPolygonByRatioIF.h"

#include "Pg/PgBase.h"
#include "Pg/PgCreateParams.h"
#include "framework/UndoRedo.h"

namespace {
constexpr UINT kIdsDisplayName = 35811;
} // namespace

IMPLEMENT_DYNCREATE(CPgPolygonByRatioIF, CPgPolygonIFBase)

BOOL CPgPolygonByRatioIF::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = CPgPolygonIFBase::LoadFromStream(pFile);
    m_copy.ReadRecord(pFile, *this);
    return bLoaded;
}

BOOL CPgPolygonByRatioIF::SaveToStream(CEasyFile* pFile)
{
    const BOOL bSaved = CPgPolygonIFBase::SaveToStream(pFile);
    m_copy.WriteRecord(pFile);
    return bSaved;
}

void CPgPolygonByRatioIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPolygonIFBase::SaveForCopy(pFile);
    m_copy.WriteRecord(pFile);
}

void CPgPolygonByRatioIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPolygonIFBase::LoadForPaste(pFile, dwFlags);
    m_copy.ReadRecord(pFile, *this);
}

void CPgPolygonByRatioIF::SaveUndoState(int nRecordKind)
{
    CPgPolygonIFBase::SaveUndoState(nRecordKind);
    // RestoreUndoState must pass the same kind constant as this call, since it tells m_copy how to
    // treat the record; the redo pair uses kUndoKindInserted in the same way.
    m_copy.WriteJournal(GetUndoStateFile(GetDocument()), nRecordKind, kUndoKindDeleted);
}

void CPgPolygonByRatioIF::SaveRedoState(int nRecordKind)
{
    CPgPolygonIFBase::SaveRedoState(nRecordKind);
    m_copy.WriteJournal(GetRedoStateFile(GetDocument()), nRecordKind, kUndoKindInserted);
}

void CPgPolygonByRatioIF::RestoreUndoState(int nRecordKind)
{
    CPgPolygonIFBase::RestoreUndoState(nRecordKind);
    m_copy.ReadJournal(GetUndoStateFile(GetDocument()), nRecordKind, kUndoKindDeleted, *this);
}

void CPgPolygonByRatioIF::RestoreRedoState(int nRecordKind)
{
    CPgPolygonIFBase::RestoreRedoState(nRecordKind);
    m_copy.ReadJournal(GetRedoStateFile(GetDocument()), nRecordKind, kUndoKindInserted, *this);
}

void CPgPolygonByRatioIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    // The caller's parameters are const, so the source's vertex count goes to the base in a copy:
    // a pentagon as source passes 5 in nClassWord. PgParentAt throws when there is no parent 0.
    PgCreateParams params = *pParams;
    if (const CPgPolygonIFBase* pSource = PgPolygonOf(PgParentAt(pParams, 0)))
        params.nClassWord = pSource->GetVertexCount();
    CPgPolygonIFBase::InitFromParams(&params);
    // Gets the caller's own parameters, whose nClassWord has not been replaced by the vertex
    // count, and runs once the base has set up the polygon.
    m_copy.Init(*this, pParams);
    SetSelectState(0, m_copy.IsCongruent() ? FALSE : TRUE);
    SetEditMode2(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPolygonByRatioIF::DependsOn(LONG nId) const
{
    if (m_copy.DependsOn(nId))
        return TRUE;
    const CDocObject* pOwner = GetHandle() != nullptr ? GetHandle()->GetOwner() : nullptr;
    // An owner that is no element, such as the board, or that is this polygon's own handle, leaves
    // the answer to the base. Any other owner counts as something the polygon depends on.
    if (dynamic_cast<const CPgBase*>(pOwner) == nullptr || pOwner == GetHandle())
        return CPgPolygonIFBase::DependsOn(nId);
    return PgOwnerDependsOn(this, nId);
}

void CPgPolygonByRatioIF::Recompute()
{
    // The source is looked up on first need, and a failed lookup is tried again at the next call.
    // The bounding rectangle is renewed either way.
    if (m_copy.GetSource() == nullptr)
        (void)m_copy.Resolve(*this, GetBoard());
    m_copy.Follow(*this);
    RecomputeBoundRect();
}

void CPgPolygonByRatioIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(kIdsDisplayName);
}

void CPgPolygonByRatioIF::EndScale()
{
    RecomputeBoundRect();
    ResetRefPoint();
    m_copy.Synchronise(*this);
}

void CPgPolygonByRatioIF::EndMove(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
    m_copy.Synchronise(*this);
}

void CPgPolygonByRatioIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    // The order matters: the polygon is recomputed, then synchronised, and the ratio is taken last
    // from the settled shape. Ending a move or a scale does not call UpdateRatio.
    Recompute();
    m_copy.Synchronise(*this);
    m_copy.UpdateRatio(*this);
}

int CPgPolygonByRatioIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nAnswer = CPgPolygonIFBase::HitTest(pt, lFirst, lSecond);
    // Hit codes from 0 up to the vertex count are the polygon's own vertices; for a triangle 0, 1
    // and 2 turn into -1, while a handle with code 3 or higher is passed on as the base found it.
    if (nAnswer == kPgHitHandle && GetHitCode() >= 0 && GetHitCode() < GetVertexCount())
        return SetHitCode(-1);
    return nAnswer;
}
