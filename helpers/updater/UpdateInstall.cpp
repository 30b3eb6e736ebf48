#include "helpers/updater/UpdateInstall.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "helpers/updater/FileDigest.h"

namespace fenwold {

namespace {

namespace fs = std::filesystem;

constexpr char kNewPrefix[] = ".fenwold-new-";
constexpr char kOldPrefix[] = ".fenwold-old-";
constexpr mode_t kPlainMode = 0644;
constexpr mode_t kProgramMode = 0755;
// What an installed file may keep of the mode of the file it replaces: never write for the
// group or others, never set-id bits.
constexpr mode_t kKeptModeBits = 0755;

// One target on its way: the copy beside it, and the second name of what it held.
struct Placing {
    std::string strTarget;
    std::string strNew;
    std::string strOld;  // empty: there was no file before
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

// A program or script the system starts itself: an ELF image or a "#!" script.
bool IsExecutableImage(int fd)
{
    char head[4] = {};
    const bool bRead = ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
    return bRead && (std::memcmp(head, "\x7f" "ELF", 4) == 0 || std::memcmp(head, "#!", 2) == 0);
}

// The mode the installed file gets: the replaced regular file's, without write for others;
// for a new file 0644, or 0755 for a program.
mode_t InstalledMode(const std::string& strTarget, int fdStaged)
{
    struct stat st {};
    if (::lstat(strTarget.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & kKeptModeBits;
    return IsExecutableImage(fdStaged) ? kProgramMode : kPlainMode;
}

// A copy of strStaged beside strTarget, with the staged file's times and the installed mode;
// its name, or empty.
std::string StageBeside(const std::string& strStaged, const std::string& strTarget)
{
    const int fdFrom = ::open(strStaged.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fdFrom < 0)
        return {};
    std::string strTemp = (fs::path(strTarget).parent_path() / (std::string(kNewPrefix) + "XXXXXX")).string();
    const int fdTo = ::mkstemp(strTemp.data());
    if (fdTo < 0) {
        ::close(fdFrom);
        return {};
    }
    struct stat stFrom {};
    const mode_t nMode = InstalledMode(strTarget, fdFrom);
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
bool KeepOld(Placing& placing)
{
    struct stat st {};
    if (::lstat(placing.strTarget.c_str(), &st) != 0)
        return errno == ENOENT;
    std::string strBackup = (fs::path(placing.strTarget).parent_path() / (std::string(kOldPrefix) + "XXXXXX")).string();
    const int fd = ::mkstemp(strBackup.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(strBackup.c_str());
    if (::link(placing.strTarget.c_str(), strBackup.c_str()) != 0)
        return false;
    placing.strOld = strBackup;
    return true;
}

void SyncFolder(const std::string& strFile)
{
    const int fd = ::open(fs::path(strFile).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

void AppendField(std::string& strBytes, const std::string& strField)
{
    strBytes += strField;
    strBytes.push_back('\0');
}

// The journal: for each target its path, the copy's and the old file's (NUL-ended fields),
// written whole under a temporary name and renamed into place.
bool WriteJournal(const std::string& strJournal, const std::vector<Placing>& arrPlacings)
{
    std::string strBytes;
    for (const Placing& placing : arrPlacings) {
        AppendField(strBytes, placing.strTarget);
        AppendField(strBytes, placing.strNew);
        AppendField(strBytes, placing.strOld);
    }
    const std::string strTemp = strJournal + ".new";
    const int fd = ::open(strTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool bOk = ::write(fd, strBytes.data(), strBytes.size()) == static_cast<ssize_t>(strBytes.size()) && ::fsync(fd) == 0;
    bOk = ::close(fd) == 0 && bOk;
    if (!bOk || ::rename(strTemp.c_str(), strJournal.c_str()) != 0) {
        ::unlink(strTemp.c_str());
        return false;
    }
    SyncFolder(strJournal);
    return true;
}

// Undoes what was placed: a renamed copy gives way to the old file (or to nothing), a copy
// not yet renamed and a second name not needed go.
void RollBack(const std::vector<Placing>& arrPlacings, size_t nRenamed)
{
    for (size_t i = nRenamed; i-- > 0;) {
        const Placing& placing = arrPlacings[i];
        if (placing.strOld.empty())
            ::unlink(placing.strTarget.c_str());
        else
            ::rename(placing.strOld.c_str(), placing.strTarget.c_str());
    }
    for (size_t i = nRenamed; i < arrPlacings.size(); ++i) {
        if (!arrPlacings[i].strNew.empty())
            ::unlink(arrPlacings[i].strNew.c_str());
        if (!arrPlacings[i].strOld.empty())
            ::unlink(arrPlacings[i].strOld.c_str());
    }
}

bool StageAll(const std::vector<InstallItem>& arrItems, std::vector<Placing>& arrPlacings)
{
    for (const InstallItem& item : arrItems) {
        arrPlacings.push_back({item.strTarget, {}, {}});
        std::error_code error;
        fs::create_directories(fs::path(item.strTarget).parent_path(), error);
        if (error)
            return false;
        arrPlacings.back().strNew = StageBeside(item.strStaged, item.strTarget);
        if (arrPlacings.back().strNew.empty() || !KeepOld(arrPlacings.back()))
            return false;
    }
    return true;
}

bool HasPrefix(const std::string& strPath, const char* pszPrefix)
{
    return fs::path(strPath).filename().string().rfind(pszPrefix, 0) == 0;
}

bool IsBelow(const std::string& strPath, const std::string& strFolder)
{
    return strPath.size() > strFolder.size() && strPath.compare(0, strFolder.size(), strFolder) == 0 &&
           strPath.find("/../") == std::string::npos && strPath.find('\0') == std::string::npos;
}

// The journal's entries, each checked to lie below strDestination with the temporary names it
// gave them; false for a journal that cannot be read as one.
bool ReadJournal(const std::string& strJournal, const std::string& strDestination, std::vector<Placing>& arrPlacings)
{
    std::error_code error;
    const uintmax_t nSize = fs::file_size(strJournal, error);
    if (error || nSize > (1u << 24))
        return false;
    std::string strBytes(static_cast<size_t>(nSize), '\0');
    const int fd = ::open(strJournal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool bRead = ::read(fd, strBytes.data(), strBytes.size()) == static_cast<ssize_t>(strBytes.size());
    ::close(fd);
    std::vector<std::string> arrFields;
    for (size_t nStart = 0; bRead && nStart < strBytes.size();) {
        const size_t nEnd = strBytes.find('\0', nStart);
        if (nEnd == std::string::npos)
            return false;
        arrFields.push_back(strBytes.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    if (!bRead || arrFields.size() % 3 != 0)
        return false;
    const std::string strBase = (fs::path(strDestination) / "").string();
    for (size_t i = 0; i < arrFields.size(); i += 3) {
        Placing placing{arrFields[i], arrFields[i + 1], arrFields[i + 2]};
        if (!IsBelow(placing.strTarget, strBase) || !IsBelow(placing.strNew, strBase) || !HasPrefix(placing.strNew, kNewPrefix) ||
            (!placing.strOld.empty() && (!IsBelow(placing.strOld, strBase) || !HasPrefix(placing.strOld, kOldPrefix))))
            return false;
        arrPlacings.push_back(std::move(placing));
    }
    return true;
}

bool Exists(const std::string& strPath)
{
    struct stat st {};
    return ::lstat(strPath.c_str(), &st) == 0;
}

}  // namespace

bool IsReplaceableTarget(const std::string& strTarget)
{
    struct stat st {};
    if (::lstat(strTarget.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;  // nothing there yet; writing it may still fail
    return S_ISREG(st.st_mode);
}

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

InstallResult InstallFiles(const std::vector<InstallItem>& arrItems, const std::string& strJournal)
{
    InstallResult result;
    for (const InstallItem& item : arrItems) {
        result.strFailedTarget = item.strTarget;
        if (!IsReplaceableTarget(item.strTarget)) {
            result.error = InstallError::Refused;
            return result;
        }
        if (!DigestsEqual(Sha256FileHex(item.strStaged), item.strDigest)) {
            result.error = InstallError::Verify;
            return result;
        }
    }
    std::vector<Placing> arrPlacings;
    const bool bStaged = StageAll(arrItems, arrPlacings);
    if (!bStaged || !WriteJournal(strJournal, arrPlacings)) {
        result.strFailedTarget = arrPlacings.empty() ? std::string() : arrPlacings.back().strTarget;
        RollBack(arrPlacings, 0);
        result.error = InstallError::Write;
        return result;
    }
    for (size_t i = 0; i < arrPlacings.size(); ++i) {
        if (::rename(arrPlacings[i].strNew.c_str(), arrPlacings[i].strTarget.c_str()) != 0) {
            RollBack(arrPlacings, i);
            ::unlink(strJournal.c_str());
            result.error = InstallError::Write;
            result.strFailedTarget = arrPlacings[i].strTarget;
            return result;
        }
    }
    // Once the journal is gone the install stands; the old files are only leftovers.
    ::unlink(strJournal.c_str());
    SyncFolder(strJournal);
    for (const Placing& placing : arrPlacings) {
        if (!placing.strOld.empty())
            ::unlink(placing.strOld.c_str());
    }
    result.strFailedTarget.clear();
    return result;
}

bool RecoverInstall(const std::string& strDestination)
{
    bool bMended = true;
    const std::string strJournal = (fs::path(strDestination) / kInstallJournal).string();
    if (Exists(strJournal)) {
        std::vector<Placing> arrPlacings;
        if (ReadJournal(strJournal, strDestination, arrPlacings)) {
            // The copies already renamed are those whose temporary name is gone.
            size_t nRenamed = 0;
            while (nRenamed < arrPlacings.size() && !Exists(arrPlacings[nRenamed].strNew))
                ++nRenamed;
            RollBack(arrPlacings, nRenamed);
            ::unlink(strJournal.c_str());
        } else {
            bMended = false;  // kept for whoever can read it; the leftovers stay too
        }
    }
    ::unlink((strJournal + ".new").c_str());
    if (!bMended)
        return false;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(strDestination, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string strPath = it->path().string();
        std::error_code kindError;
        if ((HasPrefix(strPath, kNewPrefix) || HasPrefix(strPath, kOldPrefix)) && !it->is_directory(kindError))
            bMended = ::unlink(strPath.c_str()) == 0 && bMended;
    }
    return bMended && !error;
}

}  // namespace fenwold
