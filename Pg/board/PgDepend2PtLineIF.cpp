/*
 * Ties a segment to two board points it does not own, so it has no geometry of its own to save or
 * drag. Each end is kept twice: as a link, which is saved and resolved, and as the handle in
 * m_pStart or m_pEnd that drawing and hit testing use. Whatever changes one has to update the
 * other. After a read the handles are null until ResolveParents looks the points up on the board.
 */
#include "Pg/board/PgDepend2PtLineIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "framework/UndoRedo.h"
#include "mathkit/HitTest.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgDepend2PtLineIF, CPgLineIFBase)

namespace pg_segment {

constexpr UINT kIdsSegment = 35763;
constexpr int kSegmentTolerance = 34;

} // namespace pg_segment

void CPgDepend2PtLineIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgLineIFBase::InitFromParams(pParams);
    CPgBase* pStart = PgParentAt(pParams, 0);
    CPgBase* pEnd = PgParentAt(pParams, 1);
    m_start.Set(pStart);
    m_endLink.Set(pEnd);
    m_pStart = pStart;
    m_pEnd = pEnd;
    CopyDefaultArrows();
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    SetSelectState(2, FALSE);
    RecomputeBoundRect();
}

BOOL CPgDepend2PtLineIF::DependsOn(LONG nId) const
{
    return m_start.IsOrBuiltOn(nId) || m_endLink.IsOrBuiltOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgDepend2PtLineIF::Recompute()
{
    RecomputeBoundRect();
    ResetRefPoint();
}

BOOL CPgDepend2PtLineIF::ResolveParents()
{
    // Both lookups run before the results are combined, so a missing start does not keep the end
    // from being bound.
    const BOOL bStart = m_start.Resolve(GetBoard());
    const BOOL bEnd = m_endLink.Resolve(GetBoard());
    m_pStart = m_start.pHandle;
    m_pEnd = m_endLink.pHandle;
    return bStart && bEnd ? TRUE : FALSE;
}

void CPgDepend2PtLineIF::BindEnds(CPgBase* pStart, CPgBase* pEnd)
{
    m_start.Set(pStart);
    m_endLink.Set(pEnd);
    m_pStart = pStart;
    m_pEnd = pEnd;
}

void CPgDepend2PtLineIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_segment::kIdsSegment);
}

int CPgDepend2PtLineIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return SetHitCode(kPgHitMiss);
    // The width is capped while still unsigned, so a huge value cannot turn negative in the cast.
    const BOOL bHit = IsPointNearSegment(Point1(), Point2(), pt, static_cast<int>(std::min<DWORD>(m_lineStyle.nWidth, 100000)),
                                         pg_segment::kSegmentTolerance);
    return SetHitCode(bHit ? kPgHitNeedsSelection : kPgHitMiss);
}

// ---- Records

void CPgDepend2PtLineIF::WriteParentRecord(CEasyFile* pFile) const
{
    // Start before end; ReadParentRecord relies on this order, and swapping it on one side would
    // reverse the segment.
    m_start.Write(pFile);
    m_endLink.Write(pFile);
}

void CPgDepend2PtLineIF::ReadParentRecord(CEasyFile* pFile)
{
    m_start.Read(pFile);
    m_endLink.Read(pFile);
    // Drops handles that belong to the old links, so HitTest reports a miss until the new ones are
    // resolved.
    m_pStart = nullptr;
    m_pEnd = nullptr;
}

BOOL CPgDepend2PtLineIF::LoadFromStream(CEasyFile* pFile)
{
    CPgLineIFBase::LoadFromStream(pFile);
    ReadParentRecord(pFile);
    (void)ResolveParents();
    // A point that is not found does not fail the load; its end stays unbound until ResolveParents
    // is called again.
    return TRUE;
}

BOOL CPgDepend2PtLineIF::SaveToStream(CEasyFile* pFile)
{
    CPgLineIFBase::SaveToStream(pFile);
    WriteParentRecord(pFile);
    return TRUE;
}

