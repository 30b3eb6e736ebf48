#pragma once
// The update program: one process, run by the user who owns the program folder. It takes the
// signed update list from the update server, asks before it updates, and installs through the
// update dialog only files the list names whose digests match.

#include <string>
#include <vector>

#include "helpers/updater/Update.h"

namespace fenwold {

// The server Fenwold asks; releases set their own (with the key in UpdateKey.pem).
inline constexpr char kUpdateHost[] = "update.lumora.example";

// The "DstPath" switch ("/" or "-", any case) and the folder after it, trimmed of blanks and
// double quotes; the last one counts. Empty when none is given or the folder is too long.
std::string DestinationArgument(const std::vector<std::string>& arrArguments);

// The folder the single-run lock is kept in: the runtime folder when it is private to the user,
// else a private folder "Fenwold" of the user's data folder, made when missing; empty when
// neither can be had.
std::string PrivateLockFolder(const char* pszRuntimeFolder, const std::string& strDataFolder);

// The whole run; returns the exit code: 0 when nothing failed (updated, current, or declined).
int RunFenwold(const UpdaterSetup& setup, const std::vector<std::string>& arrArguments);

}  // namespace fenwold
