#pragma once
// The 32-byte record of a two-terminal circuit symbol: what the symbol's type pages edit in
// place and what its stream carries as one raw block.

#include <cstddef>

#include "platform/base/WinTypes.h"

// Symbol kinds. Kinds below 32 are square (the lamp of kind 33 is not).
enum EleLightKind : BYTE {
    kEleLamp = 0,
    kEleAmmeter = 1,
    kEleVoltmeter = 2,
    kEleMotor = 3,
    kEleMicroammeter = 4,
    kEleMilliammeter = 5,
    kEleCustomMeter = 6,
    kEleDiode = 7,
    kEleCapacitor = 8,
    kEleVariableCapacitor = 9,
    kEleElectrolytic = 16,
    kEleRaisedLamp = 33,
    kEleResistor = 48,
    kEleFuse = 49,
    kEleSlidingResistor = 50,
    kEleVariableResistor = 51,
    kEleZigzagResistor = 52,
    kEleZigzagSliding = 53,
    kEleZigzagVariable = 54,
    kEleSwitchOpen = 64,
    kEleSwitchClosed = 65,
    kEleSpring1 = 80,
    kEleSpring2 = 81,
    kEleZigzagSpring = 82,
    kEleBareSpring1 = 83,
    kEleBareSpring2 = 84,
    kEleBareZigzagSpring = 85,
};
constexpr BYTE kEleFirstSquareless = 32;
constexpr BYTE kEleFirstResistancePage = 48;
constexpr BYTE kEleLastResistancePage = 95;
// A spring without its two end segments is the spring with them plus this.
constexpr BYTE kEleBareSpringOffset = 3;

struct SEleLightRecord {
    // The custom meter's text in the thread's code page: one double-byte character or up to two
    // single-byte ones.
    BYTE szSymbol[2] = {0, 0};
    BYTE byTerminator = 0;
    BYTE byKind = kEleLamp;
    LONG x1 = 0;
    LONG y1 = 0;
    LONG x2 = 0;
    LONG y2 = 0;
    LONG nWidth = 0;
    LONG nHeight = 0;
    // Percent of the axis from the start terminal to the component's centre.
    LONG nPosition = 50;
};
static_assert(sizeof(SEleLightRecord) == 32, "the symbol record travels as a 32-byte raw block");
static_assert(offsetof(SEleLightRecord, x1) == 4 && offsetof(SEleLightRecord, nPosition) == 28);

inline bool IsEleSpringKind(int nKind)
{
    return nKind >= kEleSpring1 && nKind <= kEleBareZigzagSpring;
}
