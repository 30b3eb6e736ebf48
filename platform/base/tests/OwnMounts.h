#pragma once
// Runs a piece of a test in a child process with a mount namespace of its own, where it may
// mount a small tmpfs (a full disk) or make one read-only, without touching the machine's
// mounts. Where the machine allows no such namespace the piece does not run and the caller
// skips with the reason.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace own_mounts {

inline bool WriteProcFile(const char* pszPath, const std::string& strText)
{
    const int fd = ::open(pszPath, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool bDone = ::write(fd, strText.data(), strText.size()) == static_cast<ssize_t>(strText.size());
    ::close(fd);
    return bDone;
}

// A namespace of the child's own; as an unprivileged user, inside a user namespace where the
// user is root. Empty when it was made, else why not.
inline std::string EnterOwnMountNamespace()
{
    const uid_t nUid = ::geteuid();
    const gid_t nGid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no mount namespace: ") + std::strerror(errno);
        (void)WriteProcFile("/proc/self/setgroups", "deny");
        if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(nUid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(nGid) + " 1"))
            return "no user mapping in the user namespace";
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mounts cannot be made private: ") + std::strerror(errno);
    return std::string();
}

// A tmpfs of nBytes at strFolder (an existing folder); empty when mounted, else why not.
inline std::string MountSmallTmpfs(const std::string& strFolder, long nBytes)
{
    const std::string strOptions = "size=" + std::to_string(nBytes) + ",mode=0755";
    if (::mount("tmpfs", strFolder.c_str(), "tmpfs", 0, strOptions.c_str()) != 0)
        return std::string("tmpfs cannot be mounted: ") + std::strerror(errno);
    return std::string();
}

// Makes the tmpfs at strFolder read-only; empty when done, else why not.
inline std::string RemountReadOnly(const std::string& strFolder)
{
    if (::mount("tmpfs", strFolder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return std::string("the tmpfs cannot be made read-only: ") + std::strerror(errno);
    return std::string();
}

// Runs fn in a child with mounts of its own and returns the text it returns; nullopt, with
// the reason in strWhy, when no such child could be made. fn reports a setup it cannot do by
// throwing the reason as a std::string.
inline std::optional<std::string> RunWithOwnMounts(const std::function<std::string()>& fn, std::string& strWhy)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        strWhy = "no pipe";
        return std::nullopt;
    }
    const pid_t nChild = ::fork();
    if (nChild < 0) {
        strWhy = "no child process";
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (nChild == 0) {
        ::close(fds[0]);
        std::string strOut;
        const std::string strFailed = EnterOwnMountNamespace();
        if (!strFailed.empty()) {
            strOut = "\x01" + strFailed;
        } else {
            try {
                strOut = fn();
            } catch (const std::string& strSetup) {
                strOut = "\x01" + strSetup;
            }
        }
        (void)!::write(fds[1], strOut.data(), strOut.size());
        ::_exit(0);  // the parent's state is the parent's to tear down
    }
    ::close(fds[1]);
    std::string strIn;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof(buffer))) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        strIn.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int nStatus = 0;
    ::waitpid(nChild, &nStatus, 0);
    if (!WIFEXITED(nStatus)) {
        strWhy.clear();
        return "child died";
    }
    if (!strIn.empty() && strIn[0] == '\x01') {
        strWhy = strIn.substr(1);
        return std::nullopt;
    }
    return strIn;
}

}  // namespace own_mounts
