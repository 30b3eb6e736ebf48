/*
 * Stores how an element was translated by a vector and reads the displacement from that vector
 * when asked. Ids and handles are set together from creation parameters or the parameter sheet.
 * After ReadShiftRecord only the ids are valid, and ResolveShiftParents must run before
 * GetShiftDelta can give an offset. The displacement itself is not stored here, so a call reads it
 * from the vector element again.
 */
#include "Pg/board/PgShiftByVectorIF.h"

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgNextIdKeeper.h"
#include "Pg/board/PgParentLink.h"
// FIXME: the board reaches the vector element; needs a vector interface the board declares (what a shift by a vector reads).
#include "Pg/shapes/PgVectorIF.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "platform/base/Array.h"

namespace pg_shift {

constexpr int kSheetKindVector = 12;

// Matching the stored id first lets a direct parent be found before its handle has been resolved.
BOOL IsOrBuiltOn(const CPgBase* pParent, LONG nParentId, LONG nId)
{
    if (nParentId == nId)
        return TRUE;
    return PgElementDependsOn(pParent, nId);
}

CPgBase* ParentAt(const CPtrArray* pParents, int nIndex)
{
    return pParents != nullptr && nIndex < pParents->GetSize() ? static_cast<CPgBase*>(pParents->GetAt(nIndex)) : nullptr;
}

} // namespace pg_shift

void CPgShiftByVectorIF::InitShift(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    const auto* pList = static_cast<const CPtrArray*>(pParams->pTransformParents != nullptr ? pParams->pTransformParents
                                                                                           : pParams->pParents);
    m_pSource = pg_shift::ParentAt(pList, 0);
    m_nSourceId = m_pSource != nullptr ? m_pSource->GetObjectId() : -1;
    // Goes through the setter so that the handle and the id change together; a missing second
    // parent gives null and -1.
    SetShiftVector(pg_shift::ParentAt(pList, 1));
}

void CPgShiftByVectorIF::SetShiftVector(CPgBase* pVector)
{
    m_pVector = pVector;
    m_nVectorId = pVector != nullptr ? pVector->GetObjectId() : -1;
}

BOOL CPgShiftByVectorIF::GetShiftDelta(int* pDelta) const
{
    // Zeroed before any test, so a caller that ignores FALSE still moves by nothing.
    pDelta[0] = 0;
    pDelta[1] = 0;
    // The parent is stored as a plain element, so the cast also rejects one whose implementation
    // is not a vector.
    const auto* pVector = m_pVector != nullptr ? dynamic_cast<const CPgVectorIFBase*>(m_pVector->GetImpl()) : nullptr;
    if (pVector == nullptr)
        return FALSE;
    CDocumentSite* pDoc = pVector->GetDocument();
    // Must stay a named local: it lives across the GetDelta call and ends on return, whereas a
    // temporary would be gone before the call. Without a document it is given null.
    const CPgNextIdKeeper keeper(pDoc != nullptr ? pDoc->GetDocData() : nullptr);
    pVector->GetDelta(pDelta);
    return TRUE;
}

void CPgShiftByVectorIF::FillShiftSheet(ANIBTNPARAM* pRecord) const
{
    pRecord->nKind = pg_shift::kSheetKindVector;
    pRecord->pFirst = m_pVector;
}

void CPgShiftByVectorIF::ApplyShiftSheet(const ANIBTNPARAM* pRecord)
{
    // A sheet without a vector keeps the present one rather than clearing it.
    if (pRecord->pFirst != nullptr)
        SetShiftVector(pRecord->pFirst);
}

BOOL CPgShiftByVectorIF::ShiftDependsOn(LONG nId) const
{
    return pg_shift::IsOrBuiltOn(m_pSource, m_nSourceId, nId) || pg_shift::IsOrBuiltOn(m_pVector, m_nVectorId, nId)
               ? TRUE
               : FALSE;
}

BOOL CPgShiftByVectorIF::ResolveShiftParents(const CPgCollect* pBoard)
{
    // Both lookups run before the result is formed, so a missing vector does not leave the source
    // unresolved. A failed lookup keeps its stored id for another attempt.
    m_pVector = FindPgObjectById(pBoard, m_nVectorId);
    m_pSource = FindPgObjectById(pBoard, m_nSourceId);
    if (m_pVector != nullptr)
        m_nVectorId = m_pVector->GetObjectId();
    if (m_pSource != nullptr)
        m_nSourceId = m_pSource->GetObjectId();
    return m_pVector != nullptr && m_pSource != nullptr ? TRUE : FALSE;
}

void CPgShiftByVectorIF::WriteShiftRecord(CEasyFile* pFile) const
{
    // Vector before source, the same order as ReadShiftRecord; swapping them on one side would
    // exchange the two parents on loading.
    pFile->WriteLong(m_nVectorId);
    pFile->WriteLong(m_nSourceId);
}

void CPgShiftByVectorIF::ReadShiftRecord(CEasyFile* pFile)
{
    m_nVectorId = pFile->ReadLong();
    m_nSourceId = pFile->ReadLong();
    // Handles come back through ResolveShiftParents; until then nothing is dereferenced.
    m_pVector = nullptr;
    m_pSource = nullptr;
}
