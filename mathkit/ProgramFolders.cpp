// The program's folders over the platform's known folders.
#include "mathkit/ProgramFolders.h"

#include <algorithm>

#include "platform/base/FileSystem.h"
#include "platform/base/System.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"

namespace {

constexpr char16_t kMakerFolder[] = u"Tavrel";
constexpr char16_t kCommonDataFolderName[] = u"CommonData";

// The getters return pointers into these buffers, so callers neither free them nor own the text.
// In the two data buffers, an empty first character means not worked out yet.
WCHAR s_szProgramFolder[kProgramFolderChars] = {0};
WCHAR s_szUserDataRoot[kDataFolderChars] = {0};
WCHAR s_szCommonDataFolder[kDataFolderChars] = {0};

void FolderCopy(WCHAR* pBuffer, int nChars, const CString& str)
{
    // A longer text is cut so that the NUL still fits.
    const int n = std::min(str.GetLength(), nChars - 1);
    std::copy(str.GetString(), str.GetString() + n, pBuffer);
    pBuffer[n] = 0;
}

WCHAR FolderSeparatorOf(const CString& str)
{
    // "C:\Users" gives a backslash and "/home/u" a slash; a folder with both or neither gives a
    // slash.
    return str.Find(u'\\') >= 0 && str.Find(u'/') < 0 ? u'\\' : u'/';
}

// The folder followed by the name and a separator, in the separator the folder already uses.
CString FolderJoin(const CString& strFolder, LPCWSTR pszName)
{
    const WCHAR chSeparator = FolderSeparatorOf(strFolder);
    CString str = strFolder;
    // Adds a separator only where none ends the folder, so "/data" and "/data/" joined with "X"
    // both give "/data/X/".
    if (str.IsEmpty() || !lumora::IsPathSeparator(str[str.GetLength() - 1]))
        str += chSeparator;
    str += pszName;
    str += chSeparator;
    return str;
}

} // namespace

LPCWSTR GetProgramFolder()
{
    FolderCopy(s_szProgramFolder, kProgramFolderChars, lumora::ProgramFolder());
    return s_szProgramFolder;
}

BOOL EnsureDirectory(LPCWSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    const int nResult = SHCreateDirectoryExW(nullptr, pszPath, nullptr);
    if (nResult == ERROR_SUCCESS)
        return TRUE;
    // The name is taken, but a plain file may hold it, so only a real directory counts as success.
    if (nResult == ERROR_FILE_EXISTS || nResult == ERROR_ALREADY_EXISTS)
        return PathIsDirectoryW(pszPath) ? TRUE : FALSE;
    return FALSE;
}

LPCWSTR GetUserDataRoot()
{
    if (s_szUserDataRoot[0])
        return s_szUserDataRoot;
    const CString strRoot = FolderJoin(lumora::UserDataFolder(), kMakerFolder);
    // The length is tested first, so a path that would be cut in the buffer is never created on
    // disk.
    if (strRoot.GetLength() < kDataFolderChars && EnsureDirectory(strRoot)) {
        FolderCopy(s_szUserDataRoot, kDataFolderChars, strRoot);
        return s_szUserDataRoot;
    }
    // The fallback is kept like the normal result, so the user folder is not tried again until
    // ResetDataFolders.
    FolderCopy(s_szUserDataRoot, kDataFolderChars, lumora::ProgramFolder());
    return s_szUserDataRoot;
}

// Builds on GetUserDataRoot, so the first call may settle both folders. The path is returned even
// when the folder could not be made, so callers must not take its existence for granted.
LPCWSTR GetCommonDataFolder()
{
    if (s_szCommonDataFolder[0])
        return s_szCommonDataFolder;
    // The program-folder fall-back of the root has no trailing separator; the join adds one.
    const CString strFolder = FolderJoin(CString(GetUserDataRoot()), kCommonDataFolderName);
    (void)EnsureDirectory(strFolder);
    FolderCopy(s_szCommonDataFolder, kDataFolderChars, strFolder);
    return s_szCommonDataFolder;
}

void ResetDataFolders()
{
    // Pointers handed out earlier refer to these same buffers and read as empty until the next
    // request fills them.
    s_szUserDataRoot[0] = 0;
    s_szCommonDataFolder[0] = 0;
}
