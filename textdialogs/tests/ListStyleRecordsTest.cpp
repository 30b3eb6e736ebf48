// The list level and list style records, their conversion to the document's bullet formats,
// and the user list styles of the profile.

#include "textdialogs/ListStyleRecords.h"

#include <gtest/gtest.h>

#include "mathkit/GeoMath.h"
#include "platform/base/Registry.h"
#include "platform/ui/WinApp.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"
#include "textdialogs/BulletListStylePage.h"
#include "textdialogs/BulletsAndNumSheet.h"

namespace {

// Level n, counted from 0, has the format "%" followed by n + 1 and a text indent of 0.74 + n x
// 0.25 cm. Index 2 gives "%3" and 0.74 + 0.50 = 1.24.
TEST(ListStyleRecords, ANewListIndentsEachLevelAQuarterCentimetreFurther)
{
    const LISTLEVEL level;
    EXPECT_EQ(level.nStyle, 0);
    EXPECT_EQ(level.nCharset, 2);
    EXPECT_EQ(CString(level.szSymbolFace), CString(u"Wingdings"));
    EXPECT_EQ(level.strFormat, CString(u"%1"));
    EXPECT_EQ(level.nReserved2, 2);
    EXPECT_FLOAT_EQ(level.fTextIndent, 0.74f);

    const LISTSTYLE list;
    EXPECT_EQ(list.bOn, 0);
    EXPECT_EQ(list.nReserved, 1);
    EXPECT_EQ(list.arrLevels[2].strFormat, CString(u"%3"));
    EXPECT_NEAR(list.arrLevels[2].fTextIndent, 1.24f, 1e-6);
    EXPECT_NEAR(list.arrLevels[2].fTextPosition, 1.24f, 1e-6);
    EXPECT_EQ(list.arrLevels[8].strFormat, CString(u"%9"));
}

TEST(ListStyleRecords, CopiesAreDeep)
{
    LISTSTYLE list;
    list.arrLevels[0].strFormat = u"第%1章";
    LISTSTYLE copy(list);
    copy.arrLevels[0].strFormat = u"%1.";
    EXPECT_EQ(list.arrLevels[0].strFormat, CString(u"第%1章"));
}

// In a dialog's text "%n" stands for the number of level n; in the document the single code unit n
// does. The second argument limits the levels that are converted, so with 1 the unit U+0002 stays
// as it is.
TEST(ListStyleRecords, PercentMarksAndCodeUnitsConvertBothWays)
{
    const CString strCodes = ListFormatToCodes(u"%1.%2", kListLevelCount);
    EXPECT_EQ(strCodes, CString(u"\u0001.\u0002"));
    EXPECT_EQ(ListCodesToFormat(strCodes, kListLevelCount), CString(u"%1.%2"));
    EXPECT_EQ(ListCodesToFormat(strCodes, 1), CString(u"%1.\u0002")) << "single-level pages convert only level 1";
}

// The way through whole document units loses a little: 1.7 cm becomes 685 units, which are 1699
// hundredths of a millimetre, so 1.699 cm comes back.
TEST(BulletFormatConvert, PositionsGoThroughDocumentUnitsAndBack)
{
    CDocTextTables tables;
    LISTLEVEL level;
    level.fTextIndent = 1.7f;
    level.fNumberPosition = 0.0f;
    level.nStyle = 9;
    // The level already holds code units when it is converted, and gets code units back. The
    // conversions to and from "%1" are separate steps.
    level.strFormat = ListFormatToCodes(u"第%1章", 1);
    level.nFollower = 2;
    level.lfFont.lfHeight = 12;
    BULLETFORMAT format;
    // Set before the conversion: on the way back the kind decides whether the number text or the
    // symbol is filled in.
    format.SetKind(kBulletKindNumber);
    // Receives the index of the level's font in the tables. The way back needs the same tables and
    // the same index to find the font again.
    int nFont = -1;
    EXPECT_EQ(ListLevelToBulletFormat(&tables, &nFont, &format, &level), 1);
    EXPECT_EQ(format.nTextIndent, 685);
    EXPECT_EQ(format.GetNumberStyle(), 9);
    EXPECT_EQ(format.GetFollower(), 2);
    EXPECT_EQ(CString(format.GetNumberText()), CString(u"第\u0001章"));
    ASSERT_GE(nFont, 0);
    EXPECT_EQ(LengthToHiMetric(685), 1699);

    LISTLEVEL back;
    EXPECT_EQ(BulletFormatToListLevel(&tables, &back, &nFont, &format), 1);
    EXPECT_NEAR(back.fTextIndent, 1.699f, 1e-5);
    EXPECT_EQ(back.strFormat, CString(u"第\u0001章"));
    EXPECT_EQ(back.nStyle, 9);
    EXPECT_EQ(back.nFollower, 2);
    EXPECT_EQ(back.wSymbol, 0) << "a numbered format has no symbol";
    // A new level starts with charset 2, so this 0 was written by the conversion.
    EXPECT_EQ(back.nCharset, 0);
    EXPECT_EQ(back.lfFont.lfHeight, 12) << "points go to document units and back";
}

TEST(BulletFormatConvert, ASymbolKeepsItsCharacterFaceAndCharset)
{
    CDocTextTables tables;
    LISTLEVEL level;
    level.wSymbol = 0xFC;
    BULLETFORMAT format;
    format.SetKind(kBulletKindSymbol);
    int nFont = -1;
    ListLevelToBulletFormat(&tables, &nFont, &format, &level);
    EXPECT_EQ(format.GetSymbolChar(), 0xFC);
    EXPECT_EQ(CString(format.GetSymbolFace()), CString(u"Wingdings"));
    LISTLEVEL back;
    // A new level already names Wingdings. Clearing the face proves that the name checked below
    // came from the format.
    back.szSymbolFace[0] = 0;
    // A font index that the new tables are not expected to hold: the symbol, its face and its
    // charset must come back without the font.
    const int nMissing = 99;
    BulletFormatToListLevel(&tables, &back, &nMissing, &format);
    EXPECT_EQ(back.wSymbol, 0xFC);
    EXPECT_EQ(back.nCharset, 2);
    EXPECT_EQ(CString(back.szSymbolFace), CString(u"Wingdings"));
    EXPECT_EQ(back.strFormat, CString()) << "a symbol format has no number text";
}

// These tests write to the real registry under a key of their own. The List branch is deleted
// before each test, so no count or style is left from an earlier one. ReadListStyle and
// WriteListStyle are static and take no application, yet they work on the profile of m_app.
class ListStyleProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.SetRegistryKey(u"Tavrel\\LumoraListStyleTest");
        HKEY hKey = m_app.GetAppRegistryKey();
        ASSERT_NE(hKey, nullptr);
        // The result is not checked, because on a first run there is no such branch to delete.
        RegDeleteTree(hKey, u"List");
        RegCloseKey(hKey);
    }
    CWinApp m_app{u"Lumora"};
};

// Each missing integer takes the value read just before it as its default, so the single stored 4
// runs through the level and into the next one. Positions are stored in hundredths, which turns 4
// into 0.04. Texts do not take part: a missing one is empty.
TEST_F(ListStyleProfileTest, MissingIntegersChainFromTheValueReadBeforeThem)
{
    // With no record to fill, the call only gives the number of stored styles.
    EXPECT_EQ(CBulletListStylePage::ReadListStyle(0, nullptr), 0);
    ASSERT_TRUE(m_app.WriteProfileInt(u"List\\list0\\level0", u"nStyle", 4));
    LISTSTYLE list;
    CBulletListStylePage::ReadListStyle(0, &list);
    const LISTLEVEL& level = list.arrLevels[0];
    EXPECT_EQ(level.nStyle, 4);
    EXPECT_EQ(level.wSymbol, 4);
    EXPECT_EQ(level.nCharset, 4);
    EXPECT_NEAR(level.fNumberPosition, 0.04f, 1e-6);
    EXPECT_EQ(level.nStart, 4);
    EXPECT_EQ(level.nKind, 4);
    EXPECT_EQ(list.arrLevels[1].nStyle, 4) << "level 2 starts from level 1's kind";
    EXPECT_EQ(CString(level.szPicture), CString());
}

// A style raises theNumber only if its index lies beyond the styles already counted. With 5
// stored, index 2 overwrites and leaves 5, while index 5 is new and makes it 6.
TEST_F(ListStyleProfileTest, WritingCountsOnlyNewEntries)
{
    LISTSTYLE list;
    CopyListText(list.szName, kListNameUnits, u"章节");
    list.arrLevels[0].fNumberPosition = 1.26f;
    list.arrLevels[1].fNumberPosition = -1.5f;
    ASSERT_TRUE(m_app.WriteProfileInt(u"List", u"theNumber", 5));
    CBulletListStylePage::WriteListStyle(2, &list);
    EXPECT_EQ(m_app.GetProfileInt(u"List", u"theNumber", 0), 5u);
    CBulletListStylePage::WriteListStyle(5, &list);
    EXPECT_EQ(m_app.GetProfileInt(u"List", u"theNumber", 0), 6u);
    // 1.26 has no exact float value; a hundred times it is just under 126, and the fraction is cut
    // off. -1.5 is exact and gives -150, which the profile returns as an unsigned number, hence
    // the cast.
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(u"List\\list5\\level0", u"fFirstIndent", 0)), 125);
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(u"List\\list5\\level1", u"fFirstIndent", 0)), -150);

    LISTSTYLE back;
    EXPECT_EQ(CBulletListStylePage::ReadListStyle(5, &back), 6);
    EXPECT_EQ(CString(back.szName), CString(u"章节"));
    EXPECT_NEAR(back.arrLevels[1].fNumberPosition, -1.5f, 1e-6);
}

// Each field keeps one unit for the terminator, so the 400 characters end at 31 in the face name
// and at 259 in the picture and style names.
TEST_F(ListStyleProfileTest, LongTextsAreCutToTheirFields)
{
    const CString strLong(u'x', 400);
    ASSERT_TRUE(m_app.WriteProfileString(u"List\\list0\\level0", u"lfFaceName", strLong));
    ASSERT_TRUE(m_app.WriteProfileString(u"List\\list0\\level0", u"tzPicName", strLong));
    ASSERT_TRUE(m_app.WriteProfileString(u"List\\list0", u"listName", strLong));
    LISTSTYLE list;
    CBulletListStylePage::ReadListStyle(0, &list);
    EXPECT_EQ(CString(list.arrLevels[0].szSymbolFace).GetLength(), 31);
    EXPECT_EQ(CString(list.arrLevels[0].szPicture).GetLength(), 259);
    EXPECT_EQ(CString(list.szName).GetLength(), 259);
}

// Three slots are the page's own and up to six hold user styles, so there are 9 slots although the
// profile counts 10.
TEST_F(ListStyleProfileTest, TheListStylePageLoadsAtMostSixUserStyles)
{
    ASSERT_TRUE(m_app.WriteProfileInt(u"List", u"theNumber", 10));
    CBulletsAndNumSheet sheet(nullptr, 0);
    CBulletListStylePage page(&sheet);
    EXPECT_EQ(page.GetSlotCount(), 9);
    EXPECT_EQ(CString(page.GetSlot(1).szName), CString(u"1 / 1.1 / 1.1.1"));
    EXPECT_NEAR(page.GetSlot(2).arrLevels[8].fNumberPosition, 6.0f, 1e-5);
    EXPECT_EQ(page.GetSlot(2).arrLevels[8].nKind, kListKindNumber);
    EXPECT_EQ(page.GetSlot(0).bOn, 0);

    // A tenth style takes the last slot and rewrites user style 5.
    LISTSTYLE added;
    // All slots are taken, so the new style replaces slot 8, which is user style 8 - 3 = 5. That
    // index is below the stored count, so theNumber stays 10.
    page.AddSlot(added.arrLevels, u"新样式");
    EXPECT_EQ(page.GetSlotCount(), 9);
    EXPECT_EQ(CString(page.GetSlot(8).szName), CString(u"新样式"));
    EXPECT_EQ(m_app.GetProfileString(u"List\\list5", u"listName"), CString(u"新样式"));
    EXPECT_EQ(m_app.GetProfileInt(u"List", u"theNumber", 0), 10u);
}

} // namespace
