/*
 * Opens a scalable font file through FreeType and turns its tables into design values, character
 * lookups and kerning pairs. Open runs ReadTables once, before anyone else can see the object, so
 * that step takes no lock. ReadTables also selects the character map that GetGlyphIndex and
 * GetGlyphToChar later read. Kerning pairs and the glyph-to-character map are built on first
 * request under the face mutex. After that they stay unchanged, so the returned references remain
 * usable for as long as the face lives.
 */
#include "platform/gdi/FontFace.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstring>

namespace fontface_detail {

// Font tables are big-endian. ReadS16 reuses the same bytes as a signed value, so FF CE reads as
// -50.
std::uint16_t ReadU16(const FT_Byte* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
std::int16_t ReadS16(const FT_Byte* p) { return static_cast<std::int16_t>(ReadU16(p)); }

// Sizes in bytes of the parts of a version-0 'kern' table, followed by the coverage flags that
// ParseKernTable tests.
constexpr FT_ULong kKernHeaderSize = 4;
constexpr FT_ULong kKernSubtableHeaderSize = 6;
constexpr FT_ULong kKernFormat0HeaderSize = 8;
constexpr FT_ULong kKernPairSize = 6;
constexpr std::uint16_t kKernHorizontal = 0x0001;
constexpr std::uint16_t kKernMinimum = 0x0002;
constexpr std::uint16_t kKernCrossStream = 0x0004;

}  // namespace fontface_detail

// Returns null when FreeType cannot open the file or the face has no scalable outlines. The
// library must outlive the returned face, whose destructor hands the FT_Face back to FreeType.
std::shared_ptr<CFontFace> CFontFace::Open(FT_Library library, const std::string& strPath, int nIndex)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, strPath.c_str(), nIndex, &face) != 0 || face == nullptr)
        return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        // No CFontFace owns the handle yet, so it has to be released by hand here.
        FT_Done_Face(face);
        return nullptr;
    }
    std::shared_ptr<CFontFace> pFace(new CFontFace());
    pFace->m_face = face;
    pFace->m_strPath = strPath;
    pFace->m_nIndex = nIndex;
    pFace->m_strFamily = face->family_name ? face->family_name : "";
    pFace->m_strStyle = face->style_name ? face->style_name : "";
    pFace->ReadTables();
    return pFace;
}

CFontFace::~CFontFace()
{
    if (m_face)
        FT_Done_Face(m_face);
}

// Starts from FreeType's general values, then lets hhea, OS/2 and post refine them, and fills the
// remaining gaps last. The order matters because later fallbacks use values read earlier.
void CFontFace::ReadTables()
{
    FontFaceTables& t = m_tables;
    // Later scaling divides by this value, so it must not be zero.
    t.nUnitsPerEm = m_face->units_per_EM > 0 ? m_face->units_per_EM : 1000;
    t.nXMin = m_face->bbox.xMin;
    t.nYMin = m_face->bbox.yMin;
    t.nXMax = m_face->bbox.xMax;
    t.nYMax = m_face->bbox.yMax;
    t.nMaxAdvance = m_face->max_advance_width;
    t.bFixedPitch = FT_IS_FIXED_WIDTH(m_face);
    t.bItalic = (m_face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    t.nWeightClass = (m_face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;

    auto* pHhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_HHEA));
    if (pHhea) {
        t.nHheaAscender = pHhea->Ascender;
        t.nHheaDescender = pHhea->Descender;
        t.nHheaLineGap = pHhea->Line_Gap;
    } else {
        t.nHheaAscender = m_face->ascender;
        t.nHheaDescender = m_face->descender;
        // FreeType's height is the full line distance, so the gap is what remains after ascent and
        // descent, never below zero.
        t.nHheaLineGap = std::max(0, m_face->height - (m_face->ascender - m_face->descender));
    }
    t.nWinAscent = t.nHheaAscender;
    // The hhea descender is negative below the baseline while the Windows descent is positive:
    // -500 becomes 500.
    t.nWinDescent = -t.nHheaDescender;

    auto* pOs2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (pOs2 && pOs2->version != 0xFFFF) {
        t.bHasOs2 = true;
        // If both values are zero the cell would have no height, so the hhea figures set above
        // stay in place.
        if (pOs2->usWinAscent + pOs2->usWinDescent > 0) {
            t.nWinAscent = pOs2->usWinAscent;
            t.nWinDescent = pOs2->usWinDescent;
        }
        t.nAvgCharWidth = pOs2->xAvgCharWidth;
        // A weight outside 1..1000 is ignored, leaving the 400 or 700 taken from the style flags.
        if (pOs2->usWeightClass >= 1 && pOs2->usWeightClass <= 1000)
            t.nWeightClass = pOs2->usWeightClass;
        t.nFirstChar = pOs2->usFirstCharIndex;
        t.nLastChar = pOs2->usLastCharIndex;
        t.nStrikeOutPosition = pOs2->yStrikeoutPosition;
        t.nStrikeOutSize = pOs2->yStrikeoutSize;
        t.nSubscriptXSize = pOs2->ySubscriptXSize;
        t.nSubscriptYSize = pOs2->ySubscriptYSize;
        t.nSubscriptXOffset = pOs2->ySubscriptXOffset;
        t.nSubscriptYOffset = pOs2->ySubscriptYOffset;
        t.nSuperscriptXSize = pOs2->ySuperscriptXSize;
        t.nSuperscriptYSize = pOs2->ySuperscriptYSize;
        t.nSuperscriptXOffset = pOs2->ySuperscriptXOffset;
        t.nSuperscriptYOffset = pOs2->ySuperscriptYOffset;
        t.nFsSelection = pOs2->fsSelection;
        t.nFsType = pOs2->fsType;
        std::memcpy(&t.panose, pOs2->panose, sizeof(t.panose));
        t.ulUnicodeRange[0] = static_cast<DWORD>(pOs2->ulUnicodeRange1);
        t.ulUnicodeRange[1] = static_cast<DWORD>(pOs2->ulUnicodeRange2);
        t.ulUnicodeRange[2] = static_cast<DWORD>(pOs2->ulUnicodeRange3);
        t.ulUnicodeRange[3] = static_cast<DWORD>(pOs2->ulUnicodeRange4);
        // Later fields exist only from certain table versions on: code pages from 1, heights and
        // default characters from 2. For older tables the members keep their earlier values.
        if (pOs2->version >= 1) {
            t.bHasCodePages = true;
            t.ulCodePageRange[0] = static_cast<DWORD>(pOs2->ulCodePageRange1);
            t.ulCodePageRange[1] = static_cast<DWORD>(pOs2->ulCodePageRange2);
        }
        if (pOs2->version >= 2) {
            t.nCapHeight = pOs2->sCapHeight;
            t.nXHeight = pOs2->sxHeight;
            t.nDefaultChar = pOs2->usDefaultChar;
            t.nBreakChar = pOs2->usBreakChar ? pOs2->usBreakChar : 0x20;
        }
    }

    auto* pPost = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_POST));
    if (pPost) {
        t.nItalicAngle16 = static_cast<int>(pPost->italicAngle);
        // The post table can only add the fixed-pitch flag; it does not clear one that FreeType
        // reported.
        if (pPost->isFixedPitch)
            t.bFixedPitch = true;
    }
    t.nUnderlinePosition = m_face->underline_position;
    t.nUnderlineThickness = m_face->underline_thickness;
    // Strikeout values that are missing or not positive are estimated. With 2048 units per em and
    // no underline thickness or x-height, the thickness becomes 102 and the position 450.
    if (t.nStrikeOutSize <= 0)
        t.nStrikeOutSize = t.nUnderlineThickness > 0 ? t.nUnderlineThickness : t.nUnitsPerEm / 20;
    if (t.nStrikeOutPosition <= 0)
        t.nStrikeOutPosition = t.nXHeight > 0 ? t.nXHeight / 2 : t.nUnitsPerEm * 22 / 100;

    // A face with only a symbol map draws its codes at U+F020..U+F0FF.
    bool bUnicode = false;
    FT_CharMap symbolMap = nullptr;
    for (int i = 0; i < m_face->num_charmaps; ++i) {
        FT_CharMap map = m_face->charmaps[i];
        if (map->encoding == FT_ENCODING_UNICODE)
            bUnicode = true;
        else if (map->encoding == FT_ENCODING_MS_SYMBOL)
            symbolMap = map;
    }
    // A Unicode map wins when both kinds exist. bSymbolCmap is set only for a face that has the
    // symbol map alone, and the lookups below depend on it.
    if (!bUnicode && symbolMap) {
        t.bSymbolCmap = true;
        FT_Set_Charmap(m_face, symbolMap);
    } else if (bUnicode) {
        FT_Select_Charmap(m_face, FT_ENCODING_UNICODE);
    }
}

// Returns 0 when the face has no glyph for the character. In a symbol face, codes 0x20..0xFF are
// tried again in the private area, so 0x41 is looked up as 0xF041.
UINT CFontFace::GetGlyphIndex(UINT ch) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    UINT nGlyph = FT_Get_Char_Index(m_face, ch);
    if (nGlyph == 0 && m_tables.bSymbolCmap && ch >= 0x20 && ch <= 0xFF)
        nGlyph = FT_Get_Char_Index(m_face, 0xF000 + ch);
    return nGlyph;
}

const std::vector<FontKernPair>& CFontFace::GetKernPairs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bKernParsed) {
        // Set before parsing, so a face without a usable table is not read again on each call.
        m_bKernParsed = true;
        ParseKernTable();
    }
    return m_arrKernPairs;
}

// Reads the horizontal format-0 subtables of the 'kern' table, checking every length.
void CFontFace::ParseKernTable() const
{
    using namespace fontface_detail;
    FT_ULong nLength = 0;
    // With a null buffer FreeType only reports the table's length, which then sizes the buffer for
    // the second call.
    if (FT_Load_Sfnt_Table(m_face, TTAG_kern, 0, nullptr, &nLength) != 0 || nLength < kKernHeaderSize)
        return;
    std::vector<FT_Byte> table(nLength);
    if (FT_Load_Sfnt_Table(m_face, TTAG_kern, 0, table.data(), &nLength) != 0)
        return;
    const FT_Byte* p = table.data();
    if (ReadU16(p) != 0)
        return;  // only the version-0 layout
    const unsigned nTables = ReadU16(p + 2);
    FT_ULong nOffset = kKernHeaderSize;
    for (unsigned i = 0; i < nTables; ++i) {
        // Both headers must fit before either is read. This also keeps the subtraction for nFit
        // from wrapping below zero.
        if (nOffset + kKernSubtableHeaderSize + kKernFormat0HeaderSize > nLength)
            return;
        const unsigned nSubLength = ReadU16(p + nOffset + 2);
        const unsigned nCoverage = ReadU16(p + nOffset + 4);
        const unsigned nFormat = nCoverage >> 8;
        // Minimum values and cross-stream shifts are not plain horizontal kerning, so those
        // subtables are skipped.
        const bool bUsable = (nCoverage & kKernHorizontal) && !(nCoverage & (kKernMinimum | kKernCrossStream));
        if (nFormat == 0 && bUsable) {
            const FT_ULong nPairsAt = nOffset + kKernSubtableHeaderSize + kKernFormat0HeaderSize;
            const FT_ULong nPairs = ReadU16(p + nOffset + kKernSubtableHeaderSize);
            // The declared pair count is cut to what the table can hold: 100 declared pairs with
            // 120 bytes left yield 20.
            const FT_ULong nFit = (nLength - nPairsAt) / kKernPairSize;
            const FT_ULong nCount = std::min(nPairs, nFit);
            m_arrKernPairs.reserve(m_arrKernPairs.size() + nCount);
            for (FT_ULong k = 0; k < nCount; ++k) {
                const FT_Byte* q = p + nPairsAt + k * kKernPairSize;
                m_arrKernPairs.push_back({ReadU16(q), ReadU16(q + 2), ReadS16(q + 4)});
            }
        }
        // A length shorter than the header cannot be right, and a length of zero would read the
        // same subtable again.
        if (nSubLength < kKernSubtableHeaderSize)
            return;
        nOffset += nSubLength;
    }
}

// Builds the reverse map, indexed by glyph, with 0 for glyphs that no character up to U+FFFF
// reaches.
const std::vector<WCHAR>& CFontFace::GetGlyphToChar() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bGlyphToCharBuilt)
        return m_arrGlyphToChar;
    m_bGlyphToCharBuilt = true;
    m_arrGlyphToChar.assign(static_cast<size_t>(std::max<FT_Long>(m_face->num_glyphs, 0)), 0);
    FT_UInt nGlyph = 0;
    FT_ULong ch = FT_Get_First_Char(m_face, &nGlyph);
    while (nGlyph != 0) {
        // Characters arrive in ascending order, so everything after this point is also too large
        // for a WCHAR.
        if (ch > 0xFFFF)
            break;
        UINT code = static_cast<UINT>(ch);
        // Undoes the shift made in GetGlyphIndex: 0xF041 is stored as 0x41.
        if (m_tables.bSymbolCmap && code >= 0xF020 && code <= 0xF0FF)
            code -= 0xF000;
        // The first character found is kept, so a glyph shared by several characters maps to the
        // lowest of them in the character map.
        if (nGlyph < m_arrGlyphToChar.size() && m_arrGlyphToChar[nGlyph] == 0)
            m_arrGlyphToChar[nGlyph] = static_cast<WCHAR>(code);
        ch = FT_Get_Next_Char(m_face, ch, &nGlyph);
    }
    return m_arrGlyphToChar;
}
