/*
 * Turns one multi-level list preset into a bullet: each level's format string is recoded and the
 * level converted to a bullet format, then the levels go to the bullet in a single call.
 */
#include "samples/SampleDeckBullets.h"

#include "text/BulletInfo.h"
#include "textdialogs/BulletMultiSymbolPage.h"
#include "textdialogs/BulletsAndNumSheet.h"
#include "textdialogs/ListStyleRecords.h"

namespace {

constexpr int kChapterPreset = 6;

} // namespace

CBulletInfo MakeSampleChapterBullet(int nFont)
{
    LISTSTYLE list;
    (void)FillMultiLevelPreset(kChapterPreset, &list);
    BULLETFORMAT arrFormats[kBulletLevels];
    int arrFonts[kBulletLevels];
    for (int i = 0; i < kBulletLevels; ++i) {
        // Works on a copy, so recoding the format string leaves the preset's record as it was
        // filled.
        LISTLEVEL level = list.arrLevels[i];
        level.strFormat = ListFormatToCodes(level.strFormat, kListLevelCount);
        arrFormats[i].SetKind(kBulletKindNumber);
        (void)ListLevelToBulletFormat(nullptr, nullptr, &arrFormats[i], &level);
        arrFonts[i] = nFont;
    }
    CBulletInfo bullet;
    (void)bullet.Set(TRUE, arrFormats, arrFonts);
    return bullet;
}
