// Coverage ranges, signature, kerning pairs and outline metrics of a realised font.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/gdi/FontEngineImpl.h"

namespace fontcoverage_detail {

// Serves a realised font's coverage, signature, kerning and outline metrics from the data of its
// face, scaled to device pixels where a size is wanted. Coverage calls read the face's ranges
// directly, without the font's mutex. Kerning is built under that mutex by whichever of GetKerning
// and GetKerningPairs runs first, and fills two containers: a list to hand out and a map keyed by
// both characters packed into 32 bits. The outline metrics are assembled with their names in a
// byte buffer and reach the caller only when the whole record fits.
std::uint32_t PairKey(UINT chFirst, UINT chSecond) { return (chFirst << 16) | (chSecond & 0xFFFF); }

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3: tightening and widening amounts
// are treated alike.
int Scale(double dValue, double dScale) { return static_cast<int>(std::lround(dValue * dScale)); }

// Returns an offset, not a pointer, because the next append may move the buffer. The resize fills
// with zeros, which supplies the terminator; an empty name still takes that one unit.
size_t AppendName(std::vector<BYTE>& bytes, const std::u16string& str)
{
    const size_t nOffset = bytes.size();
    const size_t nBytes = (str.size() + 1) * sizeof(char16_t);
    bytes.resize(nOffset + nBytes, 0);
    std::memcpy(bytes.data() + nOffset, str.data(), str.size() * sizeof(char16_t));
    return nOffset;
}

// The record's name members are declared as pointers but hold byte offsets from the start of the
// record.
char* OffsetAsPointer(size_t nOffset) { return reinterpret_cast<char*>(static_cast<std::uintptr_t>(nOffset)); }

}  // namespace fontcoverage_detail

const std::vector<WCRANGE>& CRealizedFont::GetUnicodeRanges() const { return *m_pImpl->face.pRanges; }

DWORD CRealizedFont::GetGlyphsSupported() const
{
    DWORD nCount = 0;
    for (const WCRANGE& range : *m_pImpl->face.pRanges)
        nCount += range.cGlyphs;
    return nCount;
}

DWORD CRealizedFont::GetFontUnicodeRanges(GLYPHSET* pgs) const
{
    const FontRanges& ranges = *m_pImpl->face.pRanges;
    // The record has room for one range even when the font covers nothing, so the size never falls
    // below the header plus one WCRANGE.
    const size_t nSlots = std::max<size_t>(1, ranges.size());
    const DWORD cbThis = static_cast<DWORD>(offsetof(GLYPHSET, ranges) + nSlots * sizeof(WCRANGE));
    // A call with null gives the size to allocate. The filling call is told no buffer length, so
    // pgs must have at least that many bytes.
    if (!pgs)
        return cbThis;
    pgs->cbThis = cbThis;
    pgs->flAccel = 0;
    pgs->cGlyphsSupported = GetGlyphsSupported();
    pgs->cRanges = static_cast<DWORD>(ranges.size());
    WCRANGE* pOut = pgs->ranges;
    for (size_t i = 0; i < ranges.size(); ++i)
        pOut[i] = ranges[i];
    // Clears the spare slot, which is counted in cbThis although cRanges is 0.
    if (ranges.empty())
        pOut[0] = WCRANGE{0, 0};
    return cbThis;
}

FONTSIGNATURE CRealizedFont::GetFontSignature() const
{
    // Stands in for the tables of a font without a face; it is a local of its own so that the
    // reference below stays valid until the return.
    FontFaceTables empty;
    const FontFaceTables& tables = m_pImpl->face.pFace ? m_pImpl->face.pFace->GetTables() : empty;
    return ComputeFontSignature(tables, *m_pImpl->face.pRanges, m_bSymbol);
}

// Turns the face's glyph-index pairs into character pairs. The caller must hold the font's mutex.
void CRealizedFont::Impl::BuildKerning() const
{
    // Set before the early returns, so that a font without kerning is not examined again at each
    // call.
    bKerningBuilt = true;
    // A remapped font reports no kerning: its characters reach the glyphs through MapFaceCode,
    // while the glyph-to-character table comes from the face alone.
    if (!face.pFace || face.codeMap != FaceCodeMap::None)
        return;
    const std::vector<FontKernPair>& pairs = face.pFace->GetKernPairs();
    if (pairs.empty())
        return;
    const std::vector<WCHAR>& glyphToChar = face.pFace->GetGlyphToChar();
    for (const FontKernPair& pair : pairs) {
        if (pair.nLeft >= glyphToChar.size() || pair.nRight >= glyphToChar.size())
            continue;
        const WCHAR chFirst = glyphToChar[pair.nLeft], chSecond = glyphToChar[pair.nRight];
        // Zero marks a glyph that no character leads to, so the pair could not be named to a
        // caller.
        if (chFirst == 0 || chSecond == 0)
            continue;
        // With 16 pixels for 2048 units, -150 units become -1.17 and round to -1. A pair that
        // rounds to 0 is still listed.
        const int nAmount = fontcoverage_detail::Scale(pair.nValue, metrics.dScaleX);
        arrKerning.push_back(KERNINGPAIR{chFirst, chSecond, nAmount});
        // If two glyph pairs lead to the same characters, the map keeps the later amount and the
        // list keeps both.
        kernByChars[fontcoverage_detail::PairKey(chFirst, chSecond)] = nAmount;
    }
}

const std::vector<KERNINGPAIR>& CRealizedFont::GetKerningPairs() const
{
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    if (!m_pImpl->bKerningBuilt)
        m_pImpl->BuildKerning();
    return m_pImpl->arrKerning;
}

int CRealizedFont::GetKerning(UINT chFirst, UINT chSecond) const
{
    // The key has 16 bits for each character; without this test U+10041 as the first character
    // would find the pairs of U+0041.
    if (chFirst > 0xFFFF || chSecond > 0xFFFF)
        return 0;
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    if (!m_pImpl->bKerningBuilt)
        m_pImpl->BuildKerning();
    auto it = m_pImpl->kernByChars.find(fontcoverage_detail::PairKey(chFirst, chSecond));
    return it == m_pImpl->kernByChars.end() ? 0 : it->second;
}

UINT CRealizedFont::GetOutlineTextMetrics(UINT cbData, OUTLINETEXTMETRICW* potm) const
{
    using fontcoverage_detail::Scale;
    const Impl& impl = *m_pImpl;
    FontFaceTables empty;
    const FontFaceTables& t = impl.face.pFace ? impl.face.pFace->GetTables() : empty;
    const std::u16string strFamily = FontUtf8ToUtf16(impl.strFamily);
    const std::u16string strStyle = impl.face.pFace ? FontUtf8ToUtf16(impl.face.pFace->GetStyleName()) : u"";
    const std::u16string strFull = strStyle.empty() ? m_strFaceName : m_strFaceName + u" " + strStyle;

    // The names follow the fixed record in the order family, face, style, full. They are appended
    // before the size test because the size depends on their lengths.
    std::vector<BYTE> bytes(sizeof(OUTLINETEXTMETRICW), 0);
    const size_t nFamilyAt = fontcoverage_detail::AppendName(bytes, strFamily);
    const size_t nFaceAt = fontcoverage_detail::AppendName(bytes, m_strFaceName);
    const size_t nStyleAt = fontcoverage_detail::AppendName(bytes, strStyle);
    const size_t nFullAt = fontcoverage_detail::AppendName(bytes, strFull);
    const UINT nSize = static_cast<UINT>(bytes.size());
    if (!potm || cbData < nSize)
        return nSize;

    OUTLINETEXTMETRICW otm{};
    const double sx = impl.metrics.dScaleX, sy = impl.metrics.dScaleY;
    otm.otmSize = nSize;
    otm.otmTextMetrics = m_textMetrics;
    otm.otmPanoseNumber = t.panose;
    otm.otmfsSelection = t.nFsSelection;
    otm.otmfsType = t.nFsType;
    // The caret slope: upright, or leaning by the face's italic angle (12 degrees when obliqued).
    double dAngle = t.nItalicAngle16 / 65536.0;
    if (impl.face.bSynthItalic)
        dAngle = -12.0;
    otm.otmsCharSlopeRise = dAngle == 0.0 ? 1 : 1000;
    // Rise and run are a ratio: -12 degrees gives 1000 and 213, and an italic angle of -120 tenths
    // below.
    otm.otmsCharSlopeRun = dAngle == 0.0 ? 0 : static_cast<int>(std::lround(-std::tan(dAngle * M_PI / 180.0) * 1000.0));
    otm.otmItalicAngle = static_cast<int>(std::lround(dAngle * 10.0));
    otm.otmEMSquare = static_cast<UINT>(t.nUnitsPerEm);
    otm.otmAscent = Scale(t.nHheaAscender, sy);
    otm.otmDescent = Scale(t.nHheaDescender, sy);
    // Clamped before the cast, since a negative value would turn into a huge unsigned one.
    otm.otmLineGap = static_cast<UINT>(std::max(0, Scale(t.nHheaLineGap, sy)));
    otm.otmsCapEmHeight = static_cast<UINT>(std::max(0, Scale(t.nCapHeight, sy)));
    otm.otmsXHeight = static_cast<UINT>(std::max(0, Scale(t.nXHeight, sy)));
    // The box keeps the font's upward y, so its top is the largest y and its bottom the smallest.
    otm.otmrcFontBox = RECT{Scale(t.nXMin, sx), Scale(t.nYMax, sy), Scale(t.nXMax, sx), Scale(t.nYMin, sy)};
    otm.otmMacAscent = otm.otmAscent;
    otm.otmMacDescent = otm.otmDescent;
    otm.otmMacLineGap = otm.otmLineGap;
    otm.otmptSubscriptSize = POINT{Scale(t.nSubscriptXSize, sx), Scale(t.nSubscriptYSize, sy)};
    otm.otmptSubscriptOffset = POINT{Scale(t.nSubscriptXOffset, sx), Scale(t.nSubscriptYOffset, sy)};
    otm.otmptSuperscriptSize = POINT{Scale(t.nSuperscriptXSize, sx), Scale(t.nSuperscriptYSize, sy)};
    otm.otmptSuperscriptOffset = POINT{Scale(t.nSuperscriptXOffset, sx), Scale(t.nSuperscriptYOffset, sy)};
    otm.otmsStrikeoutSize = static_cast<UINT>(m_nStrikeOutThickness);
    otm.otmsStrikeoutPosition = m_nStrikeOutPosition;
    otm.otmsUnderscoreSize = m_nUnderlineThickness;
    // The font keeps this distance positive below the baseline, while the record counts upward,
    // hence the sign.
    otm.otmsUnderscorePosition = -m_nUnderlinePosition;
    otm.otmpFamilyName = fontcoverage_detail::OffsetAsPointer(nFamilyAt);
    otm.otmpFaceName = fontcoverage_detail::OffsetAsPointer(nFaceAt);
    otm.otmpStyleName = fontcoverage_detail::OffsetAsPointer(nStyleAt);
    otm.otmpFullName = fontcoverage_detail::OffsetAsPointer(nFullAt);
    std::memcpy(bytes.data(), &otm, sizeof(otm));
    std::memcpy(potm, bytes.data(), nSize);
    return nSize;
}
