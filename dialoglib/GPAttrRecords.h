#pragma once
// The records of the physics apparatus attribute exports, shared with the host engine: rows of
// 8-byte pointers in the engine's order with the engine context last, as the chemistry
// records (word 0 the shape record, which is the type page's own record where the member has a
// type page). The coil's record alone has no shape record.

#include "dialoglib/CPAttrRecords.h"
#include "graphics/UtubeParam.h"
#include "physics/EleLightRecord.h"
#include "physics/GPBoxSymbolIF.h"
#include "physics/GPDialPlateIF.h"
#include "physics/GPESourceIF.h"
#include "physics/GPMagneticFieldIF.h"

struct QLArrow;

// The type pages' records, byte for byte.
static_assert(sizeof(UTUBEPARAM) == 112 && offsetof(UTUBEPARAM, variant) == 1 && offsetof(UTUBEPARAM, segmentCount) == 108);
static_assert(sizeof(SBoxSymbolBlock) == 16 && offsetof(SBoxSymbolBlock, byVariant) == 0);
static_assert(sizeof(MagneticFieldRecord) == 28 && offsetof(MagneticFieldRecord, byKind) == 0);
static_assert(sizeof(SESourceBlock) == 36);
static_assert(sizeof(SEleLightRecord) == 32 && offsetof(SEleLightRecord, byKind) == 3);
static_assert(sizeof(DialPlateRecord) == 40 && offsetof(DialPlateRecord, byKind) == 0);

struct KRVDLG_GP_UTUBE_ATTR {
    UTUBEPARAM* pUtube;
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    SFillStyle* pSegments;  // one fill of 20 bytes a liquid segment
    SFillStyle* pBackground;
    int* pTubeRadius;
    int* pTubeLength;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_UTUBE_ATTR, 7);

// The three-phase switch and the triodes; also the sliding rheostat and the connection piece,
// whose word 0 is not read.
struct KRVDLG_GP_THREESWITCH_ATTR {
    SBoxSymbolBlock* pSwitch;
    LineAttr* pOutline;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_THREESWITCH_ATTR, 3);
using KRVDLG_GP_SLIDINGRHEOSTAT_ATTR = KRVDLG_GP_THREESWITCH_ATTR;
using KRVDLG_GP_CIRCUIT_ATTR = KRVDLG_GP_THREESWITCH_ATTR;

struct KRVDLG_GP_ELECTRICLIGHT_ATTR {
    SEleLightRecord* pComponent;
    LineAttr* pOutline;
    QLArrow* pArrow;  // not offered
    SFillStyle* pFill;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_ELECTRICLIGHT_ATTR, 4);

struct KRVDLG_GP_MAGNETICFIELD_ATTR {
    MagneticFieldRecord* pField;
    LineAttr* pOutline;
    QLArrow* pArrow;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_MAGNETICFIELD_ATTR, 4);

struct KRVDLG_GP_ELEBELL_ATTR {
    SBoxSymbolBlock* pBell;
    LineAttr* pOutline;
    LineAttr* pInnerLine;
    SFillStyle* pFill;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_ELEBELL_ATTR, 5);

struct KRVDLG_GP_ESOURCE_ATTR {
    SESourceBlock* pSource;
    LineAttr* pOutline;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_ESOURCE_ATTR, 2);

struct KRVDLG_GP_DIALPLATE_ATTR {
    DialPlateRecord* pDial;
    LineAttr* pOutline;
    LineAttr* pScaleLine;
    SFillStyle* pBackground;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_DIALPLATE_ATTR, 4);

// The floor or wall; the shape record holds the shadow gap (offset 20) and the shadow line
// length (24) as ints.
struct KRVDLG_GP_WALL_ATTR {
    BYTE* pShape;
    LineAttr* pWall;
    LineAttr* pShadow;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_WALL_ATTR, 3);

// The ball or sun; the shape record's byte at offset 1 is 0 for a ball.
struct KRVDLG_GP_BALL_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pSecondLine;  // the 3-D line or the sun's rays
    SFillStyle* pBackground;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_BALL_ATTR, 4);

struct KRVDLG_GP_CAR_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    LineAttr* pWheelLine;
    SFillStyle* pBody;
    SFillStyle* pWheelFill;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_CAR_ATTR, 7);

struct KRVDLG_GP_CLOG_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    SFillStyle* pBackground;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_CLOG_ATTR, 5);

struct KRVDLG_GP_POISE_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    SFillStyle* pBackground;
    int* pDrawSolidLine;  // not offered
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_POISE_ATTR, 6);

// The ruler; the shape record's int at offset 72 is its start value.
struct KRVDLG_GP_RULER_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pMajorTicks;
    LineAttr* pMiddleTicks;
    LineAttr* pMinorTicks;
    SFillStyle* pBackground;
    LOGFONTW* pLabelFont;
    COLORREF* pLabelColour;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_RULER_ATTR, 9);

// The tuning fork, and the concave and convex lenses (outline, one fill, rotation).
struct KRVDLG_GP_FORK_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    SFillStyle* pFill;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_FORK_ATTR, 4);
using KRVDLG_GP_CONCAVEAO_ATTR = KRVDLG_GP_FORK_ATTR;
using KRVDLG_GP_CONCAVETU_ATTR = KRVDLG_GP_FORK_ATTR;

// The micrometer; the vernier caliper adds its number of divisions.
struct KRVDLG_GP_MICROMETER_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pMajorTicks;
    LineAttr* pMinorTicks;
    SFillStyle* pMainBody;
    SFillStyle* pAttachedPart;
    LOGFONTW* pLabelFont;
    COLORREF* pLabelColour;
    int* pValue;            // times 10000
    int* pMajorTickRatio;   // times 100
    int* pMinorTickRatio;   // times 100
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_MICROMETER_ATTR, 11);

struct KRVDLG_GP_VERNIERCALIPER_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pMajorTicks;
    LineAttr* pMinorTicks;
    SFillStyle* pMainBody;
    SFillStyle* pAttachedPart;
    LOGFONTW* pLabelFont;
    COLORREF* pLabelColour;
    int* pValue;
    int* pMajorTickRatio;
    int* pMinorTickRatio;
    int* pDivisions;  // 10, 20 or 50
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_VERNIERCALIPER_ATTR, 12);

struct KRVDLG_GP_AOTUTOUJINGSIMPLE_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pLens;
    LineAttr* pAxis;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_AOTUTOUJINGSIMPLE_ATTR, 4);

struct KRVDLG_GP_CONCAVE_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    SFillStyle* pShadow;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_CONCAVE_ATTR, 3);

// The transformer; the shape record holds ints: show the current (offset 0), forward direction
// (4) and the coil's size (12).
struct KRVDLG_GP_WINDING_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    QLArrow* pFirstArrow;
    QLArrow* pSecondArrow;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_WINDING_ATTR, 5);

// The electromagnetic coils: no shape record.
struct KRVDLG_GP_SWINDING_ATTR {
    LineAttr* pFirstLine;
    LineAttr* pSecondLine;
    int* pRotation;  // null: no rotation page
    int* pKind;
    int* pTurns;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_GP_SWINDING_ATTR, 5);
