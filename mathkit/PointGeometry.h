#pragma once
// Small geometry on integer points in document units: midpoints, distances, bounds, feet,
// segment intersections, directions and rotations.

#include "platform/base/Rect.h"

POINT* Midpoint(POINT* pOut, POINT a, POINT b);
double PointDistanceInt(POINT a, POINT b);
// pOut[0] gets the smallest x and y, pOut[1] the largest.
void GetPointsBounds(POINT pOut[2], const POINT* pPoints, int nCount);
POINT* PerpendicularFootInt(POINT* pOut, POINT p, POINT a, POINT b);
// 1 when the lines meet inside both segments' boxes grown by 1; parallel lines give 0 and the
// centre of the first segment's box.
BOOL IntersectLines(POINT a, POINT b, POINT c, POINT d, POINT* pOut);
// Up to four points, in the order left, right, top, bottom side; returns how many.
int IntersectSegmentWithRect(POINT a, POINT b, RECT rc, POINT pOut[4]);
double DirectionAngleRadians(POINT a, POINT b);
int DirectionAngleHundredths(POINT a, POINT b);
// The direction from *pFrom to *pTo in whole hundredths of a degree, 0..35999, turning the way
// DirectionAngleRadians does.
int DirectionAngleCenti(const POINT* pFrom, const POINT* pTo);
// Where the segment crosses the rectangle's border, ordered from the start towards the end;
// returns how many (0..2). A segment along a border edge meets it where it enters and leaves.
int ClipSegmentToRect(POINT ptStart, POINT ptEnd, RECT rc, POINT pOut[2]);
BOOL RotatePointChecked(double dAngle, int cx, int cy, POINT* p);
BOOL RotatePointArray(double dAngle, POINT centre, POINT* pPoints, int nCount);
BOOL RotatePointsAlongSegment(POINT a, POINT b, POINT* pPoints, int nCount);
double IntPower(double x, int n);
