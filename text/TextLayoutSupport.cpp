/*
 * Measures characters for row breaking and keeps the results while a layout pass runs. CRowMeasure
 * turns ink widths and extras into running sums, taking them from the CLayoutPassCache installed
 * on the text, or from the text itself when there is none. CLayoutPassScope installs such a cache
 * and puts the former one back when it ends, so passes can nest. The cache addresses its entries
 * relative to a base that moves down the text, so changes made during a pass must be told to it
 * through Forget or Clear. CSegmentWalker and CTextParaHost are separate lookups over the text's
 * segments and paragraph records.
 */
#include "text/TextLayoutSupport.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "platform/base/String.h"
#include "text/FontInfo.h"
#include "text/MathStyle.h"
#include "text/TextRectObj.h"

namespace text_layout {

// The measuring of long paragraphs goes in steps, so that a row never measures far past its end.
constexpr int kMeasureStep = 64;
constexpr int kNoFontSize = -191;
// Far from zero, so that a kept width of 0 or a negative extra is not taken for an unmeasured
// entry.
constexpr int kUnmeasured = INT_MIN;
// The window of kept advances drops what lies this far behind the asked position, once it
// holds twice as much: the rows before are laid out by then.
constexpr int kPassKeptBehind = 4096;
// The fonts a pass keeps found: texts use a few.
constexpr size_t kPassFontsKept = 16;

// Only the exact spelling matches, case included. The null test must come first, as a string view
// cannot be built from a null pointer.
BOOL IsSymbolFace(LPCWSTR pszFace)
{
    // Asked for every character measured: compared in place, without a copy.
    return pszFace != nullptr && std::u16string_view(pszFace) == u"Symbol";
}

// The half is an integer division: an advance of 15 gives 7.
int HalfEmOfTimes(CFontInfo* pFont)
{
    CFontInfo times;
    times.InitFont(u"Times New Roman", 0, pFont != nullptr ? pFont->GetHeight() : kNoFontSize, 0, 0, 0, 0, 0, 0);
    return times.GetCharWidth(u'M', 0) / 2;
}

// A null parent, or one that is not a text frame, fails the cast and gives FALSE.
BOOL IsAutoWidthOnPage(CDrawableObj* pParent)
{
    const auto* pFrame = dynamic_cast<const CTextRectObj*>(pParent);
    return pFrame != nullptr && (pFrame->GetLayoutFlags() & kFrameAutoWidth) != 0 && pFrame->IsOnPage() ? TRUE : FALSE;
}

CRowMeasure::CRowMeasure(CTextEditObj& text, int nFrom, int nTo) : m_text(text), m_nFrom(nFrom), m_nTo(nTo)
{
    // The leading 0 makes entry k the sum before character k, so the sums are always one longer
    // than the extras and entry k + 1 can be read for each measured character.
    m_arrPrefix.push_back(0);
}

// Goes on from where measuring stopped. With a range of 100 to 300, asking for 170 measures 100 to
// 163, then 164 to 227. It stops at m_nTo, so callers must ask only for positions inside the
// range.
void CRowMeasure::EnsureMeasured(int nPos)
{
    while (m_nFrom + static_cast<int>(m_arrExtra.size()) <= nPos && m_nFrom + static_cast<int>(m_arrExtra.size()) < m_nTo) {
        const int nAt = m_nFrom + static_cast<int>(m_arrExtra.size());
        const int n = std::min(kMeasureStep, m_nTo - nAt);
        std::vector<int> ink(static_cast<size_t>(n));
        std::vector<int> extra(static_cast<size_t>(n));
        if (CLayoutPassCache* pAdvances = m_text.GetLayoutPass())
            pAdvances->GetWidths(nAt, n, ink.data(), extra.data());
        else
            m_text.GetSegmentWidths(nAt, n, ink.data(), extra.data());
        for (int k = 0; k < n; ++k) {
            m_arrPrefix.push_back(m_arrPrefix.back() + ink[static_cast<size_t>(k)] + extra[static_cast<size_t>(k)]);
            m_arrExtra.push_back(extra[static_cast<size_t>(k)]);
        }
    }
}

int CRowMeasure::AdvanceOf(int nPos)
{
    EnsureMeasured(nPos);
    const size_t k = static_cast<size_t>(nPos - m_nFrom);
    return static_cast<int>(m_arrPrefix[k + 1] - m_arrPrefix[k]);
}

int CRowMeasure::LastNonSpace(int nFrom, int nTo)
{
    for (int k = nTo - 1; k >= nFrom; --k) {
        if (!IsSpaceChar(m_text.GetCharAt(k)))
            return k;
    }
    return -1;
}

// With ink widths 10 and 8, extras of 1 each and bearings of 0, the sums are 0, 11, 20 and the
// width is 20 - 0 - 1 = 19.
int CRowMeasure::WidthOf(int nFrom, int nLast)
{
    EnsureMeasured(nLast);
    const size_t a = static_cast<size_t>(nFrom - m_nFrom);
    const size_t b = static_cast<size_t>(nLast - m_nFrom);
    long long nWidth = m_arrPrefix[b + 1] - m_arrPrefix[a] - m_arrExtra[b];
    // A negative bearing is ink that overhangs its advance; subtracting it widens the result.
    nWidth -= static_cast<long long>(RightBearingOf(nLast)) + LeftBearingOf(nFrom);
    return static_cast<int>(std::clamp<long long>(nWidth, 0, 0x7FFFFFFF));
}

CFontInfo* CRowMeasure::FontAt(int nPos)
{
    CLayoutPassCache* pPass = m_text.GetLayoutPass();
    return pPass != nullptr ? pPass->FontAt(nPos) : m_text.GetFontAt(nPos);
}

// Objects and positions without a font keep bearings of zero, so WidthOf takes their advance
// whole.
ABC CRowMeasure::CharABCAt(int nPos)
{
    ABC abc = {0, 0, 0};
    const WCHAR ch = m_text.GetCharAt(nPos);
    if (CFontInfo* pFont = FontAt(nPos); pFont != nullptr && !IsObjectChar(ch))
        pFont->GetCharABC(&abc, ch);
    return abc;
}

int CRowMeasure::LeftBearingOf(int nPos)
{
    if (nPos != m_nLeftBearingAt) {
        m_nLeftBearing = CharABCAt(nPos).abcA;
        m_nLeftBearingAt = nPos;
    }
    return m_nLeftBearing;
}

int CRowMeasure::RightBearingOf(int nPos)
{
    if (nPos != m_nRightBearingAt) {
        m_nRightBearing = CharABCAt(nPos).abcC;
        m_nRightBearingAt = nPos;
    }
    return m_nRightBearing;
}

// Moves k forward while the row up to and including k still fits; the result is exclusive. With
// characters 10 wide, no bearings, a row from 0 and a width of 35, k = 3 would need 40, so the row
// ends at 3 and holds 0 to 2.
int CRowMeasure::CutInside(int nRowStart, int nSegStart, int nSegEnd, int nWidth)
{
    int k = nSegStart;
    while (k < nSegEnd) {
        // Spaces at the end do not count against the width, and a row of spaces alone (-1) is
        // never cut here.
        const int nLast = LastNonSpace(nRowStart, k + 1);
        if (nLast >= 0 && WidthOf(nRowStart, nLast) > nWidth)
            break;
        ++k;
    }
    // Closing punctuation never starts a row: it takes the character before it along.
    if (k < nSegEnd && k - 1 > nRowStart && GetLineBreakClass(m_text.GetCharAt(k)) == kBreakClosing &&
        GetLineBreakClass(m_text.GetCharAt(k - 1)) != kBreakClosing)
        --k;
    // At least one character is taken even when it is too wide; otherwise the row would be empty
    // and the layout would not advance.
    return std::max(k, nRowStart + 1);
}

void CLayoutPassCache::GetWidths(int nPos, int nCount, int* pInk, int* pExtra)
{
    if (nCount <= 0)
        return;
    if (m_arrInk.empty())
        m_nBase = nPos;
    // The base does not move back, so positions before the window are measured directly and not
    // kept.
    if (nPos < m_nBase) {
        m_text.GetSegmentWidths(nPos, nCount, pInk, pExtra);
        return;
    }
    // Must precede the index arithmetic below, as it changes m_nBase.
    Slide(nPos);
    const size_t nNeed = static_cast<size_t>(nPos - m_nBase) + static_cast<size_t>(nCount);
    if (m_arrInk.size() < nNeed) {
        m_arrInk.resize(nNeed, kUnmeasured);
        m_arrExtra.resize(nNeed, kUnmeasured);
    }
    for (int k = 0; k < nCount;) {
        const size_t i = static_cast<size_t>(nPos - m_nBase + k);
        if (m_arrInk[i] != kUnmeasured) {
            pInk[k] = m_arrInk[i];
            pExtra[k] = m_arrExtra[i];
            ++k;
            continue;
        }
        // Neighbouring unmeasured characters go into one call. If of six entries only 2 to 4 are
        // unmeasured, two are copied, three measured together and the last copied.
        int nGap = 1;
        while (k + nGap < nCount && m_arrInk[i + static_cast<size_t>(nGap)] == kUnmeasured)
            ++nGap;
        MeasureGap(nPos + k, nGap);
        // Copied out before the object entries are unmarked below; in the other order the caller
        // would get the marker as a width.
        for (int g = 0; g < nGap; ++g) {
            pInk[k + g] = m_arrInk[i + static_cast<size_t>(g)];
            pExtra[k + g] = m_arrExtra[i + static_cast<size_t>(g)];
        }
        // Objects are not kept: they are measured again when next asked for.
        for (int g = 0; g < nGap; ++g) {
            if (IsObjectChar(m_text.GetCharAt(nPos + k + g)))
                m_arrInk[i + static_cast<size_t>(g)] = kUnmeasured;
        }
        k += nGap;
    }
}

// Writes straight into the window, which must already reach to nPos + nCount.
void CLayoutPassCache::MeasureGap(int nPos, int nCount)
{
    const size_t i = static_cast<size_t>(nPos - m_nBase);
    m_text.GetSegmentWidths(nPos, nCount, m_arrInk.data() + i, m_arrExtra.data() + i);
}

// Drops in large batches, so that the erase is rare. With base 0 and position 10000, 5904 entries
// go and 4096 stay behind the position. The drop is capped at the window's size for a jump past
// its end.
void CLayoutPassCache::Slide(int nPos)
{
    const int nBehind = nPos - m_nBase;
    if (nBehind < 2 * kPassKeptBehind)
        return;
    const size_t nDrop = std::min(static_cast<size_t>(nBehind - kPassKeptBehind), m_arrInk.size());
    m_arrInk.erase(m_arrInk.begin(), m_arrInk.begin() + static_cast<std::ptrdiff_t>(nDrop));
    m_arrExtra.erase(m_arrExtra.begin(), m_arrExtra.begin() + static_cast<std::ptrdiff_t>(nDrop));
    m_nBase += static_cast<int>(nDrop);
}

// Clips the range to the window: with base 100, forgetting 20 from 90 marks entries 0 to 9.
// Marking the ink is enough, as GetWidths tests only that. Entries are not shifted to other
// positions.
void CLayoutPassCache::Forget(int nPos, int nCount)
{
    const long long nFrom = std::max<long long>(static_cast<long long>(nPos) - m_nBase, 0);
    const long long nTo = std::min<long long>(static_cast<long long>(nPos) + nCount - m_nBase,
                                              static_cast<long long>(m_arrInk.size()));
    for (long long i = nFrom; i < nTo; ++i)
        m_arrInk[static_cast<size_t>(i)] = kUnmeasured;
}

CFontInfo* CLayoutPassCache::FontAt(int nPos)
{
    const LONG nIndex = m_text.GetFontList().GetValueAt(nPos);
    for (const auto& [nKnown, pFont] : m_arrFonts) {
        if (nKnown == nIndex)
            return pFont;
    }
    CFontInfo* pFont = m_text.GetFontInfo(nIndex);
    // Once the list is full, further fonts are looked up at each call.
    if (m_arrFonts.size() < kPassFontsKept)
        m_arrFonts.emplace_back(nIndex, pFont);
    return pFont;
}

void CLayoutPassCache::Clear()
{
    m_arrFonts.clear();
    m_arrInk.clear();
    m_arrExtra.clear();
    m_nBase = 0;
    m_nPlainFrom = 0;
    m_nPlainTo = 0;
    m_bPlainEnds = FALSE;
}

// With [100, 180) known and an end at 180, a start of 120 and a limit of 300 give 180 for both
// answers; a limit of 150 gives 150 and no known end.
int CLayoutPassCache::ParagraphScanFrom(int nStart, int nLimit, int* pKnownEnd) const
{
    *pKnownEnd = -1;
    if (nStart < m_nPlainFrom || nStart > m_nPlainTo)
        return nStart;
    if (m_bPlainEnds && m_nPlainTo < nLimit)
        *pKnownEnd = m_nPlainTo;
    return std::min(m_nPlainTo, nLimit);
}

// Only one stretch is kept. With [100, 180) known, a scan from 180 to 250 makes it [100, 250),
// while one from 400 replaces it.
void CLayoutPassCache::NoteParagraphScan(int nStart, int nEnd, BOOL bEndFound)
{
    const BOOL bInside = nStart >= m_nPlainFrom && nStart <= m_nPlainTo;
    if (bInside && !bEndFound && nEnd <= m_nPlainTo)
        return;   // nothing new
    // A scan that goes on from the known stretch widens it.
    if (!bInside)
        m_nPlainFrom = nStart;
    m_nPlainTo = nEnd;
    m_bPlainEnds = bEndFound;
}

CLayoutPassScope::CLayoutPassScope(CTextEditObj& text, CLayoutPassCache*& pSlot)
    : m_cache(text), m_pSlot(pSlot), m_pOuter(pSlot)
{
    // The initializers have already saved the outer pointer, which this overwrites. Scopes on one
    // slot must end in reverse order.
    m_pSlot = &m_cache;
}

CLayoutPassScope::~CLayoutPassScope()
{
    m_pSlot = m_pOuter;
    if (m_pOuter != nullptr)
        m_pOuter->Clear();
}

// The hint's nStart is the sum of the lengths before nIndex, and it is left at the segment found
// for the next call. With lengths 5, 3, 4, position 6 stops at index 1, start 5, and gives 8.
int CSegmentWalker::EndOf(int nPos)
{
    if (m_hint.nIndex > m_arrSegments.size())
        m_hint = SEGMENTHINT{};
    // A hint past the position walks back to it.
    while (m_hint.nStart > nPos && m_hint.nIndex > 0) {
        --m_hint.nIndex;
        m_hint.nStart -= m_arrSegments[m_hint.nIndex];
    }
    // Still past the position at index 0: the hint does not fit these segments, so the walk starts
    // over.
    if (m_hint.nStart > nPos)
        m_hint = SEGMENTHINT{};
    while (m_hint.nIndex < m_arrSegments.size() && m_hint.nStart + m_arrSegments[m_hint.nIndex] <= nPos) {
        m_hint.nStart += m_arrSegments[m_hint.nIndex];
        ++m_hint.nIndex;
    }
    // Past the last segment the answer is one beyond the position, so a caller stepping by it
    // still advances.
    if (m_hint.nIndex >= m_arrSegments.size())
        return nPos + 1;
    return m_hint.nStart + m_arrSegments[m_hint.nIndex];
}

} // namespace text_layout

int CTextParaHost::GetParaCount() const
{
    return m_pText->GetParagraphList().GetCount();
}

// Walks from the head on each call, so the cost grows with the index. An index past the end gives
// null.
CParaInfo* CTextParaHost::GetParaAt(int nIndex) const
{
    IObNode* pNode = m_pText->GetParagraphList().GetHeadNode();
    for (int i = 0; pNode != nullptr && i < nIndex; ++i)
        pNode = pNode->pNext;
    return pNode != nullptr ? dynamic_cast<CParaInfo*>(pNode->pObject) : nullptr;
}
