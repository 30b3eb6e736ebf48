#pragma once
// The places of the shell's namespace on this system: the top folder (the desktop), the
// mount points that stand in for drives, and the folder of the user's Internet favourites
// (".url" files). Each is a full path; nothing here changes the current folder.

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CImageList;

// The desktop folder, the top of the namespace; "/" without a home folder.
CString GetShellRootFolder();
// The drives: the root first, then the volumes mounted for the user under /media, /mnt and
// /run/media, in the order the system lists its mounts.
std::vector<CString> GetShellDrives();
// <user data>/Favorites ($XDG_DATA_HOME, else ~/.local/share); it need not exist.
CString GetShellFavoritesFolder();

// The shell's display name of a path; the path itself when the shell has none.
CString GetShellDisplayName(const CString& strPath);
// The small icon of "shell32.dll" at that index (the caller destroys it), or null.
HICON GetShellLibraryIcon(int nIndex);
// Adds the icon to the list and destroys it; the index it took, or -1 (also for no icon).
int AddShellIcon(CImageList& images, HICON hIcon);
