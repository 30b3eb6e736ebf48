#pragma once
// The one table of face names the system uses and the installed families that stand for them,
// tried in order with fontconfig's matching. Faces that draw 8-bit symbol codes through a
// Unicode font carry the map from their codes to Unicode.

#include <span>
#include <string_view>

#include "platform/base/WinTypes.h"

enum class FaceCodeMap : BYTE {
    None,
    Symbol,   // the symbol font's codes: Greek letters and mathematical signs
    QxExtra,  // the program's extra symbol face: relations, arrows, number sets and marks
    Wingdings, // the dingbat face of bullets: circles, squares, diamonds, stars, checks, arrows
};

struct FontFaceAlias {
    std::u16string_view strFace;
    const char* pszFamilies;  // fontconfig families, best first, separated by ','
    BYTE nCharSet;            // the face's own charset
    FaceCodeMap codeMap;
    bool bListed;             // enumerated as an installed face (one name of each group)
    bool bLinksCover;         // the later families are part of the face: coverage includes them
};

// The alias of a face name, compared ignoring ASCII case; null when the table has none.
const FontFaceAlias* FindFontFaceAlias(std::u16string_view strFace);
std::span<const FontFaceAlias> GetFontFaceAliases();

// Families that supply glyphs a face lacks, after the alias's own later families.
std::span<const char* const> GetFontLinkFamilies();

// The Unicode character a code of a mapped face draws; the code itself when the map keeps it.
// Codes 0x20..0xFF and their private-use forms U+F020..U+F0FF are mapped.
UINT MapFaceCode(FaceCodeMap map, UINT ch);

// Whether a face is one of the mathematical faces, whose n-ary operators (sums, products,
// integrals) are drawn large, from the display faces that LargeOperatorFamily names.
bool HasLargeOperators(std::u16string_view strFace);
// Where the large form of an n-ary operator comes from and how it stands in the line: its ink
// fills a share of its box, the line or the part of the line below its internal leading, and
// leaves a share of the rest above it.
struct LargeOperatorForm {
    const char* pszFamily;  // the installed family that holds it
    bool bBelowLeading;
    double fFill;
    double fAbove;
};
// The large form of an n-ary operator; null for another character.
const LargeOperatorForm* FindLargeOperatorForm(UINT ch);

// ASCII case-insensitive comparison of face names.
bool FaceNamesEqual(std::u16string_view a, std::u16string_view b);
