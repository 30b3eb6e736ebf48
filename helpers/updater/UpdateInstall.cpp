#include "helpers/updater/UpdateInstall.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "helpers/updater/FileDigest.h"

namespace fenwold {

namespace {

namespace fs = std::filesystem;

struct Replaced {
    std::string strTarget;
    std::string strBackup;  // empty: there was no file before
};

bool CopyInto(int fdFrom, int fdTo)
{
    char block[1 << 16];
    for (;;) {
        const ssize_t nRead = ::read(fdFrom, block, sizeof block);
        if (nRead < 0)
            return false;
        if (nRead == 0)
            return true;
        for (ssize_t nDone = 0; nDone < nRead;) {
            const ssize_t n = ::write(fdTo, block + nDone, static_cast<size_t>(nRead - nDone));
            if (n <= 0)
                return false;
            nDone += n;
        }
    }
}

// A copy of strStaged beside strTarget, with the staged file's times and the target's mode
// (0644 for a new file); its name, or empty.
std::string StageBeside(const std::string& strStaged, const std::string& strTarget)
{
    const int fdFrom = ::open(strStaged.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fdFrom < 0)
        return {};
    std::string strTemp = (fs::path(strTarget).parent_path() / ".fenwold-new-XXXXXX").string();
    const int fdTo = ::mkstemp(strTemp.data());
    if (fdTo < 0) {
        ::close(fdFrom);
        return {};
    }
    struct stat stFrom {}, stTarget {};
    const mode_t nMode = ::lstat(strTarget.c_str(), &stTarget) == 0 ? (stTarget.st_mode & 07777) : 0644;
    bool bOk = CopyInto(fdFrom, fdTo) && ::fstat(fdFrom, &stFrom) == 0 && ::fchmod(fdTo, nMode) == 0 && ::fsync(fdTo) == 0;
    if (bOk) {
        const timespec times[2] = {stFrom.st_atim, stFrom.st_mtim};
        bOk = ::futimens(fdTo, times) == 0;
    }
    ::close(fdFrom);
    bOk = ::close(fdTo) == 0 && bOk;
    if (!bOk) {
        ::unlink(strTemp.c_str());
        return {};
    }
    return strTemp;
}

// A second name for the present target, so that it can come back.
bool KeepOld(const std::string& strTarget, Replaced& replaced)
{
    struct stat st {};
    replaced.strTarget = strTarget;
    if (::lstat(strTarget.c_str(), &st) != 0)
        return errno == ENOENT;
    std::string strBackup = (fs::path(strTarget).parent_path() / ".fenwold-old-XXXXXX").string();
    const int fd = ::mkstemp(strBackup.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(strBackup.c_str());
    if (::link(strTarget.c_str(), strBackup.c_str()) != 0)
        return false;
    replaced.strBackup = strBackup;
    return true;
}

void Restore(const std::vector<Replaced>& arrDone)
{
    for (auto it = arrDone.rbegin(); it != arrDone.rend(); ++it) {
        if (it->strBackup.empty())
            ::unlink(it->strTarget.c_str());
        else
            ::rename(it->strBackup.c_str(), it->strTarget.c_str());
    }
}

bool InstallOne(const InstallItem& item, std::vector<Replaced>& arrDone)
{
    std::error_code error;
    fs::create_directories(fs::path(item.strTarget).parent_path(), error);
    if (error)
        return false;
    const std::string strNew = StageBeside(item.strStaged, item.strTarget);
    if (strNew.empty())
        return false;
    Replaced replaced;
    if (!KeepOld(item.strTarget, replaced)) {
        ::unlink(strNew.c_str());
        return false;
    }
    if (::rename(strNew.c_str(), item.strTarget.c_str()) != 0) {
        ::unlink(strNew.c_str());
        if (!replaced.strBackup.empty())
            ::unlink(replaced.strBackup.c_str());
        return false;
    }
    arrDone.push_back(replaced);
    return true;
}

}  // namespace

bool StaysBelow(const std::string& strBase, const std::string& strRelativeFolder)
{
    fs::path path(strBase);
    for (const fs::path& part : fs::path(strRelativeFolder)) {
        if (part.empty() || part == "/")
            continue;
        path /= part;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT;  // the rest is made by the update itself
        if (!S_ISDIR(st.st_mode))
            return false;  // a link, or a file where a folder must be
    }
    return true;
}

InstallResult InstallFiles(const std::vector<InstallItem>& arrItems)
{
    InstallResult result;
    for (const InstallItem& item : arrItems) {
        if (!DigestsEqual(Sha256FileHex(item.strStaged), item.strDigest)) {
            result.error = InstallError::Verify;
            result.strFailedTarget = item.strTarget;
            return result;
        }
    }
    std::vector<Replaced> arrDone;
    for (const InstallItem& item : arrItems) {
        if (!InstallOne(item, arrDone)) {
            Restore(arrDone);
            result.error = InstallError::Write;
            result.strFailedTarget = item.strTarget;
            return result;
        }
    }
    for (const Replaced& replaced : arrDone) {
        if (!replaced.strBackup.empty())
            ::unlink(replaced.strBackup.c_str());
    }
    return result;
}

}  // namespace fenwold
