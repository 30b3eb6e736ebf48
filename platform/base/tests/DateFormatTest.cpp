/*
 * Checks date and time formatting from picture strings, mostly for locale 2052, against fixed
 * SYSTEMTIME values. The text helpers format into a zeroed buffer, and tables of pictures and
 * expected texts run through them while the user language is set to English. Further tests cover
 * default pictures, flags, buffer sizes, error codes and the clock read when no date is given.
 */
#include "platform/base/DateFormat.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/base/Resource.h"
#include "platform/base/System.h"
#include "platform/base/Time.h"

namespace date_format_test {

// Monday 4 July 2011, 14:30:05.
constexpr SYSTEMTIME kMonday = {2011, 7, 0, 4, 14, 30, 5, 0};
// Sunday 9 January 2005, 00:07:09.
constexpr SYSTEMTIME kSundayMidnight = {2005, 1, 3, 9, 0, 7, 9, 0};

// A failed call is reported by the expectation, and the zeroed buffer then normally gives an empty
// string.
std::u16string DateText(LCID lcid, const SYSTEMTIME& st, LPCWSTR pszPicture, DWORD dwFlags = 0)
{
    WCHAR sz[256] = {};
    const int n = GetDateFormatW(lcid, dwFlags, &st, pszPicture, sz, 256);
    EXPECT_GT(n, 0);
    return sz;
}

std::u16string TimeText(LCID lcid, const SYSTEMTIME& st, LPCWSTR pszPicture, DWORD dwFlags = 0)
{
    WCHAR sz[256] = {};
    const int n = GetTimeFormatW(lcid, dwFlags, &st, pszPicture, sz, 256);
    EXPECT_GT(n, 0);
    return sz;
}

// The time is held by pointer, so it must outlive the table; the cases use the constants above.
struct PictureCase {
    const SYSTEMTIME* pTime;
    const char16_t* pszPicture;
    const char16_t* pszExpected;
};

// The English user locale must not change what 2052 writes.
class CEnglishUserScope {
public:
    // The destructor sets the program language, not whatever was set before, so these scopes
    // should not be nested.
    CEnglishUserScope() { LumoraSetDefaultLanguage(1033); }
    ~CEnglishUserScope() { LumoraSetDefaultLanguage(kProgramLanguage); }
};

TEST(DateFormat, DatePicturesInChineseWhateverTheUserLocale)
{
    // The weekday fields of both constants disagree with their dates, 0 for the Monday and 3 for
    // the Sunday, so correct names show that the weekday is computed from the date. Inside quotes
    // a doubled apostrophe stands for one, so 'd''M' gives d'M. An unclosed quote runs to the end,
    // and the time letters hh:mm are copied as they are.
    static const PictureCase kCases[] = {
        {&kMonday, u"d dd ddd dddd ddddd", u"4 04 周一 星期一 星期一"},
        {&kSundayMidnight, u"dddd ddd", u"星期日 周日"},
        {&kMonday, u"M MM MMM MMMM", u"7 07 7月 七月"},
        {&kSundayMidnight, u"MMMM MMM", u"一月 1月"},
        {&kMonday, u"y yy yyyy yyyyy", u"11 11 2011 2011"},
        {&kSundayMidnight, u"y yy", u"5 05"},
        {&kMonday, u"g gg", u"公元 公元"},
        {&kMonday, u"yyyy'年'M'月'd'日'", u"2011年7月4日"},
        {&kMonday, u"'d''M' hh:mm", u"d'M hh:mm"},
        {&kMonday, u"''yy", u"'11"},
        {&kMonday, u"d 'unclosed", u"4 unclosed"},
    };
    CEnglishUserScope english;
    for (const PictureCase& c : kCases) {
        // The index of the case is its distance from the start of the table.
        SCOPED_TRACE(static_cast<int>(&c - kCases));
        EXPECT_EQ(DateText(2052, *c.pTime, c.pszPicture), c.pszExpected);
    }
}

TEST(DateFormat, TimePicturesInChinese)
{
    // On the 12-hour clock 14 becomes 2 and 0 becomes 12. A single t keeps the first character of
    // the marker. Date letters are plain text to the time function, and a quoted h is copied while
    // the bare one is the hour.
    static const PictureCase kCases[] = {
        {&kMonday, u"h hh H HH", u"2 02 14 14"},
        {&kSundayMidnight, u"h hh H HH", u"12 12 0 00"},
        {&kMonday, u"m mm s ss", u"30 30 5 05"},
        {&kMonday, u"tt t", u"下午 下"},
        {&kSundayMidnight, u"tt t", u"上午 上"},
        {&kMonday, u"tth:mm", u"下午2:30"},
        {&kMonday, u"yyyy-M-d 'h'h", u"yyyy-M-d h2"},
    };
    CEnglishUserScope english;
    for (const PictureCase& c : kCases) {
        SCOPED_TRACE(static_cast<int>(&c - kCases));
        EXPECT_EQ(TimeText(2052, *c.pTime, c.pszPicture), c.pszExpected);
    }
}

TEST(DateFormat, LocaleDefaultsAndTheUserLocale)
{
    EXPECT_EQ(DateText(2052, kMonday, nullptr), u"2011/7/4");
    EXPECT_EQ(DateText(2052, kMonday, nullptr, DATE_LONGDATE), u"2011年7月4日");
    EXPECT_EQ(DateText(2052, kMonday, nullptr, DATE_YEARMONTH), u"2011年7月");
    EXPECT_EQ(TimeText(2052, kMonday, nullptr), u"14:30:05");
    // Outside the English scope the user locale is the program's Chinese; the scope opened below
    // changes the result for the same constant.
    EXPECT_EQ(DateText(LOCALE_USER_DEFAULT, kMonday, u"dddd"), u"星期一");

    CEnglishUserScope english;
    EXPECT_EQ(DateText(LOCALE_USER_DEFAULT, kMonday, u"dddd, MMM d"), u"Monday, Jul 4");
    EXPECT_EQ(TimeText(LOCALE_USER_DEFAULT, kMonday, nullptr), u"2:30:05 PM");
}

TEST(DateFormat, TimeFlagsLeaveOutPartsWithTheirSeparators)
{
    // The separator before a dropped part goes with it, so no trailing colon is left.
    EXPECT_EQ(TimeText(2052, kMonday, u"H:mm:ss", TIME_NOSECONDS), u"14:30");
    EXPECT_EQ(TimeText(2052, kMonday, u"H:mm:ss", TIME_NOMINUTESORSECONDS), u"14");
    // The space beside the marker disappears whether the marker comes first or last.
    EXPECT_EQ(TimeText(2052, kMonday, u"tt h:mm", TIME_NOTIMEMARKER), u"2:30");
    EXPECT_EQ(TimeText(2052, kMonday, u"h:mm tt", TIME_NOTIMEMARKER), u"2:30");
    // The flag overrides the lower-case hh, which would otherwise give 02.
    EXPECT_EQ(TimeText(2052, kMonday, u"hh:mm", TIME_FORCE24HOURFORMAT), u"14:30");
    EXPECT_EQ(TimeText(2052, kMonday, u"tth:mm", LOCALE_USE_CP_ACP), u"下午2:30");
}

TEST(DateFormat, BufferSizesAndErrors)
{
    WCHAR sz[16] = {};
    // The size includes the terminator: 2011/7/4 has 8 characters, so 9 fits exactly and 8 is
    // refused below.
    EXPECT_EQ(GetDateFormatW(2052, 0, &kMonday, u"yyyy/M/d", nullptr, 0), 9);
    EXPECT_EQ(GetDateFormatW(2052, 0, &kMonday, u"yyyy/M/d", sz, 9), 9);
    EXPECT_EQ(std::u16string(sz), u"2011/7/4");

    SetLastError(0);
    EXPECT_EQ(GetDateFormatW(2052, 0, &kMonday, u"yyyy/M/d", sz, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // 14:30 needs 6 units with its terminator, one more than offered.
    EXPECT_EQ(GetTimeFormatW(2052, 0, &kMonday, u"HH:mm", sz, 5), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    const SYSTEMTIME stFebruary30 = {2011, 2, 0, 30, 0, 0, 0, 0};
    const SYSTEMTIME stHour24 = {2011, 7, 1, 4, 24, 0, 0, 0};
    // The picture asks for the day alone, yet the whole date is validated and 30 February is
    // refused.
    EXPECT_EQ(GetDateFormatW(2052, 0, &stFebruary30, u"d", sz, 16), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetTimeFormatW(2052, 0, &stHour24, u"H", sz, 16), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetDateFormatW(0x0407, 0, &kMonday, u"d", sz, 16), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // A null buffer is accepted with size 0, as a request for the length, but not with a size of
    // 16.
    EXPECT_EQ(GetDateFormatW(2052, 0, &kMonday, u"d", nullptr, 16), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // A format flag selects a default picture, so it cannot be combined with an explicit one; nor
    // can the short and long flags be given together.
    EXPECT_EQ(GetDateFormatW(2052, DATE_LONGDATE, &kMonday, u"d", sz, 16), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    EXPECT_EQ(GetDateFormatW(2052, DATE_SHORTDATE | DATE_LONGDATE, &kMonday, nullptr, sz, 16), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    EXPECT_EQ(GetTimeFormatW(2052, 0x100, &kMonday, u"H", sz, 16), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(DateFormat, NullDateReadsTheLayerClock)
{
    // The clock is fixed for this scope, so a null time gives a predictable result.
    lumora::CManualClockScope clock(0, CTime(2011, 7, 4, 14, 30, 0).GetTime());
    WCHAR sz[64] = {};
    ASSERT_GT(GetDateFormatW(2052, 0, nullptr, u"yyyy-MM-dd dddd", sz, 64), 0);
    EXPECT_EQ(std::u16string(sz), u"2011-07-04 星期一");
    ASSERT_GT(GetTimeFormatW(2052, 0, nullptr, u"HH:mm:ss", sz, 64), 0);
    EXPECT_EQ(std::u16string(sz), u"14:30:00");
}

} // namespace date_format_test
