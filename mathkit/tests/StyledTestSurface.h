/*
 * Gives drawing tests a bitmap they can draw on through a CDC and then read back pixel by pixel,
 * since the device context and the pixel pointer share one DIB section. A separate guard swaps the
 * unit converter in slot 0 and puts the earlier one back when it goes out of scope. A test creates
 * the guard before it draws, so that lengths are converted at the known scale.
 */
#pragma once
// A white 32-bit memory DC wrapped in a CDC for the drawing kit's tests, and a guard that puts
// the active view's converter at 96 dpi and 100 % for the test's duration.

#include <cstddef>
#include <string>

#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

inline constexpr DWORD kStyledWhite = 0xFFFFFF;

class CStyledSurface {
public:
    CStyledSurface(int nWidth, int nHeight, DWORD dwFill = kStyledWhite) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = nWidth;
        // A negative height makes the bitmap top-down, so row 0 comes first in memory. With 32
        // bits a pixel the rows have no padding, which lets y * width + x address a pixel
        // directly.
        bmi.bmiHeader.biHeight = -nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.m_hDC, m_hBitmap);
        Fill(dwFill);
    }
    ~CStyledSurface()
    {
        // The bitmap must leave the DC before it is deleted, so the old object goes back first.
        SelectObject(m_dc.m_hDC, m_hOld);
        m_dc.DeleteDC();
        DeleteObject(m_hBitmap);
    }
    // A copy would release the same GDI handles a second time.
    CStyledSurface(const CStyledSurface&) = delete;
    CStyledSurface& operator=(const CStyledSurface&) = delete;

    CDC* DC() { return &m_dc; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // 0x00RRGGBB
    DWORD At(int x, int y) const { return m_pBits[std::size_t(y) * m_nWidth + x] & 0xFFFFFF; }
    bool IsInked(int x, int y) const { return At(x, y) != kStyledWhite; }
    // How dark a pixel is, 0 (white) to 255 (black), from its green channel.
    int Darkness(int x, int y) const { return 255 - int((At(x, y) >> 8) & 0xFF); }
    void Fill(DWORD dw)
    {
        for (int i = 0; i < m_nWidth * m_nHeight; ++i)
            m_pBits[i] = dw;
    }
    // Right and bottom are exclusive, and a negative value stands for the surface's edge. Nothing
    // else is clipped, so callers keep the rectangle on the surface.
    int CountInked(int left = 0, int top = 0, int right = -1, int bottom = -1) const
    {
        right = right < 0 ? m_nWidth : right;
        bottom = bottom < 0 ? m_nHeight : bottom;
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += IsInked(x, y);
        return n;
    }

private:
    int m_nWidth;
    int m_nHeight;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

class CActiveViewAt96 {
public:
    // Copies the current converter before the body replaces it, so the destructor has it to
    // restore.
    CActiveViewAt96() : m_saved(*GetUnitConverter(0))
    {
        CUnitMapper mapper;
        mapper.SetResolution(96, 96);
        mapper.SetZoom(1000);
        SetUnitConverter(mapper, 0);
    }
    ~CActiveViewAt96() { SetUnitConverter(m_saved, 0); }
    CActiveViewAt96(const CActiveViewAt96&) = delete;
    CActiveViewAt96& operator=(const CActiveViewAt96&) = delete;

private:
    CUnitMapper m_saved;
};
