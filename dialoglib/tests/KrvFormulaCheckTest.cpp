// The expression pages' formula test through a test engine and through the program's own
// evaluator: the sizing compile, the blank-free text, the error texts and the range.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dialoglib/KrvFormulaCheck.h"

namespace krv_formula_check_test {

// The engine's image: the formula's text itself, checked for its variable and parentheses.
std::vector<int> g_arrSizesAsked;
std::string g_strCompiled;
int g_nSecondAnswer = 0;
constexpr std::int32_t kImageBytes = 40;

int MakeImage(void* pImage, int nSize, const char* pszFormula, char*, int* pnErrorPos, const char*)
{
    g_arrSizesAsked.push_back(nSize);
    g_strCompiled = pszFormula;
    if (std::strchr(pszFormula, '(') != nullptr && std::strchr(pszFormula, ')') == nullptr) {
        *pnErrorPos = -1;
        return 1;
    }
    if (nSize < kImageBytes) {
        std::memcpy(pImage, &kImageBytes, sizeof kImageBytes);
        return 6;
    }
    return g_nSecondAnswer;
}

// Twice the variable; from 3 on an error.
int Value(const void*, double* pdResult, char* pszError, int, double x)
{
    *pdResult = 2 * x;
    if (x < 3)
        return 0;
    std::strcpy(pszError, "too big");
    return 1;
}

class KrvFormulaCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_arrSizesAsked.clear();
        g_nSecondAnswer = 0;
        m_engine.pfnEEMakeImage = MakeImage;
        m_engine.pfnEEValue = Value;
    }
    KrvEngineInterface m_engine{};
    CKrvFormulaCheck m_check;
    CString m_strMessage;
};

TEST_F(KrvFormulaCheckTest, TheEngineIsAskedAgainWithTheSizeItGaveAndSeesTheFormulaWithoutBlanks)
{
    double dStart = 2, dEnd = -6;
    EXPECT_TRUE(m_check.TestWithEngine(m_engine, u"2 * x + 1", dStart, dEnd, "x", AgFunctionFormulaTexts(), m_strMessage));
    EXPECT_EQ(g_arrSizesAsked, (std::vector<int>{4, kImageBytes}));
    EXPECT_EQ(g_strCompiled, "2*x+1");
    EXPECT_EQ(m_strMessage, CString(u"Ok!"));
    EXPECT_EQ(dStart, -6);
    EXPECT_EQ(dEnd, 2);
}

TEST_F(KrvFormulaCheckTest, TheEnginesFailuresGiveThePagesTexts)
{
    double dStart = -5, dEnd = 5;
    g_nSecondAnswer = 3;
    EXPECT_FALSE(m_check.TestWithEngine(m_engine, u"x", dStart, dEnd, "x", AgFunctionFormulaTextsWithBlank(), m_strMessage));
    EXPECT_EQ(m_strMessage, CString(u"呵呵，呵呵，臭虫，臭虫。 "));
    g_nSecondAnswer = 0;

    EXPECT_FALSE(m_check.TestWithEngine(m_engine, u"sin( x", dStart, dEnd, "x", AgFunctionFormulaTexts(), m_strMessage));
    EXPECT_EQ(m_strMessage, CString(u"Error!\r\ny = sin(x\r\nMaybe unpaired parenthesis."));

    EXPECT_FALSE(m_check.TestWithEngine(m_engine, u"x", dStart, dEnd, "x", AgFunctionFormulaTexts(), m_strMessage));
    EXPECT_EQ(m_strMessage, CString(u"Error during calculation: too big.\r\nResult may be wrong: 6\r\nWrong variable:  3"));

    // A character the ANSI code page cannot hold is a syntax error there, never a cut byte.
    EXPECT_FALSE(m_check.TestWithEngine(m_engine, u"x+\u0e01", dStart, dEnd, "x", AgFunctionFormulaTexts(), m_strMessage));
    EXPECT_EQ(m_strMessage, CString(u"Error!\r\ny = x+\u0e01\r\nError from here:   \u0e01"));
}

TEST_F(KrvFormulaCheckTest, WithoutTheEngineTheProgramsEvaluatorPassesTheSameBlankFreeText)
{
    double dStart = -6, dEnd = 6;
    CString strFormula = u"sin (x) + x ^ 2";
    EXPECT_TRUE(m_check.Test(strFormula, dStart, dEnd, "x", AgFunctionFormulaTexts(), m_strMessage));
    EXPECT_EQ(m_strMessage, CString(u"Ok!"));
    strFormula = u"x * (2";
    EXPECT_FALSE(m_check.Test(strFormula, dStart, dEnd, "x", AgFunctionFormulaTexts(), m_strMessage));
    EXPECT_EQ(m_strMessage.Left(13), CString(u"Error!\r\ny = x"));
}

} // namespace krv_formula_check_test
