#pragma once
// The reagent bottle: a flat stopper on a narrow neck, rounded shoulders, straight sides and a
// flat bottom with rounded corners, with a liquid up to a draggable level clipped to the whole
// body, stopper included. The width is two thirds of the height while it is created.

#include "chemistry/apparatus/CPFrameVesselIF.h"

class CCPShiJiPingIF : public CCPFrameVesselIF {
    DECLARE_DYNCREATE(CCPShiJiPingIF)

public:
    static constexpr WORD kClassTypeId = 17135;

    CCPShiJiPingIF() = default;
    CCPShiJiPingIF(const CCPShiJiPingIF&) = delete;
    CCPShiJiPingIF& operator=(const CCPShiJiPingIF&) = delete;

    int GetClassTypeId() const override { return kClassTypeId; }

    void RebuildHitRegion(CDC* pDC) override;
    void DrawFrameLines(CDC* pDC) override;
    void DrawFilledParts(CDC* pDC) override;

protected:
    LONG WidthForHeight(LONG nHeight) const override;
    SIZE GetDefaultSize() const override { return SIZE{1500, 3000}; }
    std::vector<CPStyleRecord> GetStyleRecords() override;
    void ApplyClassDefaults(const ApparatusDefaults& defaults) override;
    void DrawDragFigures(CDC* pDC) override;
};
