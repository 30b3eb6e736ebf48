#pragma once
// Pieces the layout, geometry and drawing of editable texts share: the paragraph list as the
// bullets see it, lazily measured widths of a stretch of characters, and segment lookups.

#include <utility>
#include <vector>

#include "text/ParaInfo.h"
#include "text/TextEditObj.h"

class CDrawableObj;
class CFontInfo;

// The paragraph records of one text, in order, for bullet numbering and drawing.
class CTextParaHost : public CParaListHost {
public:
    explicit CTextParaHost(CTextEditObj* pText) : m_pText(pText) {}
    WORD GetTextTypeId() const override { return m_pText->GetTypeId(); }
    int GetParaCount() const override;
    CParaInfo* GetParaAt(int nIndex) const override;

private:
    CTextEditObj* m_pText;
};

namespace text_layout {

BOOL IsWideChar(WCHAR ch);
BOOL IsParagraphEnd(WCHAR ch);
BOOL IsObjectChar(WCHAR ch);
BOOL IsSpaceChar(WCHAR ch);
BOOL IsLatinLetterOrDigit(WCHAR ch);
BOOL IsSymbolFace(LPCWSTR pszFace);
int FirstLineOffset(const CParaInfo* pPara);
int ContinuationOffset(const CParaInfo* pPara);
int AvailableWidth(int nLayoutWidth, int nOffset, int nRightIndent);
// Half the advance of "M" in "Times New Roman" at the font's size (-191 without a font).
int HalfEmOfTimes(CFontInfo* pFont);
// Whether the parent is a text frame on a page whose width follows its text.
BOOL IsAutoWidthOnPage(CDrawableObj* pParent);

// The advances, spacing and bearings of [nFrom, nTo), measured as far as they are asked for.
class CRowMeasure {
public:
    CRowMeasure(CTextEditObj& text, int nFrom, int nTo);
    // The last position of [nFrom, nTo) that is not a space, or -1.
    int LastNonSpace(int nFrom, int nTo);
    // The width of [nFrom, nLast]: advances and spacing, less the last character's spacing and
    // right bearing, less the first character's left bearing.
    int WidthOf(int nFrom, int nLast);
    // The end of the row when it is cut inside the segment [nSegStart, nSegEnd).
    int CutInside(int nRowStart, int nSegStart, int nSegEnd, int nWidth);
    int AdvanceOf(int nPos);

private:
    void EnsureMeasured(int nPos);
    CFontInfo* FontAt(int nPos);
    // The bearings of a width's first and last character; a row's breaking asks for the same
    // ends again and again, so the last of each is kept.
    int LeftBearingOf(int nPos);
    int RightBearingOf(int nPos);
    ABC CharABCAt(int nPos);

    CTextEditObj& m_text;
    int m_nFrom;
    int m_nTo;
    // Prefix sums of the advances (ink and extra), from m_nFrom.
    std::vector<long long> m_arrPrefix;
    std::vector<int> m_arrExtra;
    int m_nLeftBearingAt = -1;
    int m_nLeftBearing = 0;
    int m_nRightBearingAt = -1;
    int m_nRightBearing = 0;
};

// What one layout pass has measured, kept while the pass lasts: the advances of characters, so
// that a row's breaking, its width and the next row's breaking measure each character once, in
// a window that follows the pass down the text; and the stretch known to hold no paragraph
// end, so that each row does not look for the end afresh. Embedded objects are measured
// afresh each time, as the pass lays them out when it meets them.
class CLayoutPassCache {
public:
    explicit CLayoutPassCache(CTextEditObj& text) : m_text(text) {}
    CLayoutPassCache(const CLayoutPassCache&) = delete;
    CLayoutPassCache& operator=(const CLayoutPassCache&) = delete;
    // The ink widths and extras of [nPos, nPos + nCount), as GetSegmentWidths gives them.
    void GetWidths(int nPos, int nCount, int* pInk, int* pExtra);
    // Forgets the advances of [nPos, nPos + nCount), whose characters or neighbours changed.
    void Forget(int nPos, int nCount);
    void Clear();
    // Where the scan for a paragraph end from nStart may begin, and the end when it is known
    // to lie before nLimit (-1 when not).
    int ParagraphScanFrom(int nStart, int nLimit, int* pKnownEnd) const;
    // That [nStart, nEnd) holds no paragraph end, and whether one lies at nEnd.
    void NoteParagraphScan(int nStart, int nEnd, BOOL bEndFound);
    // The font of the position, each font record found in the document once a pass.
    CFontInfo* FontAt(int nPos);

private:
    void Slide(int nPos);
    void MeasureGap(int nPos, int nCount);

    CTextEditObj& m_text;
    // Position of the window's first entry.
    int m_nBase = 0;
    // kUnmeasured where the advance is not kept.
    std::vector<int> m_arrInk;
    std::vector<int> m_arrExtra;
    // [m_nPlainFrom, m_nPlainTo) holds no paragraph end; one lies at m_nPlainTo when
    // m_bPlainEnds.
    int m_nPlainFrom = 0;
    int m_nPlainTo = 0;
    BOOL m_bPlainEnds = FALSE;
    // The font records found, by font index.
    std::vector<std::pair<LONG, CFontInfo*>> m_arrFonts;
};

// Installs a pass's cache on the text for the scope's length. A pass that starts inside
// another leaves the outer one's cache cleared, as it may have changed what the cache measured.
class CLayoutPassScope {
public:
    CLayoutPassScope(CTextEditObj& text, CLayoutPassCache*& pSlot);
    ~CLayoutPassScope();
    CLayoutPassScope(const CLayoutPassScope&) = delete;
    CLayoutPassScope& operator=(const CLayoutPassScope&) = delete;

private:
    CLayoutPassCache m_cache;
    CLayoutPassCache*& m_pSlot;
    CLayoutPassCache* m_pOuter;
};

class CSegmentWalker {
public:
    CSegmentWalker(const std::vector<WORD>& arrSegments, SEGMENTHINT& hint) : m_arrSegments(arrSegments), m_hint(hint) {}
    // The end of the segment that holds the position (the text's end past the last segment).
    int EndOf(int nPos);

private:
    const std::vector<WORD>& m_arrSegments;
    SEGMENTHINT& m_hint;
};

} // namespace text_layout
