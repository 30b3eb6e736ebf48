#pragma once
// The circles slide's triangle, lower left under the sector, with its circumscribed and its
// inscribed circle, both following the triangle's vertices.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;

// The triangle's vertices in document units of the page: the apex, then the base from left to
// right.
constexpr POINT kSampleCircledTriangle[3] = {{2900, 5880}, {2460, 6680}, {3400, 6680}};
// The elements they add to the board: the triangle and its two circles.
constexpr int kSampleTriangleCircleElements = 3;

// Lists the triangle and its circles on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleTriangleCircles(CQLDoc& doc, CPgCollect* pBoard);
