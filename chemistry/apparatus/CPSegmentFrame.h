#pragma once
// A straight piece laid along a segment from its start to its end: the frame aligned with the
// segment that its picture is built in, the handle points of the segment, a dragged end aligned
// with the other end, and the ends scaled and turned as a whole. Shared by the straight tube and
// the glass pieces that lie along a segment; not an element of its own.

#include <array>

#include "platform/base/Rect.h"

// The frame in which the piece runs from its start to the right: a point x along the segment
// and y across it (y grows to the right-hand side of the direction as seen on the page) is
// turned back about the start, each coordinate truncated toward zero.
struct CPSegmentFrame {
    POINT ptStart = {0, 0};
    // The segment's length, never 0: ends that coincide give a frame of length 1.
    double dLength = 1.0;
    double dCos = 1.0;
    double dSin = 0.0;

    POINT At(double x, double y) const;
};

CPSegmentFrame MakeSegmentFrame(POINT ptStart, POINT ptEnd);

// The handle points H0..H4: the start, the end, the middle (halved toward zero) and the two
// points at plus and minus nRadius square to the segment from its rounded middle.
constexpr int kSegmentHandles = 5;
using CPSegmentHandles = std::array<POINT, kSegmentHandles>;
CPSegmentHandles GetSegmentHandles(POINT ptStart, POINT ptEnd, int nRadius);
// The index of the handle within the handle tolerance of the point, tried in the order H0, H1,
// H3, H4 (the middle is no handle); -1 for none.
int FindSegmentHandle(const CPSegmentHandles& handles, POINT pt);

// A free end aligned with the other end: the nearer of the two axes through the other end takes
// it; equal distances leave it where it is.
void AlignSegmentEnd(POINT* pEnd, POINT ptOther);

// The saved ends turned about the centre by the angle (radians).
void RotateSegmentEnds(const POINT saved[2], POINT ptCentre, double dAngle, POINT out[2]);
// The rotation in 1/100 degree after a step of the angle (radians), reduced into 0..35999.
int AddRotationStep(int nRotation, double dStepAngle);
