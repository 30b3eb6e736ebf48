#pragma once
// Varnet's application object and its process-wide state: the UI font, the module its
// dialogs take templates, strings and bitmaps from, the resource instance its pages and
// sheets load templates from, and the host's evaluator of function variables.

#include "legacydialogs/VarnetRecords.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WinApp.h"

class CVarnetApp : public CWinApp {
public:
    CVarnetApp();

    // The stock GUI font at height -12 in the default character set.
    BOOL InitInstance() override;
    CFont* GetUiFont() { return &m_uiFont; }

    HINSTANCE m_hUiResource = nullptr;       // set by SetDLLUIRes
    HINSTANCE m_hResourceInstance = nullptr; // what pages and sheets load templates from
    PFNEVALUATE m_pfnEvaluate = nullptr;     // set by SetEEFunc

private:
    CFont m_uiFont;
};

// The library's one application object.
CVarnetApp& VarnetApp();

// The folder this library was loaded from, without a trailing separator.
CString VarnetFolder();

// Text nID of the string table of hModule (the UI resource module); empty when it has none.
CString LoadVarnetString(HINSTANCE hModule, UINT nID);
