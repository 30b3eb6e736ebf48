// The vertical form's expression check, its working (row texts) and the grid of cells.

#include "formula/GPMathTableIF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "platform/host/HeadlessHost.h"

namespace {

// The record starts from its own defaults, so a case changes just the expression, the division
// form and the decimals. nBracket 1 lays a division out under the bracket, 0 in the French block;
// a positive nExtra adds quotient decimals and a negative one drops them.
MATHTABLEATTR RecordWith(const char* pszExpression, int nBracket = 1, int nExtra = 0)
{
    MATHTABLEATTR attr;
    SetMathTableExpression(attr, pszExpression);
    attr.ordinaryDivision = nBracket;
    attr.extraDecimals = nExtra;
    return attr;
}

// Folds the verdict and the message into one string, so a single comparison catches both a wrong
// acceptance and a wrong text.
CString Refusal(const char* pszExpression)
{
    CString strMessage;
    const int nAccepted = ValidateMathTableExpression(RecordWith(pszExpression), strMessage);
    return nAccepted ? CString(u"accepted") : strMessage;
}

std::vector<std::string> Rows(const char* pszExpression, int nBracket = 1, int nExtra = 0)
{
    CGPMathTableIF form;
    const MATHTABLEATTR attr = RecordWith(pszExpression, nBracket, nExtra);
    form.ApplyAttributes(attr);
    std::vector<std::string> rows;
    // A failed working becomes the one row "failed". Real rows hold digits, points, commas and
    // '@', so the table below can list failures beside results without a clash.
    if (!form.ComputeRows(attr, rows))
        rows = {"failed"};
    return rows;
}

// The object's attributes come from the record before the working is built from it.
BOOL Lay(CGPMathTableIF& form, const MATHTABLEATTR& attr)
{
    form.ApplyAttributes(attr);
    return form.BuildLayout(attr);
}

// The cell holding the character, as (row, column); (-1, -1) when none does.
std::pair<int, int> Find(const CGPMathTableIF& form, char ch)
{
    // Takes the first match in stored order, so it suits operators and '=', which stand once in a
    // form; a digit could be found in an earlier row than the one meant.
    for (const MATHGRID& cell : form.GetCells())
        if (cell.chChar == static_cast<BYTE>(ch))
            return {cell.nRow, cell.nColumn};
    return {-1, -1};
}

TEST(MathTableCheck, RefusesWithTheFirstFailingCheckAndItsText)
{
    // The numbers sit just past each limit: 4294967168 is one above the largest operand.
    // 4294967167+65+65 is 4294967297, which 32 bits would wrap to 1, and 65536*65536 would wrap to
    // 0, so the result check needs wider arithmetic.
    static const struct {
        const char* pszExpression;
        const char16_t* pszMessage;
    } kCases[] = {
        {"", u"算术表达式不能为空"},
        {"   ", u"算术表达式不能为空"},
        {"12a", u"出现非法字符a"},
        {"+5", u"出现多余的运算符从这里开始是错误的：+5"},
        {"1++2", u"出现多余的运算符从这里开始是错误的：+2"},
        {"1+", u"结尾处多余的运算符：+"},
        {"12.", u"结尾处多余的运算符：."},
        {"2*3*4", u"不支持连乘"},
        {"1-2-3", u"不支持连减"},
        {"8/4/2", u"不支持连除"},
        {"1,2,3", u"最多只支持两个数质因数分解"},
        {"3.5", u"小数不支持质因数分解\t"},
        {"1.5,3", u"小数不支持质因数分解\t"},
        {"1+2*3", u"不支持混和运算"},
        {"1+2-3", u"不支持混和运算"},
        {".5+1", u"不规范的输入：.5"},
        {"5.+1", u"不规范的输入：5."},
        {"1.2.3+1", u"一个操作数不能有两个小数点"},
        {"4294967168+1", u"操作数超出最大范围“4294967167”"},
        {"4294967167+65+65", u"运算结果超出最大范围“4294967167”"},
        {"65536*65536", u"运算结果超出最大范围“4294967167”"},
        {"3-5", u"运算结果不能为负"},
        {"1.5-2.5", u"运算结果不能为负"},
        {"0.1234567891*2", u"小数乘法时，操作数有效位数不能超过9"},
        {"1.234567891234567891+1", u"小数加减除时，操作数有效位数不能超过18"},
        {"1.5*4294967168", u"操作数超出最大范围“4294967167”"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszExpression);
        EXPECT_EQ(Refusal(c.pszExpression), CString(c.pszMessage));
    }
}

TEST(MathTableCheck, AcceptsWhatTheLayoutCanWorkOut)
{
    // "12/0" passes here because the zero divisor is refused only when the rows are worked out.
    // Leading zeros do not use up significant digits, so the long "000...01.5" counts as two.
    for (const char* pszExpression : {"1+2+3+4", "12", "12,18", "4294967167", "4294967000+167", "12/0", "12 3+4",
                                      "0.000000001*123456789", "1.5*4294967167", "000000000000000000001.5+1"}) {
        SCOPED_TRACE(pszExpression);
        EXPECT_EQ(Refusal(pszExpression), CString(u"accepted"));
    }
    // The zeros before the 1 are not counted but the trailing one is: 1, 2, 0.
    EXPECT_EQ(CountSignificantDigits("00.120"), 3);
}

TEST(MathTableRows, EveryKindWorksOutItsRows)
{
    using R = std::vector<std::string>;
    // '@' keeps a column empty, so a row ending in it sits further left. In 24*35, 24*5 gives
    // "120", 24*3 gives "72@" one column over, and the sum is "840". In 936/4 the second row is
    // the divisor 4 followed by the dividend; factor rows likewise put the divisor before the
    // number.
    static const struct {
        const char* pszExpression;
        int nBracket;
        int nExtra;
        R rows;
    } kCases[] = {
        {"12 3+4", 1, 0, {"123", "4", "127"}},
        {"99+1", 1, 0, {"99", "1", "100"}},
        {"1.5+2.25", 1, 0, {"1.5@", "2.25", "3.75"}},
        {"3.6+12.45", 1, 0, {"3.6@", "12.45", "16.05"}},
        {"24*35", 1, 0, {"24", "35", "120", "72@", "840"}},
        {"12*05", 1, 0, {"12", "05", "60", "0@", "60"}},
        {"1.2*0.5", 1, 0, {"1.2", "0.5", "60", "0.60"}},
        {"5.25-1.5", 1, 0, {"5.25", "1.5@", "3.75"}},
        {"936/4", 1, 0, {"234", "4936", "8@@", "13@", "12@", "16", "16", "0"}},
        {"1234/2", 1, 0, {"617", "21234", "12@@", "3@", "2@", "14", "14", "0"}},
        {"125/7", 1, 0, {"17", "7125", "7@", "55", "49", "6"}},
        {"125/7", 0, 0, {"1257@", "7@17", "55@@", "49@@", "6@@"}},
        {"1005/5", 1, 0, {"201", "51005", "10@@", "0@", "0@", "5", "5", "0"}},
        {"7/12", 1, 0, {"0", "127", "0", "7"}},
        {"1.2/0.4", 1, 0, {"3", "412", "12", "0"}},
        {"1.2/0.4", 1, 1, {"3.0", "412.0", "12@", "0", "0", "0"}},
        {"1.25/5", 1, -5, {"0.2@", "51.25", "10@", "2@"}},
        {"84", 1, 0, {"284", "242", "321", "7"}},
        {"12", 1, 0, {"212", "2@6", "3"}},
        {"7", 1, 0, {"7"}},
        {"12,18", 1, 0, {"2@12,18", "3@@6,@9", "2,@3"}},
        {"8,12", 1, 0, {"2@8,12", "2@4,@6", "2,@3"}},
        {"6,6", 1, 0, {"2@6,6", "3,3"}},
        {"12/0", 1, 0, {"failed"}},
        {"0", 1, 0, {"failed"}},
        {"0,5", 1, 0, {"failed"}},
    };
    // The host is shared by the tests, so boxes left by an earlier one would upset the count
    // below.
    CHeadlessHost::Get().ClearMessageBoxes();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszExpression);
        EXPECT_EQ(Rows(c.pszExpression, c.nBracket, c.nExtra), c.rows);
    }
    // The three boxes match the three failing cases; "12/0" is the first of them in the table, so
    // its text comes first.
    const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].strText, CString(u"除数为零"));
}

TEST(MathTableRows, LargePrimesAndLongDecimalsNeitherHangNorWrap)
{
    // 4294967029 is prime: the factor search stops at its square root.
    EXPECT_EQ(Rows("4294967029"), std::vector<std::string>{"4294967029"});
    // Eighteen digits moved by eighteen places stay exact.
    EXPECT_EQ(Rows("999999999999999999+0.000000000000000001").back(), "999999999999999999.000000000000000001");
    // Both operands have nine significant digits, the most a decimal multiplication takes. Without
    // their points they multiply to 999999998000000001, which still fits 64 bits, and eight
    // decimals are then marked off.
    EXPECT_EQ(Rows("999999999*9.99999999").back(), "9999999980.00000001");
}

TEST(MathTableLayout, BuildsCellsFromTheRightWithOperatorAndEqualsCells)
{
    CGPMathTableIF form;
    ASSERT_TRUE(Lay(form, RecordWith("24*35")));
    EXPECT_EQ(form.GetKind(), kMathKindMultiplication);
    EXPECT_EQ(form.GetRowCount(), 5);
    // Columns count from 0 at the right. "35" fills 0 and 1, so its sign goes to 2; "840" fills 0
    // to 2, so '=' goes to 3.
    EXPECT_EQ(Find(form, 'x'), std::make_pair(1, 2));
    EXPECT_EQ(Find(form, '='), std::make_pair(4, 3));
    // "72@": the placeholder holds column 0.
    const MATHROW& row = form.GetRows()[3];
    ASSERT_EQ(row.GetCellCount(), 3);
    EXPECT_EQ(form.GetCells()[row.arrCells[0]].chChar, kMathPlaceholder);

    // Reuses the same form: a cell left over from the multiplication would make Find report '=' in
    // row 4.
    ASSERT_TRUE(Lay(form, RecordWith("99+1")));
    EXPECT_EQ(Find(form, '+'), std::make_pair(1, 2));
    EXPECT_EQ(Find(form, '='), std::make_pair(2, 3));

    ASSERT_TRUE(Lay(form, RecordWith("936/4")));
    // "936" takes columns 0 to 2, so the bracket falls at 3. A division gets no '=' cell.
    EXPECT_EQ(form.GetBracketColumn(), 3);
    EXPECT_EQ(Find(form, '='), std::make_pair(-1, -1));
}

TEST(MathTableLayout, ADecimalPointSharesTheColumnOfTheDigitOnItsLeft)
{
    CGPMathTableIF form;
    ASSERT_TRUE(Lay(form, RecordWith("1.5+2.25")));
    // Row 1 "2.25": 5 at 0, 2 at 1, the point and the leading 2 at 2.
    std::vector<std::pair<char, int>> row1;
    for (int nIndex : form.GetRows()[1].arrCells)
        row1.emplace_back(static_cast<char>(form.GetCells()[nIndex].chChar), form.GetCells()[nIndex].nColumn);
    // The point has a cell but no column of its own, so '+' lands in column 3 although "2.25" has
    // four characters.
    const std::vector<std::pair<char, int>> expected = {{'5', 0}, {'2', 1}, {'.', 2}, {'2', 2}, {'+', 3}};
    EXPECT_EQ(row1, expected);
    EXPECT_EQ(Find(form, '='), std::make_pair(2, 3));
}

TEST(MathTableLayout, TheFrenchLayoutKeepsItsBlockAndDecimalsAreClamped)
{
    CGPMathTableIF form;
    ASSERT_TRUE(Lay(form, RecordWith("125/7", /*nBracket=*/0)));
    EXPECT_EQ(form.GetFrenchBlockWidth(), 2);
    MATHTABLEATTR attr;
    // A request outside the range is not refused: layout pulls it to the nearest bound, and
    // GetAttributes returns both the bounds and the clamped value.
    ASSERT_TRUE(Lay(form, RecordWith("1.2/0.4", 1, 40)));
    form.GetAttributes(attr);
    EXPECT_EQ(attr.extraDecimalsMax, 17);
    EXPECT_EQ(attr.extraDecimals, 17);
    ASSERT_TRUE(Lay(form, RecordWith("1.25/5", 1, -5)));
    form.GetAttributes(attr);
    EXPECT_EQ(attr.extraDecimalsMin, -1);
    EXPECT_EQ(attr.extraDecimals, -1);
}

TEST(MathTableAttributes, SizesConvertAndTheFontSizeFollowsTheCells)
{
    CGPMathTableIF form;
    MATHTABLEATTR attr;
    form.GetAttributes(attr);
    EXPECT_EQ(attr.cellHeight, 1000);  // 403 units shown back in hundredths of a millimetre
    EXPECT_EQ(attr.newCellHeight, 403);
    attr.cellHeight = attr.cellWidth = 800;
    // This value must have no effect, since the font size is derived from the cell size.
    attr.fontSize = 999;
    form.ApplyAttributes(attr);
    MATHTABLEATTR back;
    form.GetAttributes(back);
    // At 1024 units to the inch, 8 mm is 322.5 units, rounded to 323.
    EXPECT_EQ(back.newCellHeight, 323);
    EXPECT_EQ(back.newCellWidth, 323);
    EXPECT_EQ(form.GetFontSize(), 136);
    EXPECT_EQ(MathTableFontSize(403, 1000), 171);
    // A COLORREF keeps red in its low byte, so this is pure red.
    EXPECT_EQ(back.guideStyle.crColor, 0x0000FFu);
    EXPECT_EQ(back.ruleStyle.dwPenFlags, 2u);
}

TEST(MathTableAttributes, ALongExpressionIsCutAtTheField)
{
    std::string strLong(1500, '1');
    MATHTABLEATTR attr;
    SetMathTableExpression(attr, strLong.c_str());
    // The last byte of the field is kept for the terminator, so the text is one shorter than the
    // field.
    EXPECT_EQ(GetMathTableExpression(attr).GetLength(), kMathExpressionBytes - 1);
    EXPECT_EQ(attr.expression[kMathExpressionBytes - 1], 0);
}

TEST(MathTableCreation, TheCreationRecordLaysTheFormOutAndAZeroDivisorRefusesIt)
{
    CQLDoc doc;
    MATHTABLEATTR attr = RecordWith("478+356");
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = 60020;
    // The creation record carries only the address of attr, so attr must stay alive and in place
    // through both creations.
    create.lCreateParam = reinterpret_cast<LPARAM>(&attr);
    CDrawableObj* pObject = CreateDrawableObject(&doc, &create);
    // The cast gives null if the type id produced another class, which the assertion then catches.
    auto* pForm = dynamic_cast<CGPMathTableIF*>(pObject);
    ASSERT_NE(pForm, nullptr);
    EXPECT_EQ(pForm->GetRowCount(), 3);
    EXPECT_EQ(pForm->BeginDrawing(0, 1000, 2000), 1);
    EXPECT_EQ(pForm->GetBoundsRect().left, 1000);
    EXPECT_EQ(pForm->GetBoundsRect().top, 2000);
    // The test owns the created object and has to destroy it itself.
    DestroyDrawableObject(pObject);

    CHeadlessHost::Get().ClearMessageBoxes();
    // Overwrites the record that create still points to, so the next call sees the zero divisor
    // without further setup.
    attr = RecordWith("12/0");
    // A refused creation returns null, leaving nothing to destroy, and tells the user through
    // exactly one box.
    EXPECT_EQ(CreateDrawableObject(&doc, &create), nullptr);
    ASSERT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
}

} // namespace
