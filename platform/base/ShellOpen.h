#pragma once
// Opening addresses and documents with the desktop: web and mail addresses (http, https,
// mailto) and, after the caller has asked the user, local documents go to the desktop's opener
// "xdg-open" as one argument of an argument vector, never through a shell. Programs and
// scripts are never opened. The opener service of the host carries the request out: the
// headless host (the default) records it, the display host starts xdg-open.

#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class IDesktopOpener {
public:
    virtual ~IDesktopOpener() = default;
    // arrArguments is the whole argument vector, the program first (UTF-8); TRUE when started.
    virtual BOOL OpenWithDesktop(const std::vector<std::string>& arrArguments) = 0;
};

// Installs the opener of a host; null goes back to the default, the headless host.
void LumoraSetDesktopOpener(IDesktopOpener* pOpener);
IDesktopOpener& LumoraGetDesktopOpener();
// The headless host's opener; the host layer provides it.
IDesktopOpener& LumoraDefaultDesktopOpener();
// The opener that really starts the program (posix_spawnp, no shell, not waited for).
IDesktopOpener& LumoraDesktopLauncher();

inline constexpr const char* kDesktopOpenerProgram = "xdg-open";

// "http://", "https://" or "mailto:" at the start, without case, and no control characters.
BOOL IsDesktopAddress(LPCWSTR pszAddress);
// A regular file that is neither executable nor a kind the desktop would run.
BOOL IsOpenableDocument(LPCWSTR pszPath);
BOOL OpenAddressWithDesktop(LPCWSTR pszAddress);
// The caller has asked the user first; the path is made absolute.
BOOL OpenDocumentWithDesktop(LPCWSTR pszPath);

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;
constexpr int kShellExecuteSucceeded = 33;   // results above 32 are success

// Verb "open" (or null) only: an address or an openable document; programs, scripts and every
// other verb are refused. Parameters are never passed on.
HINSTANCE ShellExecuteW(HWND hWnd, LPCWSTR pszVerb, LPCWSTR pszFile, LPCWSTR pszParameters, LPCWSTR pszDirectory,
                        int nShowCmd);
inline HINSTANCE ShellExecute(HWND hWnd, LPCWSTR pszVerb, LPCWSTR pszFile, LPCWSTR pszParameters,
                              LPCWSTR pszDirectory, int nShowCmd)
{
    return ShellExecuteW(hWnd, pszVerb, pszFile, pszParameters, pszDirectory, nShowCmd);
}
