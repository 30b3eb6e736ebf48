/*
 * Keeps the state of a motion between ticks and decides when it turns, wraps or ends. Attach links
 * the element and an optional target, Reset stores where the run starts, and Step hands the motion
 * to the element's board. ApplyLimits judges a moved value against that stored start, so Reset has
 * to come before it. The speed helpers translate between sheet indices and factors, with one row
 * of presets for plain motions and one for motions toward a target.
 */
#include "Pg/shapes/PgMotion.h"

#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgPtOnPolygonIF.h"
#include "Pg/shapes/PgVarConstIF.h"

namespace pg_motion {

constexpr double kLimitTolerance = 0.001;
constexpr double kNearStartSteps = 1.1;
constexpr double kPresetTolerance = 1e-7;
constexpr double kPresets[2][4] = {{0.5, 1.0, 2.0, 4.0}, {0.5, 1.0, 2.0, 1e30}};
constexpr int kPresetCount = 4;
constexpr int kMaxPassCount = 256;

int TypeOf(const CPgBase* pElement)
{
    const CPgInterface* pImpl = PgImplOf(pElement);
    return pImpl != nullptr ? pImpl->GetTypeId() : 0;
}

} // namespace pg_motion

double PgMotionSpeedPreset(int nIndex, BOOL bWithTarget)
{
    // A negative index falls to the first factor, 0.5, so a caller must catch the -1 of
    // PgMotionSpeedIndex before asking here.
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex >= pg_motion::kPresetCount)
        return 4.0;
    return pg_motion::kPresets[bWithTarget ? 1 : 0][nIndex];
}

int PgMotionSpeedIndex(double dSpeed, BOOL bWithTarget)
{
    for (int i = 0; i < pg_motion::kPresetCount; ++i) {
        if (std::fabs(pg_motion::kPresets[bWithTarget ? 1 : 0][i] - dSpeed) < pg_motion::kPresetTolerance)
            return i;
    }
    return -1;
}

void CPgMotion::Attach(CPgBase* pElement, CPgBase* pTarget)
{
    m_pElement = pElement;
    m_nElementId = pElement != nullptr ? pElement->GetObjectId() : 0;
    const CPgCollect* pBoard = pElement != nullptr ? FindPgCollect(pElement) : nullptr;
    m_nBoardId = pBoard != nullptr ? pBoard->GetObjectId() : 0;
    m_pTarget = pTarget;
    if (pTarget != nullptr) {
        // HasTarget reads the flag and not the pointer, so the flag is set together with the id.
        m_nTargetId = pTarget->GetObjectId();
        m_dwMotionFlags |= kPgMotionHasTarget;
    }
}

void CPgMotion::Reset()
{
    if (m_pElement == nullptr)
        return;
    // Taken before the run state is cleared and before the element moves.
    if (CPgCollect* pBoard = FindPgCollect(m_pElement))
        pBoard->RecordBoardUndo();
    m_run = PgMotionRunState{};
    if (HasTarget()) {
        if (const auto* pPoint = dynamic_cast<const CPgPointIFBase*>(PgImplOf(m_pTarget)))
            m_run.ptTarget = pPoint->Pos();
        return;
    }
    m_run.dLeaveMarker = 1.0;
    m_run.nPasses = 0;
    CPgInterface* pImpl = m_pElement->GetImpl();
    switch (pg_motion::TypeOf(m_pElement)) {
    case kPgClassPtOnLine:
        if (const auto* pPoint = dynamic_cast<const CPgPtOnLineIF*>(pImpl))
            m_run.dStartValue = pPoint->GetRatio();
        break;
    case kPgClassPtOnCircle:
        if (const auto* pPoint = dynamic_cast<const CPgPtOnCircleIF*>(pImpl))
            m_run.dStartValue = pPoint->GetAngle();
        break;
    case kPgClassPtOnPolygon:
        if (const auto* pPoint = dynamic_cast<const CPgPtOnPolygonIF*>(pImpl)) {
            m_run.nStartEdge = pPoint->GetEdgeIndex();
            m_run.dStartValue = pPoint->GetParameter();
            // The point begins on its start edge, so without the -1 its first small step would
            // count as a return to the start.
            m_run.dLeaveMarker = -1.0;
        }
        break;
    case kPgClassConstant:
        if (const auto* pConstant = dynamic_cast<const CPgVarConstIF*>(pImpl)) {
            const double dValue = pConstant->GetValue();
            m_run.dStartValue = dValue;
            // The maximum is tested first. With a maximum of 10, a constant at 9.9995 counts as
            // starting there.
            if (std::fabs(dValue - pConstant->Params().dMaximum) < pg_motion::kLimitTolerance)
                m_run.nStartAtLimit = 2;
            else if (std::fabs(dValue - pConstant->Params().dMinimum) < pg_motion::kLimitTolerance)
                m_run.nStartAtLimit = 1;
        }
        break;
    default:
        break;
    }
}

int CPgMotion::Step()
{
    CPgCollect* pBoard = m_pElement != nullptr ? FindPgCollect(m_pElement) : nullptr;
    return pBoard != nullptr ? pBoard->StepMotion(this) : 0;
}

int CPgMotion::FollowsTarget() const
{
    return (m_dwMotionFlags & kPgMotionHasTarget) != 0 && (m_dwMotionFlags & kPgMotionFollowsTarget) != 0 ? 1 : 0;
}

void CPgMotion::SetFollowsTarget(int bFollow)
{
    if (!HasTarget())
        return;
    m_dwMotionFlags = bFollow ? (m_dwMotionFlags | kPgMotionFollowsTarget) : (m_dwMotionFlags & ~kPgMotionFollowsTarget);
}

int CPgMotion::Matches(const CPgBase* pElement, const CPgBase* pTarget) const
{
    return pElement == m_pElement && pTarget == m_pTarget ? 1 : 0;
}

void CPgMotion::SetPassCount(int nCount)
{
    // The count sits in bits 8 to 15: 1 is stored as 0x100, while -1 or 256 becomes 0, endless.
    const DWORD dwCount = nCount >= 0 && nCount < pg_motion::kMaxPassCount ? static_cast<DWORD>(nCount) : 0;
    m_dwMotionFlags = (m_dwMotionFlags & ~kPgMotionPassMask) | (dwCount << 8);
}

void CPgMotion::SetPaused(BOOL bPaused)
{
    m_dwMotionFlags = bPaused ? (m_dwMotionFlags | kPgMotionPaused) : (m_dwMotionFlags & ~kPgMotionPaused);
}

void CPgMotion::ApplyLimits(double* pValue, double dUpper, double dLower, double dStep, int nEdge)
{
    const BOOL bPolygon = pg_motion::TypeOf(m_pElement) == kPgClassPtOnPolygon;
    const BOOL bConstant = pg_motion::TypeOf(m_pElement) == kPgClassConstant;
    if (bPolygon) {
        if (nEdge != m_run.nStartEdge)
            m_run.dLeaveMarker = 1.0;
        if (m_run.dLeaveMarker < 0.0)
            return;
    }
    // The start value belongs to the start edge, so on other edges the value and the passes are
    // left alone.
    if (nEdge != -1 && nEdge != m_run.nStartEdge)
        return;
    const BOOL bForward = !IsReversed();
    const BOOL bBackAndForth = (m_dwMotionFlags & kPgMotionBackAndForth) != 0;
    // With range 0..1, start 0.3, step 0.1 and one pass, the value climbs to 1, counts a pass and
    // wraps to 0. At 0.2 it is within 0.11 of the start, so the run ends and the value is set to
    // 0.3.
    const BOOL bNearStart = std::fabs(*pValue - m_run.dStartValue) < pg_motion::kNearStartSteps * std::fabs(dStep);
    if (*pValue >= dUpper && bForward)
        ++m_run.nPasses;
    if (*pValue <= dLower && !bForward)
        ++m_run.nPasses;
    if (bPolygon && bNearStart)
        ++m_run.nPasses;
    const int nPassCount = GetPassCount();
    // Back-and-forth and endless runs drop their passes here, so the count cannot end them.
    if (bBackAndForth || nPassCount == 0) {
        m_run.nPasses = 0;
    } else if (m_run.nPasses >= nPassCount) {
        // A constant that starts at the limit it is heading for crosses it at once. From 10 in
        // 0..10 with step 1, the first 11 makes pass one and wraps to 0; only the second arrival
        // at 10 ends a single-pass run.
        const BOOL bSkip = bConstant && m_run.nPasses == nPassCount &&
                           ((m_run.nStartAtLimit == 2 && bForward) || (m_run.nStartAtLimit == 1 && !bForward));
        if (!bSkip && bNearStart) {
            m_run.nPasses = kPgMotionFinished;
            // This run has wrapped and is near the minimum again; it is left at the maximum, the
            // end of its sweep.
            if (bConstant && m_run.nStartAtLimit == 1 && bForward)
                *pValue = dUpper;
            else if (bConstant && m_run.nStartAtLimit == 2 && !bForward)
                *pValue = dLower;
            else
                *pValue = m_run.dStartValue;
        }
    }
    // Without this return a final value equal to dUpper would be wrapped to dLower below.
    if (m_run.nPasses == kPgMotionFinished)
        return;
    const BOOL bAtEnd = bPolygon ? bNearStart : (*pValue >= dUpper || *pValue <= dLower);
    // Only the flag turns here. The clamp below brings 1.05 back to 1 on a range that ends at 1.
    if (bAtEnd && bBackAndForth)
        ToggleDirection();
    // One-way motions wrap and drop the overshoot: 1.05 on 0..1 goes on from 0, not 0.05.
    if (bForward && !bBackAndForth && *pValue >= dUpper)
        *pValue = dLower;
    else if (!bForward && !bBackAndForth && *pValue <= dLower)
        *pValue = dUpper;
    if (*pValue > dUpper)
        *pValue = dUpper;
    if (*pValue < dLower)
        *pValue = dLower;
}
