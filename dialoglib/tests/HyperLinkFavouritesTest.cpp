// A favourite's address: the first line that starts with exactly "URL=", only that prefix
// removed, in any of the text forms a ".url" file comes in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialoglib/HyperLinkFavourites.h"

namespace hyperlink_favourites_test {

std::string UrlOf(const std::string& strFile)
{
    return Utf16ToUtf8(FavouriteUrlFromBytes(reinterpret_cast<const BYTE*>(strFile.data()), strFile.size()));
}

TEST(FavouriteUrl, TheFirstExactUrlLineGivesItsRestWithOnlyThePrefixRemoved)
{
    static const struct {
        const char* pszFile;
        const char* pszUrl;
    } kCases[] = {
        {"[InternetShortcut]\r\nURL=https://a.example/URL=b\r\n", "https://a.example/URL=b"},
        {"url=http://lower\nURL=http://upper", "http://upper"},
        {" URL=x\nIconFile=y\n", ""},
        {"URL=\nURL=second", ""},
        {"\xEF\xBB\xBFURL=http://课件.example", "http://课件.example"},
        // Not UTF-8: code page 936 ("课" is BF CE).
        {"URL=http://\xBF\xCE", "http://课"},
        {"", ""},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.pszFile);
        EXPECT_EQ(UrlOf(test.pszFile), test.pszUrl);
    }
    const std::u16string strWide = u"\xFEFF[InternetShortcut]\r\nURL=http://w\r\n";
    const auto* pBytes = reinterpret_cast<const BYTE*>(strWide.data());
    EXPECT_EQ(Utf16ToUtf8(FavouriteUrlFromBytes(pBytes, strWide.size() * 2)), "http://w");
    // An odd last byte is left out.
    EXPECT_EQ(Utf16ToUtf8(FavouriteUrlFromBytes(pBytes, strWide.size() * 2 - 1)), "http://w");
}

} // namespace hyperlink_favourites_test
