/*
 * Scales an element by a ratio, then moves it so that its centre ends up at the old centre plus a
 * vector. The class keeps what such a transform depends on: a source, a second parent, a mode byte
 * and a ratio that may follow a variable. It exchanges the ratio and the second parent with a
 * property sheet and stores the whole in a record, after whose reading ResolveResizeParents has to
 * attach the parents and the variable again.
 */
#include "Pg/board/PgResizeShiftIF.h"
#include "Pg/board/PgInterface.h"

#include <cmath>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgInterface.h"
#include "framework/EasyFile.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

namespace pg_resize {

constexpr int kSheetKindVectorRatio = 13;
constexpr int kSheetKindRatio = 15;

CPgBase* ParentAt(const CPtrArray* pParents, int nIndex)
{
    return pParents != nullptr && nIndex < pParents->GetSize() ? static_cast<CPgBase*>(pParents->GetAt(nIndex)) : nullptr;
}

// The far edge of a side scaled by the ratio from its near edge, held within reach.
LONG ScaledEdge(LONG nNear, LONG nFar, double dRatio)
{
    // The sign of the ratio is dropped, so -0.5 scales like 0.5: edges 100 and 300 give 200. The
    // value is limited before the cast, because converting a double outside the range of LONG is
    // undefined.
    const double v = std::fabs(dRatio) * (static_cast<double>(nFar) - nNear) + nNear;
    return PgClampCoordinate(static_cast<LONG>(std::trunc(std::fmax(-1e9, std::fmin(1e9, v)))));
}

} // namespace pg_resize

void PgScaleThenShift(CPgInterface* pElement, double dRatio, const int* pVector)
{
    using namespace pg_resize;
    RECT rc;
    pElement->GetBoundRect(&rc);
    // Left and top stay put, so scaling alone moves the centre; the shift below makes up for it.
    const RECT rcTarget = {rc.left, rc.top, ScaledEdge(rc.left, rc.right, dRatio), ScaledEdge(rc.top, rc.bottom, dRatio)};
    pElement->BeginScale();
    pElement->ScaleByRects(rc, rcTarget);
    pElement->EndScale();
    // Measured again, so the shift rests on the bounds the element really took and not on the
    // target.
    RECT rcScaled;
    pElement->GetBoundRect(&rcScaled);
    // With edges 100 and 300, ratio 0.5 and vector 10, the centre goes from 200 to 150; the shift
    // is 10 + 200 - 150 = 60 and the centre ends at 210. The sum is made in 64 bits and saturated
    // only afterwards.
    const long long dx = static_cast<long long>(pVector[0]) + PgMid(rc.left, rc.right) - PgMid(rcScaled.left, rcScaled.right);
    const long long dy = static_cast<long long>(pVector[1]) + PgMid(rc.top, rc.bottom) - PgMid(rcScaled.top, rcScaled.bottom);
    pElement->MoveBy(PgClampCoordinate(PgSaturate(dx)), PgClampCoordinate(PgSaturate(dy)));
}

void CPgResizeShiftIF::InitResize(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    // A separate list of transform parents takes precedence over the ordinary one. Either holds
    // the source first and the second parent after it; a missing entry gives null.
    const auto* pList = static_cast<const CPtrArray*>(pParams->pTransformParents != nullptr ? pParams->pTransformParents
                                                                                           : pParams->pParents);
    m_source.Set(pg_resize::ParentAt(pList, 0));
    m_parent.Set(pg_resize::ParentAt(pList, 1));
    if (pParams->pVarValue != nullptr)
        m_ratio = *pParams->pVarValue;
    m_byMode = pParams->byMode;
}

void CPgResizeShiftIF::FillResizeSheet(ANIBTNPARAM* pRecord) const
{
    pRecord->nKind = IsShiftedByVector() ? pg_resize::kSheetKindVectorRatio : pg_resize::kSheetKindRatio;
    pRecord->dFirst = m_ratio.GetValue();
    pRecord->pFirst = m_ratio.GetVar();
    if (IsShiftedByVector())
        pRecord->pSecond = m_parent.pHandle;
}

void CPgResizeShiftIF::ApplyResizeSheet(const ANIBTNPARAM* pRecord)
{
    // A value that is not finite keeps the current one, while the variable is still replaced.
    m_ratio.Set(pRecord->pFirst, std::isfinite(pRecord->dFirst) ? pRecord->dFirst : m_ratio.GetValue());
    // A sheet without a second parent leaves the present one in place.
    if (pRecord->nKind == pg_resize::kSheetKindVectorRatio && pRecord->pSecond != nullptr)
        m_parent.Set(pRecord->pSecond);
}

BOOL CPgResizeShiftIF::ResizeDependsOn(LONG nId) const
{
    return m_source.IsOrBuiltOn(nId) || m_parent.IsOrBuiltOn(nId) || m_ratio.DependsOn(nId) ? TRUE : FALSE;
}

BOOL CPgResizeShiftIF::ResolveResizeParents(const CPgCollect* pBoard)
{
    // Each is tried before the results are joined, so one failure does not keep the others from
    // being attached.
    const BOOL bParent = m_parent.Resolve(pBoard);
    const BOOL bSource = m_source.Resolve(pBoard);
    const BOOL bVariable = m_ratio.Reattach(pBoard);
    return bParent && bSource && bVariable ? TRUE : FALSE;
}

void CPgResizeShiftIF::WriteResizeRecord(CEasyFile* pFile) const
{
    // The parent comes before the source, unlike in the creation list; ReadResizeRecord relies on
    // this order.
    m_parent.Write(pFile);
    m_source.Write(pFile);
    pFile->Write(&m_byMode, sizeof(m_byMode));
    m_ratio.Write(pFile);
}

void CPgResizeShiftIF::ReadResizeRecord(CEasyFile* pFile)
{
    m_parent.Read(pFile);
    m_source.Read(pFile);
    if (pFile->Read(&m_byMode, sizeof(m_byMode)) != sizeof(m_byMode))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_ratio.Read(pFile);
}
