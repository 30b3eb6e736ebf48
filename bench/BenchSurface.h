#pragma once
// A white 32-bit surface of a fixed size that the apparatus benches draw a board's elements on,
// element by element as the board orders them, and whose pixels they compare.

#include <cstring>
#include <vector>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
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

    void Draw(CPgCollect* pBoard)
    {
        std::memset(m_pBits, 0xFF, sizeof(DWORD) * static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight));
        for (CPgBase* pHandle : pBoard->GetObjects())
            pHandle->GetImpl()->DrawShape(&m_dc, nullptr, 0);
    }
    std::vector<DWORD> Pixels() const
    {
        return std::vector<DWORD>(m_pBits, m_pBits + static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight));
    }

private:
    int m_nWidth;
    int m_nHeight;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

} // namespace benchboard
