// The matching rules of the find: case, full-width and half-width forms, whole words.
#include <gtest/gtest.h>

#include <string>

#include "view/FindReplaceRequest.h"
#include "view/TextMatcher.h"

namespace page_view_find_matcher_test {

// Runs the text matcher on plain strings, without a document or a view. A table gives pattern,
// text and flags with the first match from the start and the last match before the end, and one
// loop runs both directions over it. A second test covers the search bounds and the empty pattern.
// Positions count from 0, and -1 stands for no match.
struct MatchCase {
    const char16_t* pszPattern;
    const char16_t* pszText;
    int nFlags;
    int nForward;    // first match from 0
    int nBackward;   // last match before the end
};

// With no flags, case and width are both ignored, so "ab" matches "xAB ab" at 1 and at 4. In "abc
// ab_x (ab)" the whole-word search passes 0, where "c" follows, and 4, where the underscore counts
// as a word character, and takes 10 between the brackets.
const MatchCase kMatchCases[] = {
    {u"ab", u"xAB ab", 0, 1, 4},
    {u"ab", u"xAB ab", kFindMatchCase, 4, 4},
    {u"ＡＢ", u"xAB ab", 0, 1, 4},
    {u"ＡＢ", u"xAB ab", kFindDistinguishWidth, -1, -1},
    {u"a b", u"a　b", 0, 0, 0},                       // the ideographic space is a full-width space
    {u"a b", u"a　b", kFindDistinguishWidth, -1, -1},
    {u"ａｂ", u"ＡＢ", kFindDistinguishWidth, 0, 0},   // case folds within the full-width forms
    {u"ΣΟΦΙΑ", u"σοφια", 0, 0, 0},
    {u"ЖУК", u"жук", 0, 0, 0},
    {u"ÉTÉ", u"été", 0, 0, 0},
    {u"été", u"ÉTÉ", kFindMatchCase, -1, -1},
    {u"ab", u"abc ab_x (ab)", kFindWholeWord, 10, 10},
    {u"ab", u"ab", kFindWholeWord, 0, 0},
    {u"ab", u"éab", kFindWholeWord, -1, -1},          // accented letters are word characters
    {u"文", u"中文字", kFindWholeWord, 1, 1},          // each ideograph stands alone
    {u"x", u"", 0, -1, -1},
    {u"toolong", u"tool", 0, -1, -1},
};

TEST(PageViewFindMatcher, MatchesFollowTheOptions)
{
    for (const MatchCase& c : kMatchCases) {
        const std::u16string strPattern(c.pszPattern);
        const std::u16string strText(c.pszText);
        SCOPED_TRACE(testing::Message() << "case " << (&c - kMatchCases));
        CTextMatcher matcher(strPattern.data(), static_cast<int>(strPattern.size()), c.nFlags);
        const int nLength = static_cast<int>(strText.size());
        EXPECT_EQ(matcher.FindForward(strText.data(), nLength, 0), c.nForward);
        EXPECT_EQ(matcher.FindBackward(strText.data(), nLength, nLength), c.nBackward);
    }
}

TEST(PageViewFindMatcher, SearchesStopAtTheirBoundsAndAnEmptyPatternFindsNothing)
{
    const std::u16string strText = u"ab ab ab";
    const int nLength = static_cast<int>(strText.size());
    CTextMatcher matcher(u"ab", 2, 0);
    EXPECT_EQ(matcher.FindForward(strText.data(), nLength, 1), 3);
    // Only one character is left from position 7 of 8, too few for the pattern. A negative start,
    // as in the next check, counts as 0.
    EXPECT_EQ(matcher.FindForward(strText.data(), nLength, 7), -1);
    EXPECT_EQ(matcher.FindForward(strText.data(), nLength, -5), 0);
    EXPECT_EQ(matcher.FindBackward(strText.data(), nLength, 5), 3) << "a match must end at the bound";
    // The match at 3 ends at 5, past the bound of 4, so the one at 0 is the last that fits.
    EXPECT_EQ(matcher.FindBackward(strText.data(), nLength, 4), 0);
    EXPECT_EQ(matcher.FindBackward(strText.data(), nLength, 100), 6);
    EXPECT_FALSE(matcher.MatchesAt(strText.data(), nLength, 7));

    CTextMatcher empty(u"", 0, 0);
    EXPECT_TRUE(empty.IsEmpty());
    // An empty pattern could be said to match everywhere. Reporting no match keeps callers that
    // loop over matches from running without end.
    EXPECT_EQ(empty.FindForward(strText.data(), nLength, 0), -1);
    EXPECT_FALSE(empty.MatchesAt(strText.data(), nLength, 0));
}

} // namespace page_view_find_matcher_test
