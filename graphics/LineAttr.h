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

constexpr BYTE kLineCompoundMask = 0x3F;
constexpr BYTE kLineHeadlessBit = 0x80;

// The names of the dash types: types 1..11 have 1283..1293, type 0 has 1294.
constexpr UINT IDS_DASH_FIRST = 1283;
constexpr UINT IDS_DASH_NONE = 1294;
UINT GetDashTypeNameId(int nDashType);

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

    // The pages store 0x100 for square ends and 0x000 for rounded ones; other pen bits stay.
    BOOL HasSquareCap() const { return (dwPenFlags & kPenEndCapMask) == kPenEndCapSquare; }
    void SetSquareCap(bool bSquare);
    BOOL IsHeadless() const { return (byStyle & kLineHeadlessBit) != 0; }
    void SetHeadless(bool bHeadless);
    int GetCompound() const { return byStyle & kLineCompoundMask; }
    // Only the low 6 bits of nKind are taken; bits 6 and 7 of the style bits stay.
    void SetCompound(int nKind);

    // Rewrites the style for the current mask render mode (GetMaskRenderMode).
    static void AdjustForMaskRender(LineAttr& line);
};
static_assert(sizeof(LineAttr) == 36, "LineAttr travels as a 36-byte raw record");
static_assert(offsetof(LineAttr, nWidth) == 4 && offsetof(LineAttr, dwPenFlags) == 12);
static_assert(offsetof(LineAttr, fill) == 16);
