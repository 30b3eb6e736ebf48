// The text ranges that animations play on their own: where an ANIMATION field's rows lie,
// the glyph extents of a range, and drawing the text with or without such ranges.

#include "text/TextAnimationRange.h"

#include <algorithm>
#include <vector>

#include "framework/DocData.h"
#include "framework/GeometryArrays.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "text/FieldInfo.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/TextEditRow.h"
#include "text/TextLayoutSupport.h"

namespace text_animation_range {

constexpr int kGlyphSideDivisor = 5;     // a fifth of the row height on each side
constexpr int kGlyphBottomDivisor = 4;   // a quarter of the row height below

// One value for the whole program, not one per text or DC, so whoever sets it has to put the old
// value back.
int g_nMaskDrawing = 0;

// Per row of [nStart, nStart + nCount): the characters' extent in that row and the row's
// height, in document units.
void CollectRowExtents(CTextEditObj& text, int nStart, int nCount, std::vector<RECT>* pRects)
{
    pRects->clear();
    if (nCount <= 0 || text.GetRowCount() == 0)
        return;
    const int nEnd = nStart + nCount;
    const int nFirstRow = text.GetRowOfPosition(nStart, TRUE);
    // nEnd is exclusive and may already lie in the next row, so the lookup uses the last character
    // of the range.
    const int nLastRow = text.GetRowOfPosition(nEnd - 1, TRUE);
    for (int nRow = nFirstRow; nRow <= nLastRow && nRow < text.GetRowCount(); ++nRow) {
        ROWGEOMETRY geometry;
        std::vector<int> widths;
        text.GetRowGeometry(nRow, &geometry, &widths);
        // Clips the range to this row. For characters 5 to 24 and a row that starts at 10 with 20
        // characters, nFrom becomes 10 and nTo 25.
        const int nFrom = std::max(nStart, geometry.nStart);
        int nTo = std::min(nEnd, geometry.nStart + geometry.nCount);
        // A paragraph mark ending the row draws nothing and gives the range no extent there.
        if (nTo > nFrom && nTo == geometry.nStart + geometry.nCount && text_layout::IsParagraphEnd(text.GetCharAt(nTo - 1)))
            --nTo;
        if (nFrom >= nTo)
            continue;
        int x = geometry.x;
        int nLeft = x;
        // The sum starts at the row's first character, not at nFrom, because the widths are
        // counted from there. With x at 100, widths 8, 8 and 10 and a range over the last two
        // characters, the extent runs from 108 to 126.
        for (int i = geometry.nStart; i < nTo && i - geometry.nStart < static_cast<int>(widths.size()); ++i) {
            if (i == nFrom)
                nLeft = x;
            x += widths[static_cast<size_t>(i - geometry.nStart)];
        }
        pRects->push_back(RECT{nLeft, geometry.y, x, geometry.y + geometry.nHeight});
    }
}

// The rows of the range that start a bulleted paragraph at or after nStart reach left over
// the bullet: the bullet draws with the paragraph's first character.
void TakeInBullets(CTextEditObj& text, int nStart, int nCount, std::vector<RECT>* pRects)
{
    const int nEnd = nStart + nCount;
    const int nFirstRow = text.GetRowOfPosition(nStart, TRUE);
    const int nLastRow = text.GetRowOfPosition(nEnd - 1, TRUE);
    for (int nRow = nFirstRow; nRow <= nLastRow && nRow < text.GetRowCount(); ++nRow) {
        ROWGEOMETRY geometry;
        text.GetRowGeometry(nRow, &geometry, nullptr);
        const CTextEditRow* pRow = text.GetRow(nRow);
        // A range that starts in the middle of a paragraph gets no bullet from it; only rows that
        // open a paragraph inside the range go on.
        if (pRow == nullptr || !pRow->Has(ROW_PARA_START) || geometry.nStart < nStart || geometry.nStart >= nEnd)
            continue;
        const CParaInfo* pPara = text.GetParaOfPosition(geometry.nStart);
        if (pPara == nullptr || pPara->m_nBulletIndex < 0 || pPara->m_nBulletWidth <= 0)
            continue;
        for (RECT& rc : *pRects) {
            // Rows without an extent were left out of the list, so its indexes don't follow the
            // row numbers. The top, still the row's y, is what ties a rectangle to its row.
            if (rc.top == geometry.y)
                rc.left = std::min<LONG>(rc.left, geometry.x - pPara->m_nBulletWidth);
        }
    }
}

// pAny marks whether a rectangle has been taken yet. The first one replaces the total, since
// otherwise the starting value, such as {0, 0, 1, 1} in GetAnimationRangeRect, would stretch the
// union to the origin.
void Unite(RECT* pTotal, const RECT& rc, BOOL* pAny)
{
    if (!*pAny) {
        *pTotal = rc;
        *pAny = TRUE;
        return;
    }
    pTotal->left = std::min(pTotal->left, rc.left);
    pTotal->top = std::min(pTotal->top, rc.top);
    pTotal->right = std::max(pTotal->right, rc.right);
    pTotal->bottom = std::max(pTotal->bottom, rc.bottom);
}

// Removes [nCut, nCut + nCutCount) from every range of the list.
void SubtractRange(CSelArray* pRanges, int nCut, int nCutCount)
{
    if (nCutCount <= 0)
        return;
    const int nCutEnd = nCut + nCutCount;
    CSelArray result;
    for (INT_PTR i = 0; i < pRanges->GetSize(); ++i) {
        const SEL& range = pRanges->GetAt(i);
        const int nEnd = range.nAnchor + range.nLength;
        // Ends are exclusive, so a cut that merely touches the range leaves it whole.
        if (nCutEnd <= range.nAnchor || nCut >= nEnd) {
            result.Add(range);
            continue;
        }
        // Up to two rests remain. Cutting 5 to 9 out of 0 to 19 leaves 0 to 4 and 10 to 19, while
        // a cut that covers the range leaves nothing. The strict comparisons keep empty ranges out
        // of the list.
        if (nCut > range.nAnchor)
            result.Add(SEL{range.nAnchor, nCut - range.nAnchor});
        if (nCutEnd < nEnd)
            result.Add(SEL{nCutEnd, nEnd - nCutEnd});
    }
    // The result is built apart and swapped in at the end because the loop above still reads the
    // old list.
    pRanges->RemoveAll();
    pRanges->Append(result);
}

} // namespace text_animation_range

int GetMaskDrawing()
{
    return text_animation_range::g_nMaskDrawing;
}

int SetMaskDrawing(int nOn)
{
    const int nOld = text_animation_range::g_nMaskDrawing;
    text_animation_range::g_nMaskDrawing = nOn;
    return nOld;
}

// The position is stored in the list node, not in the field, so the field found by id is looked up
// again by pointer in m_listFields. A start outside the text fails, and the length is cut at the
// end of the text. A count of zero is not refused here, so PrepareFieldPieces and
// DrawAnimationField test for it.
BOOL CTextEditObj::GetAnimationFieldRange(LONG nId, int* pStart, int* pCount)
{
    CFieldInfoEx* pField = FindAnimationField(nId);
    if (pField == nullptr)
        return FALSE;
    for (LRObjectNode* pNode = m_listFields.GetHead(); pNode != nullptr; pNode = pNode->pNext) {
        if (pNode->pObject != pField)
            continue;
        if (pNode->nStart < 0 || pNode->nStart >= GetLength())
            return FALSE;
        *pStart = pNode->nStart;
        *pCount = std::min<int>(pNode->nLength, GetLength() - pNode->nStart);
        return TRUE;
    }
    return FALSE;
}

// TRUE means that the field has a range; the list may still be empty. These are the bare extents,
// without the bullet and margins that GetRangeGlyphRects adds.
BOOL CTextEditObj::GetAnimationFieldRowRects(LONG nId, CRectArray* pRects)
{
    pRects->RemoveAll();
    int nStart = 0;
    int nCount = 0;
    if (!GetAnimationFieldRange(nId, &nStart, &nCount))
        return FALSE;
    std::vector<RECT> arrRows;
    text_animation_range::CollectRowExtents(*this, nStart, nCount, &arrRows);
    for (const RECT& rc : arrRows)
        pRects->Add(rc);
    return TRUE;
}

// TRUE says only that nCount is positive. A range that shows nothing, such as a lone paragraph
// mark, gives TRUE and an empty list, so callers also look at the number of rectangles.
BOOL CTextEditObj::GetRangeGlyphRects(int nStart, int nCount, CRectArray* pRects)
{
    using namespace text_animation_range;
    pRects->RemoveAll();
    if (nCount <= 0)
        return FALSE;
    std::vector<RECT> arrRows;
    CollectRowExtents(*this, nStart, nCount, &arrRows);
    // This comes before the margins so that the bullet's left side gets its margin as well.
    TakeInBullets(*this, nStart, nCount, &arrRows);
    for (RECT rc : arrRows) {
        const int nHeight = rc.bottom - rc.top;
        // The extents are sums of character widths, and the margin covers strokes that reach
        // beyond them. A row 50 units high grows by 10 on each side and by 12 at the bottom.
        rc.left -= nHeight / kGlyphSideDivisor;
        rc.right += nHeight / kGlyphSideDivisor;
        rc.bottom += nHeight / kGlyphBottomDivisor;
        if (rc.left < rc.right && rc.top < rc.bottom)
            pRects->Add(rc);
    }
    return TRUE;
}

// On FALSE the rectangle stays at {0, 0, 1, 1}, so the caller holds a small but not empty area.
BOOL CTextObj::GetAnimationRangeRect(LONG nId, RECT* pRect)
{
    *pRect = RECT{0, 0, 1, 1};
    auto* pText = dynamic_cast<CTextEditObj*>(this);
    CRectArray rows;
    if (pText == nullptr || !pText->GetAnimationFieldRowRects(nId, &rows) || rows.GetSize() == 0)
        return FALSE;
    BOOL bAny = FALSE;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        text_animation_range::Unite(pRect, rows[i], &bAny);
    return TRUE;
}

// Passes every row of the text, with the whole range list, to DrawRow, so the ranges need not be
// matched to rows here. The alignment, colours, background mode and character spacing of the DC
// are put back at the end.
void CTextEditObj::DrawRanges(CDC* pDC, CUnitMapper* pMapper, const CSelArray* pRanges)
{
    if (pDC == nullptr || pRanges == nullptr || pRanges->GetSize() == 0)
        return;
    if (pMapper == nullptr)
        pMapper = GetUnitConverter(0);
    if (pMapper == nullptr)
        return;
    const UINT nOldAlign = pDC->GetTextAlign();
    const COLORREF crOldText = pDC->GetTextColor();
    const COLORREF crOldBack = pDC->GetBkColor();
    const int nOldMode = pDC->GetBkMode();
    const int nOldExtra = pDC->SetTextCharacterExtra(0);
    for (int i = 0; i < GetRowCount(); ++i) {
        ROWGEOMETRY geometry;
        GetRowGeometry(i, &geometry, nullptr);
        CParaInfo* pPara = GetParaOfPosition(geometry.nStart);
        const BOOL bParaStart = GetRow(i)->Has(ROW_PARA_START);
        // The first row of a paragraph and its later rows are indented differently. The offset
        // moves the left edge and, with the right indent, narrows the row: bounds 1000 wide, an
        // offset of 100 and a right indent of 50 leave 850.
        const int nOffset = bParaStart ? text_layout::FirstLineOffset(pPara) : text_layout::ContinuationOffset(pPara);
        const int nRight = pPara != nullptr ? pPara->GetRightIndent() : 0;
        DrawRow(pDC, pMapper, i, geometry.nStart, m_rcBounds.left + nOffset,
                geometry.y, (m_rcBounds.right - m_rcBounds.left) - nOffset - nRight, pPara, pRanges->GetData(),
                static_cast<int>(pRanges->GetSize()));
    }
    pDC->SetTextCharacterExtra(nOldExtra);
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
    pDC->SetTextAlign(nOldAlign);
}

void CTextEditObj::DrawAnimationField(CDC* pDC, CUnitMapper* pMapper, LONG nId)
{
    int nStart = 0;
    int nCount = 0;
    if (!GetAnimationFieldRange(nId, &nStart, &nCount) || nCount <= 0)
        return;
    CSelArray ranges;
    ranges.Add(SEL{nStart, nCount});
    DrawRanges(pDC, pMapper, &ranges);
}

// Starts from the text without its last character and cuts out the range of each field found; an
// id without a range changes nothing. bLastFirst sets only the order of the cuts, and the
// remaining ranges come out the same and ascending either way.
void CTextEditObj::GetRangesWithoutFields(const CDWordArray* pIds, BOOL bLastFirst, CSelArray* pRanges)
{
    pRanges->RemoveAll();
    // The final mark draws nothing and makes no piece.
    const int nLength = std::max(GetLength() - 1, 0);
    if (nLength > 0)
        pRanges->Add(SEL{0, nLength});
    if (pIds == nullptr)
        return;
    const INT_PTR nIds = pIds->GetSize();
    for (INT_PTR k = 0; k < nIds; ++k) {
        const DWORD dwId = pIds->GetAt(bLastFirst ? nIds - 1 - k : k);
        int nStart = 0;
        int nCount = 0;
        if (GetAnimationFieldRange(static_cast<LONG>(dwId), &nStart, &nCount))
            text_animation_range::SubtractRange(pRanges, nStart, nCount);
    }
}

void CTextEditObj::DrawWithoutAnimationFields(CDC* pDC, CUnitMapper* pMapper, const CDWordArray* pIds)
{
    CSelArray ranges;
    GetRangesWithoutFields(pIds, /*bLastFirst=*/TRUE, &ranges);
    // When the fields cover the whole text the list is empty, and DrawRanges returns without
    // drawing.
    DrawRanges(pDC, pMapper, &ranges);
}
