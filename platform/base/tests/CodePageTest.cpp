/*
 * Checks the Win32-style conversions between code pages and UTF-16, with 936 as the fixed ANSI and
 * OEM page. Two helpers make the usual pair of calls, one to measure and one to convert, and the
 * tests compare their results with known byte sequences. The tests of terminators, buffers and
 * error codes call the functions directly, because the helpers size their buffers exactly.
 */
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/System.h"

namespace {

// The source length is passed explicitly, so no terminator is counted and the result has exactly n
// units. A measured length of 0, from empty input or a failure, gives an empty string.
std::u16string CodePageTestToWide(UINT nCodePage, const std::string& bytes, DWORD dwFlags = 0)
{
    const int n = MultiByteToWideChar(nCodePage, dwFlags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    if (n > 0) {
        EXPECT_EQ(MultiByteToWideChar(nCodePage, dwFlags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n), n);
    }
    return out;
}

// The default character and the used flag go to both calls, so measuring and converting follow the
// same rules.
std::string CodePageTestToBytes(UINT nCodePage, const std::u16string& text, BOOL* pbUsedDefault = nullptr, LPCSTR pszDefault = nullptr)
{
    const int n = WideCharToMultiByte(nCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      pszDefault, pbUsedDefault);
    std::string out(static_cast<size_t>(n), '\0');
    if (n > 0) {
        EXPECT_EQ(WideCharToMultiByte(nCodePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                                      pszDefault, pbUsedDefault),
                  n);
    }
    return out;
}

} // namespace

TEST(CodePage, AnsiIs936WhateverTheLocale)
{
    EXPECT_EQ(GetACP(), 936u);
    EXPECT_EQ(GetOEMCP(), 936u);
    EXPECT_EQ(CodePageTestToWide(CP_ACP, "\xB0\xA1"), u"\u554A");
    EXPECT_EQ(CodePageTestToBytes(CP_ACP, u"\u554A"), "\xB0\xA1");
    EXPECT_EQ(CodePageTestToWide(CP_OEMCP, "\xB6\xD4\xCF\xF3 x"), u"对象 x");
    // Points where the 936 table differs from plain GB2312 or GBK.
    EXPECT_EQ(CodePageTestToWide(936, "\x80"), u"\u20AC");
    EXPECT_EQ(CodePageTestToWide(936, "\x81\x40"), u"\u4E02");
    EXPECT_EQ(CodePageTestToBytes(936, u"\u20AC"), "\x80");
}

TEST(CodePage, OtherCodePagesRoundTrip)
{
    struct RoundTripCase {
        UINT nCodePage;
        const char* pszBytes;
        const char16_t* pszText;
    };
    static const RoundTripCase kCases[] = {
        {950, "\xA4\xA4\xA4\xE5", u"中文"},
        {932, "\x82\xA0\x93\xFA", u"あ日"},
        {949, "\xC7\xD1\xB1\xDB", u"한글"},
        {437, "\x82\xE1\xB0", u"é\u00DF\u2591"},
        {CP_UTF8, "\xE4\xB8\xAD\xF0\x9F\x98\x80", u"中\U0001F600"},
    };
    for (const RoundTripCase& c : kCases) {
        SCOPED_TRACE(c.nCodePage);
        // The byte strings and texts end at their first NUL, so a case cannot contain one.
        EXPECT_EQ(CodePageTestToWide(c.nCodePage, c.pszBytes), c.pszText);
        EXPECT_EQ(CodePageTestToBytes(c.nCodePage, c.pszText), c.pszBytes);
    }
}

TEST(CodePage, NulTerminatedSourceCountsTheNul)
{
    WCHAR buffer[8] = {};
    // A length of -1 includes the terminator: a, b, one double-byte character and the NUL make 4
    // units.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\xB0\xA1", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\xB0\xA1", -1, buffer, 8), 4);
    EXPECT_EQ(std::u16string(buffer), u"ab啊");
    char bytes[8] = {};
    // In bytes the count is 1 for the letter, 2 for the Chinese character and 1 for the NUL.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a啊", -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a啊", -1, bytes, 8, nullptr, nullptr), 4);
    EXPECT_STREQ(bytes, "a\xB0\xA1");
}

TEST(CodePage, ErrorsAndSmallBuffers)
{
    WCHAR wide[2];
    // Clearing the last error first keeps an older code from satisfying the check.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, wide, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    char bytes[2];
    SetLastError(0);
    // The character needs three UTF-8 bytes and the buffer holds two; the call returns 0, not a
    // partial count.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"对", 1, bytes, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, 3, wide, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // A source length of 0 is an error, unlike -1.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", 0, wide, 2), 0);
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "\xB0\xA1", 2, wide, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The UTF-8 conversion takes no default character.
    BOOL bUsed = FALSE;
    // Asking for the used flag is enough to be refused, even with a null default character.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, bytes, 2, nullptr, &bUsed), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CodePage, InvalidInput)
{
    // A lone lead byte or an unused pair gives '?' in 936; bad UTF-8 gives U+FFFD.
    EXPECT_EQ(CodePageTestToWide(936, "a\xB0"), u"a?");
    // 0x20 cannot be a trail byte, so only the lead byte becomes '?' and the space survives.
    EXPECT_EQ(CodePageTestToWide(936, "\xB0\x20z"), u"? z");
    // C3 without a continuation byte gives one mark and the bracket is kept. The encoded surrogate
    // ED A0 80 gives three, one for each byte, and the cut-off F0 9F gives one.
    EXPECT_EQ(CodePageTestToWide(CP_UTF8, "a\xC3(\xED\xA0\x80\xF0\x9F"), u"a\uFFFD(\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(CodePageTestToWide(CP_UTF8, "\xC0\xAF"), u"\uFFFD\uFFFD"); // overlong
    WCHAR wide[4];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xFF", 1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
    // With this flag the lone lead byte fails the call instead of turning into '?'.
    EXPECT_EQ(MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, "\xB0", 1, wide, 4), 0);
    EXPECT_EQ(CodePageTestToBytes(CP_UTF8, u"x\xD800y"), "x\xEF\xBF\xBDy"); // lone surrogate
}

TEST(CodePage, DefaultCharacter)
{
    BOOL bUsed = FALSE;
    EXPECT_EQ(CodePageTestToBytes(936, u"a\u0E01b", &bUsed), "a?b"); // Thai has no place in 936
    EXPECT_TRUE(bUsed);
    // The surrogate pair is one character, so it is replaced by a single '#', not two.
    EXPECT_EQ(CodePageTestToBytes(936, u"a\U0001F600b", &bUsed, "#"), "a#b");
    EXPECT_TRUE(bUsed);
    // The flag is still TRUE from the call before, so this shows that it is also cleared.
    EXPECT_EQ(CodePageTestToBytes(936, u"ab", &bUsed, "#"), "ab");
    EXPECT_FALSE(bUsed);
}

TEST(CodePage, LeadBytes)
{
    EXPECT_TRUE(IsDBCSLeadByte(0xB0));
    EXPECT_TRUE(IsDBCSLeadByte(0x81));
    EXPECT_FALSE(IsDBCSLeadByte(0x41));
    // 0x80 is a complete character in 936, the euro sign, and 0xFF starts no pair.
    EXPECT_FALSE(IsDBCSLeadByte(0x80));
    EXPECT_FALSE(IsDBCSLeadByte(0xFF));
    EXPECT_TRUE(IsDBCSLeadByteEx(932, 0x82));
    EXPECT_FALSE(IsDBCSLeadByteEx(932, 0xA1)); // half-width katakana is one byte
    EXPECT_FALSE(IsDBCSLeadByteEx(437, 0xB0));
    // UTF-8 sequences are multi-byte but have no lead bytes in the DBCS sense.
    EXPECT_FALSE(IsDBCSLeadByteEx(CP_UTF8, 0xE4));
}
