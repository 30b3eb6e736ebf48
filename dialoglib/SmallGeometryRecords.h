#pragma once
// The records of the small geometry exports, shared with the host engine: the polyline record
// (8-byte pointers to host-owned values, the engine context last as the engine's opaque 32-bit
// value) and the mark record, byte for byte.

#include <cstddef>

#include "graphics/MarkDlg.h"
#include "mathkit/DPoint.h"

struct LineAttr;

struct KRVDS_AG_MULTILINE_ATTR {
    DPOINT* pPoints;
    int nCount;  // in: the points held and the room of the array; out: the points entered
    LineAttr* pLine;
    int* pRotation;  // 1/100 degree
    int* pRadius;    // the point radius, 1/100 mm
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDS_AG_MULTILINE_ATTR, nCount) == 8 && offsetof(KRVDS_AG_MULTILINE_ATTR, pLine) == 16);
static_assert(offsetof(KRVDS_AG_MULTILINE_ATTR, dwEngineContext) == 40 && sizeof(KRVDS_AG_MULTILINE_ATTR) == 48);

struct KRVDLG_PG_MARK_PARAM {
    BYTE reserved[8];
    SMarkLabel label;  // the font, the main text, the superscript, the subscript
};
static_assert(offsetof(KRVDLG_PG_MARK_PARAM, label) + offsetof(SMarkLabel, lf) == 8);
static_assert(offsetof(KRVDLG_PG_MARK_PARAM, label) + offsetof(SMarkLabel, szText) == 100);
static_assert(offsetof(KRVDLG_PG_MARK_PARAM, label) + offsetof(SMarkLabel, szSuperscript) == 260);
static_assert(offsetof(KRVDLG_PG_MARK_PARAM, label) + offsetof(SMarkLabel, szSubscript) == 292);
static_assert(sizeof(KRVDLG_PG_MARK_PARAM) == 324);
