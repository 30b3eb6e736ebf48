#pragma once
// The two shallow dishes: a watch glass (variant 0) and an evaporating dish with its pouring
// lip (variant 1). A passive drawing: no liquid, no child points, never attached; its flags
// byte stays 0.

#include "chemistry/apparatus/CPOutlinedIF.h"

class CCPDishIF : public CCPOutlinedIF {
    DECLARE_DYNCREATE(CCPDishIF)
    DECLARE_OBJECT_TYPEID(17010)

public:
    static constexpr BYTE kWatchGlass = 0;
    static constexpr BYTE kEvaporatingDish = 1;

    CCPDishIF() = default;
    CCPDishIF(const CCPDishIF&) = delete;
    CCPDishIF& operator=(const CCPDishIF&) = delete;

protected:
    SIZE GetDefaultSize() const override { return SIZE{3000, 1500}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    int GetKindCount() const override { return 2; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    // The dish offers no check page and its flags stay 0.
    void ApplySheetFlags(const int /*flagCopies*/[kCPFlagCopies]) override {}
};
