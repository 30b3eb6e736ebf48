/*
 * Holds the library's one application object, which is built and started during static
 * initialisation, and the helpers that fetch string resources and find the library's folder.
 */
#include "legacydialogs/VarnetApp.h"

#include <dlfcn.h>

#include "platform/base/Path.h"

#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"

CVarnetApp::CVarnetApp() : CWinApp(LibraryApp{}) {}

BOOL CVarnetApp::InitInstance()
{
    if (!CWinApp::InitInstance())
        return FALSE;
    LOGFONTW lf{};
    if (::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf) == 0)
        return FALSE;
    // A negative height asks for a character height of 12 units rather than a cell height.
    lf.lfHeight = -12;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Releases an earlier font, so that a repeated call can create a new one.
    m_uiFont.DeleteObject();
    return m_uiFont.CreateFontIndirect(&lf);
}

namespace varnet_app {

// Built when the library loads and started at once, as the library's start-up would; gone
// with the font when the library unloads.
struct CStartedApp {
    CStartedApp() { app.InitInstance(); }
    CVarnetApp app;
};
CStartedApp s_theApp;

} // namespace varnet_app

CVarnetApp& VarnetApp() { return varnet_app::s_theApp.app; }

CString LoadVarnetString(HINSTANCE hModule, UINT nID)
{
    const char16_t* pszText = nullptr;
    // With a length of 0, LoadString stores a pointer to the resource text itself, which need not
    // be terminated: the returned length bounds the copy.
    const int n = ::LoadString(hModule, nID, reinterpret_cast<LPWSTR>(&pszText), 0);
    return n > 0 ? CString(pszText, n) : CString();
}

CString VarnetFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&VarnetFolder), &info) == 0 || info.dli_fname == nullptr)
        return lumora::ProgramFolder();
    const CString strFile = lumora::PathFromNative(info.dli_fname);
    // "/opt/a/lib.so" has its last slash at 6 and gives "/opt/a". A file directly under the root,
    // slash at 0, falls back to the program's folder.
    const int nSlash = strFile.ReverseFind(u'/');
    return nSlash > 0 ? strFile.Left(nSlash) : lumora::ProgramFolder();
}
