#pragma once
// DIB sections (32- and 24-bit) selected into memory DCs, for the anti-aliased drawing tests, and
// small helpers for colours and test folders.

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/gdi/Gdi.h"

namespace gdiptest {

// A DIB section of the given header selected into a memory DC of its own, released with it.
class CDibSectionDC {
public:
    explicit CDibSectionDC(const BITMAPINFOHEADER& header)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = header;
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        m_hDC = CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
    }
    ~CDibSectionDC()
    {
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
        DeleteObject(m_hBitmap);
    }
    CDibSectionDC(const CDibSectionDC&) = delete;
    CDibSectionDC& operator=(const CDibSectionDC&) = delete;

    HDC DC() const { return m_hDC; }
    void* Bits() const { return m_pBits; }

private:
    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
    void* m_pBits = nullptr;
};

// A 32-bit DIB section in a memory DC, top-down unless asked otherwise.
class CTestDib {
public:
    CTestDib(int nWidth, int nHeight, bool bBottomUp = false)
        : m_dib({sizeof(BITMAPINFOHEADER), nWidth, bBottomUp ? nHeight : -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0}),
          m_nWidth(nWidth), m_nHeight(nHeight), m_bBottomUp(bBottomUp), m_pBits(static_cast<DWORD*>(m_dib.Bits()))
    {
        Fill(0x00FFFFFF);
    }

    HDC DC() const { return m_dib.DC(); }
    bool IsValid() const { return m_dib.DC() && m_pBits; }
    // The raw stored dword of (x, y), y counted from the top.
    DWORD Raw(int x, int y) const { return m_pBits[std::size_t(m_bBottomUp ? m_nHeight - 1 - y : y) * m_nWidth + x]; }
    DWORD Rgb(int x, int y) const { return Raw(x, y) & 0x00FFFFFF; }
    void Set(int x, int y, DWORD dw) { m_pBits[std::size_t(m_bBottomUp ? m_nHeight - 1 - y : y) * m_nWidth + x] = dw; }
    void Fill(DWORD dw)
    {
        for (int i = 0; i < m_nWidth * m_nHeight; ++i)
            m_pBits[i] = dw;
    }

private:
    CDibSectionDC m_dib;
    int m_nWidth;
    int m_nHeight;
    bool m_bBottomUp;
    DWORD* m_pBits;
};

// A 24-bit DIB section in a memory DC: drawing through it keeps no spare byte.
class CRgbTestDib {
public:
    CRgbTestDib(int nWidth, int nHeight)
        : m_dib({sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0}), m_nWidth(nWidth),
          m_nHeight(nHeight), m_nStride((nWidth * 3 + 3) / 4 * 4), m_pBits(static_cast<BYTE*>(m_dib.Bits()))
    {
    }

    HDC DC() const { return m_dib.DC(); }
    DWORD Rgb(int x, int y) const
    {
        const BYTE* p = m_pBits + std::size_t(y) * m_nStride + std::size_t(x) * 3;
        return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16;
    }
    void Fill(const std::function<DWORD(int, int)>& colour)
    {
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x) {
                const DWORD c = colour(x, y);
                BYTE* p = m_pBits + std::size_t(y) * m_nStride + std::size_t(x) * 3;
                p[0] = BYTE(c), p[1] = BYTE(c >> 8), p[2] = BYTE(c >> 16);
            }
    }

private:
    CDibSectionDC m_dib;
    int m_nWidth;
    int m_nHeight;
    int m_nStride;
    BYTE* m_pBits;
};

// Channels of 0x??RRGGBB within a tolerance.
inline bool Near(DWORD a, DWORD b, int nTolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > nTolerance)
            return false;
    }
    return true;
}

inline std::string MakeTestFolder(const char* pszName)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    std::string strBase = pszRoot && *pszRoot ? pszRoot : "/tmp";
    std::string strTemplate = strBase + "/" + pszName + "-XXXXXX";
    std::vector<char> buffer(strTemplate.begin(), strTemplate.end());
    buffer.push_back(0);
    const char* pszFolder = mkdtemp(buffer.data());
    return pszFolder ? pszFolder : "/tmp";
}

inline std::u16string Wide(const std::string& str) { return std::u16string(str.begin(), str.end()); }

}  // namespace gdiptest
