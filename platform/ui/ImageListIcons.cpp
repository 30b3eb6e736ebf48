// Icons into and out of image lists: an icon's colour and mask bitmaps become one cell (kept
// with their alpha in a 32-bit list), and a cell becomes a new icon.
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/Icon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ImageListData.h"
#include "platform/ui/WinUser.h"

namespace lumora::imagelist {
namespace {

// The bitmap's pixels resampled (nearest) to cx x cy, as a new top-down DIB; null on failure.
HBITMAP ResampledCopy(HBITMAP hBitmap, int cx, int cy)
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<DWORD> arrPixels;
    if (!ReadBitmap32(hBitmap, nWidth, nHeight, arrPixels) || nWidth <= 0 || nHeight <= 0)
        return nullptr;
    DWORD* pBits = nullptr;
    HBITMAP hCopy = CreateDib32(cx, cy, &pBits);
    if (!hCopy || !pBits)
        return hCopy;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pBits[static_cast<size_t>(y) * cx + x] =
                arrPixels[static_cast<size_t>(y * nHeight / cy) * nWidth + static_cast<size_t>(x * nWidth / cx)];
    return hCopy;
}

} // namespace
} // namespace lumora::imagelist

int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon)
{
    if (!himl || !hicon || i < -1 || i >= ImageList_GetImageCount(himl))
        return -1;
    ICONINFO info{};
    if (!GetIconInfo(hicon, &info))
        return -1;
    int nResult = -1;
    // A monochrome icon has no colour bitmap: its mask's lower half is the picture.
    HBITMAP hColor = info.hbmColor ? lumora::imagelist::ResampledCopy(info.hbmColor, himl->cx, himl->cy) : nullptr;
    HBITMAP hMask = info.hbmColor ? lumora::imagelist::ResampledCopy(info.hbmMask, himl->cx, himl->cy) : nullptr;
    if (hColor && hMask) {
        if (i < 0)
            nResult = ImageList_Add(himl, hColor, hMask);
        else if (ImageList_Replace(himl, i, hColor, hMask))
            nResult = i;
    }
    for (HBITMAP h : {hColor, hMask, info.hbmColor, info.hbmMask})
        if (h)
            DeleteObject(h);
    return nResult;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT /*flags*/)
{
    if (!himl || i < 0 || i >= ImageList_GetImageCount(himl))
        return nullptr;
    const lumora::imagelist::ImageCell& cell = himl->arrImages[static_cast<size_t>(i)];
    DWORD* pColor = nullptr;
    DWORD* pMask = nullptr;
    HBITMAP hColor = lumora::imagelist::CreateDib32(himl->cx, himl->cy, &pColor);
    HBITMAP hMask = lumora::imagelist::CreateDib32(himl->cx, himl->cy, &pMask);
    HICON hIcon = nullptr;
    if (hColor && hMask && pColor && pMask) {
        for (size_t n = 0; n < cell.arrPixels.size(); ++n) {
            const bool bTransparent = cell.arrTransparent[n] != 0;
            // An image without alpha is opaque wherever its mask keeps it.
            pColor[n] = cell.bAlpha ? cell.arrPixels[n] : (bTransparent ? 0 : 0xFF000000 | cell.arrPixels[n]);
            pMask[n] = bTransparent ? 0xFFFFFF : 0;
        }
        ICONINFO info{TRUE, 0, 0, hMask, hColor};
        hIcon = CreateIconIndirect(&info);
    }
    for (HBITMAP h : {hColor, hMask})
        if (h)
            DeleteObject(h);
    return hIcon;
}
