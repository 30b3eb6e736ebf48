#pragma once
// A file written under a fresh name beside its target and moved over the target only when it
// is complete and on disk, so that a failure at any point leaves the previous file whole.

#include <cstddef>
#include <string>

namespace lumora {

class CAtomicFile {
public:
    // strTarget is a native (UTF-8) path.
    explicit CAtomicFile(std::string strTarget);
    ~CAtomicFile();  // discards the new file unless it was committed
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the new file exclusively, with the permissions a plain new file would get.
    [[nodiscard]] bool Open();
    bool IsOpen() const { return m_fd >= 0; }
    // Writes everything or fails; after a failure Commit fails too.
    [[nodiscard]] bool Write(const void* pData, std::size_t nBytes);
    // Syncs, closes and renames over the target, then syncs the folder.
    [[nodiscard]] bool Commit();
    void Discard();

private:
    std::string m_strTarget;
    std::string m_strTemp;
    int m_fd = -1;
    bool m_bFailed = false;
};

// The whole job in one call.
[[nodiscard]] bool WriteFileAtomically(const std::string& strTarget, const void* pData, std::size_t nBytes);

// Writes all bytes to a descriptor, retrying after interruptions.
[[nodiscard]] bool WriteAllToDescriptor(int fd, const void* pData, std::size_t nBytes);

}  // namespace lumora
