/*
 * Builds a nine-level bullet and stores it in a CBulletInfo. SetDefaultMultiLevelBullet asks the
 * installed source, or the built-in list when none is installed, for the levels and hands them to
 * MakeMultiLevelBulletInfo, which turns each level's font into an index in the document tables.
 * The source pointer is shared by the whole program, so a replacement affects later calls
 * everywhere.
 */
#include "textdialogs/DefaultBullets.h"

#include <cstring>

#include "platform/base/Exception.h"
#include "platform/base/String.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"

namespace default_bullets {

constexpr WORD kBulletChar = 0x6C;
constexpr WORD kFifthLevelChar = 0xD8;
constexpr int kFifthLevel = 4;
constexpr LONG kLevelIndent = 684;
constexpr LONG kFontHeight = -171;   // 12 points
constexpr LPCWSTR kSymbolFace = u"Wingdings";

MultiLevelBulletSource g_pfnSource = nullptr;

} // namespace default_bullets

MultiLevelBulletSource SetMultiLevelBulletSource(MultiLevelBulletSource pfnSource)
{
    const MultiLevelBulletSource pfnOld = default_bullets::g_pfnSource;
    default_bullets::g_pfnSource = pfnSource;
    return pfnOld;
}

// Symbols hang one step left of their text: the first level has its symbol at 0 and text at 684,
// the third at 1368 and 2052. The fifth level, index 4, alone takes the other symbol. It returns
// TRUE in every case.
BOOL GetBuiltinMultiLevelBullet(BULLETNUMBER (&arrLevels)[kBulletLevels])
{
    for (int i = 0; i < kBulletLevels; ++i) {
        BULLETNUMBER& level = arrLevels[i];
        // Starts from a fresh format, so nothing left in the caller's array survives in fields not
        // set below.
        level.format = BULLETFORMAT();
        level.format.SetKind(kBulletKindSymbol);
        level.format.nTextIndent = default_bullets::kLevelIndent * (i + 1);
        level.format.nFirstIndent = default_bullets::kLevelIndent * i;
        level.format.nStartNumber = 1;
        level.format.nColorSetting = 0;
        level.format.SetSymbolChar(i == default_bullets::kFifthLevel ? default_bullets::kFifthLevelChar
                                                                      : default_bullets::kBulletChar);
        level.format.SetSymbolCharset(SYMBOL_CHARSET);
        level.format.SetSymbolFace(default_bullets::kSymbolFace);
        std::memset(&level.logFont, 0, sizeof(level.logFont));
        level.logFont.lfHeight = default_bullets::kFontHeight;
        level.logFont.lfCharSet = SYMBOL_CHARSET;
        // The extra character copies the terminating zero: "Wingdings" takes 10 characters, well
        // within the 32 of lfFaceName.
        std::memcpy(level.logFont.lfFaceName, default_bullets::kSymbolFace,
                    (CString::SafeLength(default_bullets::kSymbolFace) + 1) * sizeof(WCHAR));
    }
    return TRUE;
}

int SetDefaultMultiLevelBullet(CBulletInfo* pBullet, CDocTextTables* pTables)
{
    BULLETNUMBER arrLevels[kBulletLevels];
    const MultiLevelBulletSource pfnSource =
        default_bullets::g_pfnSource != nullptr ? default_bullets::g_pfnSource : GetBuiltinMultiLevelBullet;
    // A source that returns TRUE must have filled all nine levels, formats and fonts, since each
    // one is read next.
    if (!pfnSource(arrLevels))
        AfxThrowInvalidArgException();
    return MakeMultiLevelBulletInfo(pBullet, arrLevels, pTables);
}

int MakeMultiLevelBulletInfo(CBulletInfo* pBullet, const BULLETNUMBER (&arrLevels)[kBulletLevels],
                             CDocTextTables* pTables)
{
    if (pTables == nullptr)
        pTables = GetActiveDocTextTables();
    if (pTables == nullptr)
        AfxThrowNotSupportedException();
    // Formats and fonts are gathered in parallel arrays, where index i is the same level in both,
    // and reach pBullet in one call at the end. The exception above therefore leaves pBullet
    // unchanged.
    BULLETFORMAT arrFormats[kBulletLevels];
    int arrFonts[kBulletLevels] = {};
    for (int i = 0; i < kBulletLevels; ++i) {
        CFontInfo font;
        font.InitFromLogFont(arrLevels[i].logFont);
        arrFonts[i] = pTables->FindOrAddFontInfo(font, /*bAdd=*/TRUE);
        arrFormats[i] = arrLevels[i].format;
    }
    pBullet->Set(/*bMultiLevel=*/TRUE, arrFormats, arrFonts);
    return 1;
}
