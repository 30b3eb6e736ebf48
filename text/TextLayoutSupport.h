#pragma once
// Pieces the layout, geometry and drawing of editable texts share: the paragraph list as the
// bullets see it, lazily measured widths of a stretch of characters, and segment lookups.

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

    CTextEditObj& m_text;
    int m_nFrom;
    int m_nTo;
    // Prefix sums of the advances (ink and extra), from m_nFrom.
    std::vector<long long> m_arrPrefix;
    std::vector<int> m_arrExtra;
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
