/*
 * Turns calls on raw pointers into calls on the Gdiplus objects behind them, testing the main
 * pointers before any object is touched. The creating functions build their object in a unique_ptr
 * and pass it through one shared helper, which either gives the caller the bare pointer or
 * destroys the object and reports its status. From then on the caller owns the object and ends it
 * with the matching delete or dispose function. The drawing, clipping and setting functions keep
 * no state here: they forward their arguments and return the method's status unchanged.
 */
#include "platform/gdi/GdiplusFlat.h"

#include <memory>

#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/GdiplusPath.h"

namespace gdipflat {

// Hands a new object out, or deletes it and answers its status when it did not come up.
template <typename T, typename Out>
GpStatus HandOut(std::unique_ptr<T> pObject, Out** ppOut)
{
    // Read into a local while the object is alive: on the failing branch the return destroys the
    // object, and its status has to outlive it.
    const GpStatus status = pObject->GetLastStatus();
    if (status != Gdiplus::Ok) {
        *ppOut = nullptr;
        // pObject still owns the object here, so returning deletes it. The caller gets null and a
        // status other than Ok, never a pointer to an object that failed to come up.
        return status;
    }
    *ppOut = pObject.release();
    // release() gave up ownership just above, so the unique_ptr deletes nothing on the way out and
    // the caller holds the owning pointer.
    return Gdiplus::Ok;
}

}  // namespace gdipflat

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics)
{
    // Tested before anything is built, since without a place to put the pointer the new object
    // could not be handed over.
    if (!graphics)
        return Gdiplus::InvalidParameter;
    // hdc goes to the constructor untested; whatever the constructor makes of it comes back
    // through GetLastStatus in HandOut.
    return gdipflat::HandOut(std::make_unique<Gdiplus::Graphics>(hdc), graphics);
}

// Null answers InvalidParameter rather than passing as an empty delete. The caller's own pointer
// is not cleared, so it must not be used again after Ok.
GpStatus GdipDeleteGraphics(GpGraphics* graphics)
{
    if (!graphics)
        return Gdiplus::InvalidParameter;
    // Needs the full class from GdiplusGraphics.h: the forward declaration alone does not tell the
    // compiler which destructor to run.
    delete graphics;
    return Gdiplus::Ok;
}

GpStatus GdipSetPageUnit(GpGraphics* graphics, GpUnit unit)
{
    // With a null graphics no method runs; otherwise the method's own status goes back as it is.
    // The one-line functions below work the same way.
    return graphics ? graphics->SetPageUnit(unit) : Gdiplus::InvalidParameter;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, Gdiplus::SmoothingMode smoothingMode)
{
    return graphics ? graphics->SetSmoothingMode(smoothingMode) : Gdiplus::InvalidParameter;
}

GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, Gdiplus::REAL dx, Gdiplus::REAL dy, GpMatrixOrder order)
{
    return graphics ? graphics->TranslateTransform(dx, dy, order) : Gdiplus::InvalidParameter;
}

GpStatus GdipRotateWorldTransform(GpGraphics* graphics, Gdiplus::REAL angle, GpMatrixOrder order)
{
    return graphics ? graphics->RotateTransform(angle, order) : Gdiplus::InvalidParameter;
}

GpStatus GdipSetClipRect(GpGraphics* graphics, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width, Gdiplus::REAL height,
                         Gdiplus::CombineMode combineMode)
{
    // The last two numbers are a size, not a second corner: 10, 20, 30, 40 covers x from 10 to 40
    // and y from 20 to 60.
    return graphics ? graphics->SetClip(Gdiplus::RectF(x, y, width, height), combineMode) : Gdiplus::InvalidParameter;
}

GpStatus GdipSetClipHrgn(GpGraphics* graphics, HRGN hRgn, Gdiplus::CombineMode combineMode)
{
    // The HRGN argument selects another SetClip overload than the rectangle above.
    return graphics ? graphics->SetClip(hRgn, combineMode) : Gdiplus::InvalidParameter;
}

GpStatus GdipResetClip(GpGraphics* graphics) { return graphics ? graphics->ResetClip() : Gdiplus::InvalidParameter; }

GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width,
                           Gdiplus::REAL height)
{
    // Only graphics is tested here. brush goes on as it came, so the answer to a null brush is
    // FillRectangle's to give.
    return graphics ? graphics->FillRectangle(brush, x, y, width, height) : Gdiplus::InvalidParameter;
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height)
{
    // The INT arguments are passed unconverted, which leaves the choice of FillRectangle overload
    // to their type.
    return graphics ? graphics->FillRectangle(brush, x, y, width, height) : Gdiplus::InvalidParameter;
}

GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path)
{
    return graphics ? graphics->FillPath(brush, path) : Gdiplus::InvalidParameter;
}

GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width,
                           Gdiplus::REAL height)
{
    return graphics ? graphics->DrawImage(image, x, y, width, height) : Gdiplus::InvalidParameter;
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height)
{
    return graphics ? graphics->DrawImage(image, x, y, width, height) : Gdiplus::InvalidParameter;
}

GpStatus GdipCreateSolidFill(Gdiplus::ARGB color, GpSolidFill** brush)
{
    if (!brush)
        return Gdiplus::InvalidParameter;
    // The packed ARGB value is made a Color first; the brush's own status then decides whether
    // *brush receives the object or null.
    return gdipflat::HandOut(std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(color)), brush);
}

GpStatus GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                             GpWrapMode wrapMode, GpLineGradient** lineGradient)
{
    // A refused argument returns before HandOut, so *lineGradient keeps its old value; only a
    // brush that failed to come up sets it to null.
    if (!point1 || !point2 || !lineGradient)
        return Gdiplus::InvalidParameter;
    auto pBrush = std::make_unique<Gdiplus::LinearGradientBrush>(*point1, *point2, Gdiplus::Color(color1), Gdiplus::Color(color2));
    // Set while the unique_ptr still owns the brush, and before HandOut asks for its status; after
    // the move below pBrush is empty.
    pBrush->SetWrapMode(wrapMode);
    return gdipflat::HandOut(std::move(pBrush), lineGradient);
}

GpStatus GdipCreateLineBrushI(const GpPoint* point1, const GpPoint* point2, Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                              GpWrapMode wrapMode, GpLineGradient** lineGradient)
{
    // Only the points are tested, because they are read here; lineGradient is left to
    // GdipCreateLineBrush, which refuses null itself.
    if (!point1 || !point2)
        return Gdiplus::InvalidParameter;
    const GpPointF p1(Gdiplus::REAL(point1->X), Gdiplus::REAL(point1->Y));
    const GpPointF p2(Gdiplus::REAL(point2->X), Gdiplus::REAL(point2->Y));
    // p1 and p2 are locals, passed by address; GdipCreateLineBrush reads them through those
    // addresses before it returns.
    return GdipCreateLineBrush(&p1, &p2, color1, color2, wrapMode, lineGradient);
}

GpStatus GdipCreateLineBrushFromRectWithAngle(const GpRectF* rect, Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                                              Gdiplus::REAL angle, BOOL isAngleScalable, GpWrapMode wrapMode,
                                              GpLineGradient** lineGradient)
{
    if (!rect || !lineGradient)
        return Gdiplus::InvalidParameter;
    auto pBrush = std::make_unique<Gdiplus::LinearGradientBrush>(*rect, Gdiplus::Color(color1), Gdiplus::Color(color2), angle,
                                                                 isAngleScalable);
    // As in GdipCreateLineBrush, the wrap mode has to go in before the move empties pBrush.
    pBrush->SetWrapMode(wrapMode);
    return gdipflat::HandOut(std::move(pBrush), lineGradient);
}

GpStatus GdipCreateLineBrushFromRectWithAngleI(const GpRect* rect, Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                                               Gdiplus::REAL angle, BOOL isAngleScalable, GpWrapMode wrapMode,
                                               GpLineGradient** lineGradient)
{
    // rect is read just below, so it is tested here; a null lineGradient is caught by the function
    // this one calls.
    if (!rect)
        return Gdiplus::InvalidParameter;
    const GpRectF rc(*rect);
    return GdipCreateLineBrushFromRectWithAngle(&rc, color1, color2, angle, isAngleScalable, wrapMode, lineGradient);
}

GpStatus GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrapMode)
{
    return brush ? brush->SetWrapMode(wrapMode) : Gdiplus::InvalidParameter;
}

GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const Gdiplus::ARGB* blend, const Gdiplus::REAL* positions, INT count)
{
    // The lower limit on count also keeps a negative one out of the pointer arithmetic below: 1 or
    // -1 answers InvalidParameter, 2 goes on.
    if (!brush || !blend || count < 2)
        return Gdiplus::InvalidParameter;
    // Makes one Color from each packed value, so blend must hold at least count entries: with
    // count 3, blend[0] to blend[2] are read.
    std::vector<Gdiplus::Color> colors(blend, blend + count);
    return brush->SetInterpolationColors(colors.data(), positions, count);
}

GpStatus GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** polyGradient)
{
    if (!path || !polyGradient)
        return Gdiplus::InvalidParameter;
    return gdipflat::HandOut(std::make_unique<Gdiplus::PathGradientBrush>(path), polyGradient);
}

GpStatus GdipSetPathGradientCenterColor(GpPathGradient* brush, Gdiplus::ARGB color)
{
    return brush ? brush->SetCenterColor(Gdiplus::Color(color)) : Gdiplus::InvalidParameter;
}

GpStatus GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const Gdiplus::ARGB* colors, INT* count)
{
    // The order matters: count is known not to be null before *count is read, and a size of zero
    // or less never reaches the vector.
    if (!brush || !colors || !count || *count <= 0)
        return Gdiplus::InvalidParameter;
    std::vector<Gdiplus::Color> arr(colors, colors + *count);
    // count itself is passed on, not its value, so SetSurroundColors can write a number back to
    // the caller through it.
    return brush->SetSurroundColors(arr.data(), count);
}

GpStatus GdipCreateTexture(GpImage* image, GpWrapMode wrapMode, GpTexture** texture)
{
    // Both pointers are tested before the brush is built from the image, so a refused call leaves
    // *texture as it was.
    if (!image || !texture)
        return Gdiplus::InvalidParameter;
    return gdipflat::HandOut(std::make_unique<Gdiplus::TextureBrush>(image, wrapMode), texture);
}

GpStatus GdipScaleTextureTransform(GpTexture* brush, Gdiplus::REAL sx, Gdiplus::REAL sy, GpMatrixOrder order)
{
    return brush ? brush->ScaleTransform(sx, sy, order) : Gdiplus::InvalidParameter;
}

GpStatus GdipTranslateTextureTransform(GpTexture* brush, Gdiplus::REAL dx, Gdiplus::REAL dy, GpMatrixOrder order)
{
    return brush ? brush->TranslateTransform(dx, dy, order) : Gdiplus::InvalidParameter;
}

GpStatus GdipDeleteBrush(GpBrush* brush)
{
    if (!brush)
        return Gdiplus::InvalidParameter;
    delete brush;
    return Gdiplus::Ok;
}

GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path)
{
    if (!path)
        return Gdiplus::InvalidParameter;
    // The fill mode goes in at construction; a path that does not come up is deleted and *path
    // becomes null.
    return gdipflat::HandOut(std::make_unique<Gdiplus::GraphicsPath>(fillMode), path);
}

GpStatus GdipDeletePath(GpPath* path)
{
    if (!path)
        return Gdiplus::InvalidParameter;
    delete path;
    return Gdiplus::Ok;
}

GpStatus GdipAddPathRectangle(GpPath* path, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width, Gdiplus::REAL height)
{
    return path ? path->AddRectangle(Gdiplus::RectF(x, y, width, height)) : Gdiplus::InvalidParameter;
}

GpStatus GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height)
{
    // Builds an integer Rect where the function above builds a RectF, so the coordinates reach the
    // path without conversion here.
    return path ? path->AddRectangle(Gdiplus::Rect(x, y, width, height)) : Gdiplus::InvalidParameter;
}

GpStatus GdipAddPathEllipse(GpPath* path, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width, Gdiplus::REAL height)
{
    return path ? path->AddEllipse(x, y, width, height) : Gdiplus::InvalidParameter;
}

GpStatus GdipAddPathBeziers(GpPath* path, const GpPointF* points, INT count)
{
    // points and count are handed on together as given; whether they form a valid run of curves is
    // for AddBeziers to answer.
    return path ? path->AddBeziers(points, count) : Gdiplus::InvalidParameter;
}

GpStatus GdipAddPathBeziersI(GpPath* path, const GpPoint* points, INT count)
{
    return path ? path->AddBeziers(points, count) : Gdiplus::InvalidParameter;
}

GpStatus GdipClosePathFigure(GpPath* path) { return path ? path->CloseFigure() : Gdiplus::InvalidParameter; }

GpStatus GdipLoadImageFromFile(const WCHAR* filename, GpImage** image)
{
    if (!filename || !image)
        return Gdiplus::InvalidParameter;
    // An Image whose status is not Ok after construction from the file name is deleted by HandOut,
    // so the caller has nothing to dispose of.
    return gdipflat::HandOut(std::make_unique<Gdiplus::Image>(filename), image);
}

GpStatus GdipDisposeImage(GpImage* image)
{
    if (!image)
        return Gdiplus::InvalidParameter;
    delete image;
    return Gdiplus::Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width)
{
    // The size comes back through the pointer because the return value carries the status; on
    // InvalidParameter *width is not written.
    if (!image || !width)
        return Gdiplus::InvalidParameter;
    *width = image->GetWidth();
    return Gdiplus::Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height)
{
    if (!image || !height)
        return Gdiplus::InvalidParameter;
    *height = image->GetHeight();
    return Gdiplus::Ok;
}
