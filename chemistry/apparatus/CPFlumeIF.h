#pragma once
// A wide, shallow glass water trough seen slightly from above: an elliptic rim with its lip,
// straight side walls and a rounded bottom. A passive drawing: it holds no water, has no
// terminals, never attaches and offers no connection point, so its records carry no
// apparatus part. Only bit 1 of its flags (the 3-D lines and the side walls) is read.

#include "chemistry/apparatus/CPFramedIF.h"

class CCPFlumeIF : public CCPFramedIF {
    DECLARE_DYNCREATE(CCPFlumeIF)
    DECLARE_OBJECT_TYPEID(17035)

public:
    CCPFlumeIF() = default;
    CCPFlumeIF(const CCPFlumeIF&) = delete;
    CCPFlumeIF& operator=(const CCPFlumeIF&) = delete;

    int GetFamilyId() const override { return kPgFamilyBase; }
    BOOL CanHighlight() const override { return TRUE; }
    BOOL IsPlaneFigure() const override { return TRUE; }
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const LineAttr& GetPolishStyle() const { return m_polishStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }

    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    BOOL HasApparatusPart() const override { return FALSE; }
    SIZE GetDefaultSize() const override { return SIZE{3000, 2000}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void ApplySheetFlags(const int flagCopies[kCPFlagCopies]) override;

private:
    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    SFillStyle m_backgroundFill{kFillSolid, 0, 0, -1};
};
