#include "platform/ui/SingleInstance.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/base/Path.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace lumora {

namespace {

constexpr UINT kMsgDeliverRequests = WM_APP + 0x3436;
constexpr int kConnectAttempts = 50;
constexpr int kConnectPauseMs = 100;
constexpr int kReadTimeoutMs = 2000;
constexpr char kAccepted = 'A';
constexpr char kRefused = 'R';
const WCHAR* const kServiceClass = u"LumoraSingleInstance";

void CloseInstanceDescriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool SetInstanceSocketTimeouts(int fd, int nMilliseconds)
{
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

bool FillInstanceAddress(const std::string& strPath, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (strPath.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, strPath.c_str(), strPath.size() + 1);
    return true;
}

bool SendAllToInstance(int fd, const unsigned char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t nSent = ::send(fd, p, n, MSG_NOSIGNAL);
        if (nSent < 0 && errno == EINTR)
            continue;
        if (nSent <= 0)
            return false;
        p += nSent;
        n -= static_cast<std::size_t>(nSent);
    }
    return true;
}

// Reads one message: the sender shuts its side down after it. Stops one byte past the
// largest message, which is then no message.
std::vector<unsigned char> ReceiveHandOverBytes(int fd)
{
    std::vector<unsigned char> arr;
    unsigned char buffer[256];
    while (arr.size() <= kHandOverMaxBytes) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        arr.insert(arr.end(), buffer, buffer + n);
    }
    return arr;
}

LRESULT ServiceWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == kMsgDeliverRequests) {
        auto* pService = reinterpret_cast<CSingleInstance*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (pService != nullptr)
            (void)pService->DeliverPendingRequests();
        return 0;
    }
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

HWND CreateServiceWindow(CSingleInstance* pService)
{
    WNDCLASSW wc{};
    if (!GetClassInfoW(nullptr, kServiceClass, &wc)) {
        wc.lpfnWndProc = ServiceWndProc;
        wc.lpszClassName = kServiceClass;
        (void)RegisterClassW(&wc);
    }
    HWND hWnd = CreateWindowExW(0, kServiceClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (hWnd != nullptr)
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pService));
    return hWnd;
}

// The counter file holds the start counter as decimal text; every change is made under its lock.
class CCounterFile {
public:
    explicit CCounterFile(const std::string& strPath)
    {
        m_fd = ::open(strPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0)
            CloseInstanceDescriptor(m_fd);
    }
    ~CCounterFile() { CloseInstanceDescriptor(m_fd); }
    CCounterFile(const CCounterFile&) = delete;
    CCounterFile& operator=(const CCounterFile&) = delete;

    int Read() const
    {
        char sz[16] = {};
        if (m_fd < 0 || ::pread(m_fd, sz, sizeof(sz) - 1, 0) <= 0)
            return 1;
        const int n = std::atoi(sz);
        return n > 0 ? n : 1;
    }
    void Write(int n) const
    {
        if (m_fd < 0)
            return;
        char sz[16];
        const int nLength = std::snprintf(sz, sizeof(sz), "%d", n);
        if (::ftruncate(m_fd, 0) == 0)
            (void)::pwrite(m_fd, sz, static_cast<std::size_t>(nLength), 0);
    }

private:
    int m_fd = -1;
};

} // namespace

std::string SingleInstanceFolder(const std::string& strName)
{
    const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
    if (pszRuntime != nullptr && pszRuntime[0] == '/')
        return std::string(pszRuntime) + "/" + strName;
    return NativePath(TempFolder()) + "/" + strName + "-" + std::to_string(::getuid());
}

CSingleInstance::CSingleInstance(std::string strName) : m_strName(std::move(strName)) {}

CSingleInstance::~CSingleInstance()
{
    if (m_listener.joinable()) {
        const char chStop = 0;
        (void)!::write(m_fdWake[1], &chStop, 1);
        m_listener.join();
    }
    CloseInstanceDescriptor(m_fdWake[0]);
    CloseInstanceDescriptor(m_fdWake[1]);
    if (m_fdListen >= 0) {
        CloseInstanceDescriptor(m_fdListen);
        ::unlink(SocketPath().c_str());
    }
    if (m_hWndService != nullptr && IsWindow(m_hWndService))
        DestroyWindow(m_hWndService);
    CloseInstanceDescriptor(m_fdLock);
}

std::string CSingleInstance::SocketPath() const { return m_strFolder + "/" + m_strName + ".socket"; }

// The folder must be the user's own and closed to everyone else; one made here is.
bool CSingleInstance::PrepareFolder()
{
    m_strFolder = SingleInstanceFolder(m_strName);
    if (::mkdir(m_strFolder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(m_strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 0777) == 0700 || ::chmod(m_strFolder.c_str(), 0700) == 0;
}

InstanceRole CSingleInstance::Acquire()
{
    if (m_role != InstanceRole::Alone || m_fdLock >= 0)
        return m_role;
    if (!PrepareFolder())
        return m_role = InstanceRole::Alone;
    const std::string strLock = m_strFolder + "/" + m_strName + ".lock";
    m_fdLock = ::open(strLock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fdLock < 0)
        return m_role = InstanceRole::Alone;
    if (::flock(m_fdLock, LOCK_EX | LOCK_NB) != 0) {
        CloseInstanceDescriptor(m_fdLock);
        return m_role = errno == EWOULDBLOCK ? InstanceRole::Second : InstanceRole::Alone;
    }
    ResetStartCounter();
    if (!Listen()) {
        CloseInstanceDescriptor(m_fdLock);
        return m_role = InstanceRole::Alone;
    }
    return m_role = InstanceRole::First;
}

// Only the lock holder gets here, so a socket file left behind belongs to a holder that died.
bool CSingleInstance::Listen()
{
    sockaddr_un address{};
    const std::string strSocket = SocketPath();
    if (!FillInstanceAddress(strSocket, address))
        return false;
    ::unlink(strSocket.c_str());
    m_fdListen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fdListen < 0)
        return false;
    const mode_t nOldMask = ::umask(077);
    const bool bBound = ::bind(m_fdListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(nOldMask);
    if (!bBound || ::listen(m_fdListen, 8) != 0 || ::pipe2(m_fdWake, O_CLOEXEC) != 0) {
        CloseInstanceDescriptor(m_fdListen);
        return false;
    }
    m_hWndService = CreateServiceWindow(this);
    m_listener = std::thread([this] { ListenLoop(); });
    return true;
}

void CSingleInstance::ListenLoop()
{
    for (;;) {
        pollfd fds[2] = {{m_fdListen, POLLIN, 0}, {m_fdWake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int fd = ::accept4(m_fdListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ServeConnection(fd);
        ::close(fd);
    }
}

// Another user's process, or anything but one well-formed message, is dropped.
void CSingleInstance::ServeConnection(int fd)
{
    if (!SetInstanceSocketTimeouts(fd, kReadTimeoutMs) || !PeerIsSameUser(fd))
        return;
    const std::vector<unsigned char> arrBytes = ReceiveHandOverBytes(fd);
    HandOverRequest request;
    if (!ParseHandOverMessage(arrBytes.data(), arrBytes.size(), request)) {
        const char chAnswer = kRefused;
        (void)SendAllToInstance(fd, reinterpret_cast<const unsigned char*>(&chAnswer), 1);
        return;
    }
    HWND hWndService = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queRequests.push_back(request);
        hWndService = m_hWndService;
    }
    if (hWndService != nullptr)
        PostMessageW(hWndService, kMsgDeliverRequests, 0, 0);
    const char chAnswer = kAccepted;
    (void)SendAllToInstance(fd, reinterpret_cast<const unsigned char*>(&chAnswer), 1);
}

void CSingleInstance::SetTargetWindow(HWND hWnd) { m_hWndTarget = hWnd; }

int CSingleInstance::DeliverPendingRequests()
{
    int nDelivered = 0;
    for (;;) {
        HandOverRequest request;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queRequests.empty())
                break;
            request = m_queRequests.front();
            m_queRequests.pop_front();
        }
        if (m_hWndTarget == nullptr || !IsWindow(m_hWndTarget))
            continue;
        Dispatch(request);
        ++nDelivered;
    }
    return nDelivered;
}

void CSingleInstance::Dispatch(const HandOverRequest& request)
{
    HWND hWnd = m_hWndTarget;
    if (IsIconic(hWnd))
        ShowWindow(hWnd, SW_RESTORE);
    SetActiveWindow(hWnd);
    SetForegroundWindow(hWnd);
    if (request.kind == HandOverKind::New) {
        SendMessageW(hWnd, WM_COMMAND, kHandOverNewCommand, 0);
        return;
    }
    COPYDATASTRUCT data{};
    data.dwData = kHandOverCopyDataTag;
    data.cbData = static_cast<DWORD>(request.strPath.GetLength() * sizeof(WCHAR));
    data.lpData = const_cast<WCHAR*>(request.strPath.GetString());
    SendMessageW(hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    if (IsWindow(hWnd))
        SendMessageW(hWnd, WM_COMMAND, kHandOverOpenCommand, 0);
}

HandOverResult CSingleInstance::HandOver(const HandOverRequest& request)
{
    std::vector<unsigned char> arrBytes;
    if (!FormatHandOverMessage(request, arrBytes))
        return HandOverResult::Refused;
    if (m_strFolder.empty() && !PrepareFolder())
        return HandOverResult::Failed;
    sockaddr_un address{};
    if (!FillInstanceAddress(SocketPath(), address))
        return HandOverResult::Failed;
    // The first instance may still be on its way to listening.
    for (int nAttempt = 0; nAttempt < kConnectAttempts; ++nAttempt) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return HandOverResult::Failed;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            CloseInstanceDescriptor(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(kConnectPauseMs));
            continue;
        }
        HandOverResult result = HandOverResult::Failed;
        char chAnswer = 0;
        if (SetInstanceSocketTimeouts(fd, kReadTimeoutMs) && PeerIsSameUser(fd) && SendAllToInstance(fd, arrBytes.data(), arrBytes.size()) &&
            ::shutdown(fd, SHUT_WR) == 0 && ::recv(fd, &chAnswer, 1, 0) == 1)
            result = chAnswer == kAccepted ? HandOverResult::Accepted : HandOverResult::Refused;
        CloseInstanceDescriptor(fd);
        return result;
    }
    return HandOverResult::Failed;
}

int CSingleInstance::GetStartCounter() const { return CCounterFile(m_strFolder + "/" + m_strName + ".count").Read(); }

void CSingleInstance::RaiseStartCounter()
{
    const CCounterFile file(m_strFolder + "/" + m_strName + ".count");
    file.Write(file.Read() + 1);
}

void CSingleInstance::ResetStartCounter() { CCounterFile(m_strFolder + "/" + m_strName + ".count").Write(1); }

} // namespace lumora
