#pragma once
// A pixel format of 1, 4, 8, 16, 24 or 32 bits (plain or bit fields, with a colour table at 8
// bits and fewer) and the conversion of its rows to and from 0x00RRGGBB pixels.

#include <unordered_map>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class CDibFormat {
public:
    // False for a depth or compression the layer does not draw.
    [[nodiscard]] bool Init(int nBitCount, DWORD dwCompression, const DWORD* pMasks, const RGBQUAD* pColors,
                            int nColors, bool bMonoDevice = false);
    // From a BITMAPINFO as callers pass it (colour table or masks after the header).
    [[nodiscard]] bool InitFromInfo(const BITMAPINFO* pbmi, UINT nUsage);

    int BitCount() const { return m_nBitCount; }
    DWORD Compression() const { return m_dwCompression; }
    const std::vector<RGBQUAD>& Colors() const { return m_arrColors; }
    std::vector<RGBQUAD>& Colors() { m_mapNearest.clear(); return m_arrColors; }
    const DWORD* Masks() const { return m_arrMasks; }
    // 32-bit 8-8-8: the stored dword is the pixel.
    bool IsNative32() const { return m_bNative32; }
    bool IsMonoDevice() const { return m_bMonoDevice; }

    void DecodeRow(const BYTE* pRow, int x, int nCount, DWORD* pOut) const;
    void EncodeRow(BYTE* pRow, int x, int nCount, const DWORD* pIn) const;
    DWORD DecodeValue(DWORD dwValue) const;
    DWORD EncodeValue(DWORD dwPixel) const;

private:
    void DecodeMasked(const BYTE* pRow, int x, int nCount, DWORD* pOut) const;
    void EncodeMasked(BYTE* pRow, int x, int nCount, const DWORD* pIn) const;
    BYTE NearestIndex(DWORD dwPixel) const;

    int m_nBitCount = 32;
    DWORD m_dwCompression = BI_RGB;
    DWORD m_arrMasks[3] = {0xFF0000, 0x00FF00, 0x0000FF};  // effective masks (implicit ones for plain)
    DWORD m_arrShift[3] = {16, 8, 0};
    DWORD m_arrWidth[3] = {8, 8, 8};
    std::vector<RGBQUAD> m_arrColors;
    bool m_bNative32 = true;
    bool m_bMonoDevice = false;
    mutable std::unordered_map<DWORD, BYTE> m_mapNearest;
};

// The colour table a depth gets when none is given: black and white, the 16 VGA colours, or a
// 256-entry colour cube with a grey ramp.
void DefaultColorTable(int nBitCount, std::vector<RGBQUAD>& arrColors);
// Bytes of the colour table (and masks) that follow a BITMAPINFOHEADER.
std::size_t ColorTableBytes(const BITMAPINFOHEADER& bmih);
