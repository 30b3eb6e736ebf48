#include "chemistry/apparatus/CPBurnSpoonIF.h"

#include "Pg/ApparatusDefaultsSite.h"
#include "mathkit/HitTest.h"

IMPLEMENT_DYNCREATE(CCPBurnSpoonIF, CCPOutlinedIF)

namespace cp_burn_spoon {

// The handle down the right edge, then round the bowl to the foot of the handle.
constexpr CPOutlinePoint kSpoon[] = {
    {1, 0, kCPMoveTo},           {1, 0.944, kCPLineTo},       {1, 0.964, kCPBezierTo},
    {0.873, 1, kCPBezierTo},     {0.52, 1, kCPBezierTo},      {0.167, 1, kCPBezierTo},
    {0.027, 0.964, kCPBezierTo}, {0.027, 0.944, kCPBezierTo}, {0.047, 0.925, kCPBezierTo},
    {0.347, 0.908, kCPBezierTo}, {0.52, 0.908, kCPBezierTo},  {0.687, 0.908, kCPBezierTo},
    {0.967, 0.925, kCPBezierTo}, {1, 0.944, kCPBezierTo},
};
constexpr CPOutlinePoint kRim[] = {
    {0.027, 0.944, kCPMoveTo}, {0.053, 0.98, kCPBezierTo}, {0.973, 0.98, kCPBezierTo}, {1, 0.944, kCPBezierTo},
};
constexpr double kHandleFoot = 0.944;
constexpr int kHandleTolerance = 34;

} // namespace cp_burn_spoon

// The bowl: the spoon figure closed by the line back up the handle, which encloses nothing.
BOOL CCPBurnSpoonIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                              std::vector<BYTE>& types) const
{
    if (nFigure != 0)
        return FALSE;
    EmitPoints(frame, cp_burn_spoon::kSpoon, points, types);
    return TRUE;
}

void CCPBurnSpoonIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_burn_spoon;
    EmitPoints(frame, kSpoon, points, types);
    EmitPoints(frame, kRim, points, types);
}

void CCPBurnSpoonIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    // Both bits follow the add-liquid switch; the spoon never reads them.
    CCPOutlinedIF::ApplyDefaults(defaults);
    SetApparatusFlags(defaults.bHaveFill != 0 ? kCPFlagLiquid | kCPFlagPolish : 0);
}

// The handle is a thin line: it is tested as a segment in document units.
int CCPBurnSpoonIF::HitTestExtras(POINT pt)
{
    using namespace cp_burn_spoon;
    const POINT ptTop = FramePointInDoc(1.0, 0.0);
    const POINT ptFoot = FramePointInDoc(1.0, kHandleFoot);
    return IsPointNearSegment(ptTop, ptFoot, pt, 0, kHandleTolerance) ? kPgHitInside : kPgHitMiss;
}

// The spoon offers no check page; its OK clears the flags.
void CCPBurnSpoonIF::ApplySheetFlags(const int /*flagCopies*/[kCPFlagCopies])
{
    SetApparatusFlags(0);
}
