// What the file dialog window shows of a folder: its entries under the type's patterns,
// the chain of its parents and the paths the user types, made absolute.
#include <algorithm>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/ui/FileDialogWindow.h"

namespace lumora::filedlgfolder {
namespace {

// Folds only A to Z, so matching ignores case for ASCII letters alone; other letters must match
// exactly.
WCHAR LowerOf(WCHAR ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<WCHAR>(ch - u'A' + u'a') : ch; }

// '*' and '?' against a name, without case. The last '*' seen is the one place to retry from,
// which keeps the match linear in practice.
bool MatchesWildcard(const WCHAR* pszName, int nName, const WCHAR* pszPattern, int nPattern)
{
    // nStar is the position of the last '*' taken and nResume the name index where its run ends.
    // On a mismatch the '*' swallows one more character and matching restarts just after it. For
    // "a.b.lmd" against "*.lmd" the try at index 1 fails on 'b', and the one at index 3 succeeds.
    int i = 0, j = 0, nStar = -1, nResume = 0;
    while (i < nName) {
        if (j < nPattern && (pszPattern[j] == u'?' || LowerOf(pszPattern[j]) == LowerOf(pszName[i]))) {
            ++i;
            ++j;
        } else if (j < nPattern && pszPattern[j] == u'*') {
            nStar = j++;
            nResume = i;
        } else if (nStar >= 0) {
            j = nStar + 1;
            i = ++nResume;
        } else {
            return false;
        }
    }
    // The name is used up here, and only trailing '*' can stand for nothing: "ab" fits "ab*" but
    // not "ab?".
    while (j < nPattern && pszPattern[j] == u'*')
        ++j;
    return j == nPattern;
}

// As a plain wildcard "*.*" would demand a dot and miss a name such as "README", so it is taken as
// every name.
bool IsEveryName(const CString& strPattern) { return strPattern == u"*" || strPattern == u"*.*"; }

bool EntryLess(const lumora::filedlg::FileDialogEntry& a, const lumora::filedlg::FileDialogEntry& b)
{
    if (a.bFolder != b.bFolder)
        return a.bFolder;
    const int n = a.strName.CompareNoCase(b.strName);
    // Names that differ only in case fall back to the exact comparison, so their order does not
    // depend on how the folder was read.
    return n != 0 ? n < 0 : a.strName.Compare(b.strName) < 0;
}

} // namespace
} // namespace lumora::filedlgfolder

namespace lumora::filedlg {

bool MatchesFilePatterns(const CString& strName, const CString& strPatterns)
{
    bool bAnyPattern = false;
    int nStart = 0;
    // The bound is inclusive because nStart may stand at the very end after a closing ';'. The
    // loop still ends, since the last piece sets nStart to the length plus one.
    while (nStart <= strPatterns.GetLength()) {
        int nEnd = strPatterns.Find(u';', nStart);
        if (nEnd < 0)
            nEnd = strPatterns.GetLength();
        CString strPattern = strPatterns.Mid(nStart, nEnd - nStart);
        strPattern.Trim();
        nStart = nEnd + 1;
        if (strPattern.IsEmpty())
            continue;
        bAnyPattern = true;
        if (lumora::filedlgfolder::IsEveryName(strPattern) ||
            lumora::filedlgfolder::MatchesWildcard(strName.GetString(), strName.GetLength(), strPattern.GetString(),
                                                   strPattern.GetLength()))
            return true;
    }
    // A list with nothing but blanks and semicolons filters nothing, so each name passes.
    return !bAnyPattern;
}

// Lists one level only. An empty result can mean an empty folder, an empty path or a search that
// could not start; the caller cannot tell these apart.
std::vector<FileDialogEntry> ListFolderEntries(const CString& strFolder, const CString& strPatterns)
{
    std::vector<FileDialogEntry> arr;
    if (strFolder.IsEmpty())
        return arr;
    CString strSearch = strFolder;
    if (strSearch[strSearch.GetLength() - 1] != u'/')
        strSearch += u'/';
    strSearch += u'*';
    WIN32_FIND_DATAW data{};
    HANDLE hFind = ::FindFirstFileW(strSearch, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return arr;
    do {
        // Drops "." and "..", and with them each name that starts with a dot.
        if (data.cFileName[0] == u'.')
            continue;
        FileDialogEntry entry;
        entry.strName = data.cFileName;
        entry.bFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Folders skip the patterns, otherwise a type such as "*.lmd" would hide the way into
        // subfolders.
        if (!entry.bFolder && !MatchesFilePatterns(entry.strName, strPatterns))
            continue;
        // The size comes in two 32-bit halves; the high one must be widened before the shift or
        // its bits would be lost.
        entry.nSize = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        entry.ftModified = data.ftLastWriteTime;
        arr.push_back(std::move(entry));
    } while (::FindNextFileW(hFind, &data));
    ::FindClose(hFind);
    std::sort(arr.begin(), arr.end(), lumora::filedlgfolder::EntryLess);
    return arr;
}

// Works on the text alone, apart from asking for the current folder when the base is not absolute.
// With base "/home/u/docs", "..\b.txt" becomes "/home/u/docs/../b.txt" and then "/home/u/b.txt".
CString NormalizeFilePath(const CString& strPath, const CString& strBase)
{
    CString strWhole = strPath;
    strWhole.Replace(u"\\", u"/");
    if (strWhole.IsEmpty() || strWhole[0] != u'/') {
        CString strRoot = strBase;
        strRoot.Replace(u"\\", u"/");
        if (strRoot.IsEmpty() || strRoot[0] != u'/')
            strRoot = lumora::CurrentFolder() + u"/" + strRoot;
        strWhole = strRoot + u"/" + strWhole;
    }
    std::vector<CString> arrParts;
    int nStart = 0;
    while (nStart <= strWhole.GetLength()) {
        int nEnd = strWhole.Find(u'/', nStart);
        if (nEnd < 0)
            nEnd = strWhole.GetLength();
        const CString strPart = strWhole.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (strPart.IsEmpty() || strPart == u".")
            continue;
        if (strPart == u"..") {
            // A ".." above the root is dropped, so "/../a" gives "/a".
            if (!arrParts.empty())
                arrParts.pop_back();
            continue;
        }
        arrParts.push_back(strPart);
    }
    CString strOut;
    for (const CString& strPart : arrParts)
        strOut += u"/" + strPart;
    return strOut.IsEmpty() ? CString(u"/") : strOut;
}

// Expects a normalized folder: "/a/b" gives "/", "/a", "/a/b". The search starts at index 1
// because the root is already in the list, and "/" alone adds nothing more.
std::vector<CString> FolderChain(const CString& strFolder)
{
    std::vector<CString> arr{CString(u"/")};
    for (int nSep = strFolder.Find(u'/', 1); nSep > 0; nSep = strFolder.Find(u'/', nSep + 1))
        arr.push_back(strFolder.Left(nSep));
    if (strFolder.GetLength() > 1)
        arr.push_back(strFolder);
    return arr;
}

CString FormatEntrySize(ULONGLONG nSize)
{
    // Rounds up, so 1 byte shows as 1 KB and 1025 bytes as 2 KB, while 0 stays 0. Adding 1023
    // before dividing could overflow near the top of the range; this form cannot.
    ULONGLONG nKilobytes = nSize / 1024 + (nSize % 1024 ? 1 : 0);
    CString strDigits;
    do {
        strDigits.Insert(0, static_cast<WCHAR>(u'0' + nKilobytes % 10));
        nKilobytes /= 10;
    } while (nKilobytes);
    // Going from the right keeps the remaining positions valid after each insert: "1234567"
    // becomes "1234,567" and then "1,234,567".
    for (int i = strDigits.GetLength() - 3; i > 0; i -= 3)
        strDigits.Insert(i, u',');
    return strDigits + u" KB";
}

} // namespace lumora::filedlg
