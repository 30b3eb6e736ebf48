#pragma once
// The records of the chemistry apparatus attribute exports, shared with the host engine. Every
// record but the electron shell diagram's is a row of 8-byte pointers in the engine's order
// (word 0 the apparatus's shape record, whose layout is the host's) and the engine context last
// as the engine's opaque 32-bit value. A word the export does not read is kept in its place.
// A rotation pointer points to an int angle in 1/100 degree, a switch to an int (0 off), a
// length to an int in 1/100 mm.

#include <cstddef>

#include "chemistry/apparatus/CPNuclearOutElectronIF.h"
#include "graphics/LineAttr.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/FontTypes.h"

struct SFillStyle;
struct SFillBorder;

// A record of nWords pointers followed by the engine context.
#define KRVDLG_ASSERT_POINTER_ROW(Record, nWords)                                  \
    static_assert(offsetof(Record, dwEngineContext) == 8 * (nWords), #Record);      \
    static_assert(sizeof(Record) == 8 * ((nWords) + 1), #Record)

// The glass vessels; byte 0 of the shape record is the vessel kind.
struct KRVDLG_CP_BEAKER_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pSolidLine;  // the scale lines of kind 7
    SFillStyle* pBackground;
    SFillStyle* pLiquid;
    SFillStyle* pStopper;
    SFillBorder* pLiquidBorder;
    void* pUnread1;
    void* pUnread2;
    int* pStopperShown;
    int* pRotation;
    int* pNeckRatio;  // the ratio times 100
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_BEAKER_ATTR, 12);

struct KRVDLG_CP_CONTAINER_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    SFillStyle* pBackground;
    SFillStyle* pLiquid;
    SFillBorder* pLiquidBorder;
    SFillStyle* pStopper;
    int* pLiquidFill;
    int* pDrawSolidLine;
    int* pStopperShown;
    int* pRotation;
    void* pUnread;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_CONTAINER_ATTR, 12);
using KRVDLG_CP_FILLER_ATTR = KRVDLG_CP_CONTAINER_ATTR;

struct KRVDLG_CP_COOLTUBE_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;  // not offered
    SFillStyle* pBackground;
    SFillStyle* pSteamTube;
    SFillStyle* pStopper;
    int* pStopperShown;
    int* pRotation;
    void* pUnread;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_COOLTUBE_ATTR, 9);

// The gas generator; the shape record's int at offset 20 is the tube's radius.
struct KRVDLG_CP_PRODUCER_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    SFillStyle* pBackground;
    SFillStyle* pLiquid;
    SFillBorder* pLiquidBorder;
    SFillStyle* pStopper;
    SFillStyle* pParticles;
    int* pLiquidFill;
    int* pDrawSolidLine;
    int* pBottomStopper;
    int* pTubeAndPiston;
    int* pParticlesShown;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_PRODUCER_ATTR, 13);

// The spirit lamp; the shape record's byte at offset 8 is the lamp kind.
struct KRVDLG_CP_LAMP_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    LineAttr* pWickLine;
    SFillStyle* pBackground;
    SFillStyle* pLiquid;
    SFillBorder* pLiquidBorder;
    SFillStyle* pWickFill;
    int* pLiquidFill;     // not offered
    int* pDrawSolidLine;  // not offered
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_LAMP_ATTR, 10);

// The burette, the acid and alkaline burettes and the reagent dropper share this row: three
// lines, background, liquid with its border, a fourth fill, the rotation and two switches that
// are not offered.
struct KRVDLG_CP_BURETTE_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    LineAttr* pThirdLine;  // the bulb's 3-D line, the scale lines, or not offered (dropper)
    SFillStyle* pBackground;
    SFillStyle* pLiquid;
    SFillBorder* pLiquidBorder;
    SFillStyle* pFourthFill;  // the rubber bulb, or the stopcock
    int* pRotation;
    int* pLiquidFill;     // not offered
    int* pDrawSolidLine;  // not offered
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_BURETTE_ATTR, 11);
using KRVDLG_CP_ALANDAC_ATTR = KRVDLG_CP_BURETTE_ATTR;
using KRVDLG_CP_RGNTBRTT_ATTR = KRVDLG_CP_BURETTE_ATTR;

// The glass rod, pointed tube and thermometer; the shape record's byte at offset 1 is the kind.
struct KRVDLG_CP_WAND_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    LineAttr* pScaleLine;
    SFillStyle* pBackground;
    SFillStyle* pLiquid;
    int* pRotation;
    int* pDrawSolidLine;  // not offered
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_WAND_ATTR, 8);

struct KRVDLG_CP_DRYTUBE_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;  // not offered
    SFillStyle* pBackground;
    SFillStyle* pDesiccant;
    SFillStyle* pStopper;
    int* pRotation;
    int* pDesiccantShown;
    void* pUnread;
    int* pStopperShown;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_DRYTUBE_ATTR, 10);

// The water trough, the scoop and the wooden block: outline, 3-D line, background, rotation.
struct KRVDLG_CP_FLUME_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    SFillStyle* pBackground;
    int* pRotation;
    int* pSwitch;  // not offered
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_FLUME_ATTR, 6);
using KRVDLG_CP_SCOOP_ATTR = KRVDLG_CP_FLUME_ATTR;
using KRVDLG_GP_WOOD_ATTR = KRVDLG_CP_FLUME_ATTR;

struct KRVDLG_CP_BURNSPOON_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    SFillStyle* pBackground;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_BURNSPOON_ATTR, 4);
using KRVDLG_CP_DISH_ATTR = KRVDLG_CP_BURNSPOON_ATTR;

struct KRVDLG_CP_SHIJIPING_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    SFillStyle* pBackground;
    SFillStyle* pLiquid;
    SFillBorder* pLiquidBorder;
    int* pRotation;
    int* pLiquidFill;     // not offered
    int* pDrawSolidLine;  // not offered
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_SHIJIPING_ATTR, 9);

struct KRVDLG_CP_PRICKFILLER_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    void* pUnread;
    SFillStyle* pBackground;
    SFillStyle* pLiquid;
    SFillBorder* pLiquidBorder;
    SFillStyle* pHead;
    SFillStyle* pStopper;
    int* pRotation;
    int* pLiquidFill;     // not offered
    int* pDrawSolidLine;  // not offered
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_PRICKFILLER_ATTR, 12);

struct KRVDLG_CP_PLATFORM_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    SFillStyle* pBase;
    SFillStyle* pRod;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_PLATFORM_ATTR, 4);

// The iron clamp and ring; the shape record's int at offset 40 is the gauze's size.
struct KRVDLG_CP_CLAMP_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pGauze;
    SFillStyle* pBackground;
    SFillStyle* pClamp;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_CLAMP_ATTR, 6);

// The holders; the shape record's byte at offset 1 is the holder kind.
struct KRVDLG_CP_CLIP_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    SFillStyle* pBackground;
    int* pRotation;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_CLIP_ATTR, 5);

struct KRVDLG_CP_PRICK_ATTR {
    BYTE* pShape;  // not read
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    SFillStyle* pBackground;
    SFillStyle* pStopper;
    int* pRotation;
    int* pDrawSolidLine;
    int* pStopperShown;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_PRICK_ATTR, 8);

// The flames and the water drop; the shape record's byte at offset 1 is the flame kind.
struct KRVDLG_CP_FLAME_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pSolidLine;
    SFillStyle* pInner;  // or the background of kind 3
    SFillStyle* pMiddle;
    SFillStyle* pOuter;
    SFillStyle* pSecondOutermost;
    SFillStyle* pOutermost;
    int* pRotation;
    int* pDrawSolidLine;  // not offered
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_FLAME_ATTR, 10);

// The straight and the first bent tube; the shape record holds the tube's radius and the rubber
// tube's length as ints (straight tube at offsets 0 and 24, bent tube at 28 and 32).
struct KRVDLG_CP_SINGLETUBE_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pRubberLine;
    SFillStyle* pBackground;
    SFillStyle* pRubberFill;
    int* pRubberAtStart;
    int* pRubberAtEnd;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_SINGLETUBE_ATTR, 7);
using KRVDLG_CP_CURVETUBE_ATTR = KRVDLG_CP_SINGLETUBE_ATTR;

// The second bent tube: radius and rubber tube length at the shape record's offsets 36 and 40.
struct KRVDLG_CP_CURVEDTUBE_ATTR {
    BYTE* pShape;
    LineAttr* pOutline;
    LineAttr* pRubberLine;
    SFillStyle* pBackground;
    SFillStyle* pRubberFill;
    int* pRubberAtStart;
    int* pRubberInMiddle;
    int* pRubberAtEnd;
    DWORD dwEngineContext;
};
KRVDLG_ASSERT_POINTER_ROW(KRVDLG_CP_CURVEDTUBE_ATTR, 8);

// The electron shell diagram holds its values inline, 452 bytes.
struct KRVDLG_CP_NUCLEAROUTELECTRON_ATTR {
    DWORD dwEngineContext;
    NuclearPageData element;
    LineAttr outerCircle;
    LineAttr shells;
    LOGFONTW symbolFont;
    COLORREF crSymbol;
    LOGFONTW indexFont;
    COLORREF crIndex;
    LOGFONTW countFont;
    COLORREF crCount;
};
static_assert(sizeof(NuclearPageData) == 88);
static_assert(offsetof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR, element) == 4);
static_assert(offsetof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR, outerCircle) == 92);
static_assert(offsetof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR, shells) == 128);
static_assert(offsetof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR, symbolFont) == 164);
static_assert(offsetof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR, crSymbol) == 256);
static_assert(offsetof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR, indexFont) == 260);
static_assert(offsetof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR, crIndex) == 352);
static_assert(offsetof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR, countFont) == 356);
static_assert(offsetof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR, crCount) == 448);
static_assert(sizeof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR) == 452);
