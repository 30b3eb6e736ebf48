/*
 * Converts a 3-D surface definition between the fixed-layout block and the library's own record,
 * one function per direction. Formulas pass through bounded text helpers, and the ten ranges
 * through one table of member pointers that both directions index alike, so a change to its order
 * reorders both.
 */
#include "dialoglib/Graph3DRecords.h"

#include <algorithm>

#include "graph3d/Fun3DDef.h"

namespace graph3d_records {

CString FieldText(const WCHAR* pszField)
{
    // The bound is tested before the unit is read, so a field filled with 4096 non-zero units
    // gives a 4096-unit string.
    int nLength = 0;
    while (nLength < kSurfaceFormulaUnits && pszField[nLength] != 0)
        ++nLength;
    return CString(pszField, nLength);
}

void StoreFieldText(WCHAR* pszField, const CString& str)
{
    // One unit is kept for the terminator: a 5000-unit formula keeps its first 4095.
    const int nLength = std::min(str.GetLength(), kSurfaceFormulaUnits - 1);
    std::copy_n(str.GetString(), nLength, pszField);
    // Zeroes the whole tail, so no remains of a longer earlier formula stay in the block.
    std::fill(pszField + nLength, pszField + kSurfaceFormulaUnits, u'\0');
}

// The definition's ranges in the block's order.
double Fun3DDef::* const kRanges[10] = {&Fun3DDef::dXMin, &Fun3DDef::dXMax, &Fun3DDef::dYMin, &Fun3DDef::dYMax,
                                        &Fun3DDef::dZMin, &Fun3DDef::dZMax, &Fun3DDef::dUMin, &Fun3DDef::dUMax,
                                        &Fun3DDef::dVMin, &Fun3DDef::dVMax};

} // namespace graph3d_records

void SurfaceDefFromBlock(const KRVDS_3D_SURFACE_DEF& block, Fun3DDef* pDef)
{
    using namespace graph3d_records;
    pDef->nKind = block.nKind;
    pDef->strX = FieldText(block.szX);
    pDef->strY = FieldText(block.szY);
    pDef->strZ = FieldText(block.szZ);
    for (int i = 0; i < 10; ++i)
        pDef->*kRanges[i] = block.dRanges[i];
}

void SurfaceBlockFromDef(const Fun3DDef& def, KRVDS_3D_SURFACE_DEF* pBlock)
{
    using namespace graph3d_records;
    pBlock->nKind = def.nKind;
    StoreFieldText(pBlock->szX, def.strX);
    StoreFieldText(pBlock->szY, def.strY);
    StoreFieldText(pBlock->szZ, def.strZ);
    for (int i = 0; i < 10; ++i)
        pBlock->dRanges[i] = def.*kRanges[i];
}
