#pragma once
// Bitmap 3001, the picture at the left of every entry of the after-animation colour box: a
// small page whose right half is dimmed, standing for "what the object becomes". Its height
// is the height of the box's entries.

#include "platform/gdi/ImageData.h"

constexpr UINT kComboPictureBitmap = 3001;
constexpr int kComboPictureWidth = 20;
constexpr int kComboPictureHeight = 18;

CImageData DrawComboPicture();
