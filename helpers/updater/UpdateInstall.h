#pragma once
// Putting the verified files in place: each is checked again and copied beside its target under
// a temporary name; once every copy and a second name for every old file exist, a journal in
// the program folder lists them, the copies are renamed over their targets (so a running
// program's file is replaced whole), and the journal goes. When any file fails, every file
// already replaced gets its old contents back; a run killed on the way is rolled back or
// finished by the next one from the journal and the temporary names.

#include <string>
#include <vector>

namespace fenwold {

inline constexpr char kInstallJournal[] = ".fenwold-install";

struct InstallItem {
    std::string strStaged;   // the unpacked, verified file
    std::string strTarget;   // where it goes
    std::u16string strDigest;
};

// Refused: a target that is not a regular file (a link, a folder) is never written through.
enum class InstallError { None, Verify, Write, Refused };

struct InstallResult {
    InstallError error = InstallError::None;
    std::string strFailedTarget;
    bool Ok() const { return error == InstallError::None; }
};

// strJournal: the journal's path, in the folder the targets lie below.
InstallResult InstallFiles(const std::vector<InstallItem>& arrItems, const std::string& strJournal);

// Rolls back the install a journal in strDestination lists, then removes every temporary name
// an install left below strDestination. True when nothing was left or all of it was mended.
bool RecoverInstall(const std::string& strDestination);

// True when no part of strRelative (below strBase) that exists is a link or a non-folder, so
// that files made there stay below strBase.
bool StaysBelow(const std::string& strBase, const std::string& strRelativeFolder);

// True when the path does not exist or is a regular file (not a link).
bool IsReplaceableTarget(const std::string& strTarget);

}  // namespace fenwold
