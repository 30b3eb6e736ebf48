/*
 * Gives drawing tests a CDC to draw on and direct access to the resulting pixels in memory. The
 * constructor ties bitmap, bits and DC together for the canvas's lifetime, and the destructor
 * releases them in reverse; copying is disabled because two canvases would free the same handles.
 * The calls that compare or count pixels ignore the top byte, whereas Pixels returns the DWORDs as
 * stored.
 */
#pragma once
// A white top-down 32-bit DIB section in a memory DC, for the drawing tests of the 3-D graphs.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace graph3d_test {

constexpr DWORD kWhitePixel = 0xFFFFFF;

class CCanvas {
public:
    CCanvas(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        BITMAPINFO bmi{};
        // The negative height puts row 0 at the top, and 32-bit rows need no padding, so pixel x,
        // y is at y * width + x.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        std::fill(m_pBits, m_pBits + nWidth * nHeight, kWhitePixel);
    }
    ~CCanvas()
    {
        // A bitmap cannot be deleted while it is selected into a DC.
        SelectObject(m_dc.GetSafeHdc(), m_hOld);
        DeleteDC(m_dc.Detach());
        DeleteObject(m_hBitmap);
    }
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    CDC* DC() { return &m_dc; }
    // 0x00RRGGBB.
    DWORD At(int x, int y) const { return m_pBits[y * m_nWidth + x] & 0xFFFFFF; }
    std::vector<DWORD> Pixels() const { return std::vector<DWORD>(m_pBits, m_pBits + m_nWidth * m_nHeight); }
    bool IsBlank() const
    {
        return std::all_of(m_pBits, m_pBits + m_nWidth * m_nHeight,
                           [](DWORD d) { return (d & 0xFFFFFF) == kWhitePixel; });
    }
    int CountNotWhite() const
    {
        return static_cast<int>(std::count_if(m_pBits, m_pBits + m_nWidth * m_nHeight,
                                              [](DWORD d) { return (d & 0xFFFFFF) != kWhitePixel; }));
    }
    // Under the test program's root, for a person to look at.
    std::string SavePng(const char* pszName)
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        const std::string strPath = std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/" + pszName;
        // An empty string reports that writing failed.
        return SaveDCToPng(m_dc.GetSafeHdc(), strPath.c_str()) ? strPath : std::string();
    }

private:
    int m_nWidth;
    int m_nHeight;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

// 0x00RRGGBB of a COLORREF, as the DIB holds it.
inline DWORD PixelOf(COLORREF cr)
{
    // Red is the low byte of a COLORREF but the third byte of a pixel: 0x0000FF becomes 0xFF0000.
    return (DWORD(GetRValue(cr)) << 16) | (DWORD(GetGValue(cr)) << 8) | GetBValue(cr);
}

} // namespace graph3d_test
