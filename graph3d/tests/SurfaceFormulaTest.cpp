/*
 * Runs tables of formulas through the checker, the one-call evaluator and the reusable runner, and
 * compares verdicts, tokens, values and messages. The checker comes first: it rejects a faulty
 * text with a message or splits an accepted one into tokens. The evaluator reports the checker's
 * faults as its own and adds those that depend on the values, such as division by zero. The runner
 * has to agree with the evaluator in result and message. Output variables are preset to marker
 * values, so a write that should not happen shows up.
 */
#include "graph3d/SurfaceFormula.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/base/Array.h"
#include "platform/base/String.h"

namespace surface_formula_test {

constexpr const char16_t* kAt = u"\r\n错误之处是 ";

struct CheckCase {
    const char16_t* pszFormula;
    // Null: the formula is accepted.
    const char16_t* pszFault;
    // Null when the fault belongs to the whole formula, as with an empty text or unbalanced
    // brackets; the message then has no second line.
    const char16_t* pszPlace;
};

// Blanks are dropped before the check, so "sin x" is reported as "sinx", but a tab is an illegal
// character. Multiplication is never implied: 2x and 2(x) are faults. A sign is accepted at the
// start or after an opening bracket, so x*(-1) passes and x*-1 does not. Function names are
// case-sensitive, while Pi is accepted.
const CheckCase kCheckCases[] = {
    {u"", u"表达式不能为空", nullptr},
    {u"   ", u"表达式不能为空", nullptr},
    {u"sin x", u"非法字符", u"sinx"},
    {u"Sin(x)", u"非法字符", u"Sin"},
    {u"2+sin", u"函数使用非法", u"sin"},
    {u"x*-1", u"输入了连续的运算符或括号", u"-"},
    {u"2(x)", u"运算符使用非法", u"("},
    {u"sin(x)(2)", u"输入了连续的运算符或括号", u"("},
    {u"()", u"输入了连续的运算符或括号", u")"},
    {u"1.2.3", u"数字中出现了多个小数点", u"1.2.3"},
    {u"1.2a", u"非法字符", u"1.2a"},
    {u"x)", u"右括弧个数多余左括弧个数", u")"},
    {u"((x)", u"左右括弧不匹配", nullptr},
    {u"x+", u"运算符使用非法", u"+"},
    {u"*x", u"运算符使用非法", u"*"},
    {u"x^", u"运算符使用非法", u"^"},
    {u"(*x)", u"输入了连续的运算符或括号", u"*"},
    {u"x(", u"运算符使用非法", u"("},
    {u"(x)y", u"运算符使用非法", u"y"},
    {u"2x", u"非法字符", u"2x"},
    {u"x中", u"非法字符", u"x中"},
    {u"x\t+1", u"非法字符", u"x\t"},
    {u"log10(x)+ln(y)", nullptr, nullptr},
    {u"Pi*x", nullptr, nullptr},
    {u"x*(-1)", nullptr, nullptr},
    {u"-(x)", nullptr, nullptr},
    {u"(-x)", nullptr, nullptr},
    {u".5+3.", nullptr, nullptr},
};

TEST(SurfaceFormula, CheckerReportsTheFirstFaultWithItsPlace)
{
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszFormula));
        CStringArray tokens;
        CString strMessage(u"untouched");
        const BOOL bOk = CheckSurfaceFormula(c.pszFormula, 'x', 'y', &tokens, &strMessage);
        if (c.pszFault == nullptr) {
            EXPECT_TRUE(bOk);
            // An accepted formula must leave the caller's message as it was.
            EXPECT_EQ(strMessage, CString(u"untouched"));
            continue;
        }
        EXPECT_FALSE(bOk);
        CString strExpected(c.pszFault);
        // For "x)" the expected text is the fault, a line break, the fixed lead-in and then ")".
        if (c.pszPlace != nullptr)
            strExpected = strExpected + kAt + c.pszPlace;
        EXPECT_EQ(strMessage, strExpected);
    }
}

TEST(SurfaceFormula, CheckerGivesTheTokensWithCodeLettersAndUnarySigns)
{
    struct TokenCase {
        const char16_t* pszFormula;
        char chSecondVar;
        std::vector<const char16_t*> tokens;
    };
    // A function becomes one letter, such as A for sin and L for log10. A unary minus becomes P
    // and a unary plus O, which keeps them apart from the binary operators. PI is lowered to pi,
    // and numbers keep their text.
    const TokenCase kCases[] = {
        {u"sin(x)", 'y', {u"A", u"(", u"x", u")"}},
        {u"-x^2", 'y', {u"P", u"x", u"^", u"2"}},
        {u"PI*(+y)", 'y', {u"pi", u"*", u"(", u"O", u"y", u")"}},
        {u"log10(0.5)", 'y', {u"L", u"(", u"0.5", u")"}},
        {u"sqrt(abs(z))", 'z', {u"M", u"(", u"N", u"(", u"z", u")", u")"}},
    };
    for (const TokenCase& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszFormula));
        CStringArray tokens;
        CString strMessage;
        ASSERT_TRUE(CheckSurfaceFormula(c.pszFormula, 'x', c.chSecondVar, &tokens, &strMessage));
        // The sizes must match before the loop, which reads the token array by the expected count.
        ASSERT_EQ(tokens.GetSize(), static_cast<INT_PTR>(c.tokens.size()));
        for (size_t i = 0; i < c.tokens.size(); ++i)
            EXPECT_EQ(tokens.GetAt(static_cast<INT_PTR>(i)), CString(c.tokens[i]));
    }
}

struct ValueCase {
    const char16_t* pszFormula;
    double x;
    double y;
    double dExpected;
};

// A unary minus binds tighter than the power, so -x^2 at 3 is (-3)^2 = 9. Powers group from the
// left: 2^3^2 is 8^2 = 64, not 2^9 = 512. Division and subtraction group from the left too.
const ValueCase kValueCases[] = {
    {u"-x^2", 3, 0, 9},
    {u"2^3^2", 0, 0, 64},
    {u"2+3*4", 0, 0, 14},
    {u"8/4/2", 0, 0, 1},
    {u"10-4-3", 0, 0, 3},
    {u"abs(-2)", 0, 0, 2},
    {u"asin(x)", 1, 0, kSurfacePi / 2},
    {u"pi*x", 2, 0, 2 * kSurfacePi},
    {u"sin(x)*cos(y)", 0.5, 0.25, std::sin(0.5) * std::cos(0.25)},
    {u"log10(x)", 1000, 0, 3},
    {u"ln(x)", 2.718281828459045, 0, 1},
    {u"2*(-x)", 1.5, 0, -3},
    {u"sqrt(x+y)", 7, 9, 4},
    {u"+x", 5, 0, 5},
    {u"exp(x)", 1, 0, std::exp(1.0)},
    {u"y", 1, 7, 7},
};

TEST(SurfaceFormula, EvaluatorFollowsThePrecedenceOfTheRelationTable)
{
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszFormula));
        double dResult = -1;
        CString strMessage;
        ASSERT_TRUE(EvaluateSurfaceFormula(c.pszFormula, 'x', 'y', c.x, c.y, &dResult, &strMessage))
            << Utf16ToUtf8(strMessage);
        // The tolerance is relative above 1 and absolute below: 6.4e-11 for 64, but 1e-12 for 0.5.
        EXPECT_NEAR(dResult, c.dExpected, 1e-12 * std::max(1.0, std::fabs(c.dExpected)));
    }
}

struct FaultCase {
    const char16_t* pszFormula;
    double x;
    const char16_t* pszMessage;
};

// A divisor of 1e-61 already counts as zero. Overflow is reported before double runs out: exp(700)
// is about 1e304 and 1e300/0.5 is 2e300, both of which double could hold. The last case shows a
// checker fault coming through the evaluator unchanged.
const FaultCase kFaultCases[] = {
    {u"1/x", 0, u"函数取值范围非法\r\n除数为零"},
    {u"1/x", 1e-61, u"函数取值范围非法\r\n除数为零"},
    {u"sqrt(x)", -1, u"函数取值范围非法\r\ny=sqrt(x) (x>=0)"},
    {u"asin(x)", 1.0001, u"函数取值范围非法\r\ny=arcsinx (-1<< x <<1)"},
    {u"acos(x)", -1.5, u"函数取值范围非法\r\ny=arccosx (-1<< x <<1)"},
    {u"ln(x)", 0, u"函数取值范围非法\r\ny=lnx (x>0)"},
    {u"log10(x)", -2, u"函数取值范围非法\r\ny=logx (x>0)"},
    {u"exp(x)", 700, u"计算结果溢出\r\n溢出之处在 exp"},
    {u"x*x", 1e200, u"计算结果溢出\r\n溢出之处在 *"},
    {u"x/0.5", 1e300, u"计算结果溢出\r\n溢出之处在 /"},
    {u"x^3", 1e120, u"计算结果溢出\r\n溢出之处在 ^"},
    {u"Sin(x)", 0, u"非法字符\r\n错误之处是 Sin"},
};

TEST(SurfaceFormula, EvaluatorReportsDomainDivisionAndOverflowAndLeavesTheResult)
{
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszFormula));
        double dResult = 42;
        CString strMessage;
        EXPECT_FALSE(EvaluateSurfaceFormula(c.pszFormula, 'x', 'y', c.x, 0, &dResult, &strMessage));
        EXPECT_EQ(strMessage, CString(c.pszMessage));
        // A failed evaluation must not write the result.
        EXPECT_EQ(dResult, 42);
    }
}

TEST(SurfaceFormula, ARunnerCheckedOnceAnswersAsTheEvaluatorAtEveryPointAndEveryTime)
{
    // The texts are evaluated in turn, more of them than the evaluator keeps checked, and each
    // fault is met twice: every answer and message stays the same.
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (const ValueCase& c : kValueCases) {
            SCOPED_TRACE(Utf16ToUtf8(c.pszFormula));
            // The constructor reports no fault; even a text the checker rejects gives its message
            // only from Evaluate.
            const CSurfaceFormulaRunner runner(c.pszFormula, 'x', 'y');
            // The shifts also reach failing points: asin(x) at 1 + 0.125 is out of range, so the
            // two must agree on faults as well.
            for (double dShift : {0.0, 0.125, -0.5}) {
                // The different start values make the comparison fail if both calls succeed
                // without writing a result.
                double dRun = -1, dEvaluated = -2;
                CString strRun, strEvaluated;
                const BOOL bRun = runner.Evaluate(c.x + dShift, c.y, &dRun, &strRun);
                const BOOL bEvaluated = EvaluateSurfaceFormula(c.pszFormula, 'x', 'y', c.x + dShift, c.y, &dEvaluated,
                                                               &strEvaluated);
                ASSERT_EQ(bRun, bEvaluated);
                EXPECT_EQ(strRun, strEvaluated);
                // NaN is not equal to itself, so it is left out. Other results must match exactly,
                // without a tolerance.
                if (bRun && !std::isnan(dRun))
                    EXPECT_EQ(dRun, dEvaluated);
            }
        }
        for (const FaultCase& c : kFaultCases) {
            SCOPED_TRACE(Utf16ToUtf8(c.pszFormula));
            const CSurfaceFormulaRunner runner(c.pszFormula, 'x', 'y');
            // The second call must give the same message as the first, so a fault may not change
            // what the runner holds.
            for (int nTime = 0; nTime < 2; ++nTime) {
                double dResult = 42;
                CString strMessage;
                EXPECT_FALSE(runner.Evaluate(c.x, 0, &dResult, &strMessage));
                EXPECT_EQ(strMessage, CString(c.pszMessage));
                EXPECT_EQ(dResult, 42);
            }
        }
    }
}

TEST(SurfaceFormula, ANegativeBaseToAFractionalPowerIsNoNumberButNoFault)
{
    double dResult = 0;
    CString strMessage;
    // The exponent is the double nearest 1/3, not an integer, so the power is NaN rather than the
    // real root -2. The call still succeeds, so callers must test the result for NaN themselves.
    ASSERT_TRUE(EvaluateSurfaceFormula(u"(-8)^(1/3)", 'x', 'y', 0, 0, &dResult, &strMessage));
    EXPECT_TRUE(std::isnan(dResult));
}

TEST(SurfaceFormula, CheckerLeavesTheCallersTextAlone)
{
    const CString strFormula(u"x + y");
    CString strMessage;
    // A null token array is allowed when only the verdict is wanted. The blanks are dropped for
    // the check alone and must remain in the caller's string.
    ASSERT_TRUE(CheckSurfaceFormula(strFormula, 'x', 'y', nullptr, &strMessage));
    EXPECT_EQ(strFormula, CString(u"x + y"));
}

} // namespace surface_formula_test
