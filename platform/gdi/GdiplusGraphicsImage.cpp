// Graphics: pictures drawn to points, rectangles and parallelograms, with recolouring.

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiplusCairo.h"
#include "platform/gdi/GdiplusCanvas.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/GdiplusImageAttributes.h"
#include "platform/gdi/GdiplusImageStore.h"
#include "platform/gdi/GdiplusMatrix.h"

namespace Gdiplus {

// ---- Images -----------------------------------------------------------------------------------

RectF Graphics::SourceToPixels(const Image* image, REAL x, REAL y, REAL w, REAL h, Unit unit) const
{
    // k is the number of picture pixels in one source unit, so 36 points at 144 dpi give 36 * 144
    // / 72 = 72 pixels. Units without a case of their own are taken as pixels already.
    double k = 1.0;
    // A picture with no usable resolution counts as 96 dpi, which keeps k above zero.
    const double dpi = image->GetHorizontalResolution() > 0 ? image->GetHorizontalResolution() : 96.0;
    switch (unit) {
    case UnitPoint: k = dpi / 72.0; break;
    case UnitInch: k = dpi; break;
    case UnitDocument: k = dpi / 300.0; break;
    case UnitMillimeter: k = dpi / 25.4; break;
    default: k = 1.0; break;
    }
    return RectF(REAL(x * k), REAL(y * k), REAL(w * k), REAL(h * k));
}

// The DrawImage overloads all end here. dest must hold three points, the top left, top right and
// bottom left corners, and src must already be in picture pixels. The picture becomes a cairo
// pattern that fills the parallelogram those points span.
Status Graphics::DrawImageCore(Image* image, const PointF* dest, const RectF& src, const ImageAttributes* attributes)
{
    if (!image || !dest || !image->Surface())
        return SetStatus(InvalidParameter);
    // An empty source cannot be mapped onto the destination. A negative width or height passes,
    // and the min and max calls further down allow for it.
    if (src.Width == 0 || src.Height == 0)
        return SetStatus(InvalidParameter);
    CGdipCanvas canvas(*this);
    // A canvas that is not valid draws nothing, yet the call still returns Ok and leaves the last
    // status alone.
    if (!canvas.IsValid())
        return Ok;
    cairo_t* cr = canvas.Cr();
    // Picture edges fall on pixel edges whatever the pixel offset.
    if (GetPixelOffsetMode() != PixelOffsetModeHalf && GetPixelOffsetMode() != PixelOffsetModeHighQuality) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        // Changing the translation terms directly moves the result by half a device pixel,
        // whatever scale or rotation the matrix holds. cairo_translate would have moved it by half
        // a user unit instead.
        m.x0 -= 0.5;
        m.y0 -= 0.5;
        cairo_set_matrix(cr, &m);
    }
    // The fourth corner follows from the other three: (0,0), (10,0) and (2,5) give (12,5). The
    // path goes round by way of this corner, because joining the points in array order would cross
    // over itself.
    const PointF d3(dest[1].X + dest[2].X - dest[0].X, dest[1].Y + dest[2].Y - dest[0].Y);
    cairo_move_to(cr, dest[0].X, dest[0].Y);
    cairo_line_to(cr, dest[1].X, dest[1].Y);
    cairo_line_to(cr, d3.X, d3.Y);
    cairo_line_to(cr, dest[2].X, dest[2].Y);
    cairo_close_path(cr);
    canvas.Protect(1.0);

    // A factor from 0 up means the attributes amount to plain transparency, which cairo can apply
    // while painting. A negative one means each pixel has to go through Apply first.
    double dAlpha = attributes ? attributes->PureAlphaFactor() : 1.0;
    cairo_surface_t* pSource = image->Surface();
    cairo_surface_t* pOwned = nullptr;
    RectF rcSource = src;
    if (dAlpha < 0) {
        // Recolour the part of the picture that is drawn.
        const INT w = INT(image->GetWidth()), h = INT(image->GetHeight());
        // The source rectangle is widened to whole pixels and cut to the picture. With X 2.3 and
        // width 4.5 the right edge is 6.8, so columns 2 to 6 are copied (x0 = 2, x1 = 7). Taking
        // min and max first keeps x0 on the left when the width is negative.
        const INT x0 = std::clamp(INT(std::floor(std::min(src.X, src.GetRight()))), 0, w);
        const INT y0 = std::clamp(INT(std::floor(std::min(src.Y, src.GetBottom()))), 0, h);
        const INT x1 = std::clamp(INT(std::ceil(std::max(src.X, src.GetRight()))), 0, w);
        const INT y1 = std::clamp(INT(std::ceil(std::max(src.Y, src.GetBottom()))), 0, h);
        // The source lies wholly outside the picture, so there is nothing to recolour and that is
        // no error.
        if (x1 <= x0 || y1 <= y0)
            return Ok;
        pOwned = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
        // cairo reports a failed creation through the surface's status, not a null pointer, and
        // the error surface is still released.
        if (cairo_surface_status(pOwned) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(pOwned);
            return SetStatus(OutOfMemory);
        }
        // Pixels() returns null only for an empty image, which the Surface() check at the top has
        // ruled out. It also brings in anything drawn on the picture since the last read.
        const std::vector<DWORD>& pixels = *image->Pixels();
        BYTE* pBase = cairo_image_surface_get_data(pOwned);
        const int nStride = cairo_image_surface_get_stride(pOwned);
        for (INT y = y0; y < y1; ++y) {
            DWORD* pRow = reinterpret_cast<DWORD*>(pBase + std::ptrdiff_t(y - y0) * nStride);
            // Apply gets straight ARGB, while cairo's ARGB32 surfaces hold colours multiplied by
            // alpha, so the conversion has to come last.
            for (INT x = x0; x < x1; ++x)
                pRow[x - x0] = PremultiplyArgb(attributes->Apply(pixels[std::size_t(y) * w + x]));
        }
        cairo_surface_mark_dirty(pOwned);
        pSource = pOwned;
        // The copy starts at (x0, y0) of the picture, so the source rectangle moves with it and
        // keeps its fraction: X 2.3 becomes 0.3.
        rcSource.Offset(REAL(-x0), REAL(-y0));
        dAlpha = 1.0;
    }

    cairo_pattern_t* pPattern = cairo_pattern_create_for_surface(pSource);
    // cairo wants the matrix from user space to pattern space, which is the inverse of source to
    // destination. A 100 pixel source drawn 200 wide therefore ends up with a scale of 0.5.
    Matrix toDest(rcSource, dest);
    Matrix toSource;
    toSource.SetElementsD(toDest.Elements());
    // Corners that span no area, such as three points on one line, have no inverse. This exit has
    // to release the pattern and the recoloured copy itself.
    if (toSource.Invert() != Ok) {
        cairo_pattern_destroy(pPattern);
        if (pOwned)
            cairo_surface_destroy(pOwned);
        return SetStatus(InvalidParameter);
    }
    const double* e = toSource.Elements();
    cairo_matrix_t pm;
    cairo_matrix_init(&pm, e[0], e[1], e[2], e[3], e[4], e[5]);
    cairo_pattern_set_matrix(pPattern, &pm);
    const WrapMode wrap = attributes ? attributes->GetWrapMode() : WrapModeClamp;
    // Padding repeats the edge pixels, so filtering at the border does not blend in transparent
    // ones. Wrap modes other than tile and clamp are all drawn as a plain reflection.
    cairo_pattern_set_extend(pPattern, wrap == WrapModeTile ? CAIRO_EXTEND_REPEAT
                                       : wrap == WrapModeClamp ? CAIRO_EXTEND_PAD
                                                               : CAIRO_EXTEND_REFLECT);
    cairo_pattern_set_filter(pPattern, FilterOf(m_state.interpolation));
    cairo_set_source(cr, pPattern);
    if (dAlpha >= 1.0) {
        cairo_fill(cr);
    } else {
        // cairo_fill takes no alpha, so the parallelogram becomes the clip and the paint call
        // applies the factor inside it.
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, dAlpha);
    }
    // The context and the pattern hold references of their own, so these calls only give up ours.
    cairo_pattern_destroy(pPattern);
    if (pOwned)
        cairo_surface_destroy(pOwned);
    return Ok;
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y)
{
    if (!image || !image->Surface())
        return SetStatus(InvalidParameter);
    // The physical size: pixels over the picture's resolution, in this surface's pixels.
    const double sx = image->GetHorizontalResolution() > 0 ? GetDpiX() / image->GetHorizontalResolution() : 1.0;
    const double sy = image->GetVerticalResolution() > 0 ? GetDpiY() / image->GetVerticalResolution() : 1.0;
    // The width and height passed on are in page units, so the device pixel size is divided by the
    // page scale.
    const double k = 1.0 / PageUnitScale();
    return DrawImage(image, x, y, REAL(image->GetWidth() * sx * k), REAL(image->GetHeight() * sy * k));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height)
{
    if (!image)
        return SetStatus(InvalidParameter);
    const PointF dest[3] = {PointF(x, y), PointF(x + width, y), PointF(x, y + height)};
    return DrawImageCore(image, dest, RectF(0, 0, REAL(image->GetWidth()), REAL(image->GetHeight())), nullptr);
}

Status Graphics::DrawImage(Image* image, const PointF* destPoints, INT count)
{
    // A fourth point is accepted but not read, since DrawImageCore works that corner out from the
    // first three.
    if (!image || !destPoints || (count != 3 && count != 4))
        return SetStatus(InvalidParameter);
    return DrawImageCore(image, destPoints, RectF(0, 0, REAL(image->GetWidth()), REAL(image->GetHeight())), nullptr);
}

Status Graphics::DrawImage(Image* image, const Point* destPoints, INT count)
{
    // Only the points are checked here because they are read at once; a null image is caught by
    // the overload this calls.
    if (!destPoints || (count != 3 && count != 4))
        return SetStatus(InvalidParameter);
    const PointF dest[3] = {PointF(REAL(destPoints[0].X), REAL(destPoints[0].Y)), PointF(REAL(destPoints[1].X), REAL(destPoints[1].Y)),
                            PointF(REAL(destPoints[2].X), REAL(destPoints[2].Y))};
    return DrawImage(image, dest, 3);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, Unit srcUnit)
{
    if (!image)
        return SetStatus(InvalidParameter);
    const RectF src = SourceToPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit);
    // The destination takes its size from the source in pixels, so one source pixel covers one
    // unit of the current coordinates.
    const PointF dest[3] = {PointF(x, y), PointF(x + src.Width, y), PointF(x, y + src.Height)};
    return DrawImageCore(image, dest, src, nullptr);
}

Status Graphics::DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                           Unit srcUnit, const ImageAttributes* imageAttributes, DrawImageAbort callback, void* callbackData)
{
    if (!image)
        return SetStatus(InvalidParameter);
    // The callback is asked once, before any drawing; a true result leaves the surface untouched.
    if (callback && callback(callbackData))
        return SetStatus(Aborted);
    const PointF dest[3] = {PointF(destRect.X, destRect.Y), PointF(destRect.GetRight(), destRect.Y),
                            PointF(destRect.X, destRect.GetBottom())};
    return DrawImageCore(image, dest, SourceToPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit), imageAttributes);
}

Status Graphics::DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit,
                           const ImageAttributes* imageAttributes, DrawImageAbort callback, void* callbackData)
{
    return DrawImage(image, RectF(destRect), REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit, imageAttributes,
                     callback, callbackData);
}

Status Graphics::DrawImage(Image* image, const RectF& destRect, const RectF& sourceRect, Unit srcUnit,
                           const ImageAttributes* imageAttributes)
{
    return DrawImage(image, destRect, sourceRect.X, sourceRect.Y, sourceRect.Width, sourceRect.Height, srcUnit, imageAttributes);
}

Status Graphics::DrawImage(Image* image, const PointF* destPoints, INT count, REAL srcx, REAL srcy, REAL srcwidth,
                           REAL srcheight, Unit srcUnit, const ImageAttributes* imageAttributes, DrawImageAbort callback,
                           void* callbackData)
{
    if (!image || !destPoints || (count != 3 && count != 4))
        return SetStatus(InvalidParameter);
    if (callback && callback(callbackData))
        return SetStatus(Aborted);
    return DrawImageCore(image, destPoints, SourceToPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit), imageAttributes);
}

Status Graphics::DrawImage(Image* image, const Point* destPoints, INT count, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                           Unit srcUnit, const ImageAttributes* imageAttributes, DrawImageAbort callback, void* callbackData)
{
    if (!destPoints || (count != 3 && count != 4))
        return SetStatus(InvalidParameter);
    const PointF dest[3] = {PointF(REAL(destPoints[0].X), REAL(destPoints[0].Y)), PointF(REAL(destPoints[1].X), REAL(destPoints[1].Y)),
                            PointF(REAL(destPoints[2].X), REAL(destPoints[2].Y))};
    return DrawImage(image, dest, 3, REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit, imageAttributes, callback,
                     callbackData);
}

}  // namespace Gdiplus
