#pragma once
// The block form of a decoded program: each step runs over a block of points
// at once, reading its operands from arrays, so that the dispatch is paid once
// per block and the loops inside are plain. Every point gets exactly the
// value the program gives it alone; a point that the program alone would
// stop, or whose value may come with a raised floating-point flag, or that
// ends on a value that is not finite, is marked, and the evaluator then
// evaluates it on its own (EvaluateFormulaBlock in Formula.h).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mathkit/FormulaProgram.h"

constexpr int kFormulaBlockSize = 256;

class CFormulaBlockProgram {
public:
    CFormulaBlockProgram() = default;
    CFormulaBlockProgram(const CFormulaBlockProgram&) = delete;
    CFormulaBlockProgram& operator=(const CFormulaBlockProgram&) = delete;

    // Lays the program out for one call: variable k reads pVariableArrays[k]
    // for k below nVariables where that array is not null, and otherwise keeps
    // the value its slot holds now. pSlots are the slots the program was
    // decoded against.
    void Prepare(const CFormulaProgram& program, const double* pSlots, const double* const* pVariableArrays,
                 int nVariables);

    // Runs the points nFirst to nFirst + nCount - 1 (nCount at most a block),
    // writing their values to pResults and a non-zero mark to pRecheck for
    // each point that must be evaluated on its own.
    void Run(int nFirst, int nCount, double* pResults, std::uint64_t* pRecheck);

    // One operand: an array read from the point's own index when it is a
    // variable's, or from the block's first point when it is a block of this
    // program (a broadcast number, a place).
    struct Operand {
        const double* pBase = nullptr;
        bool bPerPoint = false;

        const double* At(int nFirst) const { return bPerPoint ? pBase + nFirst : pBase; }
    };

    struct BlockStep {
        FormulaOp nOperation;
        Operand first;
        Operand second;
        double* pResult;
    };

    // Runs the steps over one block; chosen on the first run like the
    // program's own steps, so that both give the same bits.
    using RunBlockFunction = void (*)(const BlockStep* pSteps, std::size_t nSteps, int nFirst, int nCount,
                                      std::uint64_t* pRecheck);
    static RunBlockFunction s_pRunBlock;

private:
    Operand Place(const double* pOperand, const CFormulaProgram& program, const double* pSlots,
                  const double* const* pVariableArrays, int nVariables);
    double* NewBlock();

    std::vector<BlockStep> m_arrSteps;
    Operand m_final;
    // Blocks of kFormulaBlockSize values: the places and the broadcast values.
    std::vector<double> m_arrBlocks;
    std::size_t m_nBlocksUsed = 0;
    // Block offsets for each place of the program; -1 while not yet given one.
    std::vector<std::ptrdiff_t> m_arrPlaceBlocks;
};

namespace FormulaBlockDetail {
// The forms s_pRunBlock chooses between: the portable and the comparing ones
// pair with the program's portable steps, the fused ones with its fused
// steps; each runs only where the processor has what its target names.
void RunPortableBlock(const CFormulaBlockProgram::BlockStep* pSteps, std::size_t nSteps, int nFirst, int nCount,
                      std::uint64_t* pRecheck);
[[gnu::target("sse4.2")]] void RunComparingBlock(const CFormulaBlockProgram::BlockStep* pSteps, std::size_t nSteps,
                                                 int nFirst, int nCount, std::uint64_t* pRecheck);
[[gnu::target("fma")]] void RunFusedBlock(const CFormulaBlockProgram::BlockStep* pSteps, std::size_t nSteps,
                                          int nFirst, int nCount, std::uint64_t* pRecheck);
[[gnu::target("avx2,fma")]] void RunWideFusedBlock(const CFormulaBlockProgram::BlockStep* pSteps, std::size_t nSteps,
                                                   int nFirst, int nCount, std::uint64_t* pRecheck);
}  // namespace FormulaBlockDetail

// The evaluator's state that the block form shares with the point form.
namespace FormulaEvaluatorDetail {
// The variable slots of EvaluateFormula.
double* ArraySlots();
// The program EvaluateFormula runs for the image over those slots, or null
// when it runs the image's entries as they stand.
const CFormulaProgram* FindArrayProgram(const void* pImage, std::int32_t nSize);
}  // namespace FormulaEvaluatorDetail
