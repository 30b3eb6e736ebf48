/*
 * Keeps image lists as plain pixel cells in memory and offers them through handle functions and
 * the CImageList class. Both ways of adding, and Replace, end in AddCells, which cuts a bitmap
 * into cells and settles transparency once, so later readers need only the stored cells.
 * CImageList holds a handle and passes calls on to the handle functions. Wrappers made by
 * FromHandle live in a shared vector and do not own their list; ImageList_Destroy removes them
 * together with it.
 */
#include "platform/ui/ImageList.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/ImageListData.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

using lumora::imagelist::ImageCell;
using lumora::imagelist::PixelFromColorRef;

namespace lumora::imagelist {

// The image list's readers and pictures use the drawing layer's 32-bit DIB helpers.
bool ReadBitmap32(HBITMAP hBitmap, int& nWidth, int& nHeight, std::vector<DWORD>& arrPixels)
{
    // Every result other than Failed counts as a successful read.
    return gdi::ReadBitmap32(hBitmap, nWidth, nHeight, arrPixels) != gdi::Bitmap32Read::Failed;
}

HBITMAP CreateDib32(int nWidth, int nHeight, DWORD** ppBits) { return gdi::CreateDib32(nWidth, nHeight, ppBits); }

std::vector<std::unique_ptr<CImageList>>& TemporaryWrappers()
{
    // Allocated once and never freed, so the vector stays usable while other statics are being
    // destroyed.
    static auto* pWrappers = new std::vector<std::unique_ptr<CImageList>>;
    return *pWrappers;
}

namespace {

// Cuts a picture into cells of the list's size; the mask comes from a mask picture (non-black
// is transparent) or from a colour, or there is none.
int AddCells(HIMAGELIST__& list, HBITMAP hbmImage, HBITMAP hbmMask, const COLORREF* pcrMask, int nAt)
{
    // A negative nAt appends all cells, any other value overwrites that one image. Returns the
    // index of the first cell written, or -1 if the picture cannot be read.
    int nWidth = 0;
    int nHeight = 0;
    std::vector<DWORD> arrImage;
    if (!ReadBitmap32(hbmImage, nWidth, nHeight, arrImage))
        return -1;
    std::vector<DWORD> arrMask;
    int nMaskWidth = 0;
    int nMaskHeight = 0;
    // A mask that cannot be read is treated as no mask; the image is still added.
    const bool bMaskBitmap = hbmMask && ReadBitmap32(hbmMask, nMaskWidth, nMaskHeight, arrMask);
    // Columns that do not fill a cell are dropped: a width of 100 with cells of 16 gives 6 cells
    // and leaves 4 columns. A picture narrower than one cell still gives one.
    const int nCells = std::max(1, nWidth / list.cx);
    // The mask 0xFE removes the ILC_MASK bit, so that a 32-bit list is recognised with or without
    // it.
    const bool bKeepAlpha = (list.flags & 0xFE) == ILC_COLOR32;
    const DWORD dwMaskPixel = pcrMask ? PixelFromColorRef(*pcrMask) : 0;
    const int nFirst = nAt < 0 ? static_cast<int>(list.arrImages.size()) : nAt;
    for (int n = 0; n < nCells; ++n) {
        ImageCell cell;
        // Cells start black and not transparent, and whatever the picture does not reach stays
        // that way.
        cell.arrPixels.assign(static_cast<size_t>(list.cx) * list.cy, 0);
        cell.arrTransparent.assign(static_cast<size_t>(list.cx) * list.cy, 0);
        bool bAnyAlpha = false;
        for (int y = 0; y < list.cy && y < nHeight; ++y) {
            for (int x = 0; x < list.cx; ++x) {
                const int xs = n * list.cx + x;
                if (xs >= nWidth)
                    break;
                DWORD px = arrImage[static_cast<size_t>(y) * nWidth + xs];
                bool bTransparent = false;
                if (bMaskBitmap && xs < nMaskWidth && y < nMaskHeight)
                    bTransparent = (arrMask[static_cast<size_t>(y) * nMaskWidth + xs] & 0xFFFFFF) != 0;
                else if (pcrMask)
                    bTransparent = (px & 0xFFFFFF) == dwMaskPixel;
                // A list with neither a mask nor 32-bit colour cannot hold transparency, so the
                // mask result is discarded and the pixel keeps its colour.
                if (!(list.flags & ILC_MASK) && !bKeepAlpha)
                    bTransparent = false;
                // Taken before a masked pixel is cleared, so its alpha still counts for the cell.
                bAnyAlpha |= (px >> 24) != 0;
                // A masked pixel is stored black, so that OR-ing the image onto the AND-ed mask works.
                if (bTransparent)
                    px = 0;
                const size_t i = static_cast<size_t>(y) * list.cx + x;
                cell.arrPixels[i] = bKeepAlpha ? px : (px & 0xFFFFFF);
                cell.arrTransparent[i] = bTransparent ? 1 : 0;
            }
        }
        // A 32-bit picture whose alpha bytes are all 0 is marked as having no alpha; otherwise it
        // would count as wholly transparent.
        cell.bAlpha = bKeepAlpha && bAnyAlpha;
        if (nAt >= 0) {
            if (nAt + n >= static_cast<int>(list.arrImages.size()))
                break;
            list.arrImages[static_cast<size_t>(nAt + n)] = std::move(cell);
            break;  // Replace takes the first cell only
        }
        list.arrImages.push_back(std::move(cell));
    }
    return nFirst;
}

} // namespace
} // namespace lumora::imagelist

// ---- Handle functions ------------------------------------------------------------------------------

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow)
{
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return nullptr;
    auto* p = new HIMAGELIST__;
    p->cx = cx;
    p->cy = cy;
    p->flags = flags;
    p->nGrow = std::max(1, cGrow);
    // Only reserves room; the list starts with no images. The clamp keeps a negative or huge hint
    // from reaching reserve.
    p->arrImages.reserve(static_cast<size_t>(std::clamp(cInitial, 0, 1024)));
    return p;
}

BOOL ImageList_Destroy(HIMAGELIST himl)
{
    if (!himl)
        return FALSE;
    auto& arrWrappers = lumora::imagelist::TemporaryWrappers();
    // Pointers handed out by FromHandle for this list are invalid from here on.
    arrWrappers.erase(std::remove_if(arrWrappers.begin(), arrWrappers.end(),
                                     [himl](const auto& p) { return p->m_hImageList == himl; }),
                      arrWrappers.end());
    delete himl;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl) { return himl ? static_cast<int>(himl->arrImages.size()) : 0; }

BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount)
{
    if (!himl || uNewCount > 65535)
        return FALSE;
    ImageCell blank;
    blank.arrPixels.assign(static_cast<size_t>(himl->cx) * himl->cy, 0);
    // Added images are black, and fully transparent if the list has a mask. Shrinking instead
    // drops images from the end.
    blank.arrTransparent.assign(static_cast<size_t>(himl->cx) * himl->cy, (himl->flags & ILC_MASK) ? 1 : 0);
    himl->arrImages.resize(uNewCount, blank);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* pcx, int* pcy)
{
    if (!himl || !pcx || !pcy)
        return FALSE;
    *pcx = himl->cx;
    *pcy = himl->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy)
{
    if (!himl || cx <= 0 || cy <= 0)
        return FALSE;
    // Changing the size drops every image.
    himl->cx = cx;
    himl->cy = cy;
    // The cells were allocated for the old size and would be indexed wrongly with the new one.
    // This happens even if the size given is the current one.
    himl->arrImages.clear();
    return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask)
{
    return himl ? lumora::imagelist::AddCells(*himl, hbmImage, hbmMask, nullptr, -1) : -1;
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask)
{
    if (!himl)
        return -1;
    // CLR_NONE means no mask colour, so no pixel becomes transparent.
    return lumora::imagelist::AddCells(*himl, hbmImage, nullptr, crMask == CLR_NONE ? nullptr : &crMask, -1);
}

BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask)
{
    // The index must be checked here, because AddCells takes a negative one as a request to
    // append.
    if (!himl || i < 0 || i >= ImageList_GetImageCount(himl))
        return FALSE;
    return lumora::imagelist::AddCells(*himl, hbmImage, hbmMask, nullptr, i) >= 0;
}

BOOL ImageList_Remove(HIMAGELIST himl, int i)
{
    if (!himl)
        return FALSE;
    // An index of -1 empties the list.
    if (i == -1) {
        himl->arrImages.clear();
        return TRUE;
    }
    if (i < 0 || i >= ImageList_GetImageCount(himl))
        return FALSE;
    // Later images move down by one, so indexes that callers hold beyond i change their meaning.
    himl->arrImages.erase(himl->arrImages.begin() + i);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk)
{
    if (!himl)
        return CLR_NONE;
    const COLORREF crOld = himl->crBk;
    himl->crBk = clrBk;
    return crOld;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl) { return himl ? himl->crBk : CLR_NONE; }

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo)
{
    // The rectangle places the images side by side in one row: image 2 of a list 16 wide spans x
    // from 32 to 48.
    if (!himl || !pImageInfo || i < 0 || i >= ImageList_GetImageCount(himl))
        return FALSE;
    // The list keeps no bitmaps of its own; callers use the rectangle.
    *pImageInfo = IMAGEINFO{nullptr, nullptr, 0, 0, RECT{i * himl->cx, 0, (i + 1) * himl->cx, himl->cy}};
    return TRUE;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST himl, int iImage, int iOverlay)
{
    // Overlay numbers run from 1 to 15 and are stored from 0. An image index of -1 is accepted
    // too, although it names no image.
    if (!himl || iOverlay < 1 || iOverlay > 15 || iImage < -1 || iImage >= ImageList_GetImageCount(himl))
        return FALSE;
    himl->arrOverlays[iOverlay - 1] = iImage;
    return TRUE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST himl)
{
    if (!himl)
        return nullptr;
    // The copy has its own cells and needs its own ImageList_Destroy; wrappers stay with the
    // original handle.
    return new HIMAGELIST__(*himl);
}

BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags)
{
    constexpr UINT kSwap = 1;
    // Works only inside one list: two different handles are refused, even if their sizes match.
    if (!himlDst || himlDst != himlSrc || iDst < 0 || iSrc < 0 || iDst >= ImageList_GetImageCount(himlDst) ||
        iSrc >= ImageList_GetImageCount(himlSrc))
        return FALSE;
    auto& arr = himlDst->arrImages;
    if (uFlags & kSwap)
        std::swap(arr[static_cast<size_t>(iDst)], arr[static_cast<size_t>(iSrc)]);
    else
        arr[static_cast<size_t>(iDst)] = arr[static_cast<size_t>(iSrc)];
    return TRUE;
}

COLORREF LumoraImageListGetPixel(HIMAGELIST himl, int i, int x, int y, BOOL* pbTransparent)
{
    if (!himl || i < 0 || i >= ImageList_GetImageCount(himl) || x < 0 || y < 0 || x >= himl->cx || y >= himl->cy)
        return CLR_INVALID;
    const ImageCell& cell = himl->arrImages[static_cast<size_t>(i)];
    const size_t n = static_cast<size_t>(y) * himl->cx + x;
    if (pbTransparent)
        *pbTransparent = cell.arrTransparent[n] != 0;
    // A masked pixel was stored black, so its colour alone cannot be told from real black;
    // pbTransparent tells them apart.
    return lumora::imagelist::ColorRefFromPixel(cell.arrPixels[n]);
}

// ---- CImageList ------------------------------------------------------------------------------------

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (!hImageList)
        return nullptr;
    // One wrapper per handle, never destroying the list; dropped when the list is destroyed.
    auto* pMap = &lumora::imagelist::TemporaryWrappers();
    for (auto& p : *pMap)
        if (p->m_hImageList == hImageList)
            return p.get();
    // Each wrapper is allocated separately, so growth of the vector moves only the owning pointers
    // and those already handed out stay valid.
    auto p = std::make_unique<CImageList>();
    p->m_hImageList = hImageList;
    p->m_bTemporary = true;
    pMap->push_back(std::move(p));
    // p is empty after the move, so the result is taken from the vector.
    return pMap->back().get();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // Attach refuses null, so a size that ImageList_Create rejects makes this FALSE as well.
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(HBITMAP hBitmap, int cx, int nGrow, COLORREF crMask)
{
    BITMAP bm{};
    // The width is checked before it divides bmWidth below.
    if (!hBitmap || !::GetObject(hBitmap, sizeof(bm), &bm) || cx <= 0)
        return FALSE;
    // A 32-bit bitmap gets a list that keeps alpha, any other a 24-bit one. The cell height is the
    // bitmap's full height, so the images must lie in one row.
    const UINT nFlags = (crMask == CLR_NONE ? 0 : ILC_MASK) | (bm.bmBitsPixel == 32 ? ILC_COLOR32 : ILC_COLOR24);
    if (!Create(cx, bm.bmHeight, nFlags, bm.bmWidth / cx, nGrow))
        return FALSE;
    return ImageList_AddMasked(m_hImageList, hBitmap, crMask) >= 0;
}

BOOL CImageList::Create(CBitmap* pBitmap, int cx, int nGrow, COLORREF crMask)
{
    return pBitmap && Create(static_cast<HBITMAP>(pBitmap->m_hObject), cx, nGrow, crMask);
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    CBitmap bitmap;
    // The local bitmap may go on return, as the list holds copies of its pixels.
    return bitmap.LoadBitmap(nBitmapID) && Create(&bitmap, cx, nGrow, crMask);
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // A list already held is not replaced; it must be detached or deleted first.
    if (!hImageList || m_hImageList)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    // The list itself stays alive, and the caller becomes responsible for it.
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    // A wrapper from FromHandle only lets go of the handle, since the list belongs to someone
    // else.
    if (!m_bTemporary)
        ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!pbmImage)
        return -1;
    // With no list attached the handle is null, and ImageList_Add answers -1.
    return ImageList_Add(m_hImageList, static_cast<HBITMAP>(pbmImage->m_hObject),
                         pbmMask ? static_cast<HBITMAP>(pbmMask->m_hObject) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return pbmImage ? ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->m_hObject), crMask) : -1;
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!pbmImage)
        return FALSE;
    // Only the first cell of the bitmap is used, however wide it is.
    return ImageList_Replace(m_hImageList, nImage, static_cast<HBITMAP>(pbmImage->m_hObject),
                             pbmMask ? static_cast<HBITMAP>(pbmMask->m_hObject) : nullptr);
}
