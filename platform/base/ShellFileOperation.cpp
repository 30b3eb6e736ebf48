/*
 * Carries out Windows-style shell file requests with std::filesystem and a few POSIX calls.
 * SHFileOperationW splits both name lists, matches sources to targets and works through them in
 * order, stopping at the first failure; entries already handled are not rolled back. Copy, move
 * and rename go through Transfer, which settles and checks the final path before CopyEntry or
 * MoveEntry changes the disk. Deletes go through DeleteEntry, which either removes the entry or
 * passes it to MoveToTrash. The steps report by int: 0 for success, otherwise a Windows error
 * code.
 */
#include "platform/base/ShellFileOperation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/Path.h"
#include "platform/base/System.h"
#include "platform/base/Time.h"

namespace shell_file_operation {

namespace fs = std::filesystem;

constexpr int kNoSourceGiven = 0x7C;  // the shell's "invalid name" answer for an empty list
constexpr int kMaxTrashNameTries = 10000;

std::vector<std::string> SplitList(LPCWSTR pszList)
{
    // The list ends at an empty name: for "a", NUL, "bc", NUL, NUL the pointer moves by 2, then by
    // 3, and lands on the closing NUL. A list without that second NUL would be read past its end.
    // A null list gives no names.
    std::vector<std::string> arrNames;
    if (pszList == nullptr)
        return arrNames;
    for (LPCWSTR p = pszList; *p != 0;) {
        const CString strName(p);
        arrNames.push_back(lumora::NativePath(strName));
        p += strName.GetLength() + 1;
    }
    return arrNames;
}

int ErrorOf(const std::error_code& error)
{
    if (!error)
        return 0;
    // The filesystem error is routed through errno because the translation to a Windows code reads
    // it from there.
    errno = error.value();
    const DWORD dwError = SetLastErrorFromErrno();
    // A failure must not come back as 0, which callers take for success, so an error without a
    // translation is reported as access denied.
    return dwError != 0 ? static_cast<int>(dwError) : static_cast<int>(ERROR_ACCESS_DENIED);
}

int Missing()
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    return static_cast<int>(ERROR_FILE_NOT_FOUND);
}

bool Exists(const std::string& strPath)
{
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing and can be deleted or moved. A path that cannot be examined counts as absent.
    std::error_code error;
    return fs::symlink_status(strPath, error).type() != fs::file_type::not_found && !error;
}

// The name the source takes at the target: inside a target folder that does not already
// carry the source's name, else the target itself.
std::string Destination(const std::string& strSource, const std::string& strTarget)
{
    std::error_code error;
    const fs::path source(strSource);
    const fs::path target(strTarget);
    // With source "/a/x", an existing folder "/b" gives "/b/x", while "/b/x" is kept as it is, so
    // the two folders merge instead of nesting as "/b/x/x". The canonical comparison catches a
    // target that is the source folder itself reached by another spelling or a link.
    if (fs::is_directory(target, error) && target.filename() != source.filename() &&
        fs::weakly_canonical(target, error) != fs::weakly_canonical(source, error))
        return (target / source.filename()).string();
    return strTarget;
}

int CopyEntry(const std::string& strSource, const std::string& strTarget)
{
    std::error_code error;
    if (fs::is_directory(strSource, error)) {
        // The target folder is made with any missing parents first; the recursive copy then puts
        // the contents of the source into it. Links inside the tree are copied as links, not
        // followed.
        fs::create_directories(strTarget, error);
        if (error)
            return ErrorOf(error);
        fs::copy(strSource, strTarget,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks,
                 error);
        return ErrorOf(error);
    }
    fs::copy_file(strSource, strTarget, fs::copy_options::overwrite_existing, error);
    return ErrorOf(error);
}

int MoveEntry(const std::string& strSource, const std::string& strTarget)
{
    std::error_code error;
    // A rename cannot merge into a folder that has contents, so when both sides are folders it is
    // not even tried.
    const bool bMerge = fs::is_directory(strSource, error) && fs::is_directory(strTarget, error);
    if (!bMerge) {
        fs::rename(strSource, strTarget, error);
        if (!error)
            return 0;
        // Only a move between file systems falls through to the copy; any other rename error is
        // final and leaves the source in place.
        if (error != std::errc::cross_device_link)
            return ErrorOf(error);
    }
    // Across file systems, or into a folder of the same name: copy, then remove the source.
    const int nCopied = CopyEntry(strSource, strTarget);
    // The source is removed only after a complete copy. A copy that fails halfway leaves the
    // source whole and may leave part of it at the target.
    if (nCopied != 0)
        return nCopied;
    fs::remove_all(strSource, error);
    return ErrorOf(error);
}

// Percent-escapes everything but the unreserved characters and "/", as the trash's
// Path key wants it.
std::string EscapeTrashPath(const std::string& strPath)
{
    std::string strOut;
    // Works byte by byte: "/a b" becomes "/a%20b", and a two-byte UTF-8 character becomes two
    // escapes. The unsigned type matters, since a negative char would print as more than two hex
    // digits.
    for (const unsigned char ch : strPath) {
        const bool bPlain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                            ch == '-' || ch == '_' || ch == '.' || ch == '~' || ch == '/';
        if (bPlain) {
            strOut += static_cast<char>(ch);
            continue;
        }
        // Room for the percent sign, two digits and the terminator.
        char szHex[4];
        std::snprintf(szHex, sizeof(szHex), "%%%02X", ch);
        strOut += szHex;
    }
    return strOut;
}

std::string DeletionDate()
{
    SYSTEMTIME st{};
    // Local time, without a zone. The result is 19 characters: the date, a "T" and the time, each
    // field padded with zeros.
    GetLocalTime(&st);
    char szDate[32];
    std::snprintf(szDate, sizeof(szDate), "%04u-%02u-%02uT%02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour,
                  st.wMinute, st.wSecond);
    return szDate;
}

// Claims a free name in the trash by creating its info file exclusively; the name, or
// empty when none could be claimed.
std::string ClaimTrashName(const fs::path& infoFolder, const std::string& strBase, const std::string& strContent)
{
    const fs::path base(strBase);
    for (int nTry = 1; nTry <= kMaxTrashNameTries; ++nTry) {
        // The first try uses the name itself, later ones put the number before the extension:
        // "a.txt", then "a.2.txt", "a.3.txt".
        const std::string strName =
            nTry == 1 ? strBase : base.stem().string() + "." + std::to_string(nTry) + base.extension().string();
        const std::string strInfo = (infoFolder / (strName + ".trashinfo")).string();
        // O_EXCL makes the check and the creation one step, so two processes trashing the same
        // name at once cannot both get it. Only "already exists" leads to another try.
        const int fd = ::open(strInfo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::string();
        }
        const bool bWritten = ::write(fd, strContent.data(), strContent.size()) == static_cast<ssize_t>(strContent.size());
        ::close(fd);
        // An info file that was not written in full is taken away again, so no half-filled entry
        // stays behind.
        if (bWritten)
            return strName;
        ::unlink(strInfo.c_str());
        return std::string();
    }
    return std::string();
}

int MoveToTrash(const std::string& strSource)
{
    std::error_code error;
    // The info file records where the entry came from, so the path must be absolute and free of
    // "." and ".." parts.
    const fs::path source = fs::absolute(strSource, error).lexically_normal();
    const fs::path trash(lumora::NativePath(GetTrashFolder()));
    const fs::path files = trash / "files";
    const fs::path info = trash / "info";
    fs::create_directories(files, error);
    fs::create_directories(info, error);
    if (error)
        return ErrorOf(error);
    const std::string strContent =
        "[Trash Info]\nPath=" + EscapeTrashPath(source.string()) + "\nDeletionDate=" + DeletionDate() + "\n";
    std::string strBase = source.filename().string();
    // A path such as "/" has no last component and so no name to file it under.
    if (strBase.empty())
        return Missing();
    // The info file comes before the move: it reserves the name under "files" as well. If the move
    // then fails, the info file is removed so that it does not describe an entry that is not
    // there.
    const std::string strName = ClaimTrashName(info, strBase, strContent);
    if (strName.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return static_cast<int>(ERROR_ACCESS_DENIED);
    }
    const int nMoved = MoveEntry(source.string(), (files / strName).string());
    if (nMoved != 0)
        fs::remove(info / (strName + ".trashinfo"), error);
    return nMoved;
}

int DeleteEntry(const std::string& strSource, BOOL bToTrash)
{
    // remove_all does not treat a missing path as an error, so without this check deleting nothing
    // would count as success.
    if (!Exists(strSource))
        return Missing();
    if (bToTrash)
        return MoveToTrash(strSource);
    std::error_code error;
    fs::remove_all(strSource, error);
    return ErrorOf(error);
}

// A folder cannot be copied or moved into itself or below itself.
bool IsInsideSource(const std::string& strSource, const std::string& strDestination)
{
    std::error_code error;
    // Both paths are resolved first, so links and ".." cannot hide that one lies below the other.
    // The destination need not exist yet.
    const fs::path source = fs::weakly_canonical(strSource, error);
    const fs::path destination = fs::weakly_canonical(strDestination, error);
    if (error || !fs::is_directory(source, error))
        return false;
    auto itSource = source.begin();
    auto itDestination = destination.begin();
    // Whole components are compared, not characters: "/a/b/c" lies inside "/a/b", but "/a/bc" does
    // not.
    for (; itSource != source.end(); ++itSource, ++itDestination) {
        if (itDestination == destination.end() || *itSource != *itDestination)
            return false;
    }
    return itDestination != destination.end();
}

int Transfer(UINT wFunc, const std::string& strSource, const std::string& strTarget)
{
    if (!Exists(strSource))
        return Missing();
    // Rename takes the target as the complete new name; unlike copy and move it does not place the
    // source inside an existing folder.
    if (wFunc == FO_RENAME) {
        if (Exists(strTarget)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return static_cast<int>(ERROR_ALREADY_EXISTS);
        }
        if (IsInsideSource(strSource, strTarget)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return static_cast<int>(ERROR_INVALID_PARAMETER);
        }
        return MoveEntry(strSource, strTarget);
    }
    const std::string strDestination = Destination(strSource, strTarget);
    // The check uses the final destination, not the given target: copying "/a" to the existing
    // folder "/a/b" would end at "/a/b/a".
    if (IsInsideSource(strSource, strDestination)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return static_cast<int>(ERROR_INVALID_PARAMETER);
    }
    if (wFunc == FO_COPY)
        return CopyEntry(strSource, strDestination);
    return MoveEntry(strSource, strDestination);
}

} // namespace shell_file_operation

CString GetTrashFolder()
{
    CString strFolder = lumora::UserDataFolder();
    // The separator is added only when the folder does not already end in one.
    if (!strFolder.IsEmpty() && !lumora::IsPathSeparator(strFolder[strFolder.GetLength() - 1]))
        strFolder += u"/";
    return strFolder + u"Trash";
}

int SHFileOperationW(LPSHFILEOPSTRUCTW pOperation)
{
    using namespace shell_file_operation;
    if (pOperation == nullptr)
        return ERROR_INVALID_PARAMETER;
    pOperation->fAnyOperationsAborted = FALSE;
    const std::vector<std::string> arrSources = SplitList(pOperation->pFrom);
    const std::vector<std::string> arrTargets = SplitList(pOperation->pTo);
    if (arrSources.empty())
        return kNoSourceGiven;
    const UINT wFunc = pOperation->wFunc;
    if (wFunc != FO_DELETE && arrTargets.empty())
        return kNoSourceGiven;
    // Targets are matched one to one only when the counts agree and either the flag is set or
    // there is a single source. Two sources with two targets but no flag both go to the first
    // target.
    const BOOL bPairs = arrTargets.size() == arrSources.size() &&
                        ((pOperation->fFlags & FOF_MULTIDESTFILES) != 0 || arrSources.size() == 1);
    for (size_t i = 0; i < arrSources.size(); ++i) {
        int nResult = 0;
        if (wFunc == FO_DELETE)
            nResult = DeleteEntry(arrSources[i], (pOperation->fFlags & FOF_ALLOWUNDO) != 0 ? TRUE : FALSE);
        else if (wFunc == FO_COPY || wFunc == FO_MOVE || wFunc == FO_RENAME)
            nResult = Transfer(wFunc, arrSources[i], bPairs ? arrTargets[i] : arrTargets.front());
        else
            nResult = ERROR_INVALID_PARAMETER;
        if (nResult != 0) {
            // Set only when an earlier entry was completed: a failure at the first name leaves it
            // FALSE, one at the third name sets it.
            pOperation->fAnyOperationsAborted = i > 0 ? TRUE : FALSE;
            return nResult;
        }
    }
    return 0;
}
