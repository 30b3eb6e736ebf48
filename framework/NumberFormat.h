#pragma once
// Measurement texts: an integer that holds a number with a fixed count of decimals, printed by
// a pattern such as "%d.1d" (one decimal): 125 gives "12.5", 120 "12", -5 "-0.5".

#include "platform/base/WinTypes.h"

// The pattern holds one "%d" or "%d.Nd" (N of 1 to 9); "%%" prints "%". Returns pszOut, or
// null when the pattern holds no such specification or the text does not fit nCapacity units
// with its terminator.
LPWSTR FormatFixedPoint(int nValue, LPWSTR pszOut, UINT nCapacity, LPCWSTR pszPattern);
