#pragma once
// The data behind a bitmap handle: a device bitmap (rows top-down, word-aligned, as the device
// keeps them) or a DIB section (rows bottom-up unless the height was negative, 32-bit aligned,
// with a colour table or channel masks). A DC always draws 32-bit pixels: a 32-bit 8-8-8 bitmap is
// drawn in place, any other format through a 32-bit shadow that is loaded before and stored after
// each drawing call, so that the bits stay the truth for callers that read or write them directly.

#include "platform/gdi/DibFormat.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/PixelBuffer.h"

class CBitmapData : public CGdiObjectData {
public:
    CBitmapData() : CGdiObjectData(OBJ_BITMAP) {}
    ~CBitmapData() override;

    // Allocates zero-filled bits; false when the format or size is refused.
    [[nodiscard]] bool Init(int nWidth, int nHeight, int nBitCount, bool bDibSection, bool bTopDown,
                            DWORD dwCompression, const DWORD* pMasks, const RGBQUAD* pColors, int nColors);

    bool IsMono() const { return !m_bDibSection && m_format.BitCount() == 1; }
    bool HasShadow() const { return m_bShadow; }
    int BitCount() const { return m_format.BitCount(); }
    // Line y counted from the top of the picture.
    BYTE* RowFromTop(int y) { return m_pBits + std::ptrdiff_t(m_bTopDown ? y : m_nHeight - 1 - y) * m_nStride; }
    const BYTE* RowFromTop(int y) const
    {
        return m_pBits + std::ptrdiff_t(m_bTopDown ? y : m_nHeight - 1 - y) * m_nStride;
    }
    std::size_t ImageBytes() const { return std::size_t(m_nStride) * std::size_t(m_nHeight); }

    // 0x00RRGGBB pixels of line y (from the top), nCount of them from column x.
    void DecodeRow(int y, int x, int nCount, DWORD* pOut) const { m_format.DecodeRow(RowFromTop(y), x, nCount, pOut); }
    void EncodeRow(int y, int x, int nCount, const DWORD* pIn) { m_format.EncodeRow(RowFromTop(y), x, nCount, pIn); }

    // Shadow synchronisation around drawing calls; no-ops for bitmaps drawn in place.
    void LoadShadow();
    void StoreShadow();

    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bDibSection = false;
    bool m_bTopDown = false;
    CDibFormat m_format;
    BYTE* m_pBits = nullptr;  // first stored row; owned
    std::size_t m_nBitsBytes = 0;  // how many bytes m_pBits holds
    int m_nStride = 0;
    CPixelBuffer m_pixels;  // what DCs draw into
    HDC m_hSelectedDC = nullptr;

private:
    bool m_bShadow = false;
};

CBitmapData* LookupBitmap(HGDIOBJ hBitmap);
// Fills BITMAP or DIBSECTION (by nCount) for GetObject; bytes written, or the size needed when
// pObject is null, or 0.
int GetBitmapObject(const CBitmapData& bitmap, int nCount, void* pObject);
