#pragma once
// Where a command's image stands on a bar: the most of its pixels that a window shows at one
// place.

#include <algorithm>

#include "app/CommandImages.h"
#include "platform/base/Rect.h"
#include "platform/ui/WindowRender.h"

namespace apptest {

// The most pixels of the nSize x nSize image (all but those of clrMask) that the window shows
// equal at one place with the image inside rc (window coordinates).
template <typename Image>
inline int MostImagePixelsShown(HWND hWnd, const Image& image, int nSize, COLORREF clrMask, const CRect& rc)
{
    int nBest = 0;
    for (int y0 = rc.top; y0 + nSize <= rc.bottom; ++y0)
        for (int x0 = rc.left; x0 + nSize <= rc.right; ++x0) {
            int nSame = 0;
            for (int y = 0; y < nSize; ++y)
                for (int x = 0; x < nSize; ++x) {
                    const COLORREF clr = image[static_cast<size_t>(y) * nSize + x];
                    nSame += clr != clrMask && LumoraGetWindowPixel(hWnd, x0 + x, y0 + y) == clr;
                }
            nBest = std::max(nBest, nSame);
        }
    return nBest;
}

inline int MostImagePixelsShown(HWND hWnd, const CommandImage& image, COLORREF clrMask, const CRect& rc)
{
    return MostImagePixelsShown(hWnd, image, kCommandImageSize, clrMask, rc);
}

} // namespace apptest
