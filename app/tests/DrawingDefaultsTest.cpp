/*
 * Checks how the drawing and bond defaults are loaded from and saved to a profile section. The
 * tests put raw entries or whole records into the section, load them into the two records and see
 * which stored values count and which give way to built-in ones. Both the size of an entry and,
 * for bond values, its range decide that. The fixture gives every test fresh settings, so an entry
 * that a test did not write is absent and its built-in value is expected.
 */
#include "app/DrawingDefaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "platform/base/Registry.h"

namespace {

class DrawingDefaultsTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        apptest::AppTest::SetUp();
        apptest::UseFreshSettings("defaults-config", m_profile);
    }
    void TearDown() override
    {
        // The store outlives a single test, so it is emptied here before the base class takes down
        // the rest.
        ResetRegistryStore();
        apptest::AppTest::TearDown();
    }

    // A fill of 0x11 makes a four-byte field 0x11111111, which cannot be mistaken for a built-in
    // value if the entry is wrongly taken.
    void WriteBytes(const WCHAR* pszName, UINT nBytes, BYTE byFill)
    {
        std::vector<BYTE> arrBytes(nBytes, byFill);
        ASSERT_TRUE(m_profile.WriteProfileBinary(kDrawingDefaultsSection, pszName, arrBytes.data(), nBytes));
    }
    // A missing entry gives 0, so comparing with a size above zero also proves that the entry
    // exists.
    UINT StoredSize(const WCHAR* pszName)
    {
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        if (!m_profile.GetProfileBinary(kDrawingDefaultsSection, pszName, &pData, &nBytes))
            return 0;
        delete[] pData;
        return nBytes;
    }

    CWinAppProfile m_profile;
    DrawingDefaults m_defaults;
    BondDefaults m_bonds;
};

TEST_F(DrawingDefaultsTest, TheBuiltInValuesAreTheTablesOwn)
{
    // Without a profile nothing stored can interfere, so what is read below comes from the
    // built-in values alone.
    LoadDrawingDefaults(m_defaults, m_bonds, nullptr);
    EXPECT_EQ(m_defaults.pgLineStyle.nWidth, 20u);
    EXPECT_EQ(m_defaults.pgLineStart.byKind, kArrowNone);
    EXPECT_EQ(m_defaults.pgLineStart.nLength, kDefaultArrowLength);  // the record's own default
    EXPECT_EQ(m_defaults.pgFillStyle.nType, kFillHatched);
    EXPECT_EQ(m_defaults.pgFillStyle.nValue, 2u);
    EXPECT_EQ(m_defaults.textRectFillStyle.crColor, 0xFFFFFFu);
    EXPECT_EQ(m_defaults.pgFillBorderStyle.nThicknessX, 20u);
    EXPECT_EQ(m_defaults.pgFillBorderStyle.nThicknessY, 20u);
    EXPECT_EQ(m_defaults.nPointRadius, 20);
    EXPECT_EQ(m_defaults.cpgpPolishLineStyle.nWidth, 10u);
    EXPECT_EQ(m_defaults.cpgpFillStyle.nValue, 343u);
    EXPECT_EQ(m_defaults.cpgpFillStyle.bPattern, 1);
    EXPECT_EQ(m_defaults.cpgpPlug.nType, kFillSolid);
    EXPECT_EQ(m_defaults.cpgpPlug.crColor, 0x808080u);
    EXPECT_EQ(m_defaults.bHaveCpGpFill, 1);
    EXPECT_EQ(m_bonds.nBondWideLineWidth, 88);
    EXPECT_EQ(m_bonds.nBondLineLen, 403);  // 10 mm in document units
    EXPECT_EQ(m_bonds.nBondOAngle, 1500);
}

TEST_F(DrawingDefaultsTest, AKeptValueCountsOnlyAtItsExactSize)
{
    // A line style takes 36 bytes, so 35 and 37 miss it by one on either side, and 8 is twice the
    // size of the radius. A longer entry must not be cut down to fit.
    WriteBytes(u"PGLineStyle", 35, 0x11);
    WriteBytes(u"AGLineStyle", 37, 0x11);
    WriteBytes(u"PointRadius", 8, 0x11);
    LineAttr line;
    // At the exact size the stored width 77 replaces the built-in one. Entries are judged one by
    // one: the bad ones in the same section do not spoil this one.
    line.nWidth = 77;
    ASSERT_TRUE(m_profile.WriteProfileBinary(kDrawingDefaultsSection, u"TextRectLineStyle",
                                             reinterpret_cast<LPBYTE>(&line), sizeof(line)));
    int nAngle = 4500;
    ASSERT_TRUE(m_profile.WriteProfileBinary(kDrawingDefaultsSection, u"BondOAngle", reinterpret_cast<LPBYTE>(&nAngle),
                                             sizeof(nAngle)));
    LoadDrawingDefaults(m_defaults, m_bonds, &m_profile);
    EXPECT_EQ(m_defaults.pgLineStyle.nWidth, 20u);
    EXPECT_EQ(m_defaults.agLineStyle.nWidth, 20u);
    EXPECT_EQ(m_defaults.nPointRadius, 20);
    EXPECT_EQ(m_defaults.textRectLineStyle.nWidth, 77u);
    EXPECT_EQ(m_bonds.nBondOAngle, 4500);
}

TEST_F(DrawingDefaultsTest, BondValuesOutOfRangeGiveWayToTheBuiltInOnes)
{
    // Writes exactly the size of an int, so that the range alone decides whether the value is
    // taken.
    const auto WriteInt = [&](const WCHAR* pszName, int nValue) {
        ASSERT_TRUE(m_profile.WriteProfileBinary(kDrawingDefaultsSection, pszName, reinterpret_cast<LPBYTE>(&nValue),
                                                 sizeof(nValue)));
    };
    struct Case {
        int nAngle;
        int nLength;
        int nWidth;
        int nExpectedAngle;
        int nExpectedLength;
        int nExpectedWidth;
    };
    // Angles 0 and 36000 fall just outside and 1 and 35999 just inside, so the valid range is 1 to
    // 35999. Lengths and widths must be above zero: -5 and 0 give way to 403, and 0 and -1 to 25.
    const Case kCases[] = {
        {0, -5, 0, 1500, 403, 25},
        {36000, 0, -1, 1500, 403, 25},
        {1, 900, 40, 1, 900, 40},
        {35999, 1, 1, 35999, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nAngle);
        WriteInt(u"BondOAngle", c.nAngle);
        WriteInt(u"BondLineLen", c.nLength);
        WriteInt(u"BondLineWidth", c.nWidth);
        WriteInt(u"BondWideLineWidth", c.nWidth);
        LoadDrawingDefaults(m_defaults, m_bonds, &m_profile);
        EXPECT_EQ(m_bonds.nBondOAngle, c.nExpectedAngle);
        EXPECT_EQ(m_bonds.nBondLineLen, c.nExpectedLength);
        EXPECT_EQ(m_bonds.nBondLineWidth, c.nExpectedWidth);
        // The wide line gets the same stored width but has its own built-in value, so a width of 0
        // ends as 25 above and as 88 here.
        EXPECT_EQ(m_bonds.nBondWideLineWidth, c.nWidth > 0 ? c.nWidth : 88);
    }
    // Before any profile is read the bond values are the built-in ones.
    EXPECT_GT(GetBondDefaults().nBondOAngle, 0);
    EXPECT_GT(GetBondDefaults().nBondLineLen, 0);
}

TEST_F(DrawingDefaultsTest, SavingWritesEveryValueAtItsRecordsSizeAndLoadsBackTheSame)
{
    // Starting from the built-in values gives every field a known content; the three changes below
    // are what the reload has to bring back.
    SetBuiltInDrawingDefaults(m_defaults, m_bonds);
    m_defaults.nCircleCenterRadius = 35;
    m_defaults.pgLineEnd.byKind = 3;
    m_bonds.nBondLineLen = 500;
    ASSERT_TRUE(SaveDrawingDefaults(m_defaults, m_bonds, &m_profile));
    struct SizeCase {
        const WCHAR* pszName;
        UINT nBytes;
    };
    // The names are the keys of the stored entries and must be spelled exactly as they are saved.
    // The table samples 11 of them; the count further down covers the whole section.
    static const SizeCase kSizes[] = {
        {u"AGLineStyle", 36},        {u"PGLineStyleS", 84},       {u"PGFillStyle", 20},
        {u"PGFillBorderStyle", 28},  {u"CircleCenterRadius", 4},  {u"CpGpPoishLineStyle", 36},
        {u"CpGpBoderFillStyle", 28}, {u"CpGpPlug", 20},           {u"DrawPolish", 4},
        {u"BondLineColor", 4},       {u"BondOAngle", 4},
    };
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszName));
        EXPECT_EQ(StoredSize(c.pszName), c.nBytes);
    }
    // GetSectionKey hands over an open key that the caller has to close.
    HKEY hSection = m_profile.GetSectionKey(kDrawingDefaultsSection);
    ASSERT_NE(hSection, nullptr);
    DWORD nValues = 0;
    EXPECT_EQ(RegQueryInfoKey(hSection, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nValues, nullptr,
                              nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(hSection);
    // A value added to or dropped from the saved set changes this count, even if the table above
    // does not list it.
    EXPECT_EQ(nValues, 25u);

    // Fresh records are used, so 35, 3 and 500 can come only from the profile and not from the
    // records that were saved.
    DrawingDefaults loaded;
    BondDefaults bonds;
    LoadDrawingDefaults(loaded, bonds, &m_profile);
    EXPECT_EQ(loaded.nCircleCenterRadius, 35);
    EXPECT_EQ(loaded.pgLineEnd.byKind, 3);
    EXPECT_EQ(bonds.nBondLineLen, 500);
    // Loading accepts a null profile, but saving has nowhere to write and must report failure.
    EXPECT_FALSE(SaveDrawingDefaults(m_defaults, m_bonds, nullptr));
}

} // namespace
