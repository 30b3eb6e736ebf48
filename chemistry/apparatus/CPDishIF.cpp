/*
 * Holds the fixed outlines of two dish drawings as fractions of the frame and turns them into
 * points and point types. The variant byte picks the set of tables. EmitBody hands out one figure
 * per call, numbered from 0, while EmitOutline appends the whole drawing to a single path. The
 * class keeps no state of its own here.
 */
#include "chemistry/apparatus/CPDishIF.h"


IMPLEMENT_DYNCREATE(CCPDishIF, CCPOutlinedIF)

namespace cp_dish {

// Watch glass: the rim, and the curved underside that hangs below the frame.
constexpr CPOutlinePoint kGlassRim[] = {
    {0, 0.5, kCPMoveTo},   {0, 0, kCPBezierTo}, {1, 0, kCPBezierTo},   {1, 0.5, kCPBezierTo},
    {1, 1, kCPBezierTo},   {0, 1, kCPBezierTo}, {0, 0.5, kCPBezierTo},
};
// Two control points lie at 1.29, but the curve itself only reaches (0.5 + 3 x 1.29 + 3 x 1.29 +
// 0.53) / 8, about 1.10 of the frame height.
constexpr CPOutlinePoint kGlassUnderside[] = {
    {0, 0.5, kCPMoveTo}, {0.058, 1.29, kCPBezierTo}, {0.961, 1.29, kCPBezierTo}, {0.995, 0.53, kCPBezierTo},
};
// The underside's region is closed by the chord back to its start.
constexpr CPOutlinePoint kGlassChord[] = {{0, 0.5, kCPLineTo}};

// Evaporating dish: inner rim with the lip, outer rim with the pouring lip, the bowl.
constexpr CPOutlinePoint kDishInner[] = {
    {0.013, 0.42, kCPMoveTo},    {0.013, 0.069, kCPBezierTo}, {0.838, 0.057, kCPBezierTo},
    {0.838, 0.42, kCPBezierTo},  {0.838, 0.605, kCPBezierTo}, {0.498, 0.684, kCPBezierTo},
    {0.306, 0.645, kCPBezierTo}, {0.181, 0.697, kCPBezierTo}, {0.218, 0.689, kCPBezierTo},
    {0.197, 0.622, kCPBezierTo}, {0.137, 0.572, kCPBezierTo}, {0.013, 0.539, kCPBezierTo},
    {0.013, 0.42, kCPBezierTo},
};
// Bezier points must follow the move in threes: 15 of them here make five curves, and the last one
// returns to the start.
constexpr CPOutlinePoint kDishOuter[] = {
    {0, 0.42, kCPMoveTo},        {0, 0.026, kCPBezierTo},     {0.853, 0.026, kCPBezierTo},
    {0.853, 0.42, kCPBezierTo},  {0.853, 0.678, kCPBezierTo}, {0.371, 0.678, kCPBezierTo},
    {0.312, 0.66, kCPBezierTo},  {0.303, 0.658, kCPBezierTo}, {0.231, 0.704, kCPBezierTo},
    {0.199, 0.697, kCPBezierTo}, {0.19, 0.695, kCPBezierTo},  {0.194, 0.66, kCPBezierTo},
    {0.184, 0.631, kCPBezierTo}, {0.165, 0.58, kCPBezierTo},  {0, 0.58, kCPBezierTo},
    {0, 0.42, kCPBezierTo},
};
// Starts and ends on the leftmost and rightmost points of kDishOuter, so a change to the rim's 0,
// 0.853 or 0.42 has to be made here too.
constexpr CPOutlinePoint kDishBowl[] = {
    {0, 0.42, kCPMoveTo},        {0, 0.733, kCPBezierTo},     {0.209, 0.817, kCPBezierTo},
    {0.434, 0.817, kCPBezierTo}, {0.652, 0.817, kCPBezierTo}, {0.853, 0.733, kCPBezierTo},
    {0.853, 0.42, kCPBezierTo},
};
constexpr CPOutlinePoint kDishBowlClose[] = {{0, 0.42, kCPMoveTo}};

} // namespace cp_dish

BOOL CCPDishIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                         std::vector<BYTE>& types) const
{
    using namespace cp_dish;
    // Both variants have exactly two figures, 0 and 1. FALSE leaves the vectors untouched.
    if (nFigure > 1)
        return FALSE;
    if (GetVariant() == kWatchGlass) {
        if (nFigure == 0) {
            EmitPoints(frame, kGlassRim, points, types);
        } else {
            EmitPoints(frame, kGlassUnderside, points, types);
            EmitPoints(frame, kGlassChord, points, types);
        }
    } else if (nFigure == 0) {
        EmitPoints(frame, kDishOuter, points, types);
    } else {
        EmitPoints(frame, kDishBowl, points, types);
        EmitPoints(frame, kDishBowlClose, points, types);
    }
    return TRUE;
}

// Each table opens with its own move, so the curves stay separate within the shared vectors. The
// glass chord is left out, as it would show as a line across the rim.
void CCPDishIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_dish;
    if (GetVariant() == kWatchGlass) {
        EmitPoints(frame, kGlassRim, points, types);
        EmitPoints(frame, kGlassUnderside, points, types);
    } else {
        EmitPoints(frame, kDishInner, points, types);
        EmitPoints(frame, kDishOuter, points, types);
        EmitPoints(frame, kDishBowl, points, types);
    }
}

void CCPDishIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    CCPOutlinedIF::ApplyDefaults(defaults);
    // Comes after the base call so that it overrides any flags set there.
    SetApparatusFlags(0);
}
