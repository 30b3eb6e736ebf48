/*
 * Declares plain functions over the drawing classes, with handle names that are aliases of those
 * classes, so a handle and an object pointer are one type and need no cast. A creating function
 * gives its object back through its last parameter and its status as the result. The caller then
 * passes the handle to the functions that set, build or draw, and ends it with the delete or
 * dispose function for its kind.
 */
#pragma once
// The handle-level form of the anti-aliased drawing interface: each object is reached through a
// pointer and each call answers a status. The handles are the objects of namespace Gdiplus.

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {
// Forward declarations are enough for passing pointers around. The compiler knows no base classes
// from them, so handing a GpSolidFill* to a function that takes a GpBrush* needs the class
// definitions from GdiplusBrush.h as well.
class Brush;
class Graphics;
class GraphicsPath;
class Image;
class LinearGradientBrush;
class PathGradientBrush;
class SolidBrush;
class TextureBrush;
}  // namespace Gdiplus

using GpStatus = Gdiplus::Status;
using GpGraphics = Gdiplus::Graphics;
using GpBrush = Gdiplus::Brush;
using GpSolidFill = Gdiplus::SolidBrush;
using GpLineGradient = Gdiplus::LinearGradientBrush;
using GpPathGradient = Gdiplus::PathGradientBrush;
using GpTexture = Gdiplus::TextureBrush;
using GpPath = Gdiplus::GraphicsPath;
using GpImage = Gdiplus::Image;
using GpRectF = Gdiplus::RectF;
using GpRect = Gdiplus::Rect;
using GpPointF = Gdiplus::PointF;
using GpPoint = Gdiplus::Point;
using GpUnit = Gdiplus::Unit;
using GpWrapMode = Gdiplus::WrapMode;
using GpFillMode = Gdiplus::FillMode;
using GpMatrixOrder = Gdiplus::MatrixOrder;

// On Ok the caller owns *graphics and must end it with GdipDeleteGraphics.
GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipSetPageUnit(GpGraphics* graphics, GpUnit unit);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, Gdiplus::SmoothingMode smoothingMode);
GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, Gdiplus::REAL dx, Gdiplus::REAL dy, GpMatrixOrder order);
GpStatus GdipRotateWorldTransform(GpGraphics* graphics, Gdiplus::REAL angle, GpMatrixOrder order);
// Takes a corner and a size; combineMode is passed on with the rectangle to SetClip.
GpStatus GdipSetClipRect(GpGraphics* graphics, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width, Gdiplus::REAL height,
                         Gdiplus::CombineMode combineMode);
GpStatus GdipSetClipHrgn(GpGraphics* graphics, HRGN hRgn, Gdiplus::CombineMode combineMode);
GpStatus GdipResetClip(GpGraphics* graphics);
GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width,
                           Gdiplus::REAL height);
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width,
                           Gdiplus::REAL height);
GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);

GpStatus GdipCreateSolidFill(Gdiplus::ARGB color, GpSolidFill** brush);
// Check the status, not the pointer: a null argument leaves *lineGradient untouched, while a brush
// that fails to come up sets it to null.
GpStatus GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                             GpWrapMode wrapMode, GpLineGradient** lineGradient);
// Converts the points to floating point and calls GdipCreateLineBrush, so both give the same brush
// for the same whole coordinates.
GpStatus GdipCreateLineBrushI(const GpPoint* point1, const GpPoint* point2, Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                              GpWrapMode wrapMode, GpLineGradient** lineGradient);
GpStatus GdipCreateLineBrushFromRectWithAngle(const GpRectF* rect, Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                                              Gdiplus::REAL angle, BOOL isAngleScalable, GpWrapMode wrapMode,
                                              GpLineGradient** lineGradient);
// Likewise converts the rectangle and calls the floating-point form above.
GpStatus GdipCreateLineBrushFromRectWithAngleI(const GpRect* rect, Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                                               Gdiplus::REAL angle, BOOL isAngleScalable, GpWrapMode wrapMode,
                                               GpLineGradient** lineGradient);
GpStatus GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrapMode);
// Needs at least two colours; blend must hold count of them.
GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const Gdiplus::ARGB* blend, const Gdiplus::REAL* positions, INT count);
GpStatus GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** polyGradient);
GpStatus GdipSetPathGradientCenterColor(GpPathGradient* brush, Gdiplus::ARGB color);
// *count must be above zero and say how many entries colors holds. It is passed on by pointer, so
// it may have changed after the call.
GpStatus GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const Gdiplus::ARGB* colors, INT* count);
GpStatus GdipCreateTexture(GpImage* image, GpWrapMode wrapMode, GpTexture** texture);
GpStatus GdipScaleTextureTransform(GpTexture* brush, Gdiplus::REAL sx, Gdiplus::REAL sy, GpMatrixOrder order);
GpStatus GdipTranslateTextureTransform(GpTexture* brush, Gdiplus::REAL dx, Gdiplus::REAL dy, GpMatrixOrder order);
// Answers InvalidParameter for null and leaves the caller's pointer as it was.
GpStatus GdipDeleteBrush(GpBrush* brush);

GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path);
// Ends a path from GdipCreatePath.
GpStatus GdipDeletePath(GpPath* path);
GpStatus GdipAddPathRectangle(GpPath* path, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width, Gdiplus::REAL height);
GpStatus GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height);
GpStatus GdipAddPathEllipse(GpPath* path, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width, Gdiplus::REAL height);
GpStatus GdipAddPathBeziers(GpPath* path, const GpPointF* points, INT count);
GpStatus GdipAddPathBeziersI(GpPath* path, const GpPoint* points, INT count);
GpStatus GdipClosePathFigure(GpPath* path);

// On Ok the caller owns *image and ends it with GdipDisposeImage; if loading leaves the image with
// another status, *image is null.
GpStatus GdipLoadImageFromFile(const WCHAR* filename, GpImage** image);
GpStatus GdipDisposeImage(GpImage* image);
// Writes *width only when both pointers are given.
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
