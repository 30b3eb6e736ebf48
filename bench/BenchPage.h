#pragma once
// What the drawing benches share: a white 32-bit top-down page drawn into through a DC and read
// back as words or as a cairo surface over the same memory; a preset texture loaded from its file
// as a cairo surface, and the way cairo tiles it as the fill effect does; and the largest channel
// difference between two pictures, by which the benches decide that both sides drew the same.

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "mathkit/ProgramFolders.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"

namespace benchpage {

class CBenchPage {
public:
    CBenchPage(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        SelectObject(m_dc.m_hDC, m_hBitmap);
        Clear();
    }
    ~CBenchPage()
    {
        m_dc.DeleteDC();
        DeleteObject(m_hBitmap);
    }
    CBenchPage(const CBenchPage&) = delete;
    CBenchPage& operator=(const CBenchPage&) = delete;

    void Clear() { std::fill(m_pBits, m_pBits + PixelCount(), 0x00FFFFFFu); }
    CDC* DC() { return &m_dc; }
    DWORD* Bits() { return m_pBits; }
    const DWORD* Bits() const { return m_pBits; }
    size_t PixelCount() const { return static_cast<size_t>(m_nWidth) * m_nHeight; }
    // A new surface over the page's pixels; the caller destroys it.
    cairo_surface_t* Surface()
    {
        return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_pBits), CAIRO_FORMAT_RGB24,
                                                   m_nWidth, m_nHeight, m_nWidth * 4);
    }

private:
    int m_nWidth;
    int m_nHeight;
    HBITMAP m_hBitmap = nullptr;
    DWORD* m_pBits = nullptr;
    CDC m_dc;
};

// A preset texture (numbered from 0) as a cairo surface, loaded from its file; no surface when
// the file cannot be read.
class CBenchTexture {
public:
    explicit CBenchTexture(int nTexture)
    {
        CString strPath;
        strPath.Format(u"%s/Texture/Texture_%d.bmp", GetProgramFolder(), nTexture + 1);
        CImageData image;
        if (LoadImageFromFile(strPath, image) != ImageError::None)
            return;
        m_arrPixels = image.m_arrFrames[0].m_arrPixels;
        m_pSurface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_arrPixels.data()),
                                                         CAIRO_FORMAT_RGB24, image.m_nWidth, image.m_nHeight,
                                                         image.m_nWidth * 4);
    }
    ~CBenchTexture()
    {
        if (m_pSurface != nullptr)
            cairo_surface_destroy(m_pSurface);
    }
    CBenchTexture(const CBenchTexture&) = delete;
    CBenchTexture& operator=(const CBenchTexture&) = delete;
    cairo_surface_t* Surface() const { return m_pSurface; }

private:
    std::vector<DWORD> m_arrPixels;
    cairo_surface_t* m_pSurface = nullptr;
};

// Fills the rectangle with the texture as the fill effect tiles it: three times as wide, moved
// 30 pixels right of the rectangle's corner.
inline void FillWithTexture(cairo_t* cr, cairo_surface_t* pTexture, double x, double y, double cx, double cy)
{
    cairo_pattern_t* pPattern = cairo_pattern_create_for_surface(pTexture);
    cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, x + 30, y);
    cairo_matrix_scale(&matrix, 3, 1);
    cairo_matrix_invert(&matrix);
    cairo_pattern_set_matrix(pPattern, &matrix);
    cairo_set_source(cr, pPattern);
    cairo_rectangle(cr, x, y, cx, cy);
    cairo_fill(cr);
    cairo_pattern_destroy(pPattern);
}

// The largest difference of one colour channel between two pages of the same size.
inline int LargestChannelDifference(const CBenchPage& page1, const CBenchPage& page2)
{
    int nWorst = 0;
    for (size_t i = 0; i < page1.PixelCount(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = std::abs(int((page1.Bits()[i] >> shift) & 0xFF) - int((page2.Bits()[i] >> shift) & 0xFF));
            nWorst = std::max(nWorst, d);
        }
    }
    return nWorst;
}

} // namespace benchpage
