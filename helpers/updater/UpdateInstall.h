#pragma once
// Putting the verified files in place: each is checked again, copied beside its target under a
// temporary name and renamed over it, so that a running program's file is replaced whole. When
// any file fails, every file already replaced gets its old contents back.

#include <string>
#include <vector>

namespace fenwold {

struct InstallItem {
    std::string strStaged;   // the unpacked, verified file
    std::string strTarget;   // where it goes
    std::u16string strDigest;
};

enum class InstallError { None, Verify, Write };

struct InstallResult {
    InstallError error = InstallError::None;
    std::string strFailedTarget;
    bool Ok() const { return error == InstallError::None; }
};

InstallResult InstallFiles(const std::vector<InstallItem>& arrItems);

// True when no part of strRelative (below strBase) that exists is a link or a non-folder, so
// that files made there stay below strBase.
bool StaysBelow(const std::string& strBase, const std::string& strRelativeFolder);

}  // namespace fenwold
