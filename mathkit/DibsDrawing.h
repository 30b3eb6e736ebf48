#pragma once
// The bitmap library's drawing functions that effect images use, bound by ordinal through
// the program's link to the library. Each returns null or FALSE when the library or the entry
// is missing.

#include "platform/base/WinTypes.h"

struct DibSection;

// A new record of the size in the format of the device context.
DibSection* DibsCreateRefDC(int nWidth, int nHeight, HDC hRefDC);
BOOL DibsBitBlt(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource, int xSrc,
                int ySrc, DWORD dwRop);
// An 8-bit weight map of a black-on-white picture: black 255, white 0.
DibSection* DibsCreateAlphaUseBlackOnWhite(const DibSection* pPicture);
// The source blended into the destination under its weight map, scaled by the level (255 full).
BOOL DibsSpecialAlphaBlend(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource,
                           int xSrc, int ySrc, const DibSection* pWeights, int nLevel);
// The destination moved towards the colour under the weight map.
BOOL DibsSpecialAlphaBlendDimToColor(DibSection* pDest, int x, int y, int nWidth, int nHeight,
                                     const DibSection* pWeights, int xMap, int yMap, COLORREF crColor, int nLevel);
// The width and height of a record (the height positive whatever the row order).
SIZE DibsImageSize(const DibSection* pDib);
