/*
 * Answers whether a face has a glyph for a character from a single table shared by the whole
 * program. Lookups by name go through FindOrAddFace, which creates the font on a screen DC the
 * first time and stores the ranges GDI reports; later questions scan the stored ranges. Records
 * are only ever appended, so an index once given out keeps its meaning.
 */
#include "text/FontCoverage.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace font_coverage {

constexpr int kProbePointSize = 120;   // tenths of a point
constexpr WCHAR kCjkProbe = 0x65E5;    // '日'
constexpr WCHAR kAlwaysCovered = 0x20;

// The view points into the caller's buffer, which needs a terminator only when it is shorter than
// nMax units.
std::u16string_view FaceOf(const WCHAR* psz, size_t nMax)
{
    size_t n = 0;
    while (n < nMax && psz[n] != 0)
        ++n;
    return std::u16string_view(psz, n);
}

// The GLYPHSET of a face on the screen, or null when no font of it can be made.
std::unique_ptr<BYTE[]> FetchGlyphSet(LPCWSTR pszFace, bool& bFontMade)
{
    // Tells apart two null results: no font could be made, or a font was made but reported no
    // usable ranges.
    bFontMade = false;
    CDC dc;
    if (!dc.CreateDC(u"DISPLAY", nullptr, nullptr, nullptr))
        return nullptr;
    CFont font;
    if (!font.CreatePointFont(kProbePointSize, pszFace, &dc))
        return nullptr;
    bFontMade = true;
    CFont* pOld = dc.SelectObject(&font);
    std::unique_ptr<BYTE[]> pData;
    const DWORD nSize = dc.GetFontUnicodeRanges(nullptr);
    // The header without any range is the smallest usable answer; the buffer is still at least a
    // whole GLYPHSET, which declares one range.
    if (nSize >= sizeof(GLYPHSET) - sizeof(WCRANGE)) {
        pData = std::make_unique<BYTE[]>(std::max<size_t>(nSize, sizeof(GLYPHSET)));
        if (dc.GetFontUnicodeRanges(reinterpret_cast<GLYPHSET*>(pData.get())) == 0)
            pData.reset();
    }
    // The font is destroyed before the DC, so it must be deselected first.
    dc.SelectObject(pOld);
    return pData;
}

} // namespace font_coverage

const GLYPHSET* FUR::GetGlyphSet() const
{
    return reinterpret_cast<const GLYPHSET*>(pGlyphSetData.get());
}

CFontUnicodeRange& CFontUnicodeRange::Instance()
{
    static CFontUnicodeRange s_table;
    return s_table;
}

int CFontUnicodeRange::FindOrAddFace(LPCWSTR pszFace)
{
    if (pszFace == nullptr)
        return -1;
    const std::u16string_view face = font_coverage::FaceOf(pszFace, 1024);
    for (size_t i = 0; i < m_arrFaces.size(); ++i) {
        if (font_coverage::FaceOf(m_arrFaces[i]->szFace, 32) == face)
            return static_cast<int>(i);
    }
    bool bFontMade = false;
    std::unique_ptr<BYTE[]> pData = font_coverage::FetchGlyphSet(pszFace, bFontMade);
    // A failure is not recorded, so the next request for the face tries again. A font without
    // ranges does get a record, with a null set.
    if (!bFontMade)
        return -1;
    auto pRecord = std::make_unique<FUR>();
    pRecord->pGlyphSetData = std::move(pData);
    // szFace starts zeroed, so copying at most 31 units leaves a terminator.
    const size_t nCopy = std::min<size_t>(face.size(), 31);
    std::memcpy(pRecord->szFace, face.data(), nCopy * sizeof(WCHAR));
    pRecord->bEastAsian = GlyphSetHasCjk(pRecord->GetGlyphSet());
    m_arrFaces.push_back(std::move(pRecord));
    return static_cast<int>(m_arrFaces.size()) - 1;
}

const GLYPHSET* CFontUnicodeRange::GetGlyphSet(LPCWSTR pszFace)
{
    const int nIndex = FindOrAddFace(pszFace);
    return nIndex < 0 ? nullptr : m_arrFaces[static_cast<size_t>(nIndex)]->GetGlyphSet();
}

BOOL CFontUnicodeRange::IsEastAsianFace(LPCWSTR pszFace)
{
    const int nIndex = FindOrAddFace(pszFace);
    return nIndex < 0 ? FALSE : m_arrFaces[static_cast<size_t>(nIndex)]->bEastAsian;
}

BOOL CFontUnicodeRange::FaceCoversChar(LPCWSTR pszFace, WCHAR ch)
{
    if (ch <= font_coverage::kAlwaysCovered)
        return TRUE;
    const int nIndex = FindOrAddFace(pszFace);
    return nIndex < 0 ? FALSE : CoversCharAt(nIndex, ch);
}

BOOL CFontUnicodeRange::CoversCharAt(int nIndex, WCHAR ch) const
{
    if (ch <= font_coverage::kAlwaysCovered)
        return TRUE;
    // Reached only for characters above U+0020; lower ones are answered whatever the index.
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_arrFaces.size())
        AfxThrowInvalidArgException();
    const GLYPHSET* pSet = m_arrFaces[static_cast<size_t>(nIndex)]->GetGlyphSet();
    return pSet == nullptr ? FALSE : GlyphSetCoversChar(pSet, ch);
}

LPCWSTR CFontUnicodeRange::FindFaceForChar(WCHAR ch) const
{
    // This searches known faces only and creates no font. The name returned lies in a separately
    // allocated record, so it stays valid while the table grows.
    for (const auto& pRecord : m_arrFaces) {
        const GLYPHSET* pSet = pRecord->GetGlyphSet();
        if (pSet != nullptr && FontCoversChar(pSet, ch))
            return pRecord->szFace;
    }
    return nullptr;
}

int FontCoversChar(const GLYPHSET* pGlyphSet, WCHAR ch)
{
    if (ch <= font_coverage::kAlwaysCovered)
        return 1;
    for (DWORD i = 0; i < pGlyphSet->cRanges; ++i) {
        const WCRANGE& range = pGlyphSet->ranges[i];
        // A range starting at 0x4E00 with 0x5200 glyphs ends at 0x9FFF, so it holds 0x65E5.
        if (ch >= range.wcLow && ch <= static_cast<WCHAR>(range.wcLow + range.cGlyphs - 1))
            return 1;
    }
    return 0;
}

BOOL GlyphSetCoversChar(const GLYPHSET* pGlyphSet, WCHAR ch)
{
    if (ch <= font_coverage::kAlwaysCovered)
        return TRUE;
    return pGlyphSet == nullptr ? FALSE : FontCoversChar(pGlyphSet, ch);
}

BOOL GlyphSetHasCjk(const GLYPHSET* pGlyphSet)
{
    return GlyphSetCoversChar(pGlyphSet, font_coverage::kCjkProbe);
}
