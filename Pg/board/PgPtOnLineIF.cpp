/*
 * Turns a ratio along a line into a position and back. GetPathEnds supplies the two ends from
 * either form of parent. A recompute goes from ratio to position, while creation and dragging
 * first find a place on the line, store it in document coordinates and derive the ratio from it
 * with UpdateRatio. Records hold the parents by id, so ResolveParents has to follow a read before
 * the path can be used. The division point shares the path and the placement but takes its ratio
 * from a fraction at creation.
 */
#include "Pg/board/PgPtOnLineIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/PgRounding.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgPtOnLineIF, CPgPointIFBase)
IMPLEMENT_DYNCREATE(CPgPtLineCenterIF, CPgPtOnLineIF)

namespace pg_pt_on_line {

constexpr UINT kIdsPointOnLine = 35851;
constexpr UINT kIdsMidpoint = 35747;

} // namespace pg_pt_on_line

double PgReadDouble(CEasyFile* pFile)
{
    double d = 0.0;
    // A short read throws, so a partly filled value is never used.
    if (pFile->Read(&d, sizeof(d)) != sizeof(d))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Infinity or NaN would spread into the coordinates at the next placement; 0 puts the point at
    // the first end.
    return std::isfinite(d) ? d : 0.0;
}

// ---- Path

BOOL CPgPtOnLineIF::GetPathEnds(POINT* pA, POINT* pB) const
{
    if (m_nMode == 0) {
        // A parent of another kind fails the cast and counts as missing. The end points are
        // checked too, before their positions are asked for.
        const auto* pLine = m_line.pHandle != nullptr ? dynamic_cast<const CPgLineIFBase*>(m_line.pHandle->GetImpl()) : nullptr;
        if (pLine == nullptr || pLine->GetStartPoint() == nullptr || pLine->GetEndPoint() == nullptr)
            return FALSE;
        *pA = pLine->Point1();
        *pB = pLine->Point2();
        return TRUE;
    }
    const auto* pFirst = m_first.pHandle != nullptr ? dynamic_cast<const CPgPointIFBase*>(m_first.pHandle->GetImpl()) : nullptr;
    const auto* pSecond =
        m_second.pHandle != nullptr ? dynamic_cast<const CPgPointIFBase*>(m_second.pHandle->GetImpl()) : nullptr;
    // On failure neither output is written, so callers must test the result before using the ends.
    if (pFirst == nullptr || pSecond == nullptr)
        return FALSE;
    *pA = pFirst->Pos();
    *pB = pSecond->Pos();
    return TRUE;
}

void CPgPtOnLineIF::PlaceByRatio()
{
    POINT a, b;
    // Without a path the point keeps its last position and its ratio, and a later recompute can
    // place it again.
    if (!GetPathEnds(&a, &b))
        return;
    DPOINT pt;
    InterpolatePoint(&pt, PgToDouble(a), PgToDouble(b), m_dRatio);
    const POINT ptDoc = PgToDocument(pt);
    SetPos(ptDoc.x, ptDoc.y);
    RecomputeBoundRect();
}

// The inverse of PlaceByRatio: 0 at the first end, 1 at the second, and outside that range beyond
// them. For ends (10, 0) and (110, 40) and a point at (35, 10), x spans more, so the ratio is (10
// - 35) / (10 - 110) = 0.25. Dividing along the longer axis loses the least to rounded coordinates
// and keeps the divisor from being zero. Equal spans use y, and coinciding ends give 1.
void CPgPtOnLineIF::UpdateRatio()
{
    POINT a, b;
    if (!GetPathEnds(&a, &b))
        return;
    // Widened first, since the difference of two 32-bit coordinates can overflow.
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    if (std::llabs(dx) > std::llabs(dy))
        m_dRatio = static_cast<double>(static_cast<long long>(a.x) - m_pt.x) / static_cast<double>(a.x - static_cast<long long>(b.x));
    else if (a.y != b.y)
        m_dRatio = static_cast<double>(static_cast<long long>(a.y) - m_pt.y) / static_cast<double>(a.y - static_cast<long long>(b.y));
    else
        m_dRatio = 1.0;
}

void CPgPtOnLineIF::InitPath(const PgCreateParams* pParams)
{
    m_nMode = pParams != nullptr ? pParams->nOption : 0;
    if (m_nMode == 0) {
        m_line.Set(PgParentAt(pParams, 0));
    } else {
        m_first.Set(PgParentAt(pParams, 0));
        m_second.Set(PgParentAt(pParams, 1));
    }
}

void CPgPtOnLineIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPointIFBase::InitFromParams(pParams);
    InitPath(pParams);
    POINT a, b;
    if (GetPathEnds(&a, &b)) {
        DPOINT pt;
        PointOnLineAtCoordinate(&pt, PgToDouble(a), PgToDouble(b),
                                PgToDouble(pParams->ptClick));
        const POINT ptDoc = PgToDocument(pt);
        SetPos(ptDoc.x, ptDoc.y);
    }
    m_nRadius = pParams->nSecond != 0 ? DefaultRadius() : 0;
    // Taken from the stored position, after rounding to document coordinates, so that ratio and
    // position agree. Without a path the ratio stays as it was.
    UpdateRatio();
    SetSelectState(0, TRUE);
    SetEditMode3(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPtOnLineIF::DependsOn(LONG nId) const
{
    // Only the links of the current mode count.
    const BOOL bPath = m_nMode == 0 ? m_line.IsOrBuiltOn(nId) : (m_first.IsOrBuiltOn(nId) || m_second.IsOrBuiltOn(nId));
    if (bPath)
        return TRUE;
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgPtOnLineIF::ResolveParents()
{
    if (m_nMode == 0)
        return m_line.Resolve(GetBoard());
    // Both are resolved before the results are joined, so a missing first point does not leave the
    // second unresolved.
    const BOOL bFirst = m_first.Resolve(GetBoard());
    const BOOL bSecond = m_second.Resolve(GetBoard());
    return bFirst && bSecond ? TRUE : FALSE;
}

void CPgPtOnLineIF::Recompute()
{
    PlaceByRatio();
}

void CPgPtOnLineIF::ReshapeStep(PgDragRecord* pRecord)
{
    POINT a, b;
    if (!GetPathEnds(&a, &b))
        return;
    DPOINT pt;
    PointOnLineAtCoordinate(&pt, PgToDouble(a), PgToDouble(b),
                            PgToDouble(pRecord->ptCurrent));
    const POINT ptDoc = PgToDocument(pt);
    SetPos(ptDoc.x, ptDoc.y);
    // Without the new ratio the next recompute would put the point back where the drag began.
    UpdateRatio();
    RecomputeBoundRect();
}

void CPgPtOnLineIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_pt_on_line::kIdsPointOnLine);
}

// ---- Records

void CPgPtOnLineIF::WriteLineRecord(CEasyFile* pFile) const
{
    // All three links are written whatever the mode, which keeps the record at a fixed 4 + 8 + 3 *
    // 4 = 24 bytes.
    pFile->WriteLong(m_nMode);
    pFile->Write(&m_dRatio, sizeof(m_dRatio));
    m_first.Write(pFile);
    m_second.Write(pFile);
    m_line.Write(pFile);
}

void CPgPtOnLineIF::ReadLineRecord(CEasyFile* pFile)
{
    m_nMode = pFile->ReadLong();
    m_dRatio = PgReadDouble(pFile);
    m_first.Read(pFile);
    m_second.Read(pFile);
    m_line.Read(pFile);
}

BOOL CPgPtOnLineIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIFBase::LoadFromStream(pFile);
    ReadLineRecord(pFile);
    return TRUE;
}

BOOL CPgPtOnLineIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIFBase::SaveToStream(pFile);
    WriteLineRecord(pFile);
    return TRUE;
}

void CPgPtOnLineIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPointIFBase::SaveForCopy(pFile);
    WriteLineRecord(pFile);
}

void CPgPtOnLineIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPointIFBase::LoadForPaste(pFile, dwFlags);
    ReadLineRecord(pFile);
}

void CPgPtOnLineIF::SaveUndoState(int nRecordKind)
{
    CPgPointIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    // Deleting needs the parents back as well, a change only the ratio; other kinds add nothing.
    // RestoreUndoState must branch the same way or the journal is read out of step.
    if (nRecordKind == kUndoKindDeleted)
        WriteLineRecord(pFile);
    else if (nRecordKind == kUndoKindChanged)
        pFile->Write(&m_dRatio, sizeof(m_dRatio));
}

void CPgPtOnLineIF::SaveRedoState(int nRecordKind)
{
    CPgPointIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    // The redo side stores the whole record for an insert, where the undo side does so for a
    // delete.
    if (nRecordKind == kUndoKindInserted)
        WriteLineRecord(pFile);
    else if (nRecordKind == kUndoKindChanged)
        pFile->Write(&m_dRatio, sizeof(m_dRatio));
}

void CPgPtOnLineIF::RestoreUndoState(int nRecordKind)
{
    CPgPointIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    if (nRecordKind == kUndoKindDeleted) {
        // The links come back as ids, so they are resolved at once.
        ReadLineRecord(pFile);
        (void)ResolveParents();
    } else if (nRecordKind == kUndoKindChanged) {
        // The parents are not in this record and stay attached as they are.
        m_dRatio = PgReadDouble(pFile);
    }
}

void CPgPtOnLineIF::RestoreRedoState(int nRecordKind)
{
    CPgPointIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    if (nRecordKind == kUndoKindInserted) {
        ReadLineRecord(pFile);
        (void)ResolveParents();
    } else if (nRecordKind == kUndoKindChanged) {
        m_dRatio = PgReadDouble(pFile);
    }
}

// ---- The division point

void CPgPtLineCenterIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPointIFBase::InitFromParams(pParams);
    // One parent: a line element; more: the two points.
    const CPtrArray* pParents = pParams != nullptr ? pParams->pParents : nullptr;
    // The mode comes from the number of parents here, not from the option field that InitPath
    // reads.
    m_nMode = pParents != nullptr && pParents->GetSize() >= 2 ? 1 : 0;
    if (m_nMode == 0) {
        m_line.Set(PgParentAt(pParams, 0));
    } else {
        m_first.Set(PgParentAt(pParams, 0));
        m_second.Set(PgParentAt(pParams, 1));
    }
    // A zero denominator gives no ratio: the point stays at the first end.
    const DWORD nDenominator = pParams->nDenominator;
    // The cast to double keeps the fraction: 1 / 3 gives 0.333, where integer division would give
    // 0.
    m_dRatio = nDenominator != 0 ? static_cast<double>(static_cast<DWORD>(pParams->nThird)) / nDenominator : 0.0;
    m_nRadius = pParams->nSecond != 0 ? DefaultRadius() : 0;
    // Needs both the parents and the ratio set above.
    PlaceByRatio();
    SetSelectState(0, TRUE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

void CPgPtLineCenterIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_pt_on_line::kIdsMidpoint);
}
