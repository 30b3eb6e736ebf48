#pragma once
// The folders the program reads and writes: its own folder, the per-user data root under the
// maker's name and the common data folder inside it. The two data folders are worked out on
// first request and kept for the run.

#include "platform/base/WinTypes.h"

constexpr int kProgramFolderChars = 260;
constexpr int kDataFolderChars = 1024;

// The folder of the running program, without a trailing separator.
LPCWSTR GetProgramFolder();
// The per-user data folder followed by "Tavrel" and a separator; the program folder when that
// folder cannot be made.
LPCWSTR GetUserDataRoot();
// The data root followed by "CommonData" and a separator.
LPCWSTR GetCommonDataFolder();
// 1 when the folder (and any missing parent) exists afterwards; 0 when it could not be made or
// a file stands in its place.
BOOL EnsureDirectory(LPCWSTR pszPath);
// Forgets the two data folders, so that the next request works them out again.
void ResetDataFolders();
