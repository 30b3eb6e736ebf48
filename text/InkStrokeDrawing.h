#pragma once
// The one routine that draws an ink stroke. The strokes kept on a page and the show's live ink
// both draw through it, so a stroke looks the same while it is drawn and after it is kept.

#include "platform/base/Rect.h"

class CDC;
class CUnitMapper;

// The three pens.
constexpr int kInkPenThin = 0;
constexpr int kInkPenThick = 1;
constexpr int kInkPenHighlighter = 2;

// Pen widths and the highlighter's half height, in 1/100 mm.
constexpr int kInkThinWidthHmm = 80;
constexpr int kInkThickWidthHmm = 200;
constexpr int kInkHighlighterHalfHmm = 200;

// The length in device pixels of a pen measure at the mapper's zoom, never below one pixel.
int InkPenPixels(int nHundredthsMm, const CUnitMapper& mapper);

// Draws the stroke through the points, given in device pixels of the DC. Fewer than two
// points draw nothing. The thin and thick pens draw an anti-aliased polyline with round ends
// and joins in the colour; the highlighter masks a band 2 mm above and below each segment
// with the colour (R2_MASKPEN), so that what lies under it stays readable. A pen type the
// program does not know draws as the thin pen.
void DrawInkStroke(CDC* pDC, const POINT* pPoints, int nCount, COLORREF color, int nPenType,
                   const CUnitMapper& mapper);
// The pixels DrawInkStroke may change for the same stroke: the points' bounds grown by the
// pen's reach and the anti-aliased edge; empty for fewer than two points.
RECT InkStrokeBounds(const POINT* pPoints, int nCount, int nPenType, const CUnitMapper& mapper);
