/*
 * Works out the stopper as an upright block starting at the segment's first end, turns it about
 * that end to the segment's angle, and draws the four corners either as a plain outline or as a
 * filled polygon followed by its stroke.
 */
#include "mathkit/StopperDrawing.h"

#include <algorithm>
#include <cmath>

#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

void StopperCorners(int x1, int y1, int x2, int y2, int nThickness, POINT corners[4])
{
    const long long d = static_cast<long long>(std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1));
    // The two parts add up to twice nThickness: 30 gives 20 above and 40 below.
    const long long nAbove = 2LL * nThickness / 3;
    const long long nBelow = 4LL * nThickness / 3;
    // Clamping keeps a sum beyond the coordinate range from wrapping when it is narrowed to LONG.
    auto held = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL)); };
    const POINT start = {x1, y1};
    const POINT upright[4] = {{x1, held(y1 - nAbove)},
                              {held(x1 + d), held(y1 - nAbove)},
                              {held(x1 + d), held(y1 + nBelow)},
                              {x1, held(y1 + nBelow)}};
    const double dAngle = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1);
    for (int i = 0; i < 4; ++i)
        RotatePointInt(&corners[i], start, upright[i], dAngle);
}

void DrawStopperOnSegment(CDC* pDC, int x1, int y1, int x2, int y2, int nThickness, const SFillStyle* pFill,
                          const LineAttr* pLine, BOOL bPlain)
{
    if (pDC == nullptr)
        return;
    POINT corners[4];
    StopperCorners(x1, y1, x2, y2, nThickness, corners);
    if (bPlain) {
        DrawPolylineStyled(pDC, corners, 4, pLine, TRUE, TRUE);
        return;
    }
    // Filling comes first so that it does not cover the inner half of the stroke.
    FillPolygonStyled(pDC, corners, 4, pFill, nullptr);
    DrawPolylineStyled(pDC, corners, 4, pLine, TRUE, FALSE);
}
