// Layout and drawing of formula slots: the editable text's rows without wrapping, then the
// slot takes the size of its content and reports its baseline to its formula.

#include "text/MulTextObj.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/SlotHost.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"

namespace mul_text_layout {

constexpr LPCWSTR kEmptySlotFace = u"Times New Roman";

} // namespace mul_text_layout

void CMulTextObj::Relayout(int nFirstRow)
{
    const int nLayoutHeight = m_nLayoutHeight;
    CTextEditObj::Relayout(nFirstRow);
    // The slot never wraps; its stored extents are its own, not its bounds'.
    m_nLayoutWidth = kDefaultLayoutExtent;
    m_nLayoutHeight = nLayoutHeight;
    for (int i = 0; i < GetLength(); ++i) {
        if (CFontInfo* pFont = GetFontAt(i)) {
            m_nEmptyFontSize = pFont->GetHeight();
            break;
        }
    }
    m_nContentHeight = SlotContentHeight();
    if (GetLength() == 0 || m_nContentWidth == 0 || m_nContentHeight == 0)
        MeasureEmptySlot();
    SetSize(m_nContentWidth, m_nContentHeight);
    SetSlotBaseline();
}

// An empty slot is one line of "Times New Roman" high and half an "M" wide, so that the
// author sees where to type.
void CMulTextObj::MeasureEmptySlot()
{
    int nSize = m_nEmptyFontSize;
    if (nSize == 0) {
        CFontInfo* pEnd = GetFontAt(std::max(GetLength() - 1, 0));
        nSize = pEnd != nullptr ? pEnd->GetHeight() : 0;
    }
    CFontInfo times;
    times.InitFont(mul_text_layout::kEmptySlotFace, 0, nSize, 0, 0, 0, 0, 0, 0);
    times.Realize();
    m_nContentHeight = times.GetLineHeight();
    m_nContentWidth = times.GetCharWidth(u'M', 0) / 2;
}

// The rows with their paragraph and line spacing, less the spacing after the last row: the slot
// ends with its last row. Stored spacing may be of any size: the sum saturates, and a slot is
// never less than nothing high.
int CMulTextObj::SlotContentHeight()
{
    std::int64_t nHeight = 0;
    std::int64_t nLastAfter = 0;
    int nStart = 0;
    for (int i = 0; i < GetRowCount(); ++i) {
        const CTextEditRow* pRow = GetRow(i);
        const CParaInfo* pPara = GetParaOfPosition(nStart);
        std::int64_t nBefore = 0;
        nLastAfter = 0;
        if (pPara != nullptr) {
            nBefore = pRow->Has(ROW_PARA_START) ? pPara->GetSpaceBefore() : 0;
            nLastAfter = std::int64_t(pPara->GetLineGap(pRow->m_nHeight)) +
                         (pRow->Has(ROW_PARA_END) ? pPara->GetSpaceAfter() : 0);
        }
        nHeight += nBefore + pRow->m_nHeight + nLastAfter;
        nStart += pRow->GetCount();
    }
    return std::max(SaturatedInt(nHeight - nLastAfter), 0);
}

// One row: its descent; more rows: the middle of the slot moved by the last font's descent
// below its own middle.
void CMulTextObj::SetSlotBaseline()
{
    if (GetRowCount() == 1) {
        const CTextEditRow* pRow = GetRow(0);
        SetBaselineOffset(pRow->m_nHeight - pRow->m_nAscent);
        return;
    }
    CFontInfo* pEnd = GetFontAt(std::max(GetLength() - 1, 0));
    int nDescent = 0;
    int nLineHeight = 0;
    if (pEnd != nullptr) {
        pEnd->Realize();
        nDescent = pEnd->GetDescent();
        nLineHeight = pEnd->GetLineHeight();
    }
    SetBaselineOffset(m_nContentHeight / 2 + nDescent - nLineHeight / 2);
}

void CMulTextObj::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    if (GetLength() > 0) {
        CTextEditObj::Draw(pDC, pMapper, nFlags);
        return;
    }
    // An empty slot's box is an aid to editing: only the editing window shows it.
    if (pDC->IsPrinting() || !GetTextViewSite()->IsEditingWindowPainted())
        return;
    CUnitMapper screen;
    if (pMapper == nullptr)
        pMapper = GetUnitConverter(0) != nullptr ? GetUnitConverter(0) : &screen;
    RECT rc = m_rcBounds;
    pMapper->LogicalToDeviceRects(&rc, 1);
    CDCSaver saved(*pDC);
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&rc);
}

// Text counts its fonts' line heights, a nested formula its own largest, another object
// nothing, and a row without characters its height.
int CMulTextObj::GetMaxFontSize()
{
    int nMax = 0;
    int nStart = 0;
    for (int nRow = 0; nRow < GetRowCount(); ++nRow) {
        const CTextEditRow* pRow = GetRow(nRow);
        const int nEnd = nStart + pRow->GetCount();
        if (pRow->GetCount() == 0)
            nMax = std::max<int>(nMax, pRow->m_nHeight);
        for (int i = nStart; i < nEnd; ++i) {
            if (GetCharAt(i) == kObjectMark) {
                if (const auto* pHost = dynamic_cast<const CSlotHost*>(GetObjectAt(i)))
                    nMax = std::max(nMax, pHost->GetMaxFontHeight());
                continue;
            }
            if (CFontInfo* pFont = GetFontAt(i)) {
                pFont->Realize();
                nMax = std::max(nMax, std::abs(pFont->GetLineHeight()));
            }
        }
        nStart = nEnd;
    }
    return nMax;
}
