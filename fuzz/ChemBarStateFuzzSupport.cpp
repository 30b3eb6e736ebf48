/*
 * Builds the seeds by saving real bars to the profile, reading the stored body back and putting
 * the selector byte before it. Each seed gets its own set of bars, and damaged copies are added
 * only once all the sound seeds exist.
 */
#include "fuzz/ChemBarStateFuzzSupport.h"

#include "app/ChemDrawBar.h"
#include "app/ChemDrawToolbar.h"
#include "fuzz/BarStateFuzzSupport.h"

std::unique_ptr<CChemDrawBar> MakeChemBarStateFuzzPalette(CBarStateFuzzBars& bars, unsigned nGroup)
{
    ChemDrawPaletteState state;
    // Nothing is created when the frame is invalid or the group has no palette, so callers must
    // check for null.
    if (!bars.IsValid() || !GetChemDrawPalette(nGroup, &state))
        return nullptr;
    auto pBar = std::make_unique<CChemDrawBar>(state);
    if (!pBar->CreateEx(bars.m_pFrame, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR))
        return nullptr;
    return pBar;
}

namespace {

using Seed = std::vector<uint8_t>;

// The amino acids' and the hexoses' palettes as torn off.
void AddPaletteSeeds(std::vector<Seed>& arrSeeds)
{
    for (const unsigned nGroup : {40450u, 40458u}) {
        CBarStateFuzzBars bars;
        std::unique_ptr<CChemDrawBar> pBar = MakeChemBarStateFuzzPalette(bars, nGroup);
        if (pBar != nullptr && pBar->SaveState(kBarStateProfile))
            arrSeeds.push_back(WithBarStateSelector(kChemBarStateFuzzPalette, bars.ReadBody(kBarStateFuzzToolBar)));
        // The window is destroyed even when saving failed, while the frame owned by bars still
        // exists.
        if (pBar != nullptr)
            pBar->DestroyWindow();
    }
}

// A toolbar holding two palette buttons, a label group's picture and the template library.
void AddButtonsSeed(std::vector<Seed>& arrSeeds)
{
    CBarStateFuzzBars bars;
    if (!bars.IsValid())
        return;
    CMFCToolBar& bar = *bars.m_pBarA;
    for (const UINT nCommand : {40450u, 40461u, 35237u, 35224u})
        bar.InsertButton(CMFCToolBarButton(nCommand, -1));
    // The buttons go in as plain ones with only a command; this call then exchanges them for the
    // chemistry kinds, so it must come before the save.
    ReplaceChemButtons(&bar);
    if (bar.SaveState(kBarStateProfile))
        arrSeeds.push_back(WithBarStateSelector(kChemBarStateFuzzButtons, bars.ReadBody(kBarStateFuzzToolBar)));
}

} // namespace

std::vector<std::vector<uint8_t>> MakeChemBarStateSeeds()
{
    std::vector<Seed> arrSeeds;
    AddPaletteSeeds(arrSeeds);
    AddButtonsSeed(arrSeeds);
    // Two palettes and one toolbar make three. If one is missing the result is empty, not a
    // partial corpus, and the count must be checked before the copies change it.
    if (arrSeeds.size() != 3)
        return {};
    AddDamagedBarStateCopies(arrSeeds);
    return arrSeeds;
}
