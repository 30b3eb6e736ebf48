/*
 * Keeps a point on the crossing of two line elements. Two parent links hold the lines;
 * ResolveParents finds them on the board and Recompute intersects them through their end points,
 * rounds the result and renews the bounds. The record methods store the two links after the
 * point's own data, in the order in which they are read back.
 */
#include "Pg/board/PgPtLineCrossIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/PgRounding.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"

// CPgParentRecords, the template this class derives from, is left out of the run-time class chain.
IMPLEMENT_DYNCREATE(CPgPtLineCrossIF, CPgPointIFBase)

namespace pg_line_cross {

constexpr UINT kIdsLineCross = 35749;

const CPgLineIFBase* LineOf(const PgParentLink& link)
{
    return link.pHandle != nullptr ? dynamic_cast<const CPgLineIFBase*>(link.pHandle->GetImpl()) : nullptr;
}

} // namespace pg_line_cross

void CPgPtLineCrossIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPointIFBase::InitFromParams(pParams);
    m_first.Set(PgParentAt(pParams, 0));
    m_second.Set(PgParentAt(pParams, 1));
    m_nRadius = DefaultRadius();
    Recompute();
    SetSelectState(0, TRUE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

// The point depends on each line, on whatever those lines are built on, and on what
// PgOwnerDependsOn reports.
BOOL CPgPtLineCrossIF::DependsOn(LONG nId) const
{
    if (m_first.IsOrBuiltOn(nId) || m_second.IsOrBuiltOn(nId))
        return TRUE;
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgPtLineCrossIF::ResolveParents()
{
    // Neither lookup may be skipped when the other fails, so both run before the results are
    // combined.
    const BOOL bFirst = m_first.Resolve(GetBoard());
    const BOOL bSecond = m_second.Resolve(GetBoard());
    return bFirst && bSecond ? TRUE : FALSE;
}

void CPgPtLineCrossIF::Recompute()
{
    using namespace pg_line_cross;
    const CPgLineIFBase* pFirst = LineOf(m_first);
    const CPgLineIFBase* pSecond = LineOf(m_second);
    // Until both parents are present and are lines, the last position stands.
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    DPOINT pt;
    IntersectLinesByPoints(&pt, PgToDouble(pFirst->Point1()), PgToDouble(pFirst->Point2()), PgToDouble(pSecond->Point1()),
                           PgToDouble(pSecond->Point2()));
    SetPos(PgToDocument(pt.x), PgToDocument(pt.y));
    RecomputeBoundRect();
}

void CPgPtLineCrossIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_line_cross::kIdsLineCross);
}

// ---- Records

void CPgPtLineCrossIF::WriteParentRecord(CEasyFile* pFile) const
{
    m_first.Write(pFile);
    m_second.Write(pFile);
}

void CPgPtLineCrossIF::ReadParentRecord(CEasyFile* pFile)
{
    m_first.Read(pFile);
    m_second.Read(pFile);
}

BOOL CPgPtLineCrossIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIFBase::LoadFromStream(pFile);
    ReadParentRecord(pFile);
    return TRUE;
}

BOOL CPgPtLineCrossIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIFBase::SaveToStream(pFile);
    WriteParentRecord(pFile);
    return TRUE;
}

