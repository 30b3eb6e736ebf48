#pragma once
// The attributes of a 3-D coordinate system as its pages edit them and files store them: the
// six line styles, three arrow heads, the options, the tick layout, the label steps and size,
// the axis names, the length percentages and the frame. Stored raw: the layout is a file format.

#include <cstddef>

#include "graphics/QLArrow.h"

// The option bytes.
constexpr int kCoordOptionShown = 0;
constexpr int kCoordOptionAxisLine = 1;      // + axis (0 x, 1 y, 2 z)
constexpr int kCoordOptionMajorTicks = 4;    // + axis
constexpr int kCoordOptionMinorTicks = 7;    // + axis
constexpr int kCoordOptionLabelsHidden = 10; // + axis
constexpr int kCoordOptionLabelStep = 13;    // + axis
constexpr int kCoordOptionOtherSide = 16;    // + axis
constexpr int kCoordOptionDecimals = 19;
constexpr int kCoordOptionCount = 20;

constexpr int kAxis3DX = 0;
constexpr int kAxis3DY = 1;
constexpr int kAxis3DZ = 2;

struct Coord3DAxisName {
    WCHAR chName = 0;
    WORD wReserved = 0;
    LONG nReserved = 0;
};

struct Coord3DAttr {
    LineAttr axisLine[3];
    LineAttr tickLine[3];
    QLArrow arrow[3];
    BYTE options[kCoordOptionCount] = {};
    // 1/100 mm between major ticks, before the percentages.
    LONG tickSpacing[3] = {0, 0, 0};
    LONG nTickLength = 0;
    LONG minorCount[3] = {0, 0, 0};
    LONG nReserved1 = 0;
    double labelStep[3] = {0, 0, 0};
    // x, y, z and the origin.
    Coord3DAxisName names[4];
    LONG nLabelSize = 0;   // points
    BYTE reserved2[16] = {};
    // x, y, z, then the one applied to all three.
    LONG percent[4] = {0, 0, 0, 0};
    // The origin's offset from the frame centre, which a drag of the origin mark sets. Records
    // of writers that kept it nowhere hold 0 here: the origin at the centre.
    POINT ptOriginOffset = {0, 0};
    RECT rcFrame = {0, 0, 0, 0};
    LONG nReserved4 = 0;
};
static_assert(sizeof(Coord3DAxisName) == 8);
static_assert(sizeof(Coord3DAttr) == 640, "Coord3DAttr is stored as a 640-byte raw record");
static_assert(offsetof(Coord3DAttr, arrow) == 216 && offsetof(Coord3DAttr, options) == 468);
static_assert(offsetof(Coord3DAttr, tickSpacing) == 488 && offsetof(Coord3DAttr, nTickLength) == 500);
static_assert(offsetof(Coord3DAttr, minorCount) == 504 && offsetof(Coord3DAttr, labelStep) == 520);
static_assert(offsetof(Coord3DAttr, names) == 544 && offsetof(Coord3DAttr, nLabelSize) == 576);
static_assert(offsetof(Coord3DAttr, percent) == 596 && offsetof(Coord3DAttr, ptOriginOffset) == 612);
static_assert(offsetof(Coord3DAttr, rcFrame) == 620);
static_assert(offsetof(Coord3DAttr, nReserved4) == 636);
