/*
 * Carries out Windows-style file calls with POSIX ones. Names pass through NativePath, and a
 * failed system call leaves its reason in errno, which the public functions turn into the last
 * error; whatever runs between the failure and that step must keep errno intact. Copy and move
 * share two helpers: FileSystemCopy fills a temporary file beside the target, and FileSystemPlace
 * gives a finished file its final name. A move tries FileSystemPlace on the source itself first
 * and copies only when the two names lie on different file systems.
 */
#include "platform/base/FileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/base/Path.h"
#include "platform/base/System.h"

namespace {

// Must run before any other call that could change errno. Returning FALSE lets callers report and
// leave in one statement.
BOOL FileSystemFail()
{
    SetLastErrorFromErrno();
    return FALSE;
}

// The handle value is the descriptor number itself. An invalid handle becomes -1, on which fstat
// and futimens fail with EBADF.
int FileSystemDescriptor(HANDLE hFile)
{
    return hFile == INVALID_HANDLE_VALUE ? -1 : static_cast<int>(reinterpret_cast<intptr_t>(hFile));
}

// "/home/a" gives "/home", "/a" gives "/", and a bare "a" gives ".", so the result can always be
// followed by a slash and a name.
std::string FileSystemFolderOf(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

// Copies from the current offsets until read reports the end. On false, errno holds the reason.
bool FileSystemCopyData(int fdFrom, int fdTo)
{
    char buffer[65536];
    for (;;) {
        const ssize_t nRead = read(fdFrom, buffer, sizeof(buffer));
        // A signal interrupted the read before any data arrived, so it is simply tried again.
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
            return false;
        if (nRead == 0)
            return true;
        ssize_t nDone = 0;
        // One write may take only part of the buffer: if 65536 bytes were read and 4096 written,
        // the next pass starts at offset 4096 with 61440 left.
        while (nDone < nRead) {
            const ssize_t nWritten = write(fdTo, buffer + nDone, static_cast<size_t>(nRead - nDone));
            if (nWritten < 0 && errno == EINTR)
                continue;
            if (nWritten <= 0) {
                // A write of zero bytes sets no errno, so one is supplied for the caller to
                // report.
                if (nWritten == 0)
                    errno = ENOSPC;
                return false;
            }
            nDone += nWritten;
        }
    }
}

// Puts the finished copy in place: replacing, or failing when the target exists.
bool FileSystemPlace(const std::string& strTemp, const std::string& strTarget, bool bReplace)
{
    if (bReplace)
        return rename(strTemp.c_str(), strTarget.c_str()) == 0;
    // The kernel checks for the target and renames in one step, so a target that appears at the
    // last moment is not overwritten.
    if (renameat2(AT_FDCWD, strTemp.c_str(), AT_FDCWD, strTarget.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL and ENOSYS mean the flag or the call is not supported; other errors, EEXIST among
    // them, are the real answer.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot rename without replacing: a hard link fails on an existing name.
    if (link(strTemp.c_str(), strTarget.c_str()) != 0)
        return false;
    // After the link both names refer to the same file, so removing the old one completes the
    // rename.
    unlink(strTemp.c_str());
    return true;
}

// Copies the contents, permissions and times of one file. On failure the target name is left
// untouched.
bool FileSystemCopy(const std::string& strFrom, const std::string& strTo, bool bReplace)
{
    const int fdFrom = open(strFrom.c_str(), O_RDONLY | O_CLOEXEC);
    if (fdFrom < 0)
        return false;
    struct stat st;
    if (fstat(fdFrom, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            errno = EACCES;
        close(fdFrom);
        return false;
    }
    struct stat stTarget;
    // Spares a long copy when the name is already taken. lstat makes a dangling link count as
    // taken too. FileSystemPlace checks again, since the name may appear during the copy.
    if (!bReplace && lstat(strTo.c_str(), &stTarget) == 0) {
        close(fdFrom);
        errno = EEXIST;
        return false;
    }
    // In the target's own folder the temporary file is on the same file system, which rename
    // needs.
    std::string strTemp = FileSystemFolderOf(strTo) + "/.~copy-XXXXXX";
    // mkostemp replaces the X's in the string itself, so strTemp afterwards holds the real name.
    const int fdTo = mkostemp(strTemp.data(), O_CLOEXEC);
    if (fdTo < 0) {
        const int nErrno = errno;
        close(fdFrom);
        errno = nErrno;
        return false;
    }
    bool bDone = FileSystemCopyData(fdFrom, fdTo);
    if (bDone) {
        // mkostemp creates the file with mode 0600; without this a copy of a 0644 file would be
        // private to its owner.
        fchmod(fdTo, st.st_mode & 07777);
        const timespec times[2] = {st.st_atim, st.st_mtim};
        // Set after the data, because each write would move the modification time again.
        futimens(fdTo, times);
    }
    // Closing may change errno, so the copy's own error is saved first.
    const int nErrno = errno;
    close(fdFrom);
    // Closing can report a write that failed late; such a copy must not replace the target.
    if (close(fdTo) != 0 && bDone)
        bDone = false;
    if (bDone && FileSystemPlace(strTemp, strTo, bReplace))
        return true;
    const int nFinalErrno = bDone ? errno : nErrno;
    unlink(strTemp.c_str());
    errno = nFinalErrno;
    return false;
}

// A file with mode 0444 gives 0x21 (archive and read-only), a folder with mode 0755 gives 0x10.
DWORD FileSystemAttributesOf(const struct stat& st)
{
    DWORD dwAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if ((st.st_mode & S_IWUSR) == 0)
        dwAttributes |= FILE_ATTRIBUTE_READONLY;
    return dwAttributes;
}

FILETIME FileSystemTime(const timespec& ts)
{
    return lumora::FileTimeFromUnixTime(ts.tv_sec, static_cast<DWORD>(ts.tv_nsec));
}

// Turns a count of 100 ns units into seconds and nanoseconds for futimens; a null time becomes
// UTIME_OMIT, which leaves that time unchanged.
timespec FileSystemTimespec(const FILETIME* pft)
{
    if (pft == nullptr)
        return timespec{0, UTIME_OMIT};
    const ULONGLONG ullValue = (static_cast<ULONGLONG>(pft->dwHighDateTime) << 32) | pft->dwLowDateTime;
    const LONGLONG llUnits = static_cast<LONGLONG>(ullValue - lumora::kFileTimeUnixEpoch);
    LONGLONG llSeconds = llUnits / 10000000;
    LONGLONG llRest = llUnits % 10000000;
    // tv_nsec must not be negative. One unit before 1970 is -1, which divides into 0 s and -1
    // units; the borrow makes it -1 s and 9999999 units, or 999999900 ns.
    if (llRest < 0) {
        --llSeconds;
        llRest += 10000000;
    }
    return timespec{static_cast<time_t>(llSeconds), static_cast<long>(llRest * 100)};
}

} // namespace

BOOL CopyFileW(LPCWSTR pszExistingFileName, LPCWSTR pszNewFileName, BOOL bFailIfExists)
{
    if (pszExistingFileName == nullptr || pszNewFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string strFrom = lumora::NativePath(pszExistingFileName);
    const std::string strTo = lumora::NativePath(pszNewFileName);
    // A taken name is reported as ERROR_FILE_EXISTS here, but as ERROR_ALREADY_EXISTS by a move.
    if (!FileSystemCopy(strFrom, strTo, !bFailIfExists))
        return errno == EEXIST ? (SetLastError(ERROR_FILE_EXISTS), FALSE) : FileSystemFail();
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR pszExistingFileName, LPCWSTR pszNewFileName, DWORD dwFlags)
{
    if (pszExistingFileName == nullptr || pszNewFileName == nullptr || (dwFlags & MOVEFILE_DELAY_UNTIL_REBOOT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string strFrom = lumora::NativePath(pszExistingFileName);
    const std::string strTo = lumora::NativePath(pszNewFileName);
    const bool bReplace = (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0;
    if (FileSystemPlace(strFrom, strTo, bReplace))
        return TRUE;
    // ENOTEMPTY arises when a folder would replace one that still has entries.
    if (errno == EEXIST || errno == ENOTEMPTY) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    // Across file systems a file is copied, then the original removed.
    if (errno != EXDEV || !(dwFlags & MOVEFILE_COPY_ALLOWED))
        return errno == EXDEV ? (SetLastError(ERROR_NOT_SAME_DEVICE), FALSE) : FileSystemFail();
    // FileSystemCopy refuses folders, so a folder cannot be moved across file systems this way.
    if (!FileSystemCopy(strFrom, strTo, bReplace))
        return errno == EEXIST ? (SetLastError(ERROR_ALREADY_EXISTS), FALSE) : FileSystemFail();
    // Only after the copy is in place, so a failed copy leaves the original.
    unlink(strFrom.c_str());
    return TRUE;
}

BOOL MoveFileW(LPCWSTR pszExistingFileName, LPCWSTR pszNewFileName)
{
    return MoveFileExW(pszExistingFileName, pszNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL DeleteFileW(LPCWSTR pszFileName)
{
    if (pszFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string strPath = lumora::NativePath(pszFileName);
    struct stat st;
    // lstat looks at the link itself, so a link to a folder can be deleted like a file.
    if (lstat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return unlink(strPath.c_str()) == 0 ? TRUE : FileSystemFail();
}

BOOL CreateDirectoryW(LPCWSTR pszPathName, LPSECURITY_ATTRIBUTES /*pSecurity*/)
{
    if (pszPathName == nullptr || *pszPathName == u'\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // The process umask reduces 0777: with 022 the folder gets 0755.
    if (mkdir(lumora::NativePath(pszPathName).c_str(), 0777) == 0)
        return TRUE;
    if (errno == ENOENT) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return FileSystemFail();
}

int SHCreateDirectoryExW(HWND /*hwnd*/, LPCWSTR pszPath, const SECURITY_ATTRIBUTES* /*pSecurity*/)
{
    if (pszPath == nullptr || PathIsRelativeW(pszPath)) {
        SetLastError(ERROR_BAD_PATHNAME);
        return static_cast<int>(ERROR_BAD_PATHNAME);
    }
    const std::string strPath = lumora::NativePath(pszPath);
    struct stat st;
    if (stat(strPath.c_str(), &st) == 0) {
        const DWORD dwError = S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
        SetLastError(dwError);
        return static_cast<int>(dwError);
    }
    // Each missing folder from the top down.
    for (size_t nSlash = strPath.find('/', 1); ; nSlash = strPath.find('/', nSlash + 1)) {
        // For "/a/b" the passes make "/a" and then, with no slash left, the whole path. The search
        // starts at 1 to skip the root. EEXIST is accepted because upper folders usually exist
        // already.
        const std::string strPart = strPath.substr(0, nSlash);
        if (!strPart.empty() && mkdir(strPart.c_str(), 0777) != 0 && errno != EEXIST) {
            const DWORD dwError = errno == ENOENT ? ERROR_PATH_NOT_FOUND : SetLastErrorFromErrno();
            SetLastError(dwError);
            return static_cast<int>(dwError);
        }
        if (nSlash == std::string::npos)
            break;
    }
    // EEXIST above does not tell a folder from a file, so the result is checked once more.
    if (stat(strPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return static_cast<int>(ERROR_PATH_NOT_FOUND);
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<int>(ERROR_SUCCESS);
}

BOOL RemoveDirectoryW(LPCWSTR pszPathName)
{
    if (pszPathName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (rmdir(lumora::NativePath(pszPathName).c_str()) == 0)
        return TRUE;
    // The name exists but is no folder, which has its own error code.
    if (errno == ENOTDIR) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    return FileSystemFail();
}

DWORD GetFileAttributesW(LPCWSTR pszFileName)
{
    struct stat st;
    // stat follows links, so a link shows its target's attributes and a dangling one counts as
    // missing.
    if (pszFileName == nullptr || stat(lumora::NativePath(pszFileName).c_str(), &st) != 0) {
        if (pszFileName == nullptr)
            SetLastError(ERROR_INVALID_PARAMETER);
        else
            SetLastErrorFromErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    return FileSystemAttributesOf(st);
}

BOOL SetFileAttributesW(LPCWSTR pszFileName, DWORD dwFileAttributes)
{
    if (pszFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string strPath = lumora::NativePath(pszFileName);
    struct stat st;
    if (stat(strPath.c_str(), &st) != 0)
        return FileSystemFail();
    mode_t mode = st.st_mode & 07777;
    // Setting read-only removes write permission for everybody, clearing it restores only the
    // owner's: 0664 becomes 0444, then 0644.
    if (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    // Without a change chmod is skipped, so the call also succeeds on files whose mode the user
    // may not alter.
    if (mode != (st.st_mode & 07777) && chmod(strPath.c_str(), mode) != 0)
        return FileSystemFail();
    return TRUE;
}

BOOL GetFileAttributesExW(LPCWSTR pszFileName, GET_FILEEX_INFO_LEVELS level, LPVOID pFileInformation)
{
    if (pszFileName == nullptr || level != GetFileExInfoStandard || pFileInformation == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat st;
    if (stat(lumora::NativePath(pszFileName).c_str(), &st) != 0)
        return FileSystemFail();
    auto* pData = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(pFileInformation);
    pData->dwFileAttributes = FileSystemAttributesOf(st);
    pData->ftCreationTime = FileSystemTime(st.st_ctim);
    pData->ftLastAccessTime = FileSystemTime(st.st_atim);
    pData->ftLastWriteTime = FileSystemTime(st.st_mtim);
    // Folders report size 0 rather than what the file system uses for their entries.
    const auto ullSize = S_ISDIR(st.st_mode) ? 0ull : static_cast<ULONGLONG>(st.st_size);
    pData->nFileSizeHigh = static_cast<DWORD>(ullSize >> 32);
    pData->nFileSizeLow = static_cast<DWORD>(ullSize);
    return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD pdwFileSizeHigh)
{
    struct stat st;
    if (fstat(FileSystemDescriptor(hFile), &st) != 0) {
        SetLastErrorFromErrno();
        return INVALID_FILE_SIZE;
    }
    const auto ullSize = static_cast<ULONGLONG>(st.st_size);
    if (pdwFileSizeHigh != nullptr)
        *pdwFileSizeHigh = static_cast<DWORD>(ullSize >> 32);
    // A file of 4294967295 bytes has a low half equal to INVALID_FILE_SIZE; the cleared error lets
    // callers tell it from a failure. For 5368709120 bytes the halves are 1 and 1073741824.
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(ullSize);
}

BOOL GetFileSizeEx(HANDLE hFile, LARGE_INTEGER* pFileSize)
{
    struct stat st;
    if (pFileSize == nullptr || fstat(FileSystemDescriptor(hFile), &st) != 0)
        return FileSystemFail();
    pFileSize->QuadPart = static_cast<LONGLONG>(st.st_size);
    return TRUE;
}

BOOL GetFileTime(HANDLE hFile, LPFILETIME pCreationTime, LPFILETIME pLastAccessTime, LPFILETIME pLastWriteTime)
{
    struct stat st;
    if (fstat(FileSystemDescriptor(hFile), &st) != 0)
        return FileSystemFail();
    // Callers pass null for the times they do not want.
    if (pCreationTime != nullptr)
        *pCreationTime = FileSystemTime(st.st_ctim);
    if (pLastAccessTime != nullptr)
        *pLastAccessTime = FileSystemTime(st.st_atim);
    if (pLastWriteTime != nullptr)
        *pLastWriteTime = FileSystemTime(st.st_mtim);
    return TRUE;
}

BOOL SetFileTime(HANDLE hFile, const FILETIME* /*pCreationTime*/, const FILETIME* pLastAccessTime,
                 const FILETIME* pLastWriteTime)
{
    // futimens expects the access time first, then the modification time.
    const timespec times[2] = {FileSystemTimespec(pLastAccessTime), FileSystemTimespec(pLastWriteTime)};
    return futimens(FileSystemDescriptor(hFile), times) == 0 ? TRUE : FileSystemFail();
}
