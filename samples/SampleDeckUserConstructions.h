#pragma once
// The constructions the sample's constructions board gets as a user makes them: an editing
// view over the document selects the board's elements and runs the construction commands on
// them. A segment through two points, its midpoint, the perpendicular to it through a third
// point, a circle about a centre through a point, the tangents to it from a point outside and
// the segment's length.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;

// The segment's ends, the point of the perpendicular, the circle's centre and the point it
// passes through, and the point the tangents come from, in document units of the page.
constexpr POINT kSampleUserSegmentStart = {2000, 4800};
constexpr POINT kSampleUserSegmentEnd = {3400, 4800};
constexpr POINT kSampleUserPerpendicularFrom = {3000, 4250};
constexpr POINT kSampleUserCircleCentre = {4000, 4500};
constexpr POINT kSampleUserCircleThrough = {4300, 4500};
constexpr POINT kSampleUserTangentFrom = {4750, 4300};
// Where the length measure's face stands.
constexpr POINT kSampleUserLengthFace = {2000, 4880};
// The elements these constructions add to the board.
constexpr int kSampleUserConstructionElements = 14;

// Runs the constructions on the board, which stands on its slide; FALSE when one made nothing.
[[nodiscard]] BOOL AddUserConstructions(CQLDoc& doc, CPgCollect* pBoard);
