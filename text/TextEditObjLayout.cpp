// Row breaking and layout: the breaking of one row and the incremental layout of the dirty
// rows, with the paragraph list the bullets number.

#include "text/TextEditObj.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "framework/DocData.h"
#include "framework/ILongArray.h"
#include "framework/IObArray.h"
#include "framework/ObjCreate.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"
#include "text/MathStyle.h"
#include "text/ParaInfo.h"
#include "text/TextEditRow.h"
#include "text/TextLayoutSupport.h"
#include "text/TextState.h"

namespace text_layout {

// The first stretch a row looks at: a multiple of the measuring step, so that a stretch
// measures its characters in the same steps as the whole paragraph would.
constexpr int kRowReach = 1024;

// The ranges are Hangul Jamo, the CJK blocks from the radicals to the unified ideographs, the
// Hangul syllables and the CJK compatibility ideographs.
BOOL IsWideChar(WCHAR ch)
{
    return (ch >= 0x1100 && ch <= 0x11FF) || (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) ||
           (ch >= 0xF900 && ch <= 0xFAFF);
}

BOOL IsParagraphEnd(WCHAR ch)
{
    // Any of these three characters ends a paragraph for row breaking; BreakRow turns the one it
    // meets into kParagraphMark.
    return ch >= 0x000C && ch <= 0x000E;
}

BOOL IsObjectChar(WCHAR ch)
{
    return ch == 0x000F || ch == 0x000B || ch == 0x0010 || ch == 0x0011;
}

BOOL IsSpaceChar(WCHAR ch)
{
    return ch == 0x0020 || ch == 0x3000;
}

BOOL IsLatinLetterOrDigit(WCHAR ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9');
}

int FirstLineOffset(const CParaInfo* pPara)
{
    if (pPara == nullptr)
        return 0;
    // With a bullet the first line's text begins where the bullet leaves room for it, otherwise at
    // the first indent.
    return pPara->m_nBulletIndex >= 0 ? pPara->GetFirstLineTextStart() : pPara->GetFirstIndent();
}

int ContinuationOffset(const CParaInfo* pPara)
{
    if (pPara == nullptr)
        return 0;
    const int nLeft = pPara->GetHangingIndent();
    // Under a bullet the later lines do not start left of the first line's text: a hanging indent
    // of 20 with text at 35 gives 35.
    return pPara->m_nBulletIndex >= 0 ? std::max(nLeft, FirstLineOffset(pPara)) : nLeft;
}

int AvailableWidth(int nLayoutWidth, int nOffset, int nRightIndent)
{
    // The difference is formed in 64 bits and clamped, so extreme stored indents cannot overflow.
    // It may be negative, for instance 1000 - 100 - 950 = -50.
    const long long nWidth = static_cast<long long>(nLayoutWidth) - nOffset - nRightIndent;
    return static_cast<int>(std::clamp<long long>(nWidth, INT_MIN, INT_MAX));
}

} // namespace text_layout

// ---- one row

// The end of the paragraph that holds nStart, looked for no further than nLimit.
int CTextEditObj::ParagraphEndWithin(int nStart, int nLimit) const
{
    // During a layout pass the search resumes where an earlier one stopped, or returns at once if
    // the end is known, so the rows of a long paragraph do not scan it again from the start. A
    // result equal to nLimit means that no paragraph end was found before it.
    int nKnownEnd = -1;
    int nEnd = m_pLayoutPass != nullptr ? m_pLayoutPass->ParagraphScanFrom(nStart, nLimit, &nKnownEnd) : nStart;
    if (nKnownEnd >= 0)
        return nKnownEnd;
    while (nEnd < nLimit && !text_layout::IsParagraphEnd(m_text.GetAt(nEnd)))
        ++nEnd;
    // The last argument tells the pass whether nEnd is a real paragraph end or merely the point
    // where the search gave up.
    if (m_pLayoutPass != nullptr)
        m_pLayoutPass->NoteParagraphScan(nStart, nEnd, nEnd < nLimit);
    return nEnd;
}

// Fills a row segment by segment and returns the position after the last character taken. A
// segment moves to the next row whole unless it is wider than a row or begins with an ideograph.
int CTextEditObj::TakeRowChars(int nStart, int nEnd, int nWidth, BOOL* pReachedEnd)
{
    text_layout::CRowMeasure measure(*this, nStart, nEnd);
    text_layout::CSegmentWalker segments(m_arrSegments, m_segmentHint);
    *pReachedEnd = FALSE;
    int nTaken = nStart;   // characters [nStart, nTaken) are in the row
    while (nTaken < nEnd) {
        const int nSegEnd = std::min(segments.EndOf(nTaken), nEnd);
        // The last segment may go on beyond the stretch, so a result that looked at it is
        // provisional; BreakRow then tries again with a longer stretch.
        if (nSegEnd == nEnd)
            *pReachedEnd = TRUE;
        if (nSegEnd - nTaken == 1 && m_text.GetAt(nTaken) == kObjectMark) {
            if (CDrawableObj* pObject = GetObjectAt(nTaken)) {
                // The object is laid out before it is measured, so the row is broken with its
                // current width.
                pObject->Relayout();
                ForgetLayoutPass();
            }
        }
        // Widths run only to the last character that is not a space, so spaces after a word may
        // hang past the edge without pushing the word down.
        const int nLastInk = measure.LastNonSpace(nTaken, nSegEnd);
        if (nLastInk < 0) {
            nTaken = nSegEnd;   // spaces never break a row
            continue;
        }
        const int nAlone = measure.WidthOf(nTaken, nLastInk);
        const int nWith = measure.WidthOf(nStart, nLastInk);
        const BOOL bIdeographs = GetLineBreakClass(m_text.GetAt(nTaken)) == kBreakIdeograph;
        // Take a width of 100 and 80 already in the row. A segment of 40 makes 120: ideographs are
        // cut inside to fill the row, while a word goes down whole by the return below. A segment
        // of 130 fits no row and is cut wherever it starts.
        if (nAlone > nWidth || (nWith > nWidth && nTaken > nStart && bIdeographs))
            return measure.CutInside(nStart, nTaken, nSegEnd, nWidth);
        if (nWith > nWidth && nTaken > nStart)
            return nTaken;
        nTaken = nSegEnd;
    }
    return nTaken;
}

// Breaks one row and returns its character count, storing the flags, the count, the height and the
// ascent in the row. The other rows' counts are left alone, so the caller must follow with
// ReconcileRowCounts.
int CTextEditObj::BreakRow(int nRow, int nStart, int nWidth)
{
    CTextEditRow* pRow = GetRow(nRow);
    const int nLength = GetLength();
    // Whether a paragraph starts here is read from the row above, so rows have to be broken from
    // top to bottom.
    const BOOL bParaStart = nRow == 0 || GetRow(nRow - 1)->Has(ROW_PARA_END);
    // A row of a long paragraph looks at a stretch past its start, wider until the row's
    // breaking never reached the stretch's end: the row is then what the whole paragraph gives.
    int nEnd = 0;
    int nTaken = 0;
    for (long long nReach = text_layout::kRowReach;; nReach *= 2) {
        // The limit is tested by subtraction and the reach is 64 bits wide, so neither the
        // doubling nor nStart + nReach can overflow.
        const int nLimit = nLength - nStart > nReach ? static_cast<int>(nStart + nReach) : nLength;
        nEnd = ParagraphEndWithin(nStart, nLimit);
        BOOL bReachedEnd = FALSE;
        nTaken = TakeRowChars(nStart, nEnd, nWidth, &bReachedEnd);
        // The result stands if a paragraph end was found, if the stretch took in the rest of the
        // text, or if the row broke before the stretch's last segment. Otherwise the reach goes
        // from 1024 to 2048, 4096 and so on.
        if (nEnd < nLimit || nLimit == nLength || !bReachedEnd)
            break;
    }
    // The row's count shares this word with its flags, so the old count is masked out here and the
    // new one is added when the row is stored.
    DWORD dwFlags = pRow->m_dwFlags & ~(ROW_COUNT_MASK | ROW_PARA_END | ROW_PARA_START | ROW_LAST | ROW_DIRTY);
    if (bParaStart)
        dwFlags |= ROW_PARA_START;
    if (nTaken >= nEnd) {
        if (nEnd >= nLength) {
            dwFlags |= ROW_LAST;
        } else {
            if (m_text.GetAt(nEnd) != kParagraphMark) {
                WCHAR chMark = kParagraphMark;
                m_text.Replace(nEnd, 1, &chMark, 1);
                // The mark's neighbours measure against it.
                if (m_pLayoutPass != nullptr)
                    m_pLayoutPass->Forget(nEnd - 1, 3);
            }
            // The mark belongs to the row it ends. An empty paragraph therefore has a row of 1
            // character, and the rows' counts together cover the text without gaps.
            nTaken = nEnd + 1;
            dwFlags |= ROW_PARA_END;
        }
    }
    const int nCount = nTaken - nStart;
    int nHeight = 0;
    int nAscent = 0;
    int nDescent = 0;
    // A row without characters still needs a height, so it is measured with one character, the
    // last of the text, or position 0 if the text is empty.
    MeasureRow(nCount > 0 ? nStart : std::min(nEnd, std::max(nLength - 1, 0)), std::max(nCount, 1), &nHeight,
               &nAscent, &nDescent);
    if (CParaInfo* pPara = GetParaOfPosition(nStart))
        nHeight = pPara->ChooseBaseline(nHeight, nAscent, nDescent);
    RowsChanged(nRow);
    pRow->m_dwFlags = dwFlags | static_cast<DWORD>(nCount);
    pRow->m_nHeight = nHeight;
    pRow->m_nAscent = nAscent;
    return nCount;
}

int CTextEditObj::GetRowWidth(int nRow)
{
    return GetRowWidthAt(nRow, GetRowStart(nRow));
}

// The paragraph mark and trailing spaces do not count towards the width. A row of nothing else
// takes a width from the font at the end of the text, so it is not simply zero.
int CTextEditObj::GetRowWidthAt(int nRow, int nStart)
{
    int nEnd = nStart + GetRow(nRow)->GetCount();
    if (nEnd > nStart && text_layout::IsParagraphEnd(m_text.GetAt(nEnd - 1)))
        --nEnd;
    text_layout::CRowMeasure measure(*this, nStart, nEnd);
    const int nLastInk = measure.LastNonSpace(nStart, nEnd);
    if (nLastInk < 0)
        return text_layout::HalfEmOfTimes(GetFontAt(GetLength() > 0 ? GetLength() - 1 : 0));
    return measure.WidthOf(nStart, nLastInk);
}

// ---- the layout

void CTextEditObj::RelayoutFromRow(int nFirstRow, int nCount)
{
    (void)nCount;
    auto* pParent = dynamic_cast<CDrawableObj*>(GetParent());
    // A frame whose width follows its text is opened to the right as far as possible before the
    // layout, so that its old width does not force breaks. A negative nFirstRow skips this but
    // still lays out from row 0.
    if (nFirstRow >= 0 && pParent != nullptr && pParent->GetTypeId() == kTypeIdTextFrame &&
        text_layout::IsAutoWidthOnPage(pParent)) {
        SetBounds(m_rcBounds.left, m_rcBounds.top, INT_MAX, m_rcBounds.bottom);
    }
    Relayout(std::max(nFirstRow, 0));
    if (pParent != nullptr)
        pParent->OnContentChanged(this);
    if (m_pState != nullptr && pParent != nullptr && pParent->GetTypeId() == kTypeIdTableCellText) {
        m_pState->Refresh(FALSE);
        ReportFormat();
    }
}

void CTextEditObj::Relayout(int nFirstRow)
{
    // The scope covers the whole layout, so the row functions called below share the scans and
    // measurements found through m_pLayoutPass.
    const text_layout::CLayoutPassScope pass(*this, m_pLayoutPass);
    m_nPrevContentWidth = m_nContentWidth;
    m_nPrevContentHeight = m_nContentHeight;
    // Bounds come from stored files: their extents saturate instead of overflowing.
    m_nLayoutWidth = m_bWrap ? SaturatedSum(m_rcBounds.right, -std::int64_t(m_rcBounds.left)) : kUnboundedWidth;
    m_nLayoutHeight = SaturatedSum(m_rcBounds.bottom, -std::int64_t(m_rcBounds.top));
    // There is at least one row from here on, which keeps the upper bound of the clamp below from
    // becoming negative.
    if (m_arrRows.empty())
        CreateSingleRow(ROW_PARA_START | ROW_DIRTY);
    nFirstRow = std::clamp(nFirstRow, 0, GetRowCount() - 1);
    // This has to come before StartOfLayoutWalk, which may replace the zeros with the sums of the
    // rows it skips.
    ResetLayoutSums();
    const int nLength = GetLength();
    int nStart = 0;
    const int nWalkFrom = StartOfLayoutWalk(nFirstRow, &nStart);
    CTextParaHost host(this);
    IObNode* pParaNode = m_listParagraphs.GetHeadNode();
    if (nWalkFrom > 0)
        m_listParagraphs.FindNodeAtOrAfter(nStart, &pParaNode);
    const IObNode* pCastNode = nullptr;
    CParaInfo* pCastPara = nullptr;
    // The index moves on only when a row is finished. Removing or creating a row repeats the pass
    // at the same index, since another row then stands there.
    for (int i = nWalkFrom; i < GetRowCount();) {
        CTextEditRow* pRow = GetRow(i);
        if (nStart >= nLength && i > 0) {
            // The text is used up, so the remaining rows go. If the row above ended with a
            // paragraph mark, one row is kept empty as the line after that mark: its flags are
            // rewritten, which also sets its count to 0.
            const BOOL bStays = GetRow(i - 1)->Has(ROW_PARA_END);
            RemoveRows(bStays ? i + 1 : i, GetRowCount() - (bStays ? i + 1 : i));
            if (!bStays)
                break;
            pRow->m_dwFlags = ROW_PARA_START;
            RowsChanged(i);
            AddRowToSums(i, nStart, nullptr);
            break;
        }
        // A row left without characters in the middle of the text is removed. Its dirty flag
        // passes to the row that takes its place, or the pending break would be lost. If no row is
        // left, a new one takes all the remaining characters.
        if (pRow->GetCount() == 0 && nStart < nLength) {
            const BOOL bDirty = pRow->Has(ROW_DIRTY);
            RemoveRows(i, 1);
            if (i < GetRowCount() && bDirty)
                GetRow(i)->Set(ROW_DIRTY);
            if (i < GetRowCount())
                continue;
            CreateSingleRowAt(i, nLength - nStart);
            continue;
        }
        // The mark must be noted before this row is added, since it holds the sums of the rows
        // above it only.
        NoteLayoutMark(i, nStart);
        // Rows come in text order, so the paragraph walks along with them.
        while (pParaNode != nullptr && pParaNode->nIndex < nStart)
            pParaNode = pParaNode->pNext;
        // The rows of one paragraph share its record, looked up once.
        if (pParaNode == nullptr || pParaNode != pCastNode) {
            pCastNode = pParaNode;
            pCastPara = pParaNode != nullptr ? dynamic_cast<CParaInfo*>(pParaNode->pObject) : GetParaOfPosition(nStart);
        }
        CParaInfo* pPara = pCastPara;
        const BOOL bParaStart = i == 0 || GetRow(i - 1)->Has(ROW_PARA_END);
        const int nOffset = bParaStart ? text_layout::FirstLineOffset(pPara) : text_layout::ContinuationOffset(pPara);
        // A row is broken again if it is dirty or if its stored paragraph-start flag no longer
        // agrees with the row above, because first and later lines start at different offsets.
        if (i >= nFirstRow && (pRow->Has(ROW_DIRTY) || bParaStart != pRow->Has(ROW_PARA_START))) {
            if (bParaStart && pPara != nullptr)
                PrepareParagraphBullet(pPara, nStart, host);
            const int nOld = pRow->GetCount();
            const int nRightIndent = pPara != nullptr ? pPara->GetRightIndent() : 0;
            const int nNew = BreakRow(i, nStart, text_layout::AvailableWidth(m_nLayoutWidth, nOffset, nRightIndent));
            // The counts must be settled before nStart advances, so that the next row begins
            // exactly where this one now ends.
            ReconcileRowCounts(i, nOld, nNew);
            m_arrRowWidths[static_cast<size_t>(i)] = -1;
        } else if (!pRow->Has(ROW_DIRTY)) {
            const int nCount = pRow->GetCount();
            // The flag is kept only while the row's last character is 0x000C.
            if (pRow->Has(ROW_LAST_HIGH) && (nCount == 0 || m_text.GetAt(nStart + nCount - 1) != 0x000C)) {
                pRow->Clear(ROW_LAST_HIGH);
                RowsChanged(i);
            }
        }
        AddRowToSums(i, nStart, pPara);
        nStart += pRow->GetCount();
        ++i;
    }
    FinishLayoutSums();
}

// Rows before nFirstRow keep their breaks: the walk starts at the last good mark before it,
// with the sums the rows before the mark gave. A layout from the first row walks every row.
int CTextEditObj::StartOfLayoutWalk(int nFirstRow, int* pStart)
{
    // Mark k describes the rows before row k * kRowMarkStep, so a change leaves intact the marks
    // up to the block it falls in. If the first change is in block 1, marks 0 and 1 are kept. A
    // layout from row 0 keeps none.
    const size_t nGood = nFirstRow <= 0 || m_nLayoutMarksChangedFrom < 0
                             ? 0
                             : static_cast<size_t>(m_nLayoutMarksChangedFrom / kRowMarkStep) + 1;
    if (m_arrLayoutMarks.size() > nGood)
        m_arrLayoutMarks.resize(nGood);
    m_nLayoutMarksChangedFrom = INT_MAX;
    // The walk resumes at mark k - 1, at least one full block before nFirstRow: a first row in
    // block 5 gives k = 5 at most, and the walk starts at the first row of block 4.
    size_t k = std::min(static_cast<size_t>(nFirstRow / kRowMarkStep), m_arrLayoutMarks.size());
    // A mark taken at another layout width is dropped, and the search goes back to the nearest one
    // that agrees with the present width.
    while (k > 0 && m_arrLayoutMarks[k - 1].nLayoutWidth != m_nLayoutWidth)
        --k;
    m_arrLayoutMarks.resize(k);
    // Mark 0 stands for row 0 and would save nothing. The second test keeps the walk from starting
    // past the end after rows have been removed.
    if (k <= 1 || static_cast<int>(k - 1) * kRowMarkStep >= GetRowCount()) {
        *pStart = 0;
        return 0;
    }
    const LAYOUTMARK& mark = m_arrLayoutMarks[k - 1];
    *pStart = mark.nStart;
    m_nContentWidth = mark.nContentWidth;
    m_nContentHeight = mark.nContentHeight;
    m_nLastSpaceAfter = mark.nLastSpaceAfter;
    return static_cast<int>(k - 1) * kRowMarkStep;
}

void CTextEditObj::NoteLayoutMark(int nRow, int nStart)
{
    // A mark is added only at every kRowMarkStep-th row and only if it is the next in order, so
    // that its index times the step gives its row. Marks kept from an earlier layout are not added
    // twice.
    if (nRow % kRowMarkStep != 0 || static_cast<size_t>(nRow / kRowMarkStep) != m_arrLayoutMarks.size())
        return;
    m_arrLayoutMarks.push_back(LAYOUTMARK{nStart, m_nLayoutWidth, m_nContentWidth, m_nContentHeight, m_nLastSpaceAfter});
}

// Keeps the sum of the rows' counts equal to the text after one row went from nOld to nNew
// characters.
void CTextEditObj::ReconcileRowCounts(int nRow, int nOld, int nNew)
{
    // The rows after this one change their counts.
    RowsChanged(nRow + 1);
    if (nNew < nOld) {
        // The characters the row gave up make a row of their own, so that the row after keeps
        // its break: once a row ends where an old row ended, the rows after it stand as they
        // are, even when the rows have moved by whole rows.
        CreateSingleRowAt(nRow + 1, nOld - nNew);
    } else if (nNew > nOld) {
        // A longer row takes its extra characters from the rows after it. Growing from 10 to 16
        // before rows of 4 and 8 removes the first and leaves the second with 6. After a removal j
        // stays, because the next row has moved into its place.
        int nNeed = nNew - nOld;
        int j = nRow + 1;
        while (nNeed > 0 && j < GetRowCount()) {
            CTextEditRow* pNext = GetRow(j);
            const int nTake = std::min(nNeed, pNext->GetCount());
            pNext->SetCount(pNext->GetCount() - nTake);
            nNeed -= nTake;
            if (pNext->GetCount() == 0)
                RemoveRows(j, 1);
            else
                ++j;
        }
    }
    // Breaking may have given or taken this row's paragraph end, and AddRowToSums relies on the
    // next row's flag to choose its indent and the space before it.
    if (nRow + 1 < GetRowCount()) {
        CTextEditRow* pNext = GetRow(nRow + 1);
        if (GetRow(nRow)->Has(ROW_PARA_END))
            pNext->Set(ROW_PARA_START);
        else
            pNext->Clear(ROW_PARA_START);
    }
}

// An object laid out or a bullet prepared may add records to the document's tables, which
// the fonts the pass has found and the advances it measured may depend on.
void CTextEditObj::ForgetLayoutPass()
{
    if (m_pLayoutPass != nullptr)
        m_pLayoutPass->Clear();
}

void CTextEditObj::CreateSingleRowAt(int nRow, int nCount)
{
    const BOOL bParaStart = nRow == 0 || GetRow(nRow - 1)->Has(ROW_PARA_END);
    // The row starts dirty and without height; a later step of the walk breaks it and measures it.
    CTextEditRow* pRow = m_pRowPool->New(ROW_DIRTY | (bParaStart ? ROW_PARA_START : 0), 0, 0);
    pRow->SetCount(nCount);
    InsertRow(nRow, pRow);
}

void CTextEditObj::PrepareParagraphBullet(CParaInfo* pPara, int nStart, CTextParaHost& host)
{
    // Paragraphs without a bullet leave before the pass is cleared, so they do not lose its stored
    // measurements.
    if (pPara->m_nBulletIndex < 0)
        return;
    ForgetLayoutPass();
    IObNode* pNode = nullptr;
    m_listParagraphs.FindNodeAtOrAfter(nStart, &pNode);
    // The bullet takes its font and colour from the position of the first paragraph node at or
    // after nStart, or from the last character if there is none.
    const int nMark = pNode != nullptr ? pNode->nIndex : std::max(GetLength() - 1, 0);
    if (CFontInfo* pFont = GetFontAt(nMark)) {
        // The font is realized before its height and ascent are read.
        pFont->Realize();
        pPara->m_nBulletHeight = pFont->GetLineHeight();
        pPara->m_nBulletAscent = pFont->GetAscent();
    }
    CDocData* pData = GetDocData();
    if (pData != nullptr)
        pPara->m_crBullet = pData->GetColor(m_listColor.GetValueAt(nMark));
    // The bullet's record and font come from this text's document, painted or not.
    const CActiveTextTablesScope tables(pData);
    pPara->PrepareBullet(&host);
}

int CTextEditObj::CachedRowWidth(int nRow, int nStart)
{
    // A negative entry means not yet measured. The reference writes the new width back into the
    // array; a dirty row is measured again even if an entry exists.
    int& nWidth = m_arrRowWidths[static_cast<size_t>(nRow)];
    if (nWidth < 0 || GetRow(nRow)->Has(ROW_DIRTY))
        nWidth = GetRowWidthAt(nRow, nStart);
    return nWidth;
}

void CTextEditObj::ResetLayoutSums()
{
    m_nContentWidth = 0;
    m_nContentHeight = 0;
    m_nLastSpaceAfter = 0;
}

void CTextEditObj::AddRowToSums(int nRow, int nStart, CParaInfo* pPara)
{
    const CTextEditRow* pRow = GetRow(nRow);
    const BOOL bParaStart = pRow->Has(ROW_PARA_START);
    int nOffset = 0;
    int nRight = 0;
    int nBefore = 0;
    int nAfter = 0;
    int nGap = 0;
    if (pPara != nullptr) {
        nOffset = bParaStart ? text_layout::FirstLineOffset(pPara) : text_layout::ContinuationOffset(pPara);
        nRight = pPara->GetRightIndent();
        // Space before counts only on a paragraph's first row and space after only on its last. A
        // paragraph of one row with height 12, gap 3, before 6 and after 4 adds 25.
        nBefore = bParaStart ? pPara->GetSpaceBefore() : 0;
        nAfter = pRow->Has(ROW_PARA_END) ? pPara->GetSpaceAfter() : 0;
        nGap = pPara->GetLineGap(pRow->m_nHeight);
    }
    // Indents and spacing come from stored paragraph records: the sums saturate.
    m_nContentWidth = std::max(m_nContentWidth, SaturatedInt(std::int64_t(CachedRowWidth(nRow, nStart)) + nOffset + nRight));
    m_nContentHeight = SaturatedInt(std::int64_t(m_nContentHeight) + nBefore + pRow->m_nHeight + nGap + nAfter);
    // Each row overwrites this, so after the walk it holds the last row's space after, which
    // FinishLayoutSums subtracts.
    m_nLastSpaceAfter = nAfter;
}

void CTextEditObj::FinishLayoutSums()
{
    const int nLength = GetLength();
    CFontInfo* pEndFont = GetFontAt(nLength > 0 ? nLength - 1 : 0);
    // With no width from the rows, the content gets a width from the font at the end of the text,
    // and the first paragraph's spacing is added to the height.
    if (m_nContentWidth == 0) {
        m_nContentWidth = pEndFont != nullptr ? text_layout::HalfEmOfTimes(pEndFont) : 0;
        if (CParaInfo* pFirst = GetParaOfPosition(0))
            m_nContentHeight = SaturatedInt(std::int64_t(m_nContentHeight) + pFirst->GetSpaceBefore() +
                                            pFirst->GetSpaceAfter());
    }
    // Content without height gets one line of the end font, so an empty text still takes up room.
    if (m_nContentHeight == 0 && pEndFont != nullptr) {
        pEndFont->Realize();
        m_nContentHeight = pEndFont->GetLineHeight();
    }
    m_nContentHeightLessFinal = SaturatedInt(std::int64_t(m_nContentHeight) - m_nLastSpaceAfter);
    // A single row reports the distance from its baseline to its bottom, for example 20 - 15 = 5;
    // with several rows the offset is 0.
    if (GetRowCount() == 1)
        SetBaselineOffset(GetRow(0)->m_nHeight - GetRow(0)->m_nAscent);
    else
        SetBaselineOffset(0);
}
