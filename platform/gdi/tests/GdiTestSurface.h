/*
 * Lets a test draw with GDI and then read the result straight from memory. The constructor creates
 * a DIB section, selects it into a memory DC and fills it; drawing goes through DC(), while At,
 * Count, Picture and Snapshot read the same pixels through m_pBits. The bitmap owns that memory,
 * so m_pBits is valid only as long as the surface lives.
 */
#pragma once
// A small 32-bit memory DC for drawing tests, filled white, with pixel access in 0x00RRGGBB.

#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelBuffer.h"

inline constexpr DWORD kPixelWhite = 0xFFFFFF;
inline constexpr DWORD kPixelBlack = 0x000000;

class CTestSurface {
public:
    CTestSurface(int nWidth, int nHeight, DWORD dwFill = 0xFFFFFF) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = nWidth;
        // A negative height stores the top row first, which is why pixel (x, y) is simply at index
        // y * width + x.
        bmi.bmiHeader.biHeight = -nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_hDC = CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        Fill(dwFill);
    }
    ~CTestSurface()
    {
        // The old bitmap goes back first, because a bitmap still selected into a DC must not be
        // deleted.
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
        DeleteObject(m_hBitmap);
    }
    // A copy would delete the same DC and bitmap a second time.
    CTestSurface(const CTestSurface&) = delete;
    CTestSurface& operator=(const CTestSurface&) = delete;

    HDC DC() const { return m_hDC; }
    HBITMAP Bitmap() const { return m_hBitmap; }
    // The top byte is masked off here, but Set, Fill and Snapshot work on all 32 bits.
    DWORD At(int x, int y) const { return m_pBits[std::size_t(y) * m_nWidth + x] & 0xFFFFFF; }
    void Set(int x, int y, DWORD dw) { m_pBits[std::size_t(y) * m_nWidth + x] = dw; }
    void Fill(DWORD dw)
    {
        for (int i = 0; i < m_nWidth * m_nHeight; ++i)
            m_pBits[i] = dw;
    }
    std::vector<DWORD> Snapshot() const { return std::vector<DWORD>(m_pBits, m_pBits + m_nWidth * m_nHeight); }
    // One character per pixel: '.' for the background colour, '#' for anything else.
    std::string Picture(DWORD dwBackground = 0xFFFFFF) const
    {
        std::string s;
        for (int y = 0; y < m_nHeight; ++y) {
            for (int x = 0; x < m_nWidth; ++x)
                s += At(x, y) == dwBackground ? '.' : '#';
            s += '\n';
        }
        return s;
    }
    // Compares with At, so a dw with anything in its top byte is never found.
    int Count(DWORD dw) const
    {
        int n = 0;
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                n += At(x, y) == dw;
        return n;
    }

private:
    int m_nWidth;
    int m_nHeight;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};
