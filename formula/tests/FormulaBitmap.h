#pragma once
// A white bitmap at 96 pixels an inch for the formula tests to draw into, and the red ink on it.

#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"

namespace formula_test {

class CFormulaBitmap {
public:
    CFormulaBitmap(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        m_mapper.SetResolution(96, 96);
        m_hBitmap = lumora::gdi::CreateDib32(cx, cy, &m_pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    }
    ~CFormulaBitmap()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
    }
    CFormulaBitmap(const CFormulaBitmap&) = delete;
    CFormulaBitmap& operator=(const CFormulaBitmap&) = delete;

    CDC* DC() { return &m_dc; }
    CUnitMapper* Mapper() { return &m_mapper; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }
    // Pixels of a red ink, smoothed edges included.
    int CountRed()
    {
        int n = 0;
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x) {
                const COLORREF cr = At(x, y);
                n += GetRValue(cr) > GetGValue(cr) + 60 ? 1 : 0;
            }
        return n;
    }

private:
    int m_cx;
    int m_cy;
    CUnitMapper m_mapper;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

} // namespace formula_test
