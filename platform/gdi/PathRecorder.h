#pragma once
// While a DC's path is open, drawing calls add figures to it (device points) instead of drawing.

#include <vector>

#include "platform/gdi/Geometry.h"

class CDCData;

bool IsRecordingPath(const CDCData& dc);
void PathMoveTo(CDCData& dc, POINT pt);
// Starts a figure at the current position when none is open.
void PathLineTo(CDCData& dc, POINT pt);
void PathBezierTo(CDCData& dc, POINT c1, POINT c2, POINT pt);
void PathCloseFigure(CDCData& dc);
// A closed figure of straight lines.
void PathAddPolygon(CDCData& dc, const POINT* pPoints, int nCount);
// Device points from a flattening: joined to the current figure with lines.
void PathLineToPoints(CDCData& dc, const std::vector<DPoint>& arrPoints);

// The path's figures flattened to polygons (beziers become lines); closed tells whether each
// figure was closed.
struct FlatFigure {
    std::vector<DPoint> arrPoints;
    bool bClosed = false;
};
std::vector<FlatFigure> FlattenDCPath(const CDCData& dc);
