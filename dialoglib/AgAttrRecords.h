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
