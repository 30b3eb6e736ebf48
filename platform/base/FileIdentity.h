#pragma once
// What tells one version of a file from another without reading it: the file (device and
// inode), its size and its modification time. A program that saves over a file it opened
// compares the identity it took at the open with the one on disk, so that a version another
// program wrote meanwhile is not lost without a word.

#include <cstdint>
#include <string>

namespace lumora {

struct FileIdentity {
    bool bExists = false;
    std::uint64_t nDevice = 0;
    std::uint64_t nInode = 0;
    std::int64_t nSize = 0;
    std::int64_t nModifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a native path names (after following links); bExists false when
// it names none.
FileIdentity FileIdentityOf(const std::string& strPath);

}  // namespace lumora
