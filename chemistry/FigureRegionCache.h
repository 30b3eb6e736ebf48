#pragma once
// The regions an apparatus fills its figures through, one per place in its drawing, each kept
// while its figure's points and the DC's mapping stay what they were when it was made. The key
// is the figure itself, so no setter, load or undo has to remember to drop a region.

#include <memory>
#include <optional>
#include <vector>

#include "mathkit/RegionKey.h"
#include "platform/gdi/GdiObject.h"

class CFigureRegionCache {
public:
    CFigureRegionCache() = default;
    CFigureRegionCache(const CFigureRegionCache&) = delete;
    CFigureRegionCache& operator=(const CFigureRegionCache&) = delete;

    // The region of the figure at place nSlot, made by build(points, types, CRgn*) when the figure
    // or the mapping differs from the last one there; nullptr when build made none. Callers only
    // read it.
    template <class Build>
    CRgn* Region(size_t nSlot, const DCMapping& mapping, const std::vector<POINT>& points,
                 const std::vector<BYTE>& types, Build build)
    {
        while (m_slots.size() <= nSlot)
            m_slots.push_back(std::make_unique<Slot>());
        Slot& slot = *m_slots[nSlot];
        FigureRegionKey key;
        key.mapping = mapping;
        key.figures.push_back({points, types});
        if (!slot.key || !(*slot.key == key)) {
            if (HRGN(slot.region) != nullptr)
                (void)slot.region.DeleteObject();
            slot.bRegion = build(points, types, &slot.region);
            slot.key = std::move(key);
        }
        return slot.bRegion ? &slot.region : nullptr;
    }

private:
    struct Slot {
        std::optional<FigureRegionKey> key;
        CRgn region;
        BOOL bRegion = FALSE;
    };
    std::vector<std::unique_ptr<Slot>> m_slots;
};
