#pragma once
// A white 32-bit surface of a fixed size that the apparatus benches draw a board's elements on,
// element by element as the board orders them, and whose pixels they compare; and the hit test
// they time.

#include <cstring>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "platform/gdi/DC.h"

namespace benchboard {

class CBoardSurface {
public:
    CBoardSurface(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.m_hDC, m_hBitmap);
    }
    ~CBoardSurface()
    {
        SelectObject(m_dc.m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
    }
    CBoardSurface(const CBoardSurface&) = delete;
    CBoardSurface& operator=(const CBoardSurface&) = delete;

    // Each element's shape alone, or (bWhole) its whole drawing with its attributes applied.
    void Draw(CPgCollect* pBoard, bool bWhole = false)
    {
        std::memset(m_pBits, 0xFF, sizeof(DWORD) * PixelCount());
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            if (bWhole)
                pHandle->GetImpl()->Draw(&m_dc, nullptr, 0);
            else
                pHandle->GetImpl()->DrawShape(&m_dc, nullptr, 0);
        }
    }
    CDC& DC() { return m_dc; }
    std::vector<DWORD> Pixels() const { return std::vector<DWORD>(m_pBits, m_pBits + PixelCount()); }
    // The pixels without their unused top byte, as a picture file holds them.
    std::vector<DWORD> RgbPixels() const
    {
        std::vector<DWORD> pixels = Pixels();
        for (DWORD& c : pixels)
            c &= 0xFFFFFF;
        return pixels;
    }
    // The pixels that are not white.
    int Ink() const
    {
        int n = 0;
        for (DWORD c : RgbPixels())
            n += c != 0xFFFFFF ? 1 : 0;
        return n;
    }

private:
    size_t PixelCount() const { return static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight); }

    int m_nWidth;
    int m_nHeight;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

// Topmost first, as the board looks for the element under the mouse; the hits found.
inline int HitAll(CPgCollect* pBoard, const std::vector<POINT>& points)
{
    const std::vector<CPgBase*>& elements = pBoard->GetObjects();
    int nFound = 0;
    for (const POINT& pt : points) {
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if ((*it)->GetImpl()->HitTest(pt, 0, 0) != 0) {
                ++nFound;
                break;
            }
        }
    }
    return nFound;
}

} // namespace benchboard
