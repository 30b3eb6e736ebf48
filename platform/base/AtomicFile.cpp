#include "platform/base/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/SaveTempFiles.h"

namespace lumora {

namespace atomicfile_detail {

// As the kernel allows when it follows links itself.
constexpr int kMaxLinkHops = 40;
constexpr mode_t kPrivateMode = 0600;

mode_t PlainFileMode()
{
    // umask can only be read by setting it; the program is single-threaded where files are made.
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    return 0666 & ~nMask;
}

// The errno value of a call that failed, EIO for one that failed without saying why.
int LastError()
{
    return errno != 0 ? errno : EIO;
}

}  // namespace atomicfile_detail

namespace {

std::string AbsolutePendingPath(const std::string& strPending)
{
    if (!strPending.empty() && strPending[0] == '/')
        return strPending;
    char* pszFolder = ::realpath(SaveFolderOf(strPending).c_str(), nullptr);
    if (pszFolder == nullptr)
        return strPending;
    const std::size_t nSlash = strPending.rfind('/');
    std::string strAbsolute =
        std::string(pszFolder) + (nSlash == std::string::npos ? "/" + strPending : strPending.substr(nSlash));
    std::free(pszFolder);
    return strAbsolute;
}

}  // namespace

int PlainTargetRefusal(const std::string& strTarget)
{
    struct stat st;
    if (::lstat(strTarget.c_str(), &st) != 0)
        return 0;  // a new file
    // Links left after following them all go round in a loop; replacing one would lose it.
    if (S_ISLNK(st.st_mode))
        return ELOOP;
    // The rename needs only the folder's permission; the file's own says whether it may change.
    // A file that nobody may write is read-only for every user, as the read-only attribute is.
    if (S_ISREG(st.st_mode) && ((st.st_mode & 0222) == 0 ||
                                (::faccessat(AT_FDCWD, strTarget.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)))
        return EACCES;
    return 0;
}

bool WriteAllToDescriptor(int fd, const void* pData, std::size_t nBytes)
{
    const char* p = static_cast<const char*>(pData);
    while (nBytes > 0) {
        errno = 0;
        const ssize_t n = ::write(fd, p, nBytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 && errno == 0)
            errno = ENOSPC;  // a medium that takes no more bytes
        if (n <= 0)
            return false;
        p += n;
        nBytes -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string ResolveLinkedTarget(const std::string& strPath)
{
    std::string strCurrent = strPath;
    for (int nHop = 0; nHop < atomicfile_detail::kMaxLinkHops; ++nHop) {
        struct stat st;
        if (::lstat(strCurrent.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return strCurrent;
        std::string strLink(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(strCurrent.c_str(), strLink.data(), strLink.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= strLink.size())
            return strCurrent;
        strLink.resize(static_cast<std::size_t>(n));
        strCurrent = strLink[0] == '/' ? strLink : SaveFolderOf(strCurrent) + "/" + strLink;
    }
    return strCurrent;  // a loop: the save fails on it as the open would
}

CAtomicFile::CAtomicFile(std::string strTarget, AtomicFileKind kind) : m_strTarget(std::move(strTarget)), m_kind(kind)
{
}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

void CAtomicFile::Fail(int nError)
{
    m_bFailed = true;
    if (m_nError == 0)
        m_nError = nError;
}

// The new file takes the target's owner and mode, so that replacing the file changes neither;
// a set-id bit is kept only when the owner could be kept too.
void CAtomicFile::TakeTargetIdentity(int fd)
{
    if (m_kind == AtomicFileKind::Private) {
        ::fchmod(fd, atomicfile_detail::kPrivateMode);
        return;
    }
    struct stat st;
    if (::stat(m_strTarget.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        ::fchmod(fd, atomicfile_detail::PlainFileMode());
        return;
    }
    if (st.st_nlink > 1)
        m_nLinkedInode = static_cast<unsigned long long>(st.st_ino);
    mode_t mode = st.st_mode & 07777;
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
        mode &= 0777;
    ::fchmod(fd, mode);
}

bool CAtomicFile::Open()
{
    if (m_fd >= 0 || m_strTarget.empty())
        return false;
    m_bFailed = false;
    m_nError = 0;
    m_nLinkedInode = 0;
    if (m_kind == AtomicFileKind::Plain) {
        m_strTarget = ResolveLinkedTarget(m_strTarget);
        const int nRefusal = PlainTargetRefusal(m_strTarget);
        if (nRefusal != 0) {
            Fail(nRefusal);
            return false;
        }
    }
    const std::string strFolder = SaveFolderOf(m_strTarget);
    RemoveAbandonedSaveFiles(strFolder);
    std::string strTemplate = SaveTempTemplate(strFolder);
    const int fd = ::mkostemp(strTemplate.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(atomicfile_detail::LastError());
        return false;
    }
    TakeTargetIdentity(fd);
    m_fd = fd;
    m_strTemp = std::move(strTemplate);
    return true;
}

bool CAtomicFile::Write(const void* pData, std::size_t nBytes)
{
    if (m_fd < 0 || m_bFailed)
        return false;
    if (!WriteAllToDescriptor(m_fd, pData, nBytes))
        Fail(atomicfile_detail::LastError());
    return !m_bFailed;
}

bool CAtomicFile::Commit()
{
    if (m_fd < 0)
        return false;
    if (!m_bFailed && ::fsync(m_fd) != 0)
        Fail(atomicfile_detail::LastError());
    if (::close(m_fd) != 0)
        Fail(atomicfile_detail::LastError());
    m_fd = -1;
    if (!m_bFailed && m_nLinkedInode != 0)
        return CommitInPlace();
    if (!m_bFailed && ::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
        Fail(atomicfile_detail::LastError());
    if (!m_bFailed) {
        m_strTemp.clear();
        (void)SyncSaveFolder(SaveFolderOf(m_strTarget));
        return true;
    }
    ::unlink(m_strTemp.c_str());
    m_strTemp.clear();
    return false;
}

// A file with other hard links keeps its inode, so that every name sees the new version: the
// complete new file waits under its pending name while it is copied over the target, and a
// writer that dies during the copy leaves the pending file for the next save or open there to
// finish (platform/base/SaveTempFiles.h).
bool CAtomicFile::CommitInPlace()
{
    const std::string strFolder = SaveFolderOf(m_strTarget);
    const std::string strPending = LinkedSaveName(strFolder, static_cast<ino_t>(m_nLinkedInode), m_strTemp);
    if (::rename(m_strTemp.c_str(), strPending.c_str()) != 0) {
        Fail(atomicfile_detail::LastError());
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
        return false;
    }
    m_strTemp.clear();
    (void)SyncSaveFolder(strFolder);
    // From here the file may be part old, part new until the copy ends: the marker lets an open
    // through any of its names find the whole new version.
    struct stat stTarget;
    const bool bMarked = ::stat(m_strTarget.c_str(), &stTarget) == 0 &&
                         MarkPendingSave(stTarget.st_dev, stTarget.st_ino, AbsolutePendingPath(strPending));
    const int fdFrom = ::open(strPending.c_str(), O_RDONLY | O_CLOEXEC);
    const int fdTo = ::open(m_strTarget.c_str(), O_WRONLY | O_CLOEXEC);
    struct stat st;
    int nError = fdFrom < 0 || fdTo < 0 || ::fstat(fdFrom, &st) != 0 ? atomicfile_detail::LastError() : 0;
    // Room first: a disk that fills half-way through the copy would leave the file half new.
    if (nError == 0 && ::fallocate(fdTo, FALLOC_FL_KEEP_SIZE, 0, st.st_size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        nError = errno;
    const bool bCopyStarted = nError == 0;
    if (nError == 0)
        nError = CopyFileInPlace(fdFrom, fdTo);
    if (fdFrom >= 0)
        ::close(fdFrom);
    if (fdTo >= 0)
        ::close(fdTo);
    if (nError != 0) {
        Fail(nError);
        // Once the copy has begun the pending file is the only whole new version: it stays,
        // and so does its marker.
        if (!bCopyStarted) {
            ::unlink(strPending.c_str());
            if (bMarked)
                UnmarkPendingSave(stTarget.st_dev, stTarget.st_ino, AbsolutePendingPath(strPending));
        }
        return false;
    }
    ::unlink(strPending.c_str());
    if (bMarked)
        UnmarkPendingSave(stTarget.st_dev, stTarget.st_ino, AbsolutePendingPath(strPending));
    (void)SyncSaveFolder(strFolder);
    return true;
}

void CAtomicFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strTemp.empty()) {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
}

bool WriteFileAtomically(const std::string& strTarget, const void* pData, std::size_t nBytes, int* pnError)
{
    CAtomicFile file(strTarget);
    const bool bDone = file.Open() && file.Write(pData, nBytes) && file.Commit();
    if (pnError != nullptr)
        *pnError = bDone ? 0 : file.GetError() != 0 ? file.GetError() : EIO;
    return bDone;
}

}  // namespace lumora
