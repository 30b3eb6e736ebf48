#pragma once
// The tables of the three symbol palettes of the task pane: kind 0 the formula templates, 1 the
// mathematical symbols, 2 the science drawings. Each table is a run of groups: a heading row
// (its command names the group and gives its text and image) followed by the command cells.

#include <vector>

#include "platform/base/WinTypes.h"

constexpr int kMathbarKindFormula = 0;
constexpr int kMathbarKindSymbol = 1;
constexpr int kMathbarKindScience = 2;
constexpr int kMathbarKindCount = 3;

// One row of a palette table (12 bytes).
struct MATHBARITEM {
    int bHeading = 0;   // 1 for a group heading
    int nCommand = 0;   // sent on a click; for a heading, the command whose text and image it shows
    int nImage = -1;    // index among the toolbars' images; -1 until resolved or when there is none
};
static_assert(sizeof(MATHBARITEM) == 12);

// A palette group as the tables are written: the heading command and the cells as inclusive
// ranges of command ids, in row order.
struct MATHBARRANGE {
    UINT nFirst;
    UINT nLast;
};
struct MATHBARGROUP {
    UINT nHeading;
    std::vector<MATHBARRANGE> arrCells;
};

// The groups of a kind (0..2), in table order; empty for any other kind.
const std::vector<MATHBARGROUP>& GetMathbarGroups(int nKind);
// The table of a kind, expanded from its groups once; the images are filled in place by
// ResolvePaletteImages. An unknown kind gives an empty table.
std::vector<MATHBARITEM>& GetMathbarTable(int nKind);
// The cell commands of one group in row order.
std::vector<UINT> GetMathbarGroupCommands(const MATHBARGROUP& group);
