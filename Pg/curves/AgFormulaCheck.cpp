/*
 * Decides whether a typed formula can be drawn: it is lower-cased, compiled over one variable and
 * then evaluated across the range, and the first failure ends the test with a message. The wording
 * comes from the texts the caller passes in, so pages can share the test and still differ in what
 * they say. A tester installed through SetAgFormulaTester takes over the whole test for each
 * CAgFormulaCheck at once, because the pointer is global.
 */
#include "Pg/curves/AgFormulaCheck.h"

#include <algorithm>
#include <utility>

#include "mathkit/Formula.h"

namespace ag_formula_check {

const AgFormulaTexts kFunctionTexts = {
    u"呵呵，呵呵，臭虫，臭虫。",
    u"Error during calculation: %s.\r\nResult may be wrong: %0.15g\r\nWrong variable:  %0.15g",
    u"Ok!",
    u"Error!\r\ny = %s\r\n",
    u"Error!\r\ny = %s\r\n",
};

// Borrows pointers from kFunctionTexts, which therefore has to stay defined above it.
const AgFormulaTexts kFunctionTextsWithBlank = {
    u"呵呵，呵呵，臭虫，臭虫。 ",
    kFunctionTexts.pszCalculation,
    kFunctionTexts.pszOk,
    kFunctionTexts.pszErrorHead,
    kFunctionTexts.pszUnpairedHead,
};

AgFormulaTester g_pfnTester = nullptr;

} // namespace ag_formula_check

void SetAgFormulaTester(AgFormulaTester pfnTester) { ag_formula_check::g_pfnTester = pfnTester; }

CString AgFormulaWithoutBlanks(const CString& str)
{
    CString strOut;
    for (int i = 0; i < str.GetLength(); ++i) {
        if (str[i] != u' ')
            strOut += str[i];
    }
    return strOut;
}

CString AgFormulaCompileError(const CString& strBare, int nOffset, const AgFormulaTexts& texts)
{
    CString strMessage;
    if (nOffset < 0) {
        strMessage.Format(texts.pszUnpairedHead, strBare.GetString());
        return strMessage + u"Maybe unpaired parenthesis.";
    }
    strMessage.Format(texts.pszErrorHead, strBare.GetString());
    // nOffset counts in the blank-free text, not in the typed one. For "x+*2" and offset 2 the
    // quoted tail is "*2"; the clamp turns an offset past the end into an empty tail.
    return strMessage + u"Error from here:   " + strBare.Mid(std::min(nOffset, strBare.GetLength()));
}

const AgFormulaTexts& AgFunctionFormulaTexts()
{
    return ag_formula_check::kFunctionTexts;
}

const AgFormulaTexts& AgFunctionFormulaTextsWithBlank()
{
    return ag_formula_check::kFunctionTextsWithBlank;
}

BOOL CAgFormulaCheck::Test(CString& strFormula, double& dStart, double& dEnd, const char* pszVariable,
                           const AgFormulaTexts& texts, CString& strMessage)
{
    using namespace ag_formula_check;
    if (g_pfnTester != nullptr)
        return g_pfnTester(strFormula, dStart, dEnd, pszVariable, texts, strMessage, &m_dLastValue);
    strMessage.Empty();
    strFormula.MakeLower();
    const int nCode = m_formula.Compile(strFormula, pszVariable);
    if (nCode != kFormulaOk) {
        // A formula that passed the sizing compile and failed the second one.
        if (m_formula.GetImageSize() > 0)
            strMessage = texts.pszSecondCompile;
        else
            strMessage = AgFormulaCompileError(AgFormulaWithoutBlanks(strFormula), m_formula.GetErrorOffset(), texts);
        return FALSE;
    }
    if (dStart > dEnd)
        std::swap(dStart, dEnd);
    // For -6 to 6 the step is 0.012 and the last point tested is 5.988. Equal ends give a step of
    // 0, and the same point is evaluated each time.
    const double dStep = (dEnd - dStart) / kAgFormulaTestPoints;
    for (int k = 0; k < kAgFormulaTestPoints; ++k) {
        const double x = dStart + k * dStep;
        char szError[kPgAgFormulaMessageBytes] = {};
        if (m_formula.EvaluateChecked(x, &m_dLastValue, szError) != kFormulaOk) {
            strMessage.Format(texts.pszCalculation, CString(szError).GetString(), m_dLastValue, x);
            return FALSE;
        }
    }
    strMessage = texts.pszOk;
    return TRUE;
}
