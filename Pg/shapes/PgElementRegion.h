#pragma once
// What the area fills ask of the board about the elements that define them: a point
// element's position, and an element's area as a region in device pixels.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CPgCollect;
class CRgn;

// The position of the point element of the id; FALSE when the board has no point of that id.
BOOL PgGetElementPosition(const CPgCollect* pBoard, LONG nId, POINT* pOut);
// The region of the element of the id in device pixels: a fill's own region, rebuilt where the
// elements stand without changing the one it hit-tests with; any other element's drawn path
// closed into a region. FALSE when the id is not found or gives no region.
BOOL PgGetElementRegion(const CPgCollect* pBoard, LONG nId, CRgn* pOut);
