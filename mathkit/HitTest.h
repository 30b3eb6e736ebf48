#pragma once
// Geometric hit tests with tolerances in document units: points, segments, rectangles,
// circular and elliptic arcs and sectors, and Bezier curves. A point lies inside a rectangle
// when left <= x < right and top <= y < bottom. Angles are hundredths of a degree; start = end
// means the whole turn. Line widths add half the width to the tolerance.

#include "platform/base/Rect.h"

// Tolerances used when the caller passes 0.
constexpr int kHitPointTolerance = 51;   // also the least tolerance of a point
constexpr int kHitSegmentTolerance = 34;
constexpr int kHitCurveTolerance = 43;
constexpr int kHitWalkDistance = 51;

BOOL IsPointNearPoint(POINT c, POINT p, int nExtra, int nTolerance);
BOOL IsPointNearSegment(POINT s, POINT e, POINT p, int nWidth, int nTolerance);
BOOL HitTestRect(RECT rc, POINT p, BOOL bEdgesOnly, int nTolerance);

BOOL HitTestArc(POINT centre, POINT p, int nRadius, BOOL bOnCurve, int nStart, int nEnd, int nWidth, int nTolerance);
BOOL IsPointInArcSector(POINT centre, POINT p, int nRadius, int nStart, int nEnd);
BOOL IsPointNearArcCurve(POINT centre, POINT p, int nRadius, int nStart, int nEnd, int nWidth, int nTolerance);
BOOL HitTestEllipse(RECT rc, POINT p, BOOL bOnCurve, int nStart, int nEnd, int nWidth, int nTolerance);
BOOL IsPointInEllipseSector(RECT rc, POINT p, int nStart, int nEnd);
BOOL IsPointNearEllipseCurve(RECT rc, POINT p, int nStart, int nEnd, int nWidth, int nTolerance);

BOOL IsPointNearBezier(const POINT c[4], int nWidth, int px, int py, int nTolerance);
BOOL IsPointNearBezierWalk(const POINT c[4], int px, int py);
BOOL AreAllBezierPointsInRect(const POINT c[4], RECT rc);
BOOL IsAnyBezierPointInRect(const POINT c[4], RECT rc);
BOOL BezierWalkBounds(const POINT c[4], RECT* pOut);
