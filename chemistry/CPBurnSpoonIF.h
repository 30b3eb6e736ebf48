#pragma once
// A burning spoon: a long straight handle down the right side of its frame ending in a small
// round bowl at the bottom. One line style, one fill, no liquid, no variants, no handles of
// its own, never attached.

#include "chemistry/CPFramedIF.h"

class CCPBurnSpoonIF : public CCPFramedIF {
    DECLARE_DYNCREATE(CCPBurnSpoonIF)
    DECLARE_OBJECT_TYPEID(17005)

public:
    CCPBurnSpoonIF() = default;
    CCPBurnSpoonIF(const CCPBurnSpoonIF&) = delete;
    CCPBurnSpoonIF& operator=(const CCPBurnSpoonIF&) = delete;

    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }

    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{600, 4000}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    int HitTestExtras(POINT pt) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void ApplySheetFlags(const int flagCopies[kCPFlagCopies]) override;

private:
    LineAttr m_outlineStyle;
    SFillStyle m_backgroundFill;
};
