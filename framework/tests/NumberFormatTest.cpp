/*
 * Checks a formatter that writes an integer as a decimal number by a pattern: %d.Nd puts the point
 * N digits from the right. It returns the buffer, or null when the pattern has no usable number or
 * the text does not fit.
 */
#include "framework/NumberFormat.h"

#include <gtest/gtest.h>

#include "platform/base/String.h"

namespace numberformattest {

TEST(NumberFormat, FixedPointPatterns)
{
    static const struct {
        // With one decimal, 125 gives 12.5, 120 loses its zero fraction and gives 12, and -5 keeps
        // its sign before the 0.
        int nValue;
        const char16_t* pszPattern;
        const char16_t* pszText;   // null: no text
    } kCases[] = {
        {125, u"%d.1d", u"12.5"},
        {120, u"%d.1d", u"12"},
        {-5, u"%d.1d", u"-0.5"},
        {-1205, u"%d.2d", u"-12.05"},
        {-1200, u"%d.2d", u"-12"},
        {7, u"%d.3d", u"0.007"},
        {42, u"%d", u"42"},
        {125, u"L=%d.1d cm (100%%)", u"L=12.5 cm (100%)"},
        {125, u"%%d %d.1d", u"%d 12.5"},
        {125, u"%d.x", u"125.x"},
        {125, u"%d.0d", u"125.0d"},
        {125, u"no number", nullptr},
        {125, u"%s", nullptr},
        {125, u"%d.10d", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszPattern));
        WCHAR szOut[64] = {};
        LPWSTR pszResult = FormatFixedPoint(c.nValue, szOut, 64, c.pszPattern);
        if (c.pszText == nullptr) {
            EXPECT_EQ(pszResult, nullptr);
        } else {
            EXPECT_EQ(pszResult, szOut);
            EXPECT_EQ(CString(szOut), CString(c.pszText));
        }
    }
}

TEST(NumberFormat, TextThatDoesNotFitTheBufferIsRefused)
{
    WCHAR szOut[5];
    EXPECT_EQ(FormatFixedPoint(125, szOut, 5, u"%d.1d"), szOut);
    // 12.5 takes four characters and the terminator, which fills the buffer; the minus sign makes
    // it one too many.
    EXPECT_EQ(FormatFixedPoint(-125, szOut, 5, u"%d.1d"), nullptr);
    // The earlier call left text here, so the refusal must have cleared it.
    EXPECT_EQ(szOut[0], u'\0');
}

} // namespace numberformattest
