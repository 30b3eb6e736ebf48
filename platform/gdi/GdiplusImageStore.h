#pragma once
// The content of an Image: every frame's straight pixels and the premultiplied drawing copy of
// the active frame. Only the Gdiplus sources include this header.

#include <cairo.h>

#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/ImageData.h"

namespace Gdiplus {

struct Image::Store {
    CImageData data;
    UINT nActive = 0;
    PixelFormat format = PixelFormat32bppARGB;
    cairo_surface_t* pSurface = nullptr;
    bool bSurfaceValid = false;  // the surface shows the active frame's pixels
    bool bPixelsStale = false;   // the surface was drawn on after the pixels were last read

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store()
    {
        if (pSurface)
            cairo_surface_destroy(pSurface);
    }
};

// Straight 0xAARRGGBB to premultiplied and back.
inline DWORD PremultiplyArgb(DWORD p)
{
    const DWORD a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    const DWORD r = ((p >> 16) & 0xFF) * a + 127, g = ((p >> 8) & 0xFF) * a + 127, b = (p & 0xFF) * a + 127;
    return (a << 24) | (((r + (r >> 8)) >> 8) << 16) | (((g + (g >> 8)) >> 8) << 8) | ((b + (b >> 8)) >> 8);
}

inline DWORD UnpremultiplyArgb(DWORD p)
{
    const DWORD a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    auto channel = [a](DWORD c) {
        const DWORD v = (c * 255 + a / 2) / a;
        return v > 255 ? 255u : v;
    };
    return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
}

bool IsSupportedPixelFormat(PixelFormat format);

}  // namespace Gdiplus
