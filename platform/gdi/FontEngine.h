#pragma once
// The font engine: a logical font realised for a device, with its metrics, advances, ABC widths,
// kerning, coverage, glyph masks and glyph outlines. Faces are resolved through one table of
// face names and fontconfig over the installed font packages and the per-user font folder;
// glyphs come from FreeType. Realised fonts, faces and glyphs are cached: once a glyph has been
// seen, measuring it does not reach FreeType again. The engine is safe to use from any thread.
//
// Coordinates are device pixels. Glyph masks and outlines are placed relative to the pen position
// on the baseline, x to the right and y downward (so the part above the baseline is negative),
// already turned by the font's escapement.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/FontTypes.h"

class CFontFace;
class CRealizedFont;
using RealizedFontPtr = std::shared_ptr<const CRealizedFont>;

constexpr int kScreenDpi = 96;

// Which mask to render: grey coverage, aliased, or what the font's lfQuality asks for
// (NONANTIALIASED_QUALITY gives aliased glyphs, anything else grey).
enum class GlyphMaskKind { FromQuality, Grey, Aliased };

// One glyph image. Aliased masks hold only 0 and 255, so both kinds blend the same way.
struct GlyphMask {
    int m_nLeft = 0;  // x of column 0 relative to the pen position
    int m_nTop = 0;   // y of row 0 relative to the baseline (negative above it)
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<BYTE> m_arrCoverage;  // m_nWidth * m_nHeight bytes, rows top-down, 0..255

    bool IsEmpty() const { return m_nWidth <= 0 || m_nHeight <= 0; }
    BYTE At(int x, int y) const { return m_arrCoverage[static_cast<size_t>(y) * m_nWidth + x]; }
};

enum class OutlineVerb : BYTE {
    MoveTo,   // 1 point
    LineTo,   // 1 point
    ConicTo,  // 2 points: control, end (quadratic)
    CubicTo,  // 3 points: control, control, end
    Close     // closes the current contour; no points
};

struct OutlinePoint {
    float x;
    float y;
};

// A glyph's contours in device pixels, relative to the pen position on the baseline.
struct GlyphOutline {
    std::vector<OutlineVerb> m_arrVerbs;
    std::vector<OutlinePoint> m_arrPoints;

    bool IsEmpty() const { return m_arrVerbs.empty(); }
};

// A logical font realised for one device resolution. Immutable from the outside; its caches
// fill as glyphs are asked for. Code points are Unicode scalar values; a symbol font also takes
// its 8-bit codes (0x20..0xFF) and their private-use forms U+F020..U+F0FF as the same glyphs.
class CRealizedFont {
public:
    ~CRealizedFont();
    CRealizedFont(const CRealizedFont&) = delete;
    CRealizedFont& operator=(const CRealizedFont&) = delete;

    // The logical font as requested (height already in device pixels).
    const LOGFONTW& GetLogFont() const { return m_logFont; }
    const TEXTMETRICW& GetTextMetrics() const { return m_textMetrics; }
    // Fills an OUTLINETEXTMETRICW with its name strings after it; returns the size needed (also
    // when potm is null or cbData too small, in which case nothing is written), 0 on failure.
    UINT GetOutlineTextMetrics(UINT cbData, OUTLINETEXTMETRICW* potm) const;

    // The em height in pixels (the size of the font's design square).
    int GetEmHeight() const { return m_nEmHeight; }
    // The face name as the system knows it (what GetTextFace reports).
    const std::u16string& GetFaceName() const { return m_strFaceName; }
    // The installed family and file that stand behind it (UTF-8).
    const std::string& GetFamilyName() const;
    const std::string& GetFilePath() const;
    BYTE GetCharSet() const { return m_textMetrics.tmCharSet; }
    bool IsSymbolFont() const { return m_bSymbol; }
    bool IsAntialiased() const { return m_logFont.lfQuality != NONANTIALIASED_QUALITY; }

    // Escapement in tenths of a degree counter-clockwise, 0..3599, and the unit vector of the
    // baseline in device coordinates (dy is negative for text that rises).
    int GetEscapement() const { return m_nEscapement; }
    double GetBaselineDx() const { return m_dBaselineDx; }
    double GetBaselineDy() const { return m_dBaselineDy; }

    // Hinted integer advance along the baseline; the default character's for a missing glyph.
    int GetCharWidth(UINT ch) const;
    // The advances of a run of characters, under one lock.
    void GetCharWidths(const UINT* pChars, int nCount, int* pWidths) const;
    ABC GetCharABCWidths(UINT ch) const;
    ABCFLOAT GetCharABCWidthsFloat(UINT ch) const;
    bool HasGlyph(UINT ch) const;
    // Kerning between two characters in pixels (negative pulls them together); 0 without.
    int GetKerning(UINT chFirst, UINT chSecond) const;
    // Every kerning pair between characters of the font's basic multilingual plane coverage.
    const std::vector<KERNINGPAIR>& GetKerningPairs() const;

    // Coverage in 16-bit ranges of the basic multilingual plane (what GetFontUnicodeRanges gives).
    const std::vector<WCRANGE>& GetUnicodeRanges() const;
    DWORD GetGlyphsSupported() const;
    // Fills a GLYPHSET when pgs is not null; returns the size of the record either way.
    DWORD GetFontUnicodeRanges(GLYPHSET* pgs) const;
    FONTSIGNATURE GetFontSignature() const;

    // The glyph image of a character: cached, owned by the font, valid while the font lives.
    // Never null; a character without a glyph gives the default character's image.
    const GlyphMask& GetGlyphMask(UINT ch, GlyphMaskKind kind = GlyphMaskKind::FromQuality) const;
    // The glyph's contours; false for a glyph with no outline (a space).
    bool GetGlyphOutline(UINT ch, GlyphOutline& outline) const;
    // The interface's GetGlyphOutline: GGO_METRICS, GGO_BITMAP, GGO_GRAY2/4/8_BITMAP, GGO_NATIVE,
    // GGO_BEZIER, with GGO_GLYPH_INDEX; returns the size of the data or GDI_ERROR.
    DWORD GetGlyphOutlineW(UINT uChar, UINT uFormat, GLYPHMETRICS* pgm, DWORD cbBuffer, void* pvBuffer,
                           const MAT2* pmat2) const;

    // The sum of the advances of a UTF-16 string (a surrogate pair counts as one character),
    // and the cell height.
    SIZE GetTextExtent(const WCHAR* pch, int nCount) const;

    // Lines drawn for underline and strike-out: offset from the baseline (underline below it,
    // positive; strike-out above it, positive) and thickness, in pixels, at least 1.
    int GetUnderlinePosition() const { return m_nUnderlinePosition; }
    int GetUnderlineThickness() const { return m_nUnderlineThickness; }
    int GetStrikeOutPosition() const { return m_nStrikeOutPosition; }
    int GetStrikeOutThickness() const { return m_nStrikeOutThickness; }

    // Decodes one character from UTF-16: a valid surrogate pair gives its code point and 2
    // units, anything else the unit itself and 1.
    static UINT DecodeChar(const WCHAR* pch, int nCount, int& nUnits);

private:
    friend class CFontEngine;
    struct Impl;
    explicit CRealizedFont(std::unique_ptr<Impl> pImpl);

    std::unique_ptr<Impl> m_pImpl;
    LOGFONTW m_logFont{};
    TEXTMETRICW m_textMetrics{};
    std::u16string m_strFaceName;
    int m_nEmHeight = 0;
    int m_nEscapement = 0;
    double m_dBaselineDx = 1.0;
    double m_dBaselineDy = 0.0;
    bool m_bSymbol = false;
    int m_nUnderlinePosition = 1;
    int m_nUnderlineThickness = 1;
    int m_nStrikeOutPosition = 1;
    int m_nStrikeOutThickness = 1;
};

// The process-wide engine. Realising the same logical font for the same device twice gives the
// same object.
class CFontEngine {
public:
    static CFontEngine& Instance();
    ~CFontEngine();
    CFontEngine(const CFontEngine&) = delete;
    CFontEngine& operator=(const CFontEngine&) = delete;

    // lf.lfHeight is in device pixels: < 0 the em height, > 0 the cell height, 0 a default.
    // Never null: a face that cannot be found is replaced as the font mapper replaces it.
    RealizedFontPtr Realize(const LOGFONTW& lf, int nDpiX = kScreenDpi, int nDpiY = kScreenDpi);

    // Fonts installed for the user live here (UTF-8 path); fonts added later are found after
    // ReloadFonts.
    std::string GetUserFontFolder() const;
    // Rebuilds the font list after fonts were added or removed. Fonts handed out stay valid; new
    // realisations use the new list.
    void ReloadFonts();
    // Adds a font file for this process (and its family to enumeration); the number of faces
    // added, 0 when the file is not a font.
    int AddFontResource(const std::string& strPath);
    bool RemoveFontResource(const std::string& strPath);

    // Counts how often FreeType was asked for a glyph; lets tests check that measuring is cached.
    std::uint64_t GetGlyphLoadCount() const;

    // The engine's inner state, opaque outside the font engine's own files.
    struct Impl;

private:
    friend class CFontList;
    friend class CRealizedFont;
    CFontEngine();
    std::unique_ptr<Impl> m_pImpl;
};
