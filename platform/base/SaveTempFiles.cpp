#include "platform/base/SaveTempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace save_temp_files {

constexpr char kPrefix[] = ".lumora-save-";
constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;

// The writer's process id of a save file's name, or 0 for any other name.
pid_t WriterOf(const char* pszName)
{
    if (std::strncmp(pszName, kPrefix, kPrefixLength) != 0)
        return 0;
    char* pEnd = nullptr;
    errno = 0;
    const long nPid = std::strtol(pszName + kPrefixLength, &pEnd, 10);
    if (errno != 0 || pEnd == pszName + kPrefixLength || *pEnd != '-' || nPid <= 0)
        return 0;
    return static_cast<pid_t>(nPid);
}

// A process that still runs; one we may not signal runs too.
bool IsRunning(pid_t nPid)
{
    return kill(nPid, 0) == 0 || errno == EPERM;
}

}  // namespace save_temp_files

namespace lumora {

std::string SaveTempTemplate(const std::string& strFolder)
{
    return strFolder + "/" + save_temp_files::kPrefix + std::to_string(getpid()) + "-XXXXXX";
}

bool IsSaveTempName(const std::string& strName)
{
    return save_temp_files::WriterOf(strName.c_str()) != 0;
}

int RemoveAbandonedSaveFiles(const std::string& strFolder)
{
    DIR* pDir = opendir(strFolder.c_str());
    if (pDir == nullptr)
        return 0;
    int nRemoved = 0;
    while (const dirent* pEntry = readdir(pDir)) {
        const pid_t nWriter = save_temp_files::WriterOf(pEntry->d_name);
        if (nWriter == 0 || nWriter == getpid() || save_temp_files::IsRunning(nWriter))
            continue;
        // Only plain files: a folder of that name is nobody's save.
        if (unlinkat(dirfd(pDir), pEntry->d_name, 0) == 0)
            ++nRemoved;
    }
    closedir(pDir);
    return nRemoved;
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
