/*
 * Keeps numbers that are either constant or copied from a variable element, singly and in lists.
 * Set and Refresh fetch through the current site, whose default recomputes the variable first, so
 * one fetch can set off others along a chain. Reading restores only the value and the id, so
 * Reattach has to find the handle on the board before Refresh can copy anything new; until then
 * the stored value stands.
 */
#include "Pg/shapes/PgVarVal.h"

#include <cmath>
#include <unordered_set>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/shapes/PgVarIF.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace pg_var_val {

CPgVariableValueSite g_idleSite;
CPgVariableValueSite* g_pSite = nullptr;
// The variables whose value is being fetched. A damaged record can make variables read each
// other in a circle; a variable asked again while its own value is being worked out keeps
// the value it had, so the walk ends.
thread_local std::unordered_set<const CPgBase*> t_setFetching;

} // namespace pg_var_val

BOOL CPgVariableValueSite::GetVariableValue(CPgBase* pVar, double* pValue)
{
    CPgVarIF* pVariable = PgVarOf(pVar);
    if (pVariable == nullptr)
        return FALSE;
    pVariable->Recompute();
    *pValue = pVariable->GetValue();
    return TRUE;
}

CPgVariableValueSite* GetPgVariableValueSite()
{
    return pg_var_val::g_pSite != nullptr ? pg_var_val::g_pSite : &pg_var_val::g_idleSite;
}

void SetPgVariableValueSite(CPgVariableValueSite* pSite)
{
    // The pointer is not owned, so the site must outlive its use here; null brings back the
    // default site.
    pg_var_val::g_pSite = pSite;
}

void CPgVarVal::Set(CPgBase* pVar, double dValue)
{
    m_pVar = pVar;
    m_nVarId = pVar != nullptr ? pVar->GetObjectId() : -1;
    // The given value is stored before the fetch, so it remains if the fetch fails.
    m_dValue = dValue;
    if (pVar != nullptr)
        (void)Refresh();
}

BOOL CPgVarVal::Refresh()
{
    using pg_var_val::t_setFetching;
    // insert reports false when the variable is already being fetched further up the call chain,
    // which ends a circle.
    if (m_pVar == nullptr || !t_setFetching.insert(m_pVar).second)
        return FALSE;
    double dValue = 0.0;
    BOOL bFetched = FALSE;
    try {
        bFetched = GetPgVariableValueSite()->GetVariableValue(m_pVar, &dValue);
    } catch (...) {
        // Without this the variable would stay marked, and later refreshes on this thread would
        // all return FALSE.
        t_setFetching.erase(m_pVar);
        throw;
    }
    t_setFetching.erase(m_pVar);
    if (!bFetched || !std::isfinite(dValue))
        return FALSE;
    m_dValue = dValue;
    return TRUE;
}

BOOL CPgVarVal::Reattach(const CPgCollect* pBoard)
{
    if (m_nVarId == -1) {
        m_pVar = nullptr;
        return TRUE;
    }
    m_pVar = FindPgObjectById(pBoard, m_nVarId);
    if (m_pVar != nullptr)
        m_nVarId = m_pVar->GetObjectId();
    // The id is kept when nothing is found, so the value does not turn into a constant and a later
    // call can try again.
    return m_pVar != nullptr ? TRUE : FALSE;
}

BOOL CPgVarVal::DependsOn(LONG nId) const
{
    if (m_nVarId == -1)
        return FALSE;
    if (m_nVarId == nId)
        return TRUE;
    return PgElementDependsOn(m_pVar, nId);
}

void CPgVarVal::Write(CEasyFile* pFile) const
{
    pFile->Write(&m_dValue, sizeof(m_dValue));
    pFile->WriteLong(m_nVarId);
}

void CPgVarVal::Read(CEasyFile* pFile)
{
    double dValue = 0.0;
    if (pFile->Read(&dValue, sizeof(dValue)) != sizeof(dValue))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Damaged values are made usable: NaN or infinity becomes 0.0, and an id below -1 becomes a
    // constant.
    m_dValue = std::isfinite(dValue) ? dValue : 0.0;
    m_nVarId = pFile->ReadLong();
    if (m_nVarId < -1)
        m_nVarId = -1;
    m_pVar = nullptr;
}

int CPgVarArray::GetValues(double* pOut, int n) const
{
    // With two values and n = 4, the last two outputs are 0.0.
    for (int j = 0; j < n; ++j)
        pOut[j] = j < GetSize() ? m_arrValues[static_cast<size_t>(j)].GetValue() : 0.0;
    return n;
}

BOOL CPgVarArray::DependsOn(LONG nId) const
{
    for (const CPgVarVal& value : m_arrValues) {
        if (value.DependsOn(nId))
            return TRUE;
    }
    return FALSE;
}

void CPgVarArray::RefreshAll()
{
    for (CPgVarVal& value : m_arrValues)
        (void)value.Refresh();
}

BOOL CPgVarArray::ReattachAll(const CPgCollect* pBoard)
{
    BOOL bAll = TRUE;
    for (CPgVarVal& value : m_arrValues) {
        // The loop goes on after a failure so that the remaining values still get their handles.
        if (!value.Reattach(pBoard))
            bAll = FALSE;
    }
    return bAll;
}

void CPgVarArray::Write(CEasyFile* pFile) const
{
    pFile->WriteLong(static_cast<LONG>(m_arrValues.size()));
    for (const CPgVarVal& value : m_arrValues)
        value.Write(pFile);
}

void CPgVarArray::Read(CEasyFile* pFile)
{
    const LONG nCount = pFile->ReadLong();
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CFile* pStored = pFile->GetFile();
    const ULONGLONG nLeft = pStored != nullptr && pStored->GetLength() > pStored->GetPosition()
                                ? pStored->GetLength() - pStored->GetPosition()
                                : 0;
    // Three records need 36 bytes; the product is taken in 64 bits so a huge count cannot wrap.
    if (nLeft < static_cast<ULONGLONG>(nCount) * kPgVarValRecordSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<CPgVarVal> arrValues(static_cast<size_t>(nCount));
    for (CPgVarVal& value : arrValues)
        value.Read(pFile);
    // Swapped in only after the whole list is read, so a throw leaves the old values.
    m_arrValues.swap(arrValues);
}
