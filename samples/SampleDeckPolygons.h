#pragma once
// The polygons of the sample's geometry board: a free triangle with the midpoints of two of its
// sides and the segment through them, a filled regular hexagon with a point on it, a
// parallelogram and a rounded rectangle, beside the board's point construction.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;

// The free triangle drawn out from the anchor to the end: A (2720, 4950), B (2560, 6050),
// C (3040, 6050); the midpoints of AB and AC.
constexpr POINT kSampleTriangleFrom = {2560, 4950};
constexpr POINT kSampleTriangleTo = {3040, 6050};
constexpr POINT kSampleTriangleMidAB = {2640, 5500};
constexpr POINT kSampleTriangleMidAC = {2880, 5500};
// The regular hexagon's centre and radius, and where the point on it was put.
constexpr POINT kSampleHexagonCentre = {7300, 3650};
constexpr int kSampleHexagonRadius = 560;
constexpr POINT kSampleHexagonClick = {7720, 3892};
// The parallelogram's and the rounded rectangle's drag boxes.
constexpr RECT kSampleParallelogramBox = {6700, 4950, 7900, 5450};
constexpr RECT kSampleRoundRectBox = {6700, 5650, 7900, 6080};
// The elements listed on the board after the point construction: the triangle, its two
// midpoints and their segment, the hexagon, the point on it, the parallelogram and the rounded
// rectangle.
constexpr int kSamplePolygonElements = 8;

// Lists the polygons on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSamplePolygons(CQLDoc& doc, CPgCollect* pBoard);
