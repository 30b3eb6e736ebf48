/*
 * Draws a picture file stretched into a rectangle of a device context, with the turn made by the
 * world transform rather than by altering the picture. The transform must be set before DrawImage,
 * because GDI+ applies it only to what is drawn afterwards.
 */
#include "graphics/DrawImageFile.h"

#include <cmath>
#include <memory>

#include "platform/gdi/Gdiplus.h"

namespace lumora::drawimagefile {

constexpr double kMinimumAngle = 1e-6;

} // namespace lumora::drawimagefile

void TurnAboutRectCentre(Gdiplus::Graphics& graphics, const RECT& rc, double dAngle)
{
    if (std::fabs(dAngle) <= lumora::drawimagefile::kMinimumAngle)
        return;
    const Gdiplus::REAL xCentre = Gdiplus::REAL(rc.left + rc.right) / 2;
    const Gdiplus::REAL yCentre = Gdiplus::REAL(rc.top + rc.bottom) / 2;
    // GDI+ prepends transforms by default, so a point meets these three in reverse: centre moved
    // to the origin, rotation, centre moved back. For a rectangle 0, 0, 200, 100 the point (100,
    // 50) stays where it is.
    graphics.TranslateTransform(xCentre, yCentre);
    graphics.RotateTransform(Gdiplus::REAL(dAngle / 100.0));
    graphics.TranslateTransform(-xCentre, -yCentre);
}

BOOL DrawImageFileTransformed(HDC hDC, LPCWSTR pszPath, const RECT& rc, double dAngle, int /*nFlags*/)
{
    if (hDC == nullptr || pszPath == nullptr)
        return FALSE;
    std::unique_ptr<Gdiplus::Image> pImage(Gdiplus::Image::FromFile(pszPath));
    if (pImage == nullptr || pImage->GetLastStatus() != Gdiplus::Ok)
        return FALSE;
    Gdiplus::Graphics graphics(hDC);
    // The rectangle is in device pixels; a printer's display unit would scale it to its dots.
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    TurnAboutRectCentre(graphics, rc, dAngle);
    const Gdiplus::Status status = graphics.DrawImage(pImage.get(), Gdiplus::REAL(rc.left), Gdiplus::REAL(rc.top),
                                                      Gdiplus::REAL(rc.right - rc.left),
                                                      Gdiplus::REAL(rc.bottom - rc.top));
    return status == Gdiplus::Ok;
}
