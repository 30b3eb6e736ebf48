/*
 * Fills FUNCVARPARAM records with a formula, a variable count and a precision, runs
 * EvaluateFunctionVariable on them and checks the fields it writes back. MakeParam prepares a
 * record whose output fields hold marks, so a field left unwritten is noticed. Values come from
 * the record's own array or, where a variable object is set, through a reader function registered
 * for the whole process, which has to be removed again after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mathkit/FormulaFunctionVariable.h"
#include "mathkit/FuncVarParam.h"

namespace FormulaFunctionVariableTestDetail {

std::unique_ptr<FUNCVARPARAM> MakeParam(const char16_t* pszFormula, int nCount, int nPrecision)
{
    auto pParam = std::make_unique<FUNCVARPARAM>();
    std::u16string strFormula(pszFormula);
    // The copy writes no terminator and knows nothing of the field's size. The text ends at a zero
    // of the newly created record, so a formula must leave room for one.
    strFormula.copy(pParam->szFormula, strFormula.size());
    pParam->nCount = nCount;
    pParam->nPrecision = nPrecision;
    // Neither this number nor the question mark below is an expected result, so a row passes only
    // if both fields are written.
    pParam->nErrorOffset = 12345;
    pParam->szText[0] = u'?';
    return pParam;
}

std::u16string Text(const char16_t* psz) { return std::u16string(psz); }

// Ignores its argument, so the object pointer need not lead to a real object.
double ReadTen(const CPgVarIF*) { return 10.0; }

struct HostCase {
    const char16_t* pszFormula;
    int nCount;
    int nPrecision;
    int nOk;
    const char16_t* pszText;
    int nErrorOffset;
};

// The precision is a power of ten that sets the decimals: 100 shows 2/3 as 0.67, 1 shows whole
// numbers, and 7, which is no such power, leaves the text empty although the result is good. Error
// offsets count in the formula without its blanks, so b in "x + b" is at 2. An offset of -1 means
// that no place is given.
const HostCase kHostCases[] = {
    {u"2 / 3", 0, 100, 1, u"0.67", -1},
    {u"x + y*z", 3, 1, 1, u"7", -1},
    {u"x/3", 1, 100000, 1, u"0.33333", -1},
    {u"1e201", 0, 10, 1, u"1.0e200", -1},
    {u"-1e201", 0, 10, 1, u"-1.0e200", -1},
    {u"2/3", 0, 7, 1, u"", -1},
    // The count is held within the 26 letters: w is the last, and a negative count names none.
    {u"x + w", 99, 100, 1, u"1.00", -1},
    {u"x", -4, 100, 0, u"Error!\r\nf(x) = x\r\nError from here:   x", 0},
    {u"x+(1", 1, 100, 0, u"Error!\r\ny = x+(1\r\nMaybe unpaired parenthesis.", -1},
    {u"x + b", 1, 100, 0, u"Error!\r\nf(x) = x+b\r\nError from here:   b", 2},
    {u"x+中1", 1, 100, 0, u"Error!\r\nf(x) = x+中1\r\nError from here:   中1", 2},
    {u"5+1/0", 0, 100, 0, u"Error during calculation: Divided by zero!.\r\nResult may be wrong: 5", -1},
    {u"1/(x-1)", 1, 100, 0, u"Error during calculation: Divided by zero!.\r\nResult may be wrong: 1e+200", -1},
    {u"log(0)", 0, 100, 0, u"Error during calculation: SINGULARITY in log.\r\nResult may be wrong: -inf", -1},
};

}  // namespace FormulaFunctionVariableTestDetail

TEST(FormulaFunctionVariable, FillsTheRecordFromTheFormula)
{
    using namespace FormulaFunctionVariableTestDetail;
    for (const HostCase& c : kHostCases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.pszFormula)));
        auto pParam = MakeParam(c.pszFormula, c.nCount, c.nPrecision);
        // The values go to x, y and z in order, so x + y*z is 1 + 2*3 = 7.
        pParam->arrValues[0] = 1;
        pParam->arrValues[1] = 2;
        pParam->arrValues[2] = 3;
        EvaluateFunctionVariable(pParam.get());
        EXPECT_EQ(pParam->nOk, c.nOk);
        EXPECT_EQ(Text(pParam->szText), c.pszText);
        EXPECT_EQ(pParam->nErrorOffset, c.nErrorOffset);
    }
}

TEST(FormulaFunctionVariable, RewritesTheFormulaWithoutBlanksAndKeepsTheResult)
{
    auto pParam = FormulaFunctionVariableTestDetail::MakeParam(u" 2 / 3 ", 0, 100);
    EvaluateFunctionVariable(pParam.get());
    EXPECT_EQ(FormulaFunctionVariableTestDetail::Text(pParam->szFormula), u"2/3");
    // Only the displayed text is rounded; the stored result keeps full precision.
    EXPECT_DOUBLE_EQ(pParam->dResult, 2.0 / 3.0);

    pParam = FormulaFunctionVariableTestDetail::MakeParam(u"1/0", 0, 100);
    EvaluateFunctionVariable(pParam.get());
    // A failed evaluation still stores its substitute value.
    EXPECT_EQ(pParam->dResult, 1e200);
}

TEST(FormulaFunctionVariable, AVariableObjectSuppliesItsCurrentValue)
{
    auto pParam = FormulaFunctionVariableTestDetail::MakeParam(u"x*2+y", 2, 1);
    pParam->arrValues[0] = 1;
    pParam->arrValues[1] = 1;
    // Provides nothing but a valid address that is not null; ReadTen never looks behind it.
    static char s_variable;
    pParam->arrVarObjects[0] = reinterpret_cast<CPgVarIF*>(&s_variable);
    SetFunctionVariableValueReader(&FormulaFunctionVariableTestDetail::ReadTen);
    EvaluateFunctionVariable(pParam.get());
    // Without this, later records with a variable object would still be read through ReadTen.
    SetFunctionVariableValueReader(nullptr);
    // The object's 10 replaces the stored 1 for x, while y has no object and keeps its 1: 10*2+1 =
    // 21. The stored values alone would give 3.
    EXPECT_EQ(FormulaFunctionVariableTestDetail::Text(pParam->szText), u"21");
}

TEST(FormulaFunctionVariable, LongTextsAreCutToTheField)
{
    // 1023 units of formula: the error report repeats it, so it is cut.
    std::u16string strFormula = u"x+" + std::u16string(1021, u'q');
    auto pParam = FormulaFunctionVariableTestDetail::MakeParam(strFormula.c_str(), 1, 100);
    EvaluateFunctionVariable(pParam.get());
    EXPECT_EQ(pParam->nOk, 0);
    // The heading and the repeated formula together exceed the field, so 1023 units remain before
    // the terminator.
    EXPECT_EQ(FormulaFunctionVariableTestDetail::Text(pParam->szText).size(), 1023u);
    // The unknown name starts right after "x+", and the cut in the text does not move the offset.
    EXPECT_EQ(pParam->nErrorOffset, 2);
}
