// Where a file dialog opens: the folder of the name it is given, else the folder the user last
// chose a file in (kept in the profile), else the user's documents folder.
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/ui/FileDialogSession.h"
#include "platform/ui/WinApp.h"

namespace lumora::filedlg {
namespace {

constexpr const WCHAR* kFolderSection = u"Settings";
constexpr const WCHAR* kFolderEntry = u"LastFolder";

std::string EnvironmentText(const char* pszName)
{
    const char* psz = std::getenv(pszName);
    return psz != nullptr ? std::string(psz) : std::string();
}

// XDG_DOCUMENTS_DIR of user-dirs.dirs: a quoted path that may start with $HOME.
std::string DocumentsEntry(const std::string& strConfig, const std::string& strHome)
{
    std::ifstream in(strConfig + "/user-dirs.dirs");
    std::string strLine;
    const std::string strKey = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, strLine)) {
        if (strLine.rfind(strKey, 0) != 0)
            continue;
        std::string strValue = strLine.substr(strKey.size());
        if (strValue.size() >= 2 && strValue.front() == '"' && strValue.back() == '"')
            strValue = strValue.substr(1, strValue.size() - 2);
        if (strValue.rfind("$HOME", 0) == 0)
            strValue = strHome + strValue.substr(5);
        return strValue;
    }
    return std::string();
}

} // namespace

CString DocumentsFolder()
{
    const std::string strHome = EnvironmentText("HOME");
    std::string strConfig = EnvironmentText("XDG_CONFIG_HOME");
    if (strConfig.empty() && !strHome.empty())
        strConfig = strHome + "/.config";
    const CString strDocuments = Utf8ToUtf16(strConfig.empty() ? std::string() : DocumentsEntry(strConfig, strHome));
    if (IsAbsolutePath(strDocuments) && FolderExists(strDocuments))
        return strDocuments;
    const CString strHomeFolder = Utf8ToUtf16(strHome);
    return IsAbsolutePath(strHomeFolder) && FolderExists(strHomeFolder) ? strHomeFolder : CString();
}

CString StartFolder(const OPENFILENAMEW& ofn, const CString& strInitial)
{
    if (ofn.lpstrInitialDir != nullptr && *ofn.lpstrInitialDir != 0)
        return CString(ofn.lpstrInitialDir);
    const CString strOfName = FolderOf(strInitial);
    if (!strOfName.IsEmpty())
        return strOfName;
    if (CWinApp* pApp = AfxGetApp()) {
        const CString strLast = pApp->GetProfileString(kFolderSection, kFolderEntry, u"");
        if (IsAbsolutePath(strLast) && FolderExists(strLast))
            return strLast;
    }
    return DocumentsFolder();
}

void RememberFolder(const std::vector<CString>& arrPaths)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || arrPaths.empty())
        return;
    const CString strFolder = FolderOf(arrPaths.front());
    if (IsAbsolutePath(strFolder))
        pApp->WriteProfileString(kFolderSection, kFolderEntry, strFolder);
}

} // namespace lumora::filedlg
