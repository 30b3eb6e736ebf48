#pragma once
// Hit tests whose tolerance follows the active view: half the handle size of 8 pixels,
// converted to document units at the view's zoom on every call. They return 1 for a hit.

#include "platform/base/Rect.h"

constexpr int kHandleSize = 8;  // pixels; the square selection handles are this size

// Half the handle size in document units at the active view's zoom.
int GetHitTolerance();

BOOL IsNearPoint(POINT p, POINT q);
BOOL HitTestSegment(POINT p, POINT a, POINT b);
BOOL HitTestPolyline(POINT p, const POINT* pPoints, int nCount, BOOL bClosed);
BOOL HitTestBezierChain(POINT p, const POINT* pPoints, int nCount);
BOOL HitTestArcCurve(POINT p, POINT c, POINT s, POINT e, int r);
BOOL HitTestPieSector(POINT p, POINT c, POINT s, POINT e, int r);
BOOL PtInPolygon(POINT p, const POINT* pPoints, int nCount);
BOOL SegmentMayCrossBox(int x0, int y0, int x1, int y1, POINT p, POINT q);
