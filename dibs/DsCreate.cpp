// Creating, attaching, detaching and deleting records, and the format blocks that describe
// bitmaps.

#include <cstring>

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "platform/gdi/Gdi.h"

namespace dscreate {

constexpr DWORD kMasks555[3] = {0x7C00, 0x03E0, 0x001F};
constexpr DWORD kMasks888[3] = {0xFF0000, 0x00FF00, 0x0000FF};
constexpr int kSpectrumSize = 256;
constexpr int kStandardSize = 16;

// The masks share their memory with bmiColors, so a block with BI_BITFIELDS has them where its
// first three colours would be.
DWORD* MasksOf(BITMAPINFO* pBlock)
{
    return reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(pBlock) + sizeof(BITMAPINFOHEADER));
}

// The default colour table or masks of a depth.
void FillDefaultTable(BITMAPINFO* pBlock)
{
    // Depth must be set before the call. 16 and 32 bits also change the compression to
    // BI_BITFIELDS, as the masks would otherwise not be read; 24 bits needs neither table nor
    // masks.
    BITMAPINFOHEADER& h = pBlock->bmiHeader;
    switch (h.biBitCount) {
    case 1:
        pBlock->bmiColors[1] = RGBQUAD{255, 255, 255, 0};
        break;
    case 4:
        for (int i = 0; i < kStandardSize; ++i)
            pBlock->bmiColors[i] = dibs::StandardColor16(i);
        h.biClrUsed = kStandardSize;
        break;
    case 8:
        for (int i = 0; i < kSpectrumSize; ++i)
            pBlock->bmiColors[i] = dibs::SpectrumColor(i);
        h.biClrUsed = kSpectrumSize;
        break;
    case 16:
        h.biCompression = BI_BITFIELDS;
        std::memcpy(MasksOf(pBlock), kMasks555, sizeof(kMasks555));
        break;
    case 32:
        h.biCompression = BI_BITFIELDS;
        std::memcpy(MasksOf(pBlock), kMasks888, sizeof(kMasks888));
        break;
    default: break;
    }
}

// The format of a bitmap as the platform reports it: the header first, then, with the header
// in place, the colour table or masks.
bool ReadBitmapFormat(HBITMAP hBitmap, HDC hRefDC, BITMAPINFO* pBlock)
{
    // A bit count of 0 makes GetDIBits fill in the header alone. The second call finds the depth
    // set by the first and adds the table or masks.
    pBlock->bmiHeader.biBitCount = 0;
    if (!GetDIBits(hRefDC, hBitmap, 0, 0, nullptr, pBlock, DIB_RGB_COLORS))
        return false;
    return GetDIBits(hRefDC, hBitmap, 0, 0, nullptr, pBlock, DIB_RGB_COLORS) != 0;
}

// A blank section in a bitmap's own format, read from the platform.
DibSection* CreateInFormatOf(HBITMAP hBitmap, HDC hRefDC, int nWidth, int nHeight, bool bRepairMasks)
{
    BITMAPINFO* pBlock = dibs::AllocInfo();
    if (!pBlock)
        return nullptr;
    BITMAPINFOHEADER& h = pBlock->bmiHeader;
    if (!ReadBitmapFormat(hBitmap, hRefDC, pBlock) || !dibs::IsPixelFormat(h)) {
        dibs::FreeInfo(pBlock);
        return nullptr;
    }
    DWORD* pMasks = MasksOf(pBlock);
    // A red mask with nothing in its low 24 bits is unusable, so the usual 5-5-5 or 8-8-8 masks
    // replace all three. Only DsCreateRefDDB asks for this.
    if (bRepairMasks && h.biCompression == BI_BITFIELDS && (pMasks[0] & 0xFFFFFF) == 0) {
        if (h.biBitCount == 16)
            std::memcpy(pMasks, kMasks555, sizeof(kMasks555));
        else if (h.biBitCount == 32)
            std::memcpy(pMasks, kMasks888, sizeof(kMasks888));
    }
    // The size goes in after the format is read, because GetDIBits fills the header with the
    // bitmap's own width and height.
    h.biWidth = nWidth;
    h.biHeight = nHeight;
    return dibs::CreateFromBlock(pBlock, hRefDC);
}

// The depths a device bitmap is described with.
int RoundedDepth(int nDepth)
{
    // Picks the smallest listed depth that holds the given one: 2 becomes 4, 15 becomes 16, and
    // anything above 24 becomes 32.
    constexpr int kDepths[] = {1, 4, 8, 16, 24};
    for (int n : kDepths)
        if (nDepth <= n)
            return n;
    return 32;
}

BITMAPINFO* DescribeDIBSection(HBITMAP hBitmap, HDC hDC, const DIBSECTION& ds)
{
    BITMAPINFO* pBlock = dibs::AllocInfo();
    if (!pBlock)
        return nullptr;
    BITMAPINFOHEADER& h = pBlock->bmiHeader;
    // The height keeps its sign, so a top-down section is described with a negative one.
    // DsAttachToDIBSection and DescribeBottomUp depend on that.
    h = ds.dsBmih;
    h.biSize = sizeof(BITMAPINFOHEADER);
    if (h.biCompression == BI_BITFIELDS)
        std::memcpy(MasksOf(pBlock), ds.dsBitfields, sizeof(ds.dsBitfields));
    // The full table of the depth is read, 16 entries at 4 bits, whatever biClrUsed says.
    if (h.biBitCount <= 8)
        dibs::ReadColorTable(hBitmap, hDC, pBlock->bmiColors, 1 << h.biBitCount);
    return pBlock;
}

BITMAPINFO* DescribeDeviceBitmap(HBITMAP hBitmap, HDC hDC, const BITMAP& bm)
{
    BITMAPINFO* pBlock = dibs::AllocInfo();
    if (!pBlock)
        return nullptr;
    BITMAPINFOHEADER& h = pBlock->bmiHeader;
    // Planes count towards the depth: 4 planes of 1 bit are described as one plane of 4 bits.
    const int nDepth = RoundedDepth(bm.bmPlanes * bm.bmBitsPixel);
    h.biWidth = bm.bmWidth;
    h.biHeight = bm.bmHeight;
    h.biPlanes = 1;
    h.biBitCount = WORD(nDepth);
    h.biCompression = BI_RGB;
    h.biClrUsed = nDepth <= 8 ? DWORD(1) << nDepth : 0;
    // Computed from the width, height, planes, depth and compression set above, so it has to
    // follow them.
    h.biSizeImage = DsImageBitsSize(&h);
    if (nDepth <= 8)
        dibs::ReadColorTable(hBitmap, hDC, pBlock->bmiColors, 1 << nDepth);
    return pBlock;
}

}  // namespace dscreate

namespace dibs {

// Reads through a block of its own, so pColors is untouched when a call fails. The first GetDIBits
// call gets the header, the second the colours. pColors must have room for nCount entries, and the
// callers here ask for at most 256.
bool ReadColorTable(HBITMAP hBitmap, HDC hRefDC, RGBQUAD* pColors, int nCount)
{
    BITMAPINFO* pProbe = AllocInfo();
    if (!pProbe)
        return false;
    BITMAPINFOHEADER& h = pProbe->bmiHeader;
    bool bRead = GetDIBits(hRefDC, hBitmap, 0, 0, nullptr, pProbe, DIB_RGB_COLORS) != 0;
    if (bRead && h.biBitCount <= 8) {
        // The table is asked for in plain uncompressed form, whatever compression the first call
        // reported.
        h.biCompression = BI_RGB;
        bRead = GetDIBits(hRefDC, hBitmap, 0, 0, nullptr, pProbe, DIB_RGB_COLORS) != 0;
    }
    if (bRead)
        std::memcpy(pColors, pProbe->bmiColors, std::size_t(nCount) * sizeof(RGBQUAD));
    FreeInfo(pProbe);
    return bRead;
}

}  // namespace dibs

// A result of 16 or 32 bits is a BI_BITFIELDS section with default masks, although the header
// starts out as BI_RGB.
DibSection* DsCreate(int nWidth, int nHeight, WORD nBitCount)
{
    BITMAPINFO* pBlock = dibs::AllocInfo();
    if (!pBlock)
        return nullptr;
    BITMAPINFOHEADER& h = pBlock->bmiHeader;
    h.biWidth = nWidth;
    h.biHeight = nHeight;
    h.biPlanes = 1;
    h.biBitCount = nBitCount;
    h.biCompression = BI_RGB;
    dscreate::FillDefaultTable(pBlock);
    return dibs::CreateFromBlock(pBlock, nullptr);
}

DibSection* DsCreateRefDC(int nWidth, int nHeight, HDC hRefDC)
{
    dibs::CRefDC ref(hRefDC);
    // One pixel is enough, since only the format of the probe is used. It is deleted whether or
    // not the section could be made.
    HBITMAP hProbe = CreateCompatibleBitmap(ref.Get(), 1, 1);
    if (!hProbe)
        return nullptr;
    DibSection* pDib = dscreate::CreateInFormatOf(hProbe, ref.Get(), nWidth, nHeight, /*bRepairMasks=*/false);
    DeleteObject(hProbe);
    return pDib;
}

// Only the format of hBitmap is taken over, not its size or pixels.
DibSection* DsCreateRefDDB(int nWidth, int nHeight, HBITMAP hBitmap, HDC hRefDC)
{
    if (!hBitmap || GetObjectType(hBitmap) != OBJ_BITMAP)
        return nullptr;
    dibs::CRefDC ref(hRefDC);
    return dscreate::CreateInFormatOf(hBitmap, ref.Get(), nWidth, nHeight, /*bRepairMasks=*/true);
}

DibSection* DsCreateRefDIB(int nWidth, int nHeight, const BITMAPINFO* pModel, HDC hRefDC)
{
    if (!pModel)
        return nullptr;
    BITMAPINFO* pBlock = dibs::CopyBlockResized(pModel, nWidth, nHeight);
    return pBlock ? dibs::CreateFromBlock(pBlock, hRefDC) : nullptr;
}

// The record points at the section's own pixels instead of a copy, so its bits are valid only
// while hBitmap exists. On each failure after the block is made, the block is freed again.
DibSection* DsAttachToDIBSection(HBITMAP hBitmap, HDC hDC)
{
    void* pBits = BmIsDIBSection(hBitmap);
    if (!pBits)
        return nullptr;
    BITMAPINFO* pInfo = DsCreateBITMAPINFO(hBitmap, hDC);
    // The pixel loops walk rows bottom-up; a top-down section is another format to them.
    if (!pInfo || !dibs::IsPixelFormat(pInfo->bmiHeader) || pInfo->bmiHeader.biHeight <= 0) {
        dibs::FreeInfo(pInfo);
        return nullptr;
    }
    DibSection* pDib = dibs::AllocRecord();
    if (!pDib) {
        dibs::FreeInfo(pInfo);
        return nullptr;
    }
    pDib->bitmap = hBitmap;
    pDib->info = pInfo;
    pDib->bits = static_cast<BYTE*>(pBits);
    return pDib;
}

DibSection* DsDetachFromDIBSection(DibSection* pDib)
{
    // Only the handle and the pixel pointer are cleared; the format block stays with the record,
    // and the same pointer is returned.
    if (pDib) {
        pDib->bitmap = nullptr;
        pDib->bits = nullptr;
    }
    return pDib;
}

void DsDeleteDIBS(DibSection* pDib)
{
    // A record with negative flags or without a bitmap is left as it is.
    if (!pDib || pDib->flags < 0 || !pDib->bitmap)
        return;
    // Bitmap and format block have separate ownership flags, so one may be freed and the other
    // kept. The record goes last because its flags and pointers are still read here.
    if (pDib->flags & kDibsFlagOwnsBitmap)
        DeleteObject(pDib->bitmap);
    if ((pDib->flags & kDibsFlagOwnsInfo) && pDib->info)
        dibs::FreeInfo(pDib->info);
    dibs::FreeRecord(pDib);
}

BITMAPINFO* DsCreateBITMAPINFO(HBITMAP hBitmap, HDC hDC)
{
    if (!hBitmap || GetObjectType(hBitmap) != OBJ_BITMAP)
        return nullptr;
    DIBSECTION ds{};
    // The byte count tells the two kinds apart: a section fills the whole DIBSECTION, a device
    // bitmap only the BITMAP at its start. That is why ds.dsBm can be used in the second case.
    const int nBytes = GetObject(hBitmap, sizeof(DIBSECTION), &ds);
    if (nBytes == int(sizeof(DIBSECTION)))
        return dscreate::DescribeDIBSection(hBitmap, hDC, ds);
    if (nBytes == int(sizeof(BITMAP)))
        return dscreate::DescribeDeviceBitmap(hBitmap, hDC, ds.dsBm);
    return nullptr;
}

void DsDeleteBITMAPINFO(BITMAPINFO* pInfo)
{
    dibs::FreeInfo(pInfo);
}
