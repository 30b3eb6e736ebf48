#pragma once
// One opened font file face (a file and a face index), shared by every realised font that uses
// it, with the values of its SFNT tables that metrics need, read once. FreeType faces are not
// thread-safe: hold GetMutex() around every call that touches GetFace().

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/FontTypes.h"

// Design values of a face, in font units unless noted.
struct FontFaceTables {
    int nUnitsPerEm = 1000;
    int nWinAscent = 0;   // usWinAscent, or hhea ascender without an OS/2 table
    int nWinDescent = 0;  // usWinDescent, positive
    int nHheaAscender = 0;
    int nHheaDescender = 0;  // negative below the baseline
    int nHheaLineGap = 0;
    int nAvgCharWidth = 0;
    int nMaxAdvance = 0;
    int nXMin = 0, nYMin = 0, nXMax = 0, nYMax = 0;
    int nWeightClass = 400;
    UINT nFirstChar = 0x20;
    UINT nLastChar = 0xFFFF;
    UINT nDefaultChar = 0;
    UINT nBreakChar = 0x20;
    int nUnderlinePosition = 0;  // negative below the baseline
    int nUnderlineThickness = 0;
    int nStrikeOutPosition = 0;
    int nStrikeOutSize = 0;
    int nCapHeight = 0;
    int nXHeight = 0;
    int nSubscriptXSize = 0, nSubscriptYSize = 0, nSubscriptXOffset = 0, nSubscriptYOffset = 0;
    int nSuperscriptXSize = 0, nSuperscriptYSize = 0, nSuperscriptXOffset = 0, nSuperscriptYOffset = 0;
    int nItalicAngle16 = 0;  // post italicAngle, 16.16 degrees
    UINT nFsSelection = 0;
    UINT nFsType = 0;
    PANOSE panose{};
    DWORD ulUnicodeRange[4] = {};
    DWORD ulCodePageRange[2] = {};
    bool bHasOs2 = false;
    bool bHasCodePages = false;
    bool bFixedPitch = false;
    bool bItalic = false;
    bool bSymbolCmap = false;  // only a symbol (3,0) character map: codes U+F020..U+F0FF
};

// A kerning pair of glyph indices in font units.
struct FontKernPair {
    UINT nLeft;
    UINT nRight;
    int nValue;
};

class CFontFace {
public:
    // Opens the face; null when FreeType cannot read it.
    static std::shared_ptr<CFontFace> Open(FT_Library library, const std::string& strPath, int nIndex);
    ~CFontFace();
    CFontFace(const CFontFace&) = delete;
    CFontFace& operator=(const CFontFace&) = delete;

    FT_Face GetFace() const { return m_face; }
    std::mutex& GetMutex() const { return m_mutex; }
    const FontFaceTables& GetTables() const { return m_tables; }
    const std::string& GetPath() const { return m_strPath; }
    int GetIndex() const { return m_nIndex; }
    const std::string& GetFamilyName() const { return m_strFamily; }
    const std::string& GetStyleName() const { return m_strStyle; }

    // The glyph for a Unicode character (or a symbol code U+F0xx in a symbol face); 0 = none.
    // Takes the face mutex.
    UINT GetGlyphIndex(UINT ch) const;
    // The 'kern' table's horizontal pairs, parsed on first use. Takes the face mutex.
    const std::vector<FontKernPair>& GetKernPairs() const;
    // Characters of the basic multilingual plane per glyph (the lowest one), for naming kern
    // pairs by character. Takes the face mutex.
    const std::vector<WCHAR>& GetGlyphToChar() const;

private:
    CFontFace() = default;
    void ReadTables();
    void ParseKernTable() const;

    FT_Face m_face = nullptr;
    std::string m_strPath;
    int m_nIndex = 0;
    std::string m_strFamily;
    std::string m_strStyle;
    FontFaceTables m_tables;
    mutable std::mutex m_mutex;
    mutable bool m_bKernParsed = false;
    mutable std::vector<FontKernPair> m_arrKernPairs;
    mutable bool m_bGlyphToCharBuilt = false;
    mutable std::vector<WCHAR> m_arrGlyphToChar;
};
