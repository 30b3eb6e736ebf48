/*
 * Checks a program name, looks for its file in the program folder, and spawns it with the
 * arguments converted to UTF-8. A detached thread then waits for the child, so the caller neither
 * blocks nor has to collect it. A failure up to and including the spawn comes back as FALSE with
 * the last error set.
 */
#include "platform/base/ProgramStart.h"

#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/base/Path.h"
#include "platform/base/System.h"

extern char** environ;

namespace {

bool IsPlainProgramName(const CString& strName)
{
    return !strName.IsEmpty() && strName.FindOneOf(u"/\\:") < 0 && strName != u"." && strName != u"..";
}

bool IsStartableFile(const std::string& strPath)
{
    struct stat st {};
    return ::stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(strPath.c_str(), X_OK) == 0;
}

// The program's file: the name as given, else without a ".exe" the name carries.
std::string FindProgramFile(const CString& strName)
{
    const std::string strFolder = lumora::NativePath(lumora::ProgramFolder());
    const std::string strPath = strFolder + "/" + lumora::NativePath(strName);
    if (IsStartableFile(strPath))
        return strPath;
    // More than 4 characters are required, so ".exe" alone never becomes an empty name.
    if (strName.GetLength() > 4 && strName.Right(4).CompareNoCase(u".exe") == 0) {
        const std::string strBare = strFolder + "/" + lumora::NativePath(strName.Left(strName.GetLength() - 4));
        if (IsStartableFile(strBare))
            return strBare;
    }
    return {};
}

} // namespace

BOOL LumoraStartProgramInProgramFolder(LPCWSTR pszName, const std::vector<CString>& arrArguments, DWORD* pdwProcessId)
{
    const CString strName(pszName != nullptr ? pszName : u"");
    if (!IsPlainProgramName(strName)) {
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    const std::string strPath = FindProgramFile(strName);
    if (strPath.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    std::vector<std::string> arrStrings{strPath};
    for (const CString& strArgument : arrArguments)
        arrStrings.push_back(Utf16ToUtf8(strArgument));
    // These pointers lead into arrStrings, so they are taken only once that vector has stopped
    // growing.
    std::vector<char*> argv;
    for (std::string& str : arrStrings)
        argv.push_back(str.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int nError = ::posix_spawn(&pid, strPath.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawn returns its error instead of setting errno, which SetLastErrorFromErrno reads.
    if (nError != 0) {
        errno = nError;
        SetLastErrorFromErrno();
        return FALSE;
    }
    // Without waitpid an ended child would stay a zombie; a wait broken by a signal is repeated.
    std::thread([pid] {
        int nStatus = 0;
        while (::waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    if (pdwProcessId != nullptr)
        *pdwProcessId = static_cast<DWORD>(pid);
    return TRUE;
}
