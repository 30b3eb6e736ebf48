/*
 * Constructing the object does all the work: it runs InstallFontFile over kFontFiles, and each
 * file goes through a presence check, a digest comparison, a copy, a fresh registration and a
 * broadcast. No state is kept and the results are ignored, so a file that is absent or fails does
 * not stop the next one.
 */
#include "app/TVLMathInstaller.h"

#include <string>

#include "framework/Md5.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/gdi/UserFontInstall.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

CTVLMathInstaller::CTVLMathInstaller()
{
    for (LPCWSTR pszFile : kFontFiles)
        (void)InstallFontFile(pszFile);
}

int CTVLMathInstaller::FileExists(const CString& strPath)
{
    const DWORD dwAttributes = ::GetFileAttributesW(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int CTVLMathInstaller::InstallFontFile(LPCWSTR pszFileName)
{
    const CString strSource = lumora::ProgramFolder() + u"/" + pszFileName;
    if (!FileExists(strSource))
        return 0;
    CString strFolder = lumora::UserFontsFolder();
    if (strFolder.IsEmpty())
        return 0;
    if (strFolder.Right(1) != u"/")
        strFolder += u"/";
    const CString strTarget = strFolder + pszFileName;
    // Equal digests end the call before the copy and the broadcast. An empty digest of the target
    // counts as different, so the copy is then tried.
    if (FileExists(strTarget)) {
        const CString strDigest = DigestPathMD5(strTarget);
        if (!strDigest.IsEmpty() && strDigest == DigestPathMD5(strSource))
            return 0;
    }
    // A copy that fails is silent; the font is registered again all the same.
    std::string strError;
    (void)lumora::InstallFontFile(lumora::NativePath(strSource), lumora::NativePath(strFolder.Left(strFolder.GetLength() - 1)), strError);
    (void)::RemoveFontResourceW(pszFileName);
    (void)::AddFontResourceW(pszFileName);
    ::SendMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    return 0;
}
