// The six exports: listing the effects, and the begin, frame-from-time, draw and end steps
// common to every effect.

#include "plugins/transition/RizivazaroExports.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Resource.h"
#include "plugins/transition/TransEffect.h"
#include "plugins/transition/TransRandom.h"
#include "dibs/DibSection.h"

namespace rizivazaro {

namespace {

constexpr int kNameBufferSize = 1024;

// Kept apart from the handle because SetDLLUIRes may be given null: that null then stands and
// EnumTrans passes empty names.
bool g_bUIResourceSet = false;
HMODULE g_hUIResource = nullptr;
bool g_bRandomSeeded = false;

// The module the names come from: the one SetDLLUIRes gave, else the library's own, which
// has no string table. Looked up on first use: the loader holds its lock while it attaches us.
HMODULE UIResource()
{
    if (!g_bUIResourceSet) {
        g_hUIResource = GetModuleHandle(u"Rizivazaro.dll");
        // A failed lookup leaves the flag clear, so the next call tries again.
        g_bUIResourceSet = g_hUIResource != nullptr;
    }
    return g_hUIResource;
}

struct CImageSize {
    int W = 0;
    int H = 0;
    // A negative biHeight counts as empty too, so such a destination is never drawn on.
    bool IsEmpty() const { return W <= 0 || H <= 0; }
};

CImageSize SizeOf(const TransState* pState)
{
    const DibSection* pDest = pState->pDestination;
    if (pDest == nullptr || pDest->info == nullptr)
        return {};
    return {int(pDest->info->bmiHeader.biWidth), int(pDest->info->bmiHeader.biHeight)};
}

// Draws until r names an effect other than random with a begin routine of its own.
int PickRandomEffect()
{
    if (!g_bRandomSeeded) {
        SeedTransRandomFromTime();
        g_bRandomSeeded = true;
    }
    for (;;) {
        // The result runs from 0 to 59: a draw of 16384 gives 29, and only 32767 gives 59, for
        // which FindEffect returns null and the loop draws again. The loop ends only because the
        // table holds some eligible effect.
        const int r = int(std::trunc(double(TransRandom()) * kTransEffectCount / kTransRandMax));
        const CEffect* pEffect = FindEffect(r);
        if (r != kRandomEffect && pEffect != nullptr && pEffect->pfnFrameCount != nullptr)
            return r;
    }
}

void RunBegin(TransState* pState, const CEffect& effect, const CImageSize& size)
{
    if (effect.pfnPrepare)
        effect.pfnPrepare(size.W, size.H);
    // With -1 here DrawTransFrame draws nothing until CalcCurrentTransFrame has set a frame.
    pState->nCurrentFrame = -1;
    pState->nFrameCount = std::max(1, effect.pfnFrameCount(size.W, size.H));
    // Effects that draw only parts of the new picture need the old one already lying beneath them.
    if (effect.bStartsFromOld && Dibs().pfnBitBlt)
        Dibs().pfnBitBlt(pState->pDestination, 0, 0, size.W, size.H, pState->pOld, 0, 0, SRCCOPY);
}

}  // namespace

}  // namespace rizivazaro

using namespace rizivazaro;

HMODULE SetDLLUIRes(HMODULE hModule)
{
    g_hUIResource = hModule;
    g_bUIResourceSet = true;
    return hModule;
}

int EnumTrans(TRANSENUMPROC pfnCallback, void* pUser)
{
    int nResult = 0;
    WCHAR szName[kNameBufferSize];
    for (int nEffect = 0; nEffect < kTransEffectCount; ++nEffect) {
        // Cleared in each round so that an effect without a module to load from does not get the
        // previous effect's name.
        szName[0] = 0;
        if (HMODULE hModule = UIResource())
            LoadString(hModule, UINT(nEffect + 1), szName, kNameBufferSize);
        nResult = pfnCallback(nEffect, szName, pUser);
        if (nResult == 0)
            return 0;
    }
    return nResult;
}

int BeginTrans(TransState* pState)
{
    const CImageSize size = SizeOf(pState);
    // Tested before the effect id, so without a picture even an unknown id returns kTransOk, with
    // a single frame that draws nothing.
    if (size.IsEmpty()) {
        pState->nCurrentFrame = -1;
        pState->nFrameCount = 1;
        return kTransOk;
    }
    const CEffect* pEffect = FindEffect(pState->transition.wEffect);
    if (pEffect == nullptr)
        return kTransBadEffect;
    if (pState->transition.wEffect == kRandomEffect) {
        // The pick replaces the id in the state because the later calls look the effect up by it
        // again. Starting the same state once more without restoring the id repeats this effect.
        pState->transition.wEffect = std::uint16_t(PickRandomEffect());
        pEffect = FindEffect(pState->transition.wEffect);
    }
    if (pEffect->pfnFrameCount == nullptr)
        return kTransNoRoutine;
    // The order effects begin at entry nLastDrawn, so a value left from an earlier run would make
    // them skip entries.
    pState->nLastDrawn = 0;
    RunBegin(pState, *pEffect, size);
    return kTransOk;
}

int CalcCurrentTransFrame(TransState* pState, double dElapsedMilliseconds)
{
    const int nLast = pState->nFrameCount - 1;
    // A duration of 0 means at once: the last frame.
    if (pState->transition.wDuration == 0) {
        pState->nCurrentFrame = nLast;
        return 0;
    }
    const double dFrame =
        std::trunc(double(pState->nFrameCount) * dElapsedMilliseconds / (pState->transition.wDuration * 10.0) + 0.1);
    // Compared as a double before the cast, so a very long elapsed time cannot overflow the int.
    pState->nCurrentFrame = dFrame >= double(nLast) ? nLast : int(dFrame);
    return 0;
}

int DrawTransFrame(TransState* pState)
{
    const CImageSize size = SizeOf(pState);
    if (size.IsEmpty())
        return kTransOk;
    const CEffect* pEffect = FindEffect(pState->transition.wEffect);
    if (pEffect == nullptr)
        return kTransBadEffect;
    if (pEffect->pfnDraw == nullptr)
        return kTransNoRoutine;
    if (pState->nCurrentFrame < 0)
        return kTransOk;
    if (pState->nCurrentFrame >= pState->nFrameCount)
        pState->nCurrentFrame = pState->nFrameCount - 1;
    CFrame frame;
    frame.pState = pState;
    frame.pDest = pState->pDestination;
    frame.pOld = pState->pOld;
    frame.pNew = pState->pNew;
    frame.W = size.W;
    frame.H = size.H;
    frame.nFrames = std::max(1, pState->nFrameCount);
    // The frame index counts from 0 but n from 1: with 100 frames, index 0 draws n = 1 and index
    // 99 draws n = 100, the complete picture.
    frame.n = std::min(frame.nFrames, pState->nCurrentFrame + 1);
    pEffect->pfnDraw(frame);
    // Stored only after drawing, since the order effects read the old value. After index 4 they
    // have drawn entries 0 to 4; a jump to index 7 then draws 4 to 7, repeating one entry and
    // missing none.
    pState->nLastDrawn = pState->nCurrentFrame;
    return kTransOk;
}

// Changes nothing in the state; it only reports whether the effect could be drawn.
int EndTrans(TransState* pState)
{
    if (SizeOf(pState).IsEmpty())
        return kTransOk;
    const CEffect* pEffect = FindEffect(pState->transition.wEffect);
    if (pEffect == nullptr)
        return kTransBadEffect;
    if (pEffect->pfnDraw == nullptr)
        return kTransNoRoutine;
    return kTransOk;
}
