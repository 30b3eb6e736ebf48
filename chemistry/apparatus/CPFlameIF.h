#pragma once
// The small pictures put on burners and apparatus: a flame of five or of three layers, the cone
// of a blast burner's flame and a water drop. A flame snaps with the middle of its bottom edge
// onto a connection point (the top of a lamp's wick) while it is dragged, and follows it.

#include "chemistry/apparatus/CPFramedIF.h"
#include "chemistry/apparatus/FigureRegionCache.h"

class CCPFlameIF : public CCPFramedIF {
    DECLARE_DYNCREATE(CCPFlameIF)
    DECLARE_OBJECT_TYPEID(17030)

public:
    enum Kind : BYTE { kFiveLayers = 0, kThreeLayers = 1, kBurnerFlame = 2, kWaterDrop = 3 };

    CCPFlameIF() = default;
    CCPFlameIF(const CCPFlameIF&) = delete;
    CCPFlameIF& operator=(const CCPFlameIF&) = delete;

    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const LineAttr& GetPolishStyle() const { return m_polishStyle; }
    // The layers from the inside out: inner, middle, outer, second outermost, outermost.
    const SFillStyle& GetLayerFill(int nLayer) const { return m_layerFills[static_cast<size_t>(nLayer)]; }

    void InitFromParams(const PgCreateParams* pParams) override;
    POINT* GetAttachPoint(POINT* pOut) const override;
    void Recompute() override { (void)FollowAttachTarget(); }
    void EndReshape(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    SIZE GetDefaultSize() const override;
    BOOL RedragsAtRelease() const override { return TRUE; }
    int GetKindCount() const override { return 4; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    SFillStyle* GetMainFillRecord() override { return &m_layerFills[kOuterFlame]; }
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void ApplySheetFlags(const int flagCopies[kCPFlagCopies]) override;

private:
    enum Layer { kInnerFlame = 0, kMiddleFlame, kOuterFlame, kSecondOuter, kOutermost, kLayerCount };
    // The layers the variant draws, outermost first.
    std::vector<int> DrawnLayers() const;

    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    // innerFlameFill, middleFlameFill, outerFlameFill, secondOuterFill, outermostFill.
    std::array<SFillStyle, kLayerCount> m_layerFills = {};
    // The filled figures' regions: one place per layer, then the cone and the drop.
    CFigureRegionCache m_fillRegions;
};
