/*
 * Creates owner-only files, replaces their content through CAtomicFile and reads files back under
 * a size limit, keeping no state between calls.
 */
#include "platform/base/PrivateFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/AtomicFile.h"

namespace lumora {

bool CreatePrivateFileExclusive(const std::string& strPath)
{
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    return ::close(fd) == 0;
}

bool WritePrivateFileAtomically(const std::string& strTarget, const void* pData, std::size_t nBytes, int* pnError)
{
    CAtomicFile file(strTarget, AtomicFileKind::Private);
    // The chain stops at the first failure, so Commit never follows a failed Write. A failure
    // without a recorded error becomes EIO, which keeps 0 for success alone.
    const bool bDone = file.Open() && file.Write(pData, nBytes) && file.Commit();
    if (pnError != nullptr)
        *pnError = bDone ? 0 : file.GetError() != 0 ? file.GetError() : EIO;
    return bDone;
}

bool ReadFileBytes(const std::string& strPath, std::size_t nMaxBytes, std::vector<unsigned char>& arrBytes)
{
    arrBytes.clear();
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    unsigned char buffer[65536];
    bool bOk = true;
    while (arrBytes.size() < nMaxBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        // Bytes read before the failure stay in arrBytes, so callers must test the result.
        if (n < 0)
            bOk = false;
        if (n <= 0)
            break;
        // A longer file is cut and still gives true: with a limit of 100000, full reads keep 65536
        // and then 34464 bytes.
        const std::size_t nTake = std::min<std::size_t>(static_cast<std::size_t>(n), nMaxBytes - arrBytes.size());
        arrBytes.insert(arrBytes.end(), buffer, buffer + nTake);
    }
    ::close(fd);
    return bOk;
}

}  // namespace lumora
