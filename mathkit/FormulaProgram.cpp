#include "mathkit/FormulaProgram.h"

#include <cmath>
#include <new>

#include "mathkit/FastMath.h"
#include "mathkit/Formula.h"
#include "mathkit/FormulaFunctions.h"
#include "mathkit/FormulaPower.h"

namespace FormulaProgramDetail {

// The end of the steps: no routine has this code.
constexpr FormulaOp kEndOfSteps = kFormulaOpCount;

[[gnu::always_inline]] inline double Screen(bool& bSuspect, double dOperand, double dResult)
{
    bSuspect |= IsSuspectFormulaResult(dOperand, dResult);
    return dResult;
}

// Runs the steps, as the plain pass over the entries runs them; kFused: the
// caller is compiled for fused multiply-add.
template <bool kFused>
[[gnu::always_inline]] inline FormulaRunResult RunSteps(const CFormulaProgram::Step* pStep)
{
    bool bSuspect = false;
    for (;; ++pStep) {
        const double a = *pStep->pFirst;
        const double b = *pStep->pSecond;
        double r = 0.0;
        switch (pStep->nOperation) {
        case kOpAdd: r = a + b; break;
        case kOpSub: r = a - b; break;
        case kOpMul: r = a * b; break;
        case kOpDiv: {
            if (std::fabs(b) < kFormulaSmallestDivisor) {
                *pStep->pResult = a / kFormulaSmallestDivisor;
                return {*pStep->pBottom, true, bSuspect};
            }
            r = a / b;
            break;
        }
        // The remainder is exact: a zero remainder is no underflow.
        case kOpMod: r = Screen(bSuspect, 0.0, std::fmod(a, b)); break;
        case kOpPow: r = Screen(bSuspect, a, FormulaPowWith<kFused>(a, b)); break;
        case kOpSquare: r = Screen(bSuspect, a, a * a); break;
        case kOpAtan2: r = Screen(bSuspect, a, std::atan2(a, b)); break;
        case kOpHypot: {
            // Plain squares; only the square root is a library call.
            const double dSum = a * a + b * b;
            r = Screen(bSuspect, dSum, std::sqrt(dSum));
            break;
        }
        case kOpJn: r = Screen(bSuspect, b, FormulaJn(a, b)); break;
        case kOpYn: r = Screen(bSuspect, b, FormulaYn(a, b)); break;
        case kOpMax: r = a > b ? a : b; break;
        case kOpMin: r = a < b ? a : b; break;
        case kOpNeg: r = -a; break;
        case kOpAbs: r = std::fabs(a); break;
        case kOpAcos: r = Screen(bSuspect, a, std::acos(a)); break;
        case kOpAsin: r = Screen(bSuspect, a, std::asin(a)); break;
        case kOpAtan: r = Screen(bSuspect, a, std::atan(a)); break;
        case kOpCeil: r = std::ceil(a); break;
        // On the fast path sine and cosine give no result that needs the
        // checked run: none is zero, subnormal or not finite.
        case kOpCos:
            r = FastMathDetail::IsFastArgument(a) ? FastCosWith<kFused>(a) : Screen(bSuspect, a, std::cos(a));
            break;
        case kOpCosh: r = Screen(bSuspect, a, std::cosh(a)); break;
        case kOpDeg: r = a * g_dFormulaDegreesPerRadian; break;
        case kOpExp: r = Screen(bSuspect, a, std::exp(a)); break;
        case kOpFloor: r = std::floor(a); break;
        case kOpJ0: r = Screen(bSuspect, a, ::j0(a)); break;
        case kOpJ1: r = Screen(bSuspect, a, ::j1(a)); break;
        case kOpLog: r = Screen(bSuspect, a, std::log(a)); break;
        case kOpLog10: r = Screen(bSuspect, a, std::log10(a)); break;
        case kOpRad: r = a / g_dFormulaDegreesPerRadian; break;
        case kOpSign: r = FormulaSign(a); break;
        case kOpSin:
            r = FastMathDetail::IsFastArgument(a) ? FastSinWith<kFused>(a) : Screen(bSuspect, a, std::sin(a));
            break;
        case kOpSinh: r = Screen(bSuspect, a, std::sinh(a)); break;
        case kOpStep: r = FormulaStep(a); break;
        case kOpSqrt: r = Screen(bSuspect, a, std::sqrt(a)); break;
        case kOpTan: r = Screen(bSuspect, a, std::tan(a)); break;
        case kOpTanh: r = Screen(bSuspect, a, std::tanh(a)); break;
        case kOpY0: r = Screen(bSuspect, a, ::y0(a)); break;
        case kOpY1: r = Screen(bSuspect, a, ::y1(a)); break;
        default: return {a, false, bSuspect};  // the end step: its operand is the bottom
        }
        *pStep->pResult = r;
    }
}

FormulaRunResult RunPortableSteps(const CFormulaProgram::Step* pSteps)
{
    return RunSteps<false>(pSteps);
}

[[gnu::target("fma")]] FormulaRunResult RunFusedSteps(const CFormulaProgram::Step* pSteps)
{
    return RunSteps<true>(pSteps);
}

bool HasFusedMultiplyAdd()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma");
}

}  // namespace FormulaProgramDetail

bool CFormulaProgram::Decode(const FORMULA_ENTRY* pFirst, const FORMULA_ENTRY* pEnd, const double* pSlots)
{
    m_arrSteps.clear();
    m_arrNumbers.clear();
    // The numbers stay where they are put: steps point at them.
    m_arrNumbers.reserve(static_cast<std::size_t>(pEnd - pFirst));
    if (!m_pPlaces) m_pPlaces = std::make_unique<double[]>(kFormulaStackSize);
    std::vector<const double*>& arrStack = m_arrPending;
    arrStack.clear();
    for (const FORMULA_ENTRY* p = pFirst; p != pEnd; ++p) {
        if (p->nKind == kFormulaEntryNumber) {
            m_arrNumbers.push_back(p->u.dNumber);
            arrStack.push_back(&m_arrNumbers.back());
        } else if (p->nKind == kFormulaEntryVariable) {
            if (p->u.nIndex < 0 || p->u.nIndex >= kFormulaMaxVariables) return false;
            arrStack.push_back(pSlots + p->u.nIndex);
        } else if (p->nKind == kFormulaEntryOperation) {
            const FormulaOp op = p->u.nOperation;
            const bool bBinary = IsBinaryFormulaOp(op);
            if (op < 0 || op >= kFormulaOpCount || arrStack.size() < (bBinary ? 2u : 1u)) return false;
            Step step{op, nullptr, nullptr, nullptr, nullptr};
            if (bBinary) {
                step.pSecond = arrStack.back();
                arrStack.pop_back();
            }
            step.pFirst = arrStack.back();
            step.pResult = &m_pPlaces[arrStack.size()];
            // A one-operand routine reads its operand twice rather than test for the second.
            if (step.pSecond == nullptr) step.pSecond = step.pFirst;
            arrStack.back() = step.pResult;
            step.pBottom = arrStack.front();
            m_arrSteps.push_back(step);
        } else {
            return false;
        }
        if (arrStack.size() > static_cast<std::size_t>(kFormulaMaxStackDepth)) return false;
    }
    if (arrStack.empty()) return false;
    m_pFinal = arrStack.front();
    m_arrSteps.push_back({FormulaProgramDetail::kEndOfSteps, m_pFinal, m_pFinal, nullptr, m_pFinal});
    return true;
}

namespace FormulaProgramDetail {

FormulaRunResult ChooseAndRunSteps(const CFormulaProgram::Step* pSteps)
{
    CFormulaProgram::s_pRunSteps = HasFusedMultiplyAdd() ? RunFusedSteps : RunPortableSteps;
    return CFormulaProgram::s_pRunSteps(pSteps);
}

}  // namespace FormulaProgramDetail

constinit CFormulaProgram::RunStepsFunction CFormulaProgram::s_pRunSteps = FormulaProgramDetail::ChooseAndRunSteps;

const CFormulaProgram* CFormulaProgramCache::FindOrDecode(const void* pImage, std::int32_t nSize,
                                                          const double* pSlots, std::uint32_t nStamp)
{
    if (nSize > kLargestImage) return nullptr;
    for (int k = 0; k < kEntries; ++k) {
        const Entry& candidate = m_arrEntries[k];
        if (!candidate.IsStamped(nStamp, nSize, pSlots) && !candidate.IsImage(pImage, nSize, pSlots)) continue;
        m_nLastHit = k;
        return &m_arrEntries[k].program;
    }
    Entry& entry = m_arrEntries[m_nNextVictim];
    const auto* pBytes = static_cast<const unsigned char*>(pImage);
    const auto* pFirst = reinterpret_cast<const FORMULA_ENTRY*>(pBytes + kFormulaHeaderBytes);
    const FORMULA_ENTRY* pEnd = pFirst + (nSize - kFormulaHeaderBytes) / kFormulaEntryBytes;
    entry.nSize = 0;
    try {
        if (!entry.program.Decode(pFirst, pEnd, pSlots)) return nullptr;
        entry.arrBytes.assign(pBytes, pBytes + nSize);
    } catch (const std::bad_alloc&) {
        return nullptr;  // the entries run as they stand
    }
    entry.pSlots = pSlots;
    entry.nSize = nSize;
    entry.nStamp = nStamp;
    m_nLastHit = m_nNextVictim;
    m_nNextVictim = (m_nNextVictim + 1) % kEntries;
    return &entry.program;
}
