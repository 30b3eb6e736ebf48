#pragma once
// How a DC maps logical points to pixels: what a region made from a path on it depends on beside
// the path's own points. An element that keeps such a region keeps this with it and makes the
// region again only when either differs.

#include "platform/base/Rect.h"

class CDC;

struct DCMapping {
    int nMapMode = 0;
    POINT viewportOrg = {0, 0};
    POINT windowOrg = {0, 0};
    SIZE viewportExt = {0, 0};
    SIZE windowExt = {0, 0};

    static DCMapping Of(const CDC& dc);
    bool operator==(const DCMapping& other) const;
};
