/*
 * Pins the memory layout of a default-constructed QLArrow by reading its 32-bit words at fixed
 * byte offsets and comparing each with an expected value.
 */
#include "graphics/QLArrow.h"

#include <cstring>

#include <gtest/gtest.h>

TEST(QLArrow, TheDefaultHeadIsAFilledKindOneWithAThinOutline)
{
    const QLArrow arrow;
    BYTE bytes[sizeof(QLArrow)];
    std::memcpy(bytes, &arrow, sizeof(bytes));
    // Goes through memcpy because the byte buffer is not guaranteed to be aligned for a LONG.
    const auto word = [&](int nOffset) {
        LONG n = 0;
        std::memcpy(&n, bytes + nOffset, sizeof(n));
        return n;
    };
    struct FieldCase {
        int nOffset;
        LONG nValue;
    };
    // The words at offsets 68 and 72 are not compared.
    const FieldCase kFields[] = {
        {0, 1},    {4, 0},       {8, 0},     {12, 250}, {16, 2000}, {20, 75}, {24, 0},
        {28, 0},   {32, 0},      {36, 0},    {40, -1},  {44, 0},               // fill: solid black
        {48, 1},   {52, 20},     {56, 0},    {60, 0x100},                      // outline: solid, width 20
        {64, 1},   {76, -1},     {80, 0},                                      // the outline's empty fill
    };
    for (const FieldCase& c : kFields) {
        SCOPED_TRACE(c.nOffset);
        EXPECT_EQ(word(c.nOffset), c.nValue);
    }
}
