// Levels of the bullets-and-numbering sheet to and from the document's bullet formats.

#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"
#include "textdialogs/BulletsAndNumSheet.h"

namespace bullet_format_convert {

// One centimetre is 10 mm, so 1000 hundredths of a millimetre: 1.5 cm becomes 1500.
constexpr int kHundredthsMmPerCm = 1000;
constexpr DWORD kStyleBits = kBulletStyleMask >> kBulletStyleShift;
constexpr DWORD kFollowerBits = kBulletFollowerMask >> kBulletFollowerShift;

// The old field is cleared first, then the shifted value is masked again, so a value too wide for
// its field cannot spill into its neighbours. A value of -1 sets every bit of the field.
DWORD WithField(DWORD dwFlags, DWORD dwMask, int nShift, int nValue)
{
    return (dwFlags & ~dwMask) | ((static_cast<DWORD>(nValue) << nShift) & dwMask);
}

int CentimetresToUnits(float fCentimetres)
{
    // The cast drops the fraction towards zero, so 1.2345 cm goes on as 1234 hundredths of a
    // millimetre.
    return HundredthsMmToDocUnits(static_cast<int>(fCentimetres * static_cast<float>(kHundredthsMmPerCm)));
}

} // namespace bullet_format_convert

// Symbol, picture and number text are all handed over whatever the kind, and no line here sets the
// kind itself, so the caller has to see to it. The return value is 1 on every path.
int ListLevelToBulletFormat(CDocTextTables* pTables, int* pnFont, BULLETFORMAT* pFormat, const LISTLEVEL* pLevel)
{
    using namespace bullet_format_convert;
    BULLETFORMAT& f = *pFormat;
    const LISTLEVEL& level = *pLevel;
    f.dwFlags = WithField(f.dwFlags, kBulletStyleMask, kBulletStyleShift, level.nStyle);
    f.nColorSetting = static_cast<LONG>(level.crColor);
    f.dwFlags = WithField(f.dwFlags, kBulletAlignMask, 0, level.nAlignment);
    f.nStartNumber = level.nStart;
    f.dwFlags = WithField(f.dwFlags, kBulletFollowerMask, kBulletFollowerShift, level.nFollower);
    f.nTextIndent = CentimetresToUnits(level.fTextIndent);
    f.nFirstIndent = CentimetresToUnits(level.fNumberPosition);
    f.SetSymbolChar(level.wSymbol);
    f.SetSymbolCharset(static_cast<WORD>(level.nCharset));
    f.SetSymbolFace(level.szSymbolFace);
    f.SetPicturePath(level.szPicture);
    f.SetNumberText(level.strFormat);
    LOGFONTW lf = level.lfFont;
    // The sheet holds font sizes in whole points; times ten gives the decipoints the mapper takes,
    // so 12 goes in as 120.
    lf.lfHeight = DecipointsToUnits(lf.lfHeight * 10);
    lf.lfWidth = DecipointsToUnits(lf.lfWidth * 10);
    CFontInfo font;
    font.InitFromLogFont(lf);
    // Without tables there is nowhere to register the font, and the caller gets index -1.
    const int nFont = pTables != nullptr ? pTables->FindOrAddFontInfo(font, /*bAdd=*/TRUE) : -1;
    if (pnFont != nullptr)
        *pnFont = nFont;
    return 1;
}

// Fields that belong to another kind are either reset or left alone: symbol, charset and number
// format are cleared, while the symbol face and picture path keep what the level held before.
int BulletFormatToListLevel(CDocTextTables* pTables, LISTLEVEL* pLevel, const int* pnFont, const BULLETFORMAT* pFormat)
{
    using namespace bullet_format_convert;
    const BULLETFORMAT& f = *pFormat;
    LISTLEVEL& level = *pLevel;
    const BOOL bSymbol = f.GetKind() == kBulletKindSymbol;
    level.nStyle = static_cast<int>((f.dwFlags & kBulletStyleMask) >> kBulletStyleShift) & static_cast<int>(kStyleBits);
    level.crColor = static_cast<COLORREF>(f.nColorSetting);
    level.wSymbol = bSymbol ? f.GetSymbolChar() : 0;
    level.nAlignment = f.GetAlignment();
    level.fNumberPosition = static_cast<float>(LengthToHiMetric(f.nFirstIndent)) / kHundredthsMmPerCm;
    level.fTextIndent = static_cast<float>(LengthToHiMetric(f.nTextIndent)) / kHundredthsMmPerCm;
    level.nStart = f.nStartNumber;
    level.strFormat = f.GetKind() == kBulletKindNumber ? CString(f.GetNumberText()) : CString();
    level.nFollower = static_cast<int>(f.GetFollower() & kFollowerBits);
    level.nCharset = bSymbol ? f.GetSymbolCharset() : 0;
    if (bSymbol)
        CopyListText(level.szSymbolFace, kListFaceUnits, f.GetSymbolFace());
    // When the tables, the index or the font itself is missing, the level keeps its previous font.
    const CFontInfo* pFont = pTables != nullptr && pnFont != nullptr ? pTables->GetFontInfo(*pnFont) : nullptr;
    if (pFont != nullptr) {
        pFont->GetLogFont(&level.lfFont, nullptr);
        // Integer division drops part points: 105 decipoints come back as 10.
        level.lfFont.lfHeight = UnitsToDecipoints(level.lfFont.lfHeight) / 10;
        level.lfFont.lfWidth = UnitsToDecipoints(level.lfFont.lfWidth) / 10;
    }
    if (f.GetKind() == kBulletKindPicture)
        CopyListText(level.szPicture, kListPathUnits, f.GetPicturePath());
    return 1;
}
