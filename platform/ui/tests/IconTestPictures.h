#pragma once
// Small pictures for the cursor and icon tests: PNG bytes, .ico / .cur files built from them, and
// a white 32-bit surface to draw on and read back.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"

namespace icontest {

inline std::vector<BYTE> EncodePng(int nWidth, int nHeight, const std::vector<DWORD>& arrPixels)
{
    CImageData image;
    EXPECT_TRUE(image.Create(nWidth, nHeight));
    image.m_arrFrames[0].m_arrPixels = arrPixels;
    std::vector<BYTE> bytes;
    EXPECT_EQ(EncodeImage(image, ImageFormat::Png, 90, bytes), ImageError::None);
    return bytes;
}

// A picture of one colour, 0xAARRGGBB.
inline std::vector<BYTE> SolidPng(int nWidth, int nHeight, DWORD dwPixel)
{
    return EncodePng(nWidth, nHeight, std::vector<DWORD>(size_t(nWidth) * nHeight, dwPixel));
}

struct IcoEntry {
    int nWidth;
    int nHeight;
    std::vector<BYTE> png;
    int xHotSpot = 0;  // cursor files only
    int yHotSpot = 0;
};

inline void PutLe16(std::vector<BYTE>& out, unsigned n)
{
    out.push_back(BYTE(n));
    out.push_back(BYTE(n >> 8));
}
inline void PutLe32(std::vector<BYTE>& out, unsigned n)
{
    PutLe16(out, n & 0xFFFF);
    PutLe16(out, n >> 16);
}

// An .ico (or .cur) file whose entries hold PNG pictures.
inline std::vector<BYTE> MakeIcoFile(const std::vector<IcoEntry>& arrEntries, bool bCursor)
{
    std::vector<BYTE> out;
    PutLe16(out, 0);
    PutLe16(out, bCursor ? 2 : 1);
    PutLe16(out, unsigned(arrEntries.size()));
    unsigned nOffset = unsigned(6 + 16 * arrEntries.size());
    for (const IcoEntry& e : arrEntries) {
        out.push_back(BYTE(e.nWidth & 0xFF));
        out.push_back(BYTE(e.nHeight & 0xFF));
        out.push_back(0);
        out.push_back(0);
        PutLe16(out, bCursor ? unsigned(e.xHotSpot) : 1);
        PutLe16(out, bCursor ? unsigned(e.yHotSpot) : 32);
        PutLe32(out, unsigned(e.png.size()));
        PutLe32(out, nOffset);
        nOffset += unsigned(e.png.size());
    }
    for (const IcoEntry& e : arrEntries)
        out.insert(out.end(), e.png.begin(), e.png.end());
    return out;
}

// A 32-bit top-down DIB section selected into a memory DC, filled with one colour.
class CIconTestSurface {
public:
    CIconTestSurface(int cx, int cy, COLORREF crFill = RGB(255, 255, 255))
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hDC = CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_hDC, m_hbm);
        const RECT rc{0, 0, cx, cy};
        HBRUSH hbr = CreateSolidBrush(crFill);
        FillRect(m_hDC, &rc, hbr);
        DeleteObject(hbr);
    }
    ~CIconTestSurface()
    {
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
        DeleteObject(m_hbm);
    }
    CIconTestSurface(const CIconTestSurface&) = delete;
    CIconTestSurface& operator=(const CIconTestSurface&) = delete;

    HDC DC() const { return m_hDC; }
    COLORREF Pixel(int x, int y) const { return GetPixel(m_hDC, x, y); }

private:
    HBITMAP m_hbm = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

} // namespace icontest
