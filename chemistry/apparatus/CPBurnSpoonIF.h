#pragma once
// A burning spoon: a long straight handle down the right side of its frame ending in a small
// round bowl at the bottom. One line style, one fill, no liquid, no variants, no handles of
// its own, never attached.

#include "chemistry/apparatus/CPOutlinedIF.h"

class CCPBurnSpoonIF : public CCPOutlinedIF {
    DECLARE_DYNCREATE(CCPBurnSpoonIF)
    DECLARE_OBJECT_TYPEID(17005)

public:
    CCPBurnSpoonIF() = default;
    CCPBurnSpoonIF(const CCPBurnSpoonIF&) = delete;
    CCPBurnSpoonIF& operator=(const CCPBurnSpoonIF&) = delete;

protected:
    SIZE GetDefaultSize() const override { return SIZE{600, 4000}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    int HitTestExtras(POINT pt) override;
    void ApplySheetFlags(const int flagCopies[kCPFlagCopies]) override;
};
