/*
 * Answers two separate questions about a path: the permission test asks the file system, while the
 * extension test works on the text alone and so also answers for files that do not exist.
 */
#include "platform/base/FileKind.h"

#include <sys/stat.h>

#include <string>

#include "platform/base/Path.h"

namespace lumora {
namespace {

constexpr const char16_t* kProgramExtensions[] = {
    u"exe", u"com", u"bat", u"cmd", u"msi", u"scr", u"pif", u"cpl", u"vbs", u"vbe", u"js", u"jse", u"wsf",
    u"wsh", u"ps1", u"psm1", u"sh", u"bash", u"zsh", u"csh", u"ksh", u"fish", u"py", u"pyw", u"pl", u"rb",
    u"php", u"jar", u"desktop", u"appimage", u"run", u"bin", u"command", u"app", u"lnk", u"reg", u"hta"};

char16_t LowerAscii(char16_t ch)
{
    return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
}

} // namespace

BOOL IsExecutableFile(LPCWSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == 0)
        return FALSE;
    struct stat info = {};
    if (::stat(NativePath(pszPath).c_str(), &info) != 0)
        return FALSE;
    // Folders usually carry execute bits too, so the regular-file test keeps them out.
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

BOOL HasProgramExtension(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return FALSE;
    std::u16string strName(pszPath);
    const size_t nSlash = strName.find_last_of(u"/\\");
    if (nSlash != std::u16string::npos)
        strName.erase(0, nSlash + 1);
    // Only the last dot counts: "a.sh.txt" gives "txt" and is no program, while ".sh" gives "sh"
    // and is one.
    const size_t nDot = strName.rfind(u'.');
    if (nDot == std::u16string::npos)
        return FALSE;
    std::u16string strExtension = strName.substr(nDot + 1);
    for (char16_t& ch : strExtension)
        ch = LowerAscii(ch);
    // The table is lower case, hence the folding above.
    for (const char16_t* pszProgram : kProgramExtensions) {
        if (strExtension == pszProgram)
            return TRUE;
    }
    return FALSE;
}

} // namespace lumora
