// The rolling credits: the kinds of line by their last character, the lines of a text, the
// ticks each line takes, the band measured in the first pass, and the still first screen.
#include "app/CreditStatic.h"

#include "app/tests/AppTestSupport.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowRender.h"

namespace credit_static_test {

// LookOf is static and reads only the line it is given, trailing character included: "Lumora\t"
// gives a title with the text "Lumora", height 21, weight 700 and colour index 1. The character is
// cut off only where it is one of the four codes, so "plain" keeps all five letters.
TEST(CreditStatic, TheLastCharacterGivesTheKindFontAndColourAndIsNotShown)
{
    struct Case {
        const char16_t* pszLine;
        CreditLineKind kind;
        const char16_t* pszShown;
        int nHeight;
        int nWeight;
        int nColourIndex;
    };
    // The last two rows are the fallback: a line without a code, and an empty line that has no
    // last character to look at, both come out as plain with height 15.
    static const Case kCases[] = {
        {u"Lumora\t", CreditLineKind::Title, u"Lumora", 21, 700, 1},
        {u"Team\n", CreditLineKind::Group, u"Team", 19, 700, 2},
        {u"Part\r", CreditLineKind::Subgroup, u"Part", 17, 700, 3},
        {u"155^", CreditLineKind::Picture, u"155", 15, 100, 4},
        {u"plain", CreditLineKind::Plain, u"plain", 15, 100, 4},
        {u"", CreditLineKind::Plain, u"", 15, 100, 4},
    };
    CCreditStatic credits;
    for (const Case& c : kCases) {
        SCOPED_TRACE(CString(c.pszLine));
        const CreditLineLook look = CCreditStatic::LookOf(c.pszLine);
        EXPECT_EQ(look.kind, c.kind);
        EXPECT_EQ(look.strText, CString(c.pszShown));
        EXPECT_EQ(look.nHeight, c.nHeight);
        EXPECT_EQ(look.nWeight, c.nWeight);
        EXPECT_EQ(look.nColourIndex, c.nColourIndex);
    }
    // A COLORREF holds blue, green and red from the high byte down, so 0x00FFFF is full green and
    // full red, which is yellow.
    EXPECT_EQ(credits.GetKindColour(CCreditStatic::LookOf(u"Team\n").nColourIndex), 0x00FFFFu) << "group lines are yellow";
}

TEST(CreditStatic, EverySeparatorEndsALine)
{
    CCreditStatic credits;
    // A separator ends a line and also opens the next one, so "a|b|" gives "a", "b" and an empty
    // third line.
    credits.SetLines(u"a|b|", u'|');
    ASSERT_EQ(credits.GetLines().size(), 3u);
    EXPECT_EQ(credits.GetLines()[0], CString(u"a"));
    EXPECT_EQ(credits.GetLines()[1], CString(u"b"));
    EXPECT_TRUE(credits.GetLines()[2].IsEmpty());
    credits.SetLines(u"", u'|');
    EXPECT_EQ(credits.GetLines().size(), 1u);
    // An empty text still counts as one empty line, which is enough to roll. A control that was
    // never given a text has no lines, and there StartRolling returns 0.
    EXPECT_EQ(credits.StartRolling(), 1);
}

TEST(CreditStatic, TheTickIntervalIsChosenByIndexAndKeptForZero)
{
    CCreditStatic credits;
    EXPECT_EQ(credits.GetTickInterval(), 40u);
    // Index 0 gives 70 even though the interval passed with it is 0, while index 2 takes the 25
    // passed beside it.
    credits.SetTickInterval(0, 0);
    EXPECT_EQ(credits.GetTickInterval(), 70u);
    credits.SetTickInterval(2, 25);
    EXPECT_EQ(credits.GetTickInterval(), 25u);
    EXPECT_EQ(credits.StartRolling(), 0) << "no lines: nothing rolls";
}

class CreditStaticWindowTest : public apptest::AppTest {
protected:
    // The parent must exist before the child control. The control sits at the parent's origin, so
    // a pixel has the same coordinates in both, which the drawing test uses when it reads through
    // the parent.
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 120, nullptr,
                                      nullptr));
        ASSERT_TRUE(m_credits.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 80), &m_parent, 1145));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        AppTest::TearDown();
    }
    // Ticks until the current line changes; the number of ticks it took.
    int TicksUntilTheLineChanges()
    {
        // The lines are compared by text, so a line followed by an equal one would not count as a
        // change. The count stops after 99 ticks and returns -1 instead of looping for ever.
        const CString strBefore = m_credits.GetCurrentLine();
        for (int nTicks = 1; nTicks < 100; ++nTicks) {
            m_credits.Tick();
            if (m_credits.GetCurrentLine() != strBefore)
                return nTicks;
        }
        return -1;
    }
    CWnd m_parent;
    CCreditStatic m_credits;
};

TEST_F(CreditStaticWindowTest, ATitleLineTakes21TicksAndAPlainLine15)
{
    // The tick counts equal the heights from LookOf: 15 for the empty start, 21 for the title,
    // then 15 each for "plain" and "last".
    m_credits.SetLines(u"Title\t|plain|last", u'|');
    ASSERT_EQ(m_credits.StartRolling(), 1);
    EXPECT_TRUE(m_credits.IsRolling());
    EXPECT_EQ(TicksUntilTheLineChanges(), 15) << "the empty start is a plain line";
    EXPECT_EQ(m_credits.GetCurrentLine(), CString(u"Title\t"));
    EXPECT_EQ(TicksUntilTheLineChanges(), 21);
    EXPECT_EQ(m_credits.GetCurrentLine(), CString(u"plain"));
    EXPECT_EQ(TicksUntilTheLineChanges(), 15);
    EXPECT_GT(m_credits.GetBandWidth(), 0) << "the first pass measures the lines";
    EXPECT_LE(m_credits.GetBandWidth(), 200);
    EXPECT_TRUE(m_credits.IsFirstPass());
    EXPECT_EQ(TicksUntilTheLineChanges(), 15);
    EXPECT_EQ(m_credits.GetCurrentLine(), CString(u"Title\t")) << "the list starts again";
    EXPECT_FALSE(m_credits.IsFirstPass());
}

TEST_F(CreditStaticWindowTest, TheStillScreenDrawsAGroupLineInYellowWithoutItsCode)
{
    m_credits.SetLines(u"Group\n", u'|');
    // StartRolling is not called here, so what gets painted is the still screen.
    m_credits.Invalidate();
    LumoraUpdateAllWindows();
    int nYellow = 0, nOther = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x) {
            const COLORREF cr = LumoraGetWindowPixel(m_parent.GetSafeHwnd(), x, y);
            if (cr == RGB(255, 255, 0))
                ++nYellow;
            else if (cr != RGB(0, 0, 0))
                ++nOther;
        }
    EXPECT_GT(nYellow, 20) << "the text is yellow on the black background";
    // The 19-pixel line sits at the top: nothing below it.
    for (int x = 0; x < 200; ++x)
        EXPECT_EQ(LumoraGetWindowPixel(m_parent.GetSafeHwnd(), x, 30), RGB(0, 0, 0));
}

} // namespace credit_static_test
