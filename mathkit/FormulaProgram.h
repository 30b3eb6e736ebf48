#pragma once
// The evaluator's own decoded form of a compiled formula image, and the few
// images it keeps decoded. The image stays the compiler's output and the one
// thing callers hold; a program is a faster way to run the same entries:
// operands are no steps of their own, every operation reads its operands
// where they stand (a variable slot, a number, or the place of an earlier
// result) and writes its result to the place of its stack position.
//
// A program gives exactly the result of the plain unchecked pass over the
// entries. It never tests floating-point flags: like that pass, it notes a
// library result that may carry a raised flag, and the evaluator then runs the
// image again with the checks.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "mathkit/FormulaImage.h"

// What one pass over a formula's entries leaves.
struct FormulaRunResult {
    double dBottom = 0.0;
    bool bError = false;
    bool bSuspect = false;  // a library result that may come with a raised flag
    bool bDividedByZero = false;  // the error is a divisor below the smallest one
};

// Whether a library routine's result could come with a raised flag: NaN or an
// infinity (invalid, division by zero, overflow), or a subnormal result, or
// zero from a non-zero operand (underflow).
inline bool IsSuspectFormulaResult(double dOperand, double dResult)
{
    std::uint64_t nBits = 0;
    std::memcpy(&nBits, &dResult, sizeof nBits);
    const unsigned nExponent = static_cast<unsigned>(nBits >> 52) & 0x7FF;
    if (nExponent - 1 < 0x7FE) return false;
    return nExponent == 0x7FF || (nBits << 1) != 0 || dOperand != 0;
}

// The codes of the steps beyond those of the image's operations: the end of the steps, and
// `^` of a number 3 or 4 (whose second operand stays that number).
constexpr FormulaOp kFormulaStepEnd = kFormulaOpCount;
constexpr FormulaOp kFormulaStepCube = static_cast<FormulaOp>(kFormulaOpCount + 1);
constexpr FormulaOp kFormulaStepFourth = static_cast<FormulaOp>(kFormulaOpCount + 2);
// The point form's sums, differences and products by where their operands stand: both in their
// places, or one of them the result of the step before (the first, then the second), in steps of
// that order from the first code of each.
constexpr FormulaOp kFormulaStepAddPlaces = static_cast<FormulaOp>(kFormulaOpCount + 3);
constexpr FormulaOp kFormulaStepSubPlaces = static_cast<FormulaOp>(kFormulaOpCount + 6);
constexpr FormulaOp kFormulaStepMulPlaces = static_cast<FormulaOp>(kFormulaOpCount + 9);
// The point form's powers: a square, cube or fourth power alone; times the step's scale (the
// number that a product by it takes); or as a term, that product added to the summand, the second
// operand (a sum, or a difference whose scale carries the minus), or less the summand (a
// difference that the power starts). Each by where the base stands, in its place or the result
// of the step before, and a sum by where its summand stands too (never both the step before's).
// The summand that a power starts a difference with is pushed after it, as a variable or a number.
enum FormulaPowerForm : int {
    kPowerOfPlace, kPowerOfPrevious,
    kPowerScaledOfPlace, kPowerScaledOfPrevious,
    kPowerAddedToPlace, kPowerOfPreviousAddedToPlace, kPowerAddedToPrevious,
    kPowerLessPlace, kPowerOfPreviousLessPlace,
    kFormulaPowerForms
};
// The codes of the point form's powers: for the exponents 2, 3 and 4 in turn, one for each form.
constexpr FormulaOp kFormulaStepPowers = static_cast<FormulaOp>(kFormulaOpCount + 12);
constexpr int kFormulaStepCodes = kFormulaStepPowers + 3 * kFormulaPowerForms;

inline FormulaOp FormulaPowerStep(int nExponent, FormulaPowerForm form)
{
    return static_cast<FormulaOp>(kFormulaStepPowers + (nExponent - 2) * kFormulaPowerForms + form);
}

// The step code for an operation whose second operand is a number.
inline FormulaOp FormulaWholePowerStep(FormulaOp op, double dNumber)
{
    if (op != kOpPow) return op;
    if (dNumber == 3.0) return kFormulaStepCube;
    return dNumber == 4.0 ? kFormulaStepFourth : op;
}

// Divisors below this magnitude are replaced by it.
constexpr double kFormulaSmallestDivisor = 1e-200;

class CFormulaProgram {
public:
    // One operation: its operands and its result are places, either a
    // variable slot, a number of the program, or the program's own place for
    // the stack position the result takes.
    struct Step {
        FormulaOp nOperation;
        // The operand is the result of the step before, which the run then takes from a
        // register rather than waiting for its store to reach memory.
        bool bFirstIsPrevious;
        bool bSecondIsPrevious;
        const double* pFirst;   // the only operand of a one-operand routine
        const double* pSecond;  // the first again for one-operand routines; a term's summand
        double* pResult;
        // Where the bottom of the stack stands once the step is done.
        const double* pBottom;
        // The factor of the point form's scaled powers and terms; the product of a number and a
        // power is the same either way round, and a negated product the product of the negated
        // number.
        double dScale = 1.0;
    };

    CFormulaProgram() = default;
    CFormulaProgram(const CFormulaProgram&) = delete;
    CFormulaProgram& operator=(const CFormulaProgram&) = delete;

    // Decodes the entries against the variable slots they will read; false
    // (and no program) for entries that this form does not take, which are
    // then run as they stand.
    [[nodiscard]] bool Decode(const FORMULA_ENTRY* pFirst, const FORMULA_ENTRY* pEnd, const double* pSlots);

    FormulaRunResult Run() const;

    // The steps up to and including the end step, whose first operand is the
    // bottom of the stack; and the program's places, kFormulaStackSize of them.
    const Step* GetSteps() const { return m_arrSteps.data(); }
    std::size_t GetStepCount() const { return m_arrSteps.size(); }
    const double* GetPlaces() const { return m_pPlaces.get(); }

    // Runs steps up to their end step: the fused multiply-add form where the
    // processor has it, chosen on the first run (so also before start-up
    // initialisers have run).
    using RunStepsFunction = FormulaRunResult (*)(const Step* pSteps);
    static RunStepsFunction s_pRunSteps;

private:
    bool IsNumber(const double* pOperand) const
    {
        return pOperand >= m_arrNumbers.data() && pOperand < m_arrNumbers.data() + m_arrNumbers.size();
    }
    // Notes which operands of a step about to be appended are the last step's result.
    void MarkPreviousOperands(Step& step) const;
    // The number that a product multiplies the result of the step before with, or null.
    const double* ProductNumber(const Step& product) const;
    // The steps the point form runs: m_arrSteps with each power taken together with the product
    // by a number that may follow it, and then with the sum or difference that takes it next.
    void FusePointSteps();
    // Appends the power of step nPower as one step with the steps that take it; returns the
    // index of the last step taken.
    std::size_t AppendPowerSteps(std::size_t nPower, int nExponent);

    // The steps as the entries give them, which the block form lays out.
    std::vector<Step> m_arrSteps;
    std::vector<Step> m_arrPointSteps;
    std::vector<double> m_arrNumbers;
    // One place per stack position; written by the steps while they run.
    std::unique_ptr<double[]> m_pPlaces;
    const double* m_pFinal = nullptr;  // the bottom of the stack after the last step
    // Decode's scratch: where each pending value stands, bottom first.
    std::vector<const double*> m_arrPending;
};

namespace FormulaProgramDetail {
// The two forms s_pRunSteps chooses between.
FormulaRunResult RunPortableSteps(const CFormulaProgram::Step* pSteps);
[[gnu::target("fma")]] FormulaRunResult RunFusedSteps(const CFormulaProgram::Step* pSteps);
}  // namespace FormulaProgramDetail

inline FormulaRunResult CFormulaProgram::Run() const
{
    return s_pRunSteps(m_arrPointSteps.data());
}

// The images decoded last, found again by the stamp of their compilation or
// else by their contents: a caller may compile another formula into the same
// buffer, copy an image, or free it and get its address back for another one.
class CFormulaProgramCache {
public:
    CFormulaProgramCache() = default;
    // The last hit points into the cache itself.
    CFormulaProgramCache(const CFormulaProgramCache&) = delete;
    CFormulaProgramCache& operator=(const CFormulaProgramCache&) = delete;

    // The program of the image, decoded now when it is not kept; null when the
    // image is not one a program takes.
    const CFormulaProgram* Find(const void* pImage, std::int32_t nSize, const double* pSlots)
    {
        const std::uint32_t nStamp = FormulaImageStamp(pImage, nSize);
        const Entry& entry = *m_pLastHit;
        if (entry.IsStamped(nStamp, nSize, pSlots) || entry.IsImage(pImage, nSize, pSlots)) return &entry.program;
        return FindOrDecode(pImage, nSize, pSlots, nStamp);
    }

    // The program of the image found by its stamp among the images decoded last only, or null;
    // pImage is not null. Only the size word and the last entry of the image are read: the entry
    // that found the last hit knows where that entry stands.
    const CFormulaProgram* FindLast(const void* pImage, const double* pSlots) const
    {
        const Entry& entry = *m_pLastHit;
        if (entry.nStamp == 0 || entry.pSlots != pSlots) return nullptr;
        const auto* pBytes = static_cast<const unsigned char*>(pImage);
        std::int32_t nSize = 0, nKind = 0;
        std::uint32_t nStamp = 0;
        std::memcpy(&nSize, pBytes, sizeof nSize);
        if (nSize != entry.nSize) return nullptr;
        std::memcpy(&nKind, pBytes + entry.nLastEntryOffset, sizeof nKind);
        std::memcpy(&nStamp, pBytes + entry.nLastEntryOffset + kFormulaStampOffset, sizeof nStamp);
        return nKind == kFormulaEntryOperation && nStamp == entry.nStamp ? &entry.program : nullptr;
    }

private:
    struct Entry {
        const double* pSlots = nullptr;
        std::int32_t nSize = 0;  // 0 while the entry holds no image
        std::uint32_t nStamp = 0;
        // Where the last entry, which holds the stamp, stands in an image of nSize bytes.
        std::int32_t nLastEntryOffset = 0;
        std::vector<unsigned char> arrBytes;
        CFormulaProgram program;

        bool IsStamped(std::uint32_t nImageStamp, std::int32_t nImageSize, const double* pImageSlots) const
        {
            return nImageStamp != 0 && nStamp == nImageStamp && nSize == nImageSize && pSlots == pImageSlots;
        }

        bool IsImage(const void* pImage, std::int32_t nImageSize, const double* pImageSlots) const
        {
            return nSize == nImageSize && pSlots == pImageSlots &&
                   std::memcmp(arrBytes.data(), pImage, static_cast<std::size_t>(nSize)) == 0;
        }
    };

    const CFormulaProgram* FindOrDecode(const void* pImage, std::int32_t nSize, const double* pSlots,
                                        std::uint32_t nStamp);

    static constexpr int kEntries = 8;
    // Images beyond this size are run as they stand.
    static constexpr std::int32_t kLargestImage = 16 + 16 * 1024;

    Entry m_arrEntries[kEntries];
    int m_nNextVictim = 0;
    Entry* m_pLastHit = m_arrEntries;
};
