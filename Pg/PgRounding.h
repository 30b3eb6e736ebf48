#pragma once
// Between document coordinates and the doubles the constructions compute with. A computed
// coordinate comes back as v + 0.5 truncated toward zero (so -399.5 gives -399), held within
// the reach of a coordinate; a value beyond any double range, or not a number, stands at the
// far edge of that reach.

#include <cmath>

#include "Pg/board/PgInterface.h"
#include "mathkit/DPoint.h"

inline DPOINT PgToDouble(POINT pt)
{
    return DPOINT{static_cast<double>(pt.x), static_cast<double>(pt.y)};
}

inline LONG PgToDocument(double v)
{
    return PgClampCoordinate(static_cast<LONG>(std::trunc(std::fmax(-1e9, std::fmin(1e9, v + 0.5)))));
}

inline POINT PgToDocument(DPOINT pt)
{
    return POINT{PgToDocument(pt.x), PgToDocument(pt.y)};
}
