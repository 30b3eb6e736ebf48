#pragma once
// Small helpers shared by the geometry sources; not part of the library's interface.

#include <cmath>

#include "mathkit/DPoint.h"
#include "platform/base/Rect.h"

namespace geomath_detail {

inline DPOINT ToD(POINT p) { return DPOINT{static_cast<double>(p.x), static_cast<double>(p.y)}; }

// acos of a value pulled into [-1, 1], so that rounding noise on a touching configuration
// does not turn into a NaN; NaN itself stays NaN.
inline double ClampedAcos(double v)
{
    if (v > 1.0)
        return 0.0;
    if (v < -1.0)
        return 3.14159265358979323846;
    return std::acos(v);
}

inline int SignOf(long long v) { return (v > 0) - (v < 0); }
inline int SignOf(double v) { return (v > 0) - (v < 0); }

// Saturating narrowing of a 64-bit sum to an int32 coordinate.
inline int ClampToInt(long long v)
{
    if (v > 2147483647LL)
        return 2147483647;
    if (v < -2147483648LL)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

} // namespace geomath_detail
