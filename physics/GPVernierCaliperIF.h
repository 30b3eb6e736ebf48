#pragma once
// A vernier caliper seen from the front: the beam with its main millimetre scale and the slider
// with its vernier plate, jaw, locking screw and thumb grip. The slider stands still; the main
// scale is shifted under the vernier (10, 20 or 50 divisions) so that the pair shows the stored
// reading. Class id 13125.

#include "physics/GPMeasureGaugeIF.h"

class CGPVernierCaliperIF : public CGPMeasureGaugeIF {
    DECLARE_DYNCREATE(CGPVernierCaliperIF)

public:
    static constexpr WORD kClassTypeId = 13125;
    static constexpr BYTE kCreatedDivisions = 10;

    int GetClassTypeId() const override { return kClassTypeId; }
    void InitFromParams(const PgCreateParams* pParams) override;
    void RebuildHitRegion(CDC* pDC) override;
    void DrawFilledParts(CDC* pDC) override;
    void DrawFrameLines(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    BYTE GetDivisions() const { return m_byDivisions; }
    void SetDivisions(BYTE byDivisions) { m_byDivisions = byDivisions; }
    // The vernier's and the main scale's ticks and numbers for a DC whose character cell is aw by
    // th; a division count of 0 gives neither.
    GaugeScale GetVernierScale(const CPUprightFrame& frame, int aw) const;
    GaugeScale GetMainScale(const CPUprightFrame& frame, int aw, int th) const;
    CPUprightFrame GetDrawingFrame() const { return GetUprightFrame(); }
    // One main-scale millimetre in vernier divisions.
    static double MainMillimetreInDivisions(int nDivisions);

protected:
    SIZE GetDefaultSize() const override { return SIZE{7000, 6000}; }
    void RecomputeDerived() override;
    void WriteClassFields(CEasyFile* pFile) override;
    void ReadClassFields(CEasyFile* pFile) override;
    void ApplyClassFields() override { m_byDivisions = m_byDivisionsRead; }
    void AddClassPages(CAttribSheetDlg& sheet) override;
    void ApplyClassPages() override;

private:
    // Builders 1 to 7 into the outline buffer: detail lines, locking screw, beam, slider top,
    // vernier plate, thumb grip and jaw; each returns its point count.
    int BuildPart(const CPUprightFrame& frame, int nPart);

    BYTE m_byDivisions = kCreatedDivisions;
    BYTE m_byDivisionsRead = kCreatedDivisions;
    // The choice page's copy, kept for the sheet's lifetime.
    int m_nDivisionsChoice = kCreatedDivisions;
    CString m_arrChoiceCaptions[3];
    int m_arrChoiceValues[3] = {10, 20, 50};
    std::unique_ptr<CPropertyPage> m_pChoicePage;
};
