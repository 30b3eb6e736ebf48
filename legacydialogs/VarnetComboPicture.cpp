#include "legacydialogs/VarnetComboPicture.h"

namespace varnet_combo_picture {

constexpr DWORD kBackground = 0xFFFFFFFF;
constexpr DWORD kFrame = 0xFF606060;
constexpr DWORD kPage = 0xFFFFFFFF;
constexpr DWORD kDimmed = 0xFF004040;  // the box's first colour, 0x404000 as a COLORREF
constexpr DWORD kLine = 0xFF3070C0;

// 0xAARRGGBB of the pixel at (x, y).
DWORD PixelAt(int x, int y)
{
    const int nLeft = 3, nTop = 2, nRight = kComboPictureWidth - 4, nBottom = kComboPictureHeight - 3;
    if (x < nLeft || x > nRight || y < nTop || y > nBottom)
        return kBackground;
    if (x == nLeft || x == nRight || y == nTop || y == nBottom)
        return kFrame;
    const int nMiddle = (nLeft + nRight) / 2;
    if (x > nMiddle)
        return kDimmed;
    // Lines of text on the bright half.
    return (y - nTop) % 3 == 0 && x > nLeft + 1 && x < nMiddle - 1 ? kLine : kPage;
}

} // namespace varnet_combo_picture

CImageData DrawComboPicture()
{
    CImageData image;
    if (!image.Create(kComboPictureWidth, kComboPictureHeight))
        return image;
    std::vector<DWORD>& pixels = image.m_arrFrames[0].m_arrPixels;
    for (int y = 0; y < kComboPictureHeight; ++y)
        for (int x = 0; x < kComboPictureWidth; ++x)
            pixels[size_t(y) * kComboPictureWidth + x] = varnet_combo_picture::PixelAt(x, y);
    return image;
}
