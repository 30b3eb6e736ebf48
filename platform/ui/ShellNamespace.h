#pragma once
// The places of the shell's namespace on this system: the top folder (the desktop), the
// mount points that stand in for drives, and the folder of the user's Internet favourites
// (".url" files). Each is a full path; nothing here changes the current folder.

#include <vector>

#include "platform/base/String.h"

// The desktop folder, the top of the namespace; "/" without a home folder.
CString GetShellRootFolder();
// The drives: the root first, then the volumes mounted for the user under /media, /mnt and
// /run/media, in the order the system lists its mounts.
std::vector<CString> GetShellDrives();
// <user data>/Favorites ($XDG_DATA_HOME, else ~/.local/share); it need not exist.
CString GetShellFavoritesFolder();
