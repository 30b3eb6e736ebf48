#pragma once
// The regions an apparatus on a turned frame is filled, hit and cut through, kept between
// drawings. Every point of its figures is made from the frame in device pixels and the class's
// own tables, so a region stays right while that frame and the DC's mapping stay what they were
// when it was made; a region cut by a rectangle (the liquid below its level) also keeps that
// rectangle. The key holds every input, so no setter, load, undo, zoom or scroll has to
// remember to drop a region.

#include <memory>
#include <vector>

#include "chemistry/apparatus/CPFramedIF.h"
#include "mathkit/RegionKey.h"
#include "platform/gdi/GdiObject.h"

struct FrameRegionKey {
    CPUprightFrame frame;
    DCMapping mapping;

    // The key of regions made from the frame on the DC (a scratch DC without one, as
    // CCPFramedIF::FigureToRegion takes it).
    static FrameRegionKey Of(const CPUprightFrame& frame, CDC* pDC);
    bool operator==(const FrameRegionKey& other) const;
};

class CFrameRegionCache {
public:
    CFrameRegionCache() = default;
    CFrameRegionCache(const CFrameRegionCache&) = delete;
    CFrameRegionCache& operator=(const CFrameRegionCache&) = delete;

    // Forgets every region when the key differs from the one they were made for, and answers
    // whether it did.
    bool SetKey(const FrameRegionKey& key);

    // The region at place nSlot, made by build(CRgn*) when none was made there for the key and
    // the cut; nullptr when build made none. Callers only read it.
    template <class Build>
    CRgn* Region(size_t nSlot, const RECT& rcCut, Build build)
    {
        Slot& slot = SlotAt(nSlot);
        if (!slot.bKnown || !IsSameCut(slot.rcCut, rcCut)) {
            if (HRGN(slot.region) != nullptr)
                (void)slot.region.DeleteObject();
            slot.bRegion = build(&slot.region);
            slot.rcCut = rcCut;
            slot.bKnown = true;
        }
        return slot.bRegion ? &slot.region : nullptr;
    }
    template <class Build>
    CRgn* Region(size_t nSlot, Build build)
    {
        return Region(nSlot, RECT{0, 0, 0, 0}, build);
    }

private:
    struct Slot {
        CRgn region;
        RECT rcCut = {0, 0, 0, 0};
        bool bKnown = false;
        BOOL bRegion = FALSE;
    };
    Slot& SlotAt(size_t nSlot);
    static bool IsSameCut(const RECT& a, const RECT& b);

    FrameRegionKey m_key;
    bool m_bKeyKnown = false;
    std::vector<std::unique_ptr<Slot>> m_slots;
};
