// The HYPERLINK field codes a link's kind and target give, with the escaping a field argument
// needs, and the e-mail link taken apart again.

#include <gtest/gtest.h>

#include <string>

#include "dialoglib/HyperLinkResult.h"

namespace hyperlink_result_test {

// Comparing in UTF-8 lets a failed check print readable text.
std::string Utf8(const CString& str) { return Utf16ToUtf8(str); }

TEST(HyperLinkFieldCode, EachKindGivesItsCodeAndWebTargetsAreEscaped)
{
    // The document top ignores its target. In web targets a quotation mark becomes %22, a tab %09
    // and the character 7F %7F, while a file path keeps its Chinese characters unescaped.
    static const struct {
        int nKind;
        const char16_t* pszTarget;
        const char16_t* pszCode;
    } kCases[] = {
        {kHyperLinkDocumentTop, u"文档顶端", u"HYPERLINK \\DOCTOP"},
        {kHyperLinkBookmark, u"b1", u"HYPERLINK \\L \"b1\""},
        {kHyperLinkFileOrWeb, u"https://a.example/x", u"HYPERLINK \"https://a.example/x\""},
        {kHyperLinkFileOrWeb, u"/home/li/课件.lmd", u"HYPERLINK \"/home/li/课件.lmd\""},
        {kHyperLinkHomePage, u"http://a.example/?q=\"x\"\t", u"HYPERLINK \"http://a.example/?q=%22x%22%09\""},
        {kHyperLinkFavourite, u"ftp://b\x7F", u"HYPERLINK \"ftp://b%7F\""},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(Utf8(test.pszTarget));
        HYPERLINK_RESULT result;
        result.nLinkKind = test.nKind;
        result.strTarget = test.pszTarget;
        result.strDisplay = u"x";
        CString strCode;
        ASSERT_EQ(BuildHyperLinkFieldCode(result, strCode), HyperLinkCodeError::None);
        EXPECT_EQ(Utf8(strCode), Utf8(test.pszCode));
    }
}

TEST(HyperLinkFieldCode, KindsWithoutALinkQuotedFilesAndOverlongCodesAreRefused)
{
    HYPERLINK_RESULT result;
    result.strTarget = u"a";
    CString strCode = u"kept";
    // Besides the unset kind these are numbers to which no link belongs; each must be refused even
    // though a target is present.
    for (const int nKind : {kHyperLinkUnset, 2, 7, 100}) {
        result.nLinkKind = nKind;
        EXPECT_EQ(BuildHyperLinkFieldCode(result, strCode), HyperLinkCodeError::NoLink);
    }
    result.nLinkKind = kHyperLinkFileOrWeb;
    // Files are refused, not escaped, when they hold a quotation mark or a backslash. The last one
    // would close the argument early and add a bookmark switch.
    for (const char16_t* pszFile : {u"/tmp/a\"b", u"C:\\a.lmd", u"a\" \\L \"b1"}) {
        result.strTarget = pszFile;
        EXPECT_EQ(BuildHyperLinkFieldCode(result, strCode), HyperLinkCodeError::FileQuoted);
    }
    // "HYPERLINK " and the two quotation marks take 12 of the 1023 units.
    result.strTarget = CString(u'a', kHyperLinkMaxUnits - 12);
    // 1011 characters and the 12 fixed ones make exactly 1023, the longest code accepted. One more
    // character below gives 1024 and is refused.
    EXPECT_EQ(BuildHyperLinkFieldCode(result, strCode), HyperLinkCodeError::None);
    EXPECT_EQ(strCode.GetLength(), kHyperLinkMaxUnits);
    result.strTarget += u'a';
    EXPECT_EQ(BuildHyperLinkFieldCode(result, strCode), HyperLinkCodeError::TooLong);
    result.strTarget = u"a";
    // The target is short again, so only the display text, at 1024 units, can cause this refusal:
    // it has the same limit on its own.
    result.strDisplay = CString(u'd', kHyperLinkMaxUnits + 1);
    EXPECT_EQ(BuildHyperLinkFieldCode(result, strCode), HyperLinkCodeError::TooLong);
    // After two refusals the text still holds the last code that was built, so a failed call
    // leaves the caller's string alone.
    EXPECT_EQ(Utf8(strCode), std::string(static_cast<size_t>(kHyperLinkMaxUnits - 12), 'a').insert(0, "HYPERLINK \"") + "\"");
}

TEST(HyperLinkEmailLink, TheFieldCarriesTheEscapedFormAndTheSplitUndoesTheTypedOne)
{
    EXPECT_EQ(Utf8(MakeEmailLink(u"li@x.cn", u"周报 1")), "mailto:li@x.cn?subject=周报 1");
    // Each UTF-8 byte is escaped by itself: "周" gives E5 91 A8, "报" gives E6 8A A5 and the blank
    // gives 20, while the digit stays.
    EXPECT_EQ(Utf8(MakeEscapedEmailLink(u"li@x.cn", u"周报 1")), "mailto:li@x.cn?subject=%E5%91%A8%E6%8A%A5%201");
    // The question mark in the address becomes %3F, so the first plain one still marks where the
    // subject begins. An empty subject keeps its "?subject=".
    EXPECT_EQ(Utf8(MakeEscapedEmailLink(u"a?b\"@c", u"")), "mailto:a%3Fb%22@c?subject=");
    // A missing subject gives an empty one, and a text shorter than "mailto:" gives two empty
    // parts.
    static const struct {
        const char16_t* pszLink;
        const char* pszAddress;
        const char* pszSubject;
    } kSplits[] = {
        {u"mailto:A?subject=S", "A", "S"},
        {u"mailto:li@x.cn", "li@x.cn", ""},
        {u"mailto:li@x.cn?subject=", "li@x.cn", ""},
        {u"mailto:", "", ""},
        {u"mai", "", ""},
    };
    for (const auto& test : kSplits) {
        SCOPED_TRACE(Utf8(test.pszLink));
        CString strAddress, strSubject;
        SplitEmailLink(test.pszLink, strAddress, strSubject);
        EXPECT_EQ(Utf8(strAddress), test.pszAddress);
        EXPECT_EQ(Utf8(strSubject), test.pszSubject);
    }
}

} // namespace hyperlink_result_test
