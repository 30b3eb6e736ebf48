/*
 * Places a point on its line by the value of a variable. A recompute refreshes the variable,
 * copies its value into the inherited ratio and leaves the interpolation between the path's ends
 * to the base class. The base also keeps the path, its parents and their records; the variable's
 * record follows the base's in each form, so every read has to keep the order of the matching
 * write.
 */
#include "Pg/board/PgPtOnLineDependVarIF.h"

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CPgPtOnLineDependVarIF, CPgPtOnLineIF)

namespace pg_pt_on_line_var {

constexpr UINT kIdsPointByRatio = 35754;

} // namespace pg_pt_on_line_var

void CPgPtOnLineDependVarIF::InitFromParams(const PgCreateParams* pParams)
{
    // Calls the point's own setup and not that of the point on a line, which would derive the
    // ratio from the click point.
    CPgPointIFBase::InitFromParams(pParams);
    InitPath(pParams);
    if (pParams->pVarValue != nullptr)
        m_ratio = *pParams->pVarValue;
    m_dRatio = m_ratio.GetValue();
    m_nRadius = DefaultRadius();
    Recompute();
}

BOOL CPgPtOnLineDependVarIF::DependsOn(LONG nId) const
{
    return m_ratio.DependsOn(nId) || CPgPtOnLineIF::DependsOn(nId) ? TRUE : FALSE;
}

BOOL CPgPtOnLineDependVarIF::ResolveParents()
{
    // Reattached before the parents are tried: inside the && a missing line would skip it.
    const BOOL bVariable = m_ratio.Reattach(GetBoard());
    return CPgPtOnLineIF::ResolveParents() && bVariable ? TRUE : FALSE;
}

void CPgPtOnLineDependVarIF::Recompute()
{
    (void)m_ratio.Refresh();
    m_dRatio = m_ratio.GetValue();
    PlaceByRatio();
}

void CPgPtOnLineDependVarIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_pt_on_line_var::kIdsPointByRatio);
}

BOOL CPgPtOnLineDependVarIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPtOnLineIF::LoadFromStream(pFile);
    m_ratio.Read(pFile);
    return TRUE;
}

BOOL CPgPtOnLineDependVarIF::SaveToStream(CEasyFile* pFile)
{
    CPgPtOnLineIF::SaveToStream(pFile);
    m_ratio.Write(pFile);
    return TRUE;
}

void CPgPtOnLineDependVarIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPtOnLineIF::SaveForCopy(pFile);
    m_ratio.Write(pFile);
}

void CPgPtOnLineDependVarIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPtOnLineIF::LoadForPaste(pFile, dwFlags);
    m_ratio.Read(pFile);
}

void CPgPtOnLineDependVarIF::SaveUndoState(int nRecordKind)
{
    CPgPtOnLineIF::SaveUndoState(nRecordKind);
    // Written for every record kind, while the base writes its part only for some;
    // RestoreUndoState reads it back just as unconditionally.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        m_ratio.Write(pFile);
}

void CPgPtOnLineDependVarIF::SaveRedoState(int nRecordKind)
{
    CPgPtOnLineIF::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        m_ratio.Write(pFile);
}

void CPgPtOnLineDependVarIF::RestoreUndoState(int nRecordKind)
{
    CPgPtOnLineIF::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument())) {
        m_ratio.Read(pFile);
        (void)m_ratio.Reattach(GetBoard());
    }
}

void CPgPtOnLineDependVarIF::RestoreRedoState(int nRecordKind)
{
    CPgPtOnLineIF::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument())) {
        m_ratio.Read(pFile);
        (void)m_ratio.Reattach(GetBoard());
    }
}
