// Feeds arbitrary counts to the text-to-table recount as the dialog applies it: the first two
// int32 are the engine's rows and columns, every int32 after them a column count typed. Each
// typed count above 0 that differs from the columns multiplies the rows by the ceiling of
// old / new columns; the rows must stay the exact product while it fits and saturate beyond.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dialoglib/TableTextDialogs.h"
#include "fuzz/FuzzSetup.h"

namespace text2table_fuzz {

int32_t ReadInt(const uint8_t* pData)
{
    int32_t n = 0;
    std::memcpy(&n, pData, sizeof(n));
    return n;
}

// The product the recount must give, worked out in 128 bits.
int32_t ExpectedRows(int32_t nRows, int32_t nOld, int32_t nNew)
{
    __int128 nFactor = nOld > 0 ? (static_cast<__int128>(nOld) + nNew - 1) / nNew : 1;
    if (nFactor < 1)
        nFactor = 1;
    const __int128 nProduct = static_cast<__int128>(nRows) * nFactor;
    return nProduct > INT_MAX ? INT_MAX : nProduct < INT_MIN ? INT_MIN : static_cast<int32_t>(nProduct);
}

} // namespace text2table_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    using namespace text2table_fuzz;
    const CFuzzInputScope inputScope;
    if (nSize < 2 * sizeof(int32_t))
        return 0;
    int32_t nRows = ReadInt(pData);
    int32_t nColumns = ReadInt(pData + sizeof(int32_t));
    for (size_t nAt = 2 * sizeof(int32_t); nAt + sizeof(int32_t) <= nSize && nAt < 4096; nAt += sizeof(int32_t)) {
        const int32_t nTyped = ReadInt(pData + nAt);
        if (nTyped <= 0 || nTyped == nColumns)
            continue;
        const int32_t nExpected = ExpectedRows(nRows, nColumns, nTyped);
        nRows = RecountText2TableRows(nRows, nColumns, nTyped);
        if (nRows != nExpected)
            __builtin_trap();
        nColumns = nTyped;
    }
    return 0;
}
