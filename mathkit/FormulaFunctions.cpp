/*
 * Resolves the names in a formula to operations and constants while it is compiled, and maps an
 * operation back to the C routine quoted in math error messages. Names arrive as a pointer and a
 * length, without a terminator, and are compared with lower-case table names. The evaluator's
 * checked pass also relies on the routine names: it reports raised floating-point flags only for
 * operations that have one.
 */
#include "mathkit/FormulaFunctions.h"

namespace FormulaFunctionsDetail {

// Lookup takes the first whole-name match, in this order.
constexpr FormulaFunction kFunctions[] = {
    {"abs", 0, kOpAbs},     {"acos", 0, kOpAcos},   {"asin", 0, kOpAsin},
    {"atan", 0, kOpAtan},   {"atan2", 1, kOpAtan2}, {"ceil", 0, kOpCeil},
    {"cos", 0, kOpCos},     {"cosh", 0, kOpCosh},   {"deg", 0, kOpDeg},
    {"exp", 0, kOpExp},     {"floor", 0, kOpFloor}, {"hypot", 1, kOpHypot},
    {"j0", 0, kOpJ0},       {"j1", 0, kOpJ1},       {"jn", 1, kOpJn},
    {"max", 1, kOpMax},     {"min", 1, kOpMin},     {"mod", 1, kOpMod},
    {"ln", 0, kOpLog},      {"log", 0, kOpLog},     {"log10", 0, kOpLog10},
    {"pow", 1, kOpPow},     {"rad", 0, kOpRad},     {"sign", 0, kOpSign},
    {"sin", 0, kOpSin},     {"sinh", 0, kOpSinh},   {"step", 0, kOpStep},
    {"sqrt", 0, kOpSqrt},   {"tan", 0, kOpTan},     {"tanh", 0, kOpTanh},
    {"y0", 0, kOpY0},       {"y1", 0, kOpY1},       {"yn", 1, kOpYn},
};

// Independent of the locale: bytes outside A to Z pass unchanged.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// pszLower is a lower-case table name.
bool EqualsIgnoringCase(const char* pName, std::size_t nLength, const char* pszLower)
{
    // Both ends are tested so that a prefix never matches: "atan" fails against "atan2" at the
    // final test, and "atan2" against "atan" at the terminator inside the loop.
    for (std::size_t i = 0; i < nLength; ++i) {
        if (pszLower[i] == '\0' || LowerAscii(pName[i]) != pszLower[i]) return false;
    }
    return pszLower[nLength] == '\0';
}

}  // namespace FormulaFunctionsDetail

// Constant-initialised, so that formulas compiled by other start-up code see
// them too; the values are those of 4 atan(1) and exp(1).
constexpr double g_dFormulaPi = 3.141592653589793;
constexpr double g_dFormulaE = 2.718281828459045;
// About 57.29578; deg multiplies by it and rad divides by it.
constexpr double g_dFormulaDegreesPerRadian = 180.0 / g_dFormulaPi;

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const FormulaFunction* FindFormulaFunction(const char* pName, std::size_t nLength)
{
    for (const FormulaFunction& f : FormulaFunctionsDetail::kFunctions) {
        if (FormulaFunctionsDetail::EqualsIgnoringCase(pName, nLength, f.pszName)) return &f;
    }
    return nullptr;
}

// 0 can stand for "not found" because neither constant is 0; a constant of value 0 could not be
// added without changing this.
double FindFormulaConstant(const char* pName, std::size_t nLength)
{
    if (FormulaFunctionsDetail::EqualsIgnoringCase(pName, nLength, "pi")) return g_dFormulaPi;
    if (FormulaFunctionsDetail::EqualsIgnoringCase(pName, nLength, "e")) return g_dFormulaE;
    return 0.0;
}

const char* FormulaRoutineName(FormulaOp op)
{
    switch (op) {
    case kOpMod: return "fmod";
    case kOpPow:
    // The evaluator squares by multiplying, but an error in that step is reported under pow.
    case kOpSquare: return "pow";
    case kOpAtan2: return "atan2";
    // Only the square root of hypot is a library call, so that is the name its errors carry.
    case kOpHypot:
    case kOpSqrt: return "sqrt";
    case kOpJn: return "jn";
    case kOpYn: return "yn";
    case kOpAbs: return "fabs";
    case kOpAcos: return "acos";
    case kOpAsin: return "asin";
    case kOpAtan: return "atan";
    case kOpCeil: return "ceil";
    case kOpCos: return "cos";
    case kOpCosh: return "cosh";
    case kOpExp: return "exp";
    case kOpFloor: return "floor";
    case kOpJ0: return "j0";
    case kOpJ1: return "j1";
    case kOpLog: return "log";
    case kOpLog10: return "log10";
    case kOpSin: return "sin";
    case kOpSinh: return "sinh";
    case kOpTan: return "tan";
    case kOpTanh: return "tanh";
    case kOpY0: return "y0";
    case kOpY1: return "y1";
    // Plain arithmetic, max, min, deg, rad, sign and step have no routine, so the checked pass
    // lets their flags go unreported.
    default: return nullptr;
    }
}
