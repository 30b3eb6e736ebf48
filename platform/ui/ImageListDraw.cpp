// Drawing images of a list, and the drag image.
#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ImageListData.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Wnd.h"

using lumora::imagelist::ImageCell;
using lumora::imagelist::PixelFromColorRef;

namespace lumora::imagelist {
namespace {

// A temporary 32-bit picture selected into a memory DC.
struct TempDib {
    // Creation can fail part way, so callers check IsValid before writing through pBits. The
    // filled picture is then the source of a blit from hDC.
    TempDib(HDC hDCRef, int cx, int cy)
    {
        hbm = CreateDib32(cx, cy, &pBits);
        hDC = ::CreateCompatibleDC(hDCRef);
        hOld = ::SelectObject(hDC, hbm);
    }
    // The bitmap has to leave the DC before it is deleted, because GDI does not delete a bitmap
    // that is still selected.
    ~TempDib()
    {
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::DeleteObject(hbm);
    }
    TempDib(const TempDib&) = delete;
    TempDib& operator=(const TempDib&) = delete;
    bool IsValid() const { return hbm && pBits; }

    HBITMAP hbm = nullptr;
    DWORD* pBits = nullptr;
    HDC hDC = nullptr;
    HGDIOBJ hOld = nullptr;
};

// Mixes nPercent of fg into each colour channel and keeps the top byte of px, so alpha survives.
// At 25 percent, a channel of 200 against 100 becomes (200 * 75 + 100 * 25) / 100 = 175.
DWORD Blend(DWORD px, DWORD fg, int nPercent)
{
    auto channel = [&](int nShift) {
        const int a = static_cast<int>((px >> nShift) & 0xFF);
        const int b = static_cast<int>((fg >> nShift) & 0xFF);
        return static_cast<DWORD>((a * (100 - nPercent) + b * nPercent) / 100) << nShift;
    };
    return (px & 0xFF000000) | channel(16) | channel(8) | channel(0);
}

// One clipped drawing job. ImageList_DrawIndirect keeps xSrc + cx and ySrc + cy within the list's
// image size, and both drawing functions index the cell relying on that. dwBk and dwFg are in
// pixel order 0x00RRGGBB, not COLORREF order.
struct DrawRequest {
    const HIMAGELIST__* pList;
    const ImageCell* pCell;
    HDC hDC;
    int x, y, cx, cy, xSrc, ySrc;
    bool bTransparent;
    DWORD dwBk;
    int nBlend;  // percent of the foreground colour, 0 for none
    DWORD dwFg;
    bool bMaskOnly;
};

// Builds a premultiplied copy of the requested part of the cell and lets AlphaBlend combine it
// with the target. The foreground is mixed in before premultiplying, because Blend works on plain
// colour values.
void DrawAlpha(const DrawRequest& r)
{
    TempDib src(r.hDC, r.cx, r.cy);
    if (!src.IsValid())
        return;
    for (int y = 0; y < r.cy; ++y) {
        for (int x = 0; x < r.cx; ++x) {
            // Source rows are as wide as the list's images, while rows of the temporary picture
            // are only r.cx wide.
            DWORD px = r.pCell->arrPixels[static_cast<size_t>(y + r.ySrc) * r.pList->cx + x + r.xSrc];
            if (r.nBlend)
                px = Blend(px, r.dwFg, r.nBlend);
            // With an alpha of 128, a red of 200 is stored as 200 * 128 / 255 = 100.
            const DWORD a = px >> 24;
            // Premultiplied, as the blend function wants it.
            const DWORD rr = ((px >> 16) & 0xFF) * a / 255;
            const DWORD gg = ((px >> 8) & 0xFF) * a / 255;
            const DWORD bb = (px & 0xFF) * a / 255;
            src.pBits[static_cast<size_t>(y) * r.cx + x] = (a << 24) | (rr << 16) | (gg << 8) | bb;
        }
    }
    // The background has to be on the target before the blend, since partly transparent pixels mix
    // with whatever is already there.
    if (!r.bTransparent) {
        const RECT rc{r.x, r.y, r.x + r.cx, r.y + r.cy};
        HBRUSH hbr = ::CreateSolidBrush(lumora::imagelist::ColorRefFromPixel(r.dwBk));
        ::FillRect(r.hDC, &rc, hbr);
        ::DeleteObject(hbr);
    }
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(r.hDC, r.x, r.y, r.cx, r.cy, src.hDC, 0, 0, r.cx, r.cy, bf);
}

// Draws by the cell's mask bytes, so a pixel is either kept or clear. It also produces the mask
// picture for cells with alpha.
void DrawMasked(const DrawRequest& r)
{
    TempDib image(r.hDC, r.cx, r.cy);
    TempDib mask(r.hDC, r.cx, r.cy);
    if (!image.IsValid() || !mask.IsValid())
        return;
    for (int y = 0; y < r.cy; ++y) {
        for (int x = 0; x < r.cx; ++x) {
            const size_t nSrc = static_cast<size_t>(y + r.ySrc) * r.pList->cx + x + r.xSrc;
            const size_t nDst = static_cast<size_t>(y) * r.cx + x;
            const bool bClear = r.pCell->arrTransparent[nSrc] != 0;
            DWORD px = r.pCell->arrPixels[nSrc] & 0xFFFFFF;
            if (r.nBlend && !bClear)
                px = Blend(px, r.dwFg, r.nBlend) & 0xFFFFFF;
            // The mask picture replaces any blended colour, white where clear and black where
            // opaque. Otherwise a clear pixel turns black for the OR pass, or takes the background
            // colour when the rectangle is copied whole.
            if (r.bMaskOnly)
                px = bClear ? 0xFFFFFF : 0;
            else if (bClear)
                px = r.bTransparent ? 0 : r.dwBk;
            image.pBits[nDst] = px;
            mask.pBits[nDst] = bClear && r.bTransparent ? 0xFFFFFF : 0;
        }
    }
    // A mask picture is copied whole even if transparency was asked for, so its white areas reach
    // the target too.
    if (!r.bTransparent || r.bMaskOnly) {
        ::BitBlt(r.hDC, r.x, r.y, r.cx, r.cy, image.hDC, 0, 0, SRCCOPY);
        return;
    }
    // The classic two passes: the mask keeps the background where the image is clear, the
    // image (black where clear) is OR-ed on top.
    ::BitBlt(r.hDC, r.x, r.y, r.cx, r.cy, mask.hDC, 0, 0, SRCAND);
    ::BitBlt(r.hDC, r.x, r.y, r.cx, r.cy, image.hDC, 0, 0, SRCPAINT);
}

} // namespace
} // namespace lumora::imagelist

// Turns the caller's parameters into a clipped DrawRequest, picks the drawing function and then
// adds the overlay. A missing list or target or a bad index gives FALSE, while a request clipped
// to nothing counts as success.
BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* p)
{
    if (!p || !p->himl || !p->hdcDst || p->i < 0 || p->i >= ImageList_GetImageCount(p->himl))
        return FALSE;
    const HIMAGELIST__& list = *p->himl;
    lumora::imagelist::DrawRequest r{};
    r.pList = &list;
    r.pCell = &list.arrImages[static_cast<size_t>(p->i)];
    r.hDC = p->hdcDst;
    r.x = p->x;
    r.y = p->y;
    // A size of 0 or less means the full image, and the size is then cut to what lies right of and
    // below the source offset. With 16-pixel images, xBitmap 4 and cx 0 give min(16, 16 - 4) = 12
    // columns.
    r.xSrc = std::clamp(p->xBitmap, 0, list.cx);
    r.ySrc = std::clamp(p->yBitmap, 0, list.cy);
    r.cx = std::min(p->cx > 0 ? p->cx : list.cx, list.cx - r.xSrc);
    r.cy = std::min(p->cy > 0 ? p->cy : list.cy, list.cy - r.ySrc);
    if (r.cx <= 0 || r.cy <= 0)
        return TRUE;
    const COLORREF crBk = p->rgbBk == CLR_DEFAULT ? list.crBk : p->rgbBk;
    // Images with alpha are see-through by their alpha; others only through a mask.
    const bool bSeeThrough = (list.flags & ILC_MASK) || r.pCell->bAlpha;
    // A background of CLR_NONE makes a see-through image transparent even without ILD_TRANSPARENT.
    // A list with no mask and a cell with no alpha is drawn opaque whatever the style says.
    r.bTransparent = bSeeThrough && ((p->fStyle & ILD_TRANSPARENT) || crBk == CLR_NONE);
    r.dwBk = PixelFromColorRef(crBk == CLR_NONE ? 0 : crBk);
    r.bMaskOnly = (p->fStyle & ILD_MASK) != 0;
    // When both blend bits are set, 50 percent wins.
    if (p->fStyle & (ILD_BLEND50 | ILD_BLEND25)) {
        r.nBlend = (p->fStyle & ILD_BLEND50) ? 50 : 25;
        const COLORREF crFg = (p->rgbFg == CLR_DEFAULT || p->rgbFg == CLR_NONE) ? ::GetSysColor(COLOR_HIGHLIGHT) : p->rgbFg;
        r.dwFg = PixelFromColorRef(crFg);
    }
    // The mask style goes to DrawMasked even for alpha cells, because DrawAlpha does not look at
    // bMaskOnly.
    if (r.pCell->bAlpha && !r.bMaskOnly)
        lumora::imagelist::DrawAlpha(r);
    else
        lumora::imagelist::DrawMasked(r);
    // An overlay image is drawn over the image, transparently.
    const UINT nOverlay = (p->fStyle & ILD_OVERLAYMASK) >> 8;
    // Overlay numbers start at 1 and the array at 0, so style bits 0x200 select arrOverlays[1].
    // Number 0 means no overlay, and -1 marks an unset slot.
    if (nOverlay >= 1 && nOverlay <= 15 && list.arrOverlays[nOverlay - 1] >= 0) {
        IMAGELISTDRAWPARAMS overlay = *p;
        overlay.i = list.arrOverlays[nOverlay - 1];
        // Clearing the overlay bits stops the nested call from drawing another overlay. Blend and
        // mask bits stay, so the overlay is tinted or drawn as a mask along with its image.
        overlay.fStyle = (p->fStyle & ~ILD_OVERLAYMASK) | ILD_TRANSPARENT;
        ImageList_DrawIndirect(&overlay);
    }
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle)
{
    // Zero sizes ask for the full image, and CLR_DEFAULT stands for the list's own background and
    // the highlight colour.
    IMAGELISTDRAWPARAMS p{sizeof(IMAGELISTDRAWPARAMS), himl, i, hdcDst, x, y, 0, 0, 0, 0, CLR_DEFAULT, CLR_DEFAULT,
                          fStyle, SRCCOPY};
    return ImageList_DrawIndirect(&p);
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle)
{
    IMAGELISTDRAWPARAMS p{sizeof(IMAGELISTDRAWPARAMS), himl, i, hdcDst, x, y, dx, dy, 0, 0, rgbBk, rgbFg, fStyle, SRCCOPY};
    return ImageList_DrawIndirect(&p);
}

// ---- Drag image ------------------------------------------------------------------------------------

namespace lumora::imagelist {
namespace {

// The single drag in progress; himl is null when there is none. hbmSaved is made on the first show
// and reused until the drag ends.
struct DragState {
    HIMAGELIST himl = nullptr;  // owned copy of the dragged image
    POINT ptHotSpot{0, 0};
    HWND hWnd = nullptr;
    POINT ptImage{0, 0};  // window coordinates of the image's top-left
    bool bShown = false;
    HBITMAP hbmSaved = nullptr;  // what the image covers
};

// Created on first use and kept until the process ends.
DragState& Drag()
{
    static auto* p = new DragState;
    return *p;
}

// Puts the saved pixels back at ptImage in hWnd, so it must run before either field changes.
// Otherwise the old image would stay on screen and the pixels would land in the wrong place.
void HideDragImage()
{
    DragState& d = Drag();
    if (!d.bShown || !d.himl)
        return;
    d.bShown = false;
    if (!::IsWindow(d.hWnd) || !d.hbmSaved)
        return;
    HDC hDC = ::GetWindowDC(d.hWnd);
    HDC hMem = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOld = ::SelectObject(hMem, d.hbmSaved);
    ::BitBlt(hDC, d.ptImage.x, d.ptImage.y, d.himl->cx, d.himl->cy, hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::ReleaseDC(d.hWnd, hDC);
}

// Saves what lies under the image and then draws it. Drawing first would put the image itself into
// the saved pixels, and hiding could no longer remove it.
void ShowDragImage()
{
    DragState& d = Drag();
    if (d.bShown || !d.himl || !::IsWindow(d.hWnd))
        return;
    HDC hDC = ::GetWindowDC(d.hWnd);
    if (!d.hbmSaved)
        d.hbmSaved = ::CreateCompatibleBitmap(hDC, d.himl->cx, d.himl->cy);
    HDC hMem = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOld = ::SelectObject(hMem, d.hbmSaved);
    ::BitBlt(hMem, 0, 0, d.himl->cx, d.himl->cy, hDC, d.ptImage.x, d.ptImage.y, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ImageList_Draw(d.himl, 0, hDC, d.ptImage.x, d.ptImage.y, ILD_TRANSPARENT);
    ::ReleaseDC(d.hWnd, hDC);
    d.bShown = true;
}

} // namespace
} // namespace lumora::imagelist

// Ends any earlier drag and keeps a copy of the one cell, so later changes to the source list do
// not affect the drag. Nothing appears until ImageList_DragEnter supplies a window.
BOOL ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int dxHotspot, int dyHotspot)
{
    if (!himlTrack || iTrack < 0 || iTrack >= ImageList_GetImageCount(himlTrack))
        return FALSE;
    ImageList_EndDrag();
    auto& d = lumora::imagelist::Drag();
    d.himl = ImageList_Create(himlTrack->cx, himlTrack->cy, himlTrack->flags | ILC_MASK, 1, 1);
    d.himl->arrImages.push_back(himlTrack->arrImages[static_cast<size_t>(iTrack)]);
    d.ptHotSpot = POINT{dxHotspot, dyHotspot};
    return TRUE;
}

void ImageList_EndDrag()
{
    auto& d = lumora::imagelist::Drag();
    // Hiding comes first because it needs the list's size and the saved bitmap, which are released
    // next.
    lumora::imagelist::HideDragImage();
    ImageList_Destroy(d.himl);
    if (d.hbmSaved)
        ::DeleteObject(d.hbmSaved);
    d = lumora::imagelist::DragState{};
}

BOOL ImageList_DragEnter(HWND hwndLock, int x, int y)
{
    auto& d = lumora::imagelist::Drag();
    if (!d.himl)
        return FALSE;
    // The image is removed from the previous window before hWnd and ptImage are overwritten. A
    // point of (50, 40) with hot spot (8, 8) then puts the top-left at (42, 32).
    lumora::imagelist::HideDragImage();
    d.hWnd = hwndLock ? hwndLock : ::GetDesktopWindow();
    d.ptImage = POINT{x - d.ptHotSpot.x, y - d.ptHotSpot.y};
    lumora::imagelist::ShowDragImage();
    return TRUE;
}

// Hides the image whatever window is passed. The drag goes on, and a later enter or show brings
// the image back.
BOOL ImageList_DragLeave(HWND)
{
    lumora::imagelist::HideDragImage();
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y)
{
    auto& d = lumora::imagelist::Drag();
    if (!d.himl)
        return FALSE;
    // Remembered because hiding clears the flag. A hidden image keeps following the position
    // without being drawn.
    const bool bWasShown = d.bShown;
    lumora::imagelist::HideDragImage();
    d.ptImage = POINT{x - d.ptHotSpot.x, y - d.ptHotSpot.y};
    if (bWasShown)
        lumora::imagelist::ShowDragImage();
    return TRUE;
}

// Hide the image before repainting the window beneath it and show it afterwards; otherwise the
// next hide restores pixels saved before the repaint.
BOOL ImageList_DragShowNolock(BOOL fShow)
{
    if (fShow)
        lumora::imagelist::ShowDragImage();
    else
        lumora::imagelist::HideDragImage();
    return TRUE;
}

// The result tells whether a drag is running, and each output pointer may be null.
BOOL LumoraImageListGetDragState(HWND* phWnd, POINT* pptImage, BOOL* pbShown)
{
    const auto& d = lumora::imagelist::Drag();
    if (phWnd)
        *phWnd = d.hWnd;
    if (pptImage)
        *pptImage = d.ptImage;
    if (pbShown)
        *pbShown = d.bShown;
    return d.himl != nullptr;
}

BOOL CImageList::DragEnter(CWnd* pWndLock, CPoint point) { return ImageList_DragEnter(CWnd::SafeHwnd(pWndLock), point.x, point.y); }

BOOL CImageList::DragLeave(CWnd* pWndLock) { return ImageList_DragLeave(CWnd::SafeHwnd(pWndLock)); }
