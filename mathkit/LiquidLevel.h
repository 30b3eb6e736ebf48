#pragma once
// The liquid in a vessel: the part of the vessel's region below the level, filled, with its
// surface line; or only the surface, or the graduation marks at the level.

#include "platform/base/Rect.h"

class CDC;
class CRgn;
struct LineAttr;
struct SFillStyle;
struct SFillBorder;

// The row of the surface for a level in percent of the vessel's bounds.
int LiquidSurfaceRow(const RECT* prcBounds, int nLevel);
// pSurface receives the middle of the surface line. Without surface-only or marks the caller's
// region is cut down to the liquid's part.
void DrawLiquidLevel(POINT* pSurface, CDC* pDC, int nLevel, CRgn* pVessel, BOOL bMarks, const LineAttr* pStyle,
                     const SFillStyle* pFill, const SFillBorder* pBorder, BOOL bSurfaceOnly);
