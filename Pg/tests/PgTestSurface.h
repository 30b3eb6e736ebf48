#pragma once
// A white 32-bit surface of 420 x 320 pixels for the drawing tests of geometry elements; one
// document unit is one pixel in the tests that use it.

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/gdi/DC.h"

namespace pgtest {

class CPgTestSurface {
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 320;
    static constexpr DWORD kWhite = 0xFFFFFF;

    CPgTestSurface()
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.m_hDC, m_hBitmap);
        Clear();
    }
    ~CPgTestSurface()
    {
        SelectObject(m_dc.m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
    }
    CPgTestSurface(const CPgTestSurface&) = delete;
    CPgTestSurface& operator=(const CPgTestSurface&) = delete;

    void Clear() { std::fill(m_pBits, m_pBits + kWidth * kHeight, kWhite); }
    // 0x00RRGGBB; a point off the surface fails the test and reads as white.
    DWORD At(int x, int y) const
    {
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) {
            ADD_FAILURE() << "(" << x << ", " << y << ") lies off the " << kWidth << " x " << kHeight << " surface";
            return kWhite;
        }
        return m_pBits[y * kWidth + x] & 0xFFFFFF;
    }
    BOOL IsInk(int x, int y) const { return At(x, y) != kWhite; }
    int Count(DWORD crPixel) const
    {
        return static_cast<int>(
            std::count_if(m_pBits, m_pBits + kWidth * kHeight, [&](DWORD c) { return (c & 0xFFFFFF) == crPixel; }));
    }
    int CountInk() const { return kWidth * kHeight - Count(kWhite); }
    CDC& DC() { return m_dc; }

private:
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

} // namespace pgtest
