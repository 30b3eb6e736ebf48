#pragma once
// The drawing grid of the host engine's page view, as it crosses the export boundary
// (16 bytes, no pointers).

#include <cstddef>

#include "platform/base/WinTypes.h"

// Bits of SPageViewCell::flags the grid dialog edits; the others pass through.
constexpr DWORD kCellShowVertical = 0x1;
constexpr DWORD kCellShowHorizontal = 0x2;
constexpr DWORD kCellSnapToGrid = 0x4;
constexpr DWORD kCellSnapToObjects = 0x8;

struct SPageViewCell {
    DWORD flags;
    int cellWidth;   // 1/100 mm, at least 50
    int cellHeight;  // 1/100 mm, at least 50
    BYTE hLineEvery;
    BYTE vLineEvery;
    BYTE reserved[2];
};
static_assert(sizeof(SPageViewCell) == 16);
static_assert(offsetof(SPageViewCell, cellHeight) == 8);
static_assert(offsetof(SPageViewCell, hLineEvery) == 12);
static_assert(offsetof(SPageViewCell, reserved) == 14);
