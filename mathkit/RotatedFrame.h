#pragma once
// The handles of a frame that may be rotated: four corners p0 top-left, p1 top-right,
// p2 bottom-right, p3 bottom-left (as seen before rotation) that stay a rectangle. Handle codes
// are 256 x (3 row + column + 1); the centre (1280) is never reported.

#include "platform/base/Rect.h"

class CDC;
class CUnitMapper;

constexpr int kFrameHandleStep = 256;
constexpr int kFrameHandleCentre = 1280;
constexpr int kFrameHandleTolerance = 51;

int HitTestFrameHandles(const POINT frame[4], POINT pt);
// Moves the dragged handle of pEdited to pt; the opposite corner or side stays where it was in
// the frame at the start of the drag and the sides keep their directions.
void ResizeFrameByHandle(POINT pEdited[4], const POINT start[4], int nCode, POINT pt);
// Draws the eight outer handles (or the four corners) with the pen and brush selected into the
// device context, at the positions the mapper gives in pixels (the active view's when null).
void DrawFrameHandles(CDC* pDC, const POINT frame[4], const CUnitMapper* pMapper);
void DrawFrameCornerHandles(CDC* pDC, const POINT frame[4], const CUnitMapper* pMapper);
void DrawFrameHandles(HDC hDC, const POINT frame[4], const CUnitMapper* pMapper);
void DrawFrameCornerHandles(HDC hDC, const POINT frame[4], const CUnitMapper* pMapper);
// The axis-aligned rectangle of the frame resized by handle 0..7 (corners p0..p3, then the top,
// right, bottom and left sides); a negative width means the frame was dragged over.
RECT* ResizeFrameToRect(RECT* pOut, POINT pt, const POINT frame[4], int nHandle, BOOL bKeepProportions);
