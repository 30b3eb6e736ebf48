#include "graphics/FillStyle.h"

#include "platform/gdi/GdiObject.h"

namespace fill_style {

int g_nMaskRenderMode = kMaskRenderSilhouette;

constexpr DWORD kResourceIdMask = 0xFFFF;

} // namespace fill_style

COLORREF GetWhiteColor()
{
    return RGB(255, 255, 255);
}

int GetMaskRenderMode()
{
    return fill_style::g_nMaskRenderMode;
}

void SetMaskRenderMode(int nMode)
{
    fill_style::g_nMaskRenderMode = nMode;
}

BOOL CreateStyleBrush(CBrush& brush, const SFillStyle& fill)
{
    if (fill.bPattern != 1) {
        // Only the solid, empty and hatched styles come from a record: the others would take
        // nValue for a pointer or a handle, which a stored record cannot hold.
        if (fill.nType > kFillHatched)
            return FALSE;
        const LOGBRUSH logBrush = {fill.nType, fill.crColor, fill.nValue};
        return brush.CreateBrushIndirect(&logBrush);
    }
    // The brush keeps its own copy of the pattern, so the bitmap goes when this call ends.
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(fill.nValue & fill_style::kResourceIdMask))
        return FALSE;
    return brush.CreatePatternBrush(&bitmap);
}

void SFillStyle::AdjustForMaskRender(SFillStyle& fill)
{
    const int nMode = GetMaskRenderMode();
    if (nMode == kMaskRenderOutline) {
        fill.nType = kFillNone;
        return;
    }
    if (nMode == kMaskRenderWhiteLines) {
        fill.crColor = 0;
        fill.nType = kFillSolid;
        return;
    }
    if (fill.nType == kFillNone)
        return;
    fill.nReserved = 0;
    fill.crColor = fill.bTransparent == 1 ? kMaskTransparentGrey : 0;
    fill.nType = kFillSolid;
}
