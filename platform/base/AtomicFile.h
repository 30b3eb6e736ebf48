#pragma once
// A file written under a fresh name beside its target and moved over the target only when it
// is complete and on disk, so that a failure at any point leaves the previous file whole.
// Every save writes its new file under one rule: the name is a save file's
// (platform/base/SaveTempFiles.h), made with the mode the finished file will have, and the
// leftovers of writers that died in that folder are removed before the new one is made.

#include <cstddef>
#include <string>

namespace lumora {

enum class AtomicFileKind {
    // A file of the user's: an existing target keeps its mode and owner, a new one gets the
    // mode of a plain new file; a symbolic link is saved through, to the file it names, and a
    // file with several hard links is rewritten in place once the new version is whole.
    Plain,
    // A file only its owner may read or write (mode 0600); a symbolic link in its place is
    // replaced, never followed.
    Private,
};

class CAtomicFile {
public:
    // strTarget is a native (UTF-8) path.
    explicit CAtomicFile(std::string strTarget, AtomicFileKind kind = AtomicFileKind::Plain);
    ~CAtomicFile();  // discards the new file unless it was committed
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the new file exclusively beside the target (beside the file a link names).
    [[nodiscard]] bool Open();
    bool IsOpen() const { return m_fd >= 0; }
    // Writes everything or fails; after a failure Commit fails too.
    [[nodiscard]] bool Write(const void* pData, std::size_t nBytes);
    // Syncs, closes and renames over the target, then syncs the folder.
    [[nodiscard]] bool Commit();
    void Discard();
    // The errno value of the first failure (ENOSPC, EACCES, ENOENT, ...); 0 while none.
    int GetError() const { return m_nError; }

private:
    void Fail(int nError);
    void TakeTargetIdentity(int fd);
    bool CommitInPlace();

    std::string m_strTarget;
    AtomicFileKind m_kind;
    std::string m_strTemp;
    int m_fd = -1;
    bool m_bFailed = false;
    int m_nError = 0;
    // The target's inode while other hard links share it; 0 otherwise.
    unsigned long long m_nLinkedInode = 0;
};

// The whole job in one call; pnError, when given, receives the errno value of a failure.
[[nodiscard]] bool WriteFileAtomically(const std::string& strTarget, const void* pData, std::size_t nBytes,
                                       int* pnError = nullptr);

// Writes all bytes to a descriptor, retrying after interruptions.
[[nodiscard]] bool WriteAllToDescriptor(int fd, const void* pData, std::size_t nBytes);

// Why a user's file may not be replaced by a save: ELOOP for a path whose links go round in a
// loop, EACCES for a file the user may not write or that has no write
// permission at all; 0 when it may (or names nothing yet).
int PlainTargetRefusal(const std::string& strTarget);

// The file a path finally names after following symbolic links (the path itself when it is
// none, or names nothing yet); relative link contents count from the link's folder.
std::string ResolveLinkedTarget(const std::string& strPath);

}  // namespace lumora
