/*
 * Passes four slide-transition calls on to functions looked up by name in a library, and hands out
 * the binding the program shares. Each call goes through Bind, which asks the library manager the
 * first time and answers from its own arrays afterwards. A test's library takes precedence over
 * the shared binding, which is made on the first request that finds no test library set.
 */
#include "animation/TransitionLibrary.h"

#include "app/DLLManager.h"
#include "plugins/transition/TransState.h"

namespace transition_library {

constexpr const char16_t* kLibraryName = u"Rizivazaro";
constexpr int kMissing = -1;
// Bind uses the export number as the index here, so the names must stay in the order of
// TransitionExport.
const char* const kExportNames[kTransitionExportCount] = {"BeginTrans", "CalcCurrentTransFrame", "DrawTransFrame",
                                                          "EndTrans"};

using PFNSTATE = int (*)(TransState*);
using PFNCALC = int (*)(TransState*, double);

class CTransitionDll : public CTransitionLibrary {
public:
    explicit CTransitionDll(CDLLManager* pManager) : m_pManager(pManager) {}
    BOOL HasExport(TransitionExport nExport) override { return Bind(nExport) != nullptr ? TRUE : FALSE; }
    int BeginTrans(TransState* pState) override { return CallState(kExportBeginTrans, pState); }
    int CalcCurrentTransFrame(TransState* pState, double dElapsed) override
    {
        // This export takes the elapsed time as well, so it needs its own function type and cannot
        // go through CallState.
        auto pfn = reinterpret_cast<PFNCALC>(Bind(kExportCalcCurrentTransFrame));
        return pfn != nullptr ? pfn(pState, dElapsed) : kMissing;
    }
    int DrawTransFrame(TransState* pState) override { return CallState(kExportDrawTransFrame, pState); }
    int EndTrans(TransState* pState) override { return CallState(kExportEndTrans, pState); }

private:
    int CallState(TransitionExport nExport, TransState* pState)
    {
        auto pfn = reinterpret_cast<PFNSTATE>(Bind(nExport));
        return pfn != nullptr ? pfn(pState) : kMissing;
    }
    // A library that does not load gives every export up at once, so the user hears of it once.
    FARPROC Bind(TransitionExport nExport)
    {
        if (nExport < 0 || nExport >= kTransitionExportCount)
            return nullptr;
        if (m_abAsked[nExport])
            return m_apfn[nExport];
        // Marked before the lookup, so a failed one is remembered too and not repeated.
        m_abAsked[nExport] = TRUE;
        CDLLManager* pManager = m_pManager != nullptr ? m_pManager : GetDLLManager();
        m_apfn[nExport] = pManager != nullptr ? pManager->GetFunction(kLibraryName, kExportNames[nExport]) : nullptr;
        // When the module is there and only this name is missing, the other exports still get
        // their own lookup.
        if (m_apfn[nExport] == nullptr && (pManager == nullptr || pManager->FindModule(kLibraryName) == nullptr)) {
            // Entries not asked for yet hold null, so marking them makes Bind answer null without
            // going to the manager.
            for (BOOL& bAsked : m_abAsked)
                bAsked = TRUE;
        }
        return m_apfn[nExport];
    }

    CDLLManager* m_pManager;
    FARPROC m_apfn[kTransitionExportCount] = {};
    BOOL m_abAsked[kTransitionExportCount] = {};
};

CTransitionLibrary* g_pTestLibrary = nullptr;

} // namespace transition_library

std::unique_ptr<CTransitionLibrary> CreateTransitionLibraryBinding(CDLLManager* pManager)
{
    return std::make_unique<transition_library::CTransitionDll>(pManager);
}

CTransitionLibrary* GetTransitionLibrary()
{
    // Checked on each call, so a test library can be set or removed after the program's binding
    // exists.
    if (transition_library::g_pTestLibrary != nullptr)
        return transition_library::g_pTestLibrary;
    static std::unique_ptr<CTransitionLibrary> s_pProgram = CreateTransitionLibraryBinding();
    return s_pProgram.get();
}

void SetTransitionLibraryForTests(CTransitionLibrary* pLibrary)
{
    transition_library::g_pTestLibrary = pLibrary;
}
