#pragma once
// The language of surface formulas: an explicit surface is one formula in two variables, a
// parametric one three formulas in u and v. The checker reports the first fault of a text with
// the program's own message and gives its tokens; the evaluator checks the text afresh and
// computes its value at one point, reporting domain faults, division by zero and overflow.
// Neither keeps state between calls that shows in their answers.

#include <memory>

#include "platform/base/WinTypes.h"

class CString;
class CStringArray;

// The message ids of the language.
constexpr UINT IDS_FORMULA_EMPTY = 238;
constexpr UINT IDS_FORMULA_EXTRA_CLOSE = 239;
constexpr UINT IDS_FORMULA_ADJACENT_OPERATORS = 242;
constexpr UINT IDS_FORMULA_TWO_POINTS = 243;
constexpr UINT IDS_FORMULA_ILLEGAL_CHAR = 245;
constexpr UINT IDS_FORMULA_UNBALANCED = 247;
constexpr UINT IDS_FORMULA_DOMAIN_ASIN = 251;
constexpr UINT IDS_FORMULA_DOMAIN_ACOS = 254;
constexpr UINT IDS_FORMULA_DOMAIN_LN = 257;
constexpr UINT IDS_FORMULA_DOMAIN_LOG = 295;
constexpr UINT IDS_FORMULA_DOMAIN = 297;
constexpr UINT IDS_FORMULA_DOMAIN_SQRT = 299;
constexpr UINT IDS_FORMULA_DIVIDE_BY_ZERO = 300;
constexpr UINT IDS_FORMULA_BAD_FUNCTION = 301;
constexpr UINT IDS_FORMULA_OVERFLOW = 303;
constexpr UINT IDS_FORMULA_BAD_OPERATOR = 305;
constexpr UINT IDS_FORMULA_ERROR_AT = 307;
constexpr UINT IDS_FORMULA_OVERFLOW_AT = 309;

// Results beyond this magnitude overflow.
constexpr double kSurfaceOverflowLimit = 1e300;
// Divisors below this magnitude divide by zero.
constexpr double kSurfaceDivisorLimit = 1e-60;
// Logarithms of arguments below this magnitude are outside the domain.
constexpr double kSurfaceLogLimit = 1e-20;
constexpr double kSurfacePi = 3.141592653589793;

// TRUE when the formula is well formed; its tokens are then appended to pTokens (which may be
// null) and the message is left alone. On a fault the message holds it and the tokens before
// the fault may already stand in pTokens.
BOOL CheckSurfaceFormula(CString strFormula, char chFirstVar, char chSecondVar, CStringArray* pTokens,
                         CString* pMessage);

// TRUE with the value in *pResult; FALSE with the checker's or the evaluator's message and the
// result untouched. A value that is no number (a negative base to a fractional power) is
// returned as it is: the surface engine marks such a point invalid.
BOOL EvaluateSurfaceFormula(CString strFormula, char chFirstVar, char chSecondVar, double dFirstValue,
                            double dSecondValue, double* pResult, CString* pMessage);

// One text in two variables, checked once and then evaluated at many points (a surface's
// grid) with the answers and messages EvaluateSurfaceFormula gives at each.
class CSurfaceFormulaRunner {
public:
    CSurfaceFormulaRunner(const CString& strFormula, char chFirstVar, char chSecondVar);
    ~CSurfaceFormulaRunner();
    CSurfaceFormulaRunner(const CSurfaceFormulaRunner&) = delete;
    CSurfaceFormulaRunner& operator=(const CSurfaceFormulaRunner&) = delete;

    BOOL Evaluate(double dFirstValue, double dSecondValue, double* pResult, CString* pMessage) const;
    BOOL Runs(const CString& strFormula, char chFirstVar, char chSecondVar) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
