#include "helpers/updater/Fenwold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>

#include "helpers/updater/UpdateDlg.h"
#include "helpers/updater/UpdateInstall.h"
#include "helpers/updater/UpdateMessages.h"
#include "platform/base/MessageBox.h"

namespace fenwold {

namespace {

namespace fs = std::filesystem;

inline constexpr const WCHAR* kStrOtherFolder = u"更新程序只能更新它所在的文件夹！";

bool IsDestinationSwitch(const std::string& strArgument)
{
    if (strArgument.size() != 8 || (strArgument[0] != '/' && strArgument[0] != '-'))
        return false;
    std::string strName = strArgument.substr(1);
    std::transform(strName.begin(), strName.end(), strName.begin(), [](unsigned char c) { return std::tolower(c); });
    return strName == "dstpath";
}

std::string Trimmed(const std::string& str)
{
    const size_t nFirst = str.find_first_not_of(" \t\"");
    if (nFirst == std::string::npos)
        return {};
    return str.substr(nFirst, str.find_last_not_of(" \t\"") - nFirst + 1);
}

bool SameFolder(const std::string& a, const std::string& b)
{
    std::error_code e1, e2;
    const fs::path pa = fs::weakly_canonical(a, e1), pb = fs::weakly_canonical(b, e2);
    return !e1 && !e2 && (pa / "").lexically_normal() == (pb / "").lexically_normal();
}

enum class LockState { Held, Busy, Unavailable };

// A folder only this user can write: no link, the user's own, no write for others.
bool IsPrivateFolder(const std::string& strFolder)
{
    struct stat st {};
    return !strFolder.empty() && ::lstat(strFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// One run at a time: a lock file in the user's private folder, held while the process lives.
// Nobody else can make it first, so a lock that is held is held by another run.
class CRunLock {
public:
    explicit CRunLock(const std::string& strFolder)
    {
        if (!IsPrivateFolder(strFolder))
            return;
        const std::string strPath = (fs::path(strFolder) / ("Fenwold-" + std::to_string(::getuid()) + ".lock")).string();
        m_fd = ::open(strPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        struct stat st {};
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            return;
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            m_state = LockState::Held;
        else if (errno == EWOULDBLOCK)
            m_state = LockState::Busy;
    }
    ~CRunLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CRunLock(const CRunLock&) = delete;
    CRunLock& operator=(const CRunLock&) = delete;
    LockState State() const { return m_state; }

private:
    int m_fd = -1;
    LockState m_state = LockState::Unavailable;
};

int Tell(LPCWSTR pszText, LPCWSTR pszCaption, UINT nIcon, int nExitCode)
{
    ::MessageBoxW(nullptr, pszText, pszCaption, MB_OK | nIcon);
    return nExitCode;
}

int ExitCode(DialogOutcome outcome)
{
    switch (outcome) {
    case DialogOutcome::Installed:
    case DialogOutcome::Cancelled:
    case DialogOutcome::UpToDate:
    case DialogOutcome::Declined: return 0;
    default: return 1;
    }
}

}  // namespace

std::string DestinationArgument(const std::vector<std::string>& arrArguments)
{
    std::string strFolder;
    for (size_t i = 0; i + 1 < arrArguments.size(); ++i) {
        if (IsDestinationSwitch(arrArguments[i])) {
            const std::string strTrimmed = Trimmed(arrArguments[i + 1]);
            strFolder = strTrimmed.size() <= 259 ? strTrimmed : std::string();
            ++i;
        }
    }
    return strFolder;
}

int RunFenwold(const UpdaterSetup& setup, const std::vector<std::string>& arrArguments)
{
    const std::string strAsked = DestinationArgument(arrArguments);
    if (!strAsked.empty() && !SameFolder(strAsked, setup.strDestination))
        return Tell(kStrOtherFolder, u"Error:", MB_ICONERROR, 1);
    const CRunLock lock(setup.strLockFolder);
    if (lock.State() == LockState::Busy)
        return Tell(kStrAlreadyRunning, u"Error:", MB_ICONERROR, 0);
    if (lock.State() == LockState::Unavailable)
        return Tell(kStrLockUnavailable, u"Error:", MB_ICONERROR, 1);
    // No other run of this user lives: what such runs left is theirs to clear up.
    RemoveDeadStaging(setup.strTempRoot);
    (void)RecoverInstall(setup.strDestination);
    CUpdate update(setup);
    return ExitCode(RunUpdateDialog(update));
}

std::string PrivateLockFolder(const char* pszRuntimeFolder, const std::string& strDataFolder)
{
    if (pszRuntimeFolder != nullptr && IsPrivateFolder(pszRuntimeFolder))
        return pszRuntimeFolder;
    if (strDataFolder.empty())
        return {};
    const std::string strFolder = (fs::path(strDataFolder) / "Fenwold").string();
    std::error_code error;
    fs::create_directories(strDataFolder, error);
    if (::mkdir(strFolder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(strFolder) ? strFolder : std::string();
}

}  // namespace fenwold
