#pragma once
// The test an expression page runs on a formula typed by the user: the text in lower case is
// compiled over the page's variable and evaluated at 1000 points of the range, start included
// and end left out. Its outcome is a message for the page and whether the formula passed. It
// needs no board, so any host of the pages can run it.

#include "Pg/curves/PgAgFormula.h"
#include "platform/base/String.h"

// The texts of one page's test.
struct AgFormulaTexts {
    // The second compile into the sized image failed.
    LPCWSTR pszSecondCompile = nullptr;
    // Format: the evaluator's message, the last value, the point.
    LPCWSTR pszCalculation = nullptr;
    LPCWSTR pszOk = nullptr;
    // Formats of the blank-free formula before the error's position and before the hint of an
    // unpaired parenthesis.
    LPCWSTR pszErrorHead = nullptr;
    LPCWSTR pszUnpairedHead = nullptr;
};

// The texts of the y = f(x) page, and of the pages whose second-compile text ends in a blank.
const AgFormulaTexts& AgFunctionFormulaTexts();
const AgFormulaTexts& AgFunctionFormulaTextsWithBlank();

constexpr int kAgFormulaTestPoints = 1000;

// The formula without its blanks, as it is compiled.
CString AgFormulaWithoutBlanks(const CString& str);
// The message of a syntax error at nOffset of the blank-free formula (-1: an unpaired
// parenthesis).
CString AgFormulaCompileError(const CString& strBare, int nOffset, const AgFormulaTexts& texts);

// A test that stands in for the program's own while it is set (a library whose host engine
// compiles and evaluates the formulas); the same contract as CAgFormulaCheck::Test, with the
// last value evaluated.
using AgFormulaTester = BOOL (*)(CString& strFormula, double& dStart, double& dEnd, const char* pszVariable,
                                 const AgFormulaTexts& texts, CString& strMessage, double* pdLastValue);
// Null gives the program's own test back.
void SetAgFormulaTester(AgFormulaTester pfnTester);

class CAgFormulaCheck {
public:
    // Lower-cases the formula in place; after a compile, orders the range in place. TRUE when
    // the formula compiled and every evaluation succeeded; the message says what happened.
    BOOL Test(CString& strFormula, double& dStart, double& dEnd, const char* pszVariable, const AgFormulaTexts& texts,
              CString& strMessage);
    double GetLastValue() const { return m_dLastValue; }

private:
    CPgAgFormula m_formula;
    double m_dLastValue = 0.0;
};
