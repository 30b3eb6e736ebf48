#pragma once
// The start-up step that hands the dialog library its host callbacks, each export resolved
// once through the library manager and kept.

#include "dialoglib/HostCallbacks.h"
#include "platform/base/Module.h"

class CDLLManager;

// What the program hands over.
struct DIALOGLIBRARYHOST {
    EEFUNC pfnEvaluator = nullptr;
    ENUMPGVARFUNC pfnEnumVariables = nullptr;
    ENUMPGVECTORFUNC pfnEnumVectors = nullptr;
    const PinYinInterface* pPinYin = nullptr;
};

// The program's own host services.
DIALOGLIBRARYHOST GetDialogLibraryHost();

class CDialogLibraryBinding {
public:
    CDialogLibraryBinding(CDLLManager* pManager, LPCWSTR pszLibrary) : m_pManager(pManager), m_pszLibrary(pszLibrary) {}

    // 1 when all four were handed over; 0 at the first export that cannot be resolved (the
    // manager has told the user), after calling the ones before it.
    int Bind(const DIALOGLIBRARYHOST& host);

private:
    FARPROC Resolve(FARPROC& pfnCached, LPCSTR pszExport);

    CDLLManager* m_pManager;
    LPCWSTR m_pszLibrary;
    FARPROC m_pfnSetEEFunc = nullptr;
    FARPROC m_pfnSetEnumPgVarFunc = nullptr;
    FARPROC m_pfnSetEnumPgVectorFunc = nullptr;
    FARPROC m_pfnSetPinYinInterface = nullptr;
};

// Start-up: binds "Orvane" with the program's host services.
int BindDialogLibraryCallbacks();
