#pragma once
// The line style of a drawing object: dash type, compound kind, width, colour, end caps and the
// fill of what the line encloses. A plain 36-byte record written raw into streams.

#include <cstddef>

#include "graphics/FillStyle.h"

// Dash types: 0 paints nothing, 1 is solid, 2..11 are the dash patterns.
constexpr BYTE kDashNone = 0;
constexpr BYTE kDashSolid = 1;
constexpr BYTE kDashLast = 11;

// The end-cap code lives in these bits of the pen flags.
constexpr DWORD kPenEndCapMask = 0xF00;
constexpr DWORD kPenEndCapSquare = 0x100;
constexpr DWORD kPenEndCapRound = 0x200;

constexpr DWORD kDefaultLineWidth = 25;   // 1/100 mm

struct LineAttr {
    BYTE byDashType = kDashSolid;
    // Bits 0-5 the compound kind, bit 7 headless ends.
    BYTE byStyle = 0;
    BYTE reserved[2] = {0, 0};
    DWORD nWidth = kDefaultLineWidth;   // 1/100 mm
    COLORREF crColor = 0;
    DWORD dwPenFlags = kPenEndCapSquare;
    // A line's fill part starts empty.
    SFillStyle fill;

    LineAttr() = default;
};
static_assert(sizeof(LineAttr) == 36, "LineAttr travels as a 36-byte raw record");
static_assert(offsetof(LineAttr, nWidth) == 4 && offsetof(LineAttr, dwPenFlags) == 12);
static_assert(offsetof(LineAttr, fill) == 16);
