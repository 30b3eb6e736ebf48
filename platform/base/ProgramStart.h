#pragma once
// Starting another program of the program folder: by argument vector, never through a shell,
// so no argument can change what runs. Only a plain file name is taken, and only a regular,
// executable file of the program folder starts. A Windows name ("Fenwold.exe") also finds the
// program's own file without the extension.

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// FALSE with the last error set when the name is refused, no such program exists or it could
// not be started. The started program runs on its own; its end is collected in the background.
[[nodiscard]] BOOL LumoraStartProgramInProgramFolder(LPCWSTR pszName, const std::vector<CString>& arrArguments,
                                                   DWORD* pdwProcessId = nullptr);
