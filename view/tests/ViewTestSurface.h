/*
 * Gives drawing tests a DC whose pixels they can read straight from memory. The constructor
 * selects the bitmap into the DC and paints it white; afterwards a test draws through DC() and
 * checks the result with At or Pixels.
 */
#pragma once
// A 32-bit memory DC over a top-down DIB section for drawing tests.

#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace view_test {

class CTestSurface {
public:
    CTestSurface(int nWidth, int nHeight) : m_nWidth(nWidth), m_nCount(nWidth * nHeight)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = nWidth;
        // A negative height puts the top row first in memory, which At relies on when it computes
        // y * width + x.
        bmi.bmiHeader.biHeight = -nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        // The previous bitmap is kept so the destructor can select it back, since a bitmap still
        // selected into a DC cannot be deleted.
        m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
        Fill(0xFFFFFF);
    }
    ~CTestSurface()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        m_dc.DeleteDC();
        ::DeleteObject(m_hBitmap);
    }
    // A copy would free the same DC and bitmap a second time.
    CTestSurface(const CTestSurface&) = delete;
    CTestSurface& operator=(const CTestSurface&) = delete;

    CDC* DC() { return &m_dc; }
    // Masks off the unused top byte. The value reads 0xRRGGBB, the reverse of a COLORREF, and x
    // and y must lie within the surface.
    DWORD At(int x, int y) const { return m_pBits[y * m_nWidth + x] & 0xFFFFFF; }
    std::vector<DWORD> Pixels() const
    {
        std::vector<DWORD> arr(m_pBits, m_pBits + m_nCount);
        for (DWORD& v : arr)
            v &= 0xFFFFFF;
        return arr;
    }
    void Fill(DWORD rgb)
    {
        for (int i = 0; i < m_nCount; ++i)
            m_pBits[i] = rgb;
    }
    // A pattern that no XOR leaves unchanged by chance.
    void FillStripes()
    {
        // The product wraps as unsigned 32-bit arithmetic and its low 24 bits are kept: pixel 0
        // gets 0 and pixel 1 gets 0x3779B1.
        for (int i = 0; i < m_nCount; ++i)
            m_pBits[i] = static_cast<DWORD>((i * 2654435761u) & 0xFFFFFF);
    }

private:
    int m_nWidth;
    int m_nCount;
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};

} // namespace view_test
