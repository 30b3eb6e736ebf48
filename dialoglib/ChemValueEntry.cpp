/*
 * Turns typed text into the pages' integers, "1.239" with divisor 10 giving 123, and limits line
 * widths.
 */
#include "dialoglib/ChemValueEntry.h"

#include <algorithm>

#include "dialoglib/ChemStructRecords.h"
#include "mathkit/NumberFields.h"

int ChemEntryValue(LPCWSTR pszText, int nDivisor)
{
    return ParseThousandths(pszText) / nDivisor;
}

int ClampBondLineWidth(int nWidth)
{
    return std::clamp(nWidth, -kBondLineWidthLimit, kBondLineWidthLimit);
}
