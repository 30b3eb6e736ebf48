/*
 * Reads a file's identity with one stat call; an empty path or failed stat returns the defaults,
 * so two missing files compare equal.
 */
#include "platform/base/FileIdentity.h"

#include <sys/stat.h>

namespace lumora {

FileIdentity FileIdentityOf(const std::string& strPath)
{
    FileIdentity identity;
    struct stat st;
    if (strPath.empty() || ::stat(strPath.c_str(), &st) != 0)
        return identity;
    identity.bExists = true;
    identity.nDevice = static_cast<std::uint64_t>(st.st_dev);
    identity.nInode = static_cast<std::uint64_t>(st.st_ino);
    identity.nSize = static_cast<std::int64_t>(st.st_size);
    // 1 s plus 5 ns gives 1000000005.
    identity.nModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return identity;
}

}  // namespace lumora
