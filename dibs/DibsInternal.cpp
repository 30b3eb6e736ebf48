/*
 * Builds the records, format blocks and colour values that the rest of the library works with. A
 * format block starts in AllocInfo or CopyBlockResized, is size-checked by CreateFromBlock and
 * then belongs to the record made from it, next to the bitmap and its pixel pointer. SurfaceOf
 * turns such a record into a borrowed view, which stays good just as long as the record does.
 * Colour lookups read the block through the same count and mask rules, and the two device-context
 * guards release what they made when they leave scope.
 */
#include "dibs/DibsInternal.h"

#include <cstdlib>
#include <cstring>

#include "dibs/DibsExports.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelBuffer.h"

namespace dibs {

DibSection* AllocRecord()
{
    auto* pDib = static_cast<DibSection*>(std::calloc(1, sizeof(DibSection)));
    if (pDib)
        pDib->flags = kDibsFlagsNew;
    return pDib;
}

void FreeRecord(DibSection* pDib)
{
    std::free(pDib);
}

BITMAPINFO* AllocInfo()
{
    auto* pInfo = static_cast<BITMAPINFO*>(std::calloc(1, kDibsInfoBlockSize));
    if (pInfo)
        pInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    return pInfo;
}

void FreeInfo(BITMAPINFO* pInfo)
{
    std::free(pInfo);
}

std::int64_t RowStride(int nBitCount, int nWidth)
{
    if (nBitCount <= 0 || nWidth <= 0)
        return -1;
    // Rows are padded to whole 32-bit units: 24 bits at width 5 is 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes. The 64-bit product keeps large widths from wrapping before the range
    // test.
    const std::int64_t nStride = ((std::int64_t(nBitCount) * nWidth + 31) / 32) * 4;
    return nStride > INT32_MAX ? -1 : nStride;
}

bool IsPixelFormat(const BITMAPINFOHEADER& h)
{
    return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
}

bool IsKnownDepth(int nBitCount)
{
    switch (nBitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: return true;
    default: return false;
    }
}

void EffectiveMasks(const BITMAPINFOHEADER& h, DWORD masks[3])
{
    if (h.biCompression == BI_BITFIELDS) {
        // For bit fields the three masks sit directly behind the 40-byte header, where the colour
        // table would otherwise begin, so the header passed in must be part of a whole block and
        // not a lone copy.
        std::memcpy(masks, reinterpret_cast<const BYTE*>(&h) + sizeof(BITMAPINFOHEADER), 3 * sizeof(DWORD));
        return;
    }
    if (h.biBitCount == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
        return;
    }
    masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
}

DWORD DefaultColorCount(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount > 8)
        return 0;
    const unsigned nDepth = unsigned(h.biPlanes) * h.biBitCount;
    // A shift by 32 or more is undefined for a DWORD. With 4 planes of 8 bits the depth is 32 and
    // the largest count is returned; one plane of 8 bits gives 256.
    return nDepth >= 32 ? 0xFFFFFFFFu : DWORD(1) << nDepth;
}

bool SurfaceOf(const DibSection* pDib, Surface& s)
{
    if (!pDib || !pDib->bits || !pDib->info)
        return false;
    const BITMAPINFOHEADER& h = pDib->info->bmiHeader;
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight <= 0 || h.biPlanes != 1)
        return false;
    const std::int64_t nStride = RowStride(h.biBitCount, h.biWidth);
    // The stride and height each fit 31 bits, so their product cannot overflow 64 bits. The view
    // is filled in after the last test, so a refused record leaves s as it was.
    if (nStride <= 0 || nStride * h.biHeight > std::int64_t(CPixelBuffer::kMaxImageBytes))
        return false;
    s.pBits = pDib->bits;
    s.nWidth = h.biWidth;
    s.nHeight = h.biHeight;
    s.nBitCount = h.biBitCount;
    s.nStride = std::ptrdiff_t(nStride);
    s.pInfo = pDib->info;
    return true;
}

bool PixelSurfaceOf(const DibSection* pDib, Surface& s)
{
    return SurfaceOf(pDib, s) && IsPixelFormat(s.Header()) && IsKnownDepth(s.nBitCount);
}

RGBQUAD ColorEntry(const BITMAPINFO* pInfo, DWORD i)
{
    const BITMAPINFOHEADER& h = pInfo->bmiHeader;
    DWORD nCount = h.biClrUsed ? h.biClrUsed : DefaultColorCount(h);
    const DWORD nMasks = h.biCompression == BI_BITFIELDS ? 3 : 0;
    // Room is counted in 4-byte entries: (1076 - 40) / 4 = 259, less 3 when masks come first,
    // which leaves 256. This bound keeps a large biClrUsed from reading past the block.
    const DWORD nRoom = (kDibsInfoBlockSize - sizeof(BITMAPINFOHEADER)) / sizeof(RGBQUAD) - nMasks;
    if (nCount > nRoom)
        nCount = nRoom;
    if (i >= nCount)
        return RGBQUAD{0, 0, 0, 0};
    return pInfo->bmiColors[nMasks + i];
}

DWORD NearestColorIndex(const BITMAPINFO* pInfo, COLORREF crColor)
{
    const BITMAPINFOHEADER& h = pInfo->bmiHeader;
    DWORD nCount = h.biClrUsed ? h.biClrUsed : DefaultColorCount(h);
    if (nCount == 0)
        return 0;
    if (nCount > 256)
        nCount = 256;
    BYTE buffer[sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY)] = {};
    auto* pLog = reinterpret_cast<LOGPALETTE*>(buffer);
    pLog->palVersion = 0x300;
    pLog->palNumEntries = WORD(nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        const RGBQUAD q = ColorEntry(pInfo, i);
        pLog->palPalEntry[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    HPALETTE hPalette = CreatePalette(pLog);
    if (!hPalette)
        return 0;
    // The top byte of a COLORREF can mark it as a palette index or palette-relative colour.
    // Clearing it makes the platform match by red, green and blue alone.
    const UINT nIndex = GetNearestPaletteIndex(hPalette, crColor & 0xFFFFFF);
    DeleteObject(hPalette);
    return nIndex == CLR_INVALID ? 0 : nIndex;
}

namespace dsinternal {

// A channel of 8 bits or wider cut to the width of its mask.
DWORD ChannelToWidth(DWORD nValue, int nWidth)
{
    // Keeps the high bits: 255 at width 5 becomes 31, and 200 at width 6 becomes 50. A width above
    // 8 leaves the value unscaled, and the test also avoids a negative shift.
    return nWidth <= 8 ? nValue >> (8 - nWidth) : nValue;
}

}  // namespace dsinternal

DWORD PixelValueOf(const BITMAPINFO* pInfo, COLORREF crColor)
{
    const BITMAPINFOHEADER& h = pInfo->bmiHeader;
    const DWORD r = GetRValue(crColor), g = GetGValue(crColor), b = GetBValue(crColor);
    if (h.biBitCount <= 8)
        return NearestColorIndex(pInfo, crColor);
    // A COLORREF holds red in its low byte while these pixels hold blue there, so the ends are
    // swapped: 0x0000FF becomes 0xFF0000.
    if (h.biBitCount == 24 || (h.biBitCount == 32 && h.biCompression != BI_BITFIELDS))
        return (r << 16) | (g << 8) | b;
    if (h.biBitCount == 16 && h.biCompression != BI_BITFIELDS)
        return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    DWORD masks[3];
    EffectiveMasks(h, masks);
    const int wr = BmCountBits(masks[0]), wg = BmCountBits(masks[1]), wb = BmCountBits(masks[2]);
    // The channels go next to each other from bit 0 up; the masks' own places are not read.
    const std::uint64_t v = std::uint64_t(dsinternal::ChannelToWidth(b, wb)) | (std::uint64_t(dsinternal::ChannelToWidth(g, wg)) << wb) |
                            (std::uint64_t(dsinternal::ChannelToWidth(r, wr)) << (wb + wg));
    return DWORD(v);
}

CRefDC::CRefDC(HDC hDC) : m_hDC(hDC)
{
    // A context passed in stays the caller's and is not deleted here; a null one is replaced by a
    // screen context that the destructor deletes.
    if (!m_hDC) {
        m_hDC = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
        m_bOwned = true;
    }
}

CRefDC::~CRefDC()
{
    if (m_bOwned && m_hDC)
        DeleteDC(m_hDC);
}

CMemoryDC::CMemoryDC(HDC hRefDC, HBITMAP hBitmap)
{
    m_hDC = CreateCompatibleDC(hRefDC);
    if (m_hDC && hBitmap)
        m_hOld = SelectObject(m_hDC, hBitmap);
}

CMemoryDC::~CMemoryDC()
{
    if (!m_hDC)
        return;
    // The first object goes back before the context is deleted, which frees the bitmap to be
    // selected elsewhere or deleted.
    if (m_hOld)
        SelectObject(m_hDC, m_hOld);
    DeleteDC(m_hDC);
}

DibSection* CreateFromBlock(BITMAPINFO* pBlock, HDC hRefDC)
{
    // The block is taken over on entry. Each failure path below frees it, so the caller must not
    // touch pBlock after a null result.
    BITMAPINFOHEADER& h = pBlock->bmiHeader;
    const std::int64_t nStride = RowStride(int(h.biPlanes) * h.biBitCount, h.biWidth);
    // Width x height x depth is checked before anything is allocated.
    if (nStride <= 0 || h.biHeight <= 0 || nStride * h.biHeight > std::int64_t(CPixelBuffer::kMaxImageBytes)) {
        FreeInfo(pBlock);
        return nullptr;
    }
    h.biSizeImage = DsImageBitsSize(&h);
    DibSection* pDib = AllocRecord();
    if (!pDib) {
        FreeInfo(pBlock);
        return nullptr;
    }
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(hRefDC, pBlock, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hBitmap || !pBits) {
        if (hBitmap)
            DeleteObject(hBitmap);
        FreeInfo(pBlock);
        FreeRecord(pDib);
        return nullptr;
    }
    pDib->bitmap = hBitmap;
    pDib->info = pBlock;
    // The pixel memory belongs to the section: deleting the bitmap ends it, and bits must not be
    // freed on its own.
    pDib->bits = static_cast<BYTE*>(pBits);
    return pDib;
}

BITMAPINFO* CopyBlockResized(const BITMAPINFO* pModel, int nWidth, int nHeight)
{
    BITMAPINFO* pBlock = AllocInfo();
    if (!pBlock)
        return nullptr;
    DWORD nBytes = sizeof(BITMAPINFOHEADER) + DsColorTableSize(&pModel->bmiHeader);
    if (nBytes > DWORD(kDibsInfoBlockSize))
        nBytes = kDibsInfoBlockSize;
    std::memcpy(pBlock, pModel, nBytes);
    BITMAPINFOHEADER& h = pBlock->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = nWidth;
    h.biHeight = nHeight;
    // A colour count the block cannot hold, or the depth cannot index, is cut to what can be.
    const DWORD nMasks = h.biCompression == BI_BITFIELDS ? 3 : 0;
    DWORD nRoom = (kDibsInfoBlockSize - sizeof(BITMAPINFOHEADER)) / sizeof(RGBQUAD) - nMasks;
    if (h.biBitCount <= 8 && DefaultColorCount(h) < nRoom)
        nRoom = DefaultColorCount(h);
    if (h.biClrUsed > nRoom)
        h.biClrUsed = nRoom;
    // The model's image size was for its old dimensions, so it is worked out again once the new
    // width and height are in place.
    h.biSizeImage = DsImageBitsSize(&h);
    return pBlock;
}

}  // namespace dibs
