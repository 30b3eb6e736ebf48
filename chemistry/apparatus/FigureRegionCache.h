#pragma once
// The regions an apparatus fills its figures through, one per place in its drawing, each kept
// while its figures' points and the DC's mapping and fill mode stay what they were when it was
// made. The key is the figures themselves, so no setter, load or undo has to remember to drop a
// region.

#include <memory>
#include <optional>
#include <vector>

#include "mathkit/RegionKey.h"
#include "platform/gdi/GdiObject.h"

class CDC;

class CFigureRegionCache {
public:
    using Figures = std::vector<FigureRegionKey::Figure>;

    CFigureRegionCache() = default;
    CFigureRegionCache(const CFigureRegionCache&) = delete;
    CFigureRegionCache& operator=(const CFigureRegionCache&) = delete;

    // The region of the figures at place nSlot, made by build(figures, CRgn*) when the figures or
    // the DC's mapping or fill mode differ from the last ones there; nullptr when build made none.
    // Callers only read it.
    template <class Build>
    CRgn* Region(size_t nSlot, const CDC& dc, Figures figures, Build build)
    {
        Slot& slot = SlotFor(nSlot);
        if (slot.Refresh(dc, std::move(figures)))
            slot.bRegion = build(slot.key->figures, &slot.region);
        return slot.bRegion ? &slot.region : nullptr;
    }

    // The same for one figure, made by build(points, types, CRgn*).
    template <class Build>
    CRgn* Region(size_t nSlot, const CDC& dc, const std::vector<POINT>& points, const std::vector<BYTE>& types,
                 Build build)
    {
        return Region(nSlot, dc, Figures{{points, types}}, [&](const Figures& figures, CRgn* pRegion) {
            return build(figures[0].points, figures[0].types, pRegion);
        });
    }

private:
    struct Slot {
        std::optional<FigureRegionKey> key;
        int nFillMode = 0;
        CRgn region;
        BOOL bRegion = FALSE;

        // Takes the new key; true, with the old region gone, when it differs from the kept one.
        bool Refresh(const CDC& dc, Figures&& figures);
    };
    Slot& SlotFor(size_t nSlot);

    std::vector<std::unique_ptr<Slot>> m_slots;
};
