#pragma once
// The pointed tube: a glass tube whose stoppered mouth lies at the left and whose body bends
// down into a drawn-out tip at the lower right. Its horizontal unit is the frame width / 1.356,
// so the tip reaches just beyond the frame's right side.

#include "chemistry/apparatus/CPFramedIF.h"

// Bit 2 of the flags: the stopper is drawn.
constexpr BYTE kCPFlagPlug = 0x04;

class CCPPrickIF : public CCPFramedIF {
    DECLARE_DYNCREATE(CCPPrickIF)
    DECLARE_OBJECT_TYPEID(17085)

public:
    CCPPrickIF() = default;
    CCPPrickIF(const CCPPrickIF&) = delete;
    CCPPrickIF& operator=(const CCPPrickIF&) = delete;

    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }
    const SFillStyle& GetPlugFill() const { return m_plugFill; }

    void ReshapeStep(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{2000, 1000}; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void AddPagesAfterRotation(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void ApplySheetFlags(const int flagCopies[kCPFlagCopies]) override;

private:
    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    SFillStyle m_backgroundFill = SFillStyle(kFillSolid, 0, 0, -1);
    SFillStyle m_plugFill = SFillStyle(kFillSolid, 0, 0, -1);
};
