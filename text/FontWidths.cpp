// The measuring side of the font record: realizing a font in the metrics table and its
// character width cache.

#include "text/FontInfo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "text/FontCoverage.h"
#include "text/FontFaceList.h"

namespace font_widths {

// Its advance becomes the default for characters that have no entry in the cache.
constexpr UINT kIdeographicSpace = 0x3000;
constexpr UINT kFirstPrintable = 0x20;
constexpr UINT kControlStandIn = 'X';
// From here upward a covered character's advance is its whole ABC width.
constexpr UINT kFirstAbcAdvance = 0x0900;
constexpr std::u16string_view kSymbolFace = u"Symbol";
constexpr std::u16string_view kCambriaMath = u"Cambria Math";

// The spans that are cached, bounds inclusive; the gaps between them (control characters,
// Hangul Jamo, CJK symbols and ideographs, Hangul syllables, CJK compatibility ideographs)
// all take the advance of U+3000.
struct CachedSpan {
    UINT nLow;
    UINT nHigh;
};

std::u16string_view FaceOf(const WCHAR* psz)
{
    size_t n = 0;
    while (n < LF_FACESIZE && psz[n] != 0)
        ++n;
    return std::u16string_view(psz, n);
}

// Folds ASCII letters only, which is enough for this name, and so does not depend on the locale.
bool IsSymbolFace(const WCHAR* psz)
{
    const std::u16string_view face = FaceOf(psz);
    if (face.size() != kSymbolFace.size())
        return false;
    for (size_t i = 0; i < face.size(); ++i) {
        char16_t a = face[i];
        char16_t b = kSymbolFace[i];
        if (a >= u'a' && a <= u'z')
            a = static_cast<char16_t>(a - 32);
        if (b >= u'a' && b <= u'z')
            b = static_cast<char16_t>(b - 32);
        if (a != b)
            return false;
    }
    return true;
}

// A screen DC in MM_TEXT with the font selected; restores and frees everything on exit.
class CMeasureDC {
public:
    // In MM_TEXT one logical unit is one pixel, so the metrics come back in the units of the
    // requested height. If no DC can be created, IsValid returns false.
    CMeasureDC()
    {
        if (m_dc.CreateDC(u"DISPLAY", nullptr, nullptr, nullptr))
            m_dc.SetMapMode(MM_TEXT);
    }
    ~CMeasureDC()
    {
        // GDI does not delete a font that is selected into a DC, so the old one goes back before
        // m_font is destroyed.
        if (m_pOldFont != nullptr)
            m_dc.SelectObject(m_pOldFont);
        m_dc.DeleteDC();
    }
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;

    bool IsValid() const { return m_dc.GetSafeHdc() != nullptr; }
    // For one call per object: m_pOldFont must stay the DC's original font, and a second selection
    // would overwrite it with m_font.
    bool SelectFont(const LOGFONTW& lf)
    {
        if (!m_font.CreateFontIndirect(&lf))
            return false;
        m_pOldFont = m_dc.SelectObject(&m_font);
        return true;
    }
    CDC& DC() { return m_dc; }

private:
    CDC m_dc;
    CFont m_font;
    CFont* m_pOldFont = nullptr;
};

// The logical font a record is measured with: no mapper, the face resolved, never italic
// in "Symbol".
LOGFONTW MeasuringLogFont(const CFontInfo& font)
{
    LOGFONTW lf;
    font.GetLogFont(&lf, nullptr);
    // Resolving comes before the symbol test, so a request that is mapped to "Symbol" loses its
    // italic too.
    ResolveFontFace(lf.lfFaceName);
    if (IsSymbolFace(lf.lfFaceName))
        lf.lfItalic = 0;
    return lf;
}

} // namespace font_widths

void SplitGlyphRange(UINT nFirst, UINT nEnd, std::vector<CFontInfo::CFontWidths::RANGE>& arrPieces)
{
    // An end of 0 stands for one past U+FFFF in 16 bits.
    const UINT nLast = nEnd == 0 ? 0xFFFF : nEnd - 1;
    if (nLast < nFirst)
        return;
    // Each span is clipped to the given range, and those that end up empty are skipped. For 0x20
    // to 0x3300 the second span gives [0x20, 0x1101) and the third [0x11FF, 0x3201); the others
    // drop out. The spans rise, so the pieces do too.
    const font_widths::CachedSpan spans[] = {
        {nFirst, 0x0000}, {0x001F, 0x1100}, {0x11FF, 0x3200},
        {0x9FFF, 0xAC00}, {0xD7AF, 0xF900}, {0xFAFF, nLast},
    };
    for (const font_widths::CachedSpan& span : spans) {
        const UINT nLow = std::max(span.nLow, nFirst);
        const UINT nHigh = std::min(span.nHigh, nLast);
        if (nLow <= nHigh)
            arrPieces.push_back({nLow, nHigh + 1, 0});
    }
}

CFontInfo::CFontWidths::~CFontWidths() = default;

// Needs the measured font selected in dc. The ranges are built once, and later calls return the
// stored count. Without a glyph set the list stays empty and the next call tries again.
int CFontInfo::CFontWidths::BuildRanges(CDC& dc)
{
    if (!m_arrRanges.empty())
        return m_nCovered;
    WCHAR szFace[LF_FACESIZE] = {};
    dc.GetTextFace(LF_FACESIZE, szFace);
    const GLYPHSET* pSet = CFontUnicodeRange::Instance().GetGlyphSet(szFace);
    if (pSet == nullptr)
        return 0;
    for (DWORD i = 0; i < pSet->cRanges; ++i) {
        const WCRANGE& range = pSet->ranges[i];
        // The sum is formed in UINT, so a run up to U+FFFF ends at 0x10000 instead of wrapping to
        // 0.
        SplitGlyphRange(range.wcLow, static_cast<UINT>(range.wcLow) + range.cGlyphs, m_arrRanges);
    }
    // Lookups bisect the ranges, so they are kept in character order.
    std::stable_sort(m_arrRanges.begin(), m_arrRanges.end(),
                     [](const RANGE& a, const RANGE& b) { return a.nFirst < b.nFirst; });
    m_arrRangeStart.resize(m_arrRanges.size());
    m_nCovered = 0;
    for (size_t i = 0; i < m_arrRanges.size(); ++i) {
        // Each start is the number of characters in the ranges before it. With [0x20, 0x7F) and
        // [0xA0, 0x100) the starts are 0 and 95, the total is 191, and U+00A1 gets index 96.
        m_arrRangeStart[i] = m_nCovered;
        m_nCovered += static_cast<int>(m_arrRanges[i].nEnd - m_arrRanges[i].nFirst);
    }
    return m_nCovered;
}

void CFontInfo::CFontWidths::FillRange(CDC& dc, int nRange)
{
    // Has to come first: the arrays below are sized by m_nCovered.
    BuildRanges(dc);
    int nDefault = 0;
    if (dc.GetCharWidth32(font_widths::kIdeographicSpace, font_widths::kIdeographicSpace, &nDefault))
        m_nDefaultWidth = nDefault;
    ABC abcSpace = {};
    if (dc.GetCharABCWidths(font_widths::kIdeographicSpace, font_widths::kIdeographicSpace, &abcSpace))
        m_abcDefault = {0, static_cast<UINT>(abcSpace.abcA + static_cast<int>(abcSpace.abcB) + abcSpace.abcC), 0};
    else
        m_abcDefault = {0, static_cast<UINT>(m_nDefaultWidth), 0};

    if (m_pWidths == nullptr) {
        // The extra element gives index 0 a place even when the font has no covered characters.
        // The arrays start zeroed and are not resized later.
        m_pWidths = std::make_unique<int[]>(static_cast<size_t>(m_nCovered) + 1);
        m_pABC = std::make_unique<ABC[]>(static_cast<size_t>(m_nCovered) + 1);
    }
    if (nRange >= 0 && nRange < GetRangeCount()) {
        RANGE& range = m_arrRanges[static_cast<size_t>(nRange)];
        const int nStart = m_arrRangeStart[static_cast<size_t>(nRange)];
        const int nCount = static_cast<int>(range.nEnd - range.nFirst);
        int* pWidths = &m_pWidths[nStart];
        ABC* pABC = &m_pABC[nStart];
        // GDI takes an inclusive last character, hence nEnd - 1.
        dc.GetCharWidth32(range.nFirst, range.nEnd - 1, pWidths);
        if (dc.GetCharABCWidths(range.nFirst, range.nEnd - 1, pABC)) {
            for (int i = 0; i < nCount; ++i) {
                if (range.nFirst + static_cast<UINT>(i) < font_widths::kFirstAbcAdvance)
                    continue;
                // The bearings are folded into the advance: A 1, B 10 and C -2 become a width of
                // 9, stored as {0, 9, 0}. Characters below U+0900 keep their separate A, B and C.
                const int nWhole = pABC[i].abcA + static_cast<int>(pABC[i].abcB) + pABC[i].abcC;
                pWidths[i] = nWhole;
                pABC[i] = {0, static_cast<UINT>(nWhole), 0};
            }
        } else {
            // GDI gives ABC widths for TrueType fonts only; for other fonts the plain width
            // becomes B with no bearings.
            for (int i = 0; i < nCount; ++i)
                pABC[i] = {0, static_cast<UINT>(pWidths[i]), 0};
        }
        WCHAR szFace[LF_FACESIZE] = {};
        dc.GetTextFace(LF_FACESIZE, szFace);
        // The symbol face is drawn a tenth wider than it reports.
        if (font_widths::IsSymbolFace(szFace)) {
            // Integer arithmetic rounds down, so 15 becomes 16. The ABC entries keep the unwidened
            // values.
            for (int i = 0; i < nCount; ++i)
                pWidths[i] = pWidths[i] * 11 / 10;
        }
        range.dwFlags |= kRangeFetched;
    }
    // GetCharABC answers control characters with entry 0, so that entry is kept as a plain advance
    // without bearings.
    m_pABC[0] = {0, static_cast<UINT>(m_pWidths[0]), 0};
}

// Fetches a range once, with a DC of its own and the owner's font. If the DC or the font cannot be
// had, the range stays unmarked with its zeroed entries, and the next lookup tries again.
void CFontInfo::CFontWidths::LoadRange(int nRange)
{
    if (nRange < 0 || nRange >= GetRangeCount() || (m_arrRanges[static_cast<size_t>(nRange)].dwFlags & kRangeFetched))
        return;
    if (m_pOwner == nullptr)
        return;
    font_widths::CMeasureDC dc;
    if (!dc.IsValid() || !dc.SelectFont(font_widths::MeasuringLogFont(*m_pOwner)))
        return;
    FillRange(dc.DC(), nRange);
}

void CFontInfo::CFontWidths::LoadKerningPairs(CDC& dc)
{
    m_arrKerning.clear();
    // Called without a buffer, GDI returns the number of pairs; the second call fetches them.
    const DWORD nPairs = dc.GetKerningPairs(0, nullptr);
    if (nPairs == 0)
        return;
    m_arrKerning.resize(nPairs);
    const DWORD nGot = dc.GetKerningPairs(nPairs, m_arrKerning.data());
    m_arrKerning.resize(std::min(nGot, nPairs));
    // GetKerning bisects the pairs by this same order, so the two comparisons must stay in step.
    std::sort(m_arrKerning.begin(), m_arrKerning.end(), [](const KERNINGPAIR& a, const KERNINGPAIR& b) {
        return a.wFirst != b.wFirst ? a.wFirst < b.wFirst : a.wSecond < b.wSecond;
    });
}

int CFontInfo::CFontWidths::FindCharIndex(UINT ch, int* pnRange)
{
    if (m_pWidths == nullptr)
        return -1;
    // The last range whose first character is not above ch: the last one found when ch lies
    // in it and the range after it starts above ch, else the one a search finds.
    const size_t nLast = static_cast<size_t>(m_nLastRange);
    auto it = m_arrRanges.end();
    if (m_nLastRange >= 0 && nLast < m_arrRanges.size() && m_arrRanges[nLast].nFirst <= ch &&
        ch < m_arrRanges[nLast].nEnd && (nLast + 1 == m_arrRanges.size() || m_arrRanges[nLast + 1].nFirst > ch)) {
        it = m_arrRanges.begin() + static_cast<std::ptrdiff_t>(nLast);
    } else {
        it = std::upper_bound(m_arrRanges.begin(), m_arrRanges.end(), ch,
                              [](UINT c, const RANGE& range) { return c < range.nFirst; });
        // Either ch lies below the first range, or it falls in the gap after the range found: with
        // ranges ending at 0x7F and starting at 0xA0, 0x85 gives -1. Callers then use the default
        // advance.
        if (it == m_arrRanges.begin())
            return -1;
        --it;
        if (ch >= it->nEnd)
            return -1;
    }
    const int nRange = static_cast<int>(it - m_arrRanges.begin());
    m_nLastRange = nRange;
    // The iterator survives this call because FillRange does not rebuild a range list that is not
    // empty.
    if (!(it->dwFlags & kRangeFetched))
        LoadRange(nRange);
    if (pnRange != nullptr)
        *pnRange = nRange;
    return m_arrRangeStart[static_cast<size_t>(nRange)] + static_cast<int>(ch - it->nFirst);
}

int CFontInfo::CFontWidths::GetKerning(UINT ch, UINT chNext) const
{
    // The 0 that GetCharWidths passes after the last character ends here as well, so the end of a
    // text gets no kerning.
    if (ch < font_widths::kFirstPrintable || chNext < font_widths::kFirstPrintable || m_arrKerning.empty())
        return 0;
    auto it = std::lower_bound(m_arrKerning.begin(), m_arrKerning.end(), std::pair<UINT, UINT>(ch, chNext),
                               [](const KERNINGPAIR& pair, const std::pair<UINT, UINT>& key) {
                                   return pair.wFirst != key.first ? pair.wFirst < key.first
                                                                   : pair.wSecond < key.second;
                               });
    if (it == m_arrKerning.end() || it->wFirst != ch || it->wSecond != chNext)
        return 0;
    return it->iKernAmount;
}

BOOL CFontInfo::Realize()
{
    CFontMetricsTable& table = CFontMetricsTable::Instance();
    // A hit needs no DC. On a miss the font is measured and added, and on failure the record keeps
    // its metrics and index.
    const int nFound = table.Find(*this);
    if (nFound >= 0) {
        CopyMetrics(*table.GetFont(nFound));
        m_nMetricsIndex = nFound;
        return TRUE;
    }
    font_widths::CMeasureDC dc;
    if (!dc.IsValid())
        return FALSE;
    const LOGFONTW lf = font_widths::MeasuringLogFont(*this);
    if (!dc.SelectFont(lf))
        return FALSE;
    TEXTMETRICW tm = {};
    dc.DC().GetTextMetrics(&tm);
    m_nLineHeight = tm.tmHeight + 2 * tm.tmExternalLeading;
    m_nAscent = tm.tmAscent + tm.tmExternalLeading;
    m_nDescent = tm.tmExternalLeading + tm.tmDescent;
    m_nInternalLeading = tm.tmInternalLeading;
    m_nReserved = 0;
    m_nOverhang = tm.tmOverhang;
    if (font_widths::FaceOf(m_szFaceName) == font_widths::kCambriaMath) {
        m_nLineHeight -= tm.tmInternalLeading;
        m_nAscent -= tm.tmInternalLeading / 2;
        m_nDescent += tm.tmInternalLeading / 2 - tm.tmInternalLeading;
        m_nInternalLeading = 0;
    }
    // Must follow the adjustment above and precede table.Add, which copies the finished record.
    ComputeDerivedMetrics();

    auto pWidths = std::make_unique<CFontWidths>();
    // Builds the range list but measures the first range only; FindCharIndex loads the others when
    // they are asked for.
    pWidths->FillRange(dc.DC(), 0);
    pWidths->LoadKerningPairs(dc.DC());
    m_nMetricsIndex = table.Add(*this, std::move(pWidths));
    return TRUE;
}

CFontInfo::CFontWidths* CFontInfo::GetWidths()
{
    // Realize passes over a forgotten entry and gives the record a new index. If it fails, a
    // forgotten index stays in use, while -1 makes the table throw. The returned cache belongs to
    // the table.
    if (m_nMetricsIndex == -1 || CFontMetricsTable::Instance().IsForgotten(m_nMetricsIndex))
        Realize();
    return CFontMetricsTable::Instance().GetWidths(m_nMetricsIndex);
}

int CFontInfo::GetCharWidth(WCHAR ch, WCHAR chNext)
{
    CFontWidths* pWidths = GetWidths();
    // Control characters such as tabs and paragraph marks measure like 'X'.
    const UINT chLookup = ch < font_widths::kFirstPrintable ? font_widths::kControlStandIn : ch;
    const int nIndex = pWidths->IndexOf(chLookup);
    const int nKerning = pWidths->GetKerning(ch, chNext);
    // The result adds spacing and kerning to the advance: 12 with spacing -1 and kerning -2 gives
    // 9.
    const int nAdvance = nIndex >= 0 ? std::abs(pWidths->GetWidthAt(nIndex)) : pWidths->GetDefaultWidth();
    return nAdvance + m_nSpacing + nKerning;
}

BOOL CFontInfo::GetCharWidths(const WCHAR* pText, int nCount, int* pWidths)
{
    // pWidths needs room for nCount values.
    for (int i = 0; i < nCount; ++i)
        pWidths[i] = GetCharWidth(pText[i], i + 1 < nCount ? pText[i + 1] : 0);
    return TRUE;
}

// Gives the cached widths of the character alone, without the record's spacing or any kerning.
void CFontInfo::GetCharABC(ABC* pABC, WCHAR ch)
{
    CFontWidths* pWidths = GetWidths();
    if (ch < font_widths::kFirstPrintable) {
        *pABC = pWidths->HasWidths() ? pWidths->GetABCAt(0) : pWidths->GetDefaultABC();
        return;
    }
    const int nIndex = pWidths->IndexOf(ch);
    *pABC = nIndex >= 0 ? pWidths->GetABCAt(nIndex) : pWidths->GetDefaultABC();
}
