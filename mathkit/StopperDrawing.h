#pragma once
// The stopper in a vessel's mouth: a block along the mouth's segment, two thirds of its
// thickness above the segment and four thirds below.

#include "platform/base/Rect.h"

class CDC;
struct LineAttr;
struct SFillStyle;

// The four corners of the stopper, turned about the first end along the segment.
void StopperCorners(int x1, int y1, int x2, int y2, int nThickness, POINT corners[4]);
// Plain: a closed polyline with the DC's pen; otherwise filled with the fill record and
// stroked with the line record.
void DrawStopperOnSegment(CDC* pDC, int x1, int y1, int x2, int y2, int nThickness, const SFillStyle* pFill,
                          const LineAttr* pLine, BOOL bPlain);
