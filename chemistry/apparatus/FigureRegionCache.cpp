#include "chemistry/apparatus/FigureRegionCache.h"

#include <utility>

#include "platform/gdi/DC.h"

CFigureRegionCache::Slot& CFigureRegionCache::SlotFor(size_t nSlot)
{
    while (m_slots.size() <= nSlot)
        m_slots.push_back(std::make_unique<Slot>());
    return *m_slots[nSlot];
}

// A path's region also follows the DC's fill mode, so the mode is part of the key.
bool CFigureRegionCache::Slot::Refresh(const CDC& dc, Figures&& figures)
{
    FigureRegionKey newKey;
    newKey.mapping = DCMapping::Of(dc);
    newKey.figures = std::move(figures);
    const int nNewFillMode = dc.GetPolyFillMode();
    if (key && *key == newKey && nFillMode == nNewFillMode)
        return false;
    if (HRGN(region) != nullptr)
        (void)region.DeleteObject();
    bRegion = FALSE;
    key = std::move(newKey);
    nFillMode = nNewFillMode;
    return true;
}
