#pragma once
// The inside of a compiled formula image, shared by the compiler and the
// evaluator; callers see only the byte count in the first word.

#include <cstdint>

// Entry kinds, as stored in the first int32 of an entry.
enum FormulaEntryKind : std::int32_t {
    kFormulaEntryOperation = 0,
    kFormulaEntryNumber = 1,
    kFormulaEntryVariable = 2,
};

// The operation routines. An operation entry names one by this code.
enum FormulaOp : std::int32_t {
    // Two operands: the first is below the second on the stack.
    kOpAdd, kOpSub, kOpMul, kOpDiv, kOpMod, kOpPow, kOpSquare,
    kOpAtan2, kOpHypot, kOpJn, kOpMax, kOpMin, kOpYn,
    // One operand.
    kOpNeg, kOpAbs, kOpAcos, kOpAsin, kOpAtan, kOpCeil, kOpCos, kOpCosh, kOpDeg, kOpExp,
    kOpFloor, kOpJ0, kOpJ1, kOpLog, kOpLog10, kOpRad, kOpSign, kOpSin, kOpSinh, kOpStep,
    kOpSqrt, kOpTan, kOpTanh, kOpY0, kOpY1,
    kFormulaOpCount
};

constexpr bool IsBinaryFormulaOp(FormulaOp op) { return op < kOpNeg; }

struct FORMULA_IMAGE_HEADER {
    std::int32_t nSize;  // bytes the image needs: 16 + 16 x entries
    std::int32_t reserved[3];
};

struct FORMULA_ENTRY {
    std::int32_t nKind;  // FormulaEntryKind
    std::int32_t nReserved;
    union {
        FormulaOp nOperation;  // kind 0
        double dNumber;        // kind 1
        std::int32_t nIndex;   // kind 2
    } u;
};
static_assert(sizeof(FORMULA_IMAGE_HEADER) == 16);
static_assert(sizeof(FORMULA_ENTRY) == 16);

// The value stack of an evaluation, and the deepest stack the compiler lets
// an image reach, so that an accepted image never overruns it.
constexpr int kFormulaStackSize = 524;
constexpr int kFormulaMaxStackDepth = 511;
