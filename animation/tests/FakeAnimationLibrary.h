#pragma once
// A call-recording stand-in for the effects library: every call is logged with the frame state
// or action it got, frame computations follow a simple rule (each begun frame state has
// kFakeFrames frames; the current frame is the elapsed time in tens of milliseconds), and a
// probe tells whether the composition was still held by the runner's memory DC while a draw
// call ran. Exports can be declared missing.

#include <set>
#include <string>
#include <vector>

#include "animation/AnimationLibrary.h"
#include "animation/AnimationRecords.h"
#include "animation/XAnimationAct.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace animation_test {

constexpr LONG kFakeFrames = 10;

struct FakeCall {
    std::string strExport;
    const void* pTarget = nullptr;   // the frame state or the action
    // For draw calls: whether the composition was selected into the memory DC then.
    BOOL bCompositionSelected = FALSE;
};

class CFakeAnimationLibrary : public CAnimationLibrary {
public:
    explicit CFakeAnimationLibrary(CXAnimationAct* pRunner = nullptr) : m_pRunner(pRunner) {}

    BOOL HasExport(AnimationExport nExport) override { return m_missing.count(nExport) == 0 ? TRUE : FALSE; }
    void BeginAni(AniFrameState* pFrame) override
    {
        Record("BeginAni", pFrame);
        pFrame->nFrameCount = kFakeFrames;
        pFrame->nCurrentFrame = -1;
    }
    void InitAniStartTime(SXAnimationParam* pAction) override { Record("InitAniStartTime", pAction); }
    void CalcCurrentAniFrame(SXAnimationParam* pAction, double dElapsed) override
    {
        Record("CalcCurrentAniFrame", pAction);
        for (LONG i = 0; i < pAction->nFrameCount; ++i) {
            AniFrameState& frame = pAction->pFrames[i];
            const LONG nFrame = static_cast<LONG>(dElapsed / 10.0);
            frame.nCurrentFrame = nFrame < frame.nFrameCount ? nFrame : frame.nFrameCount - 1;
        }
    }
    void DrawAniFrame(AniFrameState* pFrame) override
    {
        Record("DrawAniFrame", pFrame);
        pFrame->nLastDrawn = pFrame->nCurrentFrame;
    }
    void EndAni(AniFrameState* pFrame) override { Record("EndAni", pFrame); }
    void AlphaBlendResized(AniFrameState* pFrame, int, double dScaleX, double) override
    {
        Record("AlphaBlendResized", pFrame);
        m_arrScales.push_back(dScaleX);
    }
    void AlphaBlendResizedMixedColor(AniFrameState* pFrame, int, double dScaleX, double, COLORREF, double dAmount) override
    {
        Record("AlphaBlendResizedMixedColor", pFrame);
        m_arrScales.push_back(dScaleX);
        m_arrAmounts.push_back(dAmount);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const FakeCall& call : m_arrCalls)
            names.push_back(call.strExport);
        return names;
    }

    std::vector<FakeCall> m_arrCalls;
    std::set<AnimationExport> m_missing;
    std::vector<double> m_arrScales;
    std::vector<double> m_arrAmounts;

private:
    void Record(const char* pszExport, const void* pTarget)
    {
        FakeCall call;
        call.strExport = pszExport;
        call.pTarget = pTarget;
        if (m_pRunner != nullptr && m_pRunner->m_pMemoryDC != nullptr && m_pRunner->m_pComposition != nullptr)
            call.bCompositionSelected = ::GetCurrentObject(m_pRunner->m_pMemoryDC->GetSafeHdc(), OBJ_BITMAP) ==
                                        m_pRunner->m_pComposition->bitmap;
        m_arrCalls.push_back(call);
    }

    CXAnimationAct* m_pRunner = nullptr;
};

// Puts the fake in the library's place for a test's duration.
class CFakeLibraryScope {
public:
    explicit CFakeLibraryScope(CAnimationLibrary* pLibrary) { SetAnimationLibraryForTests(pLibrary); }
    ~CFakeLibraryScope() { SetAnimationLibraryForTests(nullptr); }
    CFakeLibraryScope(const CFakeLibraryScope&) = delete;
    CFakeLibraryScope& operator=(const CFakeLibraryScope&) = delete;
};

} // namespace animation_test
