// Feeds the structure, polyline, mark and surface-block rules of the dialog library's exports
// with any input: the first byte picks the part, the rest is its input. The value entry rule
// takes any text; the polyline text is fitted against any room; the mark's texts and a surface
// definition's formulas are read from fields without terminators and written back from texts of
// any length. Nothing may crash, a value stays in its range, no more points fit than there is
// room for, and every text written ends inside its field without touching the next.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "dialoglib/ChemStructRecords.h"
#include "dialoglib/ChemValueEntry.h"
#include "dialoglib/Graph3DRecords.h"
#include "dialoglib/PolylinePointPage.h"
#include "dialoglib/SmallGeometryRecords.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/OrvaneFuzzInput.h"
#include "graph3d/Fun3DDef.h"

namespace orvane_struct_fuzz {

using orvane_fuzz::CInput;

void FuzzValueEntry(CInput& in)
{
    const CString strText = in.TakeText(kChemEntryTextUnits);
    const int nLength = ChemEntryValue(strText, kChemEntryHundredths);
    const int nWhole = ChemEntryValue(strText, kChemEntryWhole);
    // Both come from one number of thousandths.
    if (nLength / 100 != nWhole)
        std::abort();
    const int nWidth = ClampBondLineWidth(nLength);
    if (nWidth < -kBondLineWidthLimit || nWidth > kBondLineWidthLimit)
        std::abort();
    if (nLength >= -kBondLineWidthLimit && nLength <= kBondLineWidthLimit && nWidth != nLength)
        std::abort();
}

void FuzzPolylineText(CInput& in)
{
    const int nCapacity = in.Take<int32_t>();
    const CString strText = in.TakeText(1 << 16);
    std::vector<DPOINT> arrPoints;
    const PolylineFit fit = FitPolylineText(strText, nCapacity, &arrPoints);
    const int nCount = static_cast<int>(arrPoints.size());
    if (nCount > kMaxPointListPoints)
        std::abort();
    if ((fit == PolylineFit::Fits) != (nCount > 0 && nCount <= nCapacity))
        std::abort();
    if ((fit == PolylineFit::NoPoint) != (nCount == 0))
        std::abort();
}

// The mark record inside guards that a write past a field would change.
struct CGuardedMark {
    uint8_t before[16];
    KRVDLG_PG_MARK_PARAM mark;
    uint8_t after[16];
};

// The field ends inside itself, after as much of the text as fits (up to a terminator the
// text itself holds).
void CheckStored(const WCHAR* pszField, int nUnits, const CString& strText)
{
    int nLength = 0;
    while (nLength < nUnits && pszField[nLength] != 0)
        ++nLength;
    int nExpected = 0;
    const int nFits = std::min(strText.GetLength(), nUnits - 1);
    while (nExpected < nFits && strText[nExpected] != 0)
        ++nExpected;
    if (nLength == nUnits || nLength != nExpected)
        std::abort();
}

void FuzzMarkCopyBack(CInput& in)
{
    auto pGuarded = std::make_unique<CGuardedMark>();
    const uint8_t byFill = in.Take<uint8_t>();
    // Every unit of every field used: no terminator anywhere.
    std::memset(pGuarded.get(), byFill | 1, sizeof(CGuardedMark));
    SMarkLabel& label = pGuarded->mark.label;
    const CString arrRead[3] = {MarkFieldText(label.szText, kMarkTextUnits),
                                MarkFieldText(label.szSuperscript, kMarkScriptUnits),
                                MarkFieldText(label.szSubscript, kMarkScriptUnits)};
    if (arrRead[0].GetLength() > kMarkTextUnits || arrRead[1].GetLength() > kMarkScriptUnits ||
        arrRead[2].GetLength() > kMarkScriptUnits)
        std::abort();
    const CString strText = in.TakeText(2 * kMarkTextUnits);
    const CString strSuper = in.TakeText(2 * kMarkScriptUnits);
    const CString strSub = in.TakeText(2 * kMarkScriptUnits);
    StoreMarkFieldText(label.szText, kMarkTextUnits, strText);
    StoreMarkFieldText(label.szSuperscript, kMarkScriptUnits, strSuper);
    StoreMarkFieldText(label.szSubscript, kMarkScriptUnits, strSub);
    CheckStored(label.szText, kMarkTextUnits, strText);
    CheckStored(label.szSuperscript, kMarkScriptUnits, strSuper);
    CheckStored(label.szSubscript, kMarkScriptUnits, strSub);
    for (size_t i = 0; i < sizeof pGuarded->before; ++i) {
        if (pGuarded->before[i] != (byFill | 1) || pGuarded->after[i] != (byFill | 1))
            std::abort();
    }
}

void FuzzSurfaceBlock(CInput& in)
{
    auto pBlock = std::make_unique<KRVDS_3D_SURFACE_DEF>();
    std::memset(pBlock.get(), in.Take<uint8_t>() | 1, sizeof(KRVDS_3D_SURFACE_DEF));
    Fun3DDef def;
    SurfaceDefFromBlock(*pBlock, &def);
    if (def.strX.GetLength() > kSurfaceFormulaUnits || def.strZ.GetLength() > kSurfaceFormulaUnits)
        std::abort();
    def.strX = in.TakeText(2 * kSurfaceFormulaUnits);
    def.strY = in.TakeText(2 * kSurfaceFormulaUnits);
    SurfaceBlockFromDef(def, pBlock.get());
    CheckStored(pBlock->szX, kSurfaceFormulaUnits, def.strX);
    CheckStored(pBlock->szY, kSurfaceFormulaUnits, def.strY);
    CheckStored(pBlock->szZ, kSurfaceFormulaUnits, def.strZ);
}

} // namespace orvane_struct_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    using namespace orvane_struct_fuzz;
    (void)PrepareFuzzEnvironment();
    const CFuzzInputScope inputScope;
    if (nSize == 0)
        return 0;
    CInput in{pData + 1, nSize - 1};
    switch (pData[0] % 4) {
    case 0: FuzzValueEntry(in); break;
    case 1: FuzzPolylineText(in); break;
    case 2: FuzzMarkCopyBack(in); break;
    default: FuzzSurfaceBlock(in); break;
    }
    return 0;
}
