#pragma once
// What a drawing can see of a figure built in its own frame and turned about a centre: the clip
// box brought back into that frame, and the length of one device pixel. Drawers of rows and grids
// of cells use it to leave out cells outside the clip and to draw cells finer than a pixel as the
// band they fill, so a damaged length or count never makes them emit more than a few segments
// per pixel they cover.

#include "platform/base/Rect.h"

class CDC;

struct DrawSight {
    // The visible box in the figure's frame, widened by a slack for thick pens and caps.
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    // Logical units of one device pixel, along the axis that shows them largest.
    double dPixel = 1;

    // The cells k in [0, nLast] of pitch dPitch from xStart that reach the visible x range;
    // false when none does (or the pitch is no number above 0).
    bool CellRange(double xStart, double dPitch, int nLast, int* pFirst, int* pLast) const;
    // The same down the y axis.
    bool RowRange(double yStart, double dPitch, int nLast, int* pFirst, int* pLast) const;
    bool SeesBand(double yTop, double yBottom) const;
    bool IsBelowPixel(double dLength) const;
};

// The sight of a figure built in a frame that is then turned by dAngle (radians, as
// RotatePointArray turns) about ptCentre.
DrawSight SightOf(CDC* pDC, double dAngle, POINT ptCentre);
