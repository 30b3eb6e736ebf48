#pragma once
// The effects library as the timing tests script it: every frame state of an effect has ten
// frames spread over the effect's speed after its delay; in the reverse phase of an auto-reverse
// effect the frames run back over the same time again.

#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationLibrary.h"
#include "animation/AnimationRecords.h"
#include "animation/tests/RunnerTestSupport.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"

namespace runner_test {

constexpr LONG kScriptedFrames = 10;

class CScriptedAnimationLibrary : public CAnimationLibrary {
public:
    BOOL HasExport(AnimationExport) override { return TRUE; }
    void BeginAni(AniFrameState* pFrame) override
    {
        pFrame->nFrameCount = kScriptedFrames;
        ++m_nBegun;
    }
    void InitAniStartTime(SXAnimationParam*) override {}
    void CalcCurrentAniFrame(SXAnimationParam* pAction, double dElapsed) override
    {
        const double dDuration = pAction->build.effect.nSpeed * 10.0;
        const double t = dElapsed - pAction->build.effect.nDelay * 100.0;
        for (LONG i = 0; i < pAction->nFrameCount; ++i) {
            AniFrameState& frame = pAction->pFrames[i];
            LONG nFrame = -1;
            if (t >= 0) {
                const LONG nStep = dDuration <= 0 ? frame.nFrameCount : static_cast<LONG>(t * frame.nFrameCount / dDuration);
                nFrame = pAction->bReverse ? 2 * frame.nFrameCount - 1 - nStep : nStep;
                if (nFrame > frame.nFrameCount - 1)
                    nFrame = frame.nFrameCount - 1;
                if (nFrame < -1)
                    nFrame = -1;
            }
            frame.nCurrentFrame = nFrame;
        }
    }
    void DrawAniFrame(AniFrameState*) override {}
    void EndAni(AniFrameState*) override { ++m_nEnded; }
    void AlphaBlendResized(AniFrameState*, int, double, double) override {}
    void AlphaBlendResizedMixedColor(AniFrameState*, int, double, double, COLORREF, double) override {}

    int m_nBegun = 0;
    int m_nEnded = 0;
};

class ActionTimingTest : public RunnerTest {
protected:
    void SetUp() override
    {
        RunnerTest::SetUp();
        SetAnimationLibraryForTests(&m_library);
        m_pClock = std::make_unique<lumora::CManualClockScope>(kClockStart);
        m_pRunner->TickShowClock(/*bTransitionRunning=*/TRUE);
        m_windowDC.CreateCompatibleDC(nullptr);
        ASSERT_TRUE(m_pRunner->CreateShowImages(&m_windowDC));
    }
    void TearDown() override
    {
        m_pRunner->StopAllActions();
        m_pRunner->ClearSlideLists();
        m_pRunner->ReleaseShowImages();
        ::DeleteDC(m_windowDC.Detach());
        SetAnimationLibraryForTests(nullptr);
        m_pClock.reset();
        RunnerTest::TearDown();
    }
    // Steps the tick count so that the show clock reads the time, and advances every running
    // entry once, as a step does.
    void TickTo(LONG nClock)
    {
        lumora::AdvanceManualClock(static_cast<ULONGLONG>(nClock - m_pRunner->GetShowClock()));
        m_pRunner->TickShowClock(/*bTransitionRunning=*/FALSE);
        for (int e = 0; e < m_pRunner->GetRunningCount(); ++e) {
            if (m_pRunner->GetRunningState(e) != kRunEnded)
                m_pRunner->AdvanceAction(m_pRunner->GetRunningAction(e));
        }
    }
    int StateOf(int nIndex) const
    {
        for (int e = m_pRunner->GetRunningCount() - 1; e >= 0; --e) {
            if (m_pRunner->GetRunningAction(e) == nIndex)
                return m_pRunner->GetRunningState(e);
        }
        return -1;
    }
    LONG FrameOf(int nIndex) const
    {
        const SXAnimationParam* pAction = m_pRunner->GetAction(nIndex);
        return pAction->nFrameCount > 0 ? pAction->pFrames[0].nCurrentFrame : -100;
    }
    // Ticks every 10 ms until the action finishes or the time runs out; the finishing time.
    LONG RunUntilFinished(int nIndex, LONG nFrom, LONG nLimit, std::vector<LONG>* pFrames = nullptr)
    {
        for (LONG t = nFrom; t <= nLimit; t += 10) {
            TickTo(t);
            if (pFrames != nullptr && (pFrames->empty() || pFrames->back() != FrameOf(nIndex)))
                pFrames->push_back(FrameOf(nIndex));
            if (StateOf(nIndex) != kRunRunning)
                return t;
        }
        return -1;
    }

    static constexpr ULONGLONG kClockStart = 5000000;
    CScriptedAnimationLibrary m_library;
    CDC m_windowDC;
    std::unique_ptr<lumora::CManualClockScope> m_pClock;
};

} // namespace runner_test
