#pragma once
// Small helpers shared by the styled drawing sources; not part of their interface. A far figure
// of a damaged record can hand these sources rectangles and radii that reach the ends of the int
// range: the sums are taken in 64 bits and held within it.

#include <algorithm>

#include "platform/base/Rect.h"
#include "platform/gdi/SaturatedMath.h"

namespace styled_detail {

// The square of the circle about the centre.
inline RECT CircleRect(POINT ptCentre, long long nRadius)
{
    return RECT{SaturatedInt(ptCentre.x - nRadius), SaturatedInt(ptCentre.y - nRadius), SaturatedInt(ptCentre.x + nRadius),
                SaturatedInt(ptCentre.y + nRadius)};
}

// The rectangle with its edges in order.
inline RECT Ordered(const RECT& rc)
{
    return RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                std::max(rc.top, rc.bottom)};
}

// The middle of an ordered rectangle, its half extents rounded toward zero, as the ellipse in it
// is drawn about.
struct EllipseMiddle {
    POINT ptCentre;
    int rx;
    int ry;
};
inline EllipseMiddle MiddleOf(const RECT& rc)
{
    const long long rx = (rc.right - 0LL - rc.left) / 2, ry = (rc.bottom - 0LL - rc.top) / 2;
    return EllipseMiddle{POINT{static_cast<LONG>(rc.left + rx), static_cast<LONG>(rc.top + ry)}, static_cast<int>(rx),
                         static_cast<int>(ry)};
}

} // namespace styled_detail
