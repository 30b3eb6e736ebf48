#pragma once
// What kind of file a path names, for callers that must not hand a program to the desktop.

#include "platform/base/WinTypes.h"

namespace lumora {

// A regular file that the system would run: any of its execute permissions is set.
BOOL IsExecutableFile(LPCWSTR pszPath);
// The name ends in an extension of programs or scripts (".exe", ".sh", ".py", ...), whatever
// the file's permissions are: such a file runs when the desktop opens it.
BOOL HasProgramExtension(LPCWSTR pszPath);

} // namespace lumora
