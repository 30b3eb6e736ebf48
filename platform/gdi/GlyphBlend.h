#pragma once
// Blends a row of glyph coverage in a solid colour over 32-bit pixels, as the text output paints
// its glyphs: each colour channel moves from the pixel towards the colour by coverage / 255,
// d + ((t - d) * c + 127) / 255 in integers (the quotient truncated towards zero), full coverage
// gives the colour itself and the spare byte is kept.

#include "platform/base/WinTypes.h"

// Blends nCount pixels; dwColor is 0x00RRGGBB.
void BlendCoverageRow(DWORD* pDest, const BYTE* pCoverage, int nCount, DWORD dwColor);
// One pixel by the same rule.
DWORD BlendCoveragePixel(DWORD dwDest, BYTE nCoverage, DWORD dwColor);
