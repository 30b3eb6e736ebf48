#pragma once
// The reagent dropper: a red rubber bulb over a glass part that swells into a belly and tapers
// to a tip, with a liquid up to a draggable level. The glass is filled over the liquid, which
// shows only where the glass fill leaves pixels. The width is 75 / 302.5 of the height while it
// is created.

#include "chemistry/apparatus/CPFrameVesselIF.h"

class CCPRgntBrttIF : public CCPFrameVesselIF {
    DECLARE_DYNCREATE(CCPRgntBrttIF)

public:
    static constexpr WORD kClassTypeId = 17130;

    CCPRgntBrttIF();
    CCPRgntBrttIF(const CCPRgntBrttIF&) = delete;
    CCPRgntBrttIF& operator=(const CCPRgntBrttIF&) = delete;

    int GetClassTypeId() const override { return kClassTypeId; }
    const SFillStyle& GetBulbFill() const { return m_bulbFill; }
    const LineAttr& GetBulbLineStyle() const { return m_bulbLineStyle; }

    void RebuildHitRegion(CDC* pDC) override;
    void DrawFrameLines(CDC* pDC) override;
    void DrawFilledParts(CDC* pDC) override;

protected:
    LONG WidthForHeight(LONG nHeight) const override;
    SIZE GetDefaultSize() const override { return SIZE{800, 4000}; }
    std::vector<CPStyleRecord> GetStyleRecords() override;
    void ApplyClassDefaults(const ApparatusDefaults& defaults) override;
    void DrawDragFigures(CDC* pDC) override;
    std::vector<std::pair<SFillStyle*, UINT>> GetClassFillPages() override;

private:
    // Stored, copied and adapted with the others; nothing draws with it and no page edits it.
    LineAttr m_bulbLineStyle;
    SFillStyle m_bulbFill;
};
