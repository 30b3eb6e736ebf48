/*
 * Wraps the Unix-domain socket calls that the two ends of a hand-over need: building an address,
 * limiting waits, checking the peer's user and moving whole messages. Nothing is kept between
 * calls, and the caller owns the descriptors. Failure is told by a false return, except that a
 * receive just ends with the bytes it has.
 */
#include "platform/ui/SingleInstanceSocket.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/ui/HandOverMessage.h"

namespace lumora::instancesocket {

// Takes the descriptor by reference and leaves it at -1, so a second call closes nothing.
void CloseInstanceDescriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool SetInstanceSocketTimeouts(int fd, int nMilliseconds)
{
    // Splits the time into seconds and microseconds: 2500 ms becomes 2 s and 500000 us.
    timeval tv{nMilliseconds / 1000, (nMilliseconds % 1000) * 1000};
    return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv)) == 0 &&
           ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv)) == 0;
}

bool PeerIsSameUser(int fd)
{
    ucred cred{};
    socklen_t nLength = sizeof(cred);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &nLength) == 0 && cred.uid == ::getuid();
}

namespace {

bool FillAddressPath(const std::string& strPath, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // A path exactly as long as sun_path is refused too, since the terminating null needs a byte.
    if (strPath.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, strPath.c_str(), strPath.size() + 1);
    return true;
}

} // namespace

bool FillInstanceAddress(const std::string& strFolder, const std::string& strFile, sockaddr_un& address,
                         int& fdFolder)
{
    fdFolder = -1;
    const std::string strPath = strFolder + "/" + strFile;
    if (FillAddressPath(strPath, address))
        return true;
    fdFolder = ::open(strFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The /proc path resolves only while fdFolder is open, so on success the handle goes to the
    // caller still open.
    if (fdFolder >= 0 && FillAddressPath("/proc/self/fd/" + std::to_string(fdFolder) + "/" + strFile, address))
        return true;
    CloseInstanceDescriptor(fdFolder);
    std::fprintf(stderr, "Lumora: the single-instance socket path is too long for a socket address (%zu bytes, at most %zu): %s\n",
                 strPath.size(), sizeof(address.sun_path) - 1, strPath.c_str());
    return false;
}

bool SendAllToInstance(int fd, const unsigned char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t nSent = ::send(fd, p, n, MSG_NOSIGNAL);
        if (nSent < 0 && errno == EINTR)
            continue;
        if (nSent <= 0)
            return false;
        // send may take only part of the data; the rest goes out in the next round.
        p += nSent;
        n -= static_cast<std::size_t>(nSent);
    }
    return true;
}

std::vector<unsigned char> ReceiveHandOverBytes(int fd)
{
    std::vector<unsigned char> arr;
    unsigned char buffer[256];
    while (arr.size() <= kHandOverMaxBytes) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the peer has shut down its side; an error or a timeout ends the reading too.
        if (n <= 0)
            break;
        arr.insert(arr.end(), buffer, buffer + n);
    }
    return arr;
}

} // namespace lumora::instancesocket
