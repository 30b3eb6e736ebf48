#pragma once
// The slide transition library (Rizivazaro.dll) as the runner sees it. The program's binding
// asks the library manager for each export once, by name, and keeps the answer for the rest of
// the run: a missing library or export is reported once (by the manager) and then stays
// missing, and the slide shows its to picture at once. Tests put a library of their own in its
// place, or a binding over a manager of their own.

#include <memory>

#include "platform/base/WinTypes.h"

class CDLLManager;
struct TransState;

enum TransitionExport {
    kExportBeginTrans = 0,
    kExportCalcCurrentTransFrame,
    kExportDrawTransFrame,
    kExportEndTrans,
    kTransitionExportCount
};

class CTransitionLibrary {
public:
    virtual ~CTransitionLibrary() = default;
    // Whether the export can be called; the first question binds it.
    virtual BOOL HasExport(TransitionExport nExport) = 0;
    // Each call answers -1 and does nothing when its export is missing.
    virtual int BeginTrans(TransState* pState) = 0;
    virtual int CalcCurrentTransFrame(TransState* pState, double dElapsed) = 0;
    virtual int DrawTransFrame(TransState* pState) = 0;
    virtual int EndTrans(TransState* pState) = 0;
};

// A fresh binding through the manager (null: the program's manager).
std::unique_ptr<CTransitionLibrary> CreateTransitionLibraryBinding(CDLLManager* pManager = nullptr);
// The test's library when one is set, else the program's binding (made once per run).
CTransitionLibrary* GetTransitionLibrary();
// A link, not owned; null puts the program's binding back.
void SetTransitionLibraryForTests(CTransitionLibrary* pLibrary);
