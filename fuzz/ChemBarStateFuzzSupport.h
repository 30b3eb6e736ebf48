#pragma once
// What the chemistry bar state fuzz target and its seed maker share. An input is a selector
// byte and the body of a toolbar's saved value, read by:
//   selector 0: a template palette bar (the amino acids' palette, as torn off);
//   selector 1: a plain toolbar, whose template palette buttons then make their palettes.
// The bars stand on the bar state target's frame (fuzz/BarStateFuzzSupport.h) under the id of
// its first toolbar, whose saved value the body becomes.

#include <cstdint>
#include <memory>
#include <vector>

class CBarStateFuzzBars;
class CChemDrawBar;

constexpr uint8_t kChemBarStateFuzzPalette = 0;
constexpr uint8_t kChemBarStateFuzzButtons = 1;
constexpr uint8_t kChemBarStateFuzzForms = 2;

// The amino acids' palette bar on the frame, under the first toolbar's id; null when its
// window cannot be made. The caller destroys its window before the frame.
std::unique_ptr<CChemDrawBar> MakeChemBarStateFuzzPalette(CBarStateFuzzBars& bars, unsigned nGroup = 40450);

// The seeds: the saved values of palette bars and of a toolbar holding palette buttons, and
// damaged copies.
std::vector<std::vector<uint8_t>> MakeChemBarStateSeeds();
