#pragma once
// Free functions on points, lines, circles and angles. None keeps state, allocates or fails:
// degenerate input gets a fixed answer built from the guard constants below. Coordinates grow
// right and down; a direction is atan2(dy, dx) of those coordinates, so growing angles turn
// clockwise on the screen. Angles are radians (double) or hundredths of a degree (int).

#include <cmath>

#include "mathkit/DPoint.h"
#include "platform/base/Rect.h"

// Guard constants.
constexpr double kGeoZero = 1e-300;           // a distance or denominator counted as zero
constexpr double kGeoVerticalSlope = 1e300;   // the slope of a vertical line
constexpr double kGeoSlopeEqual = 1e-200;     // two slopes closer than this are parallel
constexpr double kGeoSlopeVertical = 1e200;   // two slopes beyond this are both vertical
constexpr double kGeoInfiniteRatio = 1e250;   // a ratio with a zero denominator
constexpr double kGeoAtanZero = 1e-100;       // arc tangent operands counted as zero
constexpr double kGeoZeroRotation = 1e-10;    // a rotation angle counted as none
constexpr double kGeoPi = 3.14159265358979323846;
constexpr int kFullTurn100 = 36000;           // a full turn in hundredths of a degree

// Conversion toward zero. A value outside the int32 range, or not a number, gives
// -2147483648, as the processor's own conversion does.
inline int TruncToInt(double v)
{
    if (v >= -2147483648.0 && v < 2147483648.0)
        return static_cast<int>(v);
    return -2147483647 - 1;
}

// Conversion toward zero held within the int32 range, so that a far drawing coordinate stays
// far on its own side; not a number gives 0.
inline int SaturatedTrunc(double v)
{
    if (!(v < 2147483647.0))
        return v > 0 ? 2147483647 : 0;
    if (!(v > -2147483648.0))
        return -2147483647 - 1;
    return static_cast<int>(v);
}

// Halves away from zero; saturates beyond the int32 range.
inline int RoundToInt(double v)
{
    if (v > 2147483637.0)
        return 2147483647;
    if (v < -2147483638.0)
        return -2147483647 - 1;
    return v >= 0 ? TruncToInt(v + 0.5) : TruncToInt(v - 0.5);
}

// Nearest integer with halves upward: v + 0.5 taken down to an integer. For non-negative values
// this is v + 0.5 truncated; below zero truncation would move exact integers up by one.
inline int RoundHalfUp(double v)
{
    return TruncToInt(std::floor(v + 0.5));
}

// Angles and units.
int NormalizeAngle100(int nAngle);
void WrapAngle100(int* pAngle);
// Hundredths of a degree of the direction a->b, 0..35999.
int DirectionAngle100(double dx, double dy);
double DirectionAngle(DPOINT a, DPOINT b);
double LineAngle(POINT a, POINT b);
// LineAngle as whole hundredths of a degree, 0..35999.
int LineAngle100(POINT a, POINT b);
double AngleBetween(DPOINT vertex, DPOINT p, DPOINT q);
double AngleBetweenInt(POINT vertex, POINT p, POINT q);
BOOL IsAngleInSweep(int nAngle, int nStart, int nEnd);
double GuardedAtan(double a, double b);
int HundredthsMmToDocUnits(int nLength);
// Document units to hundredths of a millimetre: x 2540 / 1024, rounded.
int LengthToHiMetric(int nLength);
int SinMul(int a, int nAngle10);
int TanMulDiv(int a, int nAngle10);

// Rounding and point arrays.
void RoundPoints(const DPOINT* pIn, POINT* pOut, int nCount);
POINT* RoundDoublePoint(DPOINT pt, POINT* pOut);
POINT* MidpointRounded(POINT* pOut, POINT a, POINT b);
POINT* CentroidOfPoints(POINT* pOut, const POINT* pPoints, int nCount);
DPOINT* MidpointD(DPOINT* pOut, DPOINT a, DPOINT b);
DPOINT* CentroidD(DPOINT* pOut, const DPOINT* pPoints, int nCount);
POINT* GetPointsMin(POINT* pOut, const POINT* pPoints, int nCount);
POINT* GetPointsMax(POINT* pOut, const POINT* pPoints, int nCount);
RECT* BoundingRectOfPoints(const POINT* pPoints, int nCount, RECT* pOut);
RECT* BoundingRectOfDPoints(const DPOINT* pPoints, int nCount, RECT* pOut);
RECT* UnionRectSkipEmpty(RECT* pAccumulated, RECT* pAdded);
BOOL RectContainsRect(const RECT* pOuter, const RECT* pInner);
void RectToCorners(POINT pOut[4], RECT rc);
void RectToCornersNormalized(RECT rc, POINT pOut[4], int nInflate);
void SwapPoints(POINT* pPoints, int i, int j);
void ReversePoints(POINT* pPoints, int nCount);
POINT* MirrorPoint(POINT* pOut, POINT centre, POINT p);
DPOINT* MirrorPointD(DPOINT* pOut, DPOINT centre, DPOINT p);

// Distances, slopes and lines.
double PointDistance(DPOINT a, DPOINT b);
double PointDistance(POINT a, POINT b);
double DistanceOrAxis(DPOINT a, DPOINT b);
double SlopeOfPoints(DPOINT a, DPOINT b);
double SlopeOfLine(POINT a, POINT b);
DPOINT* IntersectLinesBySlopes(DPOINT* pOut, DPOINT p1, double s1, DPOINT p2, double s2);
DPOINT* IntersectLinesByPoints(DPOINT* pOut, DPOINT a1, DPOINT a2, DPOINT b1, DPOINT b2);
DPOINT* PerpendicularFoot(DPOINT* pOut, DPOINT p, DPOINT a, DPOINT b);
DPOINT* PointOnLineAtCoordinate(DPOINT* pOut, DPOINT a, DPOINT b, DPOINT p);
double RatioOfOffsets(DPOINT p, DPOINT a, DPOINT b);
void AxisRatios(DPOINT p, DPOINT a, DPOINT b, double pOut[2]);
void AxisRatios(POINT p, POINT a, POINT b, double pOut[2]);
DPOINT* InterpolatePoint(DPOINT* pOut, DPOINT a, DPOINT b, double t);
DPOINT* InterpolatePointXY(DPOINT* pOut, DPOINT a, DPOINT b, double tx, double ty);
POINT* InterpolatePointXY(POINT* pOut, POINT a, POINT b, double tx, double ty);
DPOINT* AngleBisectorFoot(DPOINT* pOut, DPOINT v, DPOINT p1, DPOINT p2);
DPOINT* BisectorPointAtDistance(DPOINT* pOut, DPOINT v, DPOINT p1, DPOINT p2, double dDistance);

// Points at angles, rotation, mirroring, shearing.
DPOINT* PointAtAngle(DPOINT* pOut, DPOINT origin, double dDistance, double dAngle);
DPOINT* PointTowards(DPOINT* pOut, DPOINT origin, double dDistance, DPOINT target);
POINT* OffsetPointPolar(POINT* pOut, POINT origin, double dDistance, double dAngle);
DPOINT* RotatePoint(DPOINT* pOut, DPOINT c, DPOINT p, double dAngle);
POINT* RotatePointInt(POINT* pOut, POINT c, POINT p, double dAngle);
int RotatePointsInt(POINT c, const POINT* pIn, double dAngle, POINT* pOut, int nCount);
void RotatePoints(DPOINT c, const DPOINT* pIn, double dAngle, DPOINT* pOut, int nCount);
BOOL RotatePointAbout(double dAngle, int cx, int cy, POINT* p);
BOOL RotatePointsAbout(double dAngle, const POINT* pCentre, POINT* pPoints, int nCount);
BOOL RotatePointAboutD(double dAngle, double cx, double cy, double* x, double* y);
// A point held in doubles turned about (cx, cy), unrounded; FALSE (unchanged) for no turn.
BOOL RotateDoublePointAbout(double dAngle, double cx, double cy, double* x, double* y);
DPOINT* RotateVectorByAngleDiff(DPOINT* pOut, DPOINT origin, double dAngle, DPOINT target);
POINT* RotateVectorByAngleDiff(POINT* pOut, POINT origin, double dAngle, POINT target);
POINT* RotatePointByVectors(POINT* pOut, POINT o, POINT a, POINT b, POINT p);
int RotatePointsByAngleBetween(POINT c, POINT p, POINT q, const POINT* pIn, POINT* pOut, int nCount);
RECT* RotatedRectBounds(RECT* pOut, RECT rc, double dAngle);
DPOINT* ShearPoint(DPOINT* pOut, DPOINT origin, DPOINT p, double dFactor, BOOL bHorizontal);
POINT* ShearPointInt(POINT* pOut, POINT origin, POINT p, double dFactor, BOOL bHorizontal);
double ShearFactor(DPOINT a, DPOINT b, DPOINT c, BOOL bHorizontal);
double ShearFactor(POINT a, POINT b, POINT c, BOOL bHorizontal);
POINT* GetDiagonalStartPoint(POINT* pOut, int left, int top, int right, int bottom, int nKind);
POINT* PerpendicularOffsetAtStart(POINT start, POINT end, int nDistance, POINT* pOut);
POINT* PerpendicularOffsetAtEnd(POINT start, POINT end, int nDistance, POINT* pOut);

// Snapping a dragged point toward an anchor, in place.
void SnapToAxis(POINT* p, int ax, int ay);
void SnapToDiagonalOuter(POINT* p, int ax, int ay);
void SnapToDiagonalInner(POINT* p, int ax, int ay);
void SnapTo45Outer(POINT* p, int ax, int ay);
void SnapTo45Inner(POINT* p, int ax, int ay);

// Circles and tangents.
DPOINT* IntersectCircles(DPOINT* pOut, DPOINT c1, double r1, DPOINT c2, double r2, BOOL bSecond);
DPOINT* IntersectLineCircle(DPOINT* pOut, DPOINT a, DPOINT b, DPOINT c, double r, BOOL bSecond);
RECT* InscribedCircleRect(RECT* pOut, const POINT triangle[3]);
RECT* CircumscribedCircleRect(RECT* pOut, const POINT triangle[3]);

struct COMMONTANGENT {
    DPOINT c0;
    double r0;
    DPOINT c1;
    double r1;
    int inner;
    int side;
    DPOINT* out0;
    DPOINT* out1;
};
void CommonTangentPoints(COMMONTANGENT tangent);
void CommonTangentPointsInt(int x0, int y0, double r0, int x1, int y1, double r1, int nInner, int nSide,
                            POINT* pOut0, POINT* pOut1);
DPOINT* TangentPointFromPoint(DPOINT* pOut, DPOINT c, double r, DPOINT p, int nSide);

// Small integer tests.
BOOL IsPointWithinRadius(POINT p, POINT q, int r);
BOOL IsTriangleTurnNonPositive(int x1, int y1, int x2, int y2, int x3, int y3);
BOOL IsPolygonTurnNonPositive(const POINT* pPoints, int nCount);
BOOL AreVectorsPerpendicular(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
BOOL AreVectorsParallel(int a, int b, int c, int d, int e, int f, int g, int h);
// Matrices are {m11, m12, m21, m22, dx, dy}; the product applies a first, then b.
void MultiplyAffine(const double a[6], const double b[6], double pOut[6]);
