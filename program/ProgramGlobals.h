#pragma once
// The program's globals, built by one explicit call before the application object starts and
// torn down in reverse when it has ended: the font size maps and unit converters, the type
// registry with the class list, then every program global in the program's own order (the show
// runner, the bullet library, the shared image lists, the math fonts, the message library, the
// task pane data, the library manager, the installed font list, the pools, the heap pool, the
// clipboard formats, ...), each taken down by its own exit in reverse.

#include "platform/base/WinTypes.h"

// The start-up steps, numbered from 1 in the order they are built.
constexpr int kProgramStepCount = 47;
// The step at which the application object takes its place: everything the steps before it
// build is there when the application's constructor runs.
constexpr int kApplicationObjectStep = 24;

enum class ProgramStepPhase { Built, TornDown };
// Sees each step as it is built and as it is torn down; for tests and the trace log.
using ProgramStepObserver = void (*)(int nStep, ProgramStepPhase phase);
void SetProgramStepObserver(ProgramStepObserver pfnObserver);
// What step nStep (1 .. kProgramStepCount) builds; empty text outside that range.
LPCSTR GetProgramStepName(int nStep);

// Builds every global in the program's order; FALSE when one could not be built (the ones
// already built are torn down again).
[[nodiscard]] BOOL InitProgramGlobals();
// Tears down, in reverse order, what InitProgramGlobals built. A second call does nothing.
void ExitProgramGlobals();
BOOL AreProgramGlobalsReady();

// Keeps the globals for a scope: built on entry, torn down on exit.
class CProgramGlobalsScope {
public:
    CProgramGlobalsScope() : m_bReady(InitProgramGlobals()) {}
    ~CProgramGlobalsScope()
    {
        if (m_bReady)
            ExitProgramGlobals();
    }
    CProgramGlobalsScope(const CProgramGlobalsScope&) = delete;
    CProgramGlobalsScope& operator=(const CProgramGlobalsScope&) = delete;
    BOOL IsReady() const { return m_bReady; }

private:
    BOOL m_bReady;
};
