#pragma once
// The program-wide coverage table: for each face name asked about, the Unicode ranges its
// glyphs cover and whether it has Chinese ideographs. It answers whether a face has a glyph
// for a character, which known face has one, and gives the width caches their ranges.

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

struct GLYPHSET;

// One face of the coverage table.
struct FUR {
    std::unique_ptr<BYTE[]> pGlyphSetData;   // owned: the variable-length GLYPHSET, or null
    WCHAR szFace[32] = {};
    BOOL bEastAsian = FALSE;

    const GLYPHSET* GetGlyphSet() const;
};

class CFontUnicodeRange {
public:
    static CFontUnicodeRange& Instance();
    CFontUnicodeRange(const CFontUnicodeRange&) = delete;
    CFontUnicodeRange& operator=(const CFontUnicodeRange&) = delete;

    // The record of a face (exact name), made on first use; -1 when no font can be made.
    int FindOrAddFace(LPCWSTR pszFace);
    const GLYPHSET* GetGlyphSet(LPCWSTR pszFace);
    BOOL IsEastAsianFace(LPCWSTR pszFace);
    BOOL FaceCoversChar(LPCWSTR pszFace, WCHAR ch);
    // Throws the invalid-argument exception for an index outside the table.
    BOOL CoversCharAt(int nIndex, WCHAR ch) const;
    // The first face, in table order, with a glyph range holding ch; null when none.
    LPCWSTR FindFaceForChar(WCHAR ch) const;

    int GetCount() const { return static_cast<int>(m_arrFaces.size()); }
    LPCWSTR GetFaceAt(int nIndex) const { return m_arrFaces[static_cast<size_t>(nIndex)]->szFace; }

private:
    CFontUnicodeRange() = default;

    std::vector<std::unique_ptr<FUR>> m_arrFaces;
};

// 1 when a range of the set holds ch, else 0; characters up to U+0020 count as covered by
// every set. A range's last code wraps at 65536, as the record stores it. The set is never null.
int FontCoversChar(const GLYPHSET* pGlyphSet, WCHAR ch);
// The same for a face that may have no set: no set covers nothing above U+0020.
BOOL GlyphSetCoversChar(const GLYPHSET* pGlyphSet, WCHAR ch);
// Whether the set has U+65E5.
BOOL GlyphSetHasCjk(const GLYPHSET* pGlyphSet);
