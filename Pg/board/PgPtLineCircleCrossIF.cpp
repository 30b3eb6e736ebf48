/*
 * Keeps a point on one of the crossings of a circle with a line or with a second circle. Creation
 * sorts the two parents so that m_circle takes the circle, and records in the choice word which
 * crossing is wanted and what kind the second parent is. Recompute relies on that word to pick the
 * right intersection routine, then stores the rounded result. After loading, ResolveParents has to
 * turn the stored links into elements before Recompute can place the point.
 */
#include "Pg/board/PgPtLineCircleCrossIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/PgRounding.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"

// The run-time class chain names CPgPointIFBase directly; the CPgParentRecords template between
// the two does not appear in it.
IMPLEMENT_DYNCREATE(CPgPtLineCircleCrossIF, CPgPointIFBase)

namespace pg_circle_cross {

constexpr UINT kIdsCircleCross = 35750;

const CPgCircleSite* CircleOf(const PgParentLink& link)
{
    // A handle without an implementation also gives null, as dynamic_cast of a null pointer does.
    return link.pHandle != nullptr ? dynamic_cast<const CPgCircleSite*>(link.pHandle->GetImpl()) : nullptr;
}

BOOL IsCircle(const CPgBase* pHandle)
{
    return pHandle != nullptr && pHandle->GetImpl() != nullptr && pHandle->GetImpl()->GetFamilyId() == kPgFamilyCircle;
}

} // namespace pg_circle_cross

void CPgPtLineCircleCrossIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_circle_cross;
    CPgPointIFBase::InitFromParams(pParams);
    CPgBase* pFirst = PgParentAt(pParams, 0);
    CPgBase* pSecond = PgParentAt(pParams, 1);
    const BOOL bFirstIsCircle = IsCircle(pFirst);
    // A line given first and a circle second are swapped; of two circles the first becomes
    // m_circle and the second stays in m_second.
    m_circle.Set(bFirstIsCircle ? pFirst : pSecond);
    m_second.Set(bFirstIsCircle ? pSecond : pFirst);
    m_wChoice = static_cast<WORD>(pParams->nSecond & 0xFFFF);
    // With two circles and nSecond 1 the word becomes 0x11: the second crossing, with a circle as
    // second parent.
    if (IsCircle(m_second.pHandle))
        m_wChoice |= kPgCrossSecondIsCircle;
    m_nRadius = DefaultRadius();
    Recompute();
    SetSelectState(0, TRUE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPtLineCircleCrossIF::DependsOn(LONG nId) const
{
    if (m_circle.IsOrBuiltOn(nId) || m_second.IsOrBuiltOn(nId))
        return TRUE;
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgPtLineCircleCrossIF::ResolveParents()
{
    // Both links are resolved before the results are joined, so a missing circle does not keep the
    // other parent from being found.
    const BOOL bCircle = m_circle.Resolve(GetBoard());
    const BOOL bSecond = m_second.Resolve(GetBoard());
    return bCircle && bSecond ? TRUE : FALSE;
}

void CPgPtLineCircleCrossIF::Recompute()
{
    using namespace pg_circle_cross;
    const CPgCircleSite* pCircle = CircleOf(m_circle);
    // A missing or unsuitable parent leaves the point where it was.
    if (pCircle == nullptr)
        return;
    const BOOL bSecondChoice = (m_wChoice & 0x0F) != 0 ? TRUE : FALSE;
    const DPOINT c = PgToDouble(pCircle->GetCircleCentre());
    const double r = pCircle->GetCircleRadius();
    DPOINT pt = c;
    if ((m_wChoice & kPgCrossSecondIsCircle) != 0) {
        const CPgCircleSite* pOther = CircleOf(m_second);
        if (pOther == nullptr)
            return;
        IntersectCircles(&pt, PgToDouble(pOther->GetCircleCentre()), pOther->GetCircleRadius(), c, r, bSecondChoice);
    } else {
        const auto* pLine = m_second.pHandle != nullptr ? dynamic_cast<const CPgLineIFBase*>(m_second.pHandle->GetImpl()) : nullptr;
        if (pLine == nullptr)
            return;
        IntersectLineCircle(&pt, PgToDouble(pLine->Point1()), PgToDouble(pLine->Point2()), c, r, bSecondChoice);
    }
    SetPos(PgToDocument(pt.x), PgToDocument(pt.y));
    RecomputeBoundRect();
}

void CPgPtLineCircleCrossIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_circle_cross::kIdsCircleCross);
}

// ---- Records

void CPgPtLineCircleCrossIF::WriteParentRecord(CEasyFile* pFile) const
{
    m_circle.Write(pFile);
    m_second.Write(pFile);
    // The word must follow the two links, as ReadParentRecord reads them back in that order.
    pFile->WriteWord(m_wChoice);
}

void CPgPtLineCircleCrossIF::ReadParentRecord(CEasyFile* pFile)
{
    m_circle.Read(pFile);
    m_second.Read(pFile);
    m_wChoice = pFile->ReadWord();
}

BOOL CPgPtLineCircleCrossIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIFBase::LoadFromStream(pFile);
    ReadParentRecord(pFile);
    return TRUE;
}

BOOL CPgPtLineCircleCrossIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIFBase::SaveToStream(pFile);
    WriteParentRecord(pFile);
    return TRUE;
}

