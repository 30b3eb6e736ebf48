#pragma once
// The data behind an image list handle. Only the image list's sources and the controls that
// draw from lists include this.

#include <vector>

#include "platform/ui/ImageList.h"

namespace lumora::imagelist {

// One image: pixels 0x00RRGGBB (0xAARRGGBB when bAlpha), masked pixels stored black.
struct ImageCell {
    std::vector<DWORD> arrPixels;
    std::vector<BYTE> arrTransparent;  // 1 where the mask lets the background through
    bool bAlpha = false;
};

inline DWORD PixelFromColorRef(COLORREF cr) { return ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF); }
inline COLORREF ColorRefFromPixel(DWORD px) { return ((px & 0xFF) << 16) | (px & 0xFF00) | ((px >> 16) & 0xFF); }

// The bitmap's pixels as 32-bit 0xAARRGGBB rows from the top; false for no bitmap.
bool ReadBitmap32(HBITMAP hBitmap, int& nWidth, int& nHeight, std::vector<DWORD>& arrPixels);
// A top-down 32-bit DIB section.
HBITMAP CreateDib32(int nWidth, int nHeight, DWORD** ppBits);

} // namespace lumora::imagelist

struct HIMAGELIST__ {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    int nGrow = 1;
    COLORREF crBk = CLR_NONE;
    std::vector<lumora::imagelist::ImageCell> arrImages;
    int arrOverlays[15] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
