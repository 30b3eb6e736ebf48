#pragma once
// The separating funnel: a pear-shaped bulb with a stoppered neck, a stopcock and a long stem,
// and a liquid whose level the user drags. The bulb, neck, stopper and stopcock scale with the
// frame width alone (their unit is W / 0.2039); the height sets the stem's length and the
// level's scale.

#include "chemistry/apparatus/CPStopperedVesselIF.h"

class CCPFillerIF : public CCPStopperedVesselIF {
    DECLARE_DYNCREATE(CCPFillerIF)
    DECLARE_OBJECT_TYPEID(17090)

public:
    // The hit code of the level handle.
    static constexpr int kLevelHitCode = 16;

    CCPFillerIF() = default;
    CCPFillerIF(const CCPFillerIF&) = delete;
    CCPFillerIF& operator=(const CCPFillerIF&) = delete;

    // The level handle in document units.
    POINT GetLevelPoint() const;

    void Recompute() override { (void)FollowAttachTarget(); }
    POINT* GetAttachPoint(POINT* pOut) const override;
    void GetAttachDirection(GPAttachRecord* /*pRecord*/) const override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{1000, 4000}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    UINT GetReservedSize() const override { return 12; }
    POINT GetDeviceLevelPoint() override;
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    int HitTestLateHandles(POINT pt) override;

private:
    // The strokes of the drawing's steps 4 to 8, each with its line style (null: the XOR pen).
    void DrawStrokes(CDC* pDC, BOOL bTracker);
};
