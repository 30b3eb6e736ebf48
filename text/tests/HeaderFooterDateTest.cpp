/*
 * Checks the text made for a date in a header or footer, with the clock pinned so that the results
 * are constant. An automatic specification holds three numbers, then a date picture and, after an
 * @, a time picture; the result ends with a carriage return. Fixed text is copied as it stands,
 * without one. The Format helper also guards the end of the buffer on each call.
 */
#include "text/HeaderFooterDate.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/base/Resource.h"
#include "platform/base/Time.h"

namespace header_footer_date_test {

constexpr int kSampleCapacity = 256;

// The clock at Monday 4 July 2011, 14:30 local time.
class HeaderFooterDate : public ::testing::Test {
protected:
    // As a fixture member it is set up before each test body runs.
    lumora::CManualClockScope m_clock{0, CTime(2011, 7, 4, 14, 30, 0).GetTime()};

    static std::u16string Format(const char16_t* pszSpec, int bFixed = 0, int nCapacity = kSampleCapacity)
    {
        // Four marker units follow the capacity given to the formatter; a write past the end would
        // change them.
        std::u16string strBuffer(static_cast<size_t>(nCapacity) + 4, u'#');
        FormatHeaderFooterDate(strBuffer.data(), nCapacity, pszSpec, bFixed);
        // Nothing is written past the capacity.
        EXPECT_EQ(strBuffer.substr(static_cast<size_t>(nCapacity)), u"####");
        return std::u16string(strBuffer.c_str());
    }
};

TEST_F(HeaderFooterDate, AutomaticSpecificationsGiveDateThenTimeAndACarriageReturn)
{
    struct Case {
        const char16_t* pszSpec;
        const char16_t* pszExpected;
    };
    // Date and time are joined with no separator, so 2011-7-4 and 14:30 become 2011-7-414:30. With
    // one number missing, the picture is not reached and just the carriage return remains.
    static const Case kCases[] = {
        {u"1,1,1,yyyy'年'M'月'd'日'", u"2011年7月4日\r"},
        {u"1,1,1,dddd", u"星期一\r"},
        {u"1,1,1,@tth:mm", u"下午2:30\r"},
        {u"1,1,1,yyyy-M-d@H:mm", u"2011-7-414:30\r"},
        {u"1,1,1,yyyy-M-d@", u"2011-7-4\r"},
        {u"3, 7,-2, M/d rest is ignored", u"7/4\r"},
        {u"1,1,yyyy", u"\r"},
        {u"", u"\r"},
    };
    LumoraSetDefaultLanguage(1033); // an English user still gets the Chinese words
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(&c - kCases));
        EXPECT_EQ(Format(c.pszSpec), c.pszExpected);
    }
    // The default language outlives this test, so it is put back for the ones that follow.
    LumoraSetDefaultLanguage(kProgramLanguage);
}

TEST_F(HeaderFooterDate, FixedTextIsCopiedAndCutWithoutCarriageReturn)
{
    EXPECT_EQ(Format(u"2011年夏", /*bFixed=*/1), u"2011年夏");
    // Fixed text keeps two units less than the capacity: 8 - 2 = 6.
    EXPECT_EQ(Format(u"abcdefghij", /*bFixed=*/1, /*nCapacity=*/8), u"abcdef");
    EXPECT_EQ(Format(u"", /*bFixed=*/1), u"");
    EXPECT_EQ(Format(nullptr, /*bFixed=*/1), u"");
}

TEST_F(HeaderFooterDate, LongResultsAreCutToTheCapacity)
{
    // Date "2011年7月4日" (9 units) and time "14:30" (5 units).
    EXPECT_EQ(Format(u"1,1,1,yyyy'年'M'月'd'日'@H:mm", 0, 15), u"2011年7月4日14:\r");
    EXPECT_EQ(Format(u"1,1,1,yyyy'年'M'月'd'日'@H:mm", 0, 12), u"2011年7月4日\r");
    EXPECT_EQ(Format(u"1,1,1,yyyy'年'M'月'd'日'@H:mm", 0, 8), u"2011年\r");
    EXPECT_EQ(Format(u"1,1,1,yyyy", 0, 2), u"\r");
    EXPECT_EQ(Format(u"1,1,1,yyyy", 0, 1), u"");

    std::u16string strRepeated = u"1,1,1,";
    for (int i = 0; i < 10; ++i)
        strRepeated += u"dddd,";
    // 20 - 3 = 17 units: four times the 4-unit group and one character of the fifth.
    EXPECT_EQ(Format(strRepeated.c_str(), 0, 20), u"星期一,星期一,星期一,星期一,星\r");

    // The picture is read up to 255 units: here the time after them is never reached.
    std::u16string strLong = u"1,1,1,";
    strLong.append(300, u'x');
    strLong += u"@H";
    EXPECT_EQ(Format(strLong.c_str(), 0, 1024), std::u16string(255, u'x') + u"\r");
}

} // namespace header_footer_date_test
