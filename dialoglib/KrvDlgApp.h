#pragma once
// The dialog library's application object and the state it keeps for the whole process: the
// module its dialogs take their resources from, the flag asking for the engine's entry points
// and its own library manager, which looks for libraries beside this library.

#include "platform/base/String.h"
#include "platform/ui/WinApp.h"

class CDLLManager;

class CKrvDlgApp : public CWinApp {
public:
    CKrvDlgApp();

    // Run once when the library is loaded; FALSE fails the load.
    BOOL InitInstance() override;
};

// The library's one application object; its m_hInstance is the library's own module.
CKrvDlgApp& KrvDlgApp();

// The UI resource module (null until the first dialog, or after KRVDLGSetDLLUIRes(null)).
HINSTANCE& KrvDlgUiResource();
// Set by KRVDLGInitFuncFromKrvDLL, read by InitInstance.
int& KrvDlgEngineBindingFlag();
// The library manager of the library itself.
CDLLManager& KrvDlgLibraryManager();

// Text nID of the library's own resources, whatever UI resource module is in force; at most
// 1023 units, empty when the library has no such text.
void LoadOwnResString(CString& str, UINT nID);
