// EvaluateFormula and EvaluateFormulaArgs: one pass over the entries with a
// fixed value stack and no allocation. The usual pass runs the program that
// the evaluator decoded from the image when it first met it (FormulaProgram.h);
// an image that no program takes is run entry by entry.
//
// C library math errors are read from the floating-point status flags. Reading
// them waits for every pending operation, so the usual run does not: it only
// notes a library result that an error could have produced (NaN, an infinity,
// or a subnormal or zero result of a non-zero operand). Only then does the
// image run again, clearing and testing the flags around every library call,
// so that the error names its routine and stops evaluation after that step.
#include "mathkit/Formula.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "mathkit/FastMath.h"
#include "mathkit/FormulaBlock.h"
#include "mathkit/FormulaErrors.h"
#include "mathkit/FormulaFunctions.h"
#include "mathkit/FormulaImage.h"
#include "mathkit/FormulaProgram.h"

namespace FormulaEvaluatorDetail {

// Inexact results are the rule, not an error.
constexpr int kWatchedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;

// The variable slots of the two entry points; a variable beyond the count the
// caller passes keeps the value of an earlier call.
double g_arrArraySlots[kFormulaMaxVariables] = {};
double g_arrArgsSlots[kFormulaMaxVariables] = {};
// The value stack: the compiler lets no image keep more than 511 values.
double g_arrStack[kFormulaStackSize];
// The images evaluated last, decoded for the unchecked run.
constinit CFormulaProgramCache g_programCache;

void ReportMathError(int nFlags, FormulaOp op, char* message)
{
    const char* pszFixed = FormulaText::kUnderflow;
    if (nFlags & FE_INVALID) pszFixed = FormulaText::kDomainError;
    else if (nFlags & FE_DIVBYZERO) pszFixed = FormulaText::kSingularity;
    else if (nFlags & FE_OVERFLOW) pszFixed = FormulaText::kOverflow;
    const char* pszRoutine = FormulaRoutineName(op);
    SetFormulaMessage(message, pszFixed, pszRoutine, std::min(std::strlen(pszRoutine), kFormulaRoutineNameMax));
    std::fesetenv(FE_DFL_ENV);
}

// Stores a library result and notes whether it needs the checked run.
inline void SetScreened(FormulaRunResult& run, double& dSlot, double dOperand, double dResult)
{
    dSlot = dResult;
    run.bSuspect |= IsSuspectFormulaResult(dOperand, dResult);
}

// One dispatch per entry: the operation codes, followed by the two operand kinds.
constexpr int kDispatchNumber = kFormulaOpCount - 1 + kFormulaEntryNumber;
constexpr int kDispatchVariable = kFormulaOpCount - 1 + kFormulaEntryVariable;

inline int DispatchCode(const FORMULA_ENTRY& entry)
{
    if (entry.nKind == kFormulaEntryOperation)
        return static_cast<int>(entry.u.nOperation);
    // A damaged kind far from the two operand kinds gets a code no case takes.
    const std::int64_t nCode = std::int64_t(kFormulaOpCount) - 1 + entry.nKind;
    return nCode > kDispatchVariable ? -1 : static_cast<int>(nCode);
}

// Runs the entries; kChecked stops at the first library call that raises a
// watched flag. The top of the stack stays in a register; arrStack[1] up hold
// the values below it (arrStack[0] takes the empty register of the first push).
template <bool kChecked>
[[gnu::always_inline]] inline FormulaRunResult RunEntries(const FORMULA_ENTRY* p, const FORMULA_ENTRY* pEnd,
                                                   const double* pSlots, char* message)
{
    double* const arrStack = g_arrStack;
    double* sp = arrStack;  // the next free place
    double tos = 0.0;
    double a = 0.0;  // the first of two operands
    double v = 0.0;  // an operand entry's value
    FormulaRunResult run;
    if (p == pEnd) goto stopped;
dispatch:
    if constexpr (kChecked) std::feclearexcept(FE_ALL_EXCEPT);
    switch (DispatchCode(*p)) {
    case kDispatchNumber: v = p->u.dNumber; goto operand;
    case kDispatchVariable: v = pSlots[p->u.nIndex]; goto operand;
    case kOpAdd: tos = *--sp + tos; break;
    case kOpSub: tos = *--sp - tos; break;
    case kOpMul: tos = *--sp * tos; break;
    case kOpDiv:
        a = *--sp;
        if (std::fabs(tos) < kFormulaSmallestDivisor) {
            tos = a / kFormulaSmallestDivisor;
            run.bError = true;
            run.bDividedByZero = true;
            goto stopped;
        }
        tos = a / tos;
        break;
    case kOpMod:
        // The remainder is exact: a zero remainder is no underflow.
        a = *--sp;
        SetScreened(run, tos, 0.0, std::fmod(a, tos));
        break;
    case kOpPow: a = *--sp; SetScreened(run, tos, a, std::pow(a, tos)); break;
    case kOpSquare: a = *--sp; SetScreened(run, tos, a, a * a); break;
    case kOpAtan2: a = *--sp; SetScreened(run, tos, a, std::atan2(a, tos)); break;
    case kOpHypot: {
        // Plain squares; only the square root is a library call.
        a = *--sp;
        const double dSum = a * a + tos * tos;
        if constexpr (kChecked) std::feclearexcept(FE_ALL_EXCEPT);
        SetScreened(run, tos, dSum, std::sqrt(dSum));
        break;
    }
    case kOpJn: a = *--sp; SetScreened(run, tos, tos, FormulaJn(a, tos)); break;
    case kOpYn: a = *--sp; SetScreened(run, tos, tos, FormulaYn(a, tos)); break;
    case kOpMax: a = *--sp; tos = a > tos ? a : tos; break;
    case kOpMin: a = *--sp; tos = a < tos ? a : tos; break;
    case kOpNeg: tos = -tos; break;
    case kOpAbs: tos = std::fabs(tos); break;
    case kOpAcos: SetScreened(run, tos, tos, std::acos(tos)); break;
    case kOpAsin: SetScreened(run, tos, tos, std::asin(tos)); break;
    case kOpAtan: SetScreened(run, tos, tos, std::atan(tos)); break;
    case kOpCeil: tos = std::ceil(tos); break;
    case kOpCos: SetScreened(run, tos, tos, FastCos(tos)); break;
    case kOpCosh: SetScreened(run, tos, tos, std::cosh(tos)); break;
    case kOpDeg: tos *= g_dFormulaDegreesPerRadian; break;
    case kOpExp: SetScreened(run, tos, tos, std::exp(tos)); break;
    case kOpFloor: tos = std::floor(tos); break;
    case kOpJ0: SetScreened(run, tos, tos, ::j0(tos)); break;
    case kOpJ1: SetScreened(run, tos, tos, ::j1(tos)); break;
    case kOpLog: SetScreened(run, tos, tos, std::log(tos)); break;
    case kOpLog10: SetScreened(run, tos, tos, std::log10(tos)); break;
    case kOpRad: tos /= g_dFormulaDegreesPerRadian; break;
    case kOpSign: tos = FormulaSign(tos); break;
    case kOpSin: SetScreened(run, tos, tos, FastSin(tos)); break;
    case kOpSinh: SetScreened(run, tos, tos, std::sinh(tos)); break;
    case kOpStep: tos = FormulaStep(tos); break;
    case kOpSqrt: SetScreened(run, tos, tos, std::sqrt(tos)); break;
    case kOpTan: SetScreened(run, tos, tos, std::tan(tos)); break;
    case kOpTanh: SetScreened(run, tos, tos, std::tanh(tos)); break;
    case kOpY0: SetScreened(run, tos, tos, ::y0(tos)); break;
    case kOpY1: SetScreened(run, tos, tos, ::y1(tos)); break;
    default: run.bError = true; goto stopped;
    }
    if constexpr (kChecked) {
        const int nFlags = std::fetestexcept(kWatchedFlags);
        if (nFlags != 0 && FormulaRoutineName(p->u.nOperation) != nullptr) {
            ReportMathError(nFlags, p->u.nOperation, message);
            run.bError = true;
            goto stopped;
        }
    }
    ++p;
    goto next;
operand:
    // An operand that the next entry combines with the top is not pushed: the
    // same operation runs at once, without the trip through the stack; one that
    // the next entry turns into a function value is pushed as that value. The
    // checked run takes every step on its own.
    if constexpr (!kChecked) {
        if (p + 1 != pEnd && p[1].nKind == kFormulaEntryOperation) {
            switch (p[1].u.nOperation) {
            case kOpAdd: tos += v; p += 2; goto next;
            case kOpSub: tos -= v; p += 2; goto next;
            case kOpMul: tos *= v; p += 2; goto next;
            case kOpDiv:
                if (std::fabs(v) < kFormulaSmallestDivisor) break;
                tos /= v;
                p += 2;
                goto next;
            case kOpSquare: SetScreened(run, tos, tos, tos * tos); p += 2; goto next;
            case kOpPow: SetScreened(run, tos, tos, std::pow(tos, v)); p += 2; goto next;
            // The usual functions of a plain operand: pushed with their result.
            case kOpNeg: *sp++ = tos; tos = -v; p += 2; goto next;
            case kOpSin: *sp++ = tos; SetScreened(run, tos, v, FastSin(v)); p += 2; goto next;
            case kOpCos: *sp++ = tos; SetScreened(run, tos, v, FastCos(v)); p += 2; goto next;
            case kOpTan: *sp++ = tos; SetScreened(run, tos, v, std::tan(v)); p += 2; goto next;
            case kOpExp: *sp++ = tos; SetScreened(run, tos, v, std::exp(v)); p += 2; goto next;
            case kOpLog: *sp++ = tos; SetScreened(run, tos, v, std::log(v)); p += 2; goto next;
            case kOpSqrt: *sp++ = tos; SetScreened(run, tos, v, std::sqrt(v)); p += 2; goto next;
            default: break;
            }
        }
    }
    *sp++ = tos;
    tos = v;
    ++p;
next:
    if (p != pEnd) goto dispatch;
stopped:
    run.dBottom = sp - arrStack <= 1 ? tos : arrStack[1];
    return run;
}

// The plain and the checked pass over the entries, kept out of the evaluator's
// own frame.
[[gnu::noinline]] FormulaRunResult RunUnchecked(const FORMULA_ENTRY* pFirst, const FORMULA_ENTRY* pEnd,
                                                const double* pSlots, char* message)
{
    return RunEntries<false>(pFirst, pEnd, pSlots, message);
}

[[gnu::noinline]] FormulaRunResult RunChecked(const FORMULA_ENTRY* pFirst, const FORMULA_ENTRY* pEnd,
                                              const double* pSlots, char* message)
{
    FormulaRunResult run = RunEntries<true>(pFirst, pEnd, pSlots, message);
    std::feclearexcept(FE_ALL_EXCEPT);
    return run;
}

// Whether the plain pass may run the entries: every variable index within the slots, enough
// operands for every operation and a stack no deeper than kFormulaMaxStackDepth, the checks the
// decoded form makes. An entry the pass has no code for stops it with an error, so what
// follows that entry is never run.
bool IsRunnableImage(const FORMULA_ENTRY* pFirst, const FORMULA_ENTRY* pEnd)
{
    int nDepth = 0;
    for (const FORMULA_ENTRY* p = pFirst; p != pEnd; ++p) {
        const int nCode = DispatchCode(*p);
        if (nCode == kDispatchVariable && (p->u.nIndex < 0 || p->u.nIndex >= kFormulaMaxVariables)) return false;
        if (nCode == kDispatchNumber || nCode == kDispatchVariable) {
            if (++nDepth > kFormulaMaxStackDepth) return false;
            continue;
        }
        if (nCode < 0 || nCode >= kFormulaOpCount) return true;
        const int nOperands = IsBinaryFormulaOp(static_cast<FormulaOp>(nCode)) ? 2 : 1;
        if (nDepth < nOperands) return false;
        nDepth -= nOperands - 1;
    }
    return true;
}

// Every evaluation, the usual one below included.
[[gnu::noinline]] int EvaluateFully(const void* pImage, double* pResult, char* message, const double* pSlots)
{
    if (message != nullptr) message[0] = '\0';
    std::int32_t nSize = 0;
    if (pImage != nullptr) std::memcpy(&nSize, pImage, sizeof nSize);
    if (nSize < kFormulaHeaderBytes + kFormulaEntryBytes) {
        // No image, or one without entries: nothing was compiled into it.
        if (pResult != nullptr) *pResult = 0.0;
        return kFormulaEvalError;
    }
    const auto* pFirst = reinterpret_cast<const FORMULA_ENTRY*>(static_cast<const BYTE*>(pImage) + kFormulaHeaderBytes);
    const FORMULA_ENTRY* pEnd = pFirst + (nSize - kFormulaHeaderBytes) / kFormulaEntryBytes;

    const CFormulaProgram* pProgram = g_programCache.Find(pImage, nSize, pSlots);
    // The passes over the entries themselves run only over entries that pass the checks the
    // decoded form makes: the plain pass for an image no program takes, and the checked pass
    // after a suspect result (a program found by its stamp may have been decoded from other
    // bytes than those now in the image).
    bool bEntriesChecked = false;
    const auto EntriesRunnable = [&] {
        bEntriesChecked = bEntriesChecked || IsRunnableImage(pFirst, pEnd);
        return bEntriesChecked;
    };
    if (pProgram == nullptr && !EntriesRunnable()) {
        if (pResult != nullptr) *pResult = 0.0;
        return kFormulaEvalError;
    }
    FormulaRunResult run = pProgram != nullptr ? pProgram->Run() : RunUnchecked(pFirst, pEnd, pSlots, message);
    if (run.bSuspect) [[unlikely]] {
        if (!EntriesRunnable()) {
            if (pResult != nullptr) *pResult = 0.0;
            std::fesetenv(FE_DFL_ENV);
            return kFormulaEvalError;
        }
        run = RunChecked(pFirst, pEnd, pSlots, message);
    }
    if (pResult != nullptr) *pResult = run.dBottom;
    if (run.bDividedByZero) SetFormulaMessage(message, FormulaText::kDividedByZero);
    int nCode = kFormulaOk;
    if (std::isnan(run.dBottom)) nCode = kFormulaEvalNaN;
    else if (run.bError || !std::isfinite(run.dBottom)) nCode = kFormulaEvalError;
    if (nCode != kFormulaOk) std::fesetenv(FE_DFL_ENV);
    return nCode;
}

// The usual evaluation, kept small: the image decoded last, run to a finite result that needs no
// checked run. Anything else is evaluated in full, the run included again.
[[gnu::always_inline]] inline int Evaluate(const void* pImage, double* pResult, char* message, const double* pSlots)
{
    const CFormulaProgram* pProgram = pImage != nullptr ? g_programCache.FindLast(pImage, pSlots) : nullptr;
    if (pProgram != nullptr) {
        const FormulaRunResult run = pProgram->Run();
        if (!run.bSuspect && !run.bError && std::isfinite(run.dBottom)) [[likely]] {
            if (message != nullptr) message[0] = '\0';
            if (pResult != nullptr) *pResult = run.dBottom;
            return kFormulaOk;
        }
    }
    return EvaluateFully(pImage, pResult, message, pSlots);
}

double* ArraySlots()
{
    return g_arrArraySlots;
}

const CFormulaProgram* FindArrayProgram(const void* pImage, std::int32_t nSize)
{
    return g_programCache.Find(pImage, nSize, g_arrArraySlots);
}

inline int ClampCount(int count)
{
    if (count < 0) return 0;
    return count > kFormulaMaxVariables ? kFormulaMaxVariables : count;
}

}  // namespace FormulaEvaluatorDetail

int EvaluateFormula(const void* pImage, double* pResult, char* message, int count, const double* values)
{
    count = FormulaEvaluatorDetail::ClampCount(count);
    for (int k = 0; values != nullptr && k < count; ++k) FormulaEvaluatorDetail::g_arrArraySlots[k] = values[k];
    return FormulaEvaluatorDetail::Evaluate(pImage, pResult, message, FormulaEvaluatorDetail::g_arrArraySlots);
}

int EvaluateFormulaArgs(const void* pImage, double* pResult, char* message, int count, ...)
{
    const int nCount = FormulaEvaluatorDetail::ClampCount(count);
    va_list args;
    va_start(args, count);
    for (int k = 0; k < nCount; ++k) FormulaEvaluatorDetail::g_arrArgsSlots[k] = va_arg(args, double);
    va_end(args);
    return FormulaEvaluatorDetail::Evaluate(pImage, pResult, message, FormulaEvaluatorDetail::g_arrArgsSlots);
}
