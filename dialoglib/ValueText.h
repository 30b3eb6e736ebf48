#pragma once
// The display text of a variable's value: converted from the unit the host stores it in to the
// unit of its unit-and-format byte, folded for angles of at most 180 degrees, and formatted
// with the byte's precision and the unit's suffix.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Quantity kinds of a variable value.
constexpr int kQuantityNumber = 0;
constexpr int kQuantityAngle = 1;
constexpr int kQuantityLength = 2;
constexpr int kQuantityArea = 3;

// The unit-and-format byte: unit code, precision code, and the fold of angles.
constexpr BYTE kUnitMask = 0x0F;
constexpr BYTE kNoUnit = 15;
constexpr int kPrecisionShift = 4;
constexpr BYTE kPrecisionMask = 0x07;
constexpr BYTE kAngleAtMost180 = 0x80;

// Decimals of a precision code: 0-5 as they stand, 6 and 7 as 2.
int PrecisionDecimals(BYTE byUnitFormat);

// bRaw: the value is in the display unit already.
void FormatVarValueText(CString& strText, double dValue, BYTE byUnitFormat, int nKind, BOOL bRaw);

// A direction typed in an angle unit, in radians: degrees (units 0 and 3) to whole hundredths
// reduced into a turn, multiples of π, or radians as typed. 0 for a value that is not finite.
double TypedDirectionRadians(double dValue, int nUnit);
