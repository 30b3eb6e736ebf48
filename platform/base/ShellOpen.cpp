/*
 * Decides what may be handed to the desktop and hands it over. ShellExecuteW sorts a request into
 * address or document and turns the outcome into a shell result code; the two Open...WithDesktop
 * functions repeat the matching check themselves, so they can also be called directly. Both end in
 * Open, which builds the argument vector and gives it to the currently installed opener. That
 * opener is a global pointer, so replacing it redirects later requests from the whole process.
 */
#include "platform/base/ShellOpen.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/base/Path.h"

// POSIX leaves this declaration to the program; the started process inherits the environment
// through it.
extern char** environ;

namespace lumora::shellopen {

// Null means that the default opener is used. The pointer is not owned: an installed opener must
// outlive its use here.
std::atomic<IDesktopOpener*> g_pOpener{nullptr};

constexpr const char16_t* kAddressPrefixes[] = {u"http://", u"https://", u"mailto:"};

// Kinds the desktop runs rather than shows, whatever their permissions.
constexpr const char16_t* kRunnableExtensions[] = {
    u".desktop", u".sh", u".bash", u".csh", u".zsh", u".ksh", u".fish", u".py", u".pl", u".rb", u".php",
    u".jar", u".appimage", u".run", u".bin", u".exe", u".com", u".bat", u".cmd", u".msi", u".scr", u".pif",
    u".vbs", u".vbe", u".js", u".jse", u".wsf", u".wsh", u".ps1", u".lnk", u".reg", u".url", u".deb", u".rpm",
};

bool StartsWithNoCase(const CString& str, const char16_t* pszPrefix)
{
    const CString strPrefix(pszPrefix);
    return str.GetLength() > strPrefix.GetLength() && str.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0;
}

// The opener is waited for beside the program, so that no finished process stays behind;
// xdg-open hands the target on and ends soon.
void ReapWhenDone(pid_t pid)
{
    // The thread is detached and takes the pid by value, because the launching call returns before
    // the child ends.
    std::thread([pid] { (void)waitpid(pid, nullptr, 0); }).detach();
}

class CDesktopLauncher : public IDesktopOpener {
public:
    BOOL OpenWithDesktop(const std::vector<std::string>& arrArguments) override
    {
        if (arrArguments.empty())
            return FALSE;
        std::vector<char*> argv;
        // The pointers refer to the caller's strings, which live until this call returns; the
        // const_cast only suits the C signature.
        for (const std::string& str : arrArguments)
            argv.push_back(const_cast<char*>(str.c_str()));
        // The argument vector must end in a null pointer.
        argv.push_back(nullptr);
        pid_t pid = 0;
        // Returns an error number directly, 0 for success. The program is looked up in PATH when
        // its name has no slash.
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return FALSE;
        ReapWhenDone(pid);
        return TRUE;
    }
};

BOOL Open(const std::string& strTarget)
{
    // The target stays a single element, so blanks or quotes in it do not split it into further
    // arguments.
    return LumoraGetDesktopOpener().OpenWithDesktop({kDesktopOpenerProgram, strTarget});
}

} // namespace lumora::shellopen

void LumoraSetDesktopOpener(IDesktopOpener* pOpener)
{
    lumora::shellopen::g_pOpener.store(pOpener);
}

IDesktopOpener& LumoraGetDesktopOpener()
{
    IDesktopOpener* pOpener = lumora::shellopen::g_pOpener.load();
    return pOpener != nullptr ? *pOpener : LumoraDefaultDesktopOpener();
}

IDesktopOpener& LumoraDesktopLauncher()
{
    // Created at the first call; C++ guarantees that this happens once even with several threads.
    static lumora::shellopen::CDesktopLauncher s_launcher;
    return s_launcher;
}

BOOL IsDesktopAddress(LPCWSTR pszAddress)
{
    if (pszAddress == nullptr)
        return FALSE;
    const CString str(pszAddress);
    // Control characters are looked for in the whole address, before any prefix is considered.
    for (int i = 0; i < str.GetLength(); ++i) {
        if (str[i] < 0x20 || str[i] == 0x7F)
            return FALSE;
    }
    for (const char16_t* pszPrefix : lumora::shellopen::kAddressPrefixes) {
        if (lumora::shellopen::StartsWithNoCase(str, pszPrefix))
            return TRUE;
    }
    return FALSE;
}

BOOL IsOpenableDocument(LPCWSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == 0)
        return FALSE;
    // The name is judged before the disk is touched, so a script is refused even when its execute
    // bits are not set.
    for (const char16_t* pszExtension : lumora::shellopen::kRunnableExtensions) {
        if (lumora::PathHasExtension(pszPath, pszExtension))
            return FALSE;
    }
    struct stat st {};
    // stat follows links, so type and permissions are those of the file a link leads to. Folders,
    // devices and missing files fail here.
    if (stat(lumora::NativePath(pszPath).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return FALSE;
    // One execute bit for owner, group or others is enough to refuse: mode 0644 passes, 0744 does
    // not.
    return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0 ? TRUE : FALSE;
}

BOOL OpenAddressWithDesktop(LPCWSTR pszAddress)
{
    return IsDesktopAddress(pszAddress) ? lumora::shellopen::Open(Utf16ToUtf8(pszAddress)) : FALSE;
}

BOOL OpenDocumentWithDesktop(LPCWSTR pszPath)
{
    if (!IsOpenableDocument(pszPath))
        return FALSE;
    WCHAR szFull[4096] = {};
    const DWORD n = GetFullPathNameW(pszPath, 4096, szFull, nullptr);
    // 0 is a failure, and a value of 4096 or more means the full path did not fit into the buffer.
    if (n == 0 || n >= 4096)
        return FALSE;
    // An absolute path cannot be taken for an option of the opener.
    const std::string strNative = lumora::NativePath(szFull);
    if (strNative.empty() || strNative[0] != '/')
        return FALSE;
    return lumora::shellopen::Open(strNative);
}

HINSTANCE ShellExecuteW(HWND /*hWnd*/, LPCWSTR pszVerb, LPCWSTR pszFile, LPCWSTR /*pszParameters*/,
                        LPCWSTR /*pszDirectory*/, int /*nShowCmd*/)
{
    // The Windows interface returns its code as a handle; going through intptr_t widens the int to
    // pointer size first.
    auto result = [](int n) { return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(n)); };
    if (pszVerb != nullptr && CString(pszVerb).CompareNoCase(u"open") != 0)
        return result(SE_ERR_ACCESSDENIED);
    if (pszFile == nullptr)
        return result(SE_ERR_FNF);
    // Addresses are tried before the file checks, since an address would fail them as a missing
    // file.
    if (IsDesktopAddress(pszFile))
        return result(OpenAddressWithDesktop(pszFile) ? kShellExecuteSucceeded : SE_ERR_NOASSOC);
    // Tested separately so that a missing file is reported as not found; IsOpenableDocument would
    // refuse it too, but as access denied.
    if (!PathFileExistsW(pszFile))
        return result(SE_ERR_FNF);
    if (!IsOpenableDocument(pszFile))
        return result(SE_ERR_ACCESSDENIED);
    return result(OpenDocumentWithDesktop(pszFile) ? kShellExecuteSucceeded : SE_ERR_NOASSOC);
}
