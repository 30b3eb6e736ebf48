#pragma once
// The function and constant tables of the formula compiler, and the small
// routines of the evaluator that are not C library calls.

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "mathkit/FormulaImage.h"

struct FormulaFunction {
    const char* pszName;  // lower case
    int nCommas;          // arguments less one
    FormulaOp nOperation;
};

// The table entry whose name equals the nLength characters at pName, ignoring
// case, or null.
const FormulaFunction* FindFormulaFunction(const char* pName, std::size_t nLength);

// The value of the constant named by the nLength characters at pName,
// ignoring case, or 0 when there is no such constant.
double FindFormulaConstant(const char* pName, std::size_t nLength);

// The C library routine behind an operation, as named in math error
// messages, or null when the operation calls none.
const char* FormulaRoutineName(FormulaOp op);

// pi = 4 atan(1), e, and the degree factor 180 / pi of deg and rad.
extern const double g_dFormulaPi;
extern const double g_dFormulaE;
extern const double g_dFormulaDegreesPerRadian;

inline double FormulaSign(double v)
{
    if (v > 0) return 1.0;
    if (v < 0) return -1.0;
    return v == 0 ? 0.0 : v;
}

inline double FormulaStep(double v)
{
    if (v >= 0) return 1.0;
    if (v < 0) return 0.0;
    return v;
}

// The order of jn and yn: the first argument truncated toward zero. An order
// that no int can hold is a domain error, reported as the library reports one.
inline bool FormulaBesselOrder(double a, int* pnOrder)
{
    if (std::isnan(a) || std::fabs(a) >= 2147483648.0) {
        std::feraiseexcept(FE_INVALID);
        return false;
    }
    *pnOrder = static_cast<int>(a);
    return true;
}

inline double FormulaJn(double a, double x)
{
    int n = 0;
    return FormulaBesselOrder(a, &n) ? ::jn(n, x) : std::numeric_limits<double>::quiet_NaN();
}

inline double FormulaYn(double a, double x)
{
    int n = 0;
    return FormulaBesselOrder(a, &n) ? ::yn(n, x) : std::numeric_limits<double>::quiet_NaN();
}
