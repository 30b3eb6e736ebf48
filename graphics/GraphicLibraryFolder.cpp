/*
 * Chooses the graphic library's folder, where a path stored in the profile wins over the default
 * beside the program, and tries to create it when it is missing. The path is returned even if that
 * fails, so callers can't take the folder's existence for granted.
 */
#include "graphics/GraphicLibraryFolder.h"

#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/base/System.h"
#include "platform/base/WinAppProfile.h"

namespace graphic_library_folder {

constexpr const WCHAR* kDefaultFolderName = u"QXGLIB";

void RemoveTrailingSeparators(CString& strPath)
{
    while (strPath.GetLength() > 1 && lumora::IsPathSeparator(strPath[strPath.GetLength() - 1]))
        strPath.Delete(strPath.GetLength() - 1);
}

} // namespace graphic_library_folder

CString GetGraphicLibraryFolder(CWinAppProfile* pProfile)
{
    using namespace graphic_library_folder;
    CString strFolder = lumora::ProgramFolder();
    RemoveTrailingSeparators(strFolder);
    strFolder += u"\\";
    strFolder += kDefaultFolderName;
    if (pProfile != nullptr) {
        const CString strStored = pProfile->GetProfileString(kLibrarySettingsSection, kLibraryPathEntry);
        if (!strStored.IsEmpty())
            strFolder = strStored;
    }
    RemoveTrailingSeparators(strFolder);
    if (!PathIsDirectoryW(strFolder)) {
        const int nResult = SHCreateDirectoryExW(nullptr, strFolder, nullptr);
        // A folder that was already there skips this block, so the profile is written only after a
        // creation attempt that left the folder in place.
        if ((nResult == 0 || nResult == static_cast<int>(ERROR_ALREADY_EXISTS)) && pProfile != nullptr)
            pProfile->WriteProfileString(kLibrarySettingsSection, kLibraryPathEntry, strFolder);
    }
    return strFolder;
}
