#pragma once
// Springs, coils and solenoid windings drawn along a segment or inside a frame. A count of
// cells or turns of 0 draws only the straight lead (or nothing for a winding).

#include "platform/base/Rect.h"

class CDC;
struct LineAttr;

constexpr int kLoopPoints = 13;
constexpr int kArchPoints = 7;

// Zigzags of pitch size.cx and height size.cy from A to B; 0 when the pitch or height is 0.
BOOL DrawZigzagSpring(CDC* pDC, POINT ptA, POINT ptB, SIZE size, const LineAttr* pStyle, const BOOL* pFixedPitch);
// Half-circle humps of radius nRadius from A to B; 0 when the radius is 0.
BOOL DrawCoil(CDC* pDC, POINT ptA, POINT ptB, int nRadius, const LineAttr* pStyle, BOOL bFixedSize);
// Cursive loops or arches in boxes of size from A to B; 0 when the pitch or height is 0.
BOOL DrawCoilLoops(CDC* pDC, POINT ptA, POINT ptB, SIZE size, const LineAttr* pStyle, BOOL bFixedPitch);
BOOL DrawCoilArches(CDC* pDC, POINT ptA, POINT ptB, SIZE size, const LineAttr* pStyle, BOOL bFixedPitch);

// The four Beziers of one loop in the box: up the right, over the top, down the left and off to
// the bottom-right corner.
void LoopOutlinePoints(int left, int top, int right, int bottom, POINT pOut[kLoopPoints]);
// The two Beziers of one arch over the box.
void ArchCellPoints(int left, int top, int right, int bottom, POINT pOut[kArchPoints]);

// Windings inside a frame turned by dAngle (radians) about ptCentre. A null style draws plain.
void DrawWindingSimple(CDC* pDC, const RECT* prcFrame, double dAngle, POINT ptCentre, int nTurns,
                       const LineAttr* pStyle, BOOL bPlain);
// The front of each turn with pStyle; the back half with pStyle and, for its far part, pBackStyle
// unless that style is of kind 0. An extra half turn ends the row; mirrored turns run upwards.
void DrawWindingLoops(CDC* pDC, const RECT* prcFrame, double dAngle, POINT ptCentre, int nTurns,
                      const LineAttr* pStyle, const LineAttr* pBackStyle, BOOL bExtraHalfTurn, BOOL bMirrored);
// A coil seen from the side: front strands with pStyle, back strands with pBackStyle, half turns
// at both ends that start and end at the frame's vertical middle.
void DrawWindingCoil(CDC* pDC, const RECT* prcFrame, double dAngle, POINT ptCentre, int nTurns,
                     const LineAttr* pStyle, const LineAttr* pBackStyle);
