#pragma once
// The message library Halvex as the program holds it: loaded by name from the program folder
// before start-up, and handed its language resources through HALVEXSetDLLUIRes. Without the
// library or that export the installation is incomplete, and the program ends.

#include "platform/base/Module.h"
#include "platform/base/WinTypes.h"

constexpr UINT kIdsSystemFilesIncomplete = 20024;
constexpr int kExitSystemFilesIncomplete = 3;

class CMessageLibrary {
public:
    CMessageLibrary() = default;
    CMessageLibrary(const CMessageLibrary&) = delete;
    CMessageLibrary& operator=(const CMessageLibrary&) = delete;

    // Loads "Halvex.dll" from the program folder; the handle is kept for the run.
    HMODULE Load();
    HMODULE GetModule() const { return m_hModule; }
    // Hands the library a resource module. Without the library or its export (looked up once)
    // message 20024 is shown and the process ends with a nonzero exit code.
    void SetMessageLibraryUIRes(HMODULE hResource);

private:
    using SETUIRESFUNC = HMODULE (*)(HMODULE);

    HMODULE m_hModule = nullptr;
    SETUIRESFUNC m_pfnSetUIRes = nullptr;
    bool m_bLookedUp = false;
};

CMessageLibrary* GetMessageLibrary();
// The program's message library: hands it a resource module (see CMessageLibrary).
void SetMessageLibraryUIRes(HMODULE hResource);
