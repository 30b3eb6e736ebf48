#include "dialoglib/KrvDlgApp.h"

#include "app/DLLManager.h"
#include "dialoglib/AttribExportStrings.h"
#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/PaperBindStrings.h"
#include "platform/base/Resource.h"

namespace krvdlg_app {

constexpr DWORD kModulePathChars = 260;
constexpr DWORD kModulePathAsked = 252;
constexpr int kOwnStringChars = 1024;

CKrvDlgApp theApp;
HINSTANCE g_hUiResource = nullptr;
int g_nEngineBinding = 0;
CDLLManager g_libraryManager;

} // namespace krvdlg_app

CKrvDlgApp::CKrvDlgApp() : CWinApp(LibraryApp{}) {}

BOOL CKrvDlgApp::InitInstance()
{
    WCHAR szPath[krvdlg_app::kModulePathChars] = {};
    (void)::GetModuleFileName(m_hInstance, szPath, krvdlg_app::kModulePathAsked);
    // Libraries this one binds are looked for beside it, not beside the host program.
    krvdlg_app::g_libraryManager.SetBaseFolder(szPath);
    // The flag can only be set through an export, after a load; a host that asks for the
    // engine before loading the library again (or an application object started anew) finds
    // it here. A host without the engine hands its table over instead.
    if (krvdlg_app::g_nEngineBinding != 0 && !BindKrvEntries())
        return FALSE;
    return CWinApp::InitInstance();
}

CKrvDlgApp& KrvDlgApp() { return krvdlg_app::theApp; }
HINSTANCE& KrvDlgUiResource() { return krvdlg_app::g_hUiResource; }
int& KrvDlgEngineBindingFlag() { return krvdlg_app::g_nEngineBinding; }
CDLLManager& KrvDlgLibraryManager() { return krvdlg_app::g_libraryManager; }

void LoadOwnResString(CString& str, UINT nID)
{
    WCHAR szText[krvdlg_app::kOwnStringChars] = {};
    const int n = ::LoadString(KrvDlgApp().m_hInstance, nID, szText, krvdlg_app::kOwnStringChars);
    str = CString(szText, n);
}

// The platform runs this once the library is loaded, with the library's own module handle.
KRVDLG_EXPORT BOOL LumoraModuleStartup(HMODULE hModule)
{
    CKrvDlgApp& app = KrvDlgApp();
    app.m_hInstance = hModule;
    CarryProgramPageStrings();
    CarryDrawingDefaultsStrings();
    return app.InitInstance();
}
