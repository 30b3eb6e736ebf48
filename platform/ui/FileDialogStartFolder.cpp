// Where a file dialog opens: the folder of the name it is given, else the folder the user last
// chose a file in (kept in the profile), else the user's documents folder.
#include <cstdlib>
#include <string>

#include "platform/ui/FileDialogSession.h"
#include "platform/ui/ShellFileInfo.h"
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

} // namespace

CString DocumentsFolder()
{
    const std::string strHome = EnvironmentText("HOME");
    const CString strDocuments = GetXdgUserDir("XDG_DOCUMENTS_DIR");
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
