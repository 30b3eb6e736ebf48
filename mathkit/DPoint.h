#pragma once
// A point of two doubles, the working form of the geometry library; 16 bytes, x then y.

struct DPOINT {
    double x;
    double y;
};
static_assert(sizeof(DPOINT) == 16);
