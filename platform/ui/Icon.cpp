/*
 * Converts between GDI bitmaps and the pixel picture kept behind an icon or cursor handle.
 * Creation reads the caller's bitmaps into a CIconPicture, wraps it in a CIconData and trades that
 * for a handle; a query goes the other way and builds new bitmaps from the stored picture; a copy
 * puts the same picture and hot spot behind a second handle. In memory a mask takes one byte per
 * pixel, and it is packed into bits only when a bitmap is made from it.
 */
#include "platform/ui/Icon.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/IconData.h"

namespace lumora::icon {
namespace {

// The pixels of a bitmap as 0xAARRGGBB, rows top-down; bThirtyTwo when they came straight from a
// 32-bit DIB section, whose alpha channel survives. Any other bitmap gives its colour alone.
bool ReadIconBitmap(HBITMAP hBitmap, int& nWidth, int& nHeight, std::vector<DWORD>& arrPixels, bool& bThirtyTwo)
{
    const gdi::Bitmap32Read read = gdi::ReadBitmap32(hBitmap, nWidth, nHeight, arrPixels);
    bThirtyTwo = read == gdi::Bitmap32Read::Direct;
    // Direct and failed reads both leave here, with true and false; only converted pixels go on to
    // have their top byte cleared.
    if (read != gdi::Bitmap32Read::Converted)
        return read == gdi::Bitmap32Read::Direct;
    // Only the colour counts: the spare byte of a converted bitmap is not alpha.
    for (DWORD& px : arrPixels)
        px &= 0xFFFFFF;
    return true;
}

// A picture from a colour bitmap and a mask of at least its size.
bool ColourPicture(HBITMAP hbmColor, HBITMAP hbmMask, CIconPicture& picture)
{
    int nWidth = 0, nHeight = 0, nMaskWidth = 0, nMaskHeight = 0;
    bool bThirtyTwo = false, bMaskThirtyTwo = false;
    std::vector<DWORD> arrColor, arrMask;
    // A mask larger than the colour bitmap is accepted, and only its top left part is used.
    if (!ReadIconBitmap(hbmColor, nWidth, nHeight, arrColor, bThirtyTwo) ||
        !ReadIconBitmap(hbmMask, nMaskWidth, nMaskHeight, arrMask, bMaskThirtyTwo) || nMaskWidth < nWidth ||
        nMaskHeight < nHeight)
        return false;
    picture.nWidth = nWidth;
    picture.nHeight = nHeight;
    // A 32-bit bitmap whose alpha bytes are all 0 counts as having no alpha; blended, it would be
    // wholly transparent. It is drawn by its mask instead.
    picture.bAlpha = bThirtyTwo && std::any_of(arrColor.begin(), arrColor.end(), [](DWORD px) { return (px >> 24) != 0; });
    picture.arrColor.resize(arrColor.size());
    picture.arrMask.resize(arrColor.size());
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            // Colour and mask are indexed by their own widths: with 16 and 32 pixels a row, the
            // pixel at x 3, y 2 is entry 35 of the colour but 67 of the mask.
            const size_t i = size_t(y) * nWidth + x;
            picture.arrColor[i] = picture.bAlpha ? arrColor[i] : (arrColor[i] & 0xFFFFFF);
            picture.arrMask[i] = (arrMask[size_t(y) * nMaskWidth + x] & 0xFFFFFF) != 0 ? 1 : 0;
        }
    return true;
}

// A picture from a mask alone: the AND half on top, the XOR half (black or white) below.
bool MonochromePicture(HBITMAP hbmMask, CIconPicture& picture)
{
    int nWidth = 0, nHeight = 0;
    bool bThirtyTwo = false;
    std::vector<DWORD> arrMask;
    // One row cannot be split into two halves, so the height must be at least 2.
    if (!ReadIconBitmap(hbmMask, nWidth, nHeight, arrMask, bThirtyTwo) || nHeight < 2)
        return false;
    picture.nWidth = nWidth;
    // A 32 by 64 mask becomes a 32 by 32 picture. An odd height rounds down, and the last row is
    // not read.
    picture.nHeight = nHeight / 2;
    picture.bMonochrome = true;
    const size_t nCount = size_t(nWidth) * size_t(picture.nHeight);
    picture.arrColor.resize(nCount);
    picture.arrMask.resize(nCount);
    // Rows run top-down at one width, so the XOR pixel lies exactly nCount entries after its AND
    // pixel: for 32 by 32, entry 0 pairs with entry 1024.
    for (size_t i = 0; i < nCount; ++i) {
        picture.arrMask[i] = (arrMask[i] & 0xFFFFFF) != 0 ? 1 : 0;
        picture.arrColor[i] = (arrMask[nCount + i] & 0xFFFFFF) != 0 ? 0xFFFFFF : 0;
    }
    return true;
}

// A monochrome bitmap of the bits (1 where set), rows word-aligned as device bitmaps are.
HBITMAP MakeMonochromeBitmap(int nWidth, int nHeight, const std::vector<BYTE>& arrBits)
{
    // Rounds the row up to whole 16-bit words, as CreateBitmap expects: 17 pixels take 4 bytes,
    // not 3.
    const size_t nStride = ((size_t(nWidth) + 15) / 16) * 2;
    std::vector<BYTE> arrRows(nStride * size_t(nHeight), 0);
    // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in the row's second
    // byte.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if (arrBits[size_t(y) * nWidth + x])
                arrRows[size_t(y) * nStride + size_t(x) / 8] |= BYTE(0x80 >> (x % 8));
    return ::CreateBitmap(nWidth, nHeight, 1, 1, arrRows.data());
}

HBITMAP MakeColourBitmap(const CIconPicture& picture)
{
    DWORD* pOut = nullptr;
    HBITMAP hbm = gdi::CreateDib32(picture.nWidth, picture.nHeight, &pOut);
    if (!hbm)
        return nullptr;
    // The loop trusts arrColor to hold exactly nWidth * nHeight entries, the size of the DIB;
    // GetIconInfo checks IsValid before it calls.
    for (size_t i = 0; i < picture.arrColor.size(); ++i)
        pOut[i] = picture.bAlpha ? picture.arrColor[i] : (picture.arrColor[i] & 0xFFFFFF);
    return hbm;
}

} // namespace
} // namespace lumora::icon

HICON CreateIconIndirect(PICONINFO piconinfo)
{
    namespace ico = lumora::icon;
    // The mask is required even with a colour bitmap; without a colour bitmap it supplies the
    // whole picture.
    if (!piconinfo || !piconinfo->hbmMask)
        return nullptr;
    ico::CIconPicture picture;
    const bool bMade = piconinfo->hbmColor ? ico::ColourPicture(piconinfo->hbmColor, piconinfo->hbmMask, picture)
                                           : ico::MonochromePicture(piconinfo->hbmMask, picture);
    if (!bMade || !picture.IsValid())
        return nullptr;
    auto pData = std::make_unique<ico::CIconData>();
    pData->m_info.bIcon = piconinfo->fIcon;
    pData->SetPicture(std::move(picture));
    // The size is read from m_picture because the local picture has been moved from. An icon
    // ignores the caller's hot spot and takes its centre, (16, 16) for 32 by 32; a cursor keeps
    // the one given.
    pData->m_info.ptHotSpot = piconinfo->fIcon ? POINT{pData->m_picture.nWidth / 2, pData->m_picture.nHeight / 2}
                                               : POINT{LONG(piconinfo->xHotspot), LONG(piconinfo->yHotspot)};
    return ico::AddHandle(std::move(pData));
}

BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo)
{
    namespace ico = lumora::icon;
    ico::CIconData* pData = ico::FromHandle(hIcon);
    if (!pData || !piconinfo || !pData->m_picture.IsValid())
        return FALSE;
    const ico::CIconPicture& picture = pData->m_picture;
    // These fields are filled before the bitmaps are made, so they are set even when a bitmap then
    // fails and the result is FALSE.
    piconinfo->fIcon = pData->m_info.bIcon;
    piconinfo->xHotspot = DWORD(pData->m_info.ptHotSpot.x);
    piconinfo->yHotspot = DWORD(pData->m_info.ptHotSpot.y);
    if (picture.bMonochrome) {
        // The XOR half goes below the AND half, as it came.
        std::vector<BYTE> arrBits = picture.arrMask;
        for (DWORD c : picture.arrColor)
            arrBits.push_back((c & 0xFFFFFF) != 0 ? 1 : 0);
        // arrBits now holds both halves, 2048 entries for a 32 by 32 picture, hence the doubled
        // height. CreateIconIndirect takes this layout back.
        piconinfo->hbmMask = ico::MakeMonochromeBitmap(picture.nWidth, picture.nHeight * 2, arrBits);
        piconinfo->hbmColor = nullptr;
        return piconinfo->hbmMask != nullptr;
    }
    piconinfo->hbmMask = ico::MakeMonochromeBitmap(picture.nWidth, picture.nHeight, picture.arrMask);
    piconinfo->hbmColor = ico::MakeColourBitmap(picture);
    // Both bitmaps or none: the one that was made is deleted and both fields are cleared, so after
    // a failure the caller has nothing to free.
    if (!piconinfo->hbmMask || !piconinfo->hbmColor) {
        if (piconinfo->hbmMask)
            ::DeleteObject(piconinfo->hbmMask);
        if (piconinfo->hbmColor)
            ::DeleteObject(piconinfo->hbmColor);
        piconinfo->hbmMask = piconinfo->hbmColor = nullptr;
        return FALSE;
    }
    return TRUE;
}

HICON CopyIcon(HICON hIcon)
{
    namespace ico = lumora::icon;
    ico::CIconData* pData = ico::FromHandle(hIcon);
    if (!pData)
        return nullptr;
    // Only the info and the picture are carried over. The sharing flag and module keep their
    // defaults, so a copy of a shared icon is not itself marked shared, and it builds its own
    // drawing bitmaps.
    auto pCopy = std::make_unique<ico::CIconData>();
    pCopy->m_info = pData->m_info;
    pCopy->SetPicture(pData->m_picture);
    return ico::AddHandle(std::move(pCopy));
}
