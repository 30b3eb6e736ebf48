#pragma once
// The outline of an arrow head as four points, for hit testing, bounds and page previews, and
// the two entry points that draw a head whose tip and length are still in document units.

#include "platform/base/Rect.h"

class CDC;
struct QLArrow;

constexpr int kArrowOutlinePoints = 4;

// The four points of the head's kind, in the units of its tip and length. A kind above 8
// leaves out as it was, so callers initialise it.
void CalcArrowHeadOutline(const QLArrow& head, POINT out[kArrowOutlinePoints]);

// Draws a copy of head with its tip taken from document units to the active view's pixels
// (nMapping is handed to the view's point conversion) and its length from 1/100 mm to pixels.
// The caller's record stays as it was.
BOOL DrawArrowHeadMapped(CDC* pDC, const QLArrow& head, POINT* pLineEnd, int nMapping, BOOL bPathOnly);
// The same for a head whose tip is already in device pixels: only the length is converted.
BOOL DrawArrowHeadScaled(CDC* pDC, const QLArrow& head, POINT* pLineEnd, BOOL bPathOnly);
