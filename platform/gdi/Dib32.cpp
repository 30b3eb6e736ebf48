/*
 * Creates top-down 32-bit DIB sections and reads any bitmap back as 32-bit pixels. Reading first
 * tries a straight copy of the section's memory, which keeps the alpha byte, and falls back to
 * GetDIBits through a temporary DC. Both creation and the fallback take their header from
 * Dib32Info, so row order and pixel layout agree.
 */
#include "platform/gdi/Dib32.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"

namespace lumora::gdi {
namespace {

// A 32-bit uncompressed DIB section is copied row by row as it stands, so that its alpha
// channel survives; false for any other bitmap.
bool CopyDibSection32(HBITMAP hBitmap, int nWidth, int nHeight, std::vector<DWORD>& arrPixels)
{
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
    // smaller size, which fails this test.
    if (::GetObject(hBitmap, sizeof(ds), &ds) != static_cast<int>(sizeof(ds)) || !ds.dsBm.bmBits ||
        ds.dsBmih.biCompression != BI_RGB)
        return false;
    const bool bTopDown = ds.dsBmih.biHeight < 0;
    const auto* pBase = static_cast<const BYTE*>(ds.dsBm.bmBits);
    for (int y = 0; y < nHeight; ++y) {
        // Bottom-up sections store the last row first: with three rows, output row 0 comes from
        // stored row 2.
        const size_t nRow = static_cast<size_t>(bTopDown ? y : nHeight - 1 - y);
        const auto* pRow = reinterpret_cast<const DWORD*>(pBase + nRow * ds.dsBm.bmWidthBytes);
        std::copy_n(pRow, nWidth, arrPixels.data() + static_cast<size_t>(y) * nWidth);
    }
    return true;
}

} // namespace

BITMAPINFO Dib32Info(int nWidth, int nHeight)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    // The negative height is what makes the rows run from the top.
    bmi.bmiHeader.biHeight = -nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

HBITMAP CreateDib32(int nWidth, int nHeight, DWORD** ppBits)
{
    const BITMAPINFO bmi = Dib32Info(nWidth, nHeight);
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hbm && !pBits) {
        ::DeleteObject(hbm);
        hbm = nullptr;
    }
    *ppBits = static_cast<DWORD*>(pBits);
    return hbm;
}

Bitmap32Read ReadBitmap32(HBITMAP hBitmap, int& nWidth, int& nHeight, std::vector<DWORD>& arrPixels)
{
    BITMAP bm{};
    if (!hBitmap || !::GetObject(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return Bitmap32Read::Failed;
    nWidth = bm.bmWidth;
    nHeight = bm.bmHeight;
    arrPixels.assign(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight), 0);
    if (bm.bmBitsPixel == 32 && CopyDibSection32(hBitmap, nWidth, nHeight, arrPixels))
        return Bitmap32Read::Direct;
    BITMAPINFO bmi = Dib32Info(nWidth, nHeight);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    const int nLines = ::GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(nHeight), arrPixels.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteDC(hDC);
    // A partial read counts as failed, though the size and pixel array have already been
    // overwritten.
    return nLines == nHeight ? Bitmap32Read::Converted : Bitmap32Read::Failed;
}

} // namespace lumora::gdi
