/*
 * Checks how a text is broken into rows, measured and placed. Expected widths are mostly built
 * from the text's own character advances, so the tests don't depend on the metrics of one font.
 * Several tests edit a text, record its rows as the incremental layout left them, then mark every
 * row dirty, lay the text out again at the same width and require the same result. The rest cover
 * alignment, hit testing, splitting rows over boxes, and extreme paragraph values.
 */
#include "text/TextEditObj.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextEditRow.h"
#include "text/tests/TextObjFixture.h"

namespace text_layout_test {

using text_obj_test::TextObjTest;

// The laid-out advances of [nPos, nPos + nCount).
int AdvanceOf(CTextEditObj* pText, int nPos, int nCount)
{
    // Sized beforehand, because the widths are written through a plain pointer.
    std::vector<int> widths(static_cast<size_t>(nCount));
    pText->GetCharWidths(nPos, nCount, widths.data());
    int nSum = 0;
    for (int w : widths)
        nSum += w;
    return nSum;
}

// Serves as the full layout that incremental results are compared with. Marking every row dirty
// matters: rows still held to be valid could otherwise be kept, and the comparison would then
// check the incremental layout against itself.
void SetWidth(CTextEditObj* pText, int nWidth)
{
    pText->PlaceInRect(RECT{0, 0, nWidth, 100000});
    for (int i = 0; i < pText->GetRowCount(); ++i)
        pText->GetRow(i)->Set(ROW_DIRTY);
    pText->Relayout(0);
}

TEST_F(TextObjTest, SegmentsKeepNumbersWholeAndEndAfterAHyphen)
{
    CTextEditObj* pText = m_pDoc->NewText();
    struct SegmentCase {
        const char16_t* pszText;
        int nLength;
    };
    // The length is that of the first segment. "well-" ends after its hyphen, but the minus sign
    // of "-12.5" and the comma and point of "3,000.00" don't end theirs. Closing punctuation stays
    // with what precedes it, so "(abc)," is 6, and an opening bracket stays with the ideograph
    // after it. A space after a word is not counted, while leading spaces form a segment of their
    // own.
    static const SegmentCase kCases[] = {
        {u"well-known", 5}, {u"-12.5 x", 5}, {u"3,000.00 x", 8}, {u"(abc), d", 6}, {u"   x", 3},
        {u"\u4E2D\u6587\u3002x", 3}, {u"\u300A\u4E2D", 2},
    };
    for (const SegmentCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nLength);
        SetText(pText, c.pszText);
        EXPECT_EQ(pText->WordLength(0), c.nLength);
    }
}

TEST_F(TextObjTest, ARowBreaksAfterTheSpaceAndItsWidthLeavesTheSpaceOut)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"alpha beta");
    const int nFirstWord = AdvanceOf(pText, 0, 5);
    const int nSpace = AdvanceOf(pText, 5, 1);
    // Room for "alpha", the space and half of "beta", so "beta" must go to the second row.
    SetWidth(pText, nFirstWord + nSpace + AdvanceOf(pText, 6, 4) / 2);
    ASSERT_EQ(pText->GetRowCount(), 2);
    // Five letters and the space: the space belongs to the row it ends, though the row's width
    // leaves it out.
    EXPECT_EQ(pText->GetRow(0)->GetCount(), 6);
    EXPECT_LE(pText->GetRowWidth(0), nFirstWord);
    // The lower bound allows a small difference between the row's width and the sum of the
    // advances, but less than one space.
    EXPECT_GT(pText->GetRowWidth(0), nFirstWord - nSpace);
}

TEST_F(TextObjTest, AWordWiderThanTheFrameIsCutAtTheLastCharacterThatFits)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"abcdefghij");
    const int nFour = AdvanceOf(pText, 0, 4);
    // Four letters fit and a third of the fifth is left over. The word has no break of its own, so
    // it is cut after the fourth.
    SetWidth(pText, nFour + AdvanceOf(pText, 4, 1) / 3);
    ASSERT_GE(pText->GetRowCount(), 2);
    EXPECT_EQ(pText->GetRow(0)->GetCount(), 4);
}

TEST_F(TextObjTest, ClosingPunctuationTakesTheIdeographBeforeItToTheNextRow)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"\u4E2D\u6587\u5B57\u3002");
    const int nThree = AdvanceOf(pText, 0, 3);
    // The three ideographs fit, but the full stop after them does not.
    SetWidth(pText, nThree + AdvanceOf(pText, 3, 1) / 3);
    ASSERT_GE(pText->GetRowCount(), 2);
    // The full stop may not start a row, so it pulls the third ideograph down with it, although
    // that one would have fitted.
    EXPECT_EQ(pText->GetRow(0)->GetCount(), 2);
    EXPECT_EQ(pText->GetRow(1)->GetCount(), 3) << "the third ideograph, the full stop and the mark";

    // The same ideographs followed by another ideograph instead of a full stop: nothing has to be
    // pulled down and the first row keeps three.
    SetText(pText, u"\u4E2D\u6587\u5B57\u6587\u5B57");
    SetWidth(pText, AdvanceOf(pText, 0, 3) + AdvanceOf(pText, 0, 1) / 3);
    EXPECT_EQ(pText->GetRow(0)->GetCount(), 3) << "ideographs break anywhere";
}

TEST_F(TextObjTest, AnEmptyTextIsHalfAnEmWideAndOneLineHigh)
{
    CTextEditObj* pText = m_pDoc->NewText();
    CFontInfo* pFont = pText->GetFontAt(0);
    ASSERT_NE(pFont, nullptr);
    // A separate font of the same height supplies the width of "M", since the expected width is
    // measured in this face whatever face the text itself has.
    CFontInfo times;
    times.InitFont(u"Times New Roman", 0, pFont->GetHeight(), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(pText->GetContentWidth(), times.GetCharWidth(u'M', 0) / 2);
    pFont->Realize();
    const int nRowHeight = pText->GetRow(0)->m_nHeight;
    auto* pPara = dynamic_cast<CParaInfo*>(pText->GetParagraphList().GetAt(0));
    ASSERT_NE(pPara, nullptr);
    // The height is that of the single row plus the gap that the paragraph's line spacing adds for
    // a row of that height.
    EXPECT_EQ(pText->GetContentHeight(), nRowHeight + pPara->GetLineGap(nRowHeight));
    EXPECT_GE(nRowHeight, pFont->GetLineHeight());
}

TEST_F(TextObjTest, IncrementalLayoutEqualsAFullLayout)
{
    CTextEditObj* pText = m_pDoc->NewText(4000);
    SetText(pText, u"The quick brown fox jumps over the lazy dog.\rA second paragraph, with some words.\r"
                   u"\u4E2D\u6587\u5B57\u6587\u5B57\u4E2D\u6587\u5B57\u6587\u5B57\u3002");
    TEXTINSERTATTR attr;
    // The inserted characters take the fonts found at the start of the text, so the edit brings in
    // no new font.
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    // The value that the insertion returns tells the layout where to begin; nothing is marked
    // dirty by hand.
    pText->Relayout(pText->InsertWithAttributes(20, 0, u"XXXXXXXX ", 9, attr));
    std::vector<int> arrIncremental;
    for (int i = 0; i < pText->GetRowCount(); ++i)
        arrIncremental.push_back(pText->GetRow(i)->GetCount());
    const int nHeight = pText->GetContentHeight();
    // The same width as the text was made with, so any difference comes from the incremental
    // layout and not from the frame.
    SetWidth(pText, 4000);
    std::vector<int> arrFull;
    for (int i = 0; i < pText->GetRowCount(); ++i)
        arrFull.push_back(pText->GetRow(i)->GetCount());
    EXPECT_EQ(arrIncremental, arrFull);
    EXPECT_EQ(nHeight, pText->GetContentHeight());
}

// Each row's count and height, and the text's extent, as the layout left them.
std::vector<int> RowsAndExtent(CTextEditObj* pText)
{
    std::vector<int> arr;
    for (int i = 0; i < pText->GetRowCount(); ++i) {
        arr.push_back(pText->GetRow(i)->GetCount());
        arr.push_back(pText->GetRow(i)->m_nHeight);
    }
    arr.push_back(pText->GetContentWidth());
    arr.push_back(pText->GetContentHeight());
    return arr;
}

// Edits in the middle of a long paragraph move words to and from the rows after them: every
// row after the edit point must be what a full layout of the edited text makes.
TEST_F(TextObjTest, EditsInALongParagraphLeaveNoRowStale)
{
    CTextEditObj* pText = m_pDoc->NewText(3000);
    std::u16string str;
    static const char16_t* const kWords[] = {u"a", u"layout", u"of", u"wrapping", u"rows", u"x", u"well-known",
                                             u"\u4E2D\u6587", u"to", u"extraordinarily"};
    // As 7 and 10 have no common factor, the index runs 0, 7, 4, 1 and so on through all ten words
    // before it repeats, which mixes short, long, hyphenated and ideographic words.
    for (int w = 0; str.size() < 2500; ++w) {
        str += kWords[(w * 7) % 10];
        str += u' ';
    }
    str += u"\rA short second paragraph.";
    SetText(pText, str);
    const int nMiddle = 1200;
    struct EditCase {
        const char* pszName;
        int nPos;   // from the start of the text, or of the middle row; -1: the last character
        int nRemoved;
        const char16_t* pszInserted;
        bool bInMiddleRow = false;
    };
    // The cases run one after another on the same text, so each starts from what the one before
    // left. Some depend on that: the wide word is taken back at the position where it was
    // inserted, and the typed paragraph mark is removed again by the next case. Moving or dropping
    // a case changes what the later ones edit.
    const EditCase kCases[] = {
        {"a word typed in the middle", nMiddle, 0, u"inserted "},
        {"a space splitting a word", nMiddle + 3, 0, u" "},
        {"a letter typed", nMiddle + 1, 0, u"w"},
        {"a word deleted", nMiddle, 9, u""},
        {"a space deleted, two words joined", nMiddle + 40, 1, u""},
        {"a word wider than the frame", nMiddle, 0, u"wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
        {"the wide word taken back", nMiddle, 66, u""},
        {"a stretch replaced by a shorter one", 300, 200, u"short"},
        {"a paragraph mark typed", nMiddle, 0, u"\r"},
        {"the paragraph mark removed", nMiddle, 1, u""},
        {"the paragraph end removed", 2500, 1, u""},
        {"a letter at the end", -1, 0, u"z"},
        {"a row's first word split, its start moving up", 1, 0, u" ", true},
        {"a row's first word shortened", 0, 1, u"", true},
        {"a row's first word deleted", 0, 6, u"", true},
        {"the last word before a row lengthened", -1, 0, u"wwwwwwww", true},
    };
    TEXTINSERTATTR attr;
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    for (const EditCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const std::u16string strInserted(c.pszInserted);
        const int nRowStart = c.bInMiddleRow ? pText->GetRowStart(pText->GetRowCount() / 2) : 0;
        // For -1, the end is that of the text or the start of the middle row. Less one, this is
        // the final mark, so that "z" goes in before it, or the last character of the row above,
        // so that the letters lengthen the word at that row's end.
        const int nEnd = c.bInMiddleRow ? nRowStart : pText->GetLength();
        const int nPos = c.nPos < 0 ? nEnd - 1 : nRowStart + c.nPos;
        pText->RelayoutFromRow(pText->InsertWithAttributes(nPos, c.nRemoved, strInserted.data(),
                                                           static_cast<int>(strInserted.size()), attr), 0);
        const std::vector<int> arrIncremental = RowsAndExtent(pText);
        // Besides giving the result to compare with, this leaves fully laid out rows for the next
        // case, so an error in one case doesn't spread to the others.
        SetWidth(pText, 3000);
        EXPECT_EQ(arrIncremental, RowsAndExtent(pText));
    }
}

// A row's own words typed again at its start fill about a row of their own, and the rows after
// them move down by whole rows: the layout that keeps their breaks is what a full layout makes.
TEST_F(TextObjTest, TextThatFillsARowLeavesTheRowsAfterItAsAFullLayoutDoes)
{
    CTextEditObj* pText = m_pDoc->NewText(3000);
    std::u16string str;
    static const char16_t* const kWords[] = {u"a", u"layout", u"of", u"wrapping", u"rows", u"x", u"known"};
    unsigned nSeed = 7;
    while (str.size() < 3000) {
        // A fixed seed gives the same words on every run, and the unsigned product may wrap
        // without harm. The word is picked from the upper bits because the low bits of such a
        // generator repeat after a short cycle.
        nSeed = nSeed * 1103515245u + 12345u;
        str += kWords[(nSeed >> 16) % 7];
        str += u' ';
    }
    SetText(pText, str);
    const int nRow = pText->GetRowCount() / 2;
    const int nStart = pText->GetRowStart(nRow);
    std::u16string strRow;
    // Copies the row with its trailing space, so the inserted text ends on a word boundary and the
    // words after it stay whole.
    for (int i = nStart; i < nStart + pText->GetRow(nRow)->GetCount(); ++i)
        strRow.push_back(pText->GetCharAt(i));
    const int nRowsBefore = pText->GetRowCount();
    const int nLastRowStart = pText->GetRowStart(nRowsBefore - 1);
    TEXTINSERTATTR attr;
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    pText->RelayoutFromRow(pText->InsertWithAttributes(nStart, 0, strRow.data(), static_cast<int>(strRow.size()), attr), 0);
    EXPECT_GT(pText->GetRowCount(), nRowsBefore);
    // The last row starts exactly as many characters later as were inserted, so its break is the
    // old one moved along: the rows after the edit settled back into their former breaks.
    EXPECT_EQ(pText->GetRowStart(pText->GetRowCount() - 1), nLastRowStart + static_cast<int>(strRow.size()));
    const std::vector<int> arrIncremental = RowsAndExtent(pText);
    SetWidth(pText, 3000);
    EXPECT_EQ(arrIncremental, RowsAndExtent(pText));
}

// In a paragraph of one short cycle of words the rows repeat, so a word moved to the next row
// moves every row after it: each is laid out again, and must be what a full layout makes.
TEST_F(TextObjTest, AWordMovedDownInACycleOfWordsMovesEveryLaterRowAsAFullLayoutDoes)
{
    CTextEditObj* pText = m_pDoc->NewText(3000);
    static const char16_t* const kWords[] = {u"typing", u"in", u"a", u"long", u"paragraph", u"keeps", u"its",
                                             u"rows", u"well-known", u"-12.5", u"\u4E2D\u6587", u"flat"};
    std::u16string str;
    for (int w = 0; str.size() < 4000; ++w) {
        // As 5 and 12 have no common factor, each run of twelve steps uses every word once, and
        // the text repeats after that.
        str += kWords[(w * 5) % 12];
        str += u' ';
    }
    SetText(pText, str);
    // Rows one cycle wide, each holding the twelve words from wherever it starts.
    const int nCycle = static_cast<int>(std::u16string_view(str).find(u"typing", 1));
    // One cycle of words with its trailing space is [0, nCycle). The width holds the words and
    // half of that last space, which leaves no room for a thirteenth word.
    const int nWidth = AdvanceOf(pText, 0, nCycle - 1) + AdvanceOf(pText, nCycle - 1, 1) / 2;
    SetWidth(pText, nWidth);
    TEXTINSERTATTR attr;
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    const int nRow = pText->GetRowCount() / 2;
    const int nRowStart = pText->GetRowStart(nRow);
    // Goes from the end of the row back over its trailing spaces, to the place just behind its
    // last word.
    int nAt = nRowStart + pText->GetRow(nRow)->GetCount();
    while (nAt > nRowStart && pText->GetCharAt(nAt - 1) == u' ')
        --nAt;
    // Where the later rows start before the edit, kept to tell afterwards which of them got a new
    // break.
    std::vector<int> arrOldStarts;
    for (int i = nRow + 1; i < pText->GetRowCount(); ++i)
        arrOldStarts.push_back(pText->GetRowStart(i));
    // Letters typed after the row's last word lengthen it until it moves down.
    int nTyped = 0;
    // While the word stays in the row, every letter makes the row's count grow. The count falls
    // below its first value once the word has moved down, and that ends the loop; the limit of 40
    // stops it if this never happens.
    for (const int nCount = pText->GetRow(nRow)->GetCount(); pText->GetRow(nRow)->GetCount() >= nCount && nTyped < 40;) {
        pText->RelayoutFromRow(pText->InsertWithAttributes(nAt + nTyped, 0, u"w", 1, attr), 0);
        ++nTyped;
    }
    ASSERT_LT(nTyped, 40) << "no letter moved the word";
    int nMoved = 0;
    // A row that was merely pushed along starts nTyped characters later than before and isn't
    // counted. The loop is bounded by both lists, as the number of rows may have changed.
    for (int i = nRow + 1; i < pText->GetRowCount() && i - nRow - 1 < static_cast<int>(arrOldStarts.size()); ++i)
        nMoved += pText->GetRowStart(i) != arrOldStarts[static_cast<size_t>(i - nRow - 1)] + nTyped ? 1 : 0;
    // Makes sure the test meets its own condition: over nine tenths of the later rows must have
    // new breaks, or the comparison below would say little about laying them out again.
    EXPECT_GT(nMoved, static_cast<int>(arrOldStarts.size()) * 9 / 10);
    const std::vector<int> arrIncremental = RowsAndExtent(pText);
    SetWidth(pText, nWidth);
    EXPECT_EQ(arrIncremental, RowsAndExtent(pText));
}

TEST_F(TextObjTest, AlignmentPlacesRowsAndJustifyLeavesTheLastRow)
{
    CTextEditObj* pText = m_pDoc->NewText(2500);
    SetText(pText, u"aa bb cc dd ee ff gg hh ii jj kk ll");
    // The paragraph is read from the list at the position of the final mark, the last character of
    // the text.
    auto* pPara = dynamic_cast<CParaInfo*>(pText->GetParagraphList().GetAt(pText->GetLength() - 1));
    ASSERT_NE(pPara, nullptr);
    struct AlignCase {
        BYTE byAlignment;
        int nExpectFirst;   // -1: the row keeps x 0; 1: it moves right
    };
    // The values stand for left, centre, right and justify, in this order.
    for (BYTE byAlign : {BYTE{0}, BYTE{1}, BYTE{2}, BYTE{3}}) {
        SCOPED_TRACE(static_cast<int>(byAlign));
        *pPara->GetAlignmentPtr() = byAlign;
        SetWidth(pText, 2500);
        ASSERT_GE(pText->GetRowCount(), 2);
        ROWGEOMETRY first;
        ROWGEOMETRY last;
        std::vector<int> widths;
        pText->GetRowGeometry(0, &first, &widths);
        pText->GetRowGeometry(pText->GetRowCount() - 1, &last, nullptr);
        // The part of the frame that the first row leaves free. Centring puts half of it on the
        // left, rounded up: a slack of 301 gives x 151. Right alignment puts all of it there.
        const int nSlack = 2500 - pText->GetRowWidth(0);
        if (byAlign == 1)
            EXPECT_EQ(first.x, (nSlack + 1) / 2);
        else if (byAlign == 2)
            EXPECT_EQ(first.x, nSlack);
        else
            EXPECT_EQ(first.x, 0);
        if (byAlign == 3) {
            int nSum = 0;
            // The row's last character is left out of the sum, so that a trailing space, which the
            // row's width doesn't count, can't pass for a stretched gap.
            for (int i = 0; i < first.nCount - 1; ++i)
                nSum += widths[static_cast<size_t>(i)];
            EXPECT_GT(nSum, pText->GetRowWidth(0)) << "the gaps took the slack";
            EXPECT_EQ(last.x, 0);
        }
    }
}

TEST_F(TextObjTest, PointsClassifyAgainstRowBands)
{
    CTextEditObj* pText = m_pDoc->NewText(8000);
    SetText(pText, u"abc");
    ROWGEOMETRY row;
    pText->GetRowGeometry(0, &row, nullptr);
    int nRow = -1;
    // The four points are on the letters, far to the right of them at the same height, below the
    // row with its space after, and left of the frame.
    EXPECT_EQ(pText->ClassifyPoint(POINT{10, row.y + 1}, &nRow), kTextHitLineBox);
    EXPECT_EQ(nRow, 0);
    EXPECT_EQ(pText->ClassifyPoint(POINT{7000, row.y + 1}, &nRow), kTextHitRightOfRow);
    EXPECT_EQ(pText->ClassifyPoint(POINT{10, row.y + row.nHeight + row.nSpaceAfter + 50}, &nRow), kTextHitBelowRows);
    EXPECT_EQ(pText->ClassifyPoint(POINT{-5, 0}, &nRow), kTextHitOutside);
    BOOL bRowStart = FALSE;
    // At x 0 the point is on the leading edge of the first character: index 0, with the row start
    // reported.
    EXPECT_EQ(pText->CharIndexFromPoint(0, POINT{0, row.y}, &bRowStart), 0);
    EXPECT_TRUE(bRowStart);
    // Position 3 is behind "c", so the caret stands at the row's x plus three advances, and a
    // point one unit further right must lead back to the same position.
    const RECT rcCaret = pText->GetCaretRect(3, FALSE, -1);
    EXPECT_EQ(rcCaret.left, row.x + AdvanceOf(pText, 0, 3));
    EXPECT_EQ(pText->CharIndexFromPoint(0, POINT{rcCaret.left + 1, row.y}, &bRowStart), 3);
}

TEST_F(TextObjTest, RowsSplitOverBoxesOfGivenHeights)
{
    CTextEditObj* pText = m_pDoc->NewText(8000);
    SetText(pText, u"a\rb\rc\rd");
    // Four equal rows: a box of half the content holds two of them.
    const int nBox = pText->GetContentHeight() / 2 + 1;
    std::vector<int> used;
    std::vector<int> firsts;
    ASSERT_TRUE(pText->SplitRowsIntoHeights({nBox, nBox}, &used, &firsts));
    ASSERT_EQ(firsts.size(), 2u);
    // The second box begins with row 2, as rows 0 and 1 fill the first. The extra unit in nBox
    // keeps a rounded half from being too small for two rows.
    EXPECT_EQ(firsts[1], 2);
    EXPECT_EQ(used[0], nBox);
    // A box of half a row can't take even the first row, so the split reports failure.
    EXPECT_FALSE(pText->SplitRowsIntoHeights({pText->GetRow(0)->m_nHeight / 2}, &used, &firsts));
}

// Spacing and indents as a damaged record may hold them: every answer of the geometry stays
// defined, and rows further down never come out above the rows before them.
TEST_F(TextObjTest, ExtremeParagraphSpacingAndIndentsGiveDefinedGeometry)
{
    struct ExtremeCase {
        const char* pszName;
        LONG nSpacing;
        LONG nIndent;
        BYTE byLineRule;
    };
    static const ExtremeCase kCases[] = {
        {"largest", INT_MAX, INT_MAX, kLineRuleExactly},
        {"smallest", INT_MIN, INT_MIN, kLineRuleExactly},
        {"largest at least", INT_MAX, INT_MIN, kLineRuleAtLeast},
    };
    for (const ExtremeCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CTextEditObj* pText = m_pDoc->NewText(8000);
        SetText(pText, u"ab c\rcd e\ref g");
        // One position in each paragraph: "ab c" starts at 0, "cd e" at 5 and "ef g" at 10.
        for (int nPos : {0, 5, 10}) {
            CParaInfo* pPara = pText->GetParaOfPosition(nPos);
            ASSERT_NE(pPara, nullptr);
            *pPara->GetSpaceBeforePtr() = c.nSpacing;
            *pPara->GetSpaceAfterPtr() = c.nSpacing;
            *pPara->GetFirstIndentPtr() = c.nIndent;
            *pPara->GetHangingIndentPtr() = c.nIndent;
            *pPara->GetRightIndentPtr() = c.nIndent;
            *pPara->GetAlignmentPtr() = static_cast<BYTE>(nPos / 5 + 1);  // centre, right, justify
            pPara->m_nLineRule = c.byLineRule;
            pPara->m_nLineAmount = c.nSpacing;
        }
        // Lays the text out again, since the values above were written straight into the
        // paragraphs after the text had been set.
        SetWidth(pText, 8000);
        ASSERT_GE(pText->GetRowCount(), 3);
        // The lowest possible value, so that the first row passes whatever its top is.
        int nPreviousTop = INT_MIN;
        for (int nRow = 0; nRow < pText->GetRowCount(); ++nRow) {
            ROWGEOMETRY row;
            pText->GetRowGeometry(nRow, &row, nullptr);
            // The order of the rows is required for positive spacing alone; negative spacing may
            // pull a row above the one before it.
            if (c.nSpacing > 0) {
                EXPECT_GE(row.y, nPreviousTop);
            }
            nPreviousTop = row.y;
            // Where a result is dropped, the call is there to run its arithmetic on the extreme
            // values, including a point at INT_MAX; no particular answer is expected.
            int nHitRow = -1;
            (void)pText->ClassifyPoint(POINT{10, 10}, &nHitRow);
            (void)pText->GetRowFromPoint(POINT{row.x, row.y});
            BOOL bRowStart = FALSE;
            (void)pText->CharIndexFromPoint(nRow, POINT{INT_MAX, row.y}, &bRowStart);
            const RECT rcCaret = pText->GetCaretRect(pText->GetRowStart(nRow) + 1, FALSE, nRow);
            EXPECT_LE(rcCaret.top, rcCaret.bottom);
            RECT rcSelection = {};
            // The rectangle is checked if the call answers other than zero, that is, if there was
            // something to select in this row.
            if (pText->GetSelectionRects(nRow, 0, 8, &rcSelection) != 0 && c.nSpacing > 0) {
                EXPECT_LE(rcSelection.top, rcSelection.bottom);
            }
        }
        std::vector<int> used;
        std::vector<int> firsts;
        (void)pText->SplitRowsIntoHeights({1000, INT_MAX}, &used, &firsts);
        if (c.nSpacing > 0) {
            // Adding INT_MAX several times would overflow an int, so the total must stop at
            // INT_MAX and not wrap to a negative height.
            EXPECT_EQ(pText->GetContentHeight(), INT_MAX) << "the sums saturate";
        }
    }
}

} // namespace text_layout_test
