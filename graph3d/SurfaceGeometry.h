#pragma once
// The integer geometry of the surface's visibility pass: point-on-segment tests, the crossing
// of a cell edge with a segment, clipping a segment against a cell, and the point-in-region
// test of a cell's quadrilateral with the drawing layer's polygon rule (alternate filling,
// each pixel sampled at its integer point: top and left edges in, right and bottom out).

#include "platform/base/Rect.h"

namespace surface_geometry {

// FALSE when the point lies strictly beyond both ends in x or in y; otherwise TRUE exactly when
// it is on the line through the ends.
BOOL IsOnSegmentStrict(POINT p, POINT a, POINT b);
// Within half a unit of the segment, measured across its longer extent.
BOOL IsOnSegmentTolerant(POINT p, POINT a, POINT b);
// The strict test on the closed outline of the polygon.
BOOL IsOnPolygonEdges(POINT p, const POINT* pPoints, int nCount);
// The crossing of the cell edge a-b with the segment p-q, rounded half away from zero.
BOOL IntersectSegments(POINT a, POINT b, POINT p, POINT q, POINT* pCrossing);
// The crossing nearest to ptFrom of the segment towards ptTo with the four edges of the cell.
// One at ptFrom itself counts only when ptTo lies in the cell or on its edges.
BOOL ClipSegmentToCell(POINT ptFrom, POINT ptTo, const POINT pCell[4], POINT* pCrossing);
BOOL IsInPolygonRegion(POINT p, const POINT* pPoints, int nCount);

} // namespace surface_geometry
