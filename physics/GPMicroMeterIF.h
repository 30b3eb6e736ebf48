#pragma once
// A micrometer screw gauge seen from the side: the body block, the sleeve with whole millimetres
// above the reading line and half millimetres below it, and the thimble with its 50 divisions,
// both scales set to the stored reading at the thimble edge. Class id 13120.

#include "physics/GPMeasureGaugeIF.h"

class CGPMicroMeterIF : public CGPMeasureGaugeIF {
    DECLARE_DYNCREATE(CGPMicroMeterIF)

public:
    static constexpr WORD kClassTypeId = 13120;

    int GetClassTypeId() const override { return kClassTypeId; }
    void RebuildHitRegion(CDC* pDC) override;
    void DrawFilledParts(CDC* pDC) override;
    void DrawFrameLines(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    int GetThimbleDivision() const { return m_nDivision; }
    int GetTenth() const { return m_nTenth; }
    // The sleeve's and the thimble's ticks and numbers for a DC whose character cell is aw by th.
    GaugeScale GetSleeveScale(const CPUprightFrame& frame, int aw, int th) const;
    GaugeScale GetThimbleScale(const CPUprightFrame& frame, int th) const;
    CPUprightFrame GetDrawingFrame() const { return GetUprightFrame(); }

protected:
    SIZE GetDefaultSize() const override { return SIZE{5000, 2500}; }
    void RecomputeDerived() override;

private:
    // Builders of the four parts into the outline buffer: the body block, sleeve, thimble front
    // and thimble body; each returns its point count.
    int BuildPart(const CPUprightFrame& frame, int nPart);

    int m_nDivision = 34;
    int m_nTenth = 5;
};
