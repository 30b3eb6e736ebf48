#pragma once
// The program's globals, built by one explicit call before the application object starts and
// torn down in reverse when it has ended: the type registry, the field records' factory, the
// heap pool, the font size maps, the unit converters, the installed font list (before any font
// is measured), the main window's progress receiver, the default object view link and the show runner.

#include "platform/base/WinTypes.h"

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
