// The Windows-shaped path helpers over UTF-16 buffers; both separators count.
#include "platform/base/Path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using PathTraits = std::char_traits<char16_t>;

size_t PathLength(LPCWSTR psz) { return psz == nullptr ? 0 : PathTraits::length(psz); }

// Copies at most nCapacity - 1 units and terminates.
void PathCopyCut(LPWSTR pszDest, size_t nCapacity, std::u16string_view strSource)
{
    if (pszDest == nullptr || nCapacity == 0)
        return;
    // One unit is kept for the NUL: with nCapacity 3, "C:" fits whole and a longer source is cut
    // to 2 units.
    const size_t n = strSource.size() < nCapacity ? strSource.size() : nCapacity - 1;
    PathTraits::copy(pszDest, strSource.data(), n);
    pszDest[n] = u'\0';
}

// The separator the path uses last, or '/' when it has none.
char16_t PathSeparatorOf(std::u16string_view strPath)
{
    // Going backwards, "C:\a/b" yields '/'. The test compares before it decrements, so the
    // unsigned index gets to 0 without wrapping.
    for (size_t i = strPath.size(); i-- > 0;) {
        if (lumora::IsPathSeparator(strPath[i]))
            return strPath[i];
    }
    return u'/';
}

size_t PathDriveLength(std::u16string_view strPath)
{
    // Must accept the same prefixes as NativePath, or a drive recognised here would reach the disk
    // as part of a name.
    if (strPath.size() >= 2 && strPath[1] == u':'
        && ((strPath[0] >= u'A' && strPath[0] <= u'Z') || (strPath[0] >= u'a' && strPath[0] <= u'z')))
        return 2;
    return 0;
}

// Index of the first unit of the file name.
size_t PathFileNameStart(std::u16string_view strPath)
{
    // Starting behind the drive makes the name in "C:a.txt" begin at 2. In "C:\dir\a.txt" it
    // begins at 7, and a path ending in a separator gives its length, an empty name.
    size_t nStart = PathDriveLength(strPath);
    for (size_t i = nStart; i < strPath.size(); ++i) {
        if (lumora::IsPathSeparator(strPath[i]))
            nStart = i + 1;
    }
    return nStart;
}

// Index of the '.' of the extension, or the length when there is none.
size_t PathExtensionStart(std::u16string_view strPath)
{
    const size_t nName = PathFileNameStart(strPath);
    // A dot in a folder name does not count: in "v1.2/readme" nDot is 2 but nName is 5, so the
    // length is returned. In ".profile" the whole name is the extension.
    const size_t nDot = strPath.rfind(u'.');
    if (nDot == std::u16string_view::npos || nDot < nName)
        return strPath.size();
    return nDot;
}

bool PathStore(LPWSTR pszPath, const std::u16string& strResult)
{
    // With the NUL, 259 units are the most that fit. Nothing is written before this test, and
    // callers build the result in a string of their own, so their sources may point into pszPath.
    if (strResult.size() >= static_cast<size_t>(MAX_PATH))
        return false;
    PathTraits::copy(pszPath, strResult.c_str(), strResult.size() + 1);
    return true;
}

// Drops "." components and folds ".." into its parent, keeping the root.
std::u16string PathNormalize(std::u16string_view strPath, char16_t chSeparator)
{
    const size_t nDrive = PathDriveLength(strPath);
    std::u16string strPrefix(strPath.substr(0, nDrive));
    strPath.remove_prefix(nDrive);
    // Tested after the drive is gone, so "C:\a" is rooted and "C:a" is not.
    const bool bRooted = !strPath.empty() && lumora::IsPathSeparator(strPath[0]);
    // The parts are views into the caller's text, which has to stay unchanged until they are
    // joined below.
    std::vector<std::u16string_view> parts;
    size_t nStart = 0;
    while (nStart <= strPath.size()) {
        size_t nEnd = nStart;
        while (nEnd < strPath.size() && !lumora::IsPathSeparator(strPath[nEnd]))
            ++nEnd;
        const std::u16string_view part = strPath.substr(nStart, nEnd - nStart);
        // In "/a/../../b" the first ".." removes "a" and the second meets the root and is dropped,
        // giving "/b". Without a root, "a/../../b" keeps the second one and gives "../b".
        if (part == u"..") {
            if (!parts.empty() && parts.back() != u"..")
                parts.pop_back();
            else if (!bRooted)
                parts.push_back(part);
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        nStart = nEnd + 1;
    }
    std::u16string strResult = strPrefix;
    if (bRooted)
        strResult += chSeparator;
    // Separators go between parts only, so a trailing one is lost: "a/b/" comes out as "a/b".
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            strResult += chSeparator;
        strResult += parts[i];
    }
    return strResult;
}

} // namespace

DWORD GetFullPathNameW(LPCWSTR pszFileName, DWORD nBufferLength, LPWSTR pszBuffer, LPWSTR* ppszFilePart)
{
    if (pszFileName == nullptr || *pszFileName == u'\0')
        return 0;
    std::u16string strFull;
    // The working folder is written with '/', so "x\y" under "/w" becomes "/w/x/y"; a path that is
    // already full keeps the separator it uses last.
    const bool bRelative = PathIsRelativeW(pszFileName);
    if (bRelative) {
        strFull = lumora::CurrentFolder().View();
        strFull += u'/';
    }
    strFull += pszFileName;
    strFull = PathNormalize(strFull, bRelative ? u'/' : PathSeparatorOf(pszFileName));
    if (pszBuffer == nullptr || nBufferLength <= strFull.size())
        return static_cast<DWORD>(strFull.size() + 1);
    PathTraits::copy(pszBuffer, strFull.c_str(), strFull.size() + 1);
    if (ppszFilePart != nullptr) {
        // Normalizing has removed a trailing separator, so an empty name here means a bare root or
        // drive, which has no file part to point at.
        const size_t nName = PathFileNameStart(strFull);
        *ppszFilePart = nName < strFull.size() ? pszBuffer + nName : nullptr;
    }
    return static_cast<DWORD>(strFull.size());
}

void _wsplitpath(LPCWSTR pszPath, LPWSTR pszDrive, LPWSTR pszDir, LPWSTR pszFname, LPWSTR pszExt)
{
    const std::u16string_view strPath(pszPath != nullptr ? pszPath : u"");
    // The three indexes never decrease, so the four slices cover the path without gap or overlap:
    // "C:\dir\a.txt" gives "C:", "\dir\", "a" and ".txt".
    const size_t nDrive = PathDriveLength(strPath);
    const size_t nName = PathFileNameStart(strPath);
    const size_t nExt = PathExtensionStart(strPath);
    PathCopyCut(pszDrive, _MAX_DRIVE, strPath.substr(0, nDrive));
    PathCopyCut(pszDir, _MAX_DIR, strPath.substr(nDrive, nName - nDrive));
    PathCopyCut(pszFname, _MAX_FNAME, strPath.substr(nName, nExt - nName));
    PathCopyCut(pszExt, _MAX_EXT, strPath.substr(nExt));
}

void _wmakepath(LPWSTR pszPath, LPCWSTR pszDrive, LPCWSTR pszDir, LPCWSTR pszFname, LPCWSTR pszExt)
{
    if (pszPath == nullptr)
        return;
    std::u16string strResult;
    if (pszDrive != nullptr && *pszDrive != u'\0') {
        // Taking just the letter lets "C" and "C:" both give "C:".
        strResult += pszDrive[0];
        strResult += u':';
    }
    if (pszDir != nullptr && *pszDir != u'\0') {
        strResult += pszDir;
        // Chosen after pszDir is appended, so the new separator follows its style: "a\b" gets a
        // backslash, plain "a" gets '/'.
        if (!lumora::IsPathSeparator(strResult.back()))
            strResult += PathSeparatorOf(strResult);
    }
    if (pszFname != nullptr)
        strResult += pszFname;
    if (pszExt != nullptr && *pszExt != u'\0') {
        if (*pszExt != u'.')
            strResult += u'.';
        strResult += pszExt;
    }
    PathCopyCut(pszPath, _MAX_PATH, strResult);
}

BOOL PathFileExistsW(LPCWSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == u'\0')
        return FALSE;
    // access follows links, so a dangling link that NativePath finds by name still gives FALSE
    // here.
    return access(lumora::NativePath(pszPath).c_str(), F_OK) == 0 ? TRUE : FALSE;
}

BOOL PathIsDirectoryW(LPCWSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == u'\0')
        return FALSE;
    struct stat st;
    return stat(lumora::NativePath(pszPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

BOOL PathIsRelativeW(LPCWSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == u'\0')
        return TRUE;
    const std::u16string_view strPath(pszPath);
    // "\x" and "C:x" both count as not relative, so PathCombineW and GetFullPathNameW put no
    // folder before them.
    return lumora::IsPathSeparator(strPath[0]) || PathDriveLength(strPath) != 0 ? FALSE : TRUE;
}

LPCWSTR PathFindExtensionW(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return nullptr;
    return pszPath + PathExtensionStart(std::u16string_view(pszPath));
}

LPWSTR PathFindExtensionW(LPWSTR pszPath) { return const_cast<LPWSTR>(PathFindExtensionW(static_cast<LPCWSTR>(pszPath))); }

LPCWSTR PathFindFileNameW(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return nullptr;
    const std::u16string_view strPath(pszPath);
    size_t nName = PathFileNameStart(strPath);
    // "dir\" names the folder itself.
    if (nName == strPath.size() && nName > 0) {
        // For "dir\sub\" nEnd steps back from 8 to 7 and the name starts at 4, so the result is
        // "sub\", separator included.
        size_t nEnd = nName;
        while (nEnd > 0 && lumora::IsPathSeparator(strPath[nEnd - 1]))
            --nEnd;
        nName = PathFileNameStart(strPath.substr(0, nEnd));
        if (nEnd == 0)
            nName = 0;
    }
    return pszPath + nName;
}

LPWSTR PathFindFileNameW(LPWSTR pszPath) { return const_cast<LPWSTR>(PathFindFileNameW(static_cast<LPCWSTR>(pszPath))); }

BOOL PathRemoveFileSpecW(LPWSTR pszPath)
{
    if (pszPath == nullptr)
        return FALSE;
    const std::u16string_view strPath(pszPath);
    const size_t nDrive = PathDriveLength(strPath);
    const size_t nName = PathFileNameStart(strPath);
    // "C:\a\b" is cut at 4, leaving "C:\a". "C:\a" is cut at 3, leaving "C:\", because dropping
    // that separator would turn the root into a bare drive.
    size_t nCut = nName;
    // Drop the separator before the name, but keep a root separator.
    if (nCut > nDrive && lumora::IsPathSeparator(strPath[nCut - 1]) && nCut - 1 > nDrive)
        --nCut;
    // The cut falls on the terminator when there is nothing to remove, as for "C:\" or an empty
    // path.
    if (nCut == strPath.size())
        return FALSE;
    pszPath[nCut] = u'\0';
    return TRUE;
}

BOOL PathAppendW(LPWSTR pszPath, LPCWSTR pszMore)
{
    if (pszPath == nullptr || pszMore == nullptr)
        return FALSE;
    std::u16string_view strMore(pszMore);
    // Leading separators go, so pszMore lands below pszPath even when it looks rooted: "a" and
    // "\b" give "a/b".
    while (!strMore.empty() && lumora::IsPathSeparator(strMore[0]))
        strMore.remove_prefix(1);
    std::u16string strResult(pszPath);
    if (!strResult.empty() && !strMore.empty() && !lumora::IsPathSeparator(strResult.back()))
        strResult += PathSeparatorOf(strResult);
    strResult += strMore;
    return PathStore(pszPath, strResult) ? TRUE : FALSE;
}

LPWSTR PathCombineW(LPWSTR pszDest, LPCWSTR pszDir, LPCWSTR pszFile)
{
    if (pszDest == nullptr || (pszDir == nullptr && pszFile == nullptr))
        return nullptr;
    std::u16string strResult;
    // A pszFile with a root or a drive replaces pszDir altogether.
    if (pszFile != nullptr && *pszFile != u'\0' && !PathIsRelativeW(pszFile)) {
        strResult = pszFile;
    } else {
        strResult = pszDir != nullptr ? pszDir : u"";
        if (pszFile != nullptr && *pszFile != u'\0') {
            if (!strResult.empty() && !lumora::IsPathSeparator(strResult.back()))
                strResult += PathSeparatorOf(strResult);
            strResult += pszFile;
        }
    }
    const bool bDirGiven = pszDir != nullptr && *pszDir != u'\0';
    // The folder's separator is used throughout: "C:\a" with "..\b/c" gives "C:\b\c". The result
    // is complete before pszDest is written, so pszDest may be the same buffer as pszDir.
    strResult = PathNormalize(strResult, PathSeparatorOf(bDirGiven ? std::u16string_view(pszDir) : strResult));
    if (!PathStore(pszDest, strResult)) {
        // Unlike the helpers that leave the buffer alone, an overlong result empties pszDest.
        pszDest[0] = u'\0';
        return nullptr;
    }
    return pszDest;
}

BOOL PathRenameExtensionW(LPWSTR pszPath, LPCWSTR pszExt)
{
    if (pszPath == nullptr || pszExt == nullptr)
        return FALSE;
    const std::u16string_view strPath(pszPath);
    // Only the last extension is replaced: "a.b.txt" with "lmd" gives "a.b.lmd", and with an empty
    // pszExt it gives "a.b".
    std::u16string strResult(strPath.substr(0, PathExtensionStart(strPath)));
    if (*pszExt != u'\0' && *pszExt != u'.')
        strResult += u'.';
    strResult += pszExt;
    return PathStore(pszPath, strResult) ? TRUE : FALSE;
}

BOOL PathAddExtensionW(LPWSTR pszPath, LPCWSTR pszExt)
{
    if (pszPath == nullptr)
        return FALSE;
    // A name ending in a dot, such as "a.", already counts as having an extension.
    if (*PathFindExtensionW(static_cast<LPCWSTR>(pszPath)) != u'\0')
        return FALSE;
    return PathRenameExtensionW(pszPath, pszExt != nullptr && *pszExt != u'\0' ? pszExt : u".exe");
}

void PathRemoveExtensionW(LPWSTR pszPath)
{
    // Without an extension this overwrites the terminator with itself, so no test is needed.
    if (pszPath != nullptr)
        *PathFindExtensionW(pszPath) = u'\0';
}

LPWSTR PathAddBackslashW(LPWSTR pszPath)
{
    if (pszPath == nullptr)
        return nullptr;
    const size_t n = PathLength(pszPath);
    if (n > 0 && lumora::IsPathSeparator(pszPath[n - 1]))
        return pszPath + n;
    // Two more units are needed: at n = 258 the separator and the NUL fill the buffer, and at 259
    // the path is left as it is. On success the address of the NUL is returned, ready for
    // appending.
    if (n + 1 >= static_cast<size_t>(MAX_PATH))
        return nullptr;
    pszPath[n] = PathSeparatorOf(std::u16string_view(pszPath, n));
    pszPath[n + 1] = u'\0';
    return pszPath + n + 1;
}

LPWSTR PathRemoveBackslashW(LPWSTR pszPath)
{
    if (pszPath == nullptr)
        return nullptr;
    const std::u16string_view strPath(pszPath);
    // At most one separator is removed, and the result points at the terminator whether or not one
    // was.
    const size_t n = strPath.size();
    // The root ("/", "C:\") keeps its separator.
    if (n > 0 && lumora::IsPathSeparator(pszPath[n - 1]) && n - 1 > PathDriveLength(strPath)) {
        pszPath[n - 1] = u'\0';
        return pszPath + n - 1;
    }
    return pszPath + n;
}

void PathStripPathW(LPWSTR pszPath)
{
    if (pszPath == nullptr)
        return;
    LPWSTR pszName = PathFindFileNameW(pszPath);
    // Source and target overlap in one buffer, which move allows and copy does not; the extra unit
    // carries the NUL.
    if (pszName != pszPath)
        PathTraits::move(pszPath, pszName, PathLength(pszName) + 1);
}
