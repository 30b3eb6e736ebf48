/*
 * Implements CFile on POSIX calls: the handle holds a descriptor number, which the member
 * operations fetch through GetDescriptor(). Open() checks, locks and, where asked, truncates the
 * file before it stores the descriptor, so a failed open leaves the object closed. Open() reports
 * failure through its return value, the last error and an optional CFileException, while reading,
 * writing and seeking throw instead. Close() can throw and Abort() does not, which is why the
 * destructor and a repeated Open() use Abort(). The file position lives in the kernel, not in the
 * object.
 */
#include "platform/base/File.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/Exception.h"
#include "platform/base/Path.h"
#include "platform/base/System.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

HANDLE FileHandleFromDescriptor(int fd) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd)); }

// Sets the last error even when the caller passed no exception object, so both ways of asking for
// the reason agree. The errno comes in as a parameter, so later calls cannot change it.
void FileFillError(CFileException* pError, int nErrno, LPCWSTR pszFileName)
{
    SetLastError(ErrorCodeFromErrno(nErrno));
    if (pError == nullptr)
        return;
    pError->m_cause = CFileException::ErrnoToException(nErrno);
    pError->m_lOsError = static_cast<LONG>(ErrorCodeFromErrno(nErrno));
    pError->m_strFileName = pszFileName;
}

void FileFillSharingError(CFileException* pError, LPCWSTR pszFileName)
{
    SetLastError(ERROR_SHARING_VIOLATION);
    if (pError == nullptr)
        return;
    pError->m_cause = CFileException::sharingViolation;
    pError->m_lOsError = static_cast<LONG>(ERROR_SHARING_VIOLATION);
    pError->m_strFileName = pszFileName;
}

// Share modes hold a lock for as long as the file is open, so a second open that the mode
// denies fails with a sharing violation. The locks are advisory: they bind the program's own
// opens (also across its processes), not other programs.
int FileLockFor(UINT nOpenFlags)
{
    // The share modes form one number in bits 4 to 6 and are compared whole, not bit by bit:
    // shareDenyRead (0x30) has the bits of both shareExclusive and shareDenyWrite.
    const UINT nShare = nOpenFlags & 0x70;
    if (nShare == CFile::shareCompat || nShare == CFile::shareDenyNone)
        return 0;
    const bool bWrites = (nOpenFlags & 3) != CFile::modeRead;
    // Readers that deny only writing can coexist: modeRead | shareDenyWrite (0x20) takes a shared
    // lock, while modeWrite | shareDenyWrite (0x21) goes on to the exclusive one.
    if (nShare == CFile::shareDenyWrite && !bWrites)
        return LOCK_SH;
    return LOCK_EX;
}

// Fills all but m_szFullName, which the two GetStatus() variants add themselves.
void FileStatusFromStat(const struct stat& st, CFileStatus& status)
{
    status.m_ctime = CTime(st.st_ctim.tv_sec);
    status.m_mtime = CTime(st.st_mtim.tv_sec);
    status.m_atime = CTime(st.st_atim.tv_sec);
    status.m_size = static_cast<ULONGLONG>(st.st_size);
    status.m_attribute = 0;
    if (S_ISDIR(st.st_mode))
        status.m_attribute |= CFile::directory;
    // Only the owner's write bit decides; whether this process may write is not tested.
    if ((st.st_mode & S_IWUSR) == 0)
        status.m_attribute |= CFile::readOnly;
}

void FileCopyName(WCHAR (&szDest)[MAX_PATH], const CString& strName)
{
    // Leaves room for the terminator: a name of exactly MAX_PATH units loses its last one.
    const int n = strName.GetLength() < MAX_PATH ? strName.GetLength() : MAX_PATH - 1;
    std::char_traits<char16_t>::copy(szDest, strName.GetString(), static_cast<size_t>(n));
    szDest[n] = u'\0';
}

// Asks for the needed size first, then fills a buffer of that size. When no full path can be
// formed, the name comes back as given.
CString FileFullPath(LPCWSTR pszFileName)
{
    const DWORD nNeeded = GetFullPathNameW(pszFileName, 0, nullptr, nullptr);
    if (nNeeded == 0)
        return CString(pszFileName);
    CString strFull;
    const DWORD nLength = GetFullPathNameW(pszFileName, nNeeded, strFull.GetBuffer(static_cast<int>(nNeeded)), nullptr);
    strFull.ReleaseBuffer(static_cast<int>(nLength));
    return strFull;
}

} // namespace

CFile::CFile() = default;

CFile::CFile(HANDLE hFile) : m_hFile(hFile) {}

CFile::CFile(LPCWSTR pszFileName, UINT nOpenFlags)
{
    // The local only carries the details out of Open(); what is thrown is a separate heap
    // exception, as catchers call Delete() on it.
    CFileException error;
    if (!Open(pszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // A handle passed in from outside keeps m_bCloseOnDelete at FALSE and stays open here. Abort()
    // is used because a destructor must not throw.
    if (IsOpen() && m_bCloseOnDelete)
        Abort();
}

int CFile::GetDescriptor() const
{
    // With -1 the system calls fail with EBADF, so methods such as Read() and Seek() throw on a
    // closed file without a check of their own.
    return IsOpen() ? static_cast<int>(reinterpret_cast<intptr_t>(m_hFile)) : -1;
}

void CFile::ThrowErrno(int nErrno) const
{
    AfxThrowFileException(CFileException::ErrnoToException(nErrno), static_cast<LONG>(ErrorCodeFromErrno(nErrno)),
                          m_strFileName);
}

BOOL CFile::Open(LPCWSTR pszFileName, UINT nOpenFlags, CFileException* pError)
{
    // The previous file is given up before the new name is even checked, so it stays closed if
    // this open fails.
    if (IsOpen())
        Abort();
    // The access modes are 0, 1 and 2; the value 3 in the low two bits names none of them.
    if (pszFileName == nullptr || *pszFileName == u'\0' || (nOpenFlags & 3) == 3) {
        FileFillError(pError, EINVAL, pszFileName);
        return FALSE;
    }
    const UINT nAccess = nOpenFlags & 3;
    // O_CLOEXEC is set on every open, whether or not modeNoInherit is given.
    int nFlags = O_CLOEXEC | (nAccess == modeRead ? O_RDONLY : (nAccess == modeWrite ? O_WRONLY : O_RDWR));
    // O_TRUNC is left out on purpose, since it would empty the file before the lock is tested.
    // With modeCreate | modeWrite (0x1001) the flags become O_WRONLY | O_CREAT, and ftruncate()
    // below does the emptying.
    if (nOpenFlags & modeCreate)
        nFlags |= O_CREAT;
    const std::string strNative = lumora::NativePath(pszFileName);
    // Opened without blocking, so a FIFO or a device with no peer cannot stall the open; only
    // regular files are kept, and the descriptor blocks again once that is known.
    const int fd = ::open(strNative.c_str(), nFlags | O_NONBLOCK, 0666);
    if (fd < 0) {
        FileFillError(pError, errno, pszFileName);
        return FALSE;
    }
    struct stat st;
    // A failed fstat(), anything but a regular file (a directory, for one) and a failed switch
    // back to blocking mode all count as access denied.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        FileFillError(pError, EACCES, pszFileName);
        return FALSE;
    }
    // LOCK_NB makes a conflicting lock fail at once instead of waiting for the other holder to
    // close.
    if (const int nLock = FileLockFor(nOpenFlags); nLock != 0 && flock(fd, nLock | LOCK_NB) != 0) {
        ::close(fd);
        FileFillSharingError(pError, pszFileName);
        return FALSE;
    }
    // Truncate only once the lock is held, so a denied open never empties the file.
    if ((nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && nAccess != modeRead && ftruncate(fd, 0) != 0) {
        // Saved first, because close() may overwrite errno.
        const int nErrno = errno;
        ::close(fd);
        FileFillError(pError, nErrno, pszFileName);
        return FALSE;
    }
    // The members change only after each step has succeeded; from here on the object owns the
    // descriptor.
    m_hFile = FileHandleFromDescriptor(fd);
    m_bCloseOnDelete = TRUE;
    m_strFileName = FileFullPath(pszFileName);
    return TRUE;
}

ULONGLONG CFile::GetPosition() const
{
    // Moving by 0 from the current place changes nothing and returns the offset.
    const off_t nPosition = lseek(GetDescriptor(), 0, SEEK_CUR);
    if (nPosition < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(nPosition);
}

CString CFile::GetFileName() const { return CString(PathFindFileNameW(m_strFileName.GetString())); }

CString CFile::GetFileTitle() const
{
    CString strName = GetFileName();
    // Only the last extension goes: "archive.tar.gz" gives "archive.tar".
    const int nDot = strName.ReverseFind(u'.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

CString CFile::GetFilePath() const { return m_strFileName; }

// Changes just the stored name, which the getters and later exceptions use; the file on disk and
// the open descriptor are untouched.
void CFile::SetFilePath(LPCWSTR pszNewName) { m_strFileName = pszNewName; }

// The caller owns the returned object. Both descriptors refer to one open file, so they share the
// position, and a Seek() or Read() on one moves the other. The lock taken by Open() lasts until
// both are closed.
CFile* CFile::Duplicate() const
{
    const int fd = fcntl(GetDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        ThrowErrno(errno);
    CFile* pFile = new CFile(FileHandleFromDescriptor(fd));
    // The handle constructor leaves this FALSE, but the new descriptor belongs to the copy alone.
    pFile->m_bCloseOnDelete = TRUE;
    pFile->m_strFileName = m_strFileName;
    return pFile;
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const int nWhence = nFrom == begin ? SEEK_SET : (nFrom == current ? SEEK_CUR : SEEK_END);
    // Values above end were mapped to SEEK_END just before, so they must be refused before lseek()
    // runs.
    if (nFrom > end)
        ThrowErrno(EINVAL);
    // Going past the end is allowed. Going before the start is not: Seek(-10, current) at position
    // 4 would give -6, so lseek() fails with EINVAL and the exception carries ERROR_NEGATIVE_SEEK.
    const off_t nPosition = lseek(GetDescriptor(), static_cast<off_t>(lOff), nWhence);
    if (nPosition < 0) {
        // A seek before the start is a bad seek, as every other failed seek.
        AfxThrowFileException(CFileException::badSeek,
                              static_cast<LONG>(errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrorCodeFromErrno(errno)),
                              m_strFileName);
    }
    return static_cast<ULONGLONG>(nPosition);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // Growing fills the new part with zero bytes; the file position stays where it was in either
    // case.
    if (ftruncate(GetDescriptor(), static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(errno);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st;
    if (fstat(GetDescriptor(), &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

UINT CFile::Read(void* pBuffer, UINT nCount)
{
    // Tested before the pointer, so a null buffer is accepted when the count is 0.
    if (nCount == 0)
        return 0;
    if (pBuffer == nullptr)
        ThrowErrno(EINVAL);
    const int fd = GetDescriptor();
    auto* pBytes = static_cast<BYTE*>(pBuffer);
    UINT nDone = 0;
    // One read() may return less than asked, so the loop goes on behind the bytes already stored.
    // For 100 bytes that arrive as 60 and 40, the second call asks for 40 at offset 60.
    while (nDone < nCount) {
        const ssize_t n = ::read(fd, pBytes + nDone, nCount - nDone);
        if (n < 0) {
            // A signal came before any byte was transferred; the same request is repeated.
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        nDone += static_cast<UINT>(n);
    }
    return nDone;
}

void CFile::Write(const void* pBuffer, UINT nCount)
{
    if (nCount == 0)
        return;
    if (pBuffer == nullptr)
        ThrowErrno(EINVAL);
    const int fd = GetDescriptor();
    const auto* pBytes = static_cast<const BYTE*>(pBuffer);
    UINT nDone = 0;
    // As in Read(), a partial write continues with the rest. If an error is thrown midway, the
    // bytes before it have already been written.
    while (nDone < nCount) {
        const ssize_t n = ::write(fd, pBytes + nDone, nCount - nDone);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        // A medium that takes nothing more is full.
        if (n == 0)
            AfxThrowFileException(CFileException::diskFull, static_cast<LONG>(ERROR_DISK_FULL), m_strFileName);
        nDone += static_cast<UINT>(n);
    }
}

void CFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    // This is a record lock, owned by the process and of another kind than the flock() lock of
    // Open(). It is exclusive, so the file must be open for writing. A dwCount of 0 reaches to the
    // end of the file, however far it grows.
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(dwPos);
    lock.l_len = static_cast<off_t>(dwCount);
    // F_SETLK does not wait; a range held by another process fails at once. Any other failure is
    // reported as a lock violation too.
    if (fcntl(GetDescriptor(), F_SETLK, &lock) != 0)
        AfxThrowFileException(CFileException::lockViolation, static_cast<LONG>(ERROR_LOCK_VIOLATION), m_strFileName);
}

void CFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    struct flock lock{};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(dwPos);
    lock.l_len = static_cast<off_t>(dwCount);
    if (fcntl(GetDescriptor(), F_SETLK, &lock) != 0)
        AfxThrowFileException(CFileException::lockViolation, static_cast<LONG>(ERROR_LOCK_VIOLATION), m_strFileName);
}

void CFile::Abort()
{
    // The result of close() is dropped, and calling this on a closed file only clears the name.
    if (IsOpen()) {
        ::close(GetDescriptor());
        m_hFile = hFileNull;
    }
    m_strFileName.Empty();
}

void CFile::Flush()
{
    if (!IsOpen())
        return;
    // Pipes and terminals have nothing to put on a medium.
    if (fsync(GetDescriptor()) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    int nErrno = 0;
    if (IsOpen()) {
        // On Linux the descriptor is released even when close() reports EINTR, so this is not an
        // error and a retry could hit a descriptor reused elsewhere.
        if (::close(GetDescriptor()) != 0 && errno != EINTR)
            nErrno = errno;
        // Reset before anything is thrown, so the destructor does not close the same number again.
        m_hFile = hFileNull;
    }
    m_bCloseOnDelete = FALSE;
    // Thrown before the name is cleared, so that the exception can still carry it.
    if (nErrno != 0)
        ThrowErrno(nErrno);
    m_strFileName.Empty();
}

UINT CFile::GetBufferPtr(UINT /*nCommand*/, UINT /*nCount*/, void** /*ppBufStart*/, void** /*ppBufMax*/) { return 0; }

BOOL CFile::GetStatus(CFileStatus& status) const
{
    struct stat st;
    if (!IsOpen() || fstat(GetDescriptor(), &st) != 0)
        return FALSE;
    FileStatusFromStat(st, status);
    FileCopyName(status.m_szFullName, m_strFileName);
    return TRUE;
}

BOOL CFile::GetStatus(LPCWSTR pszFileName, CFileStatus& status)
{
    if (pszFileName == nullptr || *pszFileName == u'\0')
        return FALSE;
    struct stat st;
    // stat() follows symbolic links, so the status is that of the target.
    if (stat(lumora::NativePath(pszFileName).c_str(), &st) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    FileStatusFromStat(st, status);
    FileCopyName(status.m_szFullName, FileFullPath(pszFileName));
    return TRUE;
}

void CFile::Rename(LPCWSTR pszOldName, LPCWSTR pszNewName)
{
    const std::string strOld = lumora::NativePath(pszOldName);
    const std::string strNew = lumora::NativePath(pszNewName);
    // Renaming never replaces an existing file.
    if (renameat2(AT_FDCWD, strOld.c_str(), AT_FDCWD, strNew.c_str(), RENAME_NOREPLACE) == 0)
        return;
    int nErrno = errno;
    // These values can mean that the kernel or the file system does not support RENAME_NOREPLACE,
    // so the existence test is made by hand before a plain rename.
    if (nErrno == EINVAL || nErrno == ENOSYS) {
        struct stat st;
        // lstat() also finds a link whose target is gone, which a plain rename would replace.
        if (lstat(strNew.c_str(), &st) == 0)
            nErrno = EEXIST;
        else if (::rename(strOld.c_str(), strNew.c_str()) == 0)
            return;
        else
            nErrno = errno;
    }
    // The exception names the old file even when the new name is the cause, as with EEXIST.
    AfxThrowFileException(CFileException::ErrnoToException(nErrno), static_cast<LONG>(ErrorCodeFromErrno(nErrno)),
                          pszOldName);
}

void CFile::Remove(LPCWSTR pszFileName)
{
    // Removes the name only; data that is still open somewhere lives on until its last descriptor
    // is closed.
    if (::unlink(lumora::NativePath(pszFileName).c_str()) != 0) {
        const int nErrno = errno;
        AfxThrowFileException(CFileException::ErrnoToException(nErrno), static_cast<LONG>(ErrorCodeFromErrno(nErrno)),
                              pszFileName);
    }
}
