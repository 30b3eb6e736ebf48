#pragma once
// The tangent circles and the arc through three points of the circles slide: a parent circle
// with a circle touching it from inside and one touching it from outside, and a filled arc
// through three free points below the chord of its ends. They stand in the lower right of the
// circles board.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;

// The parent circle, in document units of the page; the tangent circles follow from it.
constexpr POINT kSampleTangentParentCentre = {5900, 6470};
constexpr int kSampleTangentParentRadius = 480;
// The start, through and end points of the arc.
constexpr POINT kSampleArcStart = {7000, 6150};
constexpr POINT kSampleArcThrough = {7500, 6900};
constexpr POINT kSampleArcEnd = {8000, 6150};
// The elements these add to a board: the parent, two tangent circles, three points, the arc.
constexpr int kSampleTangentArcElements = 7;

// Lists them on the board after what it holds; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleTangentCirclesAndArc(CQLDoc& doc, CPgCollect* pBoard);
