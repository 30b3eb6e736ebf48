#pragma once
// The program's link to the bitmap library Dibs: the library is loaded from the program folder
// on first use and its functions are taken from its table by ordinal, as the system binds it.
// A function the library does not give is null; callers check before calling.

#include "platform/base/WinTypes.h"

struct DibSection;

namespace dibs_link {

// Ordinals of the library's table that the program calls.
constexpr int kOrdinalDeleteDibs = 13;
constexpr int kOrdinalCreateFromRectOnDC = 9;

// The function at nOrdinal, or null when the library or the entry is missing.
void* GetDibsFunction(int nOrdinal);

} // namespace dibs_link

// A new record holding a copy of the rectangle of hDC, in the device's pixel format; null when
// the library is missing or the copy cannot be made.
DibSection* DibsCreateFromRectOnDC(HDC hDC, int x, int y, int nWidth, int nHeight);
// Frees a record that the library made.
void DibsDeleteDibs(DibSection* pDib);
