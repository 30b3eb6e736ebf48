#include "platform/base/SaveTempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/AtomicFile.h"
#include "platform/base/Path.h"

namespace save_temp_files {

constexpr char kPrefix[] = ".lumora-save-";
constexpr char kLinkedPrefix[] = ".lumora-link-";
// Both prefixes have this length.
constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;
static_assert(sizeof(kLinkedPrefix) == sizeof(kPrefix));

bool IsLinkedName(const char* pszName)
{
    return std::strncmp(pszName, kLinkedPrefix, kPrefixLength) == 0;
}

// The writer's process id of a save file's name, or 0 for any other name.
pid_t WriterOf(const char* pszName)
{
    if (std::strncmp(pszName, kPrefix, kPrefixLength) != 0 && !IsLinkedName(pszName))
        return 0;
    char* pEnd = nullptr;
    errno = 0;
    const long nPid = std::strtol(pszName + kPrefixLength, &pEnd, 10);
    if (errno != 0 || pEnd == pszName + kPrefixLength || *pEnd != '-' || nPid <= 0)
        return 0;
    return static_cast<pid_t>(nPid);
}

// The inode a pending in-place save names after its writer ("-<pid>-<inode>-"); 0 for none.
ino_t InodeOf(const char* pszName)
{
    const char* pDash = std::strchr(pszName + kPrefixLength, '-');
    if (pDash == nullptr)
        return 0;
    char* pEnd = nullptr;
    errno = 0;
    const unsigned long long nInode = std::strtoull(pDash + 1, &pEnd, 10);
    return errno != 0 || pEnd == pDash + 1 || *pEnd != '-' ? 0 : static_cast<ino_t>(nInode);
}

// A process that still runs; one we may not signal runs too.
bool IsRunning(pid_t nPid)
{
    return kill(nPid, 0) == 0 || errno == EPERM;
}

// The name in the folder of the plain file with this inode, other than the pending file.
std::string NameWithInode(DIR* pDir, ino_t nInode, const char* pszPending)
{
    rewinddir(pDir);
    while (const dirent* pEntry = readdir(pDir)) {
        struct stat st;
        if (std::strcmp(pEntry->d_name, pszPending) == 0 ||
            fstatat(dirfd(pDir), pEntry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode) && st.st_ino == nInode)
            return pEntry->d_name;
    }
    return std::string();
}

// The folder as an absolute path, for the markers that name files in it.
std::string AbsoluteFolder(const std::string& strFolder)
{
    char* pszReal = realpath(strFolder.c_str(), nullptr);
    if (pszReal == nullptr)
        return strFolder;
    std::string strReal = pszReal;
    std::free(pszReal);
    return strReal;
}

// A writer died while it copied a complete new version into a hard-linked file: the copy is
// finished from the pending file, which then goes.
void FinishLinkedSave(DIR* pDir, const std::string& strFolder, const char* pszPending)
{
    const std::string strTarget = NameWithInode(pDir, InodeOf(pszPending), pszPending);
    struct stat stPending;
    const bool bPendingKnown = fstatat(dirfd(pDir), pszPending, &stPending, AT_SYMLINK_NOFOLLOW) == 0;
    if (!strTarget.empty()) {
        const int fdFrom = openat(dirfd(pDir), pszPending, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        const int fdTo = openat(dirfd(pDir), strTarget.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        const bool bCopied = fdFrom >= 0 && fdTo >= 0 && lumora::CopyFileInPlace(fdFrom, fdTo) == 0;
        if (fdFrom >= 0)
            close(fdFrom);
        if (fdTo >= 0)
            close(fdTo);
        if (!bCopied)
            return;  // kept for a later try: it is the only whole copy of the new version
    }
    unlinkat(dirfd(pDir), pszPending, 0);
    if (bPendingKnown)
        lumora::UnmarkPendingSave(stPending.st_dev, InodeOf(pszPending), AbsoluteFolder(strFolder) + "/" + pszPending);
}

// The folder of the markers, made when missing; empty when it cannot be.
std::string MarkerFolder()
{
    const std::string strData = lumora::NativePath(lumora::UserDataFolder());
    if (strData.empty())
        return std::string();
    const std::string strProgram = strData + "/Lumora";
    const std::string strMarkers = strProgram + "/pending-saves";
    (void)mkdir(strData.c_str(), 0700);
    (void)mkdir(strProgram.c_str(), 0700);
    if (mkdir(strMarkers.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return strMarkers;
}

std::string ReadMarker(const std::string& strMarker)
{
    char sz[PATH_MAX];
    const ssize_t n = readlink(strMarker.c_str(), sz, sizeof(sz));
    return n > 0 && static_cast<size_t>(n) < sizeof(sz) ? std::string(sz, static_cast<size_t>(n)) : std::string();
}

}  // namespace save_temp_files

namespace lumora {

std::string SaveTempTemplate(const std::string& strFolder)
{
    return strFolder + "/" + save_temp_files::kPrefix + std::to_string(getpid()) + "-XXXXXX";
}

std::string LinkedSaveName(const std::string& strFolder, ino_t nInode, const std::string& strTemp)
{
    return strFolder + "/" + save_temp_files::kLinkedPrefix + std::to_string(getpid()) + "-" +
           std::to_string(static_cast<unsigned long long>(nInode)) + "-" + strTemp.substr(strTemp.size() - 6);
}

bool IsSaveTempName(const std::string& strName)
{
    return save_temp_files::WriterOf(strName.c_str()) != 0;
}

int CopyFileInPlace(int fdFrom, int fdTo)
{
    if (lseek(fdFrom, 0, SEEK_SET) != 0 || lseek(fdTo, 0, SEEK_SET) != 0)
        return errno;
    char buffer[65536];
    off_t nTotal = 0;
    for (;;) {
        const ssize_t nRead = read(fdFrom, buffer, sizeof(buffer));
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
            return errno;
        if (nRead == 0)
            break;
        if (!WriteAllToDescriptor(fdTo, buffer, static_cast<size_t>(nRead)))
            return errno != 0 ? errno : EIO;
        nTotal += nRead;
    }
    if (ftruncate(fdTo, nTotal) != 0 || fsync(fdTo) != 0)
        return errno;
    return 0;
}

int RemoveAbandonedSaveFiles(const std::string& strFolder)
{
    DIR* pDir = opendir(strFolder.c_str());
    if (pDir == nullptr)
        return 0;
    std::vector<std::string> arrAbandoned;
    while (const dirent* pEntry = readdir(pDir)) {
        const pid_t nWriter = save_temp_files::WriterOf(pEntry->d_name);
        if (nWriter != 0 && nWriter != getpid() && !save_temp_files::IsRunning(nWriter))
            arrAbandoned.push_back(pEntry->d_name);
    }
    int nRemoved = 0;
    for (const std::string& strName : arrAbandoned) {
        if (save_temp_files::IsLinkedName(strName.c_str())) {
            save_temp_files::FinishLinkedSave(pDir, strFolder, strName.c_str());
            continue;
        }
        // Only plain files: a folder of that name is nobody's save.
        if (unlinkat(dirfd(pDir), strName.c_str(), 0) == 0)
            ++nRemoved;
    }
    closedir(pDir);
    return nRemoved;
}

std::string PendingSaveMarker(dev_t nDevice, ino_t nInode)
{
    const std::string strFolder = save_temp_files::MarkerFolder();
    if (strFolder.empty())
        return std::string();
    return strFolder + "/" + std::to_string(static_cast<unsigned long long>(nDevice)) + "-" +
           std::to_string(static_cast<unsigned long long>(nInode));
}

bool MarkPendingSave(dev_t nDevice, ino_t nInode, const std::string& strPending)
{
    const std::string strMarker = PendingSaveMarker(nDevice, nInode);
    if (strMarker.empty())
        return false;
    // A marker made beside the final name and renamed over it: a reader sees the old one or the new.
    const std::string strNew = strMarker + ".new-" + std::to_string(getpid());
    unlink(strNew.c_str());
    if (symlink(strPending.c_str(), strNew.c_str()) != 0)
        return false;
    if (rename(strNew.c_str(), strMarker.c_str()) != 0) {
        unlink(strNew.c_str());
        return false;
    }
    (void)SyncSaveFolder(SaveFolderOf(strMarker));
    return true;
}

void UnmarkPendingSave(dev_t nDevice, ino_t nInode, const std::string& strPending)
{
    const std::string strMarker = PendingSaveMarker(nDevice, nInode);
    if (!strMarker.empty() && save_temp_files::ReadMarker(strMarker) == strPending)
        unlink(strMarker.c_str());
}

int FinishPendingSaveOf(const std::string& strPath)
{
    struct stat st;
    if (stat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2)
        return 0;
    const std::string strMarker = PendingSaveMarker(st.st_dev, st.st_ino);
    const std::string strPending = strMarker.empty() ? std::string() : save_temp_files::ReadMarker(strMarker);
    if (strPending.empty())
        return 0;
    const std::string strName = strPending.substr(strPending.rfind('/') + 1);
    const pid_t nWriter = save_temp_files::WriterOf(strName.c_str());
    // Only a pending version of this very file is taken, and only once its writer is gone.
    if (nWriter == 0 || !save_temp_files::IsLinkedName(strName.c_str()) ||
        save_temp_files::InodeOf(strName.c_str()) != st.st_ino) {
        unlink(strMarker.c_str());
        return 0;
    }
    if (nWriter == getpid() || save_temp_files::IsRunning(nWriter))
        return 0;
    const int fdFrom = open(strPending.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fdFrom < 0) {
        if (errno == ENOENT)
            unlink(strMarker.c_str());  // finished through its own folder meanwhile
        return 0;
    }
    const int fdTo = open(strPath.c_str(), O_WRONLY | O_CLOEXEC);
    struct stat stTo;
    struct stat stFrom;
    const bool bCopied = fdTo >= 0 && fstat(fdTo, &stTo) == 0 && stTo.st_ino == st.st_ino && stTo.st_dev == st.st_dev &&
                         fstat(fdFrom, &stFrom) == 0 && S_ISREG(stFrom.st_mode) && stFrom.st_uid == geteuid() &&
                         CopyFileInPlace(fdFrom, fdTo) == 0;
    close(fdFrom);
    if (fdTo >= 0)
        close(fdTo);
    if (!bCopied)
        return 0;  // kept for a later try: the pending file is the only whole new version
    unlink(strPending.c_str());
    unlink(strMarker.c_str());
    (void)SyncSaveFolder(SaveFolderOf(strPending));
    return 1;
}

int SyncSaveFolder(const std::string& strFolder)
{
    const int fd = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int nError = fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    close(fd);
    return nError;
}

std::string SaveFolderOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? std::string("/") : strPath.substr(0, nSlash);
}

}  // namespace lumora
