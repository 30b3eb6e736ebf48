#pragma once
// Top-down 32-bit DIB sections, the pixel format the layer's own pictures (icons, image lists,
// cursors) are kept in, and the pixels of any bitmap read back in that format.

#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace lumora::gdi {

// The header of a top-down 32-bit DIB of the size (for CreateDIBSection, GetDIBits,
// SetDIBitsToDevice).
BITMAPINFO Dib32Info(int nWidth, int nHeight);
// A top-down 32-bit DIB section of the size; *ppBits points at its first row, or is null when
// no section could be made (and then the result is null too).
HBITMAP CreateDib32(int nWidth, int nHeight, DWORD** ppBits);

// How ReadBitmap32 came by the pixels.
enum class Bitmap32Read {
    Failed,     // no bitmap, or its pixels could not be read
    Direct,     // a 32-bit DIB section, read as it stands: the top byte is its alpha
    Converted,  // any other bitmap, through GetDIBits: the top byte is no alpha
};

// The bitmap's pixels as 0xAARRGGBB, rows from the top, with its size.
Bitmap32Read ReadBitmap32(HBITMAP hBitmap, int& nWidth, int& nHeight, std::vector<DWORD>& arrPixels);

} // namespace lumora::gdi
