/*
 * Binds the effect engine's exports lazily and forwards the runner's calls to them. Each forwarder
 * asks Bind for its entry, casts it to the matching function type and calls it, or does nothing
 * when the answer is null. Bind keeps both found and missing entries, so a name is looked up at
 * most once per binding object. GetAnimationLibrary chooses between one lazily created binding and
 * a library that tests have set.
 */
#include "animation/AnimationLibrary.h"

#include "app/DLLManager.h"

namespace animation_library {

constexpr const char16_t* kLibraryName = u"Animation";

// Indexed by AnimationExport, so the order here must match the enum; a swapped pair would send a
// call to a function with another signature.
const char* const kExportNames[kAnimationExportCount] = {
    "BeginAni", "InitAniStartTime", "CalcCurrentAniFrame", "DrawAniFrame",
    "EndAni", "AlphaBlendResized", "AlphaBlendResizedMixedColor", "DrawAniFrameArea",
};

// The library's exports all answer an int, which the runner does not need.
using PFNFRAME = int (*)(AniFrameState*);
using PFNFRAMEAREA = int (*)(AniFrameState*, RECT*);
using PFNACTION = int (*)(SXAnimationParam*);
using PFNCALC = int (*)(SXAnimationParam*, double);
using PFNRESIZED = int (*)(AniFrameState*, int, double, double, int, int);
using PFNRESIZEDMIXED = int (*)(AniFrameState*, int, double, double, int, COLORREF, double);

// The program's binding. An entry is asked for once; when the library itself does not load,
// every entry is given up at once, so that the user hears of it a single time.
class CAnimationDll : public CAnimationLibrary {
public:
    BOOL HasExport(AnimationExport nExport) override { return Bind(nExport) != nullptr ? TRUE : FALSE; }

    void BeginAni(AniFrameState* pFrame) override
    {
        if (auto pfn = reinterpret_cast<PFNFRAME>(Bind(kExportBeginAni)))
            pfn(pFrame);
    }
    void InitAniStartTime(SXAnimationParam* pAction) override
    {
        if (auto pfn = reinterpret_cast<PFNACTION>(Bind(kExportInitAniStartTime)))
            pfn(pAction);
    }
    void CalcCurrentAniFrame(SXAnimationParam* pAction, double dElapsed) override
    {
        if (auto pfn = reinterpret_cast<PFNCALC>(Bind(kExportCalcCurrentAniFrame)))
            pfn(pAction, dElapsed);
    }
    void DrawAniFrame(AniFrameState* pFrame) override
    {
        if (auto pfn = reinterpret_cast<PFNFRAME>(Bind(kExportDrawAniFrame)))
            pfn(pFrame);
    }
    BOOL DrawAniFrameInArea(AniFrameState* pFrame, RECT* prcDrawn) override
    {
        // The export's int answer is dropped: TRUE means only that the export was there and had
        // the chance to fill the rectangle.
        if (auto pfn = reinterpret_cast<PFNFRAMEAREA>(Bind(kExportDrawAniFrameArea))) {
            pfn(pFrame, prcDrawn);
            return TRUE;
        }
        // Without the area export the frame is still drawn, through DrawAniFrame, and the caller
        // gets FALSE.
        return CAnimationLibrary::DrawAniFrameInArea(pFrame, prcDrawn);
    }
    void EndAni(AniFrameState* pFrame) override
    {
        if (auto pfn = reinterpret_cast<PFNFRAME>(Bind(kExportEndAni)))
            pfn(pFrame);
    }
    void AlphaBlendResized(AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY) override
    {
        if (auto pfn = reinterpret_cast<PFNRESIZED>(Bind(kExportAlphaBlendResized)))
            pfn(pFrame, nAlpha, dScaleX, dScaleY, 0, 0);
    }
    void AlphaBlendResizedMixedColor(AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY,
                                     COLORREF crColour, double dAmount) override
    {
        if (auto pfn = reinterpret_cast<PFNRESIZEDMIXED>(Bind(kExportAlphaBlendResizedMixedColor)))
            pfn(pFrame, nAlpha, dScaleX, dScaleY, 0, crColour, dAmount);
    }

private:
    // Gives the address of an export, or null when it is out of range or missing. The forwarders
    // rely on that null to skip the call.
    FARPROC Bind(AnimationExport nExport)
    {
        if (nExport < 0 || nExport >= kAnimationExportCount)
            return nullptr;
        if (m_abAsked[nExport])
            return m_apfn[nExport];
        // Set before the lookup, so that a failed one counts as answered too and is not repeated.
        m_abAsked[nExport] = TRUE;
        CDLLManager* pManager = GetDLLManager();
        m_apfn[nExport] = pManager != nullptr ? pManager->GetFunction(kLibraryName, kExportNames[nExport]) : nullptr;
        // A null entry alone loses just that export. If the module is not there either, all eight
        // are marked as asked; those not bound yet keep their null, and later calls return it
        // without going to the manager.
        if (m_apfn[nExport] == nullptr && (pManager == nullptr || pManager->FindModule(kLibraryName) == nullptr)) {
            for (BOOL& bAsked : m_abAsked)
                bAsked = TRUE;
        }
        return m_apfn[nExport];
    }

    FARPROC m_apfn[kAnimationExportCount] = {};
    // Tells a null that means missing (TRUE) from a null that means not looked up yet (FALSE).
    BOOL m_abAsked[kAnimationExportCount] = {};
};

// Not owned: the test must set it back to null before its library is destroyed.
CAnimationLibrary* g_pTestLibrary = nullptr;

} // namespace animation_library

BOOL CAnimationLibrary::DrawAniFrameInArea(AniFrameState* pFrame, RECT* prcDrawn)
{
    // A virtual call, so a derived library that overrides only DrawAniFrame still draws here.
    DrawAniFrame(pFrame);
    if (prcDrawn != nullptr)
        *prcDrawn = RECT{0, 0, 0, 0};
    return FALSE;
}

BOOL CAnimationLibrary::HasFrameExports()
{
    // Stops at the first missing export, so the ones after it may stay unbound.
    for (AnimationExport nExport : {kExportBeginAni, kExportCalcCurrentAniFrame, kExportDrawAniFrame, kExportEndAni}) {
        if (!HasExport(nExport))
            return FALSE;
    }
    return TRUE;
}

std::unique_ptr<CAnimationLibrary> CreateAnimationLibraryBinding()
{
    return std::make_unique<animation_library::CAnimationDll>();
}

CAnimationLibrary* GetAnimationLibrary()
{
    // Built on the first call, even while a test library is set; that costs little, since the
    // constructor looks up no export.
    static const std::unique_ptr<CAnimationLibrary> s_pBinding = CreateAnimationLibraryBinding();
    return animation_library::g_pTestLibrary != nullptr ? animation_library::g_pTestLibrary : s_pBinding.get();
}

void SetAnimationLibraryForTests(CAnimationLibrary* pLibrary)
{
    animation_library::g_pTestLibrary = pLibrary;
}

const char* GetAnimationExportName(AnimationExport nExport)
{
    // An index out of range gives an empty string, so the result is never null.
    return nExport >= 0 && nExport < kAnimationExportCount ? animation_library::kExportNames[nExport] : "";
}
