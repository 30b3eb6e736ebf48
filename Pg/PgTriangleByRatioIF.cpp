/*
 * Keeps a triangle tied to a source element: the base class handles the triangle's own data, while
 * m_copy holds the source link, the copy kind and the ratio. Each save or restore runs the base
 * part first and the copy part second, so both directions meet the bytes in the same order.
 * InitFromParams sets the link up, Recompute resolves it if needed and then follows the source,
 * and the ends of drags pass the triangle back to m_copy.
 */
#include "Pg/PgTriangleByRatioIF.h"

#include "Pg/PgBase.h"
#include "Pg/PgCreateParams.h"
#include "framework/UndoRedo.h"

namespace {
constexpr UINT kIdsDisplayName = 35801;
} // namespace

IMPLEMENT_DYNCREATE(CPgTriangleByRatioIF, CPgTriangleIFBase)

BOOL CPgTriangleByRatioIF::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = CPgTriangleIFBase::LoadFromStream(pFile);
    m_copy.ReadRecord(pFile, *this);
    return bLoaded;
}

BOOL CPgTriangleByRatioIF::SaveToStream(CEasyFile* pFile)
{
    const BOOL bSaved = CPgTriangleIFBase::SaveToStream(pFile);
    m_copy.WriteRecord(pFile);
    return bSaved;
}

void CPgTriangleByRatioIF::SaveForCopy(CEasyFile* pFile)
{
    CPgTriangleIFBase::SaveForCopy(pFile);
    m_copy.WriteRecord(pFile);
}

void CPgTriangleByRatioIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgTriangleIFBase::LoadForPaste(pFile, dwFlags);
    m_copy.ReadRecord(pFile, *this);
}

void CPgTriangleByRatioIF::SaveUndoState(int nRecordKind)
{
    CPgTriangleIFBase::SaveUndoState(nRecordKind);
    // The kind named last must match the one given to ReadJournal in RestoreUndoState, or the two
    // would disagree about which records hold the whole copy part.
    m_copy.WriteJournal(GetUndoStateFile(GetDocument()), nRecordKind, kUndoKindDeleted);
}

void CPgTriangleByRatioIF::SaveRedoState(int nRecordKind)
{
    CPgTriangleIFBase::SaveRedoState(nRecordKind);
    m_copy.WriteJournal(GetRedoStateFile(GetDocument()), nRecordKind, kUndoKindInserted);
}

void CPgTriangleByRatioIF::RestoreUndoState(int nRecordKind)
{
    CPgTriangleIFBase::RestoreUndoState(nRecordKind);
    m_copy.ReadJournal(GetUndoStateFile(GetDocument()), nRecordKind, kUndoKindDeleted, *this);
}

void CPgTriangleByRatioIF::RestoreRedoState(int nRecordKind)
{
    CPgTriangleIFBase::RestoreRedoState(nRecordKind);
    m_copy.ReadJournal(GetRedoStateFile(GetDocument()), nRecordKind, kUndoKindInserted, *this);
}

void CPgTriangleByRatioIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    // The caller's parameters are const, so the vertex count goes into a local copy. A source that
    // is no polygon leaves nClassWord as given, and m_copy.Init still gets the unchanged
    // parameters.
    PgCreateParams params = *pParams;
    if (const CPgPolygonIFBase* pSource = PgPolygonOf(PgParentAt(pParams, 0)))
        params.nClassWord = pSource->GetVertexCount();
    CPgTriangleIFBase::InitFromParams(&params);
    m_copy.Init(*this, pParams);
    SetSelectState(0, m_copy.IsCongruent() ? FALSE : TRUE);
    SetEditMode2(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgTriangleByRatioIF::DependsOn(LONG nId) const
{
    if (m_copy.DependsOn(nId))
        return TRUE;
    const CDocObject* pOwner = GetHandle() != nullptr ? GetHandle()->GetOwner() : nullptr;
    // Without an owner of type CPgBase, or when the handle is its own owner, the polygon base
    // answers; otherwise the question goes through the owner.
    if (dynamic_cast<const CPgBase*>(pOwner) == nullptr || pOwner == GetHandle())
        return CPgPolygonIFBase::DependsOn(nId);
    return PgOwnerDependsOn(this, nId);
}

void CPgTriangleByRatioIF::Recompute()
{
    // The link may still be unset here, so it is resolved on demand; Follow runs whatever the
    // outcome.
    if (m_copy.GetSource() == nullptr)
        (void)m_copy.Resolve(*this, GetBoard());
    m_copy.Follow(*this);
    RecomputeBoundRect();
}

void CPgTriangleByRatioIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(kIdsDisplayName);
}

void CPgTriangleByRatioIF::EndScale()
{
    RecomputeBoundRect();
    ResetRefPoint();
    m_copy.Synchronise(*this);
}

void CPgTriangleByRatioIF::EndMove(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
    m_copy.Synchronise(*this);
}

void CPgTriangleByRatioIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    Recompute();
    m_copy.Synchronise(*this);
    // Of the three drag ends here, this one alone calls UpdateRatio.
    m_copy.UpdateRatio(*this);
}

int CPgTriangleByRatioIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nAnswer = CPgTriangleIFBase::HitTest(pt, lFirst, lSecond);
    // On a triangle, handle codes 0, 1 and 2 are vertices and become -1; a code of 3 or more
    // passes through unchanged.
    if (nAnswer == kPgHitHandle && GetHitCode() >= 0 && GetHitCode() < GetVertexCount())
        return SetHitCode(-1);
    return nAnswer;
}
