// Feeds arbitrary bytes to the readers of the chemistry bar's saved state: a template palette
// bar's layout and cells after the toolkit's data, and the palette buttons a toolbar holds. A
// value that does not read leaves the bar as it was (its palette and its cells); whatever
// reads, the bar lays out and paints, and each palette button makes its palette menu.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/ChemDrawBar.h"
#include "app/ChemDrawMenuButton.h"
#include "fuzz/BarStateFuzzSupport.h"
#include "fuzz/ChemBarStateFuzzSupport.h"
#include "fuzz/FuzzSetup.h"

namespace read_chem_bar_state_fuzz {

std::vector<UINT> ButtonIDs(const CMFCToolBar& bar)
{
    std::vector<UINT> arr;
    for (int i = 0; i < bar.GetCount(); ++i)
        arr.push_back(bar.GetItemID(i));
    return arr;
}

void ReadPalette(CBarStateFuzzBars& bars)
{
    std::unique_ptr<CChemDrawBar> pBar = MakeChemBarStateFuzzPalette(bars);
    if (pBar == nullptr)
        __builtin_trap();
    const ChemDrawPaletteState before = pBar->GetPalette();
    const std::vector<UINT> arrBefore = ButtonIDs(*pBar);
    if (!pBar->LoadState(kBarStateProfile) && (!(pBar->GetPalette() == before) || ButtonIDs(*pBar) != arrBefore))
        __builtin_trap();
    if (pBar->GetCount() != static_cast<int>(pBar->GetPalette().arrCells.size()))
        __builtin_trap();
    pBar->AdjustLayout();
    pBar->UpdateWindow();
    pBar->DestroyWindow();
}

void ReadButtons(CBarStateFuzzBars& bars)
{
    CMFCToolBar& bar = *bars.m_pBarA;
    const std::vector<UINT> arrBefore = ButtonIDs(bar);
    if (!bar.LoadState(kBarStateProfile) && ButtonIDs(bar) != arrBefore)
        __builtin_trap();
    for (int i = 0; i < bar.GetCount(); ++i)
        if (const auto* pPalette = dynamic_cast<const CChemDrawMenuButton*>(bar.GetButton(i)))
            ::DestroyMenu(pPalette->CreateMenu());
    bars.LayOutAndPaint();
}

} // namespace read_chem_bar_state_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    using namespace read_chem_bar_state_fuzz;
    if (nSize < 1)
        return 0;
    const uint8_t nSelector = pData[0] % kChemBarStateFuzzForms;
    CBarStateFuzzBars bars;
    if (!bars.IsValid())
        __builtin_trap();
    bars.WriteBody(kBarStateFuzzToolBar, pData + 1, nSize - 1);
    if (nSelector == kChemBarStateFuzzPalette)
        ReadPalette(bars);
    else
        ReadButtons(bars);
    return 0;
}
