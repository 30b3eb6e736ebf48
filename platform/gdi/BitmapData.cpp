#include "platform/gdi/BitmapData.h"

#include "platform/gdi/PixelMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CBitmapData::~CBitmapData()
{
    m_pixels.Release();
    pixelmemory::Free(m_pBits, m_nBitsBytes);
}

bool CBitmapData::Init(int nWidth, int nHeight, int nBitCount, bool bDibSection, bool bTopDown, DWORD dwCompression,
                       const DWORD* pMasks, const RGBQUAD* pColors, int nColors)
{
    if (nWidth <= 0 || nHeight <= 0)
        return false;
    if (!m_format.Init(nBitCount, dwCompression, pMasks, pColors, nColors, /*bMonoDevice=*/!bDibSection))
        return false;
    // Device bitmaps keep word-aligned rows, DIB sections 32-bit aligned ones.
    const std::int64_t nStride = bDibSection ? CPixelBuffer::StrideFor(nBitCount, nWidth)
                                             : ((std::int64_t(nBitCount) * nWidth + 15) / 16) * 2;
    std::size_t nBytes = 0;
    if (nStride <= 0 || !CPixelBuffer::ImageBytesFor(nBitCount, nWidth, nHeight, nBytes))
        return false;
    nBytes = std::size_t(nStride) * std::size_t(nHeight);
    m_pBits = static_cast<BYTE*>(pixelmemory::AllocateZeroed(nBytes));
    if (!m_pBits)
        return false;
    m_nBitsBytes = nBytes;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bDibSection = bDibSection;
    m_bTopDown = bTopDown;
    m_nStride = int(nStride);
    const RowOrder order = bTopDown ? RowOrder::TopDown : RowOrder::BottomUp;
    if (m_format.IsNative32())
        return m_pixels.Wrap(m_pBits, nWidth, nHeight, m_nStride, order);
    m_bShadow = true;
    if (!m_pixels.Create(nWidth, nHeight, RowOrder::TopDown))
        return false;
    // Every pixel of the zeroed bits decodes to what a zero decodes to, so the shadow is filled
    // with that one value rather than decoded pixel by pixel (a mask made for a large picture
    // would otherwise cost a decode of every pixel before anything is drawn).
    DWORD dwZero = 0;
    m_format.DecodeRow(m_pBits, 0, 1, &dwZero);
    if (dwZero != 0)
        m_pixels.Fill(dwZero);
    return true;
}

// Stock bitmaps are never written after start-up: DCs draw into pixels of their own.
void CBitmapData::LoadShadow()
{
    if (!m_bShadow || m_bStock)
        return;
    for (int y = 0; y < m_nHeight; ++y)
        DecodeRow(y, 0, m_nWidth, m_pixels.Row(y));
}

void CBitmapData::StoreShadow()
{
    if (!m_bShadow || m_bStock)
        return;
    for (int y = 0; y < m_nHeight; ++y)
        EncodeRow(y, 0, m_nWidth, m_pixels.Row(y));
}

CBitmapData* LookupBitmap(HGDIOBJ hBitmap)
{
    return GdiLookup<CBitmapData>(hBitmap, OBJ_BITMAP);
}

int GetBitmapObject(const CBitmapData& bitmap, int nCount, void* pObject)
{
    if (!pObject)
        return bitmap.m_bDibSection ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
    if (nCount < int(sizeof(BITMAP)))
        return 0;
    BITMAP bm{};
    bm.bmWidth = bitmap.m_nWidth;
    bm.bmHeight = bitmap.m_nHeight;
    bm.bmWidthBytes = bitmap.m_nStride;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = WORD(bitmap.BitCount());
    bm.bmBits = bitmap.m_bDibSection ? bitmap.m_pBits : nullptr;
    if (!bitmap.m_bDibSection || nCount < int(sizeof(DIBSECTION))) {
        std::memcpy(pObject, &bm, sizeof(BITMAP));
        return int(sizeof(BITMAP));
    }
    DIBSECTION ds{};
    ds.dsBm = bm;
    ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
    ds.dsBmih.biWidth = bitmap.m_nWidth;
    ds.dsBmih.biHeight = bitmap.m_bTopDown ? -bitmap.m_nHeight : bitmap.m_nHeight;
    ds.dsBmih.biPlanes = 1;
    ds.dsBmih.biBitCount = WORD(bitmap.BitCount());
    ds.dsBmih.biCompression = bitmap.m_format.Compression();
    ds.dsBmih.biSizeImage = DWORD(bitmap.ImageBytes());
    ds.dsBmih.biClrUsed = bitmap.BitCount() <= 8 ? DWORD(bitmap.m_format.Colors().size()) : 0;
    if (bitmap.m_format.Compression() == BI_BITFIELDS)
        std::copy_n(bitmap.m_format.Masks(), 3, ds.dsBitfields);
    std::memcpy(pObject, &ds, sizeof(DIBSECTION));
    return int(sizeof(DIBSECTION));
}
