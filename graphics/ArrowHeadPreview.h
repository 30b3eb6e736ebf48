#pragma once
// How the line and arrow pages preview a head: from its outline, with its tip, rotation and
// length already in device pixels.

#include "platform/base/Rect.h"

class CDC;
struct QLArrow;

// The least and greatest x and y of the points, as a rectangle.
CRect ArrowPointsBounds(const POINT* pPoints, int nCount);

// An open head as the two dashed strokes of its outline; any other kind as its outline region
// (an ellipse in the outline's bounds for a circle) filled with the head's fill. A head whose
// region cannot be made draws nothing.
void DrawPreviewArrowHead(CDC* pDC, const QLArrow& head);
