#pragma once
// How the structure pages read a typed value: the text's number times 1000 to the nearest
// integer (halves away from zero), then divided with the remainder dropped: by 10 for lengths
// and angles (1/100 units), by 1000 for spacings and bracket sizes (whole units). A text that
// is not a number reads as 0.

#include "platform/base/WinTypes.h"

constexpr int kChemEntryHundredths = 10;
constexpr int kChemEntryWhole = 1000;
// The longest field text the pages read.
constexpr int kChemEntryTextUnits = 256;

int ChemEntryValue(LPCWSTR pszText, int nDivisor);
// The bond page's line width kept within plus or minus kBondLineWidthLimit.
int ClampBondLineWidth(int nWidth);
