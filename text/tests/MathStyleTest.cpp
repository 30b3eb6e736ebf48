/*
 * Checks the rules that style mathematical text: line break classes, symbol mapping tables,
 * spacing around operators, and the splitting of text into function, variable, digit and operator
 * runs. The plain tests call the lookup functions directly. Those on TextObjTest put text into an
 * edit object and then look at its characters and font lists, whose values are indexes into the
 * document's font table. Automatic styling additionally depends on the registered view site, which
 * CSmartItalicView supplies.
 */
#include "text/MathStyle.h"

#include <gtest/gtest.h>

#include "framework/DocData.h"
#include "text/FontInfo.h"
#include "platform/base/MemFile.h"
#include "text/MathStyleTables.h"
#include "text/TextDocSite.h"
#include "text/tests/TextObjFixture.h"

namespace math_style_test {

using text_obj_test::TextObjTest;

TEST(MathStyle, LineBreakClassesFollowTheLists)
{
    struct BreakCase {
        WCHAR ch;
        int nClass;
    };
    // The results group as follows: spaces 0, carriage return 1, closing marks 2, opening marks 3,
    // digits 5, the hyphen 6, letters 7 and ideographs 8. 0x2301 and 0x2302 sit on the two sides
    // of a boundary between 7 and 8.
    static const BreakCase kCases[] = {
        {0xFF0C, 2}, {0x300A, 3}, {0x3002, 2}, {0x4E2D, 8}, {0x00E9, 7}, {u' ', 0}, {0x3000, 0}, {0x000D, 1},
        {u')', 2}, {u'(', 3}, {u'-', 6}, {u'7', 5}, {u'k', 7}, {0x0092, 2}, {0x0091, 3}, {0xFF08, 3}, {0x2301, 7},
        {0x2302, 8}, {0xFB00, 7},
    };
    for (const BreakCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<int>(c.ch));
        EXPECT_EQ(GetLineBreakClass(c.ch), c.nClass);
    }
}

TEST(MathStyle, TablesHaveTheirSizesAndSpacingNeedsItsFace)
{
    int nPairs = 0;
    // The tables are flat lists of key and value pairs ended by a zero key, so the walk steps by
    // two.
    for (const WORD* p = GetSymbolFontTable(); p[0] != 0; p += 2)
        ++nPairs;
    EXPECT_EQ(nPairs, math_tables::kSymbolMapCount);
    nPairs = 0;
    for (const WORD* p = GetExtraFontTable(); p[0] != 0; p += 2)
        ++nPairs;
    EXPECT_EQ(nPairs, math_tables::kExtraMapCount);
    EXPECT_EQ(MapCharByTable(0x61, GetSymbolFontTable()), 0x03B1);
    EXPECT_EQ(MapCharByTable(0x20, GetSymbolFontTable()), 0x20);

    CFontInfo math;
    math.InitFont(u"TVL Math", 0, -341, 0, 0, 0, 0, 0, 0);
    CFontInfo plain;
    plain.InitFont(u"Times New Roman", 0, -341, 0, 0, 0, 0, 0, 0);
    double dBefore = 0;
    double dAfter = 0;
    EXPECT_TRUE(GetMathCharSpacing(&math, 0x2212, &dBefore, &dAfter));
    EXPECT_DOUBLE_EQ(dBefore, 0.15);
    EXPECT_DOUBLE_EQ(dAfter, 0.15);
    // The minus sign gets its spacing in the math face alone, whereas the parenthesis below gets
    // it in an ordinary face too.
    EXPECT_FALSE(GetMathCharSpacing(&plain, 0x2212, &dBefore, &dAfter));
    EXPECT_TRUE(GetMathCharSpacing(&plain, u'(', &dBefore, &dAfter));
    EXPECT_FALSE(GetMathCharSpacing(&plain, u'x', &dBefore, &dAfter));
    // dBefore held 0.15 after the first call; a lookup that finds nothing leaves 0, not an older
    // value.
    EXPECT_EQ(dBefore, 0);
}

TEST_F(TextObjTest, StyleRunsFindTheLongestFunctionNameFirst)
{
    CTextEditObj* pText = m_pDoc->NewText();
    struct RunCase {
        const char16_t* pszText;
        int nPos;
        int nClass;
        int nLength;
    };
    // At position 0 sinhx gives 4, for sinh, and not 3, for sin. In xsin the variable run stops
    // after one character because a function name starts there; in ab cd it stops at the space.
    static const RunCase kCases[] = {
        {u"sinhx", 0, kMathFunction, 4}, {u"sinhx", 4, kMathVariable, 1}, {u"log10", 0, kMathFunction, 3},
        {u"log10", 3, kMathDigit, 2},    {u"xsin", 0, kMathVariable, 1},  {u"ab cd", 0, kMathVariable, 2},
        {u"2-3", 1, kMathOperator, 1},
    };
    for (const RunCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::u16string_view(c.pszText).size() << " at " << c.nPos);
        SetText(pText, c.pszText);
        int nClass = -1;
        EXPECT_EQ(GetMathStyleRun(pText, c.nPos, &nClass), c.nLength);
        EXPECT_EQ(nClass, c.nClass);
    }
}

TEST_F(TextObjTest, SymbolRunsBecomeMathFaceCharacters)
{
    CTextEditObj* pText = m_pDoc->NewText();
    // The escape \x57 ends before z because z is not a hexadecimal digit, so the text has three
    // characters.
    SetText(pText, u"\x61\x57z");
    CDocData* pData = m_pDoc->GetDocData();
    CFontInfo symbol;
    symbol.InitFont(u"Symbol", 0, -341, 0, 0, 0, 0, 0, 0);
    CFontInfo otherCase;
    otherCase.InitFont(u"symbol", 0, -341, 0, 0, 0, 0, 0, 0);
    // Positions 0 and 1 get the face Symbol, and position 2 gets the same name in lower case.
    pText->GetFontList().SetValue(0, 2, pData->FindOrAddFontInfo(symbol, TRUE));
    pText->GetFontList().SetValue(2, 1, pData->FindOrAddFontInfo(otherCase, TRUE));
    EXPECT_EQ(ConvertSymbolFontRuns(pText->GetText(), &pText->GetFontList(), pData), 1);
    EXPECT_EQ(pText->GetCharAt(0), 0x03B1);
    EXPECT_EQ(pText->GetCharAt(1), 0x03A9);
    EXPECT_EQ(pText->GetCharAt(2), u'z') << "only the exact face name converts";
    EXPECT_EQ(CString(pData->GetFontInfo(pText->GetFontList().GetValueAt(0))->GetFaceName()), CString(u"TVL Math"));
}

// The view with smart italic on, for the styling tests.
class CSmartItalicView : public CTextViewSite {
public:
    // The object registers itself as the view site for its own lifetime. The destructor sets null
    // and does not bring back an earlier site, so these objects must not be nested.
    CSmartItalicView() { SetTextViewSite(this); }
    ~CSmartItalicView() override { SetTextViewSite(nullptr); }
    BOOL IsSmartItalic() override { return TRUE; }
};

TEST_F(TextObjTest, AutoStylingItalicisesVariablesAndTurnsOperators)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"sinx-2");
    // The result is 1 although nothing is styled, so the unchanged hyphen is the real check.
    EXPECT_EQ(AutoStyleMathText(pText, 0, 6), 1) << "smart italic off: nothing to do";
    EXPECT_EQ(pText->GetCharAt(4), u'-');
    CSmartItalicView view;
    EXPECT_EQ(AutoStyleMathText(pText, 0, 6), 1);
    CDocData* pData = m_pDoc->GetDocData();
    // In sinx-2, position 0 lies in the function name, 3 is the variable and 4 the operator.
    const CFontInfo* pFunction = pData->GetFontInfo(pText->GetFontList().GetValueAt(0));
    const CFontInfo* pVariable = pData->GetFontInfo(pText->GetFontList().GetValueAt(3));
    const CFontInfo* pOperator = pData->GetFontInfo(pText->GetFontList().GetValueAt(4));
    ASSERT_TRUE(pFunction && pVariable && pOperator);
    EXPECT_EQ(pFunction->GetItalic(), 0);
    EXPECT_NE(pVariable->GetItalic(), 0);
    EXPECT_EQ(CString(pVariable->GetFaceName()), CString(u"Times New Roman"));
    EXPECT_EQ(pText->GetCharAt(4), 0x2212);
    // Comparing eight units lets a math face with a longer name pass as well.
    EXPECT_EQ(CString(pOperator->GetFaceName()).Left(8), CString(u"TVL Math"));
    // The operator's font goes into both lists, so both name the same font for this character.
    EXPECT_EQ(pText->GetAsianFontList()->GetValueAt(4), pText->GetFontList().GetValueAt(4));
}

TEST(MathStyle, WriteFileAtComesBackToWhereTheFileStood)
{
    CMemFile file;
    const BYTE zeros[8] = {};
    file.Write(zeros, sizeof(zeros));
    const LONG nValue = 0x01020304;
    // The eight zeros left the file at position 8. The write goes to offset 2, yet 8 is what comes
    // back.
    EXPECT_EQ(WriteFileAt(&file, 2, &nValue, sizeof(nValue)), 8u);
    BYTE bytes[8] = {};
    file.SeekToBegin();
    file.Read(bytes, 8);
    // The value is stored low byte first, so bytes 2 to 5 hold 04 03 02 01.
    EXPECT_EQ(bytes[2], 0x04);
    EXPECT_EQ(bytes[5], 0x01);
}

} // namespace math_style_test
