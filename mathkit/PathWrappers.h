#pragma once
// Thin wrappers over the anti-aliased path object, for the drawing helpers that build a
// path, add curves to it and fill it in one place.

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {
class Brush;
class Graphics;
class GraphicsPath;
}

// A new path with the given fill mode; the caller frees it with PathDelete.
Gdiplus::GraphicsPath* PathCreate(Gdiplus::FillMode fillMode);
void PathDelete(Gdiplus::GraphicsPath* pPath);
// Both return the path's status; a null path is an invalid parameter.
Gdiplus::Status PathAddBeziers(Gdiplus::GraphicsPath* pPath, const Gdiplus::PointF* pPoints, int nCount);
Gdiplus::Status PathAddEllipse(Gdiplus::GraphicsPath* pPath, float x, float y, float width, float height);
Gdiplus::Status PathFill(Gdiplus::Graphics* pGraphics, const Gdiplus::Brush* pBrush,
                         const Gdiplus::GraphicsPath* pPath);
