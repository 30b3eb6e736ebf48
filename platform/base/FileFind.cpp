// FindFirstFile and CFileFind: the entries of one folder whose names match a mask.
#include "platform/base/FileSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Path.h"
#include "platform/base/System.h"

namespace {

constexpr ULONGLONG kFindContextMagic = 0x4C4D4646ull;

// A search is a snapshot: FindFirstFileW() collects every match at once, and the handle it returns
// is the address of this object. Later changes in the folder do not show up, and nNext is the
// index of the entry to hand out next.
struct FindContext {
    ULONGLONG nMagic = kFindContextMagic;
    std::vector<WIN32_FIND_DATAW> entries;
    size_t nNext = 0;
};

// Folds only A to Z; other letters, accented ones included, must match exactly.
char16_t FindFold(char16_t ch) { return (ch >= u'A' && ch <= u'Z') ? static_cast<char16_t>(ch - u'A' + u'a') : ch; }

// '*' any run, '?' any one unit, everything else without case.
bool FindMatch(std::u16string_view strMask, std::u16string_view strName)
{
    // Walks both strings and remembers the last '*' (nStar) and where its run ended (nResume). On
    // a mismatch that run grows by one unit. For "a*b" and "aXbb", 'X' fails and the run becomes
    // "X"; the first 'b' matches but leaves a unit over, so the run becomes "Xb" and the last 'b'
    // completes the match.
    size_t m = 0, n = 0, nStar = std::u16string_view::npos, nResume = 0;
    while (n < strName.size()) {
        // A '*' in the mask is kept out of the plain comparison, or a name that really contains
        // '*' would use it up as an ordinary unit.
        if (m < strMask.size() && (strMask[m] == u'?' || (strMask[m] != u'*' && FindFold(strMask[m]) == FindFold(strName[n])))) {
            ++m;
            ++n;
        } else if (m < strMask.size() && strMask[m] == u'*') {
            // The run starts empty: the mask moves on while the name stays. An earlier '*' need
            // not be retried once a later one is reached.
            nStar = m++;
            nResume = n;
        } else if (nStar != std::u16string_view::npos) {
            m = nStar + 1;
            n = ++nResume;
        } else {
            return false;
        }
    }
    // The name is used up, and stars left in the mask match an empty run.
    while (m < strMask.size() && strMask[m] == u'*')
        ++m;
    return m == strMask.size();
}

bool FindMatchMask(std::u16string_view strMask, std::u16string_view strName)
{
    // "*.*" stands for every name here; taken literally it would miss names without a dot.
    if (strMask == u"*.*" || strMask == u"*")
        return true;
    if (FindMatch(strMask, strName))
        return true;
    // "name.*" also names "name" without an extension.
    if (strMask.size() >= 2 && strMask.substr(strMask.size() - 2) == u".*")
        return FindMatch(strMask.substr(0, strMask.size() - 2), strName);
    return false;
}

void FindFillEntry(const struct stat& st, std::u16string_view strName, WIN32_FIND_DATAW& data)
{
    // Clears whatever the structure held, so fields not set below are zero.
    data = WIN32_FIND_DATAW{};
    data.dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if ((st.st_mode & S_IWUSR) == 0)
        data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    // The creation time is really the last status change, as in CFileStatus.
    data.ftCreationTime = lumora::FileTimeFromUnixTime(st.st_ctim.tv_sec, static_cast<DWORD>(st.st_ctim.tv_nsec));
    data.ftLastAccessTime = lumora::FileTimeFromUnixTime(st.st_atim.tv_sec, static_cast<DWORD>(st.st_atim.tv_nsec));
    data.ftLastWriteTime = lumora::FileTimeFromUnixTime(st.st_mtim.tv_sec, static_cast<DWORD>(st.st_mtim.tv_nsec));
    // Folders report size 0 instead of the space their listing takes. The size is then split in
    // two: 5 GiB (0x140000000) gives high 1 and low 0x40000000.
    const auto ullSize = S_ISDIR(st.st_mode) ? 0ull : static_cast<ULONGLONG>(st.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(ullSize >> 32);
    data.nFileSizeLow = static_cast<DWORD>(ullSize);
    const size_t n = std::min(strName.size(), static_cast<size_t>(MAX_PATH - 1));
    std::char_traits<char16_t>::copy(data.cFileName, strName.data(), n);
    data.cFileName[n] = u'\0';
}

// Orders by folded letters, then by length, and by exact units only for names that differ just in
// case. That last step gives "A" and "a" a fixed order, so the result does not depend on how
// readdir() lists them.
bool FindNameLess(const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b)
{
    const std::u16string_view strA(a.cFileName), strB(b.cFileName);
    for (size_t i = 0; i < strA.size() && i < strB.size(); ++i) {
        const char16_t chA = FindFold(strA[i]), chB = FindFold(strB[i]);
        if (chA != chB)
            return chA < chB;
    }
    if (strA.size() != strB.size())
        return strA.size() < strB.size();
    return strA < strB;
}

// Splits a pattern into its folder (with the separator, empty for the current folder) and mask.
void FindSplitPattern(std::u16string_view strPattern, std::u16string& strFolder, std::u16string& strMask)
{
    // The name begins after the last separator or after a drive colon: "C:*.txt" gives folder "C:"
    // and mask "*.txt". A pattern that ends in a separator leaves the mask empty, which
    // FindFirstFileW() answers with ERROR_FILE_NOT_FOUND.
    size_t nName = 0;
    for (size_t i = 0; i < strPattern.size(); ++i) {
        if (lumora::IsPathSeparator(strPattern[i]) || (i == 1 && strPattern[i] == u':'))
            nName = i + 1;
    }
    strFolder.assign(strPattern.substr(0, nName));
    strMask.assign(strPattern.substr(nName));
}

// Turns a handle back into its context, or gives null for a null handle, INVALID_HANDLE_VALUE or
// an object without the expected mark.
FindContext* FindContextOf(HANDLE hFindFile)
{
    auto* pContext = static_cast<FindContext*>(hFindFile);
    return pContext != nullptr && hFindFile != INVALID_HANDLE_VALUE && pContext->nMagic == kFindContextMagic ? pContext
                                                                                                          : nullptr;
}

} // namespace

HANDLE FindFirstFileW(LPCWSTR pszFileName, LPWIN32_FIND_DATAW pFindFileData)
{
    if (pszFileName == nullptr || pFindFileData == nullptr || *pszFileName == u'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::u16string strFolder, strMask;
    FindSplitPattern(pszFileName, strFolder, strMask);
    const std::string strNativeFolder = strFolder.empty() ? std::string(".") : lumora::NativePath(strFolder.c_str());
    if (strMask.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    DIR* pDir = opendir(strNativeFolder.c_str());
    // Any reason for which the folder cannot be opened, missing permission included, is reported
    // as a missing path.
    if (pDir == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto* pContext = new FindContext;
    const int fdDir = dirfd(pDir);
    // "." and ".." come through here like other entries and are kept if they match; callers can
    // drop them with CFileFind::IsDots().
    while (dirent* pEntry = readdir(pDir)) {
        // The mask is tested on the converted name, while fstatat() gets the original bytes, so
        // the lookup does not depend on converting back.
        const CString strName = lumora::PathFromNative(pEntry->d_name);
        if (!FindMatchMask(strMask, strName.View()))
            continue;
        struct stat st;
        // Looks the entry up relative to the open folder and follows links, so a link is listed
        // with its target's size, times and type.
        if (fstatat(fdDir, pEntry->d_name, &st, 0) != 0)
            continue; // a dangling link or an entry removed meanwhile
        pContext->entries.emplace_back();
        FindFillEntry(st, strName.View(), pContext->entries.back());
    }
    closedir(pDir);
    // No match is a failure, so a returned handle has at least one entry, and reading entries[0]
    // below relies on that.
    if (pContext->entries.empty()) {
        delete pContext;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::sort(pContext->entries.begin(), pContext->entries.end(), FindNameLess);
    *pFindFileData = pContext->entries[0];
    pContext->nNext = 1;
    // The caller owns the context and must release it with FindClose().
    return pContext;
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW pFindFileData)
{
    FindContext* pContext = FindContextOf(hFindFile);
    if (pContext == nullptr || pFindFileData == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The end of the list leaves the caller's structure unchanged, and the handle must still be
    // closed.
    if (pContext->nNext >= pContext->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *pFindFileData = pContext->entries[pContext->nNext++];
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    FindContext* pContext = FindContextOf(hFindFile);
    if (pContext == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    pContext->nMagic = 0;
    delete pContext;
    return TRUE;
}

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close()
{
    // With no search open there is nothing to release, so Close() can be called repeatedly, as
    // FindFile() and the destructor do.
    if (m_hContext != nullptr)
        FindClose(m_hContext);
    m_hContext = nullptr;
    // The getters test this flag, so the old m_found is no longer reported although it is not
    // erased.
    m_bHasFound = FALSE;
    m_bHasNext = FALSE;
}

// Starts a search but makes no entry current: the first match waits in m_next, and the getters
// return empty values until FindNextFile() is called. A null name searches for "*.*".
BOOL CFileFind::FindFile(LPCWSTR pszName, DWORD /*dwUnused*/)
{
    Close();
    const std::u16string_view strPattern(pszName != nullptr ? pszName : u"*.*");
    std::u16string strFolder, strMask;
    FindSplitPattern(strPattern, strFolder, strMask);
    // Kept with its trailing separator, so GetFilePath() can simply append the file name.
    m_strRoot = CString(strFolder.c_str());
    HANDLE hFind = ::FindFirstFileW(std::u16string(strPattern).c_str(), &m_next);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    m_hContext = hFind;
    m_bHasNext = TRUE;
    return TRUE;
}

// Makes the waiting entry current and fetches the one after it, so FALSE can come with a valid
// last entry. With files a and b, the first call makes a current and returns TRUE, the second
// makes b current and returns FALSE. A loop must therefore handle the entry before it tests the
// result; a third call returns FALSE and leaves b current.
BOOL CFileFind::FindNextFile()
{
    if (m_hContext == nullptr || !m_bHasNext)
        return FALSE;
    m_found = m_next;
    m_bHasFound = TRUE;
    m_bHasNext = ::FindNextFileW(m_hContext, &m_next);
    return m_bHasNext;
}

ULONGLONG CFileFind::GetLength() const
{
    // Widened before the shift, since a DWORD has only 32 bits: high 1 and low 0x40000000 give
    // 5368709120.
    return m_bHasFound ? (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow : 0;
}

CString CFileFind::GetFileName() const { return m_bHasFound ? CString(m_found.cFileName) : CString(); }

CString CFileFind::GetFilePath() const { return m_bHasFound ? m_strRoot + m_found.cFileName : CString(); }

CString CFileFind::GetFileTitle() const
{
    CString strName = GetFileName();
    const int nDot = strName.ReverseFind(u'.');
    // A dot in first place does not start an extension, so ".profile" stays whole, while "a.txt"
    // gives "a".
    return nDot > 0 ? strName.Left(nDot) : strName;
}

CString CFileFind::GetRoot() const { return m_strRoot; }

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    if (!m_bHasFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_found.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    if (!m_bHasFound)
        return FALSE;
    refTime = CTime(m_found.ftLastWriteTime);
    return TRUE;
}

// Reports the status-change time that FindFillEntry() stored as creation time, so a change of
// permissions moves it as well.
BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    if (!m_bHasFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_found.ftCreationTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const
{
    if (!m_bHasFound)
        return FALSE;
    refTime = CTime(m_found.ftCreationTime);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const
{
    if (!m_bHasFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_found.ftLastAccessTime;
    return TRUE;
}

// When no entry is current, refTime keeps its value; the other CTime variants do the same.
BOOL CFileFind::GetLastAccessTime(CTime& refTime) const
{
    if (!m_bHasFound)
        return FALSE;
    refTime = CTime(m_found.ftLastAccessTime);
    return TRUE;
}

BOOL CFileFind::IsDots() const
{
    if (!m_bHasFound)
        return FALSE;
    const std::u16string_view strName(m_found.cFileName);
    return strName == u"." || strName == u".." ? TRUE : FALSE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    // One shared bit is enough: a mask of directory and read-only also matches a writable folder.
    return m_bHasFound && (m_found.dwFileAttributes & dwMask) != 0 ? TRUE : FALSE;
}
