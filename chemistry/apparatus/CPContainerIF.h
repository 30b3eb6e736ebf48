#pragma once
// The volumetric flask: a rounded lip, a long narrow neck and a pear-shaped bulb, with optional
// liquid, 3-D lines and ground-glass stopper. Lip, neck top and stopper are measured from the
// top and the shoulder and bulb from the bottom, both on the nominal height 2.4 W, so a taller
// frame lengthens the neck. The level is a fraction of the outline's height, kept within
// 0.105..0.999, and its handle is drawn and dragged whether the liquid is shown or not.

#include "chemistry/apparatus/CPStopperedVesselIF.h"

class CCPContainerIF : public CCPStopperedVesselIF {
    DECLARE_DYNCREATE(CCPContainerIF)
    DECLARE_OBJECT_TYPEID(17115)

public:
    static constexpr int kLevelHitCode = 86;
    static constexpr double kLeastLevel = 0.105;
    static constexpr double kMostLevel = 0.999;

    CCPContainerIF() = default;
    CCPContainerIF(const CCPContainerIF&) = delete;
    CCPContainerIF& operator=(const CCPContainerIF&) = delete;

    // The level handle in device pixels: the middle of the outline's row at the level.
    POINT GetDeviceLevelPoint() override;

    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{2400, 4000}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    UINT GetReservedSize() const override { return 4; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    int HitTestClassHandles(POINT pt) override;

private:
    // The row the level lies on, from the hit region's box: its centre, and the box's top plus
    // the level's share of its height; FALSE without a region.
    BOOL GetLevelRowPoint(POINT* pOut);
};
