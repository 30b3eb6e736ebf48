/*
 * Keeps a point attached to a target element by storing where it lies as a share of the width and
 * height of the target's hit rectangle. UpdateRatio derives the shares from the position, after
 * creation, dragging, scaling or resolving; Recompute goes the other way and places the point from
 * the shares when the target has changed. The target reference and the shares follow the base
 * class's data in each record that carries them. An undo or redo resolves the target right after
 * reading, while a load or paste leaves that to ResolveParents.
 */
#include "Pg/board/PgConnectPtOnPgIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CPgConnectPtOnPgIF, CPgPointIFBase)

namespace pg_connect {

constexpr UINT kIdsConnectPoint = 35845;

// Saving and restoring ask the same test, so the bytes read match those written. Undoing an insert
// only removes the point and needs no connection.
BOOL RecordsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

// The counterpart for redo: an inserted point is created anew and needs its connection, whereas
// redoing a delete does not.
BOOL RecordsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

} // namespace pg_connect

void CPgConnectPtOnPgIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPointIFBase::InitFromParams(pParams);
    m_target.Set(PgParentAt(pParams, 0));
    // Target and position must both be set before UpdateRatio, which computes the shares from the
    // two.
    SetPos(pParams->ptClick.x, pParams->ptClick.y);
    m_nRadius = 0;
    UpdateRatio();
    SetEditMode2(TRUE);
    SetSelectState(2, FALSE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

// FALSE means there is no target or it has no implementation; the callers then keep the position
// and shares they have.
BOOL CPgConnectPtOnPgIF::GetTargetRect(RECT* pRect) const
{
    if (m_target.pHandle == nullptr || m_target.pHandle->GetImpl() == nullptr)
        return FALSE;
    m_target.pHandle->GetImpl()->GetHitRect(pRect);
    return TRUE;
}

void CPgConnectPtOnPgIF::UpdateRatio()
{
    RECT rc;
    if (!GetTargetRect(&rc))
        return;
    const long long nWidth = static_cast<long long>(rc.right) - rc.left;
    const long long nHeight = static_cast<long long>(rc.bottom) - rc.top;
    // The hit rectangle is grown by 100 on each side, so neither span is 0 but for damaged data.
    if (nWidth == 0 || nHeight == 0)
        return;
    // With a rectangle from 100 to 500 and the point at 200, the share is 0.25. A point outside
    // gives a share below 0 or above 1, which is kept. The differences are taken in 64 bits so
    // that they cannot overflow a LONG.
    m_dRatioX = static_cast<double>(static_cast<long long>(m_pt.x) - rc.left) / static_cast<double>(nWidth);
    m_dRatioY = static_cast<double>(static_cast<long long>(m_pt.y) - rc.top) / static_cast<double>(nHeight);
}

void CPgConnectPtOnPgIF::Recompute()
{
    RECT rc;
    if (!GetTargetRect(&rc))
        return;
    // A share of 0.25 in a rectangle from 300 to 700 gives 300 + 100 = 400. The clamp keeps the
    // conversion to a 64-bit integer within range for very large shares, and PgSaturate brings the
    // sum back to a LONG.
    const auto Place = [](LONG nFrom, LONG nTo, double dRatio) {
        const double d = std::trunc(dRatio * (static_cast<double>(nTo) - nFrom));
        return PgSaturate(nFrom + static_cast<long long>(std::clamp(d, -1e12, 1e12)));
    };
    // The shares are not derived again from the truncated position, so repeated calls do not add
    // up rounding errors.
    SetPos(Place(rc.left, rc.right, m_dRatioX), Place(rc.top, rc.bottom, m_dRatioY));
    RecomputeBoundRect();
}

BOOL CPgConnectPtOnPgIF::DependsOn(LONG nId) const
{
    if (m_target.IsOrBuiltOn(nId))
        return TRUE;
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgConnectPtOnPgIF::ResolveParents()
{
    if (!m_target.Resolve(GetBoard()))
        return FALSE;
    // Replaces the shares just read by those of the loaded position, now that the target's
    // rectangle can be asked for.
    UpdateRatio();
    return TRUE;
}

void CPgConnectPtOnPgIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_connect::kIdsConnectPoint);
}

void CPgConnectPtOnPgIF::MoveStep(PgDragRecord* pRecord)
{
    OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    // In a step marked 1 the shares stay, so the next Recompute puts the point back at its old
    // place within the target.
    if (pRecord->nProgrammatic != 1)
        UpdateRatio();
    RecomputeBoundRect();
}

void CPgConnectPtOnPgIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    // The shares are left alone during scaling and taken once in EndScale, from the final
    // position.
    if (ScaleAnchorByRects(rcSource, rcTarget))
        RecomputeBoundRect();
}

void CPgConnectPtOnPgIF::EndScale()
{
    RecomputeBoundRect();
    UpdateRatio();
}

// ---- Records

void CPgConnectPtOnPgIF::WriteConnection(CEasyFile* pFile) const
{
    m_target.Write(pFile);
    pFile->Write(&m_dRatioX, sizeof(m_dRatioX));
    pFile->Write(&m_dRatioY, sizeof(m_dRatioY));
}

// Must mirror WriteConnection: target, then the horizontal and the vertical share.
void CPgConnectPtOnPgIF::ReadConnection(CEasyFile* pFile)
{
    m_target.Read(pFile);
    m_dRatioX = PgReadDouble(pFile);
    m_dRatioY = PgReadDouble(pFile);
}

BOOL CPgConnectPtOnPgIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIFBase::LoadFromStream(pFile);
    ReadConnection(pFile);
    return TRUE;
}

BOOL CPgConnectPtOnPgIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIFBase::SaveToStream(pFile);
    WriteConnection(pFile);
    return TRUE;
}

void CPgConnectPtOnPgIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPointIFBase::SaveForCopy(pFile);
    WriteConnection(pFile);
}

void CPgConnectPtOnPgIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPointIFBase::LoadForPaste(pFile, dwFlags);
    ReadConnection(pFile);
}

void CPgConnectPtOnPgIF::SaveUndoState(int nRecordKind)
{
    CPgPointIFBase::SaveUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()); pFile != nullptr && pg_connect::RecordsForUndo(nRecordKind))
        WriteConnection(pFile);
}

void CPgConnectPtOnPgIF::SaveRedoState(int nRecordKind)
{
    CPgPointIFBase::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()); pFile != nullptr && pg_connect::RecordsForRedo(nRecordKind))
        WriteConnection(pFile);
}

void CPgConnectPtOnPgIF::RestoreUndoState(int nRecordKind)
{
    CPgPointIFBase::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()); pFile != nullptr && pg_connect::RecordsForUndo(nRecordKind)) {
        // Unlike ResolveParents, this keeps the shares from the record and does not derive them
        // from the position.
        ReadConnection(pFile);
        (void)m_target.Resolve(GetBoard());
    }
}

void CPgConnectPtOnPgIF::RestoreRedoState(int nRecordKind)
{
    CPgPointIFBase::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()); pFile != nullptr && pg_connect::RecordsForRedo(nRecordKind)) {
        ReadConnection(pFile);
        (void)m_target.Resolve(GetBoard());
    }
}
