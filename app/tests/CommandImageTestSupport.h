#pragma once
// Where a command's image stands on a bar: the most of its pixels that a window shows at one
// place.

#include <algorithm>

#include "app/CommandImages.h"
#include "platform/base/Rect.h"
#include "platform/ui/WindowRender.h"

namespace apptest {

// The most pixels of the image (all but those of clrMask) that the window shows equal at one
// place with the image inside rc (window coordinates).
inline int MostImagePixelsShown(HWND hWnd, const CommandImage& image, COLORREF clrMask, const CRect& rc)
{
    int nBest = 0;
    for (int y0 = rc.top; y0 + kCommandImageSize <= rc.bottom; ++y0)
        for (int x0 = rc.left; x0 + kCommandImageSize <= rc.right; ++x0) {
            int nSame = 0;
            for (int y = 0; y < kCommandImageSize; ++y)
                for (int x = 0; x < kCommandImageSize; ++x) {
                    const COLORREF clr = image[static_cast<size_t>(y) * kCommandImageSize + x];
                    nSame += clr != clrMask && LumoraGetWindowPixel(hWnd, x0 + x, y0 + y) == clr;
                }
            nBest = std::max(nBest, nSame);
        }
    return nBest;
}

} // namespace apptest
