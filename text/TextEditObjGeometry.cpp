// Row lookups and the geometric answers of the layout: row origins, alignment, caret and
// selection rectangles, what lies under a point, and the split of rows over boxes.

#include "text/TextEditObj.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"
#include "text/MathStyle.h"
#include "text/ParaInfo.h"
#include "text/TextCellHost.h"
#include "text/TextEditRow.h"
#include "text/TextLayoutSupport.h"

namespace text_geometry {

// The values that CParaInfo::GetAlignment is compared with. Anything outside centre, right,
// justify and distribute is laid out from the left.
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 1;
constexpr int kAlignRight = 2;
constexpr int kAlignJustify = 3;
constexpr int kAlignDistribute = 4;
// How a character that is lower than its row is placed in it, as GetCaretRect applies it; an
// unknown value counts as top.
constexpr int kVerticalTop = 0;
constexpr int kVerticalCentre = 1;
constexpr int kVerticalBaseline = 2;
constexpr int kVerticalBottom = 3;

// The space a row takes above and below its line box. Spacing and indents come from stored
// paragraph records and may be anything an int holds, so they are summed in 64 bits and
// saturated where a coordinate is kept.
struct RowSpacing {
    long long nBefore = 0;
    long long nAfter = 0;
};

// Space before belongs to the paragraph's first row and space after to its last, while the line
// gap follows every row. A paragraph of one row with 6 before, 10 after and a line gap of 4 takes
// 6 above and 14 below. Without a record both are 0.
RowSpacing RowSpacingOf(const CTextEditRow& row, const CParaInfo* pPara)
{
    RowSpacing spacing;
    if (pPara == nullptr)
        return spacing;
    if (row.Has(ROW_PARA_START))
        spacing.nBefore = pPara->GetSpaceBefore();
    spacing.nAfter = static_cast<long long>(pPara->GetLineGap(row.m_nHeight)) +
                     (row.Has(ROW_PARA_END) ? pPara->GetSpaceAfter() : 0);
    return spacing;
}

// The weight of the gap between a character of class b and one of class c.
int JustifyWeight(int b, int c)
{
    // A weight of 0 keeps a gap from stretching and 2 gives it twice the share of 1. A space
    // before a letter weighs 2, a letter before an ideograph 1 and a letter before a letter 0, so
    // words hold together. The pair is ordered: swapping b and c can change the weight.
    if (c == kBreakControl)
        return 1;
    switch (b) {
    case kBreakSpace:
        return 2;
    case kBreakClosing:
        return c == kBreakOpening ? 1 : 2;
    case 4:
    case kBreakIdeograph:
        return c >= kBreakDigit && c <= kBreakIdeograph ? 1 : 0;
    case kBreakControl:
    case kBreakOpening:
        return 1;
    case kBreakDigit:
    case kBreakHyphen:
    case kBreakLetter:
        return c == 4 || c == kBreakIdeograph ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace text_geometry

void CTextEditObj::KeepValidRowMarks() const
{
    // Each mark holds a y counted from the top of the bounds, so when the top has moved all of
    // them are dropped.
    if (!m_arrRowMarks.empty() && m_arrRowMarks.front().nTop != m_rcBounds.top)
        m_arrRowMarks.clear();
    // A mark is good while the rows before it are.
    const size_t nGood = m_nRowMarksChangedFrom < 0 ? 0 : static_cast<size_t>(m_nRowMarksChangedFrom / kRowMarkStep) + 1;
    // If the step were 50 and rows had changed from 120 on, 120 / 50 + 1 = 3 marks would stay:
    // those of rows 0, 50 and 100. The rows before each of them are unchanged.
    if (m_arrRowMarks.size() > nGood)
        m_arrRowMarks.resize(nGood);
    // INT_MAX stands for no change. It is set once the stale marks are gone, so later calls keep
    // what is left until an edit lowers it again.
    m_nRowMarksChangedFrom = INT_MAX;
}

int CTextEditObj::RowMarkBefore(int nPos, BOOL bAtEnd, int* pStart) const
{
    // Finds a row from which a walk forward is sure to meet nPos. The marks rise with the text,
    // which is what the binary search needs, and the last one that passes the test is taken.
    KeepValidRowMarks();
    // Rows before a mark that starts before the position end before it too (at it, when the
    // position may end a row, so the mark must start strictly before it).
    const auto itAfter = std::partition_point(m_arrRowMarks.begin(), m_arrRowMarks.end(), [&](const ROWCURSOR& mark) {
        return bAtEnd ? mark.nStart <= nPos : mark.nStart < nPos;
    });
    if (itAfter == m_arrRowMarks.begin()) {
        *pStart = 0;
        return 0;
    }
    const ROWCURSOR& mark = *(itAfter - 1);
    *pStart = mark.nStart;
    return mark.nRow;
}

int CTextEditObj::GetRowStart(int nRow) const
{
    // Adds up row lengths from the nearest mark at or before nRow. A row number past the end gives
    // the position behind the last row.
    KeepValidRowMarks();
    int i = 0;
    int nStart = 0;
    if (!m_arrRowMarks.empty() && nRow > 0) {
        const size_t k = std::min(static_cast<size_t>(nRow / kRowMarkStep), m_arrRowMarks.size() - 1);
        i = m_arrRowMarks[k].nRow;
        nStart = m_arrRowMarks[k].nStart;
    }
    for (; i < nRow && i < GetRowCount(); ++i)
        nStart += m_arrRows[static_cast<size_t>(i)]->GetCount();
    return nStart;
}

int CTextEditObj::GetRowOfPosition(int nPos, BOOL bAtEnd, int* pRowStart) const
{
    int nStart = 0;
    const int nRows = GetRowCount();
    for (int i = RowMarkBefore(nPos, bAtEnd, &nStart); i < nRows; ++i) {
        const int nEnd = nStart + m_arrRows[static_cast<size_t>(i)]->GetCount();
        // At a border between rows bAtEnd decides. With rows 0 to 4 and 5 to 9, position 5 belongs
        // to the second row when bAtEnd is TRUE and to the end of the first when it is FALSE.
        if (bAtEnd ? nPos < nEnd : nPos <= nEnd) {
            if (pRowStart != nullptr)
                *pRowStart = nStart;
            return i;
        }
        nStart = nEnd;
    }
    // A position behind all rows gets the last row. The walk has already stepped over it, so its
    // length is taken off again to find its start. Without rows both answers are 0.
    const int nLast = std::max(nRows - 1, 0);
    if (pRowStart != nullptr)
        *pRowStart = nRows > 0 ? nStart - m_arrRows[static_cast<size_t>(nLast)]->GetCount() : 0;
    return nLast;
}

CParaInfo* CTextEditObj::GetParaOfPosition(int nPos)
{
    // A paragraph's record is stored at the position of its mark, so the first record at or after
    // nPos is the right one. Behind the last mark the last record answers, and an empty list gives
    // null.
    IObNode* pNode = nullptr;
    m_listParagraphs.FindNodeAtOrAfter(nPos, &pNode);
    if (pNode == nullptr) {
        for (IObNode* p = m_listParagraphs.GetHeadNode(); p != nullptr; p = p->pNext)
            pNode = p;
    }
    return pNode != nullptr ? dynamic_cast<CParaInfo*>(pNode->pObject) : nullptr;
}

// Answers how far the row moves to the right. For justified and distributed rows the answer is
// usually 0, and the slack is added to pWidths instead, so a caller must use the widths from the
// same call.
int CTextEditObj::GetAlignmentOffset(int nRow, const ROWGEOMETRY& geometry, int nAvailable, std::vector<int>* pWidths)
{
    CParaInfo* pPara = GetParaOfPosition(geometry.nStart);
    if (pPara == nullptr || geometry.nCount == 0)
        return 0;
    // The available width follows the stored indents: the slack is held in 64 bits.
    const long long nSlack = static_cast<long long>(nAvailable) - GetRowWidthAt(nRow, geometry.nStart);
    const CTextEditRow* pRow = GetRow(nRow);
    switch (pPara->GetAlignment()) {
    case text_geometry::kAlignCentre:
        return SaturatedInt((nSlack + 1) / 2);
    case text_geometry::kAlignRight:
        return SaturatedInt(nSlack);
    case text_geometry::kAlignJustify:
    case text_geometry::kAlignDistribute:
        break;
    default:
        return 0;
    }
    const BOOL bDistribute = pPara->GetAlignment() == text_geometry::kAlignDistribute;
    // The last row of a paragraph or of the text stays at its natural width when justified. A
    // distributed row is stretched even there.
    if (!bDistribute && (pRow->Has(ROW_PARA_END) || pRow->Has(ROW_LAST) || nRow == GetRowCount() - 1))
        return 0;
    // The gaps lie between the characters, leading and trailing spaces and the mark left out.
    int nFirst = geometry.nStart;
    int nEnd = geometry.nStart + geometry.nCount;
    if (nEnd > nFirst && text_layout::IsParagraphEnd(m_text.GetAt(nEnd - 1)))
        --nEnd;
    while (nEnd > nFirst && text_layout::IsSpaceChar(m_text.GetAt(nEnd - 1)))
        --nEnd;
    while (nFirst < nEnd && text_layout::IsSpaceChar(m_text.GetAt(nFirst)))
        ++nFirst;
    const int nGaps = nEnd - nFirst - 1;
    // A distributed row with one character or no room to spare is centred, since there is no gap
    // to widen.
    if (bDistribute && (nGaps <= 0 || nSlack <= 0))
        return SaturatedInt((nSlack + 1) / 2);
    if (nGaps <= 0 || nSlack <= 0 || pWidths == nullptr)
        return 0;
    std::vector<int> weights(static_cast<size_t>(nGaps), 1);
    int nTotal = nGaps;
    if (!bDistribute) {
        nTotal = 0;
        for (int g = 0; g < nGaps; ++g) {
            const int b = GetLineBreakClass(m_text.GetAt(nFirst + g));
            const int c = GetLineBreakClass(m_text.GetAt(nFirst + g + 1));
            weights[static_cast<size_t>(g)] = text_geometry::JustifyWeight(b, c);
            nTotal += weights[static_cast<size_t>(g)];
        }
        // When no gap has a weight, as in a row that is one long word of letters, all gaps share
        // alike.
        if (nTotal == 0) {
            std::fill(weights.begin(), weights.end(), 1);
            nTotal = nGaps;
        }
    }
    long long nLeft = nSlack;
    long long nWeightLeft = nTotal;
    for (int g = 0; g < nGaps && nWeightLeft > 0; ++g) {
        const long long h = weights[static_cast<size_t>(g)];
        // Each share is rounded and then taken off what is left, so the shares add up to the slack
        // exactly. A slack of 10 over three gaps of weight 1 gives 3, then (7 + 1) / 2 = 4, then
        // 3. A gap of weight 0 gets nothing.
        const long long nShare = (nLeft * h + nWeightLeft / 2) / nWeightLeft;
        // The gap is added to the width of the character before it, so the characters themselves
        // start further right one after another.
        int& nWidth = (*pWidths)[static_cast<size_t>(nFirst + g - geometry.nStart)];
        nWidth = SaturatedInt(nWidth + nShare);
        nLeft -= nShare;
        nWeightLeft -= h;
    }
    return 0;
}

namespace text_geometry {

// Inside a table cell cut into areas, each area's rows start where the cell's area does.
int CellRowShift(const CTextEditObj& text, int nRow)
{
    const CDocObject* pFrame = text.GetParent();
    CTextCellHost* pCell = pFrame != nullptr ? GetTextCellHost(pFrame->GetParent()) : nullptr;
    return pCell != nullptr && pCell->HasAreas() ? pCell->GetRowShift(nRow) : 0;
}

} // namespace text_geometry

CParaInfo* CTextEditObj::LocateRow(int nRow, ROWGEOMETRY* pGeometry)
{
    KeepValidRowMarks();
    // The walk begins at row 0 and the top of the bounds unless a mark or the last cursor offers a
    // later start. All three describe the state before a row, with nothing of that row counted
    // yet.
    ROWCURSOR walk{true, m_rcBounds.top, 0, 0, m_rcBounds.top};
    // A row far down starts from the mark before it; rows asked for one after another walk on
    // from the last one.
    if (!m_arrRowMarks.empty()) {
        const size_t k = std::min(static_cast<size_t>(std::max(nRow, 0) / kRowMarkStep), m_arrRowMarks.size() - 1);
        walk = m_arrRowMarks[k];
    }
    // The last cursor serves when no row before it has changed, the top is the same, it does not
    // lie past nRow and it is further on than the mark.
    if (m_rowCursor.bSet && m_rowCursor.nRow <= m_nRowsChangedFrom && m_rowCursor.nTop == m_rcBounds.top &&
        m_rowCursor.nRow <= nRow && m_rowCursor.nRow > walk.nRow) {
        walk = m_rowCursor;
    }
    CParaInfo* pPara = nullptr;
    for (; walk.nRow <= nRow && walk.nRow < GetRowCount(); ++walk.nRow) {
        const int i = walk.nRow;
        // A mark is added just when it is the next one due, so the list has no holes and entry k
        // stands for row k * kRowMarkStep. The other lookups depend on that.
        if (i % kRowMarkStep == 0 && static_cast<size_t>(i / kRowMarkStep) == m_arrRowMarks.size())
            m_arrRowMarks.push_back(walk);
        const CTextEditRow* pRow = GetRow(i);
        pPara = GetParaOfPosition(walk.nStart);
        const text_geometry::RowSpacing spacing = text_geometry::RowSpacingOf(*pRow, pPara);
        if (i == nRow) {
            // Kept before this row's spacing and height are added, so a request for the same or
            // the next row can resume from it. The change limit is cleared with it, because the
            // new cursor reflects all changes so far.
            m_rowCursor = walk;
            m_nRowsChangedFrom = INT_MAX;
            *pGeometry = ROWGEOMETRY{};
            pGeometry->nStart = walk.nStart;
            pGeometry->nCount = pRow->GetCount();
            pGeometry->y = SaturatedInt(walk.y + spacing.nBefore);
            pGeometry->nHeight = pRow->m_nHeight;
            pGeometry->nAscent = pRow->m_nAscent;
            pGeometry->nSpaceBefore = SaturatedInt(spacing.nBefore);
            pGeometry->nSpaceAfter = SaturatedInt(spacing.nAfter);
            pGeometry->nVertical = pPara != nullptr ? pPara->GetVerticalAlignment() : 0;
            // The shift for cell areas goes into the answer alone. In the walk it would end up in
            // the cursor and the marks and be counted again for later rows.
            pGeometry->y = SaturatedInt(static_cast<long long>(pGeometry->y) + text_geometry::CellRowShift(*this, nRow));
            break;
        }
        // Saturated at every step, since stored spacing may hold any value and the sum of many
        // rows could leave the range of a coordinate.
        walk.y = SaturatedInt(walk.y + spacing.nBefore + pRow->m_nHeight + spacing.nAfter);
        walk.nStart += pRow->GetCount();
        walk.nTallestBefore = std::max(walk.nTallestBefore, pRow->m_nHeight);
        // Stays true while no row so far has moved y upwards, which negative spacing could do.
        walk.bRising = walk.bRising && spacing.nBefore >= 0 && pRow->m_nHeight >= 0 && spacing.nAfter >= 0;
    }
    // For a row past the end *pGeometry is left as the caller set it.
    return pPara;
}

BOOL CTextEditObj::HasCellAreas() const
{
    const CDocObject* pFrame = GetParent();
    CTextCellHost* pCell = pFrame != nullptr ? GetTextCellHost(pFrame->GetParent()) : nullptr;
    return pCell != nullptr && pCell->HasAreas() ? TRUE : FALSE;
}

void CTextEditObj::GetRowGeometry(int nRow, ROWGEOMETRY* pGeometry, std::vector<int>* pWidths)
{
    // nRow must name an existing row, as its flags are read directly below. LocateRow gives the
    // vertical part and this method adds x and the widths.
    CParaInfo* pPara = LocateRow(nRow, pGeometry);
    const BOOL bParaStart = GetRow(nRow)->Has(ROW_PARA_START);
    const int nOffset = bParaStart ? text_layout::FirstLineOffset(pPara) : text_layout::ContinuationOffset(pPara);
    const int nRight = pPara != nullptr ? pPara->GetRightIndent() : 0;
    std::vector<int> widths;
    if (pGeometry->nCount > 0) {
        text_layout::CRowMeasure measure(*this, pGeometry->nStart, pGeometry->nStart + pGeometry->nCount);
        for (int k = 0; k < pGeometry->nCount; ++k)
            widths.push_back(measure.AdvanceOf(pGeometry->nStart + k));
    }
    // The natural widths go in and may come back stretched, so pWidths holds the widths as laid
    // out.
    const int nAlign = GetAlignmentOffset(nRow, *pGeometry, text_layout::AvailableWidth(m_nLayoutWidth, nOffset, nRight),
                                          &widths);
    // With an unbounded layout width there is no right edge to align to, and the row starts at its
    // indent.
    pGeometry->x = SaturatedInt(static_cast<long long>(m_rcBounds.left) + nOffset +
                                (m_nLayoutWidth == kUnboundedWidth ? 0 : nAlign));
    if (pWidths != nullptr)
        *pWidths = std::move(widths);
}

POINT CTextEditObj::GetRowOrigin(int nRow, int* pStart)
{
    ROWGEOMETRY geometry;
    GetRowGeometry(nRow, &geometry, nullptr);
    if (pStart != nullptr)
        *pStart = geometry.nStart;
    return POINT{geometry.x, geometry.y};
}

int CTextEditObj::GetRowFromPoint(POINT pt)
{
    // Adds up the rows from the top, with the same spacing rules as LocateRow. A point above the
    // text gives row 0 and one below it the last row.
    long long y = m_rcBounds.top;
    int nStart = 0;
    for (int i = 0; i < GetRowCount(); ++i) {
        const CTextEditRow* pRow = GetRow(i);
        const text_geometry::RowSpacing spacing = text_geometry::RowSpacingOf(*pRow, GetParaOfPosition(nStart));
        // The space before a paragraph counts for the row above.
        if (pt.y < y + spacing.nBefore && i > 0)
            return i - 1;
        y += spacing.nBefore + pRow->m_nHeight + spacing.nAfter;
        if (pt.y < y)
            return i;
        nStart += pRow->GetCount();
    }
    return std::max(GetRowCount() - 1, 0);
}

int CTextEditObj::CharIndexFromPoint(int nRow, POINT pt, BOOL* pRowStart)
{
    // A negative nRow asks for the row under the point.
    if (nRow < 0)
        nRow = GetRowFromPoint(pt);
    ROWGEOMETRY geometry;
    std::vector<int> widths;
    GetRowGeometry(nRow, &geometry, &widths);
    long long x = geometry.x;
    int nPos = geometry.nStart;
    int nEnd = geometry.nStart + geometry.nCount;
    // The position in front of the paragraph mark is the last one a point can reach; behind the
    // mark the next paragraph begins.
    if (nEnd > nPos && text_layout::IsParagraphEnd(m_text.GetAt(nEnd - 1)))
        --nEnd;
    text_layout::CRowMeasure measure(*this, geometry.nStart, geometry.nStart + geometry.nCount);
    while (nPos < nEnd) {
        const int nLaid = widths[static_cast<size_t>(nPos - geometry.nStart)];
        // The border lies in the middle of the character itself and not of its stretched width.
        // For an advance of 10 laid out at 16 it is 5, so a point at 6 already falls behind the
        // character. The smaller value also covers characters that were squeezed.
        const int nHalf = std::min(measure.AdvanceOf(nPos), nLaid) / 2;
        if (pt.x <= x + nHalf)
            break;
        x += nLaid;
        ++nPos;
    }
    if (pRowStart != nullptr)
        *pRowStart = nPos == geometry.nStart;
    return nPos;
}

RECT CTextEditObj::GetCaretRect(int nPos, BOOL bAtEnd, int nRow)
{
    if (nRow < 0)
        nRow = GetRowOfPosition(nPos, bAtEnd);
    ROWGEOMETRY geometry;
    std::vector<int> widths;
    GetRowGeometry(nRow, &geometry, &widths);
    long long x = geometry.x;
    // The widths as laid out are added up to nPos, so the caret follows justified text. The second
    // test stops the sum at the row's end for a position beyond it.
    for (int i = geometry.nStart; i < nPos && i - geometry.nStart < static_cast<int>(widths.size()); ++i)
        x += widths[static_cast<size_t>(i - geometry.nStart)];
    long long nTop = geometry.y;
    int nHeight = geometry.nHeight;
    const int nLength = GetLength();
    if (geometry.nCount > 0) {
        // The caret takes its height from the character before it, or from the one after it at the
        // start of a row. Behind the end of the text the last character counts. A row without
        // characters keeps the row's own height.
        int nFontPos = nPos == geometry.nStart ? nPos : nPos - 1;
        if (nFontPos >= nLength)
            nFontPos = nLength - 1;
        if (CFontInfo* pFont = GetFontAt(std::max(nFontPos, 0))) {
            pFont->Realize();
            nHeight = pFont->GetLineHeight();
            // In a row 30 high, a font 20 high moves down by (10 + 1) / 2 = 5 when centred and by
            // 10 at the bottom. On the baseline the move is the difference of the ascents.
            switch (geometry.nVertical) {
            case text_geometry::kVerticalCentre:
                nTop += (geometry.nHeight - nHeight + 1) / 2;
                break;
            case text_geometry::kVerticalBaseline:
                nTop += geometry.nAscent - pFont->GetAscent();
                break;
            case text_geometry::kVerticalBottom:
                nTop += geometry.nHeight - nHeight;
                break;
            default:
                break;
            }
        }
    }
    nTop += RowVerticalOffset(GetParaOfPosition(geometry.nStart), geometry.nHeight);
    // Left and right are equal: the rectangle gives a place and a height, and the caller has to
    // supply a width.
    return RECT{SaturatedInt(x), SaturatedInt(nTop), SaturatedInt(x), SaturatedInt(nTop + nHeight)};
}

int CTextEditObj::GetSelectionRects(int nRow, int nSelStart, int nSelLength, RECT* pRect)
{
    ROWGEOMETRY geometry;
    std::vector<int> widths;
    GetRowGeometry(nRow, &geometry, &widths);
    const int nRowEnd = geometry.nStart + geometry.nCount;
    int nFrom = std::max(nSelStart, geometry.nStart);
    int nTo = std::min(nSelStart + nSelLength, nRowEnd);
    const CTextEditRow* pRow = GetRow(nRow);
    // The paragraph mark is left out of a longer selection, while a selection of one character
    // that is the mark itself still shows.
    if (nTo == nRowEnd && pRow->Has(ROW_PARA_END) && nSelLength > 1 && nTo > nFrom)
        --nTo;
    // Nothing is returned for a row that the selection does not reach. A selection that covers
    // just the mark here, or that ends exactly at the row's start, still gives a rectangle of zero
    // width and the result 1.
    if (nTo <= nFrom && !(nSelLength > 0 && nFrom == nTo && nFrom < nRowEnd))
        return 0;
    long long x = geometry.x;
    long long xFrom = x;
    long long xTo = x;
    for (int i = geometry.nStart; i < nRowEnd; ++i) {
        if (i == nFrom)
            xFrom = x;
        x += widths[static_cast<size_t>(i - geometry.nStart)];
        if (i + 1 == nTo)
            xTo = x;
    }
    // An empty range can meet the end test above at the wrong character or not at all, so its
    // right edge is set to its left.
    if (nTo <= nFrom)
        xTo = xFrom;
    *pRect = RECT{SaturatedInt(xFrom), SaturatedInt(static_cast<long long>(geometry.y) - geometry.nSpaceBefore),
                  SaturatedInt(xTo),
                  SaturatedInt(static_cast<long long>(geometry.y) + geometry.nHeight + geometry.nSpaceAfter)};
    return 1;
}

int CTextEditObj::ClassifyPoint(POINT pt, int* pRow)
{
    *pRow = -1;
    // PtInRect leaves out the right and bottom edges. *pRow stays -1 here, without rows and below
    // the last row.
    if (!::PtInRect(&m_rcBounds, pt))
        return kTextHitOutside;
    if (GetRowCount() == 0)
        return kTextHitBelowRows;
    int y = m_rcBounds.top;
    for (int i = 0; i < GetRowCount(); ++i) {
        ROWGEOMETRY geometry;
        GetRowGeometry(i, &geometry, nullptr);
        const long long nBandTop = static_cast<long long>(geometry.y) - geometry.nSpaceBefore;
        const long long nBandBottom = static_cast<long long>(geometry.y) + geometry.nHeight + geometry.nSpaceAfter;
        // A point above the band of row 0 lies above the text; for a later row it falls in a space
        // between two bands, and the lower row is reported.
        if (pt.y < nBandTop) {
            *pRow = i;
            return i == 0 ? kTextHitAboveFirstRow : kTextHitBetweenBands;
        }
        y = SaturatedInt(nBandBottom);
        if (pt.y >= nBandBottom)
            continue;
        *pRow = i;
        // The vertical tests come before the horizontal ones, so a point left of the text but in
        // the spacing above it counts as above the line box and not as left of the row.
        if (pt.y < geometry.y)
            return kTextHitAboveLineBox;
        if (pt.y >= static_cast<long long>(geometry.y) + geometry.nHeight)
            return kTextHitBelowLineBox;
        if (pt.x < geometry.x)
            return kTextHitLeftOfRow;
        if (pt.x >= static_cast<long long>(geometry.x) + GetRowWidth(i))
            return kTextHitRightOfRow;
        return kTextHitLineBox;
    }
    (void)y;
    return kTextHitBelowRows;
}

BOOL CTextEditObj::SplitRowsIntoHeights(const std::vector<int>& arrHeights, std::vector<int>* pUsed,
                                        std::vector<int>* pFirstRows)
{
    pUsed->clear();
    pFirstRows->clear();
    // Both lists are cleared before this test, so a caller that gets FALSE finds them empty. A
    // text without rows gives TRUE and empty lists.
    if (arrHeights.empty())
        return FALSE;
    int nRow = 0;
    int nStart = 0;
    for (size_t nBox = 0; nRow < GetRowCount(); ++nBox) {
        // When there are more boxes than heights, the last height is used again: with heights 100
        // and 60, the third box is 60 high too.
        const int nBoxHeight = arrHeights[std::min(nBox, arrHeights.size() - 1)];
        const int nFirst = nRow;
        long long nFilled = 0;
        while (nRow < GetRowCount()) {
            const CTextEditRow* pRow = GetRow(nRow);
            const text_geometry::RowSpacing spacing = text_geometry::RowSpacingOf(*pRow, GetParaOfPosition(nStart));
            const long long nNeed = spacing.nBefore + pRow->m_nHeight;
            // The first row of a box always goes in, so that every box moves on.
            if (nFilled + nNeed > nBoxHeight && nRow > nFirst)
                break;
            // Reached just by the first row of a box. If it does not fit into the very first box
            // the split fails, while in later boxes it goes in too tall.
            if (nFilled + nNeed > nBoxHeight && nBox == 0)
                return FALSE;
            // Space after a row may run past the box and is cut at its edge. In a box of 100
            // filled to 80, a row that needs 15 with 10 after gives min(105, 100) = 100. A row
            // that is itself taller than the box keeps its full height.
            nFilled = SaturatedInt(std::min(nFilled + nNeed + spacing.nAfter,
                                            std::max<long long>(nBoxHeight, nFilled + nNeed)));
            nStart += pRow->GetCount();
            ++nRow;
        }
        pFirstRows->push_back(nFirst);
        // A box that is followed by another counts as full, and the last one reports what its rows
        // take up.
        pUsed->push_back(nRow >= GetRowCount() ? static_cast<int>(nFilled) : nBoxHeight);
    }
    return TRUE;
}
