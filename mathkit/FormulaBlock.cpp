#include "mathkit/FormulaBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mathkit/FastMath.h"
#include "mathkit/Formula.h"
#include "mathkit/FormulaBlockMath.h"
#include "mathkit/FormulaFunctions.h"
#include "mathkit/FormulaPower.h"

namespace FormulaBlockDetail {

inline void MarkSuspect(std::uint64_t& nMark, double dOperand, double dResult)
{
    nMark |= static_cast<std::uint64_t>(IsSuspectFormulaResult(dOperand, dResult));
}

// r = f(a, b) at every point of the block.
template <typename Function>
[[gnu::always_inline]] inline void ForEachPoint(int n, const double* a, const double* b, double* r, Function f)
{
    for (int i = 0; i < n; ++i) r[i] = f(a[i], b[i]);
}

// The same for a library routine, whose result may need the point's own run;
// f gives the result and sets the operand the result is screened against.
template <typename Function>
[[gnu::always_inline]] inline void ForEachScreened(int n, const double* a, const double* b, double* r,
                                                   std::uint64_t* pRecheck, Function f)
{
    for (int i = 0; i < n; ++i) {
        double dOperand = 0.0;
        r[i] = f(a[i], b[i], dOperand);
        MarkSuspect(pRecheck[i], dOperand, r[i]);
    }
}

// x^3 or x^4 at every point: the products in one straight loop, then pow at the points whose
// products do not settle the power, screened like any library result. The values go to a
// block of their own first: r may be a itself, and pow reads the bases again.
template <bool kFused, int kExponent>
[[gnu::always_inline]] inline void WholePowerOverBlock(int n, const double* a, double* r, std::uint64_t* pRecheck)
{
    double arrValues[kFormulaBlockSize];
    // Marks as wide as the values, so that the loop runs on full vectors.
    std::uint64_t arrUnsettled[kFormulaBlockSize];
    std::uint64_t nAny = 0;
    for (int i = 0; i < n; ++i) {
        bool bSettled = false;
        arrValues[i] = FormulaPowerDetail::ProductPower<kFused, kExponent>(a[i], bSettled);
        arrUnsettled[i] = static_cast<std::uint64_t>(!bSettled);
        nAny |= arrUnsettled[i];
    }
    for (int i = 0; nAny != 0 && i < n; ++i) {
        if (arrUnsettled[i] == 0) [[likely]]
            continue;
        arrValues[i] = std::pow(a[i], double(kExponent));
        MarkSuspect(pRecheck[i], a[i], arrValues[i]);
    }
    std::memcpy(r, arrValues, static_cast<std::size_t>(n) * sizeof(double));
}

// A one-operand library routine screened against its operand.
#define FORMULA_BLOCK_UNARY(op, call)                                                                           \
    case op:                                                                                                    \
        ForEachScreened(n, a, b, r, pRecheck, [](double x, double, double& dOperand) {                          \
            dOperand = x;                                                                                       \
            return call(x);                                                                                     \
        });                                                                                                     \
        break

template <bool kFused>
[[gnu::always_inline]] inline void RunStep(const CFormulaBlockProgram::BlockStep& step, int nFirst, int n,
                                           std::uint64_t* pRecheck)
{
    const double* a = step.first.At(nFirst);
    const double* b = step.second.At(nFirst);
    double* r = step.pResult;
    // On the code as a number: the block has step codes beyond the operations.
    switch (static_cast<std::int32_t>(step.nOperation)) {
    case kOpAdd: ForEachPoint(n, a, b, r, [](double x, double y) { return x + y; }); break;
    case kOpSub: ForEachPoint(n, a, b, r, [](double x, double y) { return x - y; }); break;
    case kOpMul: ForEachPoint(n, a, b, r, [](double x, double y) { return x * y; }); break;
    case kOpDiv:
        // A divisor the guard replaces stops that point's own run: it is run again.
        for (int i = 0; i < n; ++i) {
            pRecheck[i] |= static_cast<std::uint64_t>(std::fabs(b[i]) < kFormulaSmallestDivisor);
            r[i] = a[i] / b[i];
        }
        break;
    case kOpMod:
        ForEachScreened(n, a, b, r, pRecheck, [](double x, double y, double&) { return std::fmod(x, y); });
        break;
    case kOpPow:
        ForEachScreened(n, a, b, r, pRecheck, [](double x, double y, double& dOperand) {
            dOperand = x;
            return FormulaPowWith<kFused>(x, y);
        });
        break;
    case kFormulaStepCube: WholePowerOverBlock<kFused, 3>(n, a, r, pRecheck); break;
    case kFormulaStepFourth: WholePowerOverBlock<kFused, 4>(n, a, r, pRecheck); break;
    case kOpSquare:
        ForEachScreened(n, a, b, r, pRecheck, [](double x, double, double& dOperand) {
            dOperand = x;
            return x * x;
        });
        break;
    case kOpAtan2:
        ForEachScreened(n, a, b, r, pRecheck, [](double x, double y, double& dOperand) {
            dOperand = x;
            return std::atan2(x, y);
        });
        break;
    case kOpHypot:
        ForEachScreened(n, a, b, r, pRecheck, [](double x, double y, double& dOperand) {
            dOperand = x * x + y * y;
            return std::sqrt(dOperand);
        });
        break;
    case kOpJn:
        ForEachScreened(n, a, b, r, pRecheck, [](double x, double y, double& dOperand) {
            dOperand = y;
            return FormulaJn(x, y);
        });
        break;
    case kOpYn:
        ForEachScreened(n, a, b, r, pRecheck, [](double x, double y, double& dOperand) {
            dOperand = y;
            return FormulaYn(x, y);
        });
        break;
    case kOpMax: ForEachPoint(n, a, b, r, [](double x, double y) { return x > y ? x : y; }); break;
    case kOpMin: ForEachPoint(n, a, b, r, [](double x, double y) { return x < y ? x : y; }); break;
    case kOpNeg: ForEachPoint(n, a, b, r, [](double x, double) { return -x; }); break;
    case kOpAbs: ForEachPoint(n, a, b, r, [](double x, double) { return std::fabs(x); }); break;
    case kOpCeil: ForEachPoint(n, a, b, r, [](double x, double) { return std::ceil(x); }); break;
    case kOpFloor: ForEachPoint(n, a, b, r, [](double x, double) { return std::floor(x); }); break;
    case kOpDeg: ForEachPoint(n, a, b, r, [](double x, double) { return x * g_dFormulaDegreesPerRadian; }); break;
    case kOpRad: ForEachPoint(n, a, b, r, [](double x, double) { return x / g_dFormulaDegreesPerRadian; }); break;
    case kOpSign: ForEachPoint(n, a, b, r, [](double x, double) { return FormulaSign(x); }); break;
    case kOpStep: ForEachPoint(n, a, b, r, [](double x, double) { return FormulaStep(x); }); break;
    case kOpSin: SinOverBlock<kFused>(n, a, r, pRecheck); break;
    case kOpCos: CosOverBlock<kFused>(n, a, r, pRecheck); break;
    FORMULA_BLOCK_UNARY(kOpAcos, std::acos);
    FORMULA_BLOCK_UNARY(kOpAsin, std::asin);
    FORMULA_BLOCK_UNARY(kOpAtan, std::atan);
    FORMULA_BLOCK_UNARY(kOpCosh, std::cosh);
    FORMULA_BLOCK_UNARY(kOpExp, std::exp);
    FORMULA_BLOCK_UNARY(kOpJ0, ::j0);
    FORMULA_BLOCK_UNARY(kOpJ1, ::j1);
    FORMULA_BLOCK_UNARY(kOpLog, std::log);
    FORMULA_BLOCK_UNARY(kOpLog10, std::log10);
    FORMULA_BLOCK_UNARY(kOpSinh, std::sinh);
    FORMULA_BLOCK_UNARY(kOpSqrt, std::sqrt);
    FORMULA_BLOCK_UNARY(kOpTan, std::tan);
    FORMULA_BLOCK_UNARY(kOpTanh, std::tanh);
    FORMULA_BLOCK_UNARY(kOpY0, ::y0);
    FORMULA_BLOCK_UNARY(kOpY1, ::y1);
    default:
        // A program never holds another code; should one appear, every point is run on its own.
        std::fill(pRecheck, pRecheck + n, std::uint64_t{1});
        break;
    }
}

#undef FORMULA_BLOCK_UNARY

template <bool kFused>
[[gnu::always_inline]] inline void RunBlockSteps(const CFormulaBlockProgram::BlockStep* pSteps, std::size_t nSteps,
                                                 int nFirst, int nCount, std::uint64_t* pRecheck)
{
    for (std::size_t k = 0; k < nSteps; ++k) RunStep<kFused>(pSteps[k], nFirst, nCount, pRecheck);
}

void RunPortableBlock(const CFormulaBlockProgram::BlockStep* pSteps, std::size_t nSteps, int nFirst, int nCount,
                      std::uint64_t* pRecheck)
{
    RunBlockSteps<false>(pSteps, nSteps, nFirst, nCount, pRecheck);
}

// The same where the processor compares 64-bit integers in its vectors, which
// the sine and cosine of a block need to run on vectors.
[[gnu::target("sse4.2")]] void RunComparingBlock(const CFormulaBlockProgram::BlockStep* pSteps, std::size_t nSteps,
                                                 int nFirst, int nCount, std::uint64_t* pRecheck)
{
    RunBlockSteps<false>(pSteps, nSteps, nFirst, nCount, pRecheck);
}

// The fused form runs where the program's own steps take theirs: the bits of
// both must be the same.
[[gnu::target("fma")]] void RunFusedBlock(const CFormulaBlockProgram::BlockStep* pSteps, std::size_t nSteps,
                                          int nFirst, int nCount, std::uint64_t* pRecheck)
{
    RunBlockSteps<true>(pSteps, nSteps, nFirst, nCount, pRecheck);
}

// The same with the wider vectors of processors that have them.
[[gnu::target("avx2,fma")]] void RunWideFusedBlock(const CFormulaBlockProgram::BlockStep* pSteps, std::size_t nSteps,
                                                   int nFirst, int nCount, std::uint64_t* pRecheck)
{
    RunBlockSteps<true>(pSteps, nSteps, nFirst, nCount, pRecheck);
}

void ChooseAndRunBlock(const CFormulaBlockProgram::BlockStep* pSteps, std::size_t nSteps, int nFirst, int nCount,
                       std::uint64_t* pRecheck)
{
    __builtin_cpu_init();
    CFormulaBlockProgram::RunBlockFunction pRun = RunPortableBlock;
    if (__builtin_cpu_supports("fma")) pRun = __builtin_cpu_supports("avx2") ? RunWideFusedBlock : RunFusedBlock;
    else if (__builtin_cpu_supports("sse4.2")) pRun = RunComparingBlock;
    CFormulaBlockProgram::s_pRunBlock = pRun;
    pRun(pSteps, nSteps, nFirst, nCount, pRecheck);
}

}  // namespace FormulaBlockDetail

constinit CFormulaBlockProgram::RunBlockFunction CFormulaBlockProgram::s_pRunBlock =
    FormulaBlockDetail::ChooseAndRunBlock;

double* CFormulaBlockProgram::NewBlock()
{
    double* pBlock = m_arrBlocks.data() + m_nBlocksUsed * kFormulaBlockSize;
    ++m_nBlocksUsed;
    return pBlock;
}

CFormulaBlockProgram::Operand CFormulaBlockProgram::Place(const double* pOperand, const CFormulaProgram& program,
                                                          const double* pSlots, const double* const* pVariableArrays,
                                                          int nVariables)
{
    const double* pPlaces = program.GetPlaces();
    if (pOperand >= pPlaces && pOperand < pPlaces + kFormulaStackSize) {
        std::ptrdiff_t& nOffset = m_arrPlaceBlocks[static_cast<std::size_t>(pOperand - pPlaces)];
        if (nOffset < 0) nOffset = NewBlock() - m_arrBlocks.data();
        return {m_arrBlocks.data() + nOffset, false};
    }
    if (pOperand >= pSlots && pOperand < pSlots + kFormulaMaxVariables) {
        const int nVariable = static_cast<int>(pOperand - pSlots);
        if (nVariable < nVariables && pVariableArrays[nVariable] != nullptr) return {pVariableArrays[nVariable], true};
    }
    // A number, or a variable that keeps its slot's value: the same value at every point.
    double* pBlock = NewBlock();
    std::fill(pBlock, pBlock + kFormulaBlockSize, *pOperand);
    return {pBlock, false};
}

void CFormulaBlockProgram::Prepare(const CFormulaProgram& program, const double* pSlots,
                                   const double* const* pVariableArrays, int nVariables)
{
    const std::size_t nSteps = program.GetStepCount();
    // The blocks are counted first, so that they never move while steps point
    // into them: one for each operand that is not a place (a number, or a
    // variable that may keep its slot) and one for each step's result.
    const CFormulaProgram::Step* pSteps = program.GetSteps();
    const double* pPlaces = program.GetPlaces();
    const auto IsPlace = [pPlaces](const double* p) { return p >= pPlaces && p < pPlaces + kFormulaStackSize; };
    std::size_t nBlocks = 0;
    for (std::size_t k = 0; k < nSteps; ++k) {
        nBlocks += !IsPlace(pSteps[k].pFirst) + (pSteps[k].pSecond != pSteps[k].pFirst && !IsPlace(pSteps[k].pSecond));
        nBlocks += k + 1 < nSteps;
    }
    m_arrBlocks.resize(nBlocks * kFormulaBlockSize);
    m_nBlocksUsed = 0;
    m_arrPlaceBlocks.assign(kFormulaStackSize, -1);
    m_arrSteps.clear();
    for (std::size_t k = 0; k + 1 < nSteps; ++k) {
        const CFormulaProgram::Step& step = pSteps[k];
        BlockStep block{step.nOperation, {}, {}, nullptr};
        block.first = Place(step.pFirst, program, pSlots, pVariableArrays, nVariables);
        block.second = step.pSecond == step.pFirst ? block.first
                                                   : Place(step.pSecond, program, pSlots, pVariableArrays, nVariables);
        block.pResult = const_cast<double*>(Place(step.pResult, program, pSlots, pVariableArrays, nVariables).pBase);
        m_arrSteps.push_back(block);
    }
    m_final = Place(pSteps[nSteps - 1].pFirst, program, pSlots, pVariableArrays, nVariables);
}

void CFormulaBlockProgram::Run(int nFirst, int nCount, double* pResults, std::uint64_t* pRecheck)
{
    std::fill(pRecheck, pRecheck + nCount, std::uint64_t{0});
    s_pRunBlock(m_arrSteps.data(), m_arrSteps.size(), nFirst, nCount, pRecheck);
    const double* pFinal = m_final.At(nFirst);
    for (int i = 0; i < nCount; ++i) {
        pResults[i] = pFinal[i];
        pRecheck[i] |= static_cast<std::uint64_t>(!std::isfinite(pFinal[i]));
    }
}
