/*
 * Hands a later start's request to the first instance and keeps the start counter that the
 * instances share in a file. HandOver connects to the socket, sends one message, closes its
 * sending side and waits for a one-byte answer. The counter methods each open the file anew and
 * hold its lock until their CCounterFile is destroyed.
 */
#include "platform/ui/SingleInstance.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/ui/SingleInstanceSocket.h"

namespace lumora {

namespace {

using namespace instancesocket;

// With the pause of 100 ms, 50 failed attempts make up about five seconds before HandOver gives
// up.
constexpr int kConnectAttempts = 50;
constexpr int kConnectPauseMs = 100;

// The counter file holds the start counter as decimal text; every change is made under its lock.
class CCounterFile {
public:
    explicit CCounterFile(const std::string& strPath)
    {
        m_fd = ::open(strPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Waits for another holder to finish. If locking fails the file is closed, so Read then
        // gives 1 and Write does nothing.
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0)
            CloseInstanceDescriptor(m_fd);
    }
    ~CCounterFile() { CloseInstanceDescriptor(m_fd); }
    CCounterFile(const CCounterFile&) = delete;
    CCounterFile& operator=(const CCounterFile&) = delete;

    int Read() const
    {
        char sz[16] = {};
        // Reading at most 15 bytes keeps the last one zero, so atoi finds an end.
        if (m_fd < 0 || ::pread(m_fd, sz, sizeof(sz) - 1, 0) <= 0)
            return 1;
        const int n = std::atoi(sz);
        // Text that is no number, zero or a negative value counts as 1.
        return n > 0 ? n : 1;
    }
    void Write(int n) const
    {
        if (m_fd < 0)
            return;
        char sz[16];
        const int nLength = std::snprintf(sz, sizeof(sz), "%d", n);
        // Emptied first so no old digits remain: writing "1" over "12" would otherwise still read
        // as 12.
        if (::ftruncate(m_fd, 0) == 0)
            (void)::pwrite(m_fd, sz, static_cast<std::size_t>(nLength), 0);
    }

private:
    int m_fd = -1;
};


} // namespace

HandOverResult CSingleInstance::HandOver(const HandOverRequest& request)
{
    std::vector<unsigned char> arrBytes;
    if (!FormatHandOverMessage(request, arrBytes))
        return HandOverResult::Refused;
    if (m_strFolder.empty() && !PrepareFolder())
        return HandOverResult::Failed;
    sockaddr_un address{};
    int fdFolder = -1;
    if (!FillInstanceAddress(m_strFolder, FileName(".socket"), address, fdFolder))
        return HandOverResult::Failed;
    // The folder's handle, when the address goes through it, lasts while connecting.
    struct CFolderHandle {
        // Held by reference and closed by the destructor, which covers each return from the loop
        // below.
        int& fd;
        ~CFolderHandle() { CloseInstanceDescriptor(fd); }
    } folder{fdFolder};
    // The first instance may still be on its way to listening.
    for (int nAttempt = 0; nAttempt < kConnectAttempts; ++nAttempt) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return HandOverResult::Failed;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            instancesocket::CloseInstanceDescriptor(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(kConnectPauseMs));
            continue;
        }
        // Once connected there is no second attempt, so a request whose answer was lost is not
        // sent twice.
        HandOverResult result = HandOverResult::Failed;
        char chAnswer = 0;
        if (SetInstanceSocketTimeouts(fd, kReadTimeoutMs) && PeerIsSameUser(fd) && SendAllToInstance(fd, arrBytes.data(), arrBytes.size()) &&
            ::shutdown(fd, SHUT_WR) == 0 && ::recv(fd, &chAnswer, 1, 0) == 1)
            result = chAnswer == kAccepted ? HandOverResult::Accepted : HandOverResult::Refused;
        instancesocket::CloseInstanceDescriptor(fd);
        return result;
    }
    return HandOverResult::Failed;
}

int CSingleInstance::GetStartCounter() const { return CCounterFile(CounterPath()).Read(); }

void CSingleInstance::RaiseStartCounter()
{
    const CCounterFile file(CounterPath());
    // Reading and writing under one lock keeps raises from getting lost: two starts that both
    // raise from 1 end at 3, not 2.
    file.Write(file.Read() + 1);
}

void CSingleInstance::ResetStartCounter() { CCounterFile(CounterPath()).Write(1); }


} // namespace lumora
