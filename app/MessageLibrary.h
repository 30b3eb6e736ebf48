#pragma once
// The message library Halvex as the program holds it: loaded by name from the program folder
// before start-up, and handed its language resources through HALVEXSetDLLUIRes. Without the
// library or that export the installation is incomplete, and the program ends.

#include "platform/base/Module.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CWnd;

constexpr UINT kIdsSystemFilesIncomplete = 20024;
constexpr int kExitSystemFilesIncomplete = 3;
// The message server's name (host, or host:port), under the program's settings; empty: none.
inline constexpr const WCHAR* kMessageServerSection = u"Settings";
inline constexpr const WCHAR* kMessageServerEntry = u"MessageServer";

class CMessageLibrary {
public:
    CMessageLibrary() = default;
    CMessageLibrary(const CMessageLibrary&) = delete;
    CMessageLibrary& operator=(const CMessageLibrary&) = delete;

    // Loads "Halvex.dll" from the program folder; the handle is kept for the run.
    HMODULE Load();
    HMODULE GetModule() const { return m_hModule; }
    // Lets the library go at exit; a later Load loads it afresh.
    void Unload();
    // Hands the library a resource module. Without the library or its export (looked up once)
    // message 20024 is shown and the process ends with a nonzero exit code.
    void SetMessageLibraryUIRes(HMODULE hResource);
    // Asks the library once to show the message server's page in its popup owned by pParent;
    // nothing without a message server setting or the library's export.
    void PopupMessageWindow(const CString& strServer, CWnd* pParent);
    // "https://" + server + "/P/msg.html"; empty for an empty setting.
    static CString MessagePageUrl(const CString& strServer);

private:
    using SETUIRESFUNC = HMODULE (*)(HMODULE);
    using POPUPFUNC = int (*)(LPCWSTR, CWnd*);

    HMODULE m_hModule = nullptr;
    SETUIRESFUNC m_pfnSetUIRes = nullptr;
    bool m_bLookedUp = false;
    bool m_bPopupAsked = false;
};

CMessageLibrary* GetMessageLibrary();
// The program's message library: hands it a resource module (see CMessageLibrary).
void SetMessageLibraryUIRes(HMODULE hResource);
