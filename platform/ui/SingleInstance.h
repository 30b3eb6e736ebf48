#pragma once
// One running program per user and X display: the first start holds a lock file (an flock, which the kernel
// drops when the process ends, however it ends) and listens on a Unix socket; a later start
// finds the lock taken, connects and hands over "new" or "open" with a path, and ends.
// Both files live in a folder of the user's runtime folder that only the user may enter
// (mode 0700), named after the display ($DISPLAY), so that each display has its own editor;
// each side checks that the other runs under the same user. A socket left by a
// holder that died is replaced by the next first start; a first instance that ends removes
// its files and the folder.
//
// The first instance passes each request to a window it is given, on the UI thread: the window
// is restored and raised; "new" sends WM_COMMAND 57600, "open" sends WM_COPYDATA with the tag
// 35436 and the path (its units, no terminator), then WM_COMMAND 35436.

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/ui/HandOverMessage.h"
#include "platform/base/WinTypes.h"

namespace lumora {

constexpr ULONG_PTR kHandOverCopyDataTag = 35436;
constexpr UINT kHandOverOpenCommand = 35436;
constexpr UINT kHandOverNewCommand = 57600;

enum class InstanceRole { First, Second, Alone };
enum class HandOverResult { Accepted, Refused, Failed };

class CSingleInstance {
public:
    // strName names the lock and the socket in the folder (the program's name), followed by
    // the display's key when the program runs on a display.
    explicit CSingleInstance(std::string strName = "Lumora");
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Takes the lock (First, and the socket is listening), finds it taken (Second), or finds
    // no safe folder or socket to use (Alone: the program runs without the service).
    InstanceRole Acquire();
    InstanceRole GetRole() const { return m_role; }

    // The first instance: where requests go. Null drops them.
    void SetTargetWindow(HWND hWnd);
    // Handles requests that arrived (the service's window does this on its own when the UI
    // thread pumps messages). Returns how many were passed on.
    int DeliverPendingRequests();

    // The second instance: hands the request over and waits for the answer.
    HandOverResult HandOver(const HandOverRequest& request);

    // The start counter shared by all instances: 1 while none is forwarding its start.
    int GetStartCounter() const;
    void RaiseStartCounter();
    void ResetStartCounter();

    // The folder of the lock and socket, as a native path (empty before Acquire).
    const std::string& GetFolder() const { return m_strFolder; }
    std::string SocketPath() const;

private:
    bool PrepareFolder();
    std::string LockPath() const;
    // The file the lock is held on is still the one at the lock's path.
    bool IsLockFileAtItsPath() const;
    void RemoveHolderFiles();
    bool Listen();
    void ListenLoop();
    void ServeConnection(int fd);
    void Dispatch(const HandOverRequest& request);

    std::string FileName(const char* pszSuffix) const;
    std::string CounterPath() const;

    std::string m_strName;
    // The program's name and the display's key: the files' name in the folder.
    std::string m_strFileStem;
    std::string m_strFolder;
    InstanceRole m_role = InstanceRole::Alone;
    int m_fdLock = -1;
    int m_fdListen = -1;
    int m_fdWake[2] = {-1, -1};
    std::thread m_listener;
    std::mutex m_mutex;
    std::deque<HandOverRequest> m_queRequests;
    HWND m_hWndTarget = nullptr;
    HWND m_hWndService = nullptr;
};

// The folder the service uses: $XDG_RUNTIME_DIR/<name>, else <temp>/<name>-<uid>.
std::string SingleInstanceFolder(const std::string& strName);
// The key of the X display in $DISPLAY ("91" for ":91" and ":91.0", "host_10" for
// "host:10.0"), as file names may hold it; empty without a display.
std::string SingleInstanceDisplayKey();

} // namespace lumora
