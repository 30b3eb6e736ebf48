// The shell's special folders on this system: the desktop and documents folders of the user's
// "user-dirs.dirs", and the mount points that stand in for drives.
#include "platform/ui/ShellFileInfo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/base/Path.h"
#include "platform/base/String.h"

namespace shell_folders {

// The check follows symbolic links, so a link to a folder counts as one; a missing or unreadable
// path simply gives false.
bool IsFolder(const std::string& strPath)
{
    struct stat st{};
    return !strPath.empty() && ::stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder of the standard names when user-dirs.dirs does not name one, else the home.
CString SpecialFolder(const char* pszKey, const char* pszDefaultName)
{
    const CString strHome = lumora::HomeFolder();
    if (strHome.IsEmpty())
        return CString();
    const CString strConfigured = GetXdgUserDir(pszKey);
    // A configured folder that does not exist is passed over, and the standard name under the home
    // folder is tried before the home itself.
    if (!strConfigured.IsEmpty() && IsFolder(Utf16ToUtf8(strConfigured)))
        return strConfigured;
    const std::string strDefault = Utf16ToUtf8(strHome) + "/" + pszDefaultName;
    return IsFolder(strDefault) ? Utf8ToUtf16(strDefault) : strHome;
}

// Trailing slashes are cut from pszB alone, so "/home/u/Desktop//" matches "/home/u/Desktop"; strA
// is compared as it stands, and an empty strA matches nothing.
bool SamePath(const CString& strA, LPCWSTR pszB)
{
    CString strB(pszB);
    // Stopping at one character keeps the root "/" from becoming an empty string.
    while (strB.GetLength() > 1 && strB[strB.GetLength() - 1] == u'/')
        strB = strB.Left(strB.GetLength() - 1);
    return !strA.IsEmpty() && strA == strB;
}

} // namespace shell_folders

CString GetXdgUserDir(const char* pszKey)
{
    const CString strHome = lumora::HomeFolder();
    const CString strConfig = lumora::ConfigFolder();
    std::ifstream in(Utf16ToUtf8(strConfig) + "/user-dirs.dirs");
    const std::string strKey = std::string(pszKey) + "=";
    std::string strLine;
    while (std::getline(in, strLine)) {
        // The key must open the line and be followed at once by "=", so a line commented out with
        // "#" or a longer key does not match. The first match decides.
        if (strLine.rfind(strKey, 0) != 0)
            continue;
        std::string strValue = strLine.substr(strKey.size());
        // The length check keeps a lone quote from being taken for both the opening and the
        // closing one.
        if (strValue.size() >= 2 && strValue.front() == '"' && strValue.back() == '"')
            strValue = strValue.substr(1, strValue.size() - 2);
        // Only a leading "$HOME" is replaced: with the home "/home/u", "$HOME/Papers" loses its
        // first 5 characters and becomes "/home/u/Papers".
        if (strValue.rfind("$HOME", 0) == 0)
            strValue = Utf16ToUtf8(strHome) + strValue.substr(5);
        return Utf8ToUtf16(strValue);
    }
    return CString();
}

HRESULT SHGetFolderPathW(HWND /*hwnd*/, int csidl, HANDLE /*hToken*/, DWORD /*dwFlags*/, LPWSTR pszPath)
{
    if (pszPath == nullptr)
        return E_FAIL;
    *pszPath = 0;
    // Stays empty for an id that is not handled, which the length check below turns into E_FAIL.
    CString strFolder;
    if (csidl == CSIDL_DESKTOP || csidl == CSIDL_DESKTOPDIRECTORY)
        strFolder = shell_folders::SpecialFolder("XDG_DESKTOP_DIR", "Desktop");
    else if (csidl == CSIDL_PERSONAL)
        strFolder = shell_folders::SpecialFolder("XDG_DOCUMENTS_DIR", "Documents");
    // A path of exactly MAX_PATH units is refused too, since its terminator would no longer fit
    // the caller's buffer.
    if (strFolder.IsEmpty() || strFolder.GetLength() >= MAX_PATH)
        return E_FAIL;
    std::memcpy(pszPath, strFolder.GetString(), static_cast<size_t>(strFolder.GetLength() + 1) * sizeof(WCHAR));
    return S_OK;
}

BOOL IsShellMountPoint(LPCWSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == 0)
        return FALSE;
    const std::string strPath = lumora::NativePath(pszPath);
    struct stat st{};
    struct stat parent{};
    // Appending "/.." lets the kernel find the parent, so a link to a folder is judged by where
    // its target lies.
    if (::stat(strPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::stat((strPath + "/..").c_str(), &parent) != 0)
        return FALSE;
    // Another device than its parent's, or its own parent (the root).
    return st.st_dev != parent.st_dev || st.st_ino == parent.st_ino ? TRUE : FALSE;
}

// The order decides when several kinds fit: if both special folders fall back to the home, it is
// shown as the documents folder, and a documents folder on its own volume is not shown as a drive.
ShellIconKind GetShellFolderKind(LPCWSTR pszPath)
{
    WCHAR szFolder[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, szFolder) == S_OK && shell_folders::SamePath(szFolder, pszPath))
        return ShellIconKind::PersonalFolder;
    if (SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, szFolder) == S_OK &&
        shell_folders::SamePath(szFolder, pszPath))
        return ShellIconKind::Desktop;
    return IsShellMountPoint(pszPath) ? ShellIconKind::Drive : ShellIconKind::Folder;
}
