/*
 * Finds the places a folder tree starts from and gives them names and icons. The top folder comes
 * from SHGetFolderPathW and the drives from the kernel's mount table, while names and icons are
 * asked of the shell functions. An icon from GetShellLibraryIcon belongs to the caller, who can
 * pass it on to AddShellIcon to be rid of it.
 */
#include "platform/ui/ShellNamespace.h"

#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/Path.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ShellFileInfo.h"

namespace shell_namespace {

bool IsUserMount(const std::string& strMount)
{
    // The closing slash matters: "/mnt/usb" passes, but "/mnt" itself and "/mntold" do not.
    return strMount.rfind("/media/", 0) == 0 || strMount.rfind("/mnt/", 0) == 0 || strMount.rfind("/run/media/", 0) == 0;
}

} // namespace shell_namespace

CString GetShellRootFolder()
{
    WCHAR szPath[MAX_PATH] = {};
    return SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, szPath) == S_OK ? CString(szPath) : CString(u"/");
}

std::vector<CString> GetShellDrives()
{
    std::vector<CString> arrDrives{CString(u"/")};
    std::ifstream mounts("/proc/self/mounts");
    std::string strLine;
    while (std::getline(mounts, strLine)) {
        std::istringstream fields(strLine);
        std::string strDevice, strMount;
        // A mount line starts with the device and then the mount point; the fields after them are
        // not needed.
        fields >> strDevice >> strMount;
        if (shell_namespace::IsUserMount(strMount))
            arrDrives.push_back(Utf8ToUtf16(strMount));
    }
    return arrDrives;
}

CString GetShellFavoritesFolder()
{
    return lumora::UserDataFolder() + u"/Favorites";
}

CString GetShellDisplayName(const CString& strPath)
{
    SHFILEINFOW info{};
    if (SHGetFileInfoW(strPath, 0, &info, sizeof(info), SHGFI_DISPLAYNAME) == 0 || info.szDisplayName[0] == 0)
        return strPath;
    return CString(info.szDisplayName);
}

HICON GetShellLibraryIcon(int nIndex)
{
    HICON hIcon = nullptr;
    return ExtractIconExW(u"shell32.dll", nIndex, nullptr, &hIcon, 1) == 1 ? hIcon : nullptr;
}

int AddShellIcon(CImageList& images, HICON hIcon)
{
    if (hIcon == nullptr)
        return -1;
    const int nImage = images.Add(hIcon);
    // The icon is destroyed even when Add fails, so the caller must not use hIcon again either
    // way.
    DestroyIcon(hIcon);
    return nImage;
}
