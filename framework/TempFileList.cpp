/*
 * Creates, tracks and removes the program's temporary files. A file is first created under a
 * unique name, then renamed to the wanted extension, and its final path is recorded in one of the
 * two lists of g_tempFiles. General files go when they are deleted by name or when the list is
 * destroyed. Clipboard files go only through the clean-up functions, which first ask the installed
 * clipboard test. The purges work from the folder's contents instead of the lists, so they also
 * find files of earlier runs.
 */
#include "framework/TempFileList.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Exception.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/base/System.h"
#include "platform/base/TempFile.h"
#include "platform/base/Time.h"

// Destroyed with the other static objects, so its clean-up of general files happens on a normal
// exit; after a crash they wait for PurgeOldTempFiles.
CTempFileList g_tempFiles;

namespace tempfilelist {

constexpr int kTempListGrowBy = 8;
constexpr LONGLONG kFileTimeUnitsPerSecond = 10000000;
constexpr LONGLONG kSecondsPerHour = 3600;

ClipboardDataTest g_pfnClipboardTest = nullptr;

// The index of the extension's dot in the file-name part, or -1.
int ExtensionDot(const CString& strPath)
{
    // Searching backwards and stopping at a separator keeps a dot in a folder name from counting:
    // "/a.b/file" gives -1.
    for (int i = strPath.GetLength() - 1; i >= 0; --i) {
        const WCHAR ch = strPath[i];
        if (ch == u'.')
            return i;
        if (lumora::IsPathSeparator(ch))
            return -1;
    }
    return -1;
}

// "x.TMP" with "png" becomes "x.png"; with a null or empty extension it becomes "x".
CString WithExtension(const CString& strPath, LPCWSTR pszExtension)
{
    const int nDot = ExtensionDot(strPath);
    CString strResult = nDot >= 0 ? strPath.Left(nDot) : strPath;
    if (pszExtension != nullptr && pszExtension[0] != u'\0') {
        strResult += u'.';
        strResult += pszExtension;
    }
    return strResult;
}

// pszExtension must not be null; CreateNamed tests that first. Case is ignored, so asking for
// "tmp" keeps the name ending in ".TMP".
bool ExtensionMatches(const CString& strPath, LPCWSTR pszExtension)
{
    const int nDot = ExtensionDot(strPath);
    const CString strExtension = nDot >= 0 ? strPath.Mid(nDot + 1) : CString();
    return strExtension.CompareNoCase(pszExtension) == 0;
}

// Moves the fresh file to its final name without replacing anything there.
bool MoveToName(const CString& strCreated, const CString& strWanted)
{
    if (strWanted == strCreated)
        return true;
    // MAX_PATH counts the terminator, so a path of that length would not fit the caller's buffer.
    // On failure the fresh file is deleted, so that a retry leaves no stray behind.
    if (strWanted.GetLength() >= MAX_PATH || !MoveFileW(strCreated, strWanted)) {
        DeleteFileW(strCreated);
        return false;
    }
    return true;
}

// The copy has no bound of its own. It relies on the path being shorter than MAX_PATH, which the
// buffer in CreateUniqueTempFile and the length test in MoveToName provide.
void StoreOut(LPWSTR pszOut, const CString& strPath)
{
    if (pszOut == nullptr)
        return;
    const int nLength = strPath.GetLength();
    for (int i = 0; i < nLength; ++i)
        pszOut[i] = strPath[i];
    pszOut[nLength] = u'\0';
}

// Creates under a prefix, then gives the file its final name; retries a bounded number of
// times when that name is taken.
CString CreateNamed(LPCWSTR pszPrefix, LPCWSTR pszExtension, bool bAlwaysCut)
{
    // Only a failed rename leads to another round. CreateUniqueTempFile has its own retries, and
    // its exception ends this loop at once.
    for (int nAttempt = 0; nAttempt < kTempFileCreateAttempts; ++nAttempt) {
        const CString strCreated = CreateUniqueTempFile(pszPrefix);
        CString strWanted = strCreated;
        // bAlwaysCut matters for a null extension: with it ".TMP" is removed, without it the
        // created name stays.
        if (bAlwaysCut || (pszExtension != nullptr && !ExtensionMatches(strCreated, pszExtension)))
            strWanted = WithExtension(strCreated, pszExtension);
        if (MoveToName(strCreated, strWanted))
            return strWanted;
    }
    AfxThrowFileException(CFileException::genericException, static_cast<LONG>(ERROR_FILE_EXISTS));
}

bool IsOwnRegularFile(const CString& strPath, LONGLONG& nModifiedSeconds)
{
    struct stat st;
    // lstat does not follow links, so a symbolic link fails the regular-file test below and is
    // never purged on the strength of its target.
    if (lstat(lumora::NativePath(strPath).c_str(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode) || st.st_uid != getuid())
        return false;
    nModifiedSeconds = static_cast<LONGLONG>(st.st_mtime);
    return true;
}

// Returns Unix time, so that it can be subtracted from st_mtime.
LONGLONG NowSeconds()
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return static_cast<LONGLONG>(lumora::UnixTimeFromFileTime(ft));
}

void PurgeByPrefix(LPCWSTR pszPrefix)
{
    CString strFolder = lumora::PrivateTempFolder();
    if (strFolder.IsEmpty())
        return;
    if (!lumora::IsPathSeparator(strFolder[strFolder.GetLength() - 1]))
        strFolder += u'/';
    CString strPattern = strFolder + pszPrefix;
    strPattern += u'*';

    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW(strPattern, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    const LONGLONG nNow = NowSeconds();
    do {
        const CString strName(data.cFileName);
        // In a do-while loop, continue goes to the FindNextFileW condition, so a skipped entry
        // still advances the search.
        if (strName == u"." || strName == u".." || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const CString strPath = strFolder + strName;
        LONGLONG nModified = 0;
        if (!IsOwnRegularFile(strPath, nModified))
            continue;
        // The division drops the part hour: 86399 seconds give 23 and the file stays, 86400 give
        // 24 and it goes. A modification time in the future gives no positive age, so that file
        // stays too.
        const LONGLONG nAgeHours = (nNow - nModified) / kSecondsPerHour;
        if (nAgeHours > kTempFileMaxAgeHours)
            DeleteFileW(strPath);
    } while (FindNextFileW(hFind, &data));
    FindClose(hFind);
}

} // namespace tempfilelist

CTempFileList::CTempFileList()
{
    m_arrTempFiles.SetSize(0, tempfilelist::kTempListGrowBy);
}

CTempFileList::~CTempFileList()
{
    for (INT_PTR i = 0; i < m_arrTempFiles.GetSize(); ++i)
        DeleteFileW(m_arrTempFiles[i]);
    // The private folder goes once it is empty; a file of another run keeps it, and the next
    // temporary file makes it again.
    if (!m_strFolder.IsEmpty())
        RemoveDirectoryW(m_strFolder);
}

CString CreateUniqueTempFile(LPCWSTR pszPrefix)
{
    WCHAR szPath[MAX_PATH];
    for (int nAttempt = 0; nAttempt < kTempFileCreateAttempts; ++nAttempt) {
        // Only retries wait, so 20 failed attempts sleep 19 times, about 190 ms in all.
        if (nAttempt > 0)
            Sleep(kTempFileRetryDelay);
        const CString strFolder = lumora::PrivateTempFolder();
        if (strFolder.IsEmpty())
            continue;
        // With 0 as the unique number, GetTempFileNameW picks the name and also creates the file,
        // which reserves it.
        if (GetTempFileNameW(strFolder, pszPrefix, 0, szPath) != 0) {
            // Recorded only after a success, so the destructor does not touch a folder in which
            // this run made nothing.
            g_tempFiles.m_strFolder = strFolder;
            return CString(szPath);
        }
    }
    AfxThrowFileException(CFileException::genericException, static_cast<LONG>(GetLastError()));
}

void CreateTempFile(LPWSTR pszOut, LPCWSTR pszExtension)
{
    const CString strPath = tempfilelist::CreateNamed(kTempPrefixGeneral, pszExtension, false);
    tempfilelist::StoreOut(pszOut, strPath);
    // The list keeps the final path, after the rename; DeleteTempFile must be given exactly this
    // spelling. The file is tracked even when pszOut is null.
    g_tempFiles.m_arrTempFiles.Add(strPath);
}

void CreateTempFileNamed(LPWSTR pszOut, LPCWSTR pszExtension)
{
    const CString strPath = tempfilelist::CreateNamed(kTempPrefixClipboard, pszExtension, true);
    tempfilelist::StoreOut(pszOut, strPath);
    g_tempFiles.m_arrClipboardFiles.Add(strPath);
}

void DeleteTempFile(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return;
    CStringArray& arrFiles = g_tempFiles.m_arrTempFiles;
    for (INT_PTR i = 0; i < arrFiles.GetSize(); ++i) {
        if (arrFiles[i].Compare(pszPath) == 0) {
            // Dropping the entry keeps the destructor from later deleting another file that has
            // been given the same name.
            arrFiles.RemoveAt(i);
            DeleteFileW(pszPath);
            return;
        }
    }
}

void PurgeOldTempFiles()
{
    tempfilelist::PurgeByPrefix(kTempPrefixGeneral);
}

void PurgeOldClipboardTempFiles()
{
    if (tempfilelist::g_pfnClipboardTest != nullptr && tempfilelist::g_pfnClipboardTest())
        return;
    tempfilelist::PurgeByPrefix(kTempPrefixClipboard);
}

void DeleteClipboardTempFiles()
{
    // When the clipboard still holds program data, both the files and their list entries stay, so
    // a later call can try again.
    if (tempfilelist::g_pfnClipboardTest != nullptr && tempfilelist::g_pfnClipboardTest())
        return;
    CStringArray& arrFiles = g_tempFiles.m_arrClipboardFiles;
    for (INT_PTR i = 0; i < arrFiles.GetSize(); ++i)
        DeleteFileW(arrFiles[i]);
    arrFiles.RemoveAll();
}

void SetClipboardDataTest(ClipboardDataTest pfnTest)
{
    tempfilelist::g_pfnClipboardTest = pfnTest;
}
