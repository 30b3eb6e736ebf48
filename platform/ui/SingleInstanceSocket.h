#pragma once
// The socket work both sides of the single-instance service share.

#include <cstddef>
#include <string>
#include <vector>

struct sockaddr_un;

namespace lumora::instancesocket {

constexpr int kReadTimeoutMs = 2000;
constexpr char kAccepted = 'A';
constexpr char kRefused = 'R';

void CloseInstanceDescriptor(int& fd);
bool SetInstanceSocketTimeouts(int fd, int nMilliseconds);
// Whether the process at the other end runs under this process's user.
bool PeerIsSameUser(int fd);
// The socket's address: its path when it fits the address, else the same file reached through
// a handle on its folder (fdFolder, which the caller closes once it has bound or connected),
// whose path fits whatever the folder's depth. False, with the reason on standard error, when
// neither fits.
bool FillInstanceAddress(const std::string& strFolder, const std::string& strFile, sockaddr_un& address,
                         int& fdFolder);
bool SendAllToInstance(int fd, const unsigned char* p, std::size_t n);
// Reads one message: the sender shuts its side down after it. Stops one byte past the
// largest message, which is then no message.
std::vector<unsigned char> ReceiveHandOverBytes(int fd);

} // namespace lumora::instancesocket
