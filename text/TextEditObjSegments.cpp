// Break segments of editable texts and the widths and metrics of their characters.

#include "text/TextEditObj.h"

#include <algorithm>
#include <vector>

#include "framework/ILongArray.h"
#include "framework/IObArray.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"
#include "text/MathStyle.h"
#include "text/ParaInfo.h"
#include "text/TextMessages.h"
#include "text/TextLayoutSupport.h"

// ---- break segments

int CTextEditObj::WordLength(int nPos) const
{
    // The answer is 0 only at or past the end of the text; at a valid position it is at least 1.
    const int nLength = GetLength();
    if (nPos >= nLength)
        return 0;
    // Opening characters stay with what follows, so a line cannot break between a bracket and its
    // word. If the text ends with them, they form a segment alone.
    int i = nPos;
    while (i < nLength && GetLineBreakClass(m_text.GetAt(i)) == kBreakOpening)
        ++i;
    if (i >= nLength)
        return i - nPos;
    const int nClass = GetLineBreakClass(m_text.GetAt(i));
    BOOL bAppendClosing = TRUE;
    switch (nClass) {
    case kBreakSpace:
        // Returns at once, so closing characters after spaces start a segment of their own.
        while (i < nLength && GetLineBreakClass(m_text.GetAt(i)) == kBreakSpace)
            ++i;
        return i - nPos;
    // A control character ends its segment: nothing after it is joined on, not even closing
    // characters.
    case kBreakControl:
        ++i;
        bAppendClosing = FALSE;
        break;
    // This class differs from kBreakIdeograph, so the loop takes nothing when it starts on one.
    // Such a position is left to the closing loop and the minimum of 1 at the end.
    case 4:
    case kBreakIdeograph:
        while (i < nLength && GetLineBreakClass(m_text.GetAt(i)) == kBreakIdeograph)
            ++i;
        break;
    case kBreakDigit:
    case kBreakHyphen: {
        const int nFirst = i;
        // A hyphen counts only as the first character, as a sign. With the hyphen in class
        // kBreakHyphen, "-1,234.50" is one segment of 9, while "3-4" splits into "3" and "-4".
        while (i < nLength) {
            const WCHAR ch = m_text.GetAt(i);
            const BOOL bNumberChar = GetLineBreakClass(ch) == kBreakDigit || ch == u'.' || ch == u',' ||
                                     (i == nFirst && ch == u'-');
            if (!bNumberChar)
                break;
            ++i;
        }
        // A hyphen alone ends its segment like a hyphen inside a word.
        if (i == nFirst + 1 && m_text.GetAt(nFirst) == u'-')
            bAppendClosing = FALSE;
        break;
    }
    case kBreakLetter:
        while (i < nLength && GetLineBreakClass(m_text.GetAt(i)) == kBreakLetter)
            ++i;
        // The hyphen stays with the word before it and allows a break after it: "well-known" gives
        // "well-" and "known", 5 characters each.
        if (i < nLength && m_text.GetAt(i) == u'-') {
            ++i;
            bAppendClosing = FALSE;
        }
        break;
    default:
        ++i;
        break;
    }
    // Closing characters join the segment before them, so that a line does not begin with one:
    // "(word)" is a single segment of 6.
    if (bAppendClosing) {
        while (i < nLength && GetLineBreakClass(m_text.GetAt(i)) == kBreakClosing)
            ++i;
    }
    // Some cases above can leave i at nPos. The minimum of 1 keeps a caller that steps by this
    // length moving.
    return std::max(i - nPos, 1);
}

void CTextEditObj::RebuildWordSegments()
{
    m_arrSegments.clear();
    m_segmentHint = SEGMENTHINT{};
    // With the list empty, an insertion of the full length makes the incremental path cut the
    // whole text.
    UpdateWordSegments(0, 0, GetLength());
}

// Must run after m_text has changed, since the words are measured in the new text while
// m_arrSegments still describes the old one. Take "ab cd", cut as 2, 1, 2, with "x" inserted at 1:
// the first two segments are dropped, 3 + 1 = 4 characters are cut again as 3 and 1, and the list
// becomes 3, 1, 2.
void CTextEditObj::UpdateWordSegments(int nPos, int nRemoved, int nInserted)
{
    // Find the first segment whose end reaches the edit point, from the last lookup when it
    // lies before the edit: the segments before it are the same.
    const bool bHintBefore = m_segmentHint.nStart < nPos && m_segmentHint.nIndex <= m_arrSegments.size();
    size_t nFirst = bHintBefore ? m_segmentHint.nIndex : 0;
    int nFirstStart = bHintBefore ? m_segmentHint.nStart : 0;
    m_segmentHint = SEGMENTHINT{};
    // The comparison is strict, so a segment that ends exactly at the edit is cut again too.
    // Typing "c" after "ab" must lengthen that word, not start a new one.
    while (nFirst < m_arrSegments.size() && nFirstStart + m_arrSegments[nFirst] < nPos) {
        nFirstStart += m_arrSegments[nFirst];
        ++nFirst;
    }
    size_t nLast = nFirst;
    int nDropped = 0;
    if (nRemoved == 0) {
        // That segment and the one after it.
        for (; nLast < m_arrSegments.size() && nLast < nFirst + 2; ++nLast)
            nDropped += m_arrSegments[nLast];
    } else {
        // Goes on until the dropped stretch reaches beyond the removed text, so that the words on
        // both sides can merge. Removing the space from 2, 1, 2 drops all 5 characters, and the 4
        // left over become one segment.
        while (nLast < m_arrSegments.size()) {
            nDropped += m_arrSegments[nLast];
            ++nLast;
            if (nFirstStart + nDropped > nPos + nRemoved)
                break;
        }
    }
    m_arrSegments.erase(m_arrSegments.begin() + static_cast<std::ptrdiff_t>(nFirst),
                        m_arrSegments.begin() + static_cast<std::ptrdiff_t>(nLast));
    // The characters to cut again: what was dropped, corrected by the edit, and kept between 0 and
    // the rest of the text.
    int nLeft = std::max(nDropped - nRemoved + nInserted, 0);
    nLeft = std::min(nLeft, GetLength() - nFirstStart);
    std::vector<WORD> arrNew;
    int nAt = nFirstStart;
    while (nLeft > 0) {
        // A word may run on into the segments that were kept. Cutting it at nLeft keeps the sum of
        // the lengths equal to the text they cover.
        int n = std::min(WordLength(nAt), nLeft);
        n = std::max(n, 1);
        // Lengths are stored as WORDs, so a longer word is split into full pieces. The loop stops
        // while n is at least 1, so the last piece is not empty.
        while (n > kMaxSegmentLength) {
            arrNew.push_back(static_cast<WORD>(kMaxSegmentLength));
            n -= kMaxSegmentLength;
            nAt += kMaxSegmentLength;
            nLeft -= kMaxSegmentLength;
        }
        arrNew.push_back(static_cast<WORD>(n));
        nAt += n;
        nLeft -= n;
    }
    m_arrSegments.insert(m_arrSegments.begin() + static_cast<std::ptrdiff_t>(nFirst), arrNew.begin(), arrNew.end());
    // Row breaking after the edit starts near it.
    m_segmentHint = SEGMENTHINT{nFirst, nFirstStart};
}

// ---- widths

namespace text_segments {

// The font records a measuring walk asks for: those of the run at hand and of the next one,
// each looked up in the document once while the walk stays on them.
class CRunFonts {
public:
    // Holds a reference to the text and bare font pointers, so it is meant to live no longer than
    // one measuring walk.
    explicit CRunFonts(CTextEditObj& text) : m_text(text) {}
    CFontInfo* Get(LONG nIndex) { return Find(nIndex).pFont; }
    // Whether the run's font is the symbol face, asked once per font.
    BOOL IsSymbol(LONG nIndex) { return Find(nIndex).bSymbol; }

private:
    struct ENTRY {
        // Tells an unused entry from one that holds font index 0.
        bool bSet = false;
        LONG nIndex = 0;
        CFontInfo* pFont = nullptr;
        BOOL bSymbol = FALSE;
    };
    ENTRY& Find(LONG nIndex)
    {
        for (ENTRY& entry : m_entries) {
            if (entry.bSet && entry.nIndex == nIndex)
                return entry;
        }
        ENTRY& entry = m_entries[m_nNext];
        // The two entries are replaced in turn, so the one filled before this lookup survives it.
        // At a run border the current font and the next one can therefore both stay cached.
        m_nNext = 1 - m_nNext;
        CFontInfo* pFont = m_text.GetFontInfo(nIndex);
        // A font that is not found is stored as null too, which saves asking for it again.
        entry = ENTRY{true, nIndex, pFont, pFont != nullptr && text_layout::IsSymbolFace(pFont->GetFaceName())};
        return entry;
    }
    CTextEditObj& m_text;
    ENTRY m_entries[2];
    int m_nNext = 0;
};

// The font index of each position of a measured stretch, from the font runs that cover it,
// taken once; positions outside the stretch are asked of the list.
class CFontRunCursor {
public:
    CFontRunCursor(CILongList& list, int nPos, int nCount) : m_list(list), m_nFirst(nPos), m_nEnd(nPos + nCount)
    {
        if (nCount > 0 && list.GetRuns(nPos, nCount, &m_runs) > 0)
            return;
        // Without runs the stretch becomes empty, and At asks the list for each position.
        m_nEnd = m_nFirst;
    }
    LONG At(int nPos)
    {
        if (nPos < m_nFirst || nPos >= m_nEnd)
            return m_list.GetValueAt(nPos);
        // A forward walk stays in the same run or enters the next one, so the search below is
        // needed only for larger jumps or steps back.
        if (!Holds(m_nRun, nPos)) {
            if (Holds(m_nRun + 1, nPos)) {
                ++m_nRun;
            } else {
                const ILongRun* pBegin = m_runs.GetData();
                // Finds the first run that starts after nPos and takes the one before it. With
                // runs starting at 0, 5 and 9, position 7 finds index 2 and so uses run 1. This
                // needs the runs sorted by start, with the first starting no later than nPos.
                const ILongRun* pFound = std::upper_bound(pBegin, pBegin + m_runs.GetSize(), nPos,
                                                          [](int n, const ILongRun& run) { return n < run.nStart; });
                m_nRun = static_cast<int>(pFound - pBegin) - 1;
            }
        }
        return m_runs[m_nRun].nValue;
    }

private:
    BOOL Holds(int nRun, int nPos) const
    {
        // The last run has no successor to bound it; At has already ruled out positions past the
        // stretch.
        return nRun >= 0 && nRun < m_runs.GetSize() && m_runs[nRun].nStart <= nPos &&
               (nRun + 1 == m_runs.GetSize() || nPos < m_runs[nRun + 1].nStart);
    }

    CILongList& m_list;
    CILongArray m_runs;
    int m_nFirst;
    int m_nEnd;
    int m_nRun = 0;
};

} // namespace text_segments

// Fills nCount widths, and the whole stretch must lie inside the text. A width depends on the
// characters on either side as well as the font, so an edit can also change the widths of its
// neighbours.
void CTextEditObj::GetCharWidths(int nPos, int nCount, int* pWidths)
{
    const int nLength = GetLength();
    text_segments::CRunFonts fonts(*this);
    // The stretch and the character after it, which each measures against.
    text_segments::CFontRunCursor runs(m_listFont, nPos, std::min(nCount + 1, nLength - nPos));
    for (int k = 0; k < nCount; ++k) {
        const int i = nPos + k;
        const WCHAR ch = m_text.GetAt(i);
        const LONG nFontIndex = runs.At(i);
        CFontInfo* pFont = fonts.Get(nFontIndex);
        int w = 0;
        // An embedded object is as wide as its bounds, and a mark without an object has width 0.
        // The difference is taken in 64 bits and then limited to the int range.
        if (text_layout::IsObjectChar(ch)) {
            if (CDrawableObj* pObject = GetObjectAt(i))
                w = SaturatedInt(std::int64_t(pObject->GetBoundsRect().right) - pObject->GetBoundsRect().left);
        } else if (pFont != nullptr) {
            w = pFont->GetCharWidth(ch, i + 1 < nLength ? m_text.GetAt(i + 1) : 0);
        }
        // Leading spaces of a font run that starts a line of thought count twice.
        if (ch == u' ' && pFont != nullptr) {
            // Walks back over spaces of the same font, so each space of a leading group reaches
            // the same start and is doubled alike. Past position 0 this also needs a font change
            // at that start, with a paragraph end or a wide character before it.
            int j = i;
            while (j > 0 && m_text.GetAt(j - 1) == u' ' && runs.At(j - 1) == nFontIndex)
                --j;
            const BOOL bRunStart = j == 0 || runs.At(j - 1) != nFontIndex;
            if (bRunStart && (j == 0 || text_layout::IsParagraphEnd(m_text.GetAt(j - 1)) ||
                              text_layout::IsWideChar(m_text.GetAt(j - 1))))
                w *= 2;
        }
        // The last character of the text gets none of these additions, because they depend on the
        // character after it.
        if (i + 1 < nLength && pFont != nullptr && !text_layout::IsObjectChar(ch)) {
            const WCHAR chNext = m_text.GetAt(i + 1);
            if (fonts.IsSymbol(nFontIndex))
                w += w / 11;
            const BOOL bPrevWide = i > 0 && text_layout::IsWideChar(m_text.GetAt(i - 1));
            // Adds a quarter of the line height where Latin meets wide text, 5 for a height of 20.
            // It is added once, even with wide characters on both sides.
            if (text_layout::IsLatinLetterOrDigit(ch) && (bPrevWide || text_layout::IsWideChar(chNext)))
                w += pFont->GetLineHeight() / 4;
            double dBefore = 0;
            double dAfter = 0;
            CFontInfo* pNextFont = fonts.Get(runs.At(i + 1));
            // The gap between two characters is added to the left one. The space before the next
            // character wins, and the current character's space after counts only when the next
            // has no entry, so the two are not added together.
            if (pNextFont != nullptr && GetMathCharSpacing(pNextFont, chNext, &dBefore, &dAfter)) {
                double dCurBefore = 0;
                double dCurAfter = 0;
                const BOOL bCurrentInTable = GetMathCharSpacing(pFont, ch, &dCurBefore, &dCurAfter);
                // The factor is scaled by the current font if the current character has an entry
                // as well, otherwise by the next character's font.
                w += static_cast<int>(dBefore * (bCurrentInTable ? pFont : pNextFont)->GetLineHeight());
            } else if (GetMathCharSpacing(pFont, ch, &dBefore, &dAfter)) {
                w += static_cast<int>(dAfter * pFont->GetLineHeight());
            }
        }
        pWidths[k] = w;
    }
}

int CTextEditObj::GetSegmentWidths(int nPos, int nCount, int* pWidths, int* pExtra)
{
    if (nCount <= 0)
        return 0;
    GetCharWidths(nPos, nCount, pWidths);
    for (int k = 0; k < nCount; ++k) {
        const WCHAR ch = m_text.GetAt(nPos + k);
        pExtra[k] = m_listSpacing.GetValueAt(nPos + k);
        // A space hands its whole width to pExtra, so the sum of both arrays is unchanged: width 6
        // with spacing 1 becomes 0 and 7.
        if (text_layout::IsSpaceChar(ch)) {
            pExtra[k] += pWidths[k];
            pWidths[k] = 0;
        }
    }
    // The return value is the first character's A space, the gap to the left of its glyph. It
    // stays 0 for an embedded object or a missing font.
    ABC abc = {0, 0, 0};
    if (CFontInfo* pFont = GetFontAt(nPos); pFont != nullptr && !text_layout::IsObjectChar(m_text.GetAt(nPos)))
        pFont->GetCharABC(&abc, m_text.GetAt(nPos));
    return abc.abcA;
}

// Fraction-like formulas on a baseline row sit on the math axis of the text before their run
// of placeholders: the text answers 1296 for the run's first object.
BOOL CTextEditObj::GetFormulaAxisMetrics(CDrawableObj* pObject, int nPos, LONG* pHeight, LONG* pAscent)
{
    const WORD wType = pObject->GetTypeId();
    const BOOL bAdjusted = wType == kTypeFormulaFraction || wType == kTypeFormulaFractionAlt ||
                           (wType >= kTypeFormulaStackFirst && wType <= kTypeFormulaStackLast);
    // Types that need no adjustment get a null paragraph, so one test covers both cases. On FALSE
    // the outputs are not written, and callers must not use them.
    CParaInfo* pPara = bAdjusted ? GetParaOfPosition(nPos) : nullptr;
    if (pPara == nullptr || pPara->GetVerticalAlignment() != kVerticalAlignBaseline)
        return FALSE;
    int nFirst = nPos;
    // Adjacent objects share the metrics found at the first of them: with objects at 5, 6 and 7,
    // position 7 steps back to 5.
    while (nFirst > 0 && m_text.GetAt(nFirst - 1) == kObjectMark && GetObjectAt(nFirst - 1) != nullptr)
        --nFirst;
    LONG values[3] = {0, 0, 0};
    SendObjectMessage(kMsgMetricsBeforeObject, reinterpret_cast<WPARAM>(GetObjectAt(nFirst)),
                      reinterpret_cast<LPARAM>(values));
    *pHeight = values[0];
    *pAscent = values[1];
    return TRUE;
}

int CTextEditObj::FormulaAscentAdjustment(CDrawableObj* pObject, int nPos)
{
    LONG v = 0;
    LONG u = 0;
    if (!GetFormulaAxisMetrics(pObject, nPos, &v, &u))
        return 0;
    // The ascent less six tenths of the height: height 100 and ascent 80 give 50 + 80 - 10 - 100 =
    // 20.
    return SaturatedInt(std::int64_t(v) / 2 + u - std::int64_t(v) / 10 - v);
}

int CTextEditObj::FormulaBaselineShift(CDrawableObj* pObject, int nPos)
{
    LONG h = 0;
    LONG a = 0;
    if (!GetFormulaAxisMetrics(pObject, nPos, &h, &a))
        return 0;
    // The counterpart of FormulaAscentAdjustment with the sign turned: height 100 and ascent 80
    // give 10 + 50 - 80 = -20. An odd height can make the two differ by 1, since the half is cut
    // down.
    return SaturatedInt(std::int64_t(h) / 10 + std::int64_t(h) / 2 - a);
}

// The three results are separate maxima over the row's fonts and objects, so the height need not
// equal ascent plus descent.
void CTextEditObj::MeasureRow(int nPos, int nCount, int* pHeight, int* pAscent, int* pDescent)
{
    int nHeight = 0;
    int nAscent = 0;
    int nDescent = 0;
    CILongArray runs;
    // An empty row still asks for one position, so it takes its height from the font there.
    const int nRuns = m_listFont.GetRuns(nPos, std::max(nCount, 1), &runs);
    for (int r = 0; r < nRuns; ++r) {
        CFontInfo* pFont = GetFontInfo(runs[r].nValue);
        if (pFont == nullptr)
            continue;
        // Realized before its line height, ascent and descent are read.
        pFont->Realize();
        const int nLine = pFont->GetLineHeight();
        int h = nLine;
        int a = pFont->GetAscent();
        int d = pFont->GetDescent();
        // Marks need room of a sixth of the line height each, below or above the text. With a line
        // height of 24 and both marks, the height becomes 32, and ascent and descent grow by 4
        // each.
        if (pFont->HasUnderMark()) {
            h += nLine / 6;
            d += nLine / 6;
        }
        if (pFont->GetOverMark() != 0) {
            h += nLine / 6;
            a += nLine / 6;
        }
        nHeight = std::max(nHeight, h);
        nAscent = std::max(nAscent, a);
        nDescent = std::max(nDescent, d);
    }
    // The loop header only limits pNode to this block, and the break makes it a single pass.
    // Stopping at the first node past the row relies on the list being ordered by position.
    for (IObNode* pNode = nullptr; m_listObjects.FindNodeAtOrAfter(nPos, &pNode), pNode != nullptr;) {
        for (; pNode != nullptr && pNode->nIndex < nPos + nCount; pNode = pNode->pNext) {
            auto* pObject = dynamic_cast<CDrawableObj*>(pNode->pObject);
            if (pObject == nullptr)
                continue;
            // Stored bounds may lie far apart: measure wide and keep the row in range.
            const RECT& rc = pObject->GetBoundsRect();
            const int h = SaturatedInt(std::int64_t(rc.bottom) - rc.top);
            // The ascent is the part above the object's baseline, plus the shift for formulas.
            // Height 30 with offset 10 gives ascent 20 and descent 10; an adjustment of 20 makes
            // them 40 and -10, and the maximum then ignores the negative descent.
            const int a = SaturatedInt(std::int64_t(h) - pObject->GetBaselineOffset() +
                                       FormulaAscentAdjustment(pObject, pNode->nIndex));
            nHeight = std::max(nHeight, h);
            nAscent = std::max(nAscent, a);
            nDescent = std::max(nDescent, SaturatedInt(std::int64_t(h) - a));
        }
        break;
    }
    *pHeight = nHeight;
    *pAscent = nAscent;
    *pDescent = nDescent;
}
