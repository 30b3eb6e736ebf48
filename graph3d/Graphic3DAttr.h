#pragma once
// The display attributes of one function surface: mesh line style, placement, accumulated
// rotation, grid size, fill, zoom, axis scales and rotation matrix. Stored raw by the
// coordinate system, so the layout is a file format.

#include <cstddef>

#include "graphics/LineAttr.h"

// Fill modes.
constexpr int kSurfaceFillNone = 0;
constexpr int kSurfaceFillSolid = 1;
constexpr int kSurfaceFillRamp = 2;

// The grid sizes a stored or pasted record may give.
constexpr int kMinStoredGridSize = 2;
constexpr int kMaxSurfaceGridSize = 256;

struct Graphic3DAttr {
    LineAttr line;
    // Page point of the surface origin.
    LONG x = 0;
    LONG y = 0;
    LONG nReserved1 = 0;
    // Accumulated rotation about each axis, degrees.
    double dAngle1 = 0;
    double dAngle2 = 0;
    double dAngle3 = 0;
    LONG nRows = 0;
    LONG nColumns = 0;
    LONG nFillMode = 0;
    COLORREF crFill = 0;
    COLORREF crPalette = 0;
    LONG nReserved2 = 0;
    double dZoom = 1.0;
    // Document units per formula unit.
    LONG nScaleX = 0;
    LONG nScaleY = 0;
    LONG nScaleZ = 0;
    LONG nReserved3 = 0;
    // Row by row.
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};
static_assert(sizeof(Graphic3DAttr) == 192, "Graphic3DAttr is stored as a 192-byte raw record");
static_assert(offsetof(Graphic3DAttr, x) == 36 && offsetof(Graphic3DAttr, nReserved1) == 44);
static_assert(offsetof(Graphic3DAttr, dAngle1) == 48 && offsetof(Graphic3DAttr, dAngle3) == 64);
static_assert(offsetof(Graphic3DAttr, nRows) == 72 && offsetof(Graphic3DAttr, nColumns) == 76);
static_assert(offsetof(Graphic3DAttr, nFillMode) == 80 && offsetof(Graphic3DAttr, crPalette) == 88);
static_assert(offsetof(Graphic3DAttr, nReserved2) == 92 && offsetof(Graphic3DAttr, dZoom) == 96);
static_assert(offsetof(Graphic3DAttr, nScaleX) == 104 && offsetof(Graphic3DAttr, nReserved3) == 116);
static_assert(offsetof(Graphic3DAttr, matrix) == 120);

// TRUE when a stored record's grid can be sampled (rows and columns in 2..256).
inline BOOL IsStoredGridSizeValid(const Graphic3DAttr& attr)
{
    return attr.nRows >= kMinStoredGridSize && attr.nRows <= kMaxSurfaceGridSize &&
           attr.nColumns >= kMinStoredGridSize && attr.nColumns <= kMaxSurfaceGridSize;
}
