#pragma once
// The record a board fills while the mouse (or an element itself) drags, reshapes or rotates
// elements; every element's drag operations read it. Whoever makes one zeroes it.

#include "platform/base/Rect.h"

struct PgDragRecord {
    POINT ptStart = {0, 0};
    POINT ptPrevious = {0, 0};
    POINT ptCurrent = {0, 0};
    // For a handle drag: the element's stored hit code (which handle).
    int nHitCode = 0;
    // Current minus previous, and current minus start.
    SIZE szStep = {0, 0};
    SIZE szTotal = {0, 0};
    POINT ptCentre = {0, 0};
    // Radians: the angle turned since the previous point, and since the start.
    double dStepAngle = 0.0;
    double dTotalAngle = 0.0;
    // Shift 4, Ctrl 8, as the last mouse event had them.
    int nFlags = 0;
    // 1 when an element moves or rotates itself rather than under the mouse.
    int nProgrammatic = 0;
};
