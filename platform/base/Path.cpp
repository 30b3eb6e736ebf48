/*
 * Turns UTF-16 path names written the Windows way into names the C library can open, and finds the
 * known folders. Incoming names run through NativePath, which rewrites the text and, when that
 * name is not on disk, has PathResolveNoCase walk it folder by folder. Folder lookups go the other
 * way: bytes from the environment, the password database, /proc or getcwd become a CString through
 * PathFromNative, with a fixed or derived folder as fallback. Nothing is cached, so each call sees
 * the disk and the environment as they are then.
 */
#include "platform/base/Path.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/System.h"

namespace {

bool PathNativeExists(const std::string& strPath)
{
    struct stat st;
    // lstat does not follow a final link, so a dangling link counts as present and its exact name
    // wins over a look-alike.
    return lstat(strPath.c_str(), &st) == 0;
}

// Folds A to Z alone, whatever the locale; the bytes of multi-byte UTF-8 characters pass
// unchanged, so accented capitals and small letters stay different.
char PathFoldAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool PathEqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (PathFoldAscii(a[i]) != PathFoldAscii(b[i]))
            return false;
    }
    return true;
}

// The entry of strFolder whose name equals strName without case; the smallest such name when
// several do, so that the choice does not depend on the order of the folder.
bool PathFindNoCase(const std::string& strFolder, const std::string& strName, std::string& strFound)
{
    // A relative path starts with an empty folder string, which opendir would reject, so the
    // working folder stands in for it.
    DIR* pDir = opendir(strFolder.empty() ? "." : strFolder.c_str());
    if (pDir == nullptr)
        return false;
    bool bFound = false;
    while (dirent* pEntry = readdir(pDir)) {
        const std::string_view strEntry(pEntry->d_name);
        if (!PathEqualsNoCase(strEntry, strName))
            continue;
        // With "README" and "Readme" both present, "README" wins, since 'E' sorts before 'e'. The
        // name is copied because the view dies with the next readdir.
        if (!bFound || strEntry < strFound)
            strFound.assign(strEntry);
        bFound = true;
    }
    closedir(pDir);
    return bFound;
}

std::vector<std::string> PathSplitComponents(const std::string& strPath)
{
    std::vector<std::string> components;
    size_t nStart = 0;
    // Empty pieces are skipped: "/a//b/" gives "a" and "b", so the caller must restore the leading
    // and trailing slash itself.
    while (nStart <= strPath.size()) {
        size_t nEnd = strPath.find('/', nStart);
        if (nEnd == std::string::npos)
            nEnd = strPath.size();
        if (nEnd > nStart)
            components.emplace_back(strPath.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return components;
}

// Walks the components from the root (or the working folder), taking the exact name when it
// exists and the name without case otherwise; once a component is missing the rest is kept.
std::string PathResolveNoCase(const std::string& strPath)
{
    const bool bAbsolute = !strPath.empty() && strPath[0] == '/';
    std::string strResolved = bAbsolute ? "/" : "";
    bool bMissing = false;
    for (const std::string& strComponent : PathSplitComponents(strPath)) {
        if (!strResolved.empty() && strResolved.back() != '/')
            strResolved += '/';
        std::string strFound;
        // With only "/data" on disk, "/Data/New/X.txt" becomes "/data/New/X.txt": "New" sets
        // bMissing, and nothing below a missing folder can be looked up.
        if (!bMissing && strComponent != "." && strComponent != ".."
            && !PathNativeExists(strResolved + strComponent)) {
            if (PathFindNoCase(strResolved, strComponent, strFound)) {
                strResolved += strFound;
                continue;
            }
            bMissing = true;
        }
        strResolved += strComponent;
    }
    // Puts back the trailing slash lost in the split; a lone "/" already ends in one and is not
    // doubled.
    if (!strPath.empty() && strPath.back() == '/' && !strResolved.empty() && strResolved.back() != '/')
        strResolved += '/';
    return strResolved;
}

CString PathFromEnvironment(const char* pszVariable)
{
    const char* pszValue = std::getenv(pszVariable);
    // A variable set to nothing counts as unset, so callers move on to their fallback.
    if (pszValue == nullptr || pszValue[0] == '\0')
        return CString();
    CString strValue = lumora::PathFromNative(pszValue);
    // Stopping at length 1 keeps the root: "/tmp//" becomes "/tmp", but "/" stays.
    while (strValue.GetLength() > 1 && lumora::IsPathSeparator(strValue[strValue.GetLength() - 1]))
        strValue.Delete(strValue.GetLength() - 1);
    return strValue;
}

CString PathHomeOrFallback(LPCWSTR pszSubfolder, const char* pszVariable)
{
    // The variable names the complete folder; pszSubfolder is appended to the home folder alone.
    CString strFolder = PathFromEnvironment(pszVariable);
    if (!strFolder.IsEmpty())
        return strFolder;
    strFolder = lumora::HomeFolder();
    strFolder += pszSubfolder;
    return strFolder;
}

} // namespace

namespace lumora {

std::string NativePath(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return std::string();
    std::u16string_view strPath(pszPath);
    // "C:\x" names the root of the one file system here.
    if (strPath.size() >= 2 && strPath[1] == u':'
        && ((strPath[0] >= u'A' && strPath[0] <= u'Z') || (strPath[0] >= u'a' && strPath[0] <= u'z')))
        strPath.remove_prefix(2);
    // Converting first lets the loop below work on bytes: no byte of a multi-byte UTF-8 character
    // equals a backslash.
    std::string strNative = Utf16ToUtf8(strPath.data(), static_cast<int>(strPath.size()));
    for (char& ch : strNative) {
        if (ch == '\\')
            ch = '/';
    }
    if (strNative.empty() || PathNativeExists(strNative))
        return strNative;
    return PathResolveNoCase(strNative);
}

std::string NativePath(const CString& strPath) { return NativePath(strPath.GetString()); }

CString PathFromNative(std::string_view strNative) { return Utf8ToUtf16(strNative); }

CString HomeFolder()
{
    CString strHome = PathFromEnvironment(kEnvHome);
    if (!strHome.IsEmpty())
        return strHome;
    // sysconf gives -1 when it knows no limit, hence the fallback size. The strings of entry live
    // in buffer, so pw_dir must be converted before buffer goes.
    long nBufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(static_cast<size_t>(nBufferSize > 0 ? nBufferSize : 16384), '\0');
    passwd entry{};
    passwd* pResult = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &pResult) == 0 && pResult != nullptr
        && pResult->pw_dir != nullptr && pResult->pw_dir[0] != '\0')
        return PathFromNative(pResult->pw_dir);
    return CString(u"/tmp");
}

CString ProgramFolder()
{
    std::string strExe(4096, '\0');
    const ssize_t nLength = readlink("/proc/self/exe", strExe.data(), strExe.size() - 1);
    if (nLength <= 0)
        return CurrentFolder();
    // readlink does not terminate its text; its byte count is the true length of the zero-filled
    // buffer.
    strExe.resize(static_cast<size_t>(nLength));
    const size_t nSlash = strExe.rfind('/');
    if (nSlash == std::string::npos)
        return CurrentFolder();
    return PathFromNative(nSlash == 0 ? std::string("/") : strExe.substr(0, nSlash));
}

CString TempFolder()
{
    CString strTemp = PathFromEnvironment(kEnvTempFolder);
    return strTemp.IsEmpty() ? CString(u"/tmp") : strTemp;
}

CString UserDataFolder() { return PathHomeOrFallback(u"/.local/share", kEnvUserDataFolder); }

CString CommonDataFolder()
{
    CString strCommon = PathFromEnvironment(kEnvCommonDataFolder);
    if (!strCommon.IsEmpty())
        return strCommon;
    // Built on UserDataFolder, so it moves along with that folder's variable when its own is
    // unset.
    strCommon = UserDataFolder();
    strCommon += u'/';
    strCommon += kCommonDataSubfolder;
    return strCommon;
}

CString ConfigFolder() { return PathHomeOrFallback(u"/.config", kEnvConfigFolder); }

CString UserFontsFolder() { return UserDataFolder() + u"/fonts"; }

CString CurrentFolder()
{
    std::string strFolder(4096, '\0');
    if (getcwd(strFolder.data(), strFolder.size()) == nullptr)
        return CString(u"/");
    // Cuts the zero padding after getcwd's text, which would otherwise become part of the path.
    strFolder.resize(std::char_traits<char>::length(strFolder.c_str()));
    return PathFromNative(strFolder);
}

BOOL PathHasExtension(LPCWSTR pszPath, LPCWSTR pszExtension)
{
    if (pszPath == nullptr || pszExtension == nullptr)
        return FALSE;
    // The dot is skipped on both sides, so "a.LMD" matches "lmd" and ".lmd". An empty pszExtension
    // matches a name without an extension.
    LPCWSTR pszOwn = PathFindExtensionW(pszPath);
    if (*pszOwn == u'.')
        ++pszOwn;
    if (*pszExtension == u'.')
        ++pszExtension;
    return CString(pszOwn).CompareNoCase(pszExtension) == 0 ? TRUE : FALSE;
}

} // namespace lumora

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR pszBuffer)
{
    const CString strFolder = lumora::CurrentFolder();
    const DWORD nLength = static_cast<DWORD>(strFolder.GetLength());
    // For "/home" a buffer of 5 units gives 6 and stays untouched; a buffer of 6 is filled and
    // gives 5.
    if (pszBuffer == nullptr || nBufferLength <= nLength)
        return nLength + 1;
    std::char_traits<char16_t>::copy(pszBuffer, strFolder.GetString(), nLength + 1);
    return nLength;
}
