#pragma once
// Which processes have a file mapped (a program or library they run, or any file they map),
// and a wait for processes to end that needs no right to signal them; and the kilobyte text of
// the shell's file lists.

#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

namespace lumora {

struct ProcessUse {
    DWORD nProcessId = 0;
    std::string strName;  // the process's own name (its command name)
};

// The processes (at most nMaxProcesses, in process-id order) that map any of the files given
// by their native paths. Processes whose mappings cannot be read are skipped.
std::vector<ProcessUse> FindProcessesMapping(const std::vector<std::string>& arrNativePaths, size_t nMaxProcesses = 1024);

// Waits until every process of the list has ended or nTimeoutMs has passed; true when all have
// ended. Nothing is sent to the processes.
bool WaitForProcessesToEnd(const std::vector<DWORD>& arrProcessIds, DWORD nTimeoutMs);

} // namespace lumora

// The size in kilobytes, rounded up, with thousands separators: "0 KB", "1 KB", "1,024 KB".
// Returns pszBuffer, or null when nBufferSize cannot hold the text.
LPWSTR StrFormatKBSizeW(LONGLONG qdw, LPWSTR pszBuffer, UINT nBufferSize);
#define StrFormatKBSize StrFormatKBSizeW
