/*
 * Checks Base64 encoding and decoding, with and without line breaks, and two checksum functions.
 * The helpers wrap the buffer-based calls in strings: the encoding helpers size a buffer with the
 * matching size function, and Decode takes over the block the decoder allocates, checks the NUL
 * behind the data and frees it. The tests pin down what a caller must know about sizes and return
 * values, such as whether the NUL is counted and what comes back when a buffer is too small.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mathkit/Base64.h"

namespace Base64TestDetail {

const BYTE* Bytes(const char* psz) { return reinterpret_cast<const BYTE*>(psz); }

std::string Encode(const std::string& strBytes)
{
    // Base64EncodedSize leaves out the NUL, so the buffer gets one more byte; without it the
    // encoder would write nothing.
    std::vector<char> arrOut(static_cast<std::size_t>(Base64EncodedSize(static_cast<int>(strBytes.size()))) + 1);
    const int n = Base64Encode(Bytes(strBytes.data()), static_cast<int>(strBytes.size()), arrOut.data(),
                               static_cast<int>(arrOut.size()));
    return std::string(arrOut.data(), static_cast<std::size_t>(n));
}

std::string EncodeWithBreaks(const std::vector<BYTE>& arrBytes)
{
    const int n = static_cast<int>(arrBytes.size());
    // Unlike the plain size, this one already counts the NUL.
    std::vector<char> arrOut(static_cast<std::size_t>(Base64EncodedSizeWithBreaks(n)));
    const int nText = Base64EncodeWithBreaks(arrBytes.data(), n, arrOut.data(), static_cast<int>(arrOut.size()));
    EXPECT_EQ(arrOut[static_cast<std::size_t>(nText)], '\0');
    return std::string(arrOut.data(), static_cast<std::size_t>(nText));
}

// Decoded bytes, with the NUL behind them checked.
std::string Decode(const std::string& strText, bool bSkipBreaks = false)
{
    BYTE* pOut = nullptr;
    const int nLength = static_cast<int>(strText.size());
    const int n = bSkipBreaks ? Base64DecodeSkippingBreaks(strText.data(), nLength, &pOut)
                              : Base64Decode(strText.data(), nLength, &pOut);
    EXPECT_NE(pOut, nullptr);
    // EXPECT_NE records the failure but goes on, so the null pointer must be caught here before
    // pOut[n] is read.
    if (pOut == nullptr) return "<null>";
    EXPECT_EQ(pOut[n], 0);
    std::string strBytes(reinterpret_cast<char*>(pOut), static_cast<std::size_t>(n));
    // The decoder hands over ownership of the block, which is released with free, not delete.
    std::free(pOut);
    return strBytes;
}

std::vector<BYTE> Pattern(int n)
{
    std::vector<BYTE> arr(static_cast<std::size_t>(n));
    // The cast wraps modulo 256: i = 7 gives 270, stored as 14. As 37 is odd, the bytes repeat
    // only after 256 steps, so lost or swapped groups show up.
    for (int i = 0; i < n; ++i) arr[static_cast<std::size_t>(i)] = static_cast<BYTE>(i * 37 + 11);
    return arr;
}

}  // namespace Base64TestDetail

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    const std::pair<const char*, const char*> kVectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\x00", "//4A"},
    };
    for (const auto& [pszBytes, pszText] : kVectors) {
        SCOPED_TRACE(pszText);
        // strlen stops at the NUL inside the last vector and finds 2 bytes; the extra 1 restores
        // its third, zero byte.
        const std::string strBytes(pszBytes, std::strlen(pszBytes) + (std::strcmp(pszText, "//4A") == 0 ? 1 : 0));
        EXPECT_EQ(Base64TestDetail::Encode(strBytes), pszText);
        EXPECT_EQ(Base64TestDetail::Decode(pszText), strBytes);
    }
}

TEST(Base64, EncodeWritesNothingIntoTooSmallABuffer)
{
    char szOut[8];
    std::memset(szOut, 'z', sizeof szOut);
    // "foo" needs 4 characters and a NUL. With room for 4 nothing is written, yet the result is 4,
    // just as on success with 5, so the return value alone does not tell the two apart.
    EXPECT_EQ(Base64Encode(Base64TestDetail::Bytes("foo"), 3, szOut, 4), 4);
    EXPECT_EQ(szOut[0], 'z');
    EXPECT_EQ(Base64Encode(Base64TestDetail::Bytes("foo"), 3, szOut, 5), 4);
    EXPECT_STREQ(szOut, "Zm9v");
    // With breaks the results do differ: too little room returns the size needed with the NUL, 7,
    // and success returns the text length without it, 6.
    EXPECT_EQ(Base64EncodeWithBreaks(Base64TestDetail::Bytes("foo"), 3, szOut, 6), 7);
    EXPECT_STREQ(szOut, "Zm9v");
    EXPECT_EQ(Base64EncodeWithBreaks(Base64TestDetail::Bytes("foo"), 3, szOut, 7), 6);
    EXPECT_STREQ(szOut, "Zm9v\r\n");
    // Four characters for every three bytes would overflow an int here, so the size stops at the
    // largest int.
    EXPECT_EQ(Base64EncodedSize(0x7FFFFFFF), 0x7FFFFFFF);
}

TEST(Base64, BreaksFollowEveryFullLineAndTheEnd)
{
    // 57 bytes fill a line of 76 characters: 76 + 2 for the line's break + 2 for the closing break
    // + 1 for the NUL = 81. 58 bytes give 80 characters and 85 in all; empty input still gets the
    // closing break, 2 + 1 = 3.
    EXPECT_EQ(Base64EncodedSizeWithBreaks(57), 81);
    EXPECT_EQ(Base64EncodedSizeWithBreaks(58), 85);
    EXPECT_EQ(Base64EncodedSizeWithBreaks(0), 3);

    const std::string strFull = Base64TestDetail::EncodeWithBreaks(Base64TestDetail::Pattern(57));
    ASSERT_EQ(strFull.size(), 80u);
    EXPECT_EQ(strFull.find('\r'), 76u);
    EXPECT_EQ(strFull.substr(76), "\r\n\r\n");

    const std::string strMore = Base64TestDetail::EncodeWithBreaks(Base64TestDetail::Pattern(58));
    ASSERT_EQ(strMore.size(), 84u);
    EXPECT_EQ(strMore.substr(76, 2), "\r\n");
    EXPECT_EQ(strMore.substr(80), "==\r\n");
    EXPECT_EQ(Base64TestDetail::EncodeWithBreaks({}), "\r\n");
}

// The size comes from the count of whole groups, not from which characters are valid: the last
// text has 10 characters with its break, so two groups and 6 bytes, but shifted groups.
TEST(Base64, DecodeCountsThreeBytesPerGroupLessThePadding)
{
    EXPECT_EQ(Base64TestDetail::Decode("Zg=="), "f");
    EXPECT_EQ(Base64TestDetail::Decode("Zm9vYm"), "foo");  // a trailing part group is ignored
    EXPECT_EQ(Base64TestDetail::Decode(""), "");
    // Characters outside the alphabet raise no error; they count as 0.
    EXPECT_EQ(Base64TestDetail::Decode("!!!!"), std::string(3, '\0'));
    // Line breaks are characters of a group here.
    EXPECT_EQ(Base64TestDetail::Decode("Zm9v\r\nYmFy").size(), 6u);
}

TEST(Base64, DecodeSkippingBreaksRestoresTheBrokenText)
{
    // The lengths lie around the line boundary: 56, 57 and 58 are just below, at and above one
    // full line, 114 is two full lines, and 0 yields a lone break.
    for (int n : {0, 1, 56, 57, 58, 114, 200}) {
        SCOPED_TRACE(n);
        const std::vector<BYTE> arrBytes = Base64TestDetail::Pattern(n);
        const std::string strText = Base64TestDetail::EncodeWithBreaks(arrBytes);
        EXPECT_EQ(Base64TestDetail::Decode(strText, /*bSkipBreaks=*/true),
                  std::string(arrBytes.begin(), arrBytes.end()));
    }
}

TEST(Base64, CharValues)
{
    // Padding, breaks and foreign characters share the value 0 with 'A', so a decoder has to look
    // for '=' itself. '\xc8' is negative where char is signed and must not become a bad index.
    const std::pair<char, int> kValues[] = {{'A', 0}, {'Z', 25}, {'a', 26}, {'z', 51}, {'0', 52}, {'9', 61},
                                            {'+', 62}, {'/', 63}, {'=', 0}, {'\n', 0}, {' ', 0}, {'\xc8', 0}};
    for (const auto& [c, nValue] : kValues) EXPECT_EQ(Base64CharValue(c), nValue) << c;
}

TEST(Base64, ChecksumsOfTheHeader)
{
    const BYTE kBytes[] = {0xFF, 0x01};
    // 0xFF + 0x01 = 256 shows that the sum is not cut to a byte.
    EXPECT_EQ(ByteSumChecked(kBytes, 2), 256u);
    EXPECT_EQ(ByteSumChecked(nullptr, 2), 0u);
    // The function does no inversion of its own: the caller starts with all bits set and inverts
    // the result. 0xCBF43926 is the well-known CRC-32 check value for these nine digits.
    EXPECT_EQ(~Crc32UpdateChecked(0xFFFFFFFFu, Base64TestDetail::Bytes("123456789"), 9), 0xCBF43926u);
    // Null data leaves the running value as it was.
    EXPECT_EQ(Crc32UpdateChecked(0x1234u, nullptr, 9), 0x1234u);
}
