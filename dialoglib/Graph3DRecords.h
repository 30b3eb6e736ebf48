#pragma once
// The records of the 3-D exports, shared with the host engine: the coordinate record and the
// surface record (8-byte pointers to host-owned blocks, the engine context first as the
// engine's opaque 32-bit value), and the 24664-byte surface definition block.

#include <cstddef>

#include "graph3d/Coord3DAttr.h"
#include "graph3d/Graphic3DAttr.h"

struct Fun3DDef;

// The units of one formula field of the definition block, its terminator included.
constexpr int kSurfaceFormulaUnits = 4096;

// A surface definition: its kind (1 to 4), the x, y and z formulas as UTF-16 texts each ended
// inside its field, then the ranges of x, y, z, u and v.
struct KRVDS_3D_SURFACE_DEF {
    int nKind;
    WCHAR szX[kSurfaceFormulaUnits];
    WCHAR szY[kSurfaceFormulaUnits];
    WCHAR szZ[kSurfaceFormulaUnits];
    double dRanges[10];  // x min, x max, y min, y max, z min, z max, u min, u max, v min, v max
};
static_assert(offsetof(KRVDS_3D_SURFACE_DEF, szX) == 4 && offsetof(KRVDS_3D_SURFACE_DEF, dRanges) == 24584);
static_assert(sizeof(KRVDS_3D_SURFACE_DEF) == 24664);

struct KRVDS_3D_COORD_ATTR {
    DWORD dwEngineContext;
    Coord3DAttr* pAttr;  // 640 bytes
};
static_assert(offsetof(KRVDS_3D_COORD_ATTR, pAttr) == 8 && sizeof(KRVDS_3D_COORD_ATTR) == 16);

struct KRVDS_3D_GRAPHIC_ATTR {
    DWORD dwEngineContext;
    const BYTE* pObject;         // the host's 3-D surface object, read only
    KRVDS_3D_SURFACE_DEF* pDef;  // written on success
    Graphic3DAttr* pAttr;        // 192 bytes, written on success in edit mode
    int nCreate;                 // 0 edits the surface of pDef; otherwise a new one is made
};
static_assert(offsetof(KRVDS_3D_GRAPHIC_ATTR, pDef) == 16 && offsetof(KRVDS_3D_GRAPHIC_ATTR, nCreate) == 32);
static_assert(sizeof(KRVDS_3D_GRAPHIC_ATTR) == 40);

// Where the host object holds its frame and the offset of its centre.
constexpr size_t kHost3DObjectOffsetX = 612;
constexpr size_t kHost3DObjectOffsetY = 616;
constexpr size_t kHost3DObjectFrame = 620;

// The definition of the block; a formula without its terminator is read to its field's end.
void SurfaceDefFromBlock(const KRVDS_3D_SURFACE_DEF& block, Fun3DDef* pDef);
// The block of the definition; a formula too long for its field is cut, terminated inside it.
void SurfaceBlockFromDef(const Fun3DDef& def, KRVDS_3D_SURFACE_DEF* pBlock);
