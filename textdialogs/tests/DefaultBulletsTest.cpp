/*
 * Checks how SetDefaultMultiLevelBullet fills a bullet and registers its font in the document
 * tables, first with the built-in list as the source and then with a source that reports failure.
 * The source is shared state: SetMultiLevelBulletSource installs one and hands back the previous
 * one. Both tests put the previous one back before their first assertion on the result that could
 * leave the test early.
 */
#include "textdialogs/DefaultBullets.h"

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/base/String.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"

namespace default_bullets_test {

TEST(DefaultBullets, TheBuiltInListIsNineWingdingsLevels)
{
    const MultiLevelBulletSource pfnOld = SetMultiLevelBulletSource(GetBuiltinMultiLevelBullet);
    CDocTextTables tables;
    CBulletInfo bullet;
    EXPECT_EQ(SetDefaultMultiLevelBullet(&bullet, &tables), 1);
    SetMultiLevelBulletSource(pfnOld);
    ASSERT_TRUE(bullet.IsMultiLevel());
    for (int i = 0; i < kBulletLevels; ++i) {
        SCOPED_TRACE(i);
        const BULLETFORMAT* pFormat = bullet.GetFormat(i);
        EXPECT_EQ(pFormat->GetKind(), kBulletKindSymbol);
        EXPECT_EQ(pFormat->GetSymbolChar(), i == 4 ? 0xD8 : 0x6C);
        EXPECT_EQ(pFormat->GetSymbolCharset(), 2);
        EXPECT_EQ(CString(pFormat->GetSymbolFace()), CString(u"Wingdings"));
        // A level's text starts where the next level's first line does: level 2 has 1368 and 2052,
        // and level 3 begins at 2052.
        EXPECT_EQ(pFormat->nFirstIndent, 684 * i);
        EXPECT_EQ(pFormat->nTextIndent, 684 * (i + 1));
        EXPECT_EQ(pFormat->nStartNumber, 1);
        EXPECT_EQ(bullet.GetFontIndex(i), 0) << "all levels share one font record";
    }
    ASSERT_EQ(tables.GetFontTable().GetSize(), 1);
    EXPECT_EQ(tables.GetFontInfo(0)->GetHeight(), -171);
    EXPECT_EQ(CString(tables.GetFontInfo(0)->GetFaceName()), CString(u"Wingdings"));
    EXPECT_EQ(tables.FindOrAddBulletInfo(bullet, TRUE), 0);
}

TEST(DefaultBullets, ALibraryWithoutAMultiLevelListIsAnError)
{
    const MultiLevelBulletSource pfnOld =
        SetMultiLevelBulletSource([](BULLETNUMBER (&)[kBulletLevels]) -> BOOL { return FALSE; });
    CDocTextTables tables;
    CBulletInfo bullet;
    bool bThrown = false;
    try {
        SetDefaultMultiLevelBullet(&bullet, &tables);
    } catch (CInvalidArgException* e) {
        bThrown = true;
        // The exception arrives as a pointer, so the handler has to release it.
        e->Delete();
    }
    SetMultiLevelBulletSource(pfnOld);
    EXPECT_TRUE(bThrown);
    EXPECT_FALSE(bullet.IsMultiLevel());
}

} // namespace default_bullets_test
