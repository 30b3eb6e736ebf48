#include "platform/gdi/EnhMetaFileLimits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/FontTypes.h"
#include "platform/gdi/Gdi.h"

namespace emflimits {
namespace {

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

// A text run wider than this, in device pixels, is beyond any target.
constexpr double kMaxOutputDevicePixels = double(1 << 16);
// Letters taller than this, in device pixels, are beyond any target.
constexpr double kMaxTextHeightDevicePixels = double(1 << 12);

} // namespace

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

}  // namespace emflimits
