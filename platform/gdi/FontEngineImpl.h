#pragma once
// Inner state of the font engine and of realised fonts, shared by the FontEngine*.cpp files.
// Lock order: a realised font's mutex, then the engine's mutex or a face's mutex; a font never
// takes another font's mutex except that of a linked font, and linked fonts link nothing.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H
#include FT_OUTLINE_H

#include <fontconfig/fontconfig.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/FontFaceTable.h"

using FontRanges = std::vector<WCRANGE>;

// A face chosen for a logical font: the file, what to simulate and where missing glyphs come from.
struct ResolvedFace {
    std::shared_ptr<CFontFace> pFace;  // null only when no font at all is installed
    std::u16string strFaceName;         // the name reported for the font
    FaceCodeMap codeMap = FaceCodeMap::None;
    int nAliasCharSet = -1;             // the table's charset for the face, -1 without one
    bool bSynthBold = false;
    bool bSynthItalic = false;
    std::vector<std::string> arrLinkFamilies;
    std::shared_ptr<const FontRanges> pRanges;  // coverage reported for the face
    bool bLargeOperators = false;       // a math face: its n-ary operators come from display faces
};

// Metrics of a realisation, from the face's design values and the request.
struct RealizedMetrics {
    double dEm = 0;        // em height in pixels, as scaled
    double dScaleX = 0;    // pixels per font unit
    double dScaleY = 0;
    int nEm = 0;
    TEXTMETRICW tm{};
    int nUnderlinePosition = 1;
    int nUnderlineThickness = 1;
    int nStrikeOutPosition = 1;
    int nStrikeOutThickness = 1;
    int nBoldStrength26 = 0;   // emboldening in 26.6 pixels
    int nBoldExtraAdvance = 0;
};

struct MetricsRequest {
    const LOGFONTW* pLogFont = nullptr;
    int nDpiX = kScreenDpi;
    int nDpiY = kScreenDpi;
    bool bSynthBold = false;
    bool bSynthItalic = false;
    bool bSymbolFace = false;
    BYTE nCharSet = ANSI_CHARSET;
    const FontRanges* pRanges = nullptr;
};

// Fills the metrics: one rounding rule, ascent + descent = height.
void ComputeFontMetrics(const FontFaceTables& tables, const MetricsRequest& request, RealizedMetrics& metrics);
// The signature of a face: its OS/2 bits, or bits derived from its coverage.
FONTSIGNATURE ComputeFontSignature(const FontFaceTables& tables, const FontRanges& ranges, bool bSymbolFace);
// The charsets a signature supports, in the order enumeration lists them.
std::vector<BYTE> CharSetsOfSignature(const FONTSIGNATURE& signature);
DWORD CodePageBitOfCharSet(BYTE nCharSet);
bool RangesCover(const FontRanges& ranges, UINT ch);
FontRanges RangesFromCharSet(FcCharSet* pCharSet);
FontRanges MergeRanges(const FontRanges& a, const FontRanges& b);
std::u16string FontUtf8ToUtf16(const std::string& str);
std::string FontUtf16ToUtf8(std::u16string_view str);

struct CFontEngine::Impl {
    std::mutex m_mutex;
    FT_Library m_library = nullptr;
    FcConfig* m_pConfig = nullptr;
    std::string m_strUserFolder;
    std::vector<std::string> m_arrAddedFiles;
    std::unordered_map<std::string, RealizedFontPtr> m_fonts;
    std::map<std::pair<std::string, int>, std::shared_ptr<CFontFace>> m_faces;
    std::map<std::pair<std::string, int>, std::shared_ptr<const FontRanges>> m_ranges;
    std::atomic<std::uint64_t> m_nGlyphLoads{0};
    std::atomic<std::uint64_t> m_nGeneration{1};  // changes whenever the installed fonts change

    void BuildConfig();
    // Resolution; the caller holds m_mutex.
    ResolvedFace Resolve(const LOGFONTW& lf);
    bool ResolveFamily(const std::string& strFamily, int nWeight, bool bItalic, ResolvedFace& resolved);
    bool ResolveAlias(const FontFaceAlias& alias, int nWeight, bool bItalic, ResolvedFace& resolved);
    std::shared_ptr<CFontFace> OpenFace(const std::string& strPath, int nIndex);
    RealizedFontPtr RealizeInternal(const LOGFONTW& lf, int nDpiX, int nDpiY, bool bAllowLinks);
};

struct GlyphEntry {
    int nAdvance = 0;
    int nA = 0;
    UINT nB = 0;
    int nC = 0;
    float fA = 0, fB = 0, fC = 0;
    UINT nGlyph = 0;     // glyph index in the face that draws it
    UINT nMapped = 0;    // the character as the drawing face knows it
    BYTE nSource = 0;    // 0 this font, n the n-th linked font, then the large operators' fonts
    int nShiftY = 0;     // device pixels the glyph is drawn lower than its source draws it
    bool bPresent = false;
    bool bLoaded = false;
};

struct CRealizedFont::Impl {
    CFontEngine::Impl* pEngine = nullptr;
    LOGFONTW logFont{};
    int nDpiX = kScreenDpi;
    int nDpiY = kScreenDpi;
    ResolvedFace face;
    RealizedMetrics metrics;
    FT_Size size = nullptr;
    FT_Matrix glyphMatrix{0x10000, 0, 0, 0x10000};  // oblique, then escapement
    FT_Matrix obliqueMatrix{0x10000, 0, 0, 0x10000};
    bool bTransform = false;
    bool bAllowLinks = true;
    std::string strFamily;
    std::string strPath;

    mutable std::mutex mutex;
    mutable std::array<std::unique_ptr<std::array<GlyphEntry, 256>>, 256> pages;
    mutable std::unordered_map<UINT, GlyphEntry> astral;
    mutable std::unordered_map<std::uint64_t, std::unique_ptr<GlyphMask>> masks;
    mutable std::vector<RealizedFontPtr> arrLinks;
    mutable std::vector<bool> arrLinkTried;
    // The display faces of the large operators, each at the size that fills this font's line.
    mutable std::vector<RealizedFontPtr> arrLargeFonts;
    mutable bool bKerningBuilt = false;
    mutable std::vector<KERNINGPAIR> arrKerning;
    mutable std::unordered_map<std::uint32_t, int> kernByChars;

    ~Impl();
    // The entry of a character, loaded on first use; the caller holds mutex.
    const GlyphEntry& Entry(UINT ch) const;
    void LoadEntry(UINT ch, GlyphEntry& entry) const;
    const CRealizedFont* Link(size_t nIndex) const;
    // A math face's n-ary operator from its display face, its ink filling the line's height and
    // centred in it; false for another character or without that face.
    bool LoadLargeOperator(UINT nMapped, GlyphEntry& entry) const;
    const CRealizedFont* LargeOperatorFont(const char* pszFamily, int nEm) const;
    void MeasureGlyph(GlyphEntry& entry) const;
    // Loads a glyph into the face's slot, emboldened and transformed; the caller holds the face
    // mutex. False when FreeType cannot load it.
    bool LoadScaledGlyph(UINT nGlyph, bool bAliased, const FT_Matrix* pMatrix) const;
    void RenderMask(UINT nGlyph, bool bAliased, GlyphMask& mask) const;
    void BuildKerning() const;
};
