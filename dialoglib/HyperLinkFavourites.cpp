/*
 * Lists a favourites folder as a tree and, separately, finds the address in the text of one
 * favourite. The walk gathers names and paths without opening a file, so the caller reads the
 * bytes and passes them to the address search. That search decodes the text first and then goes
 * through it line by line.
 */
#include "dialoglib/HyperLinkFavourites.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/CodePage.h"

namespace hyperlink_favourites {

constexpr WCHAR kUrlPrefix[] = u"URL=";
constexpr int kUrlPrefixLength = 4;
// Folders within folders beyond this are left out (a link loop cannot run away).
constexpr int kMaxDepth = 8;

CString Decode(const BYTE* pData, size_t nSize)
{
    if (nSize >= 2 && pData[0] == 0xFF && pData[1] == 0xFE) {
        // A stray last byte is dropped: 7 bytes hold the mark and 2 units.
        const size_t nUnits = (nSize - 2) / sizeof(WCHAR);
        std::u16string str(nUnits, u'\0');
        std::copy_n(pData + 2, nUnits * sizeof(WCHAR), reinterpret_cast<BYTE*>(str.data()));
        return CString(str.data(), static_cast<int>(nUnits));
    }
    if (nSize >= 3 && pData[0] == 0xEF && pData[1] == 0xBB && pData[2] == 0xBF) {
        pData += 3;
        nSize -= 3;
    }
    const auto* pText = reinterpret_cast<const char*>(pData);
    const int nBytes = static_cast<int>(std::min<size_t>(nSize, 0x7FFFFFFF));
    UINT nCodePage = CP_UTF8;
    // The strict flag makes bytes that are not UTF-8 fail here, which is what leads to the second
    // code page; without it they would be replaced and the text taken as UTF-8.
    int nWide = MultiByteToWideChar(nCodePage, MB_ERR_INVALID_CHARS, pText, nBytes, nullptr, 0);
    if (nWide <= 0) {
        nCodePage = kAnsiCodePage;
        nWide = MultiByteToWideChar(nCodePage, 0, pText, nBytes, nullptr, 0);
    }
    CString str;
    if (nWide > 0) {
        MultiByteToWideChar(nCodePage, 0, pText, nBytes, str.GetBuffer(nWide), nWide);
        str.ReleaseBuffer(nWide);
    }
    return str;
}

std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& folder, bool bFolders)
{
    std::vector<std::filesystem::path> arr;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ecEntry;
        // An entry whose kind cannot be told counts as a file.
        if (it->is_directory(ecEntry) == bFolders)
            arr.push_back(it->path());
    }
    std::sort(arr.begin(), arr.end());
    return arr;
}

FavouriteFolder Walk(const std::filesystem::path& folder, int nDepth)
{
    FavouriteFolder result;
    result.strName = Utf8ToUtf16(folder.filename().string());
    // The start folder has depth 0, so folders at depth 8 still show their files but not their
    // subfolders.
    if (nDepth < kMaxDepth)
        for (const auto& sub : SortedEntries(folder, true))
            result.arrFolders.push_back(Walk(sub, nDepth + 1));
    for (const auto& file : SortedEntries(folder, false))
        result.arrFiles.push_back(Utf8ToUtf16(file.string()));
    return result;
}

} // namespace hyperlink_favourites

CString FavouriteUrlFromBytes(const BYTE* pData, size_t nSize)
{
    using namespace hyperlink_favourites;
    if (pData == nullptr || nSize == 0)
        return CString();
    const CString strText = Decode(pData, nSize);
    int nStart = 0;
    // With "A\r\nURL=x" the first pass ends at index 2, the second takes 3 to 8 and returns "x". A
    // last line without a line feed ends at the text's length, and the step past it stops the
    // loop.
    while (nStart <= strText.GetLength()) {
        int nEnd = strText.Find(u'\n', nStart);
        if (nEnd < 0)
            nEnd = strText.GetLength();
        CString strLine = strText.Mid(nStart, nEnd - nStart);
        if (!strLine.IsEmpty() && strLine[strLine.GetLength() - 1] == u'\r')
            strLine = strLine.Left(strLine.GetLength() - 1);
        if (strLine.Left(kUrlPrefixLength) == kUrlPrefix)
            return strLine.Mid(kUrlPrefixLength);
        nStart = nEnd + 1;
    }
    return CString();
}

FavouriteFolder ListFavourites(const CString& strFolder)
{
    return hyperlink_favourites::Walk(std::filesystem::path(Utf16ToUtf8(strFolder)), 0);
}
