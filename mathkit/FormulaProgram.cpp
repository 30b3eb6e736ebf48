#include "mathkit/FormulaProgram.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "mathkit/FastMath.h"
#include "mathkit/Formula.h"
#include "mathkit/FormulaFunctions.h"
#include "mathkit/FormulaPower.h"

namespace FormulaProgramDetail {


[[gnu::always_inline]] inline double Screen(bool& bSuspect, double dOperand, double dResult)
{
    bSuspect |= IsSuspectFormulaResult(dOperand, dResult);
    return dResult;
}

// x^2, x^3 or x^4 as the plain pass gives it: the square a product, the others by their products
// where those give pow's bits. A settled power is a normal number: only pow's own result, and the
// square, are screened.
template <bool kFused, int kExponent>
[[gnu::always_inline]] inline double SteppedPower(bool& bSuspect, double a)
{
    if constexpr (kExponent == 2) {
        return Screen(bSuspect, a, a * a);
    } else {
        bool bSettled = false;
        const double r = FormulaPowerDetail::OnePower<kFused, kExponent>(a, bSettled);
        if (!bSettled) [[unlikely]]
            return Screen(bSuspect, a, std::pow(a, double(kExponent)));
        return r;
    }
}

// The two forms of the step loop share their routines (FormulaProgramSteps.inc):
// kFused, the form compiled for fused multiply-add.
FormulaRunResult RunPortableSteps(const CFormulaProgram::Step* pStep)
{
    constexpr bool kFused = false;
#include "mathkit/FormulaProgramSteps.inc"
}

[[gnu::target("fma")]] FormulaRunResult RunFusedSteps(const CFormulaProgram::Step* pStep)
{
    constexpr bool kFused = true;
#include "mathkit/FormulaProgramSteps.inc"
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
            Step step{op, false, false, nullptr, nullptr, nullptr, nullptr};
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
            // `^` of a number 3 or 4 runs its own routine, which knows its exponent.
            if (IsNumber(step.pSecond)) step.nOperation = FormulaWholePowerStep(op, *step.pSecond);
            MarkPreviousOperands(step);
            m_arrSteps.push_back(step);
        } else {
            return false;
        }
        if (arrStack.size() > static_cast<std::size_t>(kFormulaMaxStackDepth)) return false;
    }
    if (arrStack.empty()) return false;
    m_pFinal = arrStack.front();
    Step end{kFormulaStepEnd, false, false, m_pFinal, m_pFinal, nullptr, m_pFinal};
    MarkPreviousOperands(end);
    m_arrSteps.push_back(end);
    FusePointSteps();
    return true;
}

namespace FormulaProgramDetail {

// The exponent of a power step, or 0 for another step.
int PowerStepExponent(FormulaOp op)
{
    switch (static_cast<std::int32_t>(op)) {
    case kOpSquare: return 2;
    case kFormulaStepCube: return 3;
    case kFormulaStepFourth: return 4;
    default: return 0;
    }
}

// The point form's own routine for a sum, difference or product, by where its operands stand.
FormulaOp PointArithmeticStep(const CFormulaProgram::Step& step)
{
    int nFirst = 0;
    switch (static_cast<std::int32_t>(step.nOperation)) {
    case kOpAdd: nFirst = kFormulaStepAddPlaces; break;
    case kOpSub: nFirst = kFormulaStepSubPlaces; break;
    case kOpMul: nFirst = kFormulaStepMulPlaces; break;
    default: return step.nOperation;
    }
    if (step.bFirstIsPrevious && step.bSecondIsPrevious) return step.nOperation;
    const int nWay = step.bFirstIsPrevious ? 1 : (step.bSecondIsPrevious ? 2 : 0);
    return static_cast<FormulaOp>(nFirst + nWay);
}

}  // namespace FormulaProgramDetail

const double* CFormulaProgram::ProductNumber(const Step& product) const
{
    if (product.nOperation != kOpMul || product.bFirstIsPrevious == product.bSecondIsPrevious) return nullptr;
    const double* pFactor = product.bSecondIsPrevious ? product.pFirst : product.pSecond;
    return IsNumber(pFactor) ? pFactor : nullptr;
}

// A power's result has one reader, the step that takes it from the step before: a value on the
// stack is used once. So the steps that take it in turn become one, and the places they would
// have passed it through are never read.
std::size_t CFormulaProgram::AppendPowerSteps(std::size_t nPower, int nExponent)
{
    Step fused = m_arrSteps[nPower];
    const int nOfPrevious = fused.bFirstIsPrevious ? 1 : 0;
    std::size_t nLast = nPower;
    bool bScaled = false;
    if (nLast + 1 < m_arrSteps.size()) {
        if (const double* pNumber = ProductNumber(m_arrSteps[nLast + 1])) {
            ++nLast;
            bScaled = true;
            fused.dScale = *pNumber;
            fused.pResult = m_arrSteps[nLast].pResult;
            fused.pBottom = m_arrSteps[nLast].pBottom;
        }
    }
    FormulaPowerForm form = bScaled ? kPowerScaledOfPlace : kPowerOfPlace;
    form = static_cast<FormulaPowerForm>(form + nOfPrevious);
    if (nLast + 1 < m_arrSteps.size()) {
        const Step& sum = m_arrSteps[nLast + 1];
        const bool bSum = sum.nOperation == kOpAdd || sum.nOperation == kOpSub;
        if (bSum && sum.bFirstIsPrevious != sum.bSecondIsPrevious) {
            // p - s x^k is p + (-s) x^k to the bit, signed zeros included.
            const bool bPowerFirst = sum.bFirstIsPrevious;
            const bool bLessSummand = sum.nOperation == kOpSub && bPowerFirst;
            if (sum.nOperation == kOpSub && !bPowerFirst) fused.dScale = -fused.dScale;
            fused.pSecond = bPowerFirst ? sum.pSecond : sum.pFirst;
            fused.bSecondIsPrevious = !m_arrPointSteps.empty() && fused.pSecond == m_arrPointSteps.back().pResult;
            fused.pResult = sum.pResult;
            fused.pBottom = sum.pBottom;
            // The base and the summand are two values: at most one is the step before's result.
            // A summand in the step before's result is in its place as well.
            if (bLessSummand) form = static_cast<FormulaPowerForm>(kPowerLessPlace + nOfPrevious);
            else form = static_cast<FormulaPowerForm>(kPowerAddedToPlace + (fused.bSecondIsPrevious ? 2 : nOfPrevious));
            ++nLast;
        }
    }
    fused.nOperation = FormulaPowerStep(nExponent, form);
    m_arrPointSteps.push_back(fused);
    return nLast;
}

void CFormulaProgram::FusePointSteps()
{
    m_arrPointSteps.clear();
    m_arrPointSteps.reserve(m_arrSteps.size());
    for (std::size_t k = 0; k < m_arrSteps.size(); ++k) {
        const int nExponent = FormulaProgramDetail::PowerStepExponent(m_arrSteps[k].nOperation);
        if (nExponent != 0) {
            k = AppendPowerSteps(k, nExponent);
            continue;
        }
        m_arrPointSteps.push_back(m_arrSteps[k]);
        m_arrPointSteps.back().nOperation = FormulaProgramDetail::PointArithmeticStep(m_arrPointSteps.back());
    }
}

void CFormulaProgram::MarkPreviousOperands(Step& step) const
{
    const double* pPrevious = m_arrSteps.empty() ? nullptr : m_arrSteps.back().pResult;
    step.bFirstIsPrevious = pPrevious != nullptr && step.pFirst == pPrevious;
    step.bSecondIsPrevious = pPrevious != nullptr && step.pSecond == pPrevious;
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
        m_pLastHit = &m_arrEntries[k];
        return &m_arrEntries[k].program;
    }
    Entry& entry = m_arrEntries[m_nNextVictim];
    const auto* pBytes = static_cast<const unsigned char*>(pImage);
    const auto* pFirst = reinterpret_cast<const FORMULA_ENTRY*>(pBytes + kFormulaHeaderBytes);
    const FORMULA_ENTRY* pEnd = pFirst + (nSize - kFormulaHeaderBytes) / kFormulaEntryBytes;
    // Until the new image is in, the entry holds none, and no stamp finds it.
    entry.nSize = 0;
    entry.nStamp = 0;
    try {
        if (!entry.program.Decode(pFirst, pEnd, pSlots)) return nullptr;
        entry.arrBytes.assign(pBytes, pBytes + nSize);
    } catch (const std::bad_alloc&) {
        return nullptr;  // the entries run as they stand
    }
    entry.pSlots = pSlots;
    entry.nSize = nSize;
    entry.nStamp = nStamp;
    entry.nLastEntryOffset = static_cast<std::int32_t>(reinterpret_cast<const unsigned char*>(pEnd - 1) - pBytes);
    m_pLastHit = &entry;
    m_nNextVictim = (m_nNextVictim + 1) % kEntries;
    return &entry.program;
}
