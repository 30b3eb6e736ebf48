/*
 * Provides Windows-style system calls on top of POSIX: a last-error value per thread, errno
 * translation, user and computer names, process and thread ids, and a fixed OS version. The names
 * are read once, on first use, into a shared SystemIdentity, and the functions that hand them out
 * or replace them hold one mutex while they touch it. Name queries go through SystemCopyName,
 * which keeps the Windows convention of reporting the needed size when the buffer is too short.
 */
#include "platform/base/System.h"

#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "platform/base/String.h"

namespace {

// Thread-local, so a failure on one thread cannot overwrite the code another is about to read.
thread_local DWORD t_dwLastError = ERROR_SUCCESS;

struct SystemIdentity {
    std::u16string strUserName;
    std::u16string strComputerName;
};

std::u16string SystemReadUserName()
{
    // The passwd entry of the real uid; the login variables can be set by anyone.
    long nBufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system states no limit, so a fixed size stands in.
    if (nBufferSize <= 0)
        nBufferSize = 16384;
    std::string buffer(static_cast<size_t>(nBufferSize), '\0');
    passwd entry{};
    passwd* pResult = nullptr;
    // A return of 0 with a null pResult means the uid has no entry. The name points into buffer,
    // so it is converted to a separate string before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &pResult) == 0 && pResult != nullptr
        && pResult->pw_name != nullptr && pResult->pw_name[0] != '\0')
        return std::u16string(Utf8ToUtf16(pResult->pw_name).View());
    // A uid without an entry still gets a distinct name: 1000 becomes "user1000".
    return u"user" + std::u16string(Utf8ToUtf16(std::to_string(getuid())).View());
}

std::u16string SystemReadComputerName()
{
    // Zero-filled and passed one byte short, so the name is terminated even if gethostname cuts
    // it.
    char szHost[256] = {};
    if (gethostname(szHost, sizeof(szHost) - 1) != 0 || szHost[0] == '\0')
        return u"localhost";
    return std::u16string(Utf8ToUtf16(szHost).View());
}

std::mutex& SystemIdentityMutex()
{
    static std::mutex mutex;
    return mutex;
}

SystemIdentity& SystemGetIdentity()
{
    // Runs both readers on the first call only; a later change of host name is not noticed.
    static SystemIdentity identity{SystemReadUserName(), SystemReadComputerName()};
    return identity;
}

// Copies strValue with its terminator when it fits; reports the size needed otherwise.
BOOL SystemCopyName(const std::u16string& strValue, LPWSTR pszBuffer, LPDWORD pcchBuffer, BOOL bCountTerminator,
                    DWORD dwShortError)
{
    if (pcchBuffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Counts the terminator: "localhost" has 9 units and needs 10.
    const DWORD cchNeeded = static_cast<DWORD>(strValue.size() + 1);
    // A null buffer acts as a size query and fails with the same error as a short one.
    if (pszBuffer == nullptr || *pcchBuffer < cchNeeded) {
        *pcchBuffer = cchNeeded;
        SetLastError(dwShortError);
        return FALSE;
    }
    // basic_string::copy writes no terminator, so the next line adds it.
    strValue.copy(pszBuffer, strValue.size());
    pszBuffer[strValue.size()] = u'\0';
    *pcchBuffer = bCountTerminator ? cchNeeded : cchNeeded - 1;
    return TRUE;
}

} // namespace

DWORD GetLastError() { return t_dwLastError; }

void SetLastError(DWORD dwErrCode) { t_dwLastError = dwErrCode; }

DWORD ErrorCodeFromErrno(int nErrno)
{
    switch (nErrno) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EAGAIN: return ERROR_LOCK_VIOLATION;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ESPIPE: return ERROR_SEEK;
    case EIO: return ERROR_GEN_FAILURE;
    case ENOSYS: return ERROR_CALL_NOT_IMPLEMENTED;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    case ELOOP: return ERROR_BAD_PATHNAME;
    // Unlisted values become a general failure, so they can't be mistaken for success.
    default: return ERROR_GEN_FAILURE;
    }
}

DWORD SetLastErrorFromErrno()
{
    // Call this straight after the failing call, since another library call may change errno.
    const DWORD dwError = ErrorCodeFromErrno(errno);
    SetLastError(dwError);
    return dwError;
}

BOOL GetUserNameW(LPWSTR pszBuffer, LPDWORD pcchBuffer)
{
    std::lock_guard lock(SystemIdentityMutex());
    // On success the count includes the terminator: 9 for "user1000".
    return SystemCopyName(SystemGetIdentity().strUserName, pszBuffer, pcchBuffer, TRUE, ERROR_INSUFFICIENT_BUFFER);
}

BOOL GetComputerNameW(LPWSTR pszBuffer, LPDWORD pcchBuffer)
{
    std::lock_guard lock(SystemIdentityMutex());
    // On success the count leaves the terminator out, unlike GetUserNameW, and a short buffer
    // gives a different error.
    return SystemCopyName(SystemGetIdentity().strComputerName, pszBuffer, pcchBuffer, FALSE, ERROR_BUFFER_OVERFLOW);
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

// The kernel's thread id; on the main thread it equals the process id.
DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

// The pointer refers to the shared string and outlives the lock; it holds until
// LumoraSetIdentityForTest replaces the name.
const WCHAR* LumoraUserName()
{
    std::lock_guard lock(SystemIdentityMutex());
    return SystemGetIdentity().strUserName.c_str();
}

const WCHAR* LumoraComputerName()
{
    std::lock_guard lock(SystemIdentityMutex());
    return SystemGetIdentity().strComputerName.c_str();
}

void LumoraSetIdentityForTest(const WCHAR* pszUserName, const WCHAR* pszComputerName)
{
    std::lock_guard lock(SystemIdentityMutex());
    // Fetching the identity first forces the real names to be read, so a later first use can't
    // undo the override. A null argument leaves its name as it was.
    SystemIdentity& identity = SystemGetIdentity();
    if (pszUserName != nullptr)
        identity.strUserName = pszUserName;
    if (pszComputerName != nullptr)
        identity.strComputerName = pszComputerName;
}

BOOL GetVersionExW(LPOSVERSIONINFOW pInfo)
{
    // The caller must fill in the size field beforehand; any other size is refused.
    if (pInfo == nullptr || pInfo->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    constexpr char16_t kServicePack[] = u"Service Pack 1";
    pInfo->dwMajorVersion = 6;
    pInfo->dwMinorVersion = 1;
    pInfo->dwBuildNumber = 7601;
    pInfo->dwPlatformId = VER_PLATFORM_WIN32_NT;
    // The element count includes the terminator: 14 characters plus one.
    std::char_traits<char16_t>::copy(pInfo->szCSDVersion, kServicePack, sizeof(kServicePack) / sizeof(char16_t));
    return TRUE;
}
