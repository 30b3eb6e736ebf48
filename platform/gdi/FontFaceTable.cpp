/*
 * Turns the face names a caller asks for into installed font families, and the 8-bit codes of
 * symbol faces into Unicode characters. A caller first finds the alias of a name, resolves its
 * family list elsewhere, and then passes the alias's code map with each character to MapFaceCode.
 * A second pair of functions tells which faces draw large n-ary operators and where the big glyphs
 * come from. The tables are constant and searched from front to back, so the functions need no
 * lock and no order of calls, and the pointers and spans they return stay valid for the life of
 * the program.
 */
#include "platform/gdi/FontFaceTable.h"

#include <array>

#include "platform/gdi/FontTypes.h"

namespace fontfacetable_detail {

// The family lists are named once because several aliases share them: the eight Song and FangSong
// names below all lead to this one, so changing it changes each of them.
constexpr const char* kSong = "AR PL UMing CN";
constexpr const char* kKai = "AR PL UKai CN";
constexpr const char* kHei = "WenQuanYi Micro Hei,WenQuanYi Zen Hei";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kSans = "Liberation Sans";
constexpr const char* kMono = "Liberation Mono";
constexpr const char* kMath = "STIXGeneral,STIX Math,Symbola";
constexpr const char* kDingbats = "DejaVu Sans,Symbola";

// The "TVL Math" faces are the program's own mathematical faces; "TVL Math CN" adds Chinese
// glyphs to them, and "QX Extra" is its extra symbol face with the formatting marks.
const FontFaceAlias kAliases[] = {
    {u"宋体", kSong, GB2312_CHARSET, FaceCodeMap::None, true, false},
    {u"SimSun", kSong, GB2312_CHARSET, FaceCodeMap::None, false, false},
    {u"新宋体", kSong, GB2312_CHARSET, FaceCodeMap::None, true, false},
    {u"NSimSun", kSong, GB2312_CHARSET, FaceCodeMap::None, false, false},
    {u"仿宋_GB2312", kSong, GB2312_CHARSET, FaceCodeMap::None, true, false},
    {u"仿宋", kSong, GB2312_CHARSET, FaceCodeMap::None, true, false},
    {u"FangSong", kSong, GB2312_CHARSET, FaceCodeMap::None, false, false},
    {u"FangSong_GB2312", kSong, GB2312_CHARSET, FaceCodeMap::None, false, false},
    {u"楷体_GB2312", kKai, GB2312_CHARSET, FaceCodeMap::None, true, false},
    {u"楷体", kKai, GB2312_CHARSET, FaceCodeMap::None, true, false},
    {u"KaiTi", kKai, GB2312_CHARSET, FaceCodeMap::None, false, false},
    {u"KaiTi_GB2312", kKai, GB2312_CHARSET, FaceCodeMap::None, false, false},
    {u"黑体", kHei, GB2312_CHARSET, FaceCodeMap::None, true, false},
    {u"SimHei", kHei, GB2312_CHARSET, FaceCodeMap::None, false, false},
    {u"微软雅黑", kHei, GB2312_CHARSET, FaceCodeMap::None, false, false},
    {u"Microsoft YaHei", kHei, GB2312_CHARSET, FaceCodeMap::None, false, false},
    {u"Times New Roman", kSerif, ANSI_CHARSET, FaceCodeMap::None, true, false},
    {u"Times", kSerif, ANSI_CHARSET, FaceCodeMap::None, false, false},
    {u"Arial", kSans, ANSI_CHARSET, FaceCodeMap::None, true, false},
    {u"Helvetica", kSans, ANSI_CHARSET, FaceCodeMap::None, false, false},
    {u"MS Sans Serif", kSans, ANSI_CHARSET, FaceCodeMap::None, false, false},
    {u"Microsoft Sans Serif", kSans, ANSI_CHARSET, FaceCodeMap::None, false, false},
    {u"MS Shell Dlg", kSans, ANSI_CHARSET, FaceCodeMap::None, false, false},
    {u"MS Shell Dlg 2", kSans, ANSI_CHARSET, FaceCodeMap::None, false, false},
    {u"Tahoma", "DejaVu Sans,Liberation Sans", ANSI_CHARSET, FaceCodeMap::None, true, false},
    {u"Verdana", "DejaVu Sans,Liberation Sans", ANSI_CHARSET, FaceCodeMap::None, false, false},
    {u"Courier New", kMono, ANSI_CHARSET, FaceCodeMap::None, true, false},
    {u"Courier", kMono, ANSI_CHARSET, FaceCodeMap::None, false, false},
    {u"Symbol", kMath, SYMBOL_CHARSET, FaceCodeMap::Symbol, true, false},
    {u"TVL Math", kMath, ANSI_CHARSET, FaceCodeMap::None, true, false},
    {u"TVL Math CN", "STIXGeneral,AR PL UMing CN", GB2312_CHARSET, FaceCodeMap::None, true, true},
    {u"QX Extra", kMath, SYMBOL_CHARSET, FaceCodeMap::QxExtra, true, false},
    {u"Wingdings", kDingbats, SYMBOL_CHARSET, FaceCodeMap::Wingdings, true, false},
};

// These names are handed out as they stand, one family per element, unlike the comma-separated
// lists above.
const char* const kLinkFamilies[] = {"AR PL UMing CN", "STIXGeneral", "Symbola", "WenQuanYi Zen Hei"};

// The symbol font's codes 0x20..0xFF; 0 for a code without a character.
constexpr std::array<std::uint16_t, 224> kSymbolCodes = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7,
    0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
    0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000,
    // 0x80..0x9F are unused.
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
    0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0x0000, 0x232A, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,
};

// The extra symbol face's codes 0x81..0xCC; the others draw as themselves.
constexpr UINT kQxFirst = 0x81;
// Entry i belongs to code 0x81 + i, so the order and the count are both part of the data: 76
// entries end at 0xCC. Some characters repeat, for example 0x8B and 0x8C both give U+22EF, so the
// map cannot be reversed to recover a code.
constexpr std::array<std::uint16_t, 76> kQxCodes = {
    0x226A, 0x226B, 0x227A, 0x227B, 0x22B2, 0x22B3, 0x225C, 0x2259, 0x223C, 0x2243, 0x22EF, 0x22EF,
    0x22EE, 0x22F0, 0x22F1, 0x2213, 0x2022, 0x00B0, 0x2299, 0x27E6, 0x27E7, 0x2195, 0x21D5, 0x2197,
    0x2197, 0x2199, 0x2199, 0x2198, 0x2196, 0x21C4, 0x21C4, 0x21C4, 0x21C4, 0x21CC, 0x21CC, 0x21CC,
    0x21A6, 0x2235, 0x222A, 0x2229, 0x211D, 0x2124, 0x2102, 0x211A, 0x211A, 0x2115, 0x210F, 0x03BB,
    0x2127, 0x2210, 0x2221, 0x2222, 0x2225, 0x25B3, 0x25A1, 0x25AD, 0x25B1, 0x25CB, 0x2234, 0x222E,
    0x222F, 0x2230, 0x222B, 0x222C, 0x222D, 0x228A, 0x2201, 0x220F, 0x2265, 0x2264, 0x2936, 0x2245,
    0x223C, 0x22AB, 0x2267, 0x2266,
};
// The formatting marks of the extra face: a space and a control character.
constexpr UINT kQxSpaceMark = 0xFFA0;
// Both marks lie above U+F0FF, outside the ranges SymbolCode accepts, which is why MapFaceCode has
// to test for them separately.
constexpr UINT kQxControlMark = 0xFFC7;
constexpr UINT kQxSpaceMarkGlyph = 0x00B7;
constexpr UINT kQxControlMarkGlyph = 0x00B6;

// The dingbat face's codes that have a Unicode counterpart, in ascending code order; the
// others draw as themselves.
struct DingbatCode {
    // One byte is enough because SymbolCode reduces private-use forms to 0x20..0xFF before the
    // lookup.
    std::uint8_t nCode;
    std::uint16_t nChar;
};
// The search compares each entry for equality and does not depend on the ascending order.
// Different codes may share a character, as 0x6F and 0x70 do with U+25A1.
constexpr DingbatCode kWingdingsCodes[] = {
    {0x22, 0x2702}, {0x23, 0x2701}, {0x28, 0x260E}, {0x29, 0x2706}, {0x2A, 0x2709}, {0x36, 0x231B},
    {0x3E, 0x2707}, {0x3F, 0x270D}, {0x41, 0x270C}, {0x45, 0x261C}, {0x46, 0x261E}, {0x47, 0x261D},
    {0x48, 0x261F}, {0x4A, 0x263A}, {0x4C, 0x2639}, {0x4E, 0x2620}, {0x51, 0x2708}, {0x52, 0x263C},
    {0x54, 0x2744}, {0x56, 0x271E}, {0x58, 0x2720}, {0x59, 0x2721}, {0x5A, 0x262A}, {0x5B, 0x262F},
    {0x5C, 0x0950}, {0x5D, 0x2638}, {0x5E, 0x2648}, {0x5F, 0x2649}, {0x60, 0x264A}, {0x61, 0x264B},
    {0x62, 0x264C}, {0x63, 0x264D}, {0x64, 0x264E}, {0x65, 0x264F}, {0x66, 0x2650}, {0x67, 0x2651},
    {0x68, 0x2652}, {0x69, 0x2653}, {0x6C, 0x25CF}, {0x6D, 0x274D}, {0x6E, 0x25A0}, {0x6F, 0x25A1},
    {0x70, 0x25A1}, {0x71, 0x2751}, {0x72, 0x2752}, {0x73, 0x2B27}, {0x74, 0x29EB}, {0x75, 0x25C6},
    {0x76, 0x2756}, {0x77, 0x2B25}, {0x78, 0x2327}, {0x7A, 0x2318}, {0x80, 0x24EA}, {0x81, 0x2460},
    {0x82, 0x2461}, {0x83, 0x2462}, {0x84, 0x2463}, {0x85, 0x2464}, {0x86, 0x2465}, {0x87, 0x2466},
    {0x88, 0x2467}, {0x89, 0x2468}, {0x8A, 0x2469}, {0x8B, 0x24FF}, {0x8C, 0x2776}, {0x8D, 0x2777},
    {0x8E, 0x2778}, {0x8F, 0x2779}, {0x90, 0x277A}, {0x91, 0x277B}, {0x92, 0x277C}, {0x93, 0x277D},
    {0x94, 0x277E}, {0x95, 0x277F}, {0x9E, 0x00B7}, {0x9F, 0x2022}, {0xA0, 0x25AA}, {0xA1, 0x26AA},
    {0xA4, 0x25C9}, {0xA5, 0x25CE}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xAA, 0x2726}, {0xAB, 0x2605},
    {0xAC, 0x2736}, {0xAD, 0x2734}, {0xAE, 0x2739}, {0xAF, 0x2735}, {0xB1, 0x2316}, {0xB2, 0x2727},
    {0xD5, 0x232B}, {0xD6, 0x2326}, {0xD8, 0x27A2}, {0xE8, 0x2794}, {0xEF, 0x21E6}, {0xF0, 0x21E8},
    {0xF1, 0x21E7}, {0xF2, 0x21E9}, {0xFB, 0x2718}, {0xFC, 0x2714}, {0xFD, 0x2612}, {0xFE, 0x2611},
};

// Returns 0 for a code without an entry; no entry maps to 0, so the caller can take it as "keep
// the character". Code 0x4A gives U+263A, while 0x21 gives 0.
UINT WingdingsChar(UINT nCode)
{
    for (const DingbatCode& entry : kWingdingsCodes) {
        if (entry.nCode == nCode)
            return entry.nChar;
    }
    return 0;
}

// Only A to Z change, 0x41 becoming 0x61; Chinese and accented letters are returned as they are,
// so names in those scripts must match exactly.
constexpr char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// Reduces both forms of a symbol code to 0x20..0xFF: U+F061 and U+0061 both give 0x61. Zero is
// free to mean "not a symbol code" because the valid range starts at 0x20.
UINT SymbolCode(UINT ch)
{
    if (ch >= 0xF020 && ch <= 0xF0FF)
        return ch - 0xF000;
    if (ch >= 0x20 && ch <= 0xFF)
        return ch;
    return 0;
}

}  // namespace fontfacetable_detail

bool FaceNamesEqual(std::u16string_view a, std::u16string_view b)
{
    // The length test also keeps b[i] within bounds in the loop below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (fontfacetable_detail::FoldAscii(a[i]) != fontfacetable_detail::FoldAscii(b[i]))
            return false;
    }
    return true;
}

// The whole name must match, so a vertical name such as "@SimSun" finds nothing unless the caller
// removes the "@" first. The result points into the constant table and must not be freed.
const FontFaceAlias* FindFontFaceAlias(std::u16string_view strFace)
{
    for (const FontFaceAlias& alias : fontfacetable_detail::kAliases) {
        if (FaceNamesEqual(alias.strFace, strFace))
            return &alias;
    }
    return nullptr;
}

std::span<const FontFaceAlias> GetFontFaceAliases() { return fontfacetable_detail::kAliases; }

std::span<const char* const> GetFontLinkFamilies() { return fontfacetable_detail::kLinkFamilies; }

// Decided by name and not by backing family: "QX Extra" uses the same families as "TVL Math" but
// is not among the names here.
bool HasLargeOperators(std::u16string_view strFace)
{
    for (const std::u16string_view strMath : {std::u16string_view(u"TVL Math"), std::u16string_view(u"TVL Math CN"),
                                             std::u16string_view(u"Symbol")})
        if (FaceNamesEqual(strFace, strMath))
            return true;
    return false;
}

const LargeOperatorForm* FindLargeOperatorForm(UINT ch)
{
    // Sums, products and coproducts stand below the line's leading, where their upper limits
    // reach down; the integrals, double to contour volume, fill nearly the whole line.
    static const LargeOperatorForm kSums{"STIXSizeOneSym", true, 0.85, 0.7};
    // The last two numbers are the ink's share of the box and the share of the remainder left
    // above. In a box 100 high an integral gets 90 of ink with 5 above and 5 below; a sum gets 85,
    // with 10.5 above and 4.5 below.
    static const LargeOperatorForm kIntegrals{"STIXIntegralsD", false, 0.9, 0.5};
    // U+220F to U+2211 are the product, coproduct and sum signs.
    if (ch >= 0x220F && ch <= 0x2211)
        return &kSums;
    if (ch >= 0x222B && ch <= 0x2233)
        return &kIntegrals;
    return nullptr;
}

// Tries the two marks of the extra face first, then reduces the character to an 8-bit code and
// looks it up in the table of its map. With the Symbol map, 0x61 and U+F061 both reach index 0x41
// and give U+03B1, the Greek alpha.
UINT MapFaceCode(FaceCodeMap map, UINT ch)
{
    using namespace fontfacetable_detail;
    if (map == FaceCodeMap::None)
        return ch;
    if (map == FaceCodeMap::QxExtra) {
        if (ch == kQxSpaceMark)
            return kQxSpaceMarkGlyph;
        if (ch == kQxControlMark)
            return kQxControlMarkGlyph;
    }
    const UINT nCode = SymbolCode(ch);
    // Characters outside both code ranges, Chinese text for example, pass through a mapped face
    // unchanged.
    if (nCode == 0)
        return ch;
    if (map == FaceCodeMap::Wingdings) {
        const UINT nMapped = WingdingsChar(nCode);
        // An unmapped code returns ch and not nCode, so a private-use form stays one: U+F021 comes
        // back as U+F021.
        return nMapped ? nMapped : ch;
    }
    if (map == FaceCodeMap::Symbol) {
        // SymbolCode has limited nCode to 0x20..0xFF, so the index runs from 0 to 223 and fits the
        // 224 entries. Widening its range would need a longer table.
        const UINT nMapped = kSymbolCodes[nCode - 0x20];
        return nMapped ? nMapped : ch;
    }
    // Only QxExtra gets this far. Code 0x90 has index 15 and gives U+2213.
    if (nCode >= kQxFirst && nCode < kQxFirst + kQxCodes.size())
        return kQxCodes[nCode - kQxFirst];
    // Codes outside the table lose their private-use offset here: U+F041 is returned as U+0041.
    return nCode;
}
