// Text metrics of a realisation, the font signature and coverage ranges.

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/FontEngineImpl.h"

namespace fontmetrics_detail {

constexpr double kMaxEmPixels = kMaxFontEmPixels;
constexpr int kDefaultPointSize = 12;
constexpr int kPointsPerInch = 72;
constexpr BYTE kTrueByte = 255;
constexpr BYTE kPanoseLatinText = 2;
constexpr BYTE kPanoseLatinScript = 3;
constexpr BYTE kPanoseLatinDecorative = 4;
constexpr BYTE kPanoseLatinSymbol = 5;
constexpr BYTE kPanoseFirstSansSerif = 11;

// One row pairs a GDI charset with its bit in the first code page word of a font signature.
struct CharSetBit {
    BYTE nCharSet;
    DWORD nBit;
};
// Row order matters: CharSetsOfSignature walks the table from top to bottom, so moving a row
// changes the order in which charsets are listed.
const CharSetBit kCharSetBits[] = {
    {ANSI_CHARSET, FS_LATIN1},          {EASTEUROPE_CHARSET, FS_LATIN2}, {RUSSIAN_CHARSET, FS_CYRILLIC},
    {GREEK_CHARSET, FS_GREEK},          {TURKISH_CHARSET, FS_TURKISH},   {HEBREW_CHARSET, FS_HEBREW},
    {ARABIC_CHARSET, FS_ARABIC},        {BALTIC_CHARSET, FS_BALTIC},     {VIETNAMESE_CHARSET, FS_VIETNAMESE},
    {THAI_CHARSET, FS_THAI},            {SHIFTJIS_CHARSET, FS_JISJAPAN}, {GB2312_CHARSET, FS_CHINESESIMP},
    {HANGUL_CHARSET, FS_WANSUNG},       {CHINESEBIG5_CHARSET, FS_CHINESETRAD}, {JOHAB_CHARSET, FS_JOHAB},
    {SYMBOL_CHARSET, FS_SYMBOL},
};

// The tests run in order of precedence. Symbol and decorative faces win over fixed pitch, and
// fixed pitch wins over script, so a fixed-pitch decorative face is still FF_DECORATIVE.
BYTE FamilyBits(const FontFaceTables& t, bool bSymbolFace)
{
    if (bSymbolFace || t.panose.bFamilyType == kPanoseLatinSymbol || t.panose.bFamilyType == kPanoseLatinDecorative)
        return FF_DECORATIVE;
    if (t.bFixedPitch)
        return FF_MODERN;
    if (t.panose.bFamilyType == kPanoseLatinScript)
        return FF_SCRIPT;
    if (t.panose.bFamilyType == kPanoseLatinText) {
        // Serif styles from 11 up count as sans serif and 2 to 10 as serif. Styles 0 and 1 carry
        // no information and fall through to FF_DONTCARE.
        if (t.panose.bSerifStyle >= kPanoseFirstSansSerif)
            return FF_SWISS;
        if (t.panose.bSerifStyle >= 2)
            return FF_ROMAN;
    }
    return FF_DONTCARE;
}

}  // namespace fontmetrics_detail

// Derives the em height first, then takes every other measure from the two scales computed from
// it. The request must carry a LOGFONT, and nUnitsPerEm must not be zero because it is a divisor.
void ComputeFontMetrics(const FontFaceTables& t, const MetricsRequest& request, RealizedMetrics& m)
{
    using namespace fontmetrics_detail;
    const LOGFONTW& lf = *request.pLogFont;
    const double dUnits = t.nUnitsPerEm;
    const double dAscent = std::max(1, t.nWinAscent);
    const double dDescent = std::max(0, t.nWinDescent);
    const double dCell = std::clamp(std::fabs(static_cast<double>(lf.lfHeight)), 1.0, kMaxEmPixels * 2);

    // The sign of lfHeight picks its meaning: negative is the em, positive the whole cell, zero
    // the default point size. With 2000 units per em and a 2400-unit cell, -24 gives an em of 24,
    // 24 gives 24 * 2000 / 2400 = 20, and 0 at 96 dpi gives 16.
    double dEm;
    if (lf.lfHeight < 0)
        dEm = dCell;
    else if (lf.lfHeight > 0)
        dEm = dCell * dUnits / (dAscent + dDescent);
    else
        dEm = static_cast<double>(kDefaultPointSize) * request.nDpiY / kPointsPerInch;
    dEm = std::clamp(dEm, 1.0, kMaxEmPixels);
    m.dEm = dEm;
    m.nEm = static_cast<int>(std::lround(dEm));
    m.dScaleY = dEm / dUnits;

    TEXTMETRICW& tm = m.tm;
    tm.tmAscent = std::lround(dAscent * m.dScaleY);
    tm.tmDescent = std::lround(dDescent * m.dScaleY);
    // Rounding both parts alone can miss the requested cell, so the descent takes the remainder. A
    // cell of 10 split into 7.5 and 2.5 would round to 8 + 3 = 11; here it becomes 8 + 2. An em
    // cut to the limit cannot fill the cell, so it keeps the rounded values.
    if (lf.lfHeight > 0 && dEm < kMaxEmPixels) {
        const LONG nCell = static_cast<LONG>(dCell);
        tm.tmAscent = std::min(tm.tmAscent, nCell);
        tm.tmDescent = nCell - tm.tmAscent;
    }
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - m.nEm);
    const int nHheaHeight = t.nHheaAscender - t.nHheaDescender;
    // Only the part of the line gap that the Windows cell does not already cover is left as
    // external leading. With a gap of 100, an hhea height of 2400 and a cell of 2440 units, 60
    // units remain.
    const double dGap = std::max(0.0, t.nHheaLineGap - ((dAscent + dDescent) - nHheaHeight));
    tm.tmExternalLeading = std::lround(dGap * m.dScaleY);

    const double dAvgUnits = t.nAvgCharWidth > 0 ? t.nAvgCharWidth : dUnits / 2;
    m.dScaleX = m.dScaleY;
    if (lf.lfWidth != 0) {
        // A requested width stretches only the horizontal scale: a natural average of 8 pixels and
        // an lfWidth of 12 give 1.5 times dScaleY. The floor of 1e-3 keeps the division below
        // finite.
        const double dNaturalAvg = std::max(dAvgUnits * m.dScaleY, 1e-3);
        const double dWanted = std::clamp(std::fabs(static_cast<double>(lf.lfWidth)), 1.0, kMaxEmPixels);
        m.dScaleX = m.dScaleY * dWanted / dNaturalAvg;
    }
    // Simulated bold widens by one pixel per 32 pixels of em, and by at least one: an em of 10
    // gives 1, an em of 48 gives 2.
    const int nBoldExtra = request.bSynthBold ? std::max(1, static_cast<int>(std::lround(dEm / 32.0))) : 0;
    m.nBoldExtraAdvance = nBoldExtra;
    m.nBoldStrength26 = nBoldExtra * 64;
    tm.tmAveCharWidth = std::lround(dAvgUnits * m.dScaleX) + nBoldExtra;
    tm.tmMaxCharWidth = std::max<LONG>(tm.tmAveCharWidth, std::lround((t.nXMax - t.nXMin) * m.dScaleX) + nBoldExtra);
    tm.tmWeight = request.bSynthBold ? FW_BOLD : t.nWeightClass;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = request.nDpiX;
    tm.tmDigitizedAspectY = request.nDpiY;

    // Actual coverage, when given, replaces the range stated in the face's tables. A last range
    // starting at U+0020 with 95 glyphs ends at U+007E.
    UINT nFirst = t.nFirstChar, nLast = t.nLastChar;
    if (request.pRanges && !request.pRanges->empty()) {
        const WCRANGE& first = request.pRanges->front();
        const WCRANGE& last = request.pRanges->back();
        nFirst = first.wcLow;
        nLast = std::min<UINT>(0xFFFF, last.wcLow + last.cGlyphs - 1u);
    }
    tm.tmFirstChar = static_cast<WCHAR>(nFirst);
    tm.tmLastChar = static_cast<WCHAR>(std::max(nFirst, nLast));
    // Without a default character of its own, the face reports the code just before its first one,
    // such as 0x1F when it starts at 0x20.
    const UINT nDefault = t.nDefaultChar ? t.nDefaultChar : (nFirst > 0 ? nFirst - 1 : 0);
    tm.tmDefaultChar = static_cast<WCHAR>(nDefault);
    tm.tmBreakChar = static_cast<WCHAR>(t.nBreakChar ? t.nBreakChar : 0x20);
    tm.tmItalic = (lf.lfItalic || t.bItalic) ? kTrueByte : 0;
    tm.tmUnderlined = lf.lfUnderline ? kTrueByte : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? kTrueByte : 0;
    // TMPF_FIXED_PITCH has an inverted sense in GDI: the bit is set for variable-pitch fonts.
    tm.tmPitchAndFamily = static_cast<BYTE>((t.bFixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                            FamilyBits(t, request.bSymbolFace));
    tm.tmCharSet = request.nCharSet;

    m.nUnderlineThickness = std::max(1, static_cast<int>(std::lround(t.nUnderlineThickness * m.dScaleY)));
    // Font units grow upwards and an underline below the baseline is negative, so the sign is
    // flipped to give a distance downwards.
    m.nUnderlinePosition = std::max(1, static_cast<int>(std::lround(-t.nUnderlinePosition * m.dScaleY)));
    m.nStrikeOutThickness = std::max(1, static_cast<int>(std::lround(t.nStrikeOutSize * m.dScaleY)));
    m.nStrikeOutPosition = std::max(1, static_cast<int>(std::lround(t.nStrikeOutPosition * m.dScaleY)));
}

// Returns 0 for a charset without a row in the table, such as DEFAULT_CHARSET.
DWORD CodePageBitOfCharSet(BYTE nCharSet)
{
    for (const auto& entry : fontmetrics_detail::kCharSetBits) {
        if (entry.nCharSet == nCharSet)
            return entry.nBit;
    }
    return 0;
}

std::vector<BYTE> CharSetsOfSignature(const FONTSIGNATURE& signature)
{
    std::vector<BYTE> arr;
    for (const auto& entry : fontmetrics_detail::kCharSetBits) {
        if (signature.fsCsb[0] & entry.nBit)
            arr.push_back(entry.nCharSet);
    }
    return arr;
}

// Unicode range bits are copied as they are. Code page bits come from the first source that
// applies: the symbol flag, the OS/2 table, or probing the coverage.
FONTSIGNATURE ComputeFontSignature(const FontFaceTables& t, const FontRanges& ranges, bool bSymbolFace)
{
    FONTSIGNATURE sig{};
    for (int i = 0; i < 4; ++i)
        sig.fsUsb[i] = t.ulUnicodeRange[i];
    if (bSymbolFace) {
        sig.fsCsb[0] = FS_SYMBOL;
        return sig;
    }
    // A zero first word counts as no code page information, and the probes below decide instead.
    if (t.bHasCodePages && t.ulCodePageRange[0] != 0) {
        sig.fsCsb[0] = t.ulCodePageRange[0];
        sig.fsCsb[1] = t.ulCodePageRange[1];
        return sig;
    }
    struct Probe {
        UINT ch1, ch2;
        DWORD nBit;
    };
    // Both characters of a probe must be covered, so a single stray glyph does not claim a
    // charset.
    static const Probe kProbes[] = {
        {0x0041, 0x00E9, FS_LATIN1},   {0x0150, 0x0151, FS_LATIN2},     {0x0416, 0x0436, FS_CYRILLIC},
        {0x03A9, 0x03C9, FS_GREEK},    {0x011E, 0x0130, FS_TURKISH},    {0x05D0, 0x05D1, FS_HEBREW},
        {0x0627, 0x0628, FS_ARABIC},   {0x0E01, 0x0E02, FS_THAI},       {0x3042, 0x65E5, FS_JISJAPAN},
        {0x4E2D, 0x65E5, FS_CHINESESIMP}, {0xAC00, 0xAC01, FS_WANSUNG}, {0x4E2D, 0x570B, FS_CHINESETRAD},
    };
    for (const Probe& probe : kProbes) {
        if (RangesCover(ranges, probe.ch1) && RangesCover(ranges, probe.ch2))
            sig.fsCsb[0] |= probe.nBit;
    }
    if (t.bSymbolCmap)
        sig.fsCsb[0] |= FS_SYMBOL;
    return sig;
}

// Needs ranges sorted by wcLow and not overlapping, as RangesFromBits produces them. It steps back
// from the first range that starts after ch. A range at 0x41 with 26 glyphs covers 0x5A but not
// 0x5B; an empty list covers nothing.
bool RangesCover(const FontRanges& ranges, UINT ch)
{
    auto it = std::upper_bound(ranges.begin(), ranges.end(), ch,
                               [](UINT c, const WCRANGE& r) { return c < r.wcLow; });
    if (it == ranges.begin())
        return false;
    --it;
    return ch < static_cast<UINT>(it->wcLow) + it->cGlyphs;
}

namespace fontmetrics_detail {

FontRanges RangesFromBits(const std::bitset<0x10000>& bits)
{
    FontRanges ranges;
    UINT ch = 0;
    while (ch < 0x10000) {
        if (!bits[ch]) {
            ++ch;
            continue;
        }
        const UINT nStart = ch;
        // cGlyphs has 16 bits, so a run stops at 0xFFFF characters. A completely full set becomes
        // two ranges, the second holding just U+FFFF.
        while (ch < 0x10000 && bits[ch] && ch - nStart < 0xFFFF)
            ++ch;
        ranges.push_back({static_cast<WCHAR>(nStart), static_cast<USHORT>(ch - nStart)});
    }
    return ranges;
}

void AddRangesToBits(const FontRanges& ranges, std::bitset<0x10000>& bits)
{
    for (const WCRANGE& r : ranges) {
        // The bound on the sum keeps a range that runs past U+FFFF from setting a bit outside the
        // set, which would throw.
        for (UINT i = 0; i < r.cGlyphs && r.wcLow + i < 0x10000u; ++i)
            bits.set(r.wcLow + i);
    }
}

}  // namespace fontmetrics_detail

FontRanges RangesFromCharSet(FcCharSet* pCharSet)
{
    if (!pCharSet)
        return {};
    auto pBits = std::make_unique<std::bitset<0x10000>>();
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    // Each fontconfig page is a 256-bit map starting at base. Pages come in ascending order, so
    // the loop can stop at the first one beyond U+FFFF.
    for (FcChar32 base = FcCharSetFirstPage(pCharSet, map, &next); base != FC_CHARSET_DONE && base < 0x10000;
         base = FcCharSetNextPage(pCharSet, map, &next)) {
        for (int i = 0; i < FC_CHARSET_MAP_SIZE; ++i) {
            for (int b = 0; b < 32; ++b) {
                // On page 0x4E00, word 1 and bit 13 stand for 0x4E00 + 32 + 13 = U+4E2D.
                if (map[i] & (1u << b))
                    pBits->set(base + i * 32 + b);
            }
        }
    }
    return fontmetrics_detail::RangesFromBits(*pBits);
}

// Going through a bit set lets the inputs overlap or be unsorted; the result is sorted, and
// touching ranges are joined.
FontRanges MergeRanges(const FontRanges& a, const FontRanges& b)
{
    auto pBits = std::make_unique<std::bitset<0x10000>>();
    fontmetrics_detail::AddRangesToBits(a, *pBits);
    fontmetrics_detail::AddRangesToBits(b, *pBits);
    return fontmetrics_detail::RangesFromBits(*pBits);
}
