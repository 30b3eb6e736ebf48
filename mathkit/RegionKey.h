#pragma once
// What a region made from paths depends on, so that an element can keep the region it made and
// make it again only when something it was made from differs.

#include <vector>

#include "platform/base/Rect.h"

class CDC;

// How a DC maps logical points to pixels: what a region made from a path on it depends on beside
// the path's own points.

struct DCMapping {
    int nMapMode = 0;
    POINT viewportOrg = {0, 0};
    POINT windowOrg = {0, 0};
    SIZE viewportExt = {0, 0};
    SIZE windowExt = {0, 0};

    static DCMapping Of(const CDC& dc);
    bool operator==(const DCMapping& other) const;
};

// The closed figures a region was made from, as PolyDraw points, with the mapping of the DC the
// region was made on: while both stay equal, the region stays what it was.
struct FigureRegionKey {
    struct Figure {
        std::vector<POINT> points;
        std::vector<BYTE> types;
    };
    std::vector<Figure> figures;
    DCMapping mapping;

    bool operator==(const FigureRegionKey& other) const;
};
