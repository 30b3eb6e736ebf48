#pragma once
// The six ramps that show the parameter colour courses (234 x 17): 3002 to 3004 the spectrum
// with no cycling, one-way and two-way cycling, 3005 to 3007 the same courses in grey. They
// are drawn with the colour routine itself, so that each shows exactly what it names.

#include <vector>

#include "platform/gdi/ImageData.h"

constexpr int kRampWidth = 234;
constexpr int kRampHeight = 17;
constexpr UINT kFirstRampBitmap = 3002;
constexpr UINT kLastRampBitmap = 3007;

// The picture of ramp nBitmap (3002..3007); empty for any other id.
CImageData DrawRamp(UINT nBitmap);

// Paints the three ramps of one kind (spectrum or grey) from hModule's bitmaps, each unscaled
// at the top-left corner of its strip control nFirstStrip + i of hDlg.
void PaintRampStrips(HWND hDlg, HDC hDC, HINSTANCE hModule, bool bGrey, UINT nFirstStrip);
