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

// The library's jn and yn take one recurrence step per order: past this order a single value
// would take seconds. Beyond it only the values that the leading term puts out of the double
// range are given (a signed zero for jn, a signed infinity for yn); any other is a domain error.
constexpr int kFormulaBesselOrderLimit = 1000000;
// ln of the Bessel functions' bound (|x| / 2)^m / m! for the order's magnitude m.
inline double FormulaBesselLeadingLog(int n, double x)
{
    const double m = std::fabs(static_cast<double>(n));
    return m * std::log(std::fabs(x) / 2.0) - std::lgamma(m + 1.0);
}
inline bool FormulaBesselOrderTooLarge(int n, double x)
{
    return std::isfinite(x) && (n > kFormulaBesselOrderLimit || n < -kFormulaBesselOrderLimit);
}
// Below half the smallest subnormal double a value rounds to zero.
constexpr double kFormulaLogBelowSubnormal = -745.2;
constexpr double kFormulaLogAboveMax = 709.8;

inline double FormulaJnOfLargeOrder(int n, double x)
{
    if (FormulaBesselLeadingLog(n, x) < kFormulaLogBelowSubnormal) {
        // J_n(x) ~ (x / 2)^n / n!, and J_-m = (-1)^m J_m: the sign is that of x^m, or of (-x)^m.
        const bool bOddOrder = (n & 1) != 0;
        const bool bNegative = bOddOrder && ((x < 0) != (n < 0));
        return bNegative ? -0.0 : 0.0;
    }
    std::feraiseexcept(FE_INVALID);
    return std::numeric_limits<double>::quiet_NaN();
}

inline double FormulaYnOfLargeOrder(int n, double x)
{
    // For x > 0, Y_m(x) ~ -(m - 1)! (2 / x)^m / pi, and Y_-m = (-1)^m Y_m.
    const double dLogMagnitude =
        -FormulaBesselLeadingLog(n, x) - std::log(std::fabs(static_cast<double>(n))) - std::log(3.14159265358979323846);
    if (x > 0 && dLogMagnitude > kFormulaLogAboveMax) {
        std::feraiseexcept(FE_OVERFLOW);
        const bool bPositive = (n < 0) && (n & 1) != 0;
        return bPositive ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    if (x <= 0)
        return ::yn(n, x);   // the library's answer at the pole and off the domain, at once
    std::feraiseexcept(FE_INVALID);
    return std::numeric_limits<double>::quiet_NaN();
}

inline double FormulaJn(double a, double x)
{
    int n = 0;
    if (!FormulaBesselOrder(a, &n))
        return std::numeric_limits<double>::quiet_NaN();
    return FormulaBesselOrderTooLarge(n, x) ? FormulaJnOfLargeOrder(n, x) : ::jn(n, x);
}

inline double FormulaYn(double a, double x)
{
    int n = 0;
    if (!FormulaBesselOrder(a, &n))
        return std::numeric_limits<double>::quiet_NaN();
    return FormulaBesselOrderTooLarge(n, x) ? FormulaYnOfLargeOrder(n, x) : ::yn(n, x);
}
