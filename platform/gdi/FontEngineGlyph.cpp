// Glyph entries, advances, ABC widths, glyph masks and outlines of a realised font.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gdi/FontEngineImpl.h"

namespace fontglyph_detail {

// Turns characters into cached glyph entries, and entries into advances, ABC widths, masks and
// contours. Impl::Entry fills an entry on first use from a large-operator font, the font's own
// face or a linked font, and nSource records which: 0 for the own face, otherwise one more than an
// index over the links followed by the large fonts. Widths are copied into the entry, while masks
// and outlines go back to the source. Locks are taken in the order font, linked font, face; the
// face's mutex is needed because FreeType keeps one active size and one glyph slot per face.
constexpr UINT kLastCodePoint = 0x10FFFF;
constexpr UINT kReplacementChar = 0xFFFD;
constexpr UINT kFirstPrintable = 0x20;
// Glyph sources are counted in a byte: the font, its links and the large operators' fonts.
constexpr size_t kMaxSources = 255;

// FreeType positions count 64ths of a pixel. Plain division would round negatives toward zero, so
// they are handled apart: 65 gives 1, -64 gives -1 and -65 gives -2.
int FloorPixels(FT_Pos v) { return static_cast<int>(v >= 0 ? v / 64 : -((-v + 63) / 64)); }
// Mirrors the floor: 65 becomes -65, floors to -2 and returns 2.
int CeilPixels(FT_Pos v) { return -FloorPixels(-v); }

// FreeType's walk does not report the end of a contour, so bOpen remembers that one still needs
// its Close.
struct OutlineSink {
    GlyphOutline* pOutline;
    bool bOpen = false;
};

// Converts 64ths to pixels and turns FreeType's upward y downward: (96, 128) becomes (1.5, -2.0).
OutlinePoint ToDevice(const FT_Vector* v)
{
    return {static_cast<float>(v->x) / 64.0f, -static_cast<float>(v->y) / 64.0f};
}

// A new contour first closes the one before it; the last is closed by GetGlyphOutline after the
// walk. The callbacks return 0 because any other value would stop the walk.
int SinkMoveTo(const FT_Vector* to, void* user)
{
    auto* sink = static_cast<OutlineSink*>(user);
    if (sink->bOpen)
        sink->pOutline->m_arrVerbs.push_back(OutlineVerb::Close);
    sink->pOutline->m_arrVerbs.push_back(OutlineVerb::MoveTo);
    sink->pOutline->m_arrPoints.push_back(ToDevice(to));
    sink->bOpen = true;
    return 0;
}

int SinkLineTo(const FT_Vector* to, void* user)
{
    auto* sink = static_cast<OutlineSink*>(user);
    sink->pOutline->m_arrVerbs.push_back(OutlineVerb::LineTo);
    sink->pOutline->m_arrPoints.push_back(ToDevice(to));
    return 0;
}

// Points go in control first, end last, and as many as the verb calls for, since a reader of the
// outline can pair the two arrays only by counting.
int SinkConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* sink = static_cast<OutlineSink*>(user);
    sink->pOutline->m_arrVerbs.push_back(OutlineVerb::ConicTo);
    sink->pOutline->m_arrPoints.push_back(ToDevice(control));
    sink->pOutline->m_arrPoints.push_back(ToDevice(to));
    return 0;
}

int SinkCubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* sink = static_cast<OutlineSink*>(user);
    sink->pOutline->m_arrVerbs.push_back(OutlineVerb::CubicTo);
    sink->pOutline->m_arrPoints.push_back(ToDevice(c1));
    sink->pOutline->m_arrPoints.push_back(ToDevice(c2));
    sink->pOutline->m_arrPoints.push_back(ToDevice(to));
    return 0;
}

// A glyph's coverage is rendered whole and kept; one larger than these, far beyond any target,
// is left as an empty mask and draws nothing, while its outline and metrics stay available.
constexpr std::int64_t kMaxMaskSide = 1 << 14;
// Bounds the area as well as the sides: 16384 by 1024 just passes, while 16384 by 16384 would take
// 256 MB of grey coverage.
constexpr std::int64_t kMaxMaskPixels = std::int64_t(1) << 24;

// Called after loading and before rendering, so that an oversized bitmap is never allocated.
bool IsRenderableSize(FT_GlyphSlot slot)
{
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return true;
    FT_BBox box;
    // The control box also encloses off-curve points, so it can be larger than the ink but not
    // smaller.
    FT_Outline_Get_CBox(&slot->outline, &box);
    const std::int64_t nWidth = std::int64_t(CeilPixels(box.xMax)) - FloorPixels(box.xMin);
    const std::int64_t nHeight = std::int64_t(CeilPixels(box.yMax)) - FloorPixels(box.yMin);
    return nWidth <= kMaxMaskSide && nHeight <= kMaxMaskSide && nWidth * nHeight <= kMaxMaskPixels;
}

}  // namespace fontglyph_detail

CRealizedFont::CRealizedFont(std::unique_ptr<Impl> pImpl) : m_pImpl(std::move(pImpl)) {}

CRealizedFont::~CRealizedFont() = default;

CRealizedFont::Impl::~Impl()
{
    // FT_Done_Size changes the face's own list of sizes, which other fonts on the same face may be
    // using. This body runs before the members are destroyed, so the face is still there.
    if (size && face.pFace) {
        std::lock_guard<std::mutex> lock(face.pFace->GetMutex());
        FT_Done_Size(size);
    }
}

const std::string& CRealizedFont::GetFamilyName() const { return m_pImpl->strFamily; }
const std::string& CRealizedFont::GetFilePath() const { return m_pImpl->strPath; }

UINT CRealizedFont::DecodeChar(const WCHAR* pch, int nCount, int& nUnits)
{
    // Empty input reports 0 units, so a loop that steps by nUnits must test its own end, as
    // GetTextExtent does.
    nUnits = nCount > 0 ? 1 : 0;
    if (nCount <= 0)
        return 0;
    const UINT c0 = pch[0];
    if (c0 >= 0xD800 && c0 <= 0xDBFF && nCount >= 2) {
        const UINT c1 = pch[1];
        if (c1 >= 0xDC00 && c1 <= 0xDFFF) {
            nUnits = 2;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            return 0x10000 + ((c0 - 0xD800) << 10) + (c1 - 0xDC00);
        }
    }
    return c0;
}

// Finds or fills the entry of a character; the caller must hold the font's mutex. The basic plane
// is kept in pages of 256 made on demand, so U+20AC is cell 0xAC of page 0x20.
const GlyphEntry& CRealizedFont::Impl::Entry(UINT ch) const
{
    if (ch < 0x10000) {
        auto& pPage = pages[ch >> 8];
        if (!pPage)
            pPage = std::make_unique<std::array<GlyphEntry, 256>>();
        GlyphEntry& entry = (*pPage)[ch & 0xFF];
        if (!entry.bLoaded)
            LoadEntry(ch, entry);
        return entry;
    }
    // Values beyond Unicode share the entry of U+FFFD. That lies in the basic plane, so the
    // recursion ends after one step.
    if (ch > fontglyph_detail::kLastCodePoint)
        return Entry(fontglyph_detail::kReplacementChar);
    GlyphEntry& entry = astral[ch];
    if (!entry.bLoaded)
        LoadEntry(ch, entry);
    return entry;
}

// Resolves nSource - 1 to a font. With three links and two large fonts, 0 to 2 are links, 3 and 4
// large fonts, and 5 gives null.
const CRealizedFont* CRealizedFont::Impl::Link(size_t nIndex) const
{
    if (nIndex >= arrLinks.size())
        return nIndex - arrLinks.size() < arrLargeFonts.size() ? arrLargeFonts[nIndex - arrLinks.size()].get() : nullptr;
    if (!arrLinkTried[nIndex]) {
        // Marked before the attempt, so a family that cannot be realised is not tried again for
        // each missing glyph.
        arrLinkTried[nIndex] = true;
        LOGFONTW lf = logFont;
        const std::u16string strFamily = FontUtf8ToUtf16(face.arrLinkFamilies[nIndex]);
        std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
        // Copies at most LF_FACESIZE - 1 units, leaving the last zero as the terminator.
        std::copy_n(strFamily.begin(), std::min<size_t>(strFamily.size(), LF_FACESIZE - 1), lf.lfFaceName);
        // A negative height asks for an em height, which gives the link this font's em even when
        // the request was for a cell height.
        lf.lfHeight = -std::max(1, metrics.nEm);
        lf.lfWidth = 0;
        lf.lfCharSet = DEFAULT_CHARSET;
        // Without links of its own, a linked font cannot lead back here, so the search is one step
        // deep and the mutexes cannot be taken in a circle.
        arrLinks[nIndex] = pEngine->RealizeInternal(lf, nDpiX, nDpiY, /*bAllowLinks=*/false);
    }
    return arrLinks[nIndex].get();
}

// Finds or realises a display font by family and em. Each one used, including one needed only for
// measuring, stays in arrLargeFonts.
const CRealizedFont* CRealizedFont::Impl::LargeOperatorFont(const char* pszFamily, int nEm) const
{
    for (const RealizedFontPtr& pFont : arrLargeFonts)
        if (pFont && pFont->m_pImpl->strFamily == pszFamily && pFont->m_pImpl->metrics.nEm == nEm)
            return pFont.get();
    // nSource is a byte and 0 means the own face, so index 254, stored as 255, is the last that
    // fits.
    if (arrLinks.size() + arrLargeFonts.size() >= fontglyph_detail::kMaxSources)
        return nullptr;
    LOGFONTW lf = logFont;
    const std::u16string strFamily = FontUtf8ToUtf16(pszFamily);
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    std::copy_n(strFamily.begin(), std::min<size_t>(strFamily.size(), LF_FACESIZE - 1), lf.lfFaceName);
    lf.lfHeight = -std::max(1, nEm);
    lf.lfWidth = 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    RealizedFontPtr pFont = pEngine->RealizeInternal(lf, nDpiX, nDpiY, /*bAllowLinks=*/false);
    // Another family standing in for a missing display face has no large glyphs to give.
    if (!pFont || pFont->m_pImpl->strFamily != pszFamily)
        return nullptr;
    // Appending leaves the indexes already stored in loaded entries valid.
    arrLargeFonts.push_back(pFont);
    return pFont.get();
}

// Replaces an operator by a larger drawing fitted to the line. On false the entry is untouched by
// this method and LoadEntry goes on with the ordinary search.
bool CRealizedFont::Impl::LoadLargeOperator(UINT nMapped, GlyphEntry& entry) const
{
    using namespace fontglyph_detail;
    const LargeOperatorForm* pForm = FindLargeOperatorForm(nMapped);
    // Heights are relative to the baseline, negative above it. With ascent 20, descent 5 and
    // internal leading 4 left out, the box starts at -16 and the line is 21 high.
    const int nBoxTop = -metrics.tm.tmAscent + (pForm != nullptr && pForm->bBelowLeading ? metrics.tm.tmInternalLeading : 0);
    const int nLine = metrics.tm.tmDescent - nBoxTop;
    // Turned text is left to the ordinary path, because nShiftY can move a glyph only straight up
    // or down the device.
    if (pForm == nullptr || nLine <= 0 || logFont.lfEscapement != 0 || logFont.lfOrientation != 0)
        return false;
    const char* pszFamily = pForm->pszFamily;
    // Measured at this font's em first, then drawn at the em whose ink fills the line.
    const CRealizedFont* pFirst = LargeOperatorFont(pszFamily, metrics.nEm);
    const int nFirstInk = pFirst != nullptr ? pFirst->GetGlyphMask(nMapped, GlyphMaskKind::Grey).m_nHeight : 0;
    if (nFirstInk <= 0)
        return false;
    // Ink height grows in proportion to the em: at em 16 with 14 rows of ink, a line of 21 and a
    // fill of 1 give em 24.
    const int nEm = static_cast<int>(std::lround(double(metrics.nEm) * nLine * pForm->fFill / nFirstInk));
    const CRealizedFont* pLarge = LargeOperatorFont(pszFamily, std::max(1, nEm));
    if (pLarge == nullptr)
        return false;
    const GlyphMask& mask = pLarge->GetGlyphMask(nMapped, GlyphMaskKind::Grey);
    {
        // The mask is fetched before this lock, since GetGlyphMask takes the same mutex and it is
        // not recursive.
        std::lock_guard<std::mutex> lock(pLarge->m_pImpl->mutex);
        const GlyphEntry& large = pLarge->m_pImpl->Entry(nMapped);
        if (!large.bPresent || mask.IsEmpty())
            return false;
        // Takes the advance and ABC widths of the large glyph too, so that text is spaced for what
        // is drawn.
        entry = large;
    }
    // fAbove is the share of the spare rows placed on top: 17 rows in a line of 21 with 0.5 start
    // 2 rows down, at -14. If the mask's own top is -15, the shift is 1.
    const int nTop = nBoxTop + static_cast<int>(std::lround((nLine - mask.m_nHeight) * pForm->fAbove));
    entry.nShiftY = nTop - mask.m_nTop;
    size_t nIndex = 0;
    while (nIndex < arrLargeFonts.size() && arrLargeFonts[nIndex].get() != pLarge)
        ++nIndex;
    entry.nSource = static_cast<BYTE>(arrLinks.size() + nIndex + 1);
    entry.bLoaded = true;
    return true;
}

// Tries the large operator, then the own face, then the links in order, and last settles for the
// own face's glyph 0. The font's mutex is held throughout.
void CRealizedFont::Impl::LoadEntry(UINT ch, GlyphEntry& entry) const
{
    entry.bLoaded = true;
    const UINT nMapped = MapFaceCode(face.codeMap, ch);
    entry.nMapped = nMapped;
    if (face.bLargeOperators && bAllowLinks && LoadLargeOperator(nMapped, entry))
        return;
    const UINT nGlyph = face.pFace ? face.pFace->GetGlyphIndex(nMapped) : 0;
    // Control characters are not looked for in the links; they stay with this face.
    if (nGlyph == 0 && ch >= fontglyph_detail::kFirstPrintable && bAllowLinks) {
        for (size_t i = 0; i < arrLinks.size(); ++i) {
            const CRealizedFont* pLink = Link(i);
            if (!pLink)
                continue;
            // Taken while this font's mutex is held; Entry must not run on the link without it.
            std::lock_guard<std::mutex> lock(pLink->m_pImpl->mutex);
            const GlyphEntry& linked = pLink->m_pImpl->Entry(nMapped);
            if (!linked.bPresent)
                continue;
            entry = linked;
            entry.nSource = static_cast<BYTE>(i + 1);
            entry.bLoaded = true;
            return;
        }
    }
    entry.nGlyph = nGlyph;
    // A character found nowhere is not present, yet it is still measured below, which gives it the
    // width of the default glyph.
    entry.bPresent = nGlyph != 0;
    entry.nSource = 0;
    MeasureGlyph(entry);
}

// Leaves the glyph in the face's slot, where it lasts only until the next load. The caller must
// hold the face's mutex until it has finished reading.
bool CRealizedFont::Impl::LoadScaledGlyph(UINT nGlyph, bool bAliased, const FT_Matrix* pMatrix) const
{
    FT_Face ftFace = face.pFace->GetFace();
    // Fonts of different sizes can share the face, so the size has to be activated before each
    // load.
    FT_Activate_Size(size);
    const FT_Int32 nFlags = FT_LOAD_NO_BITMAP | (bAliased ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    pEngine->m_nGlyphLoads.fetch_add(1, std::memory_order_relaxed);
    if (FT_Load_Glyph(ftFace, nGlyph, nFlags) != 0)
        return false;
    FT_GlyphSlot slot = ftFace->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return true;
    if (metrics.nBoldStrength26 > 0) {
        // Thickens sideways only; heights stay as hinted.
        FT_Outline_EmboldenXY(&slot->outline, metrics.nBoldStrength26, 0);
        FT_Outline_Translate(&slot->outline, metrics.nBoldStrength26 / 2, 0);
    }
    // Applied after the thickening, so that bold strokes grow along the glyph's own horizontal,
    // not the device's.
    if (pMatrix)
        FT_Outline_Transform(&slot->outline, pMatrix);
    return true;
}

void CRealizedFont::Impl::MeasureGlyph(GlyphEntry& entry) const
{
    if (!face.pFace || !size)
        return;
    std::lock_guard<std::mutex> lock(face.pFace->GetMutex());
    // Uses grey hinting for either mask kind, and the slant but not glyphMatrix, so advances run
    // along the baseline and do not depend on how the mask is drawn.
    if (!LoadScaledGlyph(entry.nGlyph, false, face.bSynthItalic ? &obliqueMatrix : nullptr))
        return;
    FT_GlyphSlot slot = face.pFace->GetFace()->glyph;
    // Adding 32 before the shift rounds to the nearest pixel: 610 is 9.53 pixels and gives 10.
    entry.nAdvance = static_cast<int>((slot->advance.x + 32) >> 6) + metrics.nBoldExtraAdvance;
    // This advance is the unhinted one, in 16.16 fixed point, so the float widths may add up to a
    // little more or less than the integer ones.
    const float fAdvance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f + metrics.nBoldExtraAdvance;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) {
        // A blank glyph has no ink, so its whole advance goes into C and A + B + C still equals
        // the advance.
        entry.nC = entry.nAdvance;
        entry.fC = fAdvance;
        return;
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const int nLeft = fontglyph_detail::FloorPixels(box.xMin);
    const int nRight = fontglyph_detail::CeilPixels(box.xMax);
    entry.nA = nLeft;
    entry.nB = static_cast<UINT>(std::max(0, nRight - nLeft));
    // C may be negative for a glyph that overhangs: ink from -1 to 12 with advance 10 gives A -1,
    // B 13, C -2.
    entry.nC = entry.nAdvance - nLeft - static_cast<int>(entry.nB);
    entry.fA = static_cast<float>(box.xMin) / 64.0f;
    entry.fB = static_cast<float>(box.xMax - box.xMin) / 64.0f;
    entry.fC = fAdvance - entry.fA - entry.fB;
}

int CRealizedFont::GetCharWidth(UINT ch) const
{
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    return m_pImpl->Entry(ch).nAdvance;
}

void CRealizedFont::GetCharWidths(const UINT* pChars, int nCount, int* pWidths) const
{
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    for (int i = 0; i < nCount; ++i)
        pWidths[i] = m_pImpl->Entry(pChars[i]).nAdvance;
}

ABC CRealizedFont::GetCharABCWidths(UINT ch) const
{
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    const GlyphEntry& entry = m_pImpl->Entry(ch);
    return ABC{entry.nA, entry.nB, entry.nC};
}

ABCFLOAT CRealizedFont::GetCharABCWidthsFloat(UINT ch) const
{
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    const GlyphEntry& entry = m_pImpl->Entry(ch);
    return ABCFLOAT{entry.fA, entry.fB, entry.fC};
}

// Also true when the glyph comes from a linked or large-operator font, since the entry is copied
// with its bPresent.
bool CRealizedFont::HasGlyph(UINT ch) const
{
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    return m_pImpl->Entry(ch).bPresent;
}

// Kerning is not added. Empty or null text has width 0 but keeps the cell height.
SIZE CRealizedFont::GetTextExtent(const WCHAR* pch, int nCount) const
{
    SIZE size{0, m_textMetrics.tmHeight};
    if (!pch || nCount <= 0)
        return size;
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    int nAt = 0;
    while (nAt < nCount) {
        int nUnits = 1;
        const UINT ch = DecodeChar(pch + nAt, nCount - nAt, nUnits);
        size.cx += m_pImpl->Entry(ch).nAdvance;
        nAt += nUnits;
    }
    return size;
}

// On any failure the mask stays as passed in, which for GetGlyphMask means empty.
void CRealizedFont::Impl::RenderMask(UINT nGlyph, bool bAliased, GlyphMask& mask) const
{
    if (!face.pFace || !size)
        return;
    std::lock_guard<std::mutex> lock(face.pFace->GetMutex());
    if (!LoadScaledGlyph(nGlyph, bAliased, bTransform ? &glyphMatrix : nullptr))
        return;
    FT_GlyphSlot slot = face.pFace->GetFace()->glyph;
    if (!fontglyph_detail::IsRenderableSize(slot))
        return;
    if (FT_Render_Glyph(slot, bAliased ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return;
    const FT_Bitmap& bitmap = slot->bitmap;
    mask.m_nLeft = slot->bitmap_left;
    // FreeType gives the top as a distance above the baseline, so it is negated for downward y.
    mask.m_nTop = -slot->bitmap_top;
    mask.m_nWidth = static_cast<int>(bitmap.width);
    mask.m_nHeight = static_cast<int>(bitmap.rows);
    mask.m_arrCoverage.assign(static_cast<size_t>(mask.m_nWidth) * mask.m_nHeight, 0);
    for (int y = 0; y < mask.m_nHeight; ++y) {
        // pitch is the signed step between rows and can differ from the width, so rows are
        // addressed one by one.
        const unsigned char* pRow = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        BYTE* pOut = mask.m_arrCoverage.data() + static_cast<size_t>(y) * mask.m_nWidth;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // Eight pixels share a byte, leftmost in the highest bit: x = 10 is bit 0x20 of byte
            // 1.
            for (int x = 0; x < mask.m_nWidth; ++x)
                pOut[x] = (pRow[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(pOut, pRow, static_cast<size_t>(mask.m_nWidth));
        }
    }
}

const GlyphMask& CRealizedFont::GetGlyphMask(UINT ch, GlyphMaskKind kind) const
{
    bool bAliased = kind == GlyphMaskKind::Aliased;
    if (kind == GlyphMaskKind::FromQuality)
        bAliased = !IsAntialiased();
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    // The lowest bit separates the two kinds: U+0041 is stored under 0x82 for grey and 0x83 for
    // aliased.
    const std::uint64_t nKey = (static_cast<std::uint64_t>(ch) << 1) | (bAliased ? 1u : 0u);
    auto it = m_pImpl->masks.find(nKey);
    if (it != m_pImpl->masks.end())
        return *it->second;
    const GlyphEntry& entry = m_pImpl->Entry(ch);
    if (entry.nSource > 0) {
        const CRealizedFont* pLink = m_pImpl->Link(entry.nSource - 1u);
        // Returned straight from the link's cache; this font holds the link, so the reference
        // lives as long as this font.
        if (pLink && entry.nShiftY == 0)
            return pLink->GetGlyphMask(entry.nMapped, bAliased ? GlyphMaskKind::Aliased : GlyphMaskKind::Grey);
        if (pLink) {
            // The link's cached mask may serve other callers, so the shift is made on a copy kept
            // in this font's cache.
            auto pMoved = std::make_unique<GlyphMask>(pLink->GetGlyphMask(entry.nMapped, bAliased ? GlyphMaskKind::Aliased : GlyphMaskKind::Grey));
            pMoved->m_nTop += entry.nShiftY;
            const GlyphMask& moved = *pMoved;
            m_pImpl->masks.emplace(nKey, std::move(pMoved));
            return moved;
        }
    }
    auto pMask = std::make_unique<GlyphMask>();
    m_pImpl->RenderMask(entry.nGlyph, bAliased, *pMask);
    const GlyphMask& mask = *pMask;
    // An empty mask is stored as well, so a glyph that cannot be rendered is not attempted at each
    // draw. The mask sits on the heap, so the reference taken above survives the move.
    m_pImpl->masks.emplace(nKey, std::move(pMask));
    return mask;
}

bool CRealizedFont::GetGlyphOutline(UINT ch, GlyphOutline& outline) const
{
    outline.m_arrVerbs.clear();
    outline.m_arrPoints.clear();
    std::unique_lock<std::mutex> lock(m_pImpl->mutex);
    const GlyphEntry& entry = m_pImpl->Entry(ch);
    if (entry.nSource > 0) {
        const CRealizedFont* pLink = m_pImpl->Link(entry.nSource - 1u);
        // What is needed from the entry is copied before the lock is released, so the link can be
        // asked without holding this font's mutex.
        const UINT nMapped = entry.nMapped;
        const float fShift = static_cast<float>(entry.nShiftY);
        lock.unlock();
        if (!pLink || !pLink->GetGlyphOutline(nMapped, outline))
            return false;
        for (OutlinePoint& pt : outline.m_arrPoints)
            pt.y += fShift;
        return true;
    }
    const Impl& impl = *m_pImpl;
    if (!impl.face.pFace || !impl.size)
        return false;
    std::lock_guard<std::mutex> faceLock(impl.face.pFace->GetMutex());
    if (!impl.LoadScaledGlyph(entry.nGlyph, false, impl.bTransform ? &impl.glyphMatrix : nullptr))
        return false;
    FT_GlyphSlot slot = impl.face.pFace->GetFace()->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_Outline_Funcs funcs{};
    funcs.move_to = fontglyph_detail::SinkMoveTo;
    funcs.line_to = fontglyph_detail::SinkLineTo;
    funcs.conic_to = fontglyph_detail::SinkConicTo;
    funcs.cubic_to = fontglyph_detail::SinkCubicTo;
    fontglyph_detail::OutlineSink sink{&outline};
    if (FT_Outline_Decompose(&slot->outline, &funcs, &sink) != 0) {
        // A walk that failed midway has left some contours behind; the caller gets an empty
        // outline instead of part of a glyph.
        outline.m_arrVerbs.clear();
        outline.m_arrPoints.clear();
        return false;
    }
    if (sink.bOpen)
        outline.m_arrVerbs.push_back(OutlineVerb::Close);
    return !outline.IsEmpty();
}
