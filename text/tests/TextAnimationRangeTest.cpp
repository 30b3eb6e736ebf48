/*
 * Checks how a text object finds, measures and cuts up the text under its animation fields. A
 * field is added with the code ANIMATION and a hexadecimal number, and the queries then look it up
 * by that number. The tests follow this from positions to rectangles, to the ranges left outside
 * the fields, to measuring and applying a format, and finally to pictures with masks for the
 * pieces. Coordinates come from the layout, so most expectations compare results with one another
 * instead of with fixed numbers.
 */
#include "text/TextAnimationRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dibs/DibSection.h"
#include "framework/DocData.h"
#include "framework/GeometryArrays.h"
#include "framework/UnitMapper.h"
#include "mathkit/DibsDrawing.h"
#include "mathkit/DibsLink.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "text/FieldInfo.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/tests/TextObjFixture.h"

namespace text_animation_range_test {

using text_obj_test::TextObjTest;

// The texts of the pieces that word mode cuts the whole text (without its mark) into.
std::vector<std::u16string> WordPieces(CTextEditObj* pText)
{
    // Walks from one piece start to the next. NextPieceStart must return a greater position each
    // time or the loop would not end, and its result is capped so that the closing mark stays out
    // of the last piece. "Ab 中文 12" has starts at 0, 3, 4 and 6.
    std::vector<std::u16string> pieces;
    const int nEnd = pText->GetLength() - 1;
    for (int nPos = 0; nPos < nEnd;) {
        const int nNext = std::min(pText->NextPieceStart(nPos), nEnd);
        pieces.emplace_back(pText->GetText()->GetData() + nPos, static_cast<size_t>(nNext - nPos));
        nPos = nNext;
    }
    return pieces;
}

struct PieceCase {
    const char16_t* pszText;
    std::vector<std::u16string> pieces;
};

TEST_F(TextObjTest, WordPiecesKeepSpacesWithTheWordBeforeAndCutEveryIdeograph)
{
    // The last case shows that punctuation is cut off singly like an ideograph, yet still takes
    // the space behind it, as in ") ".
    const PieceCase kCases[] = {
        {u"Ab 中文 12", {u"Ab ", u"中", u"文 ", u"12"}},
        {u"中文 hello", {u"中", u"文 ", u"hello"}},
        {u"(a) x-1", {u"(", u"a", u") ", u"x", u"-", u"1"}},
    };
    for (const PieceCase& testCase : kCases) {
        SCOPED_TRACE(std::string(testCase.pszText, testCase.pszText + std::char_traits<char16_t>::length(testCase.pszText)));
        CTextEditObj* pText = m_pDoc->NewText();
        SetText(pText, testCase.pszText);
        EXPECT_EQ(WordPieces(pText), testCase.pieces);
        // The count comes from a separate method, which must agree with stepping through the
        // pieces.
        EXPECT_EQ(pText->CountPieces(0, pText->GetLength() - 1), static_cast<int>(testCase.pieces.size()));
    }
}

TEST_F(TextObjTest, AFieldOverAWrappedParagraphGivesOneRectanglePerRow)
{
    // The narrow width makes the first paragraph wrap. At least three rows are required below: two
    // or more for it and one for "next".
    CTextEditObj* pText = m_pDoc->NewText(1500);
    SetText(pText, u"first words of a paragraph that wraps\rnext");
    ASSERT_GE(pText->GetRowCount(), 3);
    // The first paragraph has 37 characters at 0 to 36 and its mark at 37, so a count of 38 covers
    // it with the mark. The number in the code is hexadecimal and is looked up as 0x2A.
    ASSERT_GE(pText->AddField(0, 38, u"ANIMATION \"2A\""), 0);
    CRectArray rows;
    ASSERT_TRUE(pText->GetAnimationFieldRowRects(0x2A, &rows));
    // The mark is in the paragraph's last row, so that row's index plus one is the number of rows.
    const int nParagraphRows = pText->GetRowOfPosition(37, TRUE) + 1;
    ASSERT_EQ(rows.GetSize(), nParagraphRows);
    for (INT_PTR i = 1; i < rows.GetSize(); ++i)
        EXPECT_GE(rows[i].top, rows[i - 1].bottom);
    RECT rcRange = {};
    ASSERT_TRUE(pText->GetAnimationRangeRect(0x2A, &rcRange));
    EXPECT_EQ(rcRange.top, rows[0].top);
    EXPECT_EQ(rcRange.bottom, rows[rows.GetSize() - 1].bottom);
    // The range rectangle encloses the rows: its top is that of the first, its bottom that of the
    // last, and its left the smallest of them all.
    LONG nLeft = rows[0].left;
    for (INT_PTR i = 1; i < rows.GetSize(); ++i)
        nLeft = std::min(nLeft, rows[i].left);
    EXPECT_EQ(rcRange.left, nLeft);

    // The array still holds the rows found above, so this also shows that an unknown field empties
    // it. The range rectangle is set to the unit square 0, 0, 1, 1 in that case.
    EXPECT_FALSE(pText->GetAnimationFieldRowRects(0x77, &rows));
    EXPECT_EQ(rows.GetSize(), 0);
    EXPECT_FALSE(pText->GetAnimationRangeRect(0x77, &rcRange));
    EXPECT_EQ(rcRange.left, 0);
    EXPECT_EQ(rcRange.top, 0);
    EXPECT_EQ(rcRange.right, 1);
    EXPECT_EQ(rcRange.bottom, 1);
}

TEST_F(TextObjTest, GlyphRectanglesAreWidenedAndLoweredByTheRowHeight)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"abc");
    ASSERT_GE(pText->AddField(0, 3, u"ANIMATION \"5\""), 0);
    CRectArray rows;
    CRectArray glyphs;
    ASSERT_TRUE(pText->GetAnimationFieldRowRects(5, &rows));
    ASSERT_TRUE(pText->GetRangeGlyphRects(0, 3, &glyphs));
    ASSERT_EQ(rows.GetSize(), 1);
    ASSERT_EQ(glyphs.GetSize(), 1);
    // The margins come from the row height by whole-number division: a height of 100 gives 20 more
    // on either side and 25 more below, while the top stays.
    const int nHeight = rows[0].bottom - rows[0].top;
    EXPECT_EQ(glyphs[0].left, rows[0].left - nHeight / 5);
    EXPECT_EQ(glyphs[0].right, rows[0].right + nHeight / 5);
    EXPECT_EQ(glyphs[0].top, rows[0].top);
    EXPECT_EQ(glyphs[0].bottom, rows[0].bottom + nHeight / 4);
    // A range without characters has no rectangle and counts as a failure.
    EXPECT_FALSE(pText->GetRangeGlyphRects(0, 0, &glyphs));
}

TEST_F(TextObjTest, AGlyphRectangleTakesInTheBulletOfAParagraphItStarts)
{
    constexpr int kBulletWidth = 300;
    CTextEditObj* pText = m_pDoc->NewText(4000);
    SetText(pText, u"first\rsecond");
    // Returns one width per rectangle, or an empty list when the call fails, so whole results can
    // be compared at once.
    auto widths = [pText](int nStart, int nCount) {
        CRectArray rects;
        std::vector<LONG> arrWidths;
        if (pText->GetRangeGlyphRects(nStart, nCount, &rects))
            for (INT_PTR i = 0; i < rects.GetSize(); ++i)
                arrWidths.push_back(rects[i].right - rects[i].left);
        return arrWidths;
    };
    // "first" and its mark take positions 0 to 5 and "second" 6 to 11. The whole range therefore
    // gives two rectangles, and the four characters from 8 lie inside the second paragraph. Both
    // are measured before the bullet is set, as the base for the comparison.
    const std::vector<LONG> whole = widths(0, 12);
    const std::vector<LONG> inside = widths(8, 4);
    ASSERT_EQ(whole.size(), 2u);
    ASSERT_EQ(inside.size(), 1u);
    // The second paragraph is bulleted, as the layout leaves it.
    CParaInfo* pPara = pText->GetParaOfPosition(6);
    ASSERT_NE(pPara, nullptr);
    ASSERT_NE(pPara, pText->GetParaOfPosition(0));
    // Written straight into the paragraph without a new layout, so the text stays where it was and
    // a difference in width can only come from the bullet.
    pPara->m_nBulletIndex = 0;
    pPara->m_nBulletWidth = kBulletWidth;

    EXPECT_EQ(widths(0, 12), (std::vector<LONG>{whole[0], whole[1] + kBulletWidth}));
    // A range that starts inside the paragraph leaves the bullet to the one that starts it.
    EXPECT_EQ(widths(8, 4), inside);
}

struct SubtractCase {
    const char* pszName;
    std::vector<std::pair<int, int>> fields;   // (start, count) of fields 1, 2, ...
    // Listed by rising start, because the ranges found are sorted before they are compared.
    std::vector<std::pair<int, int>> expected;
};

TEST_F(TextObjTest, SubtractingFieldsSplitsShortensOrRemovesTheRanges)
{
    // The text has 12 letters. Taking out 3 to 6 leaves (0, 3) and (7, 5), which ends at 12, so
    // the closing mark is not part of a range. Fields at the edges shorten the range, and one over
    // all the letters leaves nothing.
    const SubtractCase kCases[] = {
        {"middle", {{3, 4}}, {{0, 3}, {7, 5}}},
        {"start and end", {{0, 2}, {10, 2}}, {{2, 8}}},
        {"whole text", {{0, 12}}, {}},
        {"two in the middle", {{2, 2}, {6, 2}}, {{0, 2}, {4, 2}, {8, 4}}},
    };
    for (const SubtractCase& testCase : kCases) {
        SCOPED_TRACE(testCase.pszName);
        CTextEditObj* pText = m_pDoc->NewText();
        SetText(pText, u"abcdefghijkl");
        CDWordArray ids;
        for (size_t i = 0; i < testCase.fields.size(); ++i) {
            CString strCode;
            // The field number is written in hexadecimal, the form in which it is read back, and
            // the same number goes into the list of fields to leave out.
            strCode.Format(u"ANIMATION \"%X\"", static_cast<unsigned>(i + 1));
            ASSERT_GE(pText->AddField(testCase.fields[i].first, testCase.fields[i].second, strCode), 0);
            ids.Add(static_cast<DWORD>(i + 1));
        }
        CSelArray ranges;
        pText->GetRangesWithoutFields(&ids, /*bLastFirst=*/TRUE, &ranges);
        std::vector<std::pair<int, int>> got;
        for (INT_PTR i = 0; i < ranges.GetSize(); ++i)
            got.emplace_back(ranges[i].nAnchor, ranges[i].nLength);
        // The ranges were asked for last one first. Sorting makes the comparison depend on which
        // ranges were found and not on their order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, testCase.expected);
    }
}

TEST_F(TextObjTest, ASizeRatioIsMeasuredLargerAndTheTextKeepsItsFormat)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"measure me");
    // Taken before measuring, to show later that the trial format left neither a changed font nor
    // an extra field behind.
    const LONG nFontBefore = pText->GetFontList().GetValueAt(0);
    const int nFieldsBefore = m_pDoc->GetDocData()->GetFieldTable().GetSize();
    RECT rcPlain = {};
    ASSERT_TRUE(pText->GetTextBoundsWithFormat(&rcPlain, nullptr));
    STextAnimationFormat format;
    format.dwFlags = kTextFormatSize;
    // A ratio of 15000 is expected to give 1.5 times the width, so 10000 stands for the unchanged
    // size. The tolerance lets the measured ratio fall between 1.4 and 1.6.
    format.nSizeRatio = 15000;
    RECT rcLarge = {};
    ASSERT_TRUE(pText->GetTextBoundsWithFormat(&rcLarge, &format));
    const double dRatio = static_cast<double>(rcLarge.right - rcLarge.left) / (rcPlain.right - rcPlain.left);
    EXPECT_NEAR(dRatio, 1.5, 0.1);
    EXPECT_GT(rcLarge.bottom - rcLarge.top, rcPlain.bottom - rcPlain.top);
    EXPECT_EQ(pText->GetFontList().GetValueAt(0), nFontBefore);
    EXPECT_EQ(TextOf(pText), u"measure me\r");
    // Measuring again without a format must give the first bounds, so the layout has been restored
    // along with the font.
    RECT rcAfter = {};
    ASSERT_TRUE(pText->GetTextBoundsWithFormat(&rcAfter, nullptr));
    EXPECT_EQ(rcAfter.right, rcPlain.right);
    EXPECT_EQ(rcAfter.bottom, rcPlain.bottom);
    EXPECT_EQ(m_pDoc->GetDocData()->GetFieldTable().GetSize(), nFieldsBefore);
}

TEST_F(TextObjTest, FormatFlagsChangeOnlyTheAttributesTheyName)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"bold");
    STextAnimationFormat format;
    // The flags select which members of the format count. The size flag is not set, so the height
    // must remain whatever the format holds.
    format.dwFlags = kTextFormatBold | kTextFormatColour;
    format.bBold = 1;
    format.color = RGB(200, 0, 0);
    // Starts as FALSE, so the TRUE checked below must have been set by the call.
    BOOL bChanged = FALSE;
    const int nHeight = pText->GetFontAt(0)->GetHeight();
    pText->ApplyAnimationFormat(0, 4, &format, &bChanged);
    EXPECT_TRUE(bChanged);
    EXPECT_TRUE(pText->GetFontAt(0)->IsBold());
    EXPECT_EQ(pText->GetFontAt(0)->GetHeight(), nHeight);
    // The text stores an index into the document's colours, which has to be resolved before it can
    // be compared with an RGB value.
    EXPECT_EQ(m_pDoc->GetDocData()->GetColor(pText->GetColorList().GetValueAt(0)), RGB(200, 0, 0));
}

// A 96-dpi memory DC in the 32-bit format of a show window, and a source picture.
class CPieceCanvas {
public:
    CPieceCanvas()
    {
        // A new memory DC holds a monochrome bitmap, so a 32-bit one is selected before the DC is
        // used as the reference for the picture. Its own size of 8 by 8 does not limit the 400 by
        // 100 picture.
        m_hBitmap = lumora::gdi::CreateDib32(8, 8, &m_pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_pImage = DibsCreateRefDC(400, 100, m_dc.GetSafeHdc());
        m_mapper.SetResolution(96, 96);
    }
    // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected in a
    // DC. Detach hands the handle over, so m_dc does not delete it a second time.
    ~CPieceCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
        DibsDeleteDibs(m_pImage);
    }
    CDC* DC() { return &m_dc; }
    CUnitMapper* Mapper() { return &m_mapper; }
    // The canvas keeps ownership of the picture, so the pointer is valid only as long as the
    // canvas exists.
    const DibSection* Image() const { return m_pImage; }

private:
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DibSection* m_pImage = nullptr;
    CDC m_dc;
    CUnitMapper m_mapper;
};

// Tells whether a mask has a byte other than zero, that is, whether something was drawn in it.
BOOL HasInk(const DibSection* pMask)
{
    const SIZE size = DibsImageSize(pMask);
    // Mask rows hold one byte per pixel and are padded to a multiple of four: a width of 5 takes 8
    // bytes. The loop also looks at the padding, so those bytes have to be zero for a mask to
    // count as empty.
    const int nStride = (size.cx + 3) & ~3;
    for (int i = 0; i < nStride * size.cy; ++i) {
        if (pMask->bits[i] != 0)
            return TRUE;
    }
    return FALSE;
}

TEST_F(TextObjTest, PiecesComeOnePerLetterWordOrRangeEachWithImageAndMask)
{
    struct ModeCase {
        DWORD dwMode;
        size_t nPieces;
    };
    // "ab cd" is one piece as a whole, two as words ("ab " and "cd") and five letter by letter,
    // since the space is a piece of its own there.
    const ModeCase kModes[] = {{kPieceModeWhole, 1}, {kPieceModeWords, 2}, {0x20, 5}};
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"ab cd");
    ASSERT_GE(pText->AddField(0, 5, u"ANIMATION \"9\""), 0);
    CPieceCanvas canvas;
    ASSERT_NE(canvas.Image(), nullptr);
    for (const ModeCase& mode : kModes) {
        SCOPED_TRACE(mode.dwMode);
        STextPieceSet set;
        set.dwPieceMode = mode.dwMode;
        pText->PrepareFieldPieces(canvas.Image(), POINT{0, 0}, canvas.DC(), canvas.Mapper(), 9, nullptr, &set);
        // Must hold before the loop, whose checks on the first and last piece depend on this
        // number.
        ASSERT_EQ(set.arrPieces.size(), mode.nPieces);
        for (size_t i = 0; i < set.arrPieces.size(); ++i) {
            const STextPiece& piece = set.arrPieces[i];
            ASSERT_NE(piece.pImage, nullptr);
            ASSERT_NE(piece.pMask, nullptr);
            EXPECT_EQ(DibsImageSize(piece.pImage).cx, DibsImageSize(piece.pMask).cx);
            // The space alone shows nothing; the pieces at either end hold letters.
            if (i == 0 || i + 1 == set.arrPieces.size()) {
                EXPECT_TRUE(HasInk(piece.pMask));
            }
            // Pieces come in reading order, each starting strictly to the right of the one before.
            if (i > 0) {
                EXPECT_GT(piece.nLeft, set.arrPieces[i - 1].nLeft);
            }
        }
        // The set holds the pictures and masks as plain pointers, so it is released in every
        // round; afterwards its list must be empty.
        FreeTextPieces(&set);
        EXPECT_TRUE(set.arrPieces.empty());
    }
    // A field number that does not occur in the text leaves the set empty, so there is nothing to
    // release.
    STextPieceSet none;
    pText->PrepareFieldPieces(canvas.Image(), POINT{0, 0}, canvas.DC(), canvas.Mapper(), 0x99, nullptr, &none);
    EXPECT_TRUE(none.arrPieces.empty());
}

} // namespace text_animation_range_test
