#pragma once
// Square selection handles and round dots, drawn in device pixels. Each selects its own pen
// and brush and puts the previous ones back.

#include "platform/base/Rect.h"

class CDC;

// The half side in pixels of the white point-mark square.
int GetPointMarkHalfSize(int nUnused);

void DrawHandleSquare(CDC* pDC, POINT pt);
// The small mark of a selected point: a white square with a black one-pixel border.
void DrawHandleMark(CDC* pDC, POINT pt);
void DrawPointMarkSquare(CDC* pDC, POINT pt);
// The radius is in pixels when bRadiusInPixels is set, else in document units of the active view.
void DrawFilledDot(CDC* pDC, POINT centre, int nRadius, BOOL bRadiusInPixels);
void DrawRingDot(CDC* pDC, POINT centre, int nRadius, BOOL bRadiusInPixels);
// A switch contact: a white circle whose radius is the width (1/100 mm, taken to the active
// view's pixels unless already in them; at least 1), outlined with half the width in the
// colour of the current pen.
void DrawContactCircle(CDC* pDC, POINT centre, int nWidth, BOOL bWidthInViewUnits);
COLORREF GetCurrentPenColor(CDC* pDC);

// The same on a bare device context handle.
void DrawHandleSquare(HDC hDC, POINT pt);
void DrawPointMarkSquare(HDC hDC, POINT pt);
void DrawFilledDot(HDC hDC, POINT centre, int nRadius, BOOL bRadiusInPixels);
void DrawRingDot(HDC hDC, POINT centre, int nRadius, BOOL bRadiusInPixels);
COLORREF GetCurrentPenColor(HDC hDC);
