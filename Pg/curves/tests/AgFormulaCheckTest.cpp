/*
 * Passes formula texts to CAgFormulaCheck::Test and checks its return value and the arguments it
 * writes back. Test changes the formula, both range ends and the message in place, so the cases
 * hand it local variables and read them again after the call. A formula can fail while it is
 * compiled or while it is evaluated at a point of the range, and the start of the message tells
 * which.
 */
#include "Pg/curves/AgFormulaCheck.h"

#include <gtest/gtest.h>

namespace ag_formula_check_test {

struct CheckCase {
    const char16_t* pszFormula;
    double dStart;
    double dEnd;
    BOOL bAccepted;
    const char16_t* pszMessageStart;   // the message begins with it
    const char16_t* pszShown;          // the formula after the test
};

TEST(AgFormulaCheck, TheTestLowerCasesCompilesAndEvaluatesOverTheRange)
{
    const CheckCase kCases[] = {
        {u"SIN(X)", -6, 6, TRUE, u"Ok!", u"sin(x)"},
        {u"sin ( x )", -6, 6, TRUE, u"Ok!", u"sin ( x )"},
        {u"sin(x", -6, 6, FALSE, u"Error!\r\ny = sin(x\r\nMaybe unpaired parenthesis.", u"sin(x"},
        {u"1/x", -6, 6, FALSE, u"Error during calculation: ", u"1/x"},
        {u"sqrt(x)", 1, 1, TRUE, u"Ok!", u"sqrt(x)"},
        {u"sin(x)+\u03b1", -1, 1, FALSE, u"Error!\r\ny = sin(x)+\u03b1\r\nError from here:   \u03b1", u"sin(x)+\u03b1"},
    };
    for (const CheckCase& c : kCases) {
        // The formula's length labels the row in a failure report; the lengths 6, 9, 5, 3, 7 and 8
        // are all different.
        SCOPED_TRACE(CString(c.pszFormula).GetLength());
        CAgFormulaCheck check;
        CString strFormula = c.pszFormula, strMessage;
        double dStart = c.dStart, dEnd = c.dEnd;
        EXPECT_EQ(check.Test(strFormula, dStart, dEnd, "x", AgFunctionFormulaTexts(), strMessage), c.bAccepted);
        EXPECT_EQ(strMessage.Find(c.pszMessageStart), 0);
        EXPECT_EQ(strFormula, CString(c.pszShown));
    }
}

TEST(AgFormulaCheck, AFailingPointIsNamedAndAReversedRangeIsOrdered)
{
    CAgFormulaCheck check;
    CString strFormula = u"1/x", strMessage;
    // Given backwards, the ends come back as -6 and 6, and the middle of that range is x = 0,
    // where 1/x fails.
    double dStart = 6, dEnd = -6;
    EXPECT_FALSE(check.Test(strFormula, dStart, dEnd, "x", AgFunctionFormulaTexts(), strMessage));
    EXPECT_EQ(dStart, -6.0);
    EXPECT_EQ(dEnd, 6.0);
    EXPECT_NE(strMessage.Find(u"\r\nWrong variable:  0"), -1) << "the 500th point is 0";
}

TEST(AgFormulaCheck, AFormulaOverTheBufferIsACompileError)
{
    CString strFormula;
    for (int i = 0; i < 600; ++i)
        strFormula += u"x+";
    strFormula += u"x";
    CAgFormulaCheck check;
    CString strMessage;
    double dStart = -1, dEnd = 1;
    EXPECT_FALSE(check.Test(strFormula, dStart, dEnd, "x", AgFunctionFormulaTexts(), strMessage));
    EXPECT_NE(strMessage.Find(u"Error from here:   "), -1);
    // One x and 2000 blanks make 2001 characters, more than the 1201 refused above.
    CString strBlanks = u"x";
    for (int i = 0; i < 2000; ++i)
        strBlanks += u" ";
    EXPECT_TRUE(check.Test(strBlanks, dStart, dEnd, "x", AgFunctionFormulaTexts(), strMessage)) << "blanks do not count";
}

} // namespace ag_formula_check_test
