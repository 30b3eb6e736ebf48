#include "text/TextLayoutSupport.h"

#include <algorithm>
#include <string_view>

#include "platform/base/String.h"
#include "text/FontInfo.h"
#include "text/MathStyle.h"
#include "text/TextRectObj.h"

namespace text_layout {

// The measuring of long paragraphs goes in steps, so that a row never measures far past its end.
constexpr int kMeasureStep = 64;
constexpr int kNoFontSize = -191;

BOOL IsSymbolFace(LPCWSTR pszFace)
{
    // Asked for every character measured: compared in place, without a copy.
    return pszFace != nullptr && std::u16string_view(pszFace) == u"Symbol";
}

int HalfEmOfTimes(CFontInfo* pFont)
{
    CFontInfo times;
    times.InitFont(u"Times New Roman", 0, pFont != nullptr ? pFont->GetHeight() : kNoFontSize, 0, 0, 0, 0, 0, 0);
    return times.GetCharWidth(u'M', 0) / 2;
}

BOOL IsAutoWidthOnPage(CDrawableObj* pParent)
{
    const auto* pFrame = dynamic_cast<const CTextRectObj*>(pParent);
    return pFrame != nullptr && (pFrame->GetLayoutFlags() & kFrameAutoWidth) != 0 && pFrame->IsOnPage() ? TRUE : FALSE;
}

CRowMeasure::CRowMeasure(CTextEditObj& text, int nFrom, int nTo) : m_text(text), m_nFrom(nFrom), m_nTo(nTo)
{
    m_arrPrefix.push_back(0);
}

void CRowMeasure::EnsureMeasured(int nPos)
{
    while (m_nFrom + static_cast<int>(m_arrExtra.size()) <= nPos && m_nFrom + static_cast<int>(m_arrExtra.size()) < m_nTo) {
        const int nAt = m_nFrom + static_cast<int>(m_arrExtra.size());
        const int n = std::min(kMeasureStep, m_nTo - nAt);
        std::vector<int> ink(static_cast<size_t>(n));
        std::vector<int> extra(static_cast<size_t>(n));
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

int CRowMeasure::WidthOf(int nFrom, int nLast)
{
    EnsureMeasured(nLast);
    const size_t a = static_cast<size_t>(nFrom - m_nFrom);
    const size_t b = static_cast<size_t>(nLast - m_nFrom);
    long long nWidth = m_arrPrefix[b + 1] - m_arrPrefix[a] - m_arrExtra[b];
    ABC abcLast = {0, 0, 0};
    ABC abcFirst = {0, 0, 0};
    const WCHAR chLast = m_text.GetCharAt(nLast);
    const WCHAR chFirst = m_text.GetCharAt(nFrom);
    if (CFontInfo* pFont = m_text.GetFontAt(nLast); pFont != nullptr && !IsObjectChar(chLast))
        pFont->GetCharABC(&abcLast, chLast);
    if (CFontInfo* pFont = m_text.GetFontAt(nFrom); pFont != nullptr && !IsObjectChar(chFirst))
        pFont->GetCharABC(&abcFirst, chFirst);
    nWidth -= abcLast.abcC + abcFirst.abcA;
    return static_cast<int>(std::clamp<long long>(nWidth, 0, 0x7FFFFFFF));
}

int CRowMeasure::CutInside(int nRowStart, int nSegStart, int nSegEnd, int nWidth)
{
    int k = nSegStart;
    while (k < nSegEnd) {
        const int nLast = LastNonSpace(nRowStart, k + 1);
        if (nLast >= 0 && WidthOf(nRowStart, nLast) > nWidth)
            break;
        ++k;
    }
    // Closing punctuation never starts a row: it takes the character before it along.
    if (k < nSegEnd && k - 1 > nRowStart && GetLineBreakClass(m_text.GetCharAt(k)) == kBreakClosing &&
        GetLineBreakClass(m_text.GetCharAt(k - 1)) != kBreakClosing)
        --k;
    return std::max(k, nRowStart + 1);
}

int CSegmentWalker::EndOf(int nPos)
{
    if (m_hint.nIndex > m_arrSegments.size())
        m_hint = SEGMENTHINT{};
    // A hint past the position walks back to it.
    while (m_hint.nStart > nPos && m_hint.nIndex > 0) {
        --m_hint.nIndex;
        m_hint.nStart -= m_arrSegments[m_hint.nIndex];
    }
    if (m_hint.nStart > nPos)
        m_hint = SEGMENTHINT{};
    while (m_hint.nIndex < m_arrSegments.size() && m_hint.nStart + m_arrSegments[m_hint.nIndex] <= nPos) {
        m_hint.nStart += m_arrSegments[m_hint.nIndex];
        ++m_hint.nIndex;
    }
    if (m_hint.nIndex >= m_arrSegments.size())
        return nPos + 1;
    return m_hint.nStart + m_arrSegments[m_hint.nIndex];
}

} // namespace text_layout

int CTextParaHost::GetParaCount() const
{
    return m_pText->GetParagraphList().GetCount();
}

CParaInfo* CTextParaHost::GetParaAt(int nIndex) const
{
    IObNode* pNode = m_pText->GetParagraphList().GetHeadNode();
    for (int i = 0; pNode != nullptr && i < nIndex; ++i)
        pNode = pNode->pNext;
    return pNode != nullptr ? dynamic_cast<CParaInfo*>(pNode->pObject) : nullptr;
}
