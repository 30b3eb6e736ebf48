#pragma once
// The library manager: binds the system's libraries by name at run time. It loads a library
// the first time one of its functions is asked for, keeps the module for the rest of the run
// and resolves exports by name. Callers keep each address in a static of their own and ask
// again only while it is empty. It is not a loader of outside code: a library file is taken
// only from the program folder (or below it), by absolute path.

#include "platform/base/Array.h"
#include "platform/base/Module.h"
#include "platform/base/WinTypes.h"

constexpr int kDLLNameChars = 260;
constexpr int kDLLBaseFolderChars = 258;

class CDLLManager {
public:
    struct DLL_Name_Handle {
        WCHAR szName[kDLLNameChars] = {}; // the base name as the caller gave it
        HMODULE hModule = nullptr;
    };

    CDLLManager() = default;
    ~CDLLManager();
    CDLLManager(const CDLLManager&) = delete;
    CDLLManager& operator=(const CDLLManager&) = delete;

    // Keeps at most 258 units of the path, cut after its last separator, so that a module
    // path gives its folder with the separator. Null is ignored.
    void SetBaseFolder(LPCWSTR pszPath);
    LPCWSTR GetBaseFolder() const { return m_szBaseFolder; }
    // The module of an entry whose name equals pszName without regard to ASCII case, or null.
    HMODULE FindModule(LPCWSTR pszName) const;
    // The address of an export of library pszLibrary (base name without extension), loading
    // the library on first use. Null after the user was told what failed.
    FARPROC GetFunction(LPCWSTR pszLibrary, LPCSTR pszExport);
    // Failed loads and look-ups since start.
    int GetFailureCount() const { return m_nFailures; }
    int GetLibraryCount() const { return static_cast<int>(m_arrLibraries.GetSize()); }

private:
    HMODULE LoadNamedLibrary(LPCWSTR pszLibrary);
    void ReportLoadFailure(LPCWSTR pszLibrary);

    CTypedPtrArray<CPtrArray, DLL_Name_Handle*> m_arrLibraries; // owned: freed in the destructor
    int m_nFailures = 0;
    WCHAR m_szBaseFolder[kDLLBaseFolderChars] = {};
};

// The one manager of the process.
CDLLManager* GetDLLManager();

// Start-up: the manager takes the program's folder (from the program's module path, at most
// 252 units) and the message library is loaded. FALSE when a failure was counted already.
BOOL InitLibraryManager();
