#pragma once
// The records a measuring scale starts with: its solid black ticks and the font of its numbers.

#include "graphics/LineAttr.h"
#include "platform/gdi/FontTypes.h"

// A solid black line of the width (1/100 mm).
LineAttr ScaleTickStyle(DWORD nWidth);
// "Times New Roman" of the Swiss family at the height, upright, of normal weight.
LOGFONTW ScaleLabelFont(LONG nHeight);
