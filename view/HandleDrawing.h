#pragma once
// The selection feedback that tools and drawable objects draw: resize handles, rotate-mode
// handles, the rotation-centre mark, hatched and dotted frames, and the rotation knob of
// geometry elements with its hit test. Everything is drawn in exclusive-or fashion, so drawing
// the same feedback twice removes it; coordinates are device pixels unless said otherwise.
//
// The nine handle points are, in order: top-left, top-middle, top-right, middle-left, centre,
// middle-right, bottom-left, bottom-middle, bottom-right. Capability bit i (0..8) asks for a
// resize handle at point i, bit 9 + i for a rotate handle there.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;

constexpr UINT kCornerRotateBits = 0x28A00;   // bits 9, 11, 15 and 17
constexpr int kFrameBandWidth = 6;

void DrawResizeHandles(CDC* pDC, const POINT pHandles[9], UINT nCapabilities);
// The centre shows the rotation centre, and only when a corner rotate bit is set.
void DrawRotateHandles(CDC* pDC, const POINT pHandles[9], UINT nCapabilities);
void DrawRotationCentreMark(CDC* pDC, int x, int y);

// Bands 6 pixels wide around the rectangle inflated by 6 on every side.
void DrawHatchedFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
void DrawDottedFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);

// The knob: a line from the centre outwards with an arrow head 50 pixels out, in the direction
// nAngle (1/100 degree, clockwise on the screen), and a ring round the centre unless bNoCentreRing.
void DrawRotateHandle(CDC* pDC, const POINT* pCentre, int nAngle, BOOL bNoCentreRing);

constexpr int kRotateHitCentre = 0;
constexpr int kRotateHitKnob = 1;
constexpr int kRotateHitNone = 2;
// In logical page units, with the active view's mapper: 1 on the knob, 0 on the centre, 2 neither.
int HitTestRotateHandle(const POINT* pCentre, const POINT* pPoint, int nAngle);
