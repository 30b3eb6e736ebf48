/*
 * Defines the data that font calls take and return: numeric codes for asking for a font, and plain
 * records describing the font that results. A caller fills a logical font, and the text calls
 * answer with metrics, widths, kerning pairs, coverage ranges or outlines. Several records are
 * prefixes of larger ones or are followed by variable data, so field order and padding matter as
 * much as the names. The size assertions stop the build when a field change would break that
 * layout.
 */
#pragma once
// Font records and constants of the drawing interface: logical fonts, text metrics, character
// widths, kerning, coverage, glyph metrics and outlines, and the enumeration records. The
// records that the system stores or passes raw keep their exact sizes.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

constexpr int LF_FACESIZE = 32;

// A realised font is at most this many pixels to the em; a logical font whose cell height
// (a positive height) passes twice that is realised as that cell height.
constexpr LONG kMaxFontEmPixels = 8192;
// Both name sizes count the terminating null, so a face name has at most 31 characters and a full
// name at most 63.
constexpr int LF_FULLFACESIZE = 64;

// Weights.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_EXTRALIGHT = 200;
// Shares its value with FW_EXTRALIGHT, so the two names cannot both be case labels in one switch.
// The other paired weight names behave the same way.
constexpr LONG FW_ULTRALIGHT = 200;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_REGULAR = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_DEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_EXTRABOLD = 800;
constexpr LONG FW_ULTRABOLD = 800;
constexpr LONG FW_HEAVY = 900;
constexpr LONG FW_BLACK = 900;

// Character sets.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE MAC_CHARSET = 77;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGEUL_CHARSET = 129;
// A second spelling of the same character set, also 129.
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE JOHAB_CHARSET = 130;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE GREEK_CHARSET = 161;
constexpr BYTE TURKISH_CHARSET = 162;
constexpr BYTE VIETNAMESE_CHARSET = 163;
constexpr BYTE HEBREW_CHARSET = 177;
constexpr BYTE ARABIC_CHARSET = 178;
constexpr BYTE BALTIC_CHARSET = 186;
constexpr BYTE RUSSIAN_CHARSET = 204;
constexpr BYTE THAI_CHARSET = 222;
constexpr BYTE EASTEUROPE_CHARSET = 238;
constexpr BYTE OEM_CHARSET = 255;

// Output precision.
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STRING_PRECIS = 1;
constexpr BYTE OUT_CHARACTER_PRECIS = 2;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE OUT_DEVICE_PRECIS = 5;
constexpr BYTE OUT_RASTER_PRECIS = 6;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE OUT_OUTLINE_PRECIS = 8;
constexpr BYTE OUT_SCREEN_OUTLINE_PRECIS = 9;
constexpr BYTE OUT_PS_ONLY_PRECIS = 10;

// Clipping precision.
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
constexpr BYTE CLIP_STROKE_PRECIS = 2;
// Separates the clipping mode in the low four bits from the flags above them. For example 0x12
// masks to 2, CLIP_STROKE_PRECIS, and leaves 0x10, CLIP_LH_ANGLES.
constexpr BYTE CLIP_MASK = 0x0F;
constexpr BYTE CLIP_LH_ANGLES = 1 << 4;
constexpr BYTE CLIP_TT_ALWAYS = 2 << 4;
constexpr BYTE CLIP_DFA_DISABLE = 4 << 4;
// The highest flag, 128, takes the last bit of the BYTE, so no further flag fits above it.
constexpr BYTE CLIP_EMBEDDED = 8 << 4;

// Quality.
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE CLEARTYPE_NATURAL_QUALITY = 6;

// Pitch and family of a logical font.
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE MONO_FONT = 8;
constexpr BYTE FF_DONTCARE = 0 << 4;
// The family sits in the high four bits and is ORed with a pitch from the low bits: FF_SWISS with
// VARIABLE_PITCH gives 0x22. Families are numbers, not flags, so compare the whole high half
// rather than testing single bits.
constexpr BYTE FF_ROMAN = 1 << 4;
constexpr BYTE FF_SWISS = 2 << 4;
constexpr BYTE FF_MODERN = 3 << 4;
constexpr BYTE FF_SCRIPT = 4 << 4;
constexpr BYTE FF_DECORATIVE = 5 << 4;

// Pitch and family of realised metrics: the "fixed pitch" bit is set for VARIABLE pitch fonts.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE TMPF_DEVICE = 0x08;

// Font kinds reported by enumeration.
constexpr DWORD RASTER_FONTTYPE = 0x0001;
// These are bits to be tested with a mask, not values to compare for equality.
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

// NEWTEXTMETRICW::ntmFlags.
constexpr DWORD NTM_ITALIC = 0x00000001;
// Italic, bold and regular use bits 0, 5 and 6, the same positions as in the fsSelection field of
// a font's OS/2 table.
constexpr DWORD NTM_BOLD = 0x00000020;
constexpr DWORD NTM_REGULAR = 0x00000040;
constexpr DWORD NTM_NONNEGATIVE_AC = 0x00010000;
constexpr DWORD NTM_PS_OPENTYPE = 0x00020000;
constexpr DWORD NTM_TT_OPENTYPE = 0x00040000;
constexpr DWORD NTM_MULTIPLEMASTER = 0x00080000;
constexpr DWORD NTM_TYPE1 = 0x00100000;
constexpr DWORD NTM_DSIG = 0x00200000;

// Code-page bits of FONTSIGNATURE::fsCsb[0].
constexpr DWORD FS_LATIN1 = 0x00000001;
constexpr DWORD FS_LATIN2 = 0x00000002;
constexpr DWORD FS_CYRILLIC = 0x00000004;
constexpr DWORD FS_GREEK = 0x00000008;
constexpr DWORD FS_TURKISH = 0x00000010;
constexpr DWORD FS_HEBREW = 0x00000020;
constexpr DWORD FS_ARABIC = 0x00000040;
constexpr DWORD FS_BALTIC = 0x00000080;
constexpr DWORD FS_VIETNAMESE = 0x00000100;
constexpr DWORD FS_THAI = 0x00010000;
constexpr DWORD FS_JISJAPAN = 0x00020000;
constexpr DWORD FS_CHINESESIMP = 0x00040000;
constexpr DWORD FS_WANSUNG = 0x00080000;
constexpr DWORD FS_CHINESETRAD = 0x00100000;
constexpr DWORD FS_JOHAB = 0x00200000;
// This is bit 31, so the value needs an unsigned 32-bit type.
constexpr DWORD FS_SYMBOL = 0x80000000;

// GLYPHSET::flAccel.
constexpr DWORD GS_8BIT_INDICES = 0x00000001;

// GetGlyphOutline formats and flags.
constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_BITMAP = 1;
constexpr UINT GGO_NATIVE = 2;
constexpr UINT GGO_BEZIER = 3;
// The gray formats store one byte per pixel holding a coverage level, not a 0 to 255 alpha: the
// top level is 4 here, 16 for GGO_GRAY4_BITMAP and 64 for GGO_GRAY8_BITMAP.
constexpr UINT GGO_GRAY2_BITMAP = 4;
constexpr UINT GGO_GRAY4_BITMAP = 5;
constexpr UINT GGO_GRAY8_BITMAP = 6;
// ORed with a format instead of replacing it: 0x0082 asks for the native outline of a glyph given
// by index.
constexpr UINT GGO_GLYPH_INDEX = 0x0080;
constexpr UINT GGO_UNHINTED = 0x0100;
constexpr DWORD TT_POLYGON_TYPE = 24;
constexpr WORD TT_PRIM_LINE = 1;
constexpr WORD TT_PRIM_QSPLINE = 2;
constexpr WORD TT_PRIM_CSPLINE = 3;
// Has its own value because a size of 0 is a valid answer for a glyph without ink, such as a
// space.
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

struct LOGFONTW {
    // The sign chooses the meaning: a positive height is the cell height, a negative one is the em
    // height without internal leading, and zero asks for a default size.
    LONG lfHeight;
    // Zero lets the width follow from the height and the face's own proportions.
    LONG lfWidth;
    // Angles are in tenths of a degree, so 900 is a quarter turn.
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Must hold a terminating null within its 32 units.
    WCHAR lfFaceName[LF_FACESIZE];
};
// Five 4-byte fields, eight bytes and 32 two-byte characters: 20 + 8 + 64 = 92.
static_assert(sizeof(LOGFONTW) == 92);

// The 8-bit form differs only in the width of the face name, so everything before lfFaceName has
// the same offsets as in LOGFONTW.
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTA) == 60);

using LOGFONT = LOGFONTW;
using LPLOGFONTW = LOGFONTW*;
using LPLOGFONT = LOGFONTW*;
using PLOGFONTW = LOGFONTW*;

struct TEXTMETRICW {
    // The height is the sum of ascent and descent. It already contains the internal leading but
    // not the external leading, which is extra space between lines.
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    // Height less internal leading gives the em size: a height of 20 with 4 of leading is a
    // 16-unit em.
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    // The low bits are the TMPF_ flags and the high four bits the family, so this byte must not be
    // read with the pitch values of a logical font.
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
// The fields take 44 + 8 + 5 = 57 bytes and are padded to 60 for LONG alignment.
static_assert(sizeof(TEXTMETRICW) == 60);

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
// With one-byte characters the fields take 53 bytes, padded to 56, so the flags lie at other
// offsets than in TEXTMETRICW.
static_assert(sizeof(TEXTMETRICA) == 56);

using TEXTMETRIC = TEXTMETRICW;
using LPTEXTMETRICW = TEXTMETRICW*;
using LPTEXTMETRIC = TEXTMETRICW*;

struct PANOSE {
    BYTE bFamilyType;
    BYTE bSerifStyle;
    BYTE bWeight;
    BYTE bProportion;
    BYTE bContrast;
    BYTE bStrokeVariation;
    BYTE bArmStyle;
    BYTE bLetterform;
    BYTE bMidline;
    BYTE bXHeight;
};
static_assert(sizeof(PANOSE) == 10);

// The four name fields hold byte offsets from the start of the record to UTF-16 strings that
// follow it, as the record is filled by GetOutlineTextMetrics.
struct OUTLINETEXTMETRICW {
    // The size of the whole block, including the strings behind the fixed part, so it can exceed
    // sizeof(OUTLINETEXTMETRICW).
    UINT otmSize;
    TEXTMETRICW otmTextMetrics;
    BYTE otmFiller;
    PANOSE otmPanoseNumber;
    UINT otmfsSelection;
    UINT otmfsType;
    int otmsCharSlopeRise;
    int otmsCharSlopeRun;
    int otmItalicAngle;
    UINT otmEMSquare;
    int otmAscent;
    int otmDescent;
    UINT otmLineGap;
    UINT otmsCapEmHeight;
    UINT otmsXHeight;
    RECT otmrcFontBox;
    int otmMacAscent;
    int otmMacDescent;
    UINT otmMacLineGap;
    UINT otmusMinimumPPEM;
    POINT otmptSubscriptSize;
    POINT otmptSubscriptOffset;
    POINT otmptSuperscriptSize;
    POINT otmptSuperscriptOffset;
    UINT otmsStrikeoutSize;
    int otmsStrikeoutPosition;
    int otmsUnderscoreSize;
    int otmsUnderscorePosition;
    // Despite the pointer type, add this value to the record's address before reading the name.
    char* otmpFamilyName;
    char* otmpFaceName;
    char* otmpStyleName;
    char* otmpFullName;
};
// The fields before the names take 200 bytes and the four names 32, so the check holds only where
// pointers are 8 bytes.
static_assert(sizeof(OUTLINETEXTMETRICW) == 232);

// The advance width is A + B + C. A and C are signed because ink may reach outside the cell: -1,
// 10 and 1 give an advance of 10.
struct ABC {
    int abcA;
    UINT abcB;
    int abcC;
};
static_assert(sizeof(ABC) == 12);
using LPABC = ABC*;

struct ABCFLOAT {
    FLOAT abcfA;
    FLOAT abcfB;
    FLOAT abcfC;
};
static_assert(sizeof(ABCFLOAT) == 12);

struct KERNINGPAIR {
    WORD wFirst;
    WORD wSecond;
    // Added to the advance between the two characters, so a negative amount pulls them together.
    int iKernAmount;
};
static_assert(sizeof(KERNINGPAIR) == 8);
using LPKERNINGPAIR = KERNINGPAIR*;

// Covers wcLow up to wcLow + cGlyphs - 1: a low of 0x20 with 95 glyphs ends at 0x7E.
struct WCRANGE {
    WCHAR wcLow;
    USHORT cGlyphs;
};
static_assert(sizeof(WCRANGE) == 4);

// A variable-length record: cRanges entries follow in place of ranges[1]; cbThis is the size.
struct GLYPHSET {
    DWORD cbThis;
    DWORD flAccel;
    DWORD cGlyphsSupported;
    DWORD cRanges;
    // The record takes 16 + 4 * cRanges bytes, so three ranges need 28. Allocate and copy by that
    // size, not by sizeof.
    WCRANGE ranges[1];
};
static_assert(sizeof(GLYPHSET) == 20);
using LPGLYPHSET = GLYPHSET*;

struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    // The black box's upper left corner relative to the character's origin. The cell increments,
    // not the box, give the next origin.
    POINT gmptGlyphOrigin;
    SHORT gmCellIncX;
    SHORT gmCellIncY;
};
static_assert(sizeof(GLYPHMETRICS) == 20);
using LPGLYPHMETRICS = GLYPHMETRICS*;

// 16.16 fixed point: value is the integer part, fract the fraction in 1/65536.
struct FIXED {
    // The fraction is unsigned and is added to the integer part, so -0.5 is stored as value -1
    // with fract 0x8000.
    WORD fract;
    SHORT value;
};
static_assert(sizeof(FIXED) == 4);

// A 2 by 2 transform for glyph outlines. The identity has value 1 in eM11 and eM22 and zero
// elsewhere.
struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};
static_assert(sizeof(MAT2) == 16);

struct POINTFX {
    FIXED x;
    FIXED y;
};
static_assert(sizeof(POINTFX) == 8);

struct TTPOLYGONHEADER {
    // Counts this header and the curve records after it. Step by cb from the header's start to
    // reach the next contour.
    DWORD cb;
    DWORD dwType;
    POINTFX pfxStart;
};
static_assert(sizeof(TTPOLYGONHEADER) == 16);

struct TTPOLYCURVE {
    WORD wType;
    // The number of points in apfx. The record takes 4 + 8 * cpfx bytes, so two points make it 20
    // bytes long, and the next curve starts there.
    WORD cpfx;
    POINTFX apfx[1];
};
static_assert(sizeof(TTPOLYCURVE) == 12);

struct FONTSIGNATURE {
    // A 128-bit set of Unicode subranges, followed by a 64-bit set of code pages.
    DWORD fsUsb[4];
    DWORD fsCsb[2];
};
static_assert(sizeof(FONTSIGNATURE) == 24);

struct CHARSETINFO {
    UINT ciCharset;
    UINT ciACP;
    FONTSIGNATURE fs;
};
static_assert(sizeof(CHARSETINFO) == 32);

// Repeats the fields of TEXTMETRICW in the same order up to tmCharSet, so a pointer to it can be
// read as one. Keep the two in step.
struct NEWTEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
};
static_assert(sizeof(NEWTEXTMETRICW) == 76);

struct NEWTEXTMETRICEXW {
    NEWTEXTMETRICW ntmTm;
    FONTSIGNATURE ntmFontSig;
};
// 76 bytes of metrics and 24 of signature.
static_assert(sizeof(NEWTEXTMETRICEXW) == 100);

struct ENUMLOGFONTW {
    // Must stay first, as enumeration hands the record over through a LOGFONTW pointer.
    LOGFONTW elfLogFont;
    WCHAR elfFullName[LF_FULLFACESIZE];
    WCHAR elfStyle[LF_FACESIZE];
};
static_assert(sizeof(ENUMLOGFONTW) == 284);

struct ENUMLOGFONTEXW {
    LOGFONTW elfLogFont;
    WCHAR elfFullName[LF_FULLFACESIZE];
    WCHAR elfStyle[LF_FACESIZE];
    WCHAR elfScript[LF_FACESIZE];
};
// 92 + 128 + 64 + 64 = 348. The script name is what it adds to ENUMLOGFONTW.
static_assert(sizeof(ENUMLOGFONTEXW) == 348);

using NEWTEXTMETRICEX = NEWTEXTMETRICEXW;
using ENUMLOGFONTEX = ENUMLOGFONTEXW;

// The enumeration callback receives an ENUMLOGFONTEXW and a NEWTEXTMETRICEXW (for TrueType
// faces) through the plain record pointers; a zero result stops the enumeration.
using FONTENUMPROCW = int (*)(const LOGFONTW* plf, const TEXTMETRICW* ptm, DWORD dwFontType, LPARAM lParam);
using FONTENUMPROC = FONTENUMPROCW;
