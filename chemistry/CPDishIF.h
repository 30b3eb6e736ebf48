#pragma once
// The two shallow dishes: a watch glass (variant 0) and an evaporating dish with its pouring
// lip (variant 1). A passive drawing: no liquid, no child points, never attached; its flags
// byte stays 0.

#include "chemistry/CPFramedIF.h"

class CCPDishIF : public CCPFramedIF {
    DECLARE_DYNCREATE(CCPDishIF)
    DECLARE_OBJECT_TYPEID(17010)

public:
    static constexpr BYTE kWatchGlass = 0;
    static constexpr BYTE kEvaporatingDish = 1;

    CCPDishIF() = default;
    CCPDishIF(const CCPDishIF&) = delete;
    CCPDishIF& operator=(const CCPDishIF&) = delete;

    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }

    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{3000, 1500}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    int GetKindCount() const override { return 2; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void ApplySheetFlags(const int /*flagCopies*/[kCPFlagCopies]) override {}

private:
    LineAttr m_outlineStyle;
    SFillStyle m_backgroundFill;
};
