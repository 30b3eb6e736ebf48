#pragma once
// The records of the analytic-curve attribute exports, shared with the host engine. The
// working record of a curve is pointer-free and byte-exact, its 32-bit host value untouched;
// the attribute record around it holds 8-byte pointers to host-owned records and the engine
// context as the engine's opaque 32-bit value.

#include <cstddef>

#include "platform/base/WinTypes.h"

struct LineAttr;

// The 88-byte trigonometric working record.
struct KRVAG_TRIGONOMETRIC_BLOCK {
    int nKind;  // 0 sine .. 7 arc cotangent
    DWORD dwHostValue;
    int nReserved1;
    int nReserved2;
    double dA;
    double dD;
    double dF;
    double dP;
    double dXEnd;
    double dXStart;
    double dYEnd;
    double dYStart;
    int nAngleInPi;  // 1: angles in multiples of pi
    int nReserved3;
};
static_assert(offsetof(KRVAG_TRIGONOMETRIC_BLOCK, dA) == 16 && offsetof(KRVAG_TRIGONOMETRIC_BLOCK, dXEnd) == 48);
static_assert(offsetof(KRVAG_TRIGONOMETRIC_BLOCK, nAngleInPi) == 80 && sizeof(KRVAG_TRIGONOMETRIC_BLOCK) == 88);

struct KRVDS_AG_TRIGONOMETRIC_ATTR {
    KRVAG_TRIGONOMETRIC_BLOCK block;
    LineAttr* pLine;
    DWORD dwEngineContext;
    int nRotation;  // 1/100 degree
};
static_assert(offsetof(KRVDS_AG_TRIGONOMETRIC_ATTR, pLine) == 88 && offsetof(KRVDS_AG_TRIGONOMETRIC_ATTR, nRotation) == 100);
static_assert(sizeof(KRVDS_AG_TRIGONOMETRIC_ATTR) == 104);

// The 8240-byte working record of y = f(x) (kind 0) or x = f(y) (kind 1).
constexpr int kKrvAgFormulaUnits = 4096;
struct KRVAG_GENERAL_BLOCK {
    DWORD dwHostValue;
    int nReserved1;
    WCHAR szFormula[kKrvAgFormulaUnits];  // terminated
    double dXStart;
    double dXEnd;
    double dYStart;
    double dYEnd;
    int nKind;
    int nReserved2;
};
static_assert(offsetof(KRVAG_GENERAL_BLOCK, dXStart) == 8200 && offsetof(KRVAG_GENERAL_BLOCK, dYEnd) == 8224);
static_assert(offsetof(KRVAG_GENERAL_BLOCK, nKind) == 8232 && sizeof(KRVAG_GENERAL_BLOCK) == 8240);

struct KRVDS_AG_GENERAL_ATTR {
    KRVAG_GENERAL_BLOCK* pBlock;
    LineAttr* pLine;
    int* pRotation;
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDS_AG_GENERAL_ATTR, pRotation) == 16 && sizeof(KRVDS_AG_GENERAL_ATTR) == 32);

struct SFillStyle;

// The 40-byte working record of a point of the coordinate system.
struct KRVAG_POINT_BLOCK {
    DWORD dwHostValue;
    int nReserved1;
    int nShowCoordinates;  // non-zero: the coordinate page is shown
    int nReserved2;
    double dX;
    double dY;
    BYTE reserved[8];
};
static_assert(offsetof(KRVAG_POINT_BLOCK, dX) == 16 && sizeof(KRVAG_POINT_BLOCK) == 40);

struct KRVDS_AG_POINT_ATTR {
    KRVAG_POINT_BLOCK block;
    LineAttr* pLine;
    SFillStyle* pFill;
    int* pRadius;  // 1/100 mm
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDS_AG_POINT_ATTR, pLine) == 40 && offsetof(KRVDS_AG_POINT_ATTR, dwEngineContext) == 64);
static_assert(sizeof(KRVDS_AG_POINT_ATTR) == 72);

// The 72-byte working record of y = A pow(a, kx + b) + c (kind 0) or its logarithm (kind 1).
struct KRVAG_POWERLOG_BLOCK {
    DWORD dwHostValue;
    int nReserved1;
    double dBase;
    double dA;
    double dB;
    double dC;
    double dK;
    double dXEnd;
    double dXStart;
    int nKind;
    int nReserved2;
};
static_assert(offsetof(KRVAG_POWERLOG_BLOCK, dXEnd) == 48 && offsetof(KRVAG_POWERLOG_BLOCK, nKind) == 64);
static_assert(sizeof(KRVAG_POWERLOG_BLOCK) == 72);

struct KRVDS_AG_POWERLOG_ATTR {
    KRVAG_POWERLOG_BLOCK* pBlock;
    LineAttr* pLine;
    int* pRotation;
    DWORD dwEngineContext;
};
static_assert(sizeof(KRVDS_AG_POWERLOG_ATTR) == 32);

// The 8224-byte working record of r = f(t) (kind 0) or t = f(r) (kind 1).
struct KRVAG_POLAR_BLOCK {
    DWORD dwHostValue;
    int nReserved;
    WCHAR szFormula[kKrvAgFormulaUnits];
    double dStart;
    double dEnd;
    int nAngleInPi;  // r = f(t) only
    int nKind;
};
static_assert(offsetof(KRVAG_POLAR_BLOCK, dStart) == 8200 && offsetof(KRVAG_POLAR_BLOCK, nKind) == 8220);
static_assert(sizeof(KRVAG_POLAR_BLOCK) == 8224);

// The 16408-byte working record of x(t), y(t).
struct KRVAG_PARAMEQUATION_BLOCK {
    DWORD dwHostValue;
    int nReserved;
    WCHAR szFormulaX[kKrvAgFormulaUnits];
    WCHAR szFormulaY[kKrvAgFormulaUnits];
    double dStart;
    double dEnd;
};
static_assert(offsetof(KRVAG_PARAMEQUATION_BLOCK, szFormulaY) == 8200 && offsetof(KRVAG_PARAMEQUATION_BLOCK, dStart) == 16392);
static_assert(sizeof(KRVAG_PARAMEQUATION_BLOCK) == 16408);

// The attribute record of a formula curve: its working record, line, rotation and engine.
template <typename Block>
struct KRVDS_AG_FORMULA_ATTR {
    Block* pBlock;
    LineAttr* pLine;
    int* pRotation;
    DWORD dwEngineContext;
};
using KRVDS_AG_POLAR_ATTR = KRVDS_AG_FORMULA_ATTR<KRVAG_POLAR_BLOCK>;
using KRVDS_AG_PARAMEQUATION_ATTR = KRVDS_AG_FORMULA_ATTR<KRVAG_PARAMEQUATION_BLOCK>;
static_assert(sizeof(KRVDS_AG_POLAR_ATTR) == 32 && sizeof(KRVDS_AG_PARAMEQUATION_ATTR) == 32);

// The 96-byte working record of a conic (the circle's record has the same layout).
struct KRVAG_CONIC_BLOCK {
    DWORD dwHostValue;
    int nReserved1;
    double dXEnd;
    double dXStart;
    double dYEnd;
    double dYStart;
    int nForm;  // the equation's form, 0 or 1
    int nReserved2;
    double dH;
    double dK;
    double dP;
    double dA;  // r of a circle
    double dB;
    BYTE reserved[8];
};
static_assert(offsetof(KRVAG_CONIC_BLOCK, nForm) == 40 && offsetof(KRVAG_CONIC_BLOCK, dH) == 48);
static_assert(offsetof(KRVAG_CONIC_BLOCK, dA) == 72 && sizeof(KRVAG_CONIC_BLOCK) == 96);

// The conic kinds of the attribute record.
constexpr int kKrvConicParabola = 0;
constexpr int kKrvConicHyperbola = 2;

struct KRVDS_AG_2X_ATTR {
    int nKind;
    KRVAG_CONIC_BLOCK* pBlock;
    LineAttr* pLine;
    int* pRotation;
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDS_AG_2X_ATTR, pBlock) == 8 && sizeof(KRVDS_AG_2X_ATTR) == 40);

struct QLArrow;

// The 104-byte working record of a line of the coordinate system.
struct KRVAG_LINE_BLOCK {
    DWORD dwHostValue;
    int nReserved1;
    double dA;
    double dB;
    double dC;
    double dXEnd;
    double dXStart;
    double dYEnd;
    double dYStart;
    double dK;
    double dX0;
    double dY0;
    int nRangeAxis;  // general form: 0 the x range, 1 the y range
    BYTE reserved[4];
    int nForm;  // 0 slope-intercept, 1 point-slope, 2 general
    int nReserved2;
};
static_assert(offsetof(KRVAG_LINE_BLOCK, dK) == 64 && offsetof(KRVAG_LINE_BLOCK, nRangeAxis) == 88);
static_assert(offsetof(KRVAG_LINE_BLOCK, nForm) == 96 && sizeof(KRVAG_LINE_BLOCK) == 104);

struct KRVDS_AG_LINE_ATTR {
    KRVAG_LINE_BLOCK* pBlock;  // null: no equation page
    LineAttr* pLine;
    QLArrow* pStart;
    QLArrow* pEnd;
    int* pRotation;  // null: no rotation page
    int* pLength;
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDS_AG_LINE_ATTR, pLength) == 40 && sizeof(KRVDS_AG_LINE_ATTR) == 56);

struct KRVDS_AG_ELLIPSE_ATTR {
    KRVAG_CONIC_BLOCK* pBlock;
    int nShowEquation;  // non-zero: the ellipse page is shown and its values saved
    LineAttr* pLine1;
    LineAttr* pLine2;
    SFillStyle* pFill;
    int* pRotation;  // null: no rotation page
    DWORD dwEngineContext;
};
static_assert(offsetof(KRVDS_AG_ELLIPSE_ATTR, pLine1) == 16 && offsetof(KRVDS_AG_ELLIPSE_ATTR, dwEngineContext) == 48);
static_assert(sizeof(KRVDS_AG_ELLIPSE_ATTR) == 56);
