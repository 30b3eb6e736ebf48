/*
 * Decides by an flock whether this start is the first, and lets the first one receive requests
 * from later starts. Acquire takes the lock, resets the counter, binds the socket and starts a
 * listener thread. That thread only checks and queues requests, then posts a message to a hidden
 * window, so the target window is touched on the thread that pumps messages. m_mutex guards the
 * queue between the two threads. SetTargetWindow has to name a live window before delivery, or the
 * requests are dropped.
 */
#include "platform/ui/SingleInstance.h"

#include <cctype>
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
#include "platform/ui/SingleInstanceSocket.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace lumora {

namespace {

using namespace instancesocket;

// Posted by the listener thread to the service window; it carries no data, as the requests wait in
// the queue.
constexpr UINT kMsgDeliverRequests = WM_APP + 0x3436;
// Opens of a lock file that its holder removed at once, before the start gives up.
constexpr int kLockTries = 8;
const WCHAR* const kServiceClass = u"LumoraSingleInstance";

LRESULT ServiceWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == kMsgDeliverRequests) {
        auto* pService = reinterpret_cast<CSingleInstance*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        // The pointer is still null for messages that arrive while the window is being created.
        if (pService != nullptr)
            (void)pService->DeliverPendingRequests();
        return 0;
    }
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

HWND CreateServiceWindow(CSingleInstance* pService)
{
    WNDCLASSW wc{};
    // The class is registered once per process, so a second CSingleInstance finds it already
    // there.
    if (!GetClassInfoW(nullptr, kServiceClass, &wc)) {
        wc.lpfnWndProc = ServiceWndProc;
        wc.lpszClassName = kServiceClass;
        (void)RegisterClassW(&wc);
    }
    // The window has no size and is never shown; it exists to receive posted messages.
    HWND hWnd = CreateWindowExW(0, kServiceClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (hWnd != nullptr)
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pService));
    return hWnd;
}


} // namespace


std::string SingleInstanceFolder(const std::string& strName)
{
    const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
    // A relative value is ignored like a missing one. The temp folder may be shared between users,
    // hence the user id in that name.
    if (pszRuntime != nullptr && pszRuntime[0] == '/')
        return std::string(pszRuntime) + "/" + strName;
    return NativePath(TempFolder()) + "/" + strName + "-" + std::to_string(::getuid());
}

std::string SingleInstanceDisplayKey()
{
    const char* pszDisplay = std::getenv("DISPLAY");
    std::string strDisplay = pszDisplay != nullptr ? pszDisplay : "";
    // The screen after the display's number is the same display.
    const std::size_t nColon = strDisplay.rfind(':');
    if (nColon != std::string::npos) {
        // Searching from the last colon keeps the dots of a host name: "a.host:1.0" loses ".0" and
        // ends as "a.host_1".
        const std::size_t nDot = strDisplay.find('.', nColon);
        if (nDot != std::string::npos)
            strDisplay.erase(nDot);
        if (nColon == 0)
            strDisplay.erase(0, 1);
    }
    // A "/" in the display's name would otherwise point the files into another folder.
    for (char& ch : strDisplay)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-')
            ch = '_';
    return strDisplay;
}

CSingleInstance::CSingleInstance(std::string strName) : m_strName(std::move(strName))
{
    const std::string strDisplay = SingleInstanceDisplayKey();
    m_strFileStem = strDisplay.empty() ? m_strName : m_strName + "-" + strDisplay;
}

// The order matters: the listener is stopped and joined before its descriptors are closed and the
// service window is destroyed, so it can neither poll a closed descriptor nor post to a dead
// window. The lock goes after the socket, so no other start can bind the path while it is still
// being removed.
CSingleInstance::~CSingleInstance()
{
    if (m_listener.joinable()) {
        // One byte in the pipe wakes the listener's poll, which otherwise waits without a time
        // limit.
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
    if (m_role == InstanceRole::First)
        RemoveHolderFiles();
    CloseInstanceDescriptor(m_fdLock);
}

std::string CSingleInstance::FileName(const char* pszSuffix) const { return m_strFileStem + pszSuffix; }
std::string CSingleInstance::SocketPath() const { return m_strFolder + "/" + FileName(".socket"); }
std::string CSingleInstance::LockPath() const { return m_strFolder + "/" + FileName(".lock"); }
std::string CSingleInstance::CounterPath() const { return m_strFolder + "/" + FileName(".count"); }

// Device and inode together identify a file, so a new lock file created under the same name is
// told apart from the one held here. lstat keeps a link at that path from passing for its target.
bool CSingleInstance::IsLockFileAtItsPath() const
{
    struct stat stHeld {};
    struct stat stNamed {};
    return ::fstat(m_fdLock, &stHeld) == 0 && ::lstat(LockPath().c_str(), &stNamed) == 0 &&
           stHeld.st_dev == stNamed.st_dev && stHeld.st_ino == stNamed.st_ino;
}

// The first instance leaves nothing behind: its files go while it still holds the lock, then
// the folder if no other start has put anything there meanwhile.
void CSingleInstance::RemoveHolderFiles()
{
    ::unlink(CounterPath().c_str());
    ::unlink(LockPath().c_str());
    CloseInstanceDescriptor(m_fdLock);
    ::rmdir(m_strFolder.c_str());
}

// The folder must be the user's own and closed to everyone else; one made here is.
bool CSingleInstance::PrepareFolder()
{
    m_strFolder = SingleInstanceFolder(m_strName);
    if (::mkdir(m_strFolder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    // lstat does not follow links, so a link placed at this path is refused even when it leads to
    // a folder of the user's.
    if (::lstat(m_strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // An own folder with wider access is narrowed rather than refused.
    return (st.st_mode & 0777) == 0700 || ::chmod(m_strFolder.c_str(), 0700) == 0;
}

InstanceRole CSingleInstance::Acquire()
{
    // A decided First or Second stays as it is; only a start that ended as Alone without a lock
    // may try again.
    if (m_role != InstanceRole::Alone || m_fdLock >= 0)
        return m_role;
    // A holder that ends removes its lock file (and the folder, when empty) while it still
    // holds the lock, so a lock taken on a file no longer at its path is tried again.
    for (int nTry = 0; m_fdLock < 0; ++nTry) {
        if (nTry == kLockTries || !PrepareFolder())
            return m_role = InstanceRole::Alone;
        m_fdLock = ::open(LockPath().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fdLock < 0) {
            if (errno == ENOENT)  // the folder went between its check and the open
                continue;
            return m_role = InstanceRole::Alone;
        }
        // LOCK_NB returns at once instead of waiting for the holder to end. Only EWOULDBLOCK means
        // that another start holds the lock; other errors give Alone.
        if (::flock(m_fdLock, LOCK_EX | LOCK_NB) != 0) {
            // Kept because closing the descriptor may change errno.
            const int nError = errno;
            CloseInstanceDescriptor(m_fdLock);
            return m_role = nError == EWOULDBLOCK ? InstanceRole::Second : InstanceRole::Alone;
        }
        // Without this check two starts could both be first: one locks the file its old holder has
        // just unlinked, while another creates and locks a new file at the same path. Closing has
        // to leave m_fdLock negative for the loop to go round again.
        if (!IsLockFileAtItsPath())
            CloseInstanceDescriptor(m_fdLock);
    }
    // Done under the lock, so a count left by a holder that died does not carry over.
    ResetStartCounter();
    if (!Listen()) {
        const int nError = errno;
        std::fprintf(stderr, "Lumora: cannot listen on %s (%s); this start runs without handing later starts over\n",
                     SocketPath().c_str(), std::strerror(nError));
        // Letting the lock go gives a later start the chance to become first, instead of finding a
        // holder that does not listen.
        CloseInstanceDescriptor(m_fdLock);
        return m_role = InstanceRole::Alone;
    }
    return m_role = InstanceRole::First;
}

// Only the lock holder gets here, so a socket file left behind belongs to a holder that died.
bool CSingleInstance::Listen()
{
    sockaddr_un address{};
    int fdFolder = -1;
    if (!FillInstanceAddress(m_strFolder, FileName(".socket"), address, fdFolder)) {
        // Acquire prints errno after a failure, so one is set here.
        errno = ENAMETOOLONG;
        return false;
    }
    ::unlink(SocketPath().c_str());
    m_fdListen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fdListen < 0) {
        CloseInstanceDescriptor(fdFolder);
        return false;
    }
    // The mask makes the socket file accessible to its owner alone from the moment bind creates
    // it. It applies to the whole process, so it is put back at once.
    const mode_t nOldMask = ::umask(077);
    const bool bBound = ::bind(m_fdListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(nOldMask);
    // Saved across the umask and close calls, so that Acquire reports the error of bind.
    const int nBindError = errno;
    CloseInstanceDescriptor(fdFolder);
    errno = nBindError;
    if (!bBound || ::listen(m_fdListen, 8) != 0 || ::pipe2(m_fdWake, O_CLOEXEC) != 0) {
        CloseInstanceDescriptor(m_fdListen);
        return false;
    }
    // Created before the thread starts, so the listener finds the handle set, and on the thread
    // that called Acquire, which must pump messages for requests to be delivered.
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
        // Tested before the listening socket, so a stop wins over a connection that is already
        // waiting.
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
    // Connections are served one at a time, so the timeouts come first: a silent peer would
    // otherwise hold up later starts and the join in the destructor.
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
    // Posted after the mutex is released. Without a service window the request stays queued until
    // DeliverPendingRequests is called directly.
    if (hWndService != nullptr)
        PostMessageW(hWndService, kMsgDeliverRequests, 0, 0);
    // Accepted means queued, not handled: the target window may still be missing when the request
    // is delivered.
    const char chAnswer = kAccepted;
    (void)SendAllToInstance(fd, reinterpret_cast<const unsigned char*>(&chAnswer), 1);
}

// The target is not guarded by m_mutex, so it has to be set on the thread that delivers requests.
void CSingleInstance::SetTargetWindow(HWND hWnd) { m_hWndTarget = hWnd; }

int CSingleInstance::DeliverPendingRequests()
{
    int nDelivered = 0;
    for (;;) {
        HandOverRequest request;
        {
            // The lock covers only taking one request out. Dispatch runs without it, so a slow
            // command, or one that pumps messages and enters here again, does not block the
            // listener.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queRequests.empty())
                break;
            request = m_queRequests.front();
            m_queRequests.pop_front();
        }
        // The request is already out of the queue, so it is dropped here and not counted.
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
    // Only a minimised window is restored, because SW_RESTORE would also shrink a maximised one.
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
    // The size is in bytes: a path of 10 units gives 20.
    data.cbData = static_cast<DWORD>(request.strPath.GetLength() * sizeof(WCHAR));
    data.lpData = const_cast<WCHAR*>(request.strPath.GetString());
    // SendMessageW returns after the window has handled the message, so data may point into the
    // request. The path goes first because the command after it carries none.
    SendMessageW(hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    // Handling the path may have destroyed the window.
    if (IsWindow(hWnd))
        SendMessageW(hWnd, WM_COMMAND, kHandOverOpenCommand, 0);
}

} // namespace lumora
