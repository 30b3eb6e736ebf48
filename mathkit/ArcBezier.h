#pragma once
// Points and angles on (rotated) ellipses, bounds of ellipses and arcs, ellipses and elliptic
// arcs as cubic Bezier points, and measuring, splitting, searching and walking cubic Beziers.
// Unlike the rest of the geometry library, ellipse angles and rotations count counter-clockwise
// on the screen: the point of parameter t is (cx + rx cos t, cy - ry sin t). Angles and
// rotations are hundredths of a degree.

#include "mathkit/DPoint.h"
#include "platform/base/Rect.h"

// Point counts of the Bezier forms.
constexpr int kEllipseBezierPoints = 13;  // four segments sharing their end points
constexpr int kArcBezierMaxPoints = 10;   // up to three segments

// Ellipse geometry.
int EllipseAngleOfPoint(int rx, int ry, int nRotation, int cx, int cy, int px, int py);
POINT EllipseOffsetAtAngle(int rx, int ry, int nRotation, int nAngle);
POINT* EllipsePointAtAngle(POINT* pOut, int rx, int ry, int nRotation, int nAngle, int cx, int cy);
void EllipseExtremes(int rx, int ry, int nRotation, int* pMaxXAngle, int* pMaxX, int* pMinXAngle, int* pMinX,
                     int* pMaxYAngle, int* pMaxY, int* pMinYAngle, int* pMinY);
RECT* EllipseBoundsRect(int rx, int ry, int nRotation, RECT* pOut);
RECT* ArcBoundsRect(int rx, int ry, int nRotation, int nStart, int nEnd, BOOL bPie, RECT* pOut);
// nRotation here turns clockwise on the screen, as the callers' frames do.
DPOINT* EllipseTangentPoint(DPOINT* pOut, RECT rcEllipse, int nRotation, DPOINT p, int nSide);

// Ellipses and arcs to Bezier points; each returns the number of points, and with a null
// output only counts.
int EllipseBezierPoints(double x1, double y1, double x2, double y2, DPOINT* pOut);
int ArcToBezier(double cx, double cy, double rx, double ry, int nRotation, int nStart, int nEnd, BOOL bReverse,
                DPOINT* pOut);
int ArcToBezierBySweep(double cx, double cy, double rx, double ry, int nRotation, int nStart, int nSweep,
                       DPOINT* pOut);
int ArcToBezierAt(const DPOINT* pCentre, double rx, double ry, int nRotation, int nStart, int nEnd, BOOL bReverse,
                  DPOINT* pOut);
int ArcToBezierBySweepAt(const DPOINT* pCentre, double rx, double ry, int nRotation, int nStart, int nSweep,
                         DPOINT* pOut);
int ArcToBezierInt(int cx, int cy, int rx, int ry, int nRotation, int nStart, int nEnd, BOOL bReverse, POINT* pOut);
int EllipseArcToBeziers(const POINT* pCentre, int rx, int ry, int nRotation, int nStart, int nEnd, BOOL bReverse,
                        POINT* pOut);
int ArcToBezierBySweepInt(int cx, int cy, int rx, int ry, int nRotation, int nStart, int nSweep, POINT* pOut);
int ArcToBezierBySweepIntAt(const POINT* pCentre, int rx, int ry, int nRotation, int nStart, int nSweep,
                            POINT* pOut);
int ArcToBezierInRect(RECT rc, int nRotation, int nStart, int nEnd, BOOL bReverse, POINT* pOut);
int ArcToBezierBySweepInRect(RECT rc, int nRotation, int nStart, int nSweep, POINT* pOut);
int CircleThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, int nRotation,
                             DPOINT* pOut);
int ArcByCentreAndEnds(double cx, double cy, double r, double x1, double y1, double x2, double y2, int nRotation,
                       BOOL bReverse, DPOINT* pOut);

// Cubic Bezier curves of four control points.
double BezierLength(const DPOINT p[4]);
double BezierLengthInt(const POINT p[4]);
double BezierLengthCoords(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3);
DPOINT* LerpPoint(DPOINT a, DPOINT b, double t, DPOINT* pOut);
void BezierSplit(const DPOINT p[4], double t, DPOINT pLeft[4], DPOINT pRight[4]);
double BezierSplitToLength(const POINT p[4], double* pT, double dTarget, POINT pPiece[4], POINT pRest[4]);
BOOL BezierNearestParameter(const DPOINT p[4], DPOINT q, double* pT, double dTolerance);
// The names the curve elements measure and search by: the segment's length by halving until
// its chord and legs agree within 1 % (pieces of at most one unit as they are), and the
// parameter of the curve point nearest q when the curve passes within the tolerance (else 0
// and t = -1).
inline double BezierSegmentLength(const DPOINT p[4])
{
    return BezierLength(p);
}
inline double BezierSegmentLength(const POINT p[4])
{
    return BezierLengthInt(p);
}
inline BOOL FindBezierParameterNear(const DPOINT p[4], DPOINT q, double* pT, double dTolerance)
{
    return BezierNearestParameter(p, q, pT, dTolerance);
}
int PointVsChord(DPOINT start, DPOINT end, DPOINT q, double dTolerance);

// Visits the integer points of the curve in order as a thin eight-connected line; the walk
// stops when the callback returns 0. Returns 1 when some call of the callback returned non-zero.
using BEZIERWALKPROC = BOOL (*)(int x, int y, void* pUser);
BOOL BezierWalk(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, BEZIERWALKPROC pfnCallback,
                void* pUser);
