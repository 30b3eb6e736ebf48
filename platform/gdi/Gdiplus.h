#pragma once
// The anti-aliased drawing interface as the system uses it: Graphics over DCs and images, pens,
// brushes, paths, matrices, regions, images and encoders, start-up.

#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/GdiplusImageAttributes.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GdiplusRegion.h"
#include "platform/gdi/GdiplusStartup.h"
#include "platform/gdi/GdiplusTypes.h"
#include "platform/gdi/GdiplusFlat.h"
