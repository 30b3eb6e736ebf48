/*
 * Computes the colour ramps column by column through ColorFromValue, and separately paints ramps
 * already stored as bitmaps into a dialog. DrawRamp turns a bitmap id into colour settings,
 * samples them with ValueAt and packs each colour with Pixel. PaintRampStrips loads its pictures
 * from the given module and does not call DrawRamp.
 */
#include "legacydialogs/VarnetRamps.h"

#include "legacydialogs/ColorFromValue.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/WinUser.h"

namespace varnet_ramps {

// Without cycling the range fills the middle two thirds, the colours before and after it at
// the sides; with cycling the picture spans three copies of the range.
double ValueAt(int x, int nCycle)
{
    // Sampling at the pixel's centre keeps the two ends symmetric: without cycling, x = 0 gives
    // about -0.247 and x = 233 about 1.247.
    const double dPosition = (x + 0.5) / kRampWidth;
    return nCycle == 0 ? -0.25 + 1.5 * dPosition : -1.0 + 3.0 * dPosition;
}

// 0xAARRGGBB of a COLORREF (red in the low byte).
DWORD Pixel(COLORREF cr)
{
    return 0xFF000000u | ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF);
}

} // namespace varnet_ramps

CImageData DrawRamp(UINT nBitmap)
{
    using namespace varnet_ramps;
    CImageData image;
    if (nBitmap < kFirstRampBitmap || nBitmap > kLastRampBitmap || !image.Create(kRampWidth, kRampHeight))
        return image;
    // The index holds both choices: 3006 gives 4, so 4 / 3 = 1 selects grey and 4 % 3 = 1 one-way
    // cycling, over the range 0 to 1.
    const int nIndex = static_cast<int>(nBitmap - kFirstRampBitmap);
    PARAMCOLOR settings{nIndex / 3, 0, 0.0, 1.0, nIndex % 3, 0};
    std::vector<DWORD>& pixels = image.m_arrFrames[0].m_arrPixels;
    for (int x = 0; x < kRampWidth; ++x) {
        const DWORD dwPixel = Pixel(ColorFromValue(&settings, ValueAt(x, settings.nCycle)));
        for (int y = 0; y < kRampHeight; ++y)
            pixels[size_t(y) * kRampWidth + x] = dwPixel;
    }
    return image;
}

void PaintRampStrips(HWND hDlg, HDC hDC, HINSTANCE hModule, bool bGrey, UINT nFirstStrip)
{
    constexpr int kRampsPerKind = 3;
    // A null hDC is tested first because CreateCompatibleDC accepts null and would make a DC for
    // the screen.
    HDC hMemory = hDC != nullptr ? ::CreateCompatibleDC(hDC) : nullptr;
    if (hMemory == nullptr)
        return;
    for (int i = 0; i < kRampsPerKind; ++i) {
        const UINT nBitmap = kFirstRampBitmap + (bGrey ? kRampsPerKind : 0) + static_cast<UINT>(i);
        HBITMAP hBitmap = ::LoadBitmap(hModule, MAKEINTRESOURCE(nBitmap));
        if (hBitmap == nullptr)
            continue;
        RECT rc{};
        ::GetWindowRect(::GetDlgItem(hDlg, static_cast<int>(nFirstStrip) + i), &rc);
        POINT pt{rc.left, rc.top};
        ::ScreenToClient(hDlg, &pt);
        // The old object goes back in before DeleteObject, which fails on a bitmap still selected
        // into a DC.
        HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
        ::BitBlt(hDC, pt.x, pt.y, kRampWidth, kRampHeight, hMemory, 0, 0, SRCCOPY);
        ::SelectObject(hMemory, hOld);
        ::DeleteObject(hBitmap);
    }
    ::DeleteDC(hMemory);
}
