#pragma once
// Colour by parameter: a value placed in a parameter range, as the spectrum magenta, blue,
// green, red or as grey from black to white, with the range repeated one way or both ways.

#include "legacydialogs/VarnetRecords.h"

// Exchanges the record's from and to first when from is the larger. Any value returns at
// once; a non-finite value or range, or an empty range to wrap into, gives the start colour.
COLORREF ColorFromValue(PARAMCOLOR* pSettings, double x);

// The same, but a value near an inner stop of a reversed period (two-way repetition, an odd
// number of periods away) takes the reversed ramp's stop there: green near the first, blue
// near the second.
COLORREF ColorFromValueTurningStops(PARAMCOLOR* pSettings, double x);
