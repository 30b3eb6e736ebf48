// The runner's own fields of the transition state: the phase, the advance time in
// milliseconds and the start tick, kept in the record's runner slot in that order.

#include "animation/XAnimationAct.h"

#include <cstring>

namespace {

constexpr size_t kPhaseOffset = 0;
constexpr size_t kAdvanceTimeOffset = 4;
constexpr size_t kStartTickOffset = 8;
static_assert(sizeof(TransState::runnerData) == 12, "phase, advance time and start tick");

template <class T>
T ReadRunnerField(const TransState& state, size_t nOffset)
{
    T value{};
    std::memcpy(&value, state.runnerData + nOffset, sizeof(T));
    return value;
}

template <class T>
void WriteRunnerField(TransState* pState, size_t nOffset, T value)
{
    std::memcpy(pState->runnerData + nOffset, &value, sizeof(T));
}

} // namespace

LONG CXAnimationAct::GetTransitionPhase() const
{
    return ReadRunnerField<LONG>(m_trans, kPhaseOffset);
}

void CXAnimationAct::SetTransPhase(LONG nPhase)
{
    WriteRunnerField<LONG>(&m_trans, kPhaseOffset, nPhase);
}

LONG CXAnimationAct::GetAdvanceTime() const
{
    return ReadRunnerField<LONG>(m_trans, kAdvanceTimeOffset);
}

void CXAnimationAct::SetAdvanceTime(LONG nMs)
{
    WriteRunnerField<LONG>(&m_trans, kAdvanceTimeOffset, nMs);
}

DWORD CXAnimationAct::GetTransStartTick() const
{
    return ReadRunnerField<DWORD>(m_trans, kStartTickOffset);
}

void CXAnimationAct::SetTransStartTick(DWORD dwTick)
{
    WriteRunnerField<DWORD>(&m_trans, kStartTickOffset, dwTick);
}

BOOL CXAnimationAct::IsRunningIn(const CWnd* pWnd) const
{
    return IsShowActive() && pWnd != nullptr && pWnd == m_pWnd ? TRUE : FALSE;
}
