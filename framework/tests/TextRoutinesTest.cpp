/*
 * Checks CJK classification, the two search routines over 16-bit arrays, and conversion between
 * code page 936 and UTF-16 in both directions.
 */
#include "framework/TextRoutines.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/CodePageText.h"

namespace textroutinestest {

TEST(TextRoutines, CJKCharacters)
{
    static const struct {
        WCHAR ch;
        BOOL bCJK;
    } kChars[] = {{0x3000, TRUE}, {0xAC00, TRUE}, {0x1100, TRUE}, {0xFAFF, TRUE}, {0x9FFF, TRUE},
                  {0x0041, FALSE}, {0x2E7F, FALSE}, {0xD7B0, FALSE}, {0xFB00, FALSE}};
    for (const auto& c : kChars) {
        SCOPED_TRACE(static_cast<int>(c.ch));
        EXPECT_EQ(IsCJKChar(c.ch), c.bCJK);
    }
}

TEST(TextRoutines, SearchesInShortsAndStrings)
{
    const short values[] = {3, -1, 65, -1};
    // The sought value is cut to 16 bits before it is compared: 0xFFFF matches the short -1 at
    // index 1, and 0x10041 becomes 0x0041, which is 65 at index 2.
    EXPECT_EQ(FindShortInArray(values, 0xFFFF, 4), 1);
    EXPECT_EQ(FindShortInArray(values, 0x10041, 4), 2);
    EXPECT_EQ(FindShortInArray(values, 9, 4), -1);

    const short set[] = {u'z', u'b', u'a'};
    // The result is an index into the array, not into the string: 'z' is not in "abc" but 'b' is,
    // so the answer is 1.
    EXPECT_EQ(FindFirstOfSetInString(set, u"abc", 3), 1);
    EXPECT_EQ(FindFirstOfSetInString(set, u"xyz", 3), 0);
    EXPECT_EQ(FindFirstOfSetInString(set, u"xyz", 0), -1);
    EXPECT_EQ(FindFirstOfSetInString(set, u"", 3), -1);
    EXPECT_EQ(FindFirstOfSetInString(set, nullptr, 3), -1);
}

TEST(TextRoutines, CodePageConversions)
{
    const char szGbk[] = "\xB0\xA1x";
    WCHAR szWide[8] = {};
    EXPECT_EQ(MultiByteToWide(936, szWide, szGbk, 3), 2);
    EXPECT_EQ(szWide[0], u'啊');
    EXPECT_EQ(szWide[1], u'x');
    char szBack[8] = {};
    EXPECT_EQ(WideToMultiByte(936, szBack, szWide, 2), 3);
    EXPECT_EQ(std::memcmp(szBack, szGbk, 3), 0);
}

} // namespace textroutinestest
