/*
 * Turns an effect's build record into the memo a frame state carries: the effect code picks a
 * table row, and the option, speed, delay and after-effect words settle how and when it draws.
 * LoadFrameMemo and StoreFrameMemo copy the memo out of and back into the frame state's bytes, so
 * a change to a loaded memo lasts only once it is stored.
 */
#include "plugins/animation/AniFrameMemo.h"

#include <algorithm>
#include <cstring>

#include "animation/AnimationRecords.h"
#include "animation/EffectCode.h"
#include "plugins/animation/AniEffectTable.h"
#include "plugins/animation/AniFrameTiming.h"

namespace animationlib {

namespace {

// How the text is sent (bits 4-7 of the after-effect word) and the delay between its pieces
// (bits 8-27, hundredths of a percent of the duration, stored divided by 10).
constexpr std::uint32_t kSendMask = 0xF0;
constexpr int kSendShift = 4;
constexpr std::uint32_t kPieceDelayMask = 0x0FFFFF00;
constexpr int kPieceDelayShift = 8;
constexpr double kPieceDelayScale = 10.0 / 10000.0;

std::int32_t StaggerOf(const AnimationEffect& effect, std::int32_t nDurationMs, int nIndex)
{
    const std::uint32_t nSend = (effect.dwAfterEffect & kSendMask) >> kSendShift;
    if (nSend == 0 || nIndex <= 0 || nDurationMs <= 0)
        return 0;
    // A stored delay of 100 is a tenth of the duration: at 500 ms the piece at index 3 starts 150
    // ms late.
    const double dShare = double((effect.dwAfterEffect & kPieceDelayMask) >> kPieceDelayShift) * kPieceDelayScale;
    const double dStagger = dShare * nDurationMs * nIndex;
    return dStagger >= kForcedEndMilliseconds / 4 ? std::int32_t(kForcedEndMilliseconds / 4) : std::int32_t(dStagger);
}

}  // namespace

CAniFrameMemo MakeFrameMemo(const SXBuild& build, int nIndex)
{
    const AnimationEffect& effect = build.effect;
    CAniFrameMemo memo;
    memo.bBegun = 1;
    const AniEffectRow* pRow = FindAniEffect(effect.dwEffect);
    // An effect of no known drawing shows at once, as an appearance.
    memo.nKind = int(pRow ? pRow->kind : AniKind::Appear);
    memo.nOption = int(pRow ? pRow->option : AniOption::None);
    memo.nChoice = std::int32_t(effect.dwOption & kOptionChoiceMask);
    // A side fixed by the row wins over the choice bits.
    memo.nSide = pRow && pRow->nSide != 0 ? pRow->nSide : memo.nChoice;
    memo.nAmount = std::int32_t(effect.dwOption >> kOptionAmountShift);
    const DWORD dwClass = EffectClassOf(effect.dwEffect);
    memo.bExit = dwClass == kEffectExit;
    memo.bEmphasis = dwClass == kEffectEmphasis;
    memo.dwOption = effect.dwOption;
    // Must be set before StaggerOf runs: a duration of 0, or the negative unbounded one, gives no
    // stagger.
    memo.nDurationMs = pRow && pRow->kind == AniKind::Appear ? 0 : DurationOfSpeed(effect.nSpeed);
    // Widened to 64 bits before the multiply, so a huge delay is capped instead of overflowing; 15
    // gives 1500 ms.
    memo.nDelayMs = effect.nDelay > 0 ? std::int32_t(std::min<std::int64_t>(std::int64_t(effect.nDelay) * 100,
                                                                            std::int64_t(kForcedEndMilliseconds / 4)))
                                      : 0;
    memo.nStaggerMs = StaggerOf(effect, memo.nDurationMs, nIndex);
    return memo;
}

CAniFrameMemo LoadFrameMemo(const AniFrameState& frame)
{
    CAniFrameMemo memo;
    std::memcpy(&memo, frame.abLibrary, sizeof(memo));
    return memo;
}

void StoreFrameMemo(AniFrameState& frame, const CAniFrameMemo& memo)
{
    std::memcpy(frame.abLibrary, &memo, sizeof(memo));
}

}  // namespace animationlib
