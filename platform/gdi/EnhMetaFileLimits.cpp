#include "platform/gdi/EnhMetaFileLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gdi/FontTypes.h"
#include "platform/gdi/Gdi.h"

namespace emflimits {

// Device pixels per logical unit of the DC along each axis, as the player has set its mapping:
// measured over many units for precision, or over one where many would leave the device range.
void DeviceScale(HDC hDC, double* pdScaleX, double* pdScaleY)
{
    constexpr LONG kProbe = 1 << 12;
    constexpr double kLargeScale = double(1 << 16);
    POINT pts[3] = {{0, 0}, {1, 1}, {kProbe, kProbe}};
    LPtoDP(hDC, pts, 3);
    const auto Scale = [&](double dOne, double dMany) { return dOne > kLargeScale ? dOne : dMany / kProbe; };
    *pdScaleX = Scale(std::fabs(double(pts[1].x) - pts[0].x), std::fabs(double(pts[2].x) - pts[0].x));
    *pdScaleY = Scale(std::fabs(double(pts[1].y) - pts[0].y), std::fabs(double(pts[2].y) - pts[0].y));
}

// A blit or a text run wider or taller than this, in device pixels, is beyond any target.
constexpr double kMaxOutputDevicePixels = double(1 << 16);
// Letters taller than this, in device pixels, are beyond any target.
constexpr double kMaxTextHeightDevicePixels = double(1 << 12);

bool IsWithinOutputBounds(HDC hDC, LONG cx, LONG cy)
{
    double dScaleX = 1, dScaleY = 1;
    DeviceScale(hDC, &dScaleX, &dScaleY);
    return std::fabs(double(cx)) * dScaleX <= kMaxOutputDevicePixels &&
           std::fabs(double(cy)) * dScaleY <= kMaxOutputDevicePixels;
}

bool IsDrawableText(HDC hDC, const WCHAR* pText, DWORD nChars, const std::vector<INT>& arrDx, bool bPairs)
{
    LOGFONTW lf{};
    if (GetObject(GetCurrentObject(hDC, OBJ_FONT), sizeof(lf), &lf) != int(sizeof(lf)))
        return true;
    double dScaleX = 1, dScaleY = 1;
    DeviceScale(hDC, &dScaleX, &dScaleY);
    const double dHeight = std::max(std::fabs(double(lf.lfHeight)) * dScaleY, std::fabs(double(lf.lfWidth)) * dScaleX);
    if (dHeight > kMaxTextHeightDevicePixels)
        return false;
    if (arrDx.empty()) {
        // A letter's own advance stays within a few times its height; a longer run is measured.
        if (nChars * std::max(dHeight, 1.0) * 4 <= kMaxOutputDevicePixels)
            return true;
        SIZE size{};
        return GetTextExtentPoint32W(hDC, pText, int(nChars), &size) &&
               std::fabs(double(size.cx)) * dScaleX <= kMaxOutputDevicePixels;
    }
    double dRun = 0;
    for (size_t i = 0; i < arrDx.size(); ++i)
        dRun += std::fabs(double(arrDx[i])) * (bPairs && i % 2 ? dScaleY : dScaleX);
    return dRun <= kMaxOutputDevicePixels;
}

// A pattern fill cut to the DC's clip box, widened on every side by its own size so that the
// rounding between logical and device units never loses an edge: the pixels filled are the
// same, however far the metafile's rectangle reaches past the target.
void PatBltWithinClip(HDC hDC, LONG x, LONG y, LONG cx, LONG cy, DWORD nRop)
{
    RECT rcClip{};
    const int nKind = GetClipBox(hDC, &rcClip);
    if (nKind == NULLREGION)
        return;
    if (nKind == ERROR) {
        if (IsWithinOutputBounds(hDC, cx, cy))
            ::PatBlt(hDC, x, y, cx, cy, nRop);
        return;
    }
    const std::int64_t nMarginX = std::int64_t(rcClip.right) - rcClip.left + 2;
    const std::int64_t nMarginY = std::int64_t(rcClip.bottom) - rcClip.top + 2;
    const std::int64_t l = std::max(std::min<std::int64_t>(x, std::int64_t(x) + cx), rcClip.left - nMarginX);
    const std::int64_t r = std::min(std::max<std::int64_t>(x, std::int64_t(x) + cx), rcClip.right + nMarginX);
    const std::int64_t t = std::max(std::min<std::int64_t>(y, std::int64_t(y) + cy), rcClip.top - nMarginY);
    const std::int64_t b = std::min(std::max<std::int64_t>(y, std::int64_t(y) + cy), rcClip.bottom + nMarginY);
    if (l >= r || t >= b || r - l > INT32_MAX || b - t > INT32_MAX)
        return;
    ::PatBlt(hDC, int(l), int(t), int(r - l), int(b - t), nRop);
}

}  // namespace emflimits
