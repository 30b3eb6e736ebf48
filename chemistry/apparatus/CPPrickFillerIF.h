#pragma once
// The conical funnel: a stoppered neck, a pear-shaped body as wide as the frame narrowing to a
// stem with a stopcock across it, and a liquid up to a draggable level. The width is 0.2039 of
// the height while it is created.

#include "chemistry/apparatus/CPFrameVesselIF.h"

class CCPPrickFillerIF : public CCPFrameVesselIF {
    DECLARE_DYNCREATE(CCPPrickFillerIF)

public:
    static constexpr WORD kClassTypeId = 17140;

    CCPPrickFillerIF();
    CCPPrickFillerIF(const CCPPrickFillerIF&) = delete;
    CCPPrickFillerIF& operator=(const CCPPrickFillerIF&) = delete;

    int GetClassTypeId() const override { return kClassTypeId; }
    const SFillStyle& GetHeadFill() const { return m_headFill; }
    const SFillStyle& GetPlugFill() const { return m_plugFill; }

    void RebuildHitRegion(CDC* pDC) override;
    void DrawFrameLines(CDC* pDC) override;
    void DrawFilledParts(CDC* pDC) override;

protected:
    LONG WidthForHeight(LONG nHeight) const override;
    SIZE GetDefaultSize() const override { return SIZE{1200, 4000}; }
    std::vector<CPStyleRecord> GetStyleRecords() override;
    void ApplyClassDefaults(const ApparatusDefaults& defaults) override;
    void DrawDragFigures(CDC* pDC) override;
    std::vector<std::pair<SFillStyle*, UINT>> GetClassFillPages() override;

private:
    SFillStyle m_headFill;
    SFillStyle m_plugFill;
};
