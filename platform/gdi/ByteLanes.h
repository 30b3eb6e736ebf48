#pragma once
// One byte of every 32-bit pixel of a row taken out into a row of bytes, or put back from one,
// sixteen pixels at a time where the processor has SSE2: the loops stay fast in builds that do
// not vectorize them (the sanitizer build, say).

#include <cstddef>

#include "platform/base/WinTypes.h"

// pOut[i] = the top (spare) byte of pRow[i].
void GetSpareBytes(const DWORD* pRow, BYTE* pOut, std::size_t nCount);
// The top byte of pRow[i] set to pSaved[i]; its colour bytes stay.
void PutSpareBytes(DWORD* pRow, const BYTE* pSaved, std::size_t nCount);
// pOut[i] = 255 - the low (blue) byte of pRow[i].
void GetInvertedLowBytes(const DWORD* pRow, BYTE* pOut, std::size_t nCount);
