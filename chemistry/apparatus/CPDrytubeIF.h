#pragma once
// A bulb drying tube: a wide mouth closed by a stopper, a neck, a bulb of desiccant and a
// narrow stem. The bulb keeps its proportions to the frame width; the frame height only sets
// how far the stem reaches down.

#include "chemistry/apparatus/CPFramedIF.h"

// Bit 2 of the flags: the stopper is drawn.
constexpr BYTE kCPFlagStopper = 0x04;

class CCPDrytubeIF : public CCPFramedIF {
    DECLARE_DYNCREATE(CCPDrytubeIF)
    DECLARE_OBJECT_TYPEID(17060)

public:
    CCPDrytubeIF();
    CCPDrytubeIF(const CCPDrytubeIF&) = delete;
    CCPDrytubeIF& operator=(const CCPDrytubeIF&) = delete;

    const SFillStyle& GetDesiccantFill() const { return m_desiccantFill; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }

    void ReshapeStep(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{1000, 4000}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    SFillStyle* GetMainFillRecord() override { return &m_desiccantFill; }
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void AddPagesAfterRotation(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void ApplySheetFlags(const int flagCopies[kCPFlagCopies]) override;

private:
    // The upright frame whose fractions measure the drawing height trunc(W x 519 / 188).
    CPUprightFrame GetDrawingFrame() const;

    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    SFillStyle m_backgroundFill;
    SFillStyle m_desiccantFill;
    SFillStyle m_plugFill;
};
