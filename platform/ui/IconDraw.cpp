// Drawing cursors and icons through the drawing layer's blits: a picture with alpha is blended,
// one without is drawn in the two classic passes (the mask AND-ed, the image XOR-ed).

#include <cstdlib>

#include "platform/base/System.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Icon.h"
#include "platform/ui/IconData.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::icon {
namespace {

// Draws the picture's bitmaps stretched to cx by cy at (x, y).
BOOL DrawIconBitmaps(HDC hDC, int x, int y, int cx, int cy, CIconData& data, UINT diFlags)
{
    const CIconBitmaps* pBitmaps = data.Bitmaps();
    if (!pBitmaps)
        return FALSE;
    const int w = data.m_picture.nWidth, h = data.m_picture.nHeight;
    HDC hMem = ::CreateCompatibleDC(hDC);
    if (!hMem)
        return FALSE;
    // Only this first selection yields the DC's original bitmap. It is put back before the DC is
    // deleted, so the icon's kept bitmaps are not left selected in it.
    HGDIOBJ hOld = ::SelectObject(hMem, pBitmaps->hbmMask);
    const bool bImage = (diFlags & DI_IMAGE) != 0, bMask = (diFlags & DI_MASK) != 0;
    BOOL bDone = TRUE;
    // With DI_MASK alone even an alpha picture takes the other branch, and its mask is copied.
    if (data.m_picture.bAlpha && bImage) {
        ::SelectObject(hMem, pBitmaps->hbmBlend);
        // A constant alpha of 255 leaves the weighting to the premultiplied pixels.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        bDone = ::AlphaBlend(hDC, x, y, cx, cy, hMem, 0, 0, w, h, blend);
    } else {
        // AND must come before XOR: a black mask pixel clears the target so the image colour lands
        // unchanged, while a white one keeps it, and a white image pixel then inverts it, 0x336699
        // to 0xCC9966. A pass drawn alone is a plain copy.
        if (bMask)
            bDone = ::StretchBlt(hDC, x, y, cx, cy, hMem, 0, 0, w, h, bImage ? SRCAND : SRCCOPY);
        if (bImage) {
            ::SelectObject(hMem, pBitmaps->hbmImage);
            // The blit stands before bDone so that it runs even when the mask pass failed.
            bDone = ::StretchBlt(hDC, x, y, cx, cy, hMem, 0, 0, w, h, bMask ? SRCINVERT : SRCCOPY) && bDone;
        }
    }
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    return bDone;
}

// A picture with alpha made larger or smaller is resampled first, so that it stays clean.
BOOL DrawIconAt(HDC hDC, int x, int y, int cx, int cy, CIconData& data, UINT diFlags)
{
    const CIconPicture& picture = data.m_picture;
    const bool bResized = std::abs(cx) != picture.nWidth || std::abs(cy) != picture.nHeight;
    // Negative sizes mean mirroring, which is left to the stretching blits.
    if (!bResized || !picture.bAlpha || cx < 0 || cy < 0)
        return DrawIconBitmaps(hDC, x, y, cx, cy, data, diFlags);
    // The resized picture lives for this one draw and frees its bitmaps on return; the handle's
    // own stay at their original size.
    CIconData resized;
    resized.SetPicture(ResamplePicture(picture, cx, cy));
    return DrawIconBitmaps(hDC, x, y, cx, cy, resized, diFlags);
}

BOOL DrawIconFlickerFree(HDC hDC, int x, int y, int cx, int cy, CIconData& data, HBRUSH hbr, UINT diFlags)
{
    HDC hMem = ::CreateCompatibleDC(hDC);
    HBITMAP hbm = hMem ? ::CreateCompatibleBitmap(hDC, std::abs(cx), std::abs(cy)) : nullptr;
    if (!hbm) {
        if (hMem)
            ::DeleteDC(hMem);
        return FALSE;
    }
    HGDIOBJ hOld = ::SelectObject(hMem, hbm);
    const RECT rc{0, 0, std::abs(cx), std::abs(cy)};
    ::FillRect(hMem, &rc, hbr);
    BOOL bDone = DrawIconAt(hMem, 0, 0, std::abs(cx), std::abs(cy), data, diFlags);
    // The copy is made even if the icon failed to draw, so the brush background still appears, but
    // the result stays FALSE.
    bDone = ::BitBlt(hDC, x, y, std::abs(cx), std::abs(cy), hMem, 0, 0, SRCCOPY) && bDone;
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hMem);
    return bDone;
}

} // namespace
} // namespace lumora::icon

BOOL DrawIconEx(HDC hDC, int x, int y, HICON hIcon, int cx, int cy, UINT, HBRUSH hbrFlickerFreeDraw, UINT diFlags)
{
    namespace ico = lumora::icon;
    ico::CIconData* pData = ico::FromHandle(hIcon);
    // DI_NORMAL is both pass bits, so flags with neither DI_MASK nor DI_IMAGE are refused.
    if (!hDC || !pData || !pData->m_picture.IsValid() || (diFlags & DI_NORMAL) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool bIcon = pData->m_info.bIcon != FALSE;
    // Each side is settled separately: cx 0 and cy 48 draw a 32 by 32 icon at 32 by 48.
    if (cx == 0)
        cx = (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(bIcon ? SM_CXICON : SM_CXCURSOR) : pData->m_picture.nWidth;
    if (cy == 0)
        cy = (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(bIcon ? SM_CYICON : SM_CYCURSOR) : pData->m_picture.nHeight;
    if (hbrFlickerFreeDraw)
        return ico::DrawIconFlickerFree(hDC, x, y, cx, cy, *pData, hbrFlickerFreeDraw, diFlags);
    return ico::DrawIconAt(hDC, x, y, cx, cy, *pData, diFlags);
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    // Zero sizes with DI_DEFAULTSIZE select the system metrics, the cursor ones when the handle is
    // a cursor.
    return DrawIconEx(hDC, x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_COMPAT | DI_DEFAULTSIZE);
}
