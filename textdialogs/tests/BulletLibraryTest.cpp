/*
 * Checks how a CBulletLibrary fills its symbol, number and multi-level lists. The tests on
 * built-in entries and hand-written sections prepare a scratch folder first and then pass it to
 * LoadFrom, so the ini files have to be on disk before that call. The installed-files test reads
 * the program folder instead. The last test goes through the shared library and the active
 * document tables, a global pointer that it sets and clears itself.
 */
#include "textdialogs/BulletLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mathkit/ProgramFolders.h"
#include "platform/base/IniFile.h"
#include "platform/base/String.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"

namespace bullet_library_test {

// A folder of the test root that holds (or lacks) a BulletLib folder.
class LibraryFolder {
public:
    // Anything left by an earlier run is deleted first, so old ini files cannot leak into a test.
    // The BulletLib folder itself is not created here; a test that never calls Write therefore
    // loads from a folder without one.
    explicit LibraryFolder(const char* pszName)
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        // An unset or empty LUMORA_TEST_ROOT falls back to /tmp.
        m_path = std::filesystem::path(pszRoot && *pszRoot ? pszRoot : "/tmp") / "bullet-library" / pszName;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~LibraryFolder() { std::filesystem::remove_all(m_path); }

    void Write(const char* pszFile, const char* pszText) const
    {
        std::filesystem::create_directories(m_path / "BulletLib");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadFrom runs. Binary mode keeps the \r\n pairs exactly as the test spells them.
        std::ofstream(m_path / "BulletLib" / pszFile, std::ios::binary) << pszText;
    }
    CString Wide() const { return Utf8ToUtf16(m_path.string()); }

private:
    std::filesystem::path m_path;
};

TEST(BulletLibrary, WithoutAFolderEachListHoldsItsBuiltInEntry)
{
    LibraryFolder folder("none");
    CBulletLibrary library(/*bLoad=*/FALSE);
    library.LoadFrom(folder.Wide());
    ASSERT_EQ(library.GetSymbolCount(), 1);
    ASSERT_EQ(library.GetNumberCount(), 1);
    ASSERT_EQ(library.GetMultiLevelCount(), 1);

    const BULLETNUMBER* pSymbol = library.GetBullet(kBulletLibSymbol, 7, 0);
    ASSERT_NE(pSymbol, nullptr) << "the level is ignored for symbols";
    EXPECT_EQ(pSymbol->format.GetKind(), kBulletKindSymbol);
    EXPECT_EQ(pSymbol->format.GetSymbolChar(), 0x6C);
    EXPECT_EQ(pSymbol->format.GetSymbolCharset(), 2);
    EXPECT_EQ(CString(pSymbol->format.GetSymbolFace()), CString(u"Wingdings"));
    EXPECT_EQ(pSymbol->format.nTextIndent, 1026);
    EXPECT_EQ(pSymbol->format.nStartNumber, 1);
    EXPECT_EQ(pSymbol->format.nColorSetting, 0);
    EXPECT_EQ(pSymbol->logFont.lfHeight, -171);
    EXPECT_EQ(pSymbol->logFont.lfCharSet, 2);

    const BULLETNUMBER* pNumber = library.GetBullet(kBulletLibNumber, 0, 0);
    ASSERT_NE(pNumber, nullptr);
    EXPECT_EQ(CString(pNumber->format.GetNumberText()), CString(u"\x0001."));
    EXPECT_EQ(pNumber->format.nTextIndent, 684);
    EXPECT_EQ(CString(pNumber->logFont.lfFaceName), CString(u"Times New Roman"));

    // Each level starts where the text of the one before it begins: level 4 has its first indent
    // at 684 * 4 = 2736 and its text at 684 * 5 = 3420. Level 4 is also the one with a different
    // symbol.
    for (BYTE byLevel = 0; byLevel < 9; ++byLevel) {
        SCOPED_TRACE(byLevel);
        const BULLETNUMBER* pLevel = library.GetBullet(kBulletLibMultiLevel, byLevel, 0);
        ASSERT_NE(pLevel, nullptr);
        EXPECT_EQ(pLevel->format.GetSymbolChar(), byLevel == 4 ? 0xD8 : 0x6C);
        EXPECT_EQ(pLevel->format.nFirstIndent, 684 * byLevel);
        EXPECT_EQ(pLevel->format.nTextIndent, 684 * (byLevel + 1));
    }
}

TEST(BulletLibrary, OutOfRangeRequestsGiveNull)
{
    LibraryFolder folder("range");
    CBulletLibrary library(/*bLoad=*/FALSE);
    library.LoadFrom(folder.Wide());
    // Levels run from 0 to 8 and each list holds one entry here, so level 9 and index 1 are the
    // first values past the end.
    EXPECT_EQ(library.GetBullet(kBulletLibMultiLevel, 9, 0), nullptr);
    EXPECT_EQ(library.GetBullet(kBulletLibMultiLevel, 0, 1), nullptr);
    EXPECT_EQ(library.GetBullet(3, 0, 0), nullptr);
    EXPECT_EQ(library.GetBullet(kBulletLibSymbol, 0, 1), nullptr);
    EXPECT_EQ(library.GetBullet(kBulletLibNumber, 0, 1), nullptr);
}

TEST(BulletLibrary, SectionsAreReadWithTheirDefaultsAndMasks)
{
    LibraryFolder folder("read");
    // The file states two bullets but describes one, which makes the second entry show the
    // defaults. The odd values test the masks: 5, 65 and 257 each have to come back as 1, without
    // their higher bits.
    folder.Write("Number.ini",
                 "[Main]\r\nBulletCount=2\r\n"
                 "[Bullet1]\r\nAlign=5\r\nNumType=65\r\nFormatText=%1.%2)\r\nFontFaceName=\r\n"
                 "FontHeight=-200\r\nFontItalic=257\r\n");
    folder.Write("Symbol.ini",
                 "[Main]\r\nBulletCount=1\r\n"
                 "[Bullet1]\r\nNumStyle=0\r\nFormatText=%10\r\n");
    folder.Write("MulLevel.ini", "[Main]\r\nBulletCount=-3\r\n");
    CBulletLibrary library(/*bLoad=*/FALSE);
    library.LoadFrom(folder.Wide());

    ASSERT_EQ(library.GetNumberCount(), 2);
    const BULLETNUMBER* pFirst = library.GetBullet(kBulletLibNumber, 0, 0);
    EXPECT_EQ(pFirst->format.GetAlignment(), 1);
    EXPECT_EQ(pFirst->format.GetNumberStyle(), 1);
    EXPECT_EQ(CString(pFirst->format.GetNumberText()), CString(u"\x0001.\x0002)"));
    EXPECT_EQ(CString(pFirst->logFont.lfFaceName), CString(u"Times New Roman")) << "an empty face is repaired";
    EXPECT_EQ(pFirst->logFont.lfHeight, -200);
    EXPECT_EQ(pFirst->logFont.lfItalic, 1);

    // There is no [Bullet2] section, so these are the reader's defaults. They differ from the
    // built-in entry, whose text has a dot after the counter.
    const BULLETNUMBER* pSecond = library.GetBullet(kBulletLibNumber, 0, 1);
    EXPECT_EQ(pSecond->format.GetKind(), kBulletKindNumber);
    EXPECT_EQ(CString(pSecond->format.GetNumberText()), CString(u"\x0001"));
    EXPECT_EQ(pSecond->format.nStartNumber, 1);
    EXPECT_EQ(pSecond->format.nColorSetting, 1);
    EXPECT_EQ(CString(pSecond->logFont.lfFaceName), CString(u"Times New Roman"));

    ASSERT_EQ(library.GetSymbolCount(), 1);
    // A placeholder takes one digit, so %10 is counter 1 followed by a plain 0. The expected
    // literal is split because \x0001 would otherwise take the 0 in as another hex digit.
    EXPECT_EQ(CString(library.GetBullet(kBulletLibSymbol, 0, 0)->format.GetNumberText()), CString(u"\x0001" u"0"))
        << "a numbered entry stays in the symbol list";
    ASSERT_EQ(library.GetMultiLevelCount(), 1) << "a negative count leaves the built-in list";
    EXPECT_EQ(library.GetBullet(kBulletLibMultiLevel, 4, 0)->format.GetSymbolChar(), 0xD8);
}

TEST(BulletLibrary, AStatedCountIsBoundedByTheSectionsTheFileHolds)
{
    LibraryFolder folder("huge-count");
    // Ten million entries are claimed and two sections exist. The bounds below accept two or three
    // entries, so one entry beyond the last section is tolerated.
    folder.Write("Symbol.ini", "[Main]\r\nBulletCount=10000000\r\n[Bullet1]\r\n[Bullet2]\r\n");
    folder.Write("MulLevel.ini", "[Main]\r\nBulletCount=2147483647\r\n[Bullet1-1]\r\n");
    CBulletLibrary library(/*bLoad=*/FALSE);
    library.LoadFrom(folder.Wide());
    EXPECT_LE(library.GetSymbolCount(), 3);
    EXPECT_GE(library.GetSymbolCount(), 2);
    EXPECT_LE(library.GetMultiLevelCount(), 2);
}

TEST(BulletLibrary, TheInstalledFilesFillEveryList)
{
    CBulletLibrary library(/*bLoad=*/FALSE);
    library.LoadFrom(GetProgramFolder());
    // The built-in fallback gives exactly one entry per list, so more than one shows that the
    // installed files were really read.
    EXPECT_GT(library.GetSymbolCount(), 1);
    EXPECT_GT(library.GetNumberCount(), 1);
    EXPECT_GT(library.GetMultiLevelCount(), 1);
    for (int i = 0; i < library.GetNumberCount(); ++i) {
        SCOPED_TRACE(i);
        const BULLETNUMBER* pBullet = library.GetBullet(kBulletLibNumber, 0, static_cast<WORD>(i));
        EXPECT_EQ(CString(pBullet->format.GetNumberText()).Find(u'%'), -1) << "every placeholder is encoded";
    }
    int nPictures = 0;
    for (int i = 0; i < library.GetSymbolCount(); ++i) {
        const BULLETNUMBER* pBullet = library.GetBullet(kBulletLibSymbol, 0, static_cast<WORD>(i));
        if (pBullet->format.GetKind() != kBulletKindPicture)
            continue;
        ++nPictures;
        SCOPED_TRACE(CStringA(CString(pBullet->format.GetPicturePath())).GetString());
        // Picture bullets store a path relative to the BULLETS folder of the program folder.
        const CString strPicture = CString(GetProgramFolder()) + u"/BULLETS/" + pBullet->format.GetPicturePath();
        EXPECT_TRUE(std::filesystem::is_regular_file(Utf16ToUtf8(strPicture))) << "every picture bullet is drawn";
    }
    // Without this check the loop would also pass if no entry were a picture.
    EXPECT_GT(nPictures, 0);
}

TEST(BulletLibrary, TheDefaultNineLevelBulletComesFromTheLibrary)
{
    CDocTextTables tables;
    // MakeDefaultMulLevelBulletInfo takes no tables argument, so the active tables have to be set
    // before it is called.
    SetActiveDocTextTables(&tables);
    CBulletInfo bullet;
    EXPECT_EQ(MakeDefaultMulLevelBulletInfo(&bullet), 1);
    CBulletInfo viaDefault;
    EXPECT_EQ(SetDefaultMultiLevelBullet(&viaDefault, &tables), 1);
    // Cleared before the first ASSERT, which leaves the test on failure and would otherwise keep
    // the global pointing at a destroyed local.
    SetActiveDocTextTables(nullptr);
    ASSERT_TRUE(bullet.IsMultiLevel());
    EXPECT_TRUE(bullet.Equals(viaDefault)) << "the library is the source of the default bullet";
    const BULLETNUMBER* pFifth = GetBulletLibrary().GetBullet(kBulletLibMultiLevel, 4, 0);
    EXPECT_TRUE(bullet.GetFormat(4)->Equals(pFifth->format));
    // The bullet holds only a font index into these tables, so the face name has to be looked up
    // there before it can be compared with the library's.
    EXPECT_EQ(CString(tables.GetFontInfo(bullet.GetFontIndex(4))->GetFaceName()),
              CString(pFifth->logFont.lfFaceName));
}

} // namespace bullet_library_test
