#pragma once
// The inside of a compiled formula image, shared by the compiler and the
// evaluator; callers see only the byte count in the first word.

#include <cstdint>
#include <cstring>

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

// The last entry of a compiled image is an operation whenever the image holds
// more than one entry; the spare high word of its operand carries a stamp that
// no other compilation of this run shares (0: none). The evaluator finds the
// form it decoded from an image by it, without reading the whole image.
constexpr int kFormulaStampOffset = 12;  // within the entry

inline std::uint32_t FormulaImageStamp(const void* pImage, std::int32_t nSize)
{
    if (nSize < 16 + 2 * 16) return 0;
    const int nEntries = (nSize - 16) / 16;
    const auto* pLast = static_cast<const unsigned char*>(pImage) + 16 * nEntries;
    std::int32_t nKind = 0;
    std::memcpy(&nKind, pLast, sizeof nKind);
    if (nKind != kFormulaEntryOperation) return 0;
    std::uint32_t nStamp = 0;
    std::memcpy(&nStamp, pLast + kFormulaStampOffset, sizeof nStamp);
    return nStamp;
}
