/*
 * Checks the INI reader twice: parsing text held in memory, then reading a file through the
 * Win32-style profile functions. Both look up a key by section and name and fall back to the
 * caller's default when it is absent. A missing file behaves like an empty one for the profile
 * functions, while Load reports it.
 */
#include "platform/base/IniFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/tests/ScratchFolder.h"

namespace ini_file_test {

// Mixes line endings, a comment, blanks around names and values, and one section given twice in
// different case.
const char16_t kSample[] =
    u"; bullets\r\n"
    u"[Main]\r\n"
    u"BulletCount = 2\r\n"
    u"\r\n"
    u"[Bullet1]\n"
    u"FontHeight=-171\n"
    u"FontFaceName=\n"
    u"FormatText=\"%1.\"\n"
    u"Big=99999999999\n"
    u"Word=abc\n"
    u"  indented key  =  spaced value  \n"
    u"[bullet1]\n"
    u"Later=7\n";

TEST(IniFile, SectionsKeysAndIntegersAreReadWithoutCase)
{
    CIniFile ini;
    ini.Parse(CString(kSample));
    struct IntCase {
        LPCWSTR pszSection;
        LPCWSTR pszKey;
        int nExpected;
    };
    // The default 42 appears only when the key or section is absent. "Word" is present but not a
    // number and gives 0, "Big" stops at the largest int, and "Later" is found although it stands
    // in the second [bullet1].
    static const IntCase kCases[] = {
        {u"Main", u"BulletCount", 2},
        {u"MAIN", u"bulletcount", 2},
        {u"Bullet1", u"FontHeight", -171},
        {u"Bullet1", u"Missing", 42},
        {u"Bullet2", u"FontHeight", 42},
        {u"Bullet1", u"Word", 0},
        {u"Bullet1", u"Big", 2147483647},
        {u"Bullet1", u"Later", 7},
    };
    for (const IntCase& c : kCases) {
        SCOPED_TRACE(CStringA(c.pszKey).GetString());
        EXPECT_EQ(ini.GetInt(c.pszSection, c.pszKey, 42), c.nExpected);
    }
    EXPECT_EQ(ini.GetString(u"Bullet1", u"FontFaceName", u"Default"), CString(u"")) << "present but empty";
    // The surrounding quotes are removed; below, outer blanks are trimmed but the one inside the
    // key counts.
    EXPECT_EQ(ini.GetString(u"Bullet1", u"FormatText", u""), CString(u"%1."));
    EXPECT_EQ(ini.GetString(u"Bullet1", u"indented key", u""), CString(u"spaced value"));
    EXPECT_EQ(ini.GetString(u"Bullet9", u"FormatText", u"%1"), CString(u"%1"));
    EXPECT_TRUE(ini.HasSection(u"bullet1"));
    EXPECT_FALSE(ini.HasSection(u"Bullet2"));
}

TEST(IniFile, TheProfileFunctionsReadAFileAndGiveDefaultsWithoutOne)
{
    CScratchFolder scratch;
    {
        std::ofstream out(scratch.Native("Symbol.ini"), std::ios::binary);
        // The leading bytes are a UTF-8 byte order mark, which must not hide the first section.
        out << "\xEF\xBB\xBF[Bullet1]\r\nSymbolFaceName=\xE5\xAE\x8B\xE4\xBD\x93\r\nTextIndent=-1026\r\n";
    }
    const CString strPath = scratch.Wide("Symbol.ini");
    WCHAR szFace[4] = {};
    EXPECT_EQ(GetPrivateProfileString(u"Bullet1", u"SymbolFaceName", u"Wingdings", szFace, 4, strPath), 2u);
    EXPECT_EQ(CString(szFace), CString(u"宋体"));
    // The function returns an unsigned value, so the cast brings the sign back.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt(u"Bullet1", u"TextIndent", 0, strPath)), -1026);
    // Three units are just enough for two characters and the terminator.
    EXPECT_EQ(GetPrivateProfileString(u"Bullet1", u"SymbolFaceName", u"Wingdings", szFace, 3, strPath), 2u);

    const CString strMissing = scratch.Wide("none.ini");
    EXPECT_EQ(GetPrivateProfileString(u"Bullet1", u"SymbolFaceName", u"Wingdings", szFace, 4, strMissing), 3u);
    EXPECT_EQ(CString(szFace), CString(u"Win")) << "the default, cut to the buffer";
    EXPECT_EQ(GetPrivateProfileInt(u"Main", u"BulletCount", 0, strMissing), 0u);
    CIniFile ini;
    EXPECT_FALSE(ini.Load(strMissing));
}

} // namespace ini_file_test
