#pragma once
// The records of the plane-geometry attribute exports, shared with the host engine: fields in
// the engine's order, 8-byte pointers to host-owned records, and the engine context last as
// the engine's opaque 32-bit value. A rotation pointer points to an int angle in 1/100 degree,
// a length pointer to an int length in 1/100 mm.

#include <cstddef>

#include "Pg/curves/AgCoordinateAttiDlg.h"
#include "platform/base/WinTypes.h"

struct LineAttr;
struct QLArrow;
struct SFillStyle;
struct SFillBorder;

struct KRVDS_PG_TRIANGLE_ATTR {
    int nSideA;
    int nSideB;
    int nSideC;
    int nAngleA;
    int nAngleB;
    int nAngleC;
    int nCustom;  // written on OK
    LineAttr* pLine;
    SFillStyle* pFill;
    int* pRotation;  // null: no rotation page
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDS_PG_TRIANGLE_ATTR, nCustom) == 24 && offsetof(KRVDS_PG_TRIANGLE_ATTR, pLine) == 32);
static_assert(offsetof(KRVDS_PG_TRIANGLE_ATTR, dwEngineContext) == 56 && sizeof(KRVDS_PG_TRIANGLE_ATTR) == 64);

struct KRVDS_PG_RECTANGLE_ATTR {
    LineAttr* pLine;
    SFillStyle* pFill;
    int* pRotation;
    int* pWidth;
    int* pLength;
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDS_PG_RECTANGLE_ATTR, pLength) == 32 && sizeof(KRVDS_PG_RECTANGLE_ATTR) == 48);

struct KRVDS_PG_HANDDRAW_ATTR {
    LineAttr* pLine;
    SFillStyle* pFill;
    int* pRotation;
    int* pLength;
    int nKind;  // curve-kind flags, written on OK
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDS_PG_HANDDRAW_ATTR, nKind) == 32 && sizeof(KRVDS_PG_HANDDRAW_ATTR) == 40);

struct KRVDLG_PG_ANGLE_ATTR {
    LineAttr* pLine;
    SFillStyle* pFill;
    int* pRotation;
    int* pSide2;
    int* pAngle;
    int* pSide1;
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDLG_PG_ANGLE_ATTR, pSide1) == 40 && sizeof(KRVDLG_PG_ANGLE_ATTR) == 56);

struct KRVDLG_PG_POLYGON_ATTR {
    LineAttr* pLine;
    SFillStyle* pFill;
    int* pRotation;
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDLG_PG_POLYGON_ATTR, dwEngineContext) == 24 && sizeof(KRVDLG_PG_POLYGON_ATTR) == 32);

struct KRVDLG_PG_BEZIER_ATTR {
    LineAttr* pLine;
    int* pRotation;  // null allowed; the page is always added
    int* pLength;
    DWORD dwEngineContext;
};
static_assert(sizeof(KRVDLG_PG_BEZIER_ATTR) == 32);

struct KRVDLG_PG_LINE_ATTR {
    LineAttr* pLine;
    QLArrow* pStart;
    QLArrow* pEnd;
    DWORD dwEngineContext;
};
static_assert(sizeof(KRVDLG_PG_LINE_ATTR) == 32);

struct KRVDLG_PG_BEZIER4PTSARROW_ATTR {
    LineAttr* pLine;
    QLArrow* pMiddle;
    QLArrow* pStart;
    QLArrow* pEnd;
    int* pRotation;
    int* pLength;
    WORD* pMiddlePosition;
    POINT* pControlPoints;  // four points, 32-bit x and y
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDLG_PG_BEZIER4PTSARROW_ATTR, pControlPoints) == 56);
static_assert(sizeof(KRVDLG_PG_BEZIER4PTSARROW_ATTR) == 72);

struct KRVDLG_PG_2SEGMENTLINE_ATTR {
    LineAttr* pLine1;
    LineAttr* pLine2;
    QLArrow* pStart1;
    QLArrow* pEnd1;
    QLArrow* pStart2;
    QLArrow* pEnd2;
    QLArrow* pArrow1;
    QLArrow* pArrow2;
    int* pRotation;
    int* pLength;
    int* pFlags;  // bit 0 or bit 1: the length page is shown
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDLG_PG_2SEGMENTLINE_ATTR, pFlags) == 80 && sizeof(KRVDLG_PG_2SEGMENTLINE_ATTR) == 96);

struct KRVDLG_PG_POLYGONFILL {
    SFillStyle* pFill;
    SFillBorder* pBorder;  // null allowed
    DWORD dwEngineContext;
};
static_assert(sizeof(KRVDLG_PG_POLYGONFILL) == 24);

struct KRVDLG_PG_RGNCOMBINEFILL {
    SFillStyle* pFill;
    SFillBorder* pBorder;
    int* pMode;  // 1 intersection, 2 union, 3 exclusive or, 4 difference
    DWORD dwEngineContext;
};
static_assert(sizeof(KRVDLG_PG_RGNCOMBINEFILL) == 32);

// One layout for the angle mark, the arc, the foot of a height line and the text rectangle.
struct KRVDLG_PG_ANGLEFLAG {
    LineAttr* pLine;
    SFillStyle* pFill;
    DWORD dwEngineContext;
};
using KRVDLG_PG_ARC = KRVDLG_PG_ANGLEFLAG;
using KRVDLG_PG_HEIGHTLINEFOOT = KRVDLG_PG_ANGLEFLAG;
using KRVDLG_PG_TEXTRECT = KRVDLG_PG_ANGLEFLAG;
static_assert(sizeof(KRVDLG_PG_ANGLEFLAG) == 24);

struct KRVDLG_PG_ARROW {
    QLArrow* pArrow;
    DWORD dwEngineContext;
};
static_assert(sizeof(KRVDLG_PG_ARROW) == 16);

struct KRVDLG_PG_LINKLINE {
    LineAttr* pLine;
    DWORD dwEngineContext;
};
static_assert(sizeof(KRVDLG_PG_LINKLINE) == 16);

struct KRVDLG_PG_PICTURE {
    LineAttr* pFrame;
    int* pRotation;
    int* pWidth;
    int* pLength;
    int* pTransparency;  // 1/10 percent
    DWORD dwEngineContext;
};
static_assert(sizeof(KRVDLG_PG_PICTURE) == 48);

struct KRVDS_PG_CIRCLE_ATTR {
    BYTE* pCircle;  // the 96-byte conic record: h at 48, k at 56, r at 72
    LineAttr* pLine;
    SFillStyle* pFill;
    int* pRotation;
    int* pRadius;
    int nShowRotation;
    DWORD dwEngineContext;
    int nShowEquation;
};
static_assert(offsetof(KRVDS_PG_CIRCLE_ATTR, nShowRotation) == 40 && offsetof(KRVDS_PG_CIRCLE_ATTR, nShowEquation) == 48);
static_assert(sizeof(KRVDS_PG_CIRCLE_ATTR) == 56);

// The coordinate system's 104-byte working record: the host value, the values of the
// coordinate page in the page's order, and eight bytes kept as the host gave them.
struct KRVPG_COORD_BLOCK {
    DWORD dwHostValue;
    int nReserved1;
    AgCoordPageValues values;
    BYTE reserved[8];
};
static_assert(offsetof(KRVPG_COORD_BLOCK, values) == 8 && sizeof(KRVPG_COORD_BLOCK) == 104);

// The coordinate system's lines, in the record's order.
enum KrvCoordLine : int {
    kCoordXAxis, kCoordYAxis, kCoordXTicks, kCoordYTicks, kCoordMajorVerticalGrid, kCoordMinorVerticalGrid,
    kCoordMajorHorizontalGrid, kCoordMinorHorizontalGrid, kCoordLineCount
};

struct KRVDS_PG_COORD_ATTR {
    KRVPG_COORD_BLOCK* pCoord;
    LineAttr* arrLines[kCoordLineCount];
    QLArrow* pXArrow;  // end arrow of the X axis
    QLArrow* pYArrow;  // end arrow of the Y axis
    BYTE* pXLabels;
    BYTE* pYLabels;
    BYTE* pCommonLabels;
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDS_PG_COORD_ATTR, pXArrow) == 72 && offsetof(KRVDS_PG_COORD_ATTR, pCommonLabels) == 104);
static_assert(offsetof(KRVDS_PG_COORD_ATTR, dwEngineContext) == 112 && sizeof(KRVDS_PG_COORD_ATTR) == 120);
