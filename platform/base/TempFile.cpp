/*
 * Builds temporary paths and, where asked, claims them on disk. GetTempFileNameW takes one of two
 * routes: a caller's non-zero number goes through TempFormName and TempStore without touching the
 * disk, while zero loops over random numbers until an exclusive create succeeds. PrivateTempFolder
 * makes or reuses a per-user folder and checks what is really there before returning it. Both
 * report failure through the last error, next to a result of 0 or an empty string.
 */
#include "platform/base/TempFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/base/Path.h"
#include "platform/base/System.h"

namespace {

constexpr int kTempPrefixLength = 3;

UINT TempRandomNumber()
{
    UINT nValue = 0;
    // Zero is drawn again because GetTempFileNameW returns the number and uses 0 for failure. A
    // short or failed getrandom falls back to random_device.
    while (nValue == 0) {
        if (getrandom(&nValue, sizeof(nValue), 0) != static_cast<ssize_t>(sizeof(nValue)))
            nValue = static_cast<UINT>(std::random_device()());
    }
    return nValue;
}

CString TempFormName(LPCWSTR pszPathName, LPCWSTR pszPrefix, UINT uUnique, bool bWide)
{
    CString strName(pszPathName);
    // "/tmp" and "/tmp/" thus give the same name, and an empty path gets no separator, which
    // leaves the name relative.
    if (!strName.IsEmpty() && !lumora::IsPathSeparator(strName[strName.GetLength() - 1]))
        strName += u'/';
    if (pszPrefix != nullptr) {
        for (int i = 0; i < kTempPrefixLength && pszPrefix[i] != u'\0'; ++i)
            strName += pszPrefix[i];
    }
    CString strNumber;
    // Forming a name from the caller's number keeps its low 16 bits, as the caller expects;
    // a name of our own takes all 32 random bits.
    strNumber.Format(u"%X", bWide ? uUnique : (uUnique & 0xFFFF));
    strName += strNumber;
    strName += u".TMP";
    return strName;
}

bool TempStore(LPWSTR pszDest, const CString& strName)
{
    // MAX_PATH includes the NUL, so the longest name that fits has MAX_PATH - 1 units. The copy
    // below takes the NUL along.
    if (strName.GetLength() >= MAX_PATH)
        return false;
    std::char_traits<char16_t>::copy(pszDest, strName.GetString(), static_cast<size_t>(strName.GetLength()) + 1);
    return true;
}

} // namespace

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR pszBuffer)
{
    CString strFolder = lumora::TempFolder();
    if (strFolder.IsEmpty() || !lumora::IsPathSeparator(strFolder[strFolder.GetLength() - 1]))
        strFolder += u'/';
    const DWORD nLength = static_cast<DWORD>(strFolder.GetLength());
    // With the folder "/tmp/" (5 units), a buffer of 5 returns 6 and stays untouched; a buffer of
    // 6 is filled and returns 5.
    if (pszBuffer == nullptr || nBufferLength <= nLength)
        return nLength + 1;
    std::char_traits<char16_t>::copy(pszBuffer, strFolder.GetString(), nLength + 1);
    return nLength;
}

UINT GetTempFileNameW(LPCWSTR pszPathName, LPCWSTR pszPrefixString, UINT uUnique, LPWSTR pszTempFileName)
{
    if (pszPathName == nullptr || pszTempFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The number comes back unmasked although the name holds its low 16 bits: 0x12345 forms
    // "2345.TMP" and returns 0x12345.
    if (uUnique != 0) {
        if (!TempStore(pszTempFileName, TempFormName(pszPathName, pszPrefixString, uUnique, false))) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        return uUnique;
    }
    for (int nAttempt = 0; nAttempt < lumora::kTempFileAttempts; ++nAttempt) {
        const UINT nNumber = TempRandomNumber();
        const CString strName = TempFormName(pszPathName, pszPrefixString, nNumber, true);
        if (strName.GetLength() >= MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        // O_CREAT with O_EXCL makes the existence test and the creation one step, so two processes
        // drawing the same number cannot both get the file.
        const int fd = open(lumora::NativePath(strName).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            close(fd);
            TempStore(pszTempFileName, strName);
            return nNumber;
        }
        // Only a taken name is worth another number; other errors would recur. ENOENT during a
        // create points at a missing folder, hence the path code.
        if (errno != EEXIST) {
            if (errno == ENOENT)
                SetLastError(ERROR_PATH_NOT_FOUND);
            else
                SetLastErrorFromErrno();
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

namespace lumora {

CString PrivateTempFolder()
{
    CString strFolder = TempFolder();
    CString strName;
    strName.Format(u"/lumora-%u", static_cast<UINT>(getuid()));
    strFolder += strName;
    const std::string strNative = NativePath(strFolder);
    // EEXIST is the normal case after the first call. It says nothing about what holds the name,
    // so the checks below decide.
    if (mkdir(strNative.c_str(), 0700) != 0 && errno != EEXIST) {
        SetLastErrorFromErrno();
        return CString();
    }
    struct stat st;
    // lstat looks at the link itself, so a link to a directory fails the S_ISDIR test; stat would
    // follow it.
    if (lstat(strNative.c_str(), &st) != 0) {
        SetLastErrorFromErrno();
        return CString();
    }
    // Any group or other bit refuses the folder: 0700 & 0077 is 0, but 0750 & 0077 leaves 050.
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 0077) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return CString();
    }
    return strFolder;
}

} // namespace lumora
