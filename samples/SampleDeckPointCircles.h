#pragma once
// The circles of the circles slide that stand on points of the board, in its upper left: a
// circle about the point A through the point C, which follows both, and a circle about the
// point B whose radius was dragged out from it.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;

// The centre and the through point of the first circle, in document units of the page.
constexpr POINT kSampleThroughCentre = {2650, 3200};
constexpr POINT kSampleThroughPoint = {3050, 3200};
// The centre of the second circle and where the drag that sized it let go.
constexpr POINT kSampleOnPointCentre = {4000, 3200};
constexpr POINT kSampleOnPointRelease = {4300, 3500};
// The elements they add to the board: the two points and the circle, the centre and its circle.
constexpr int kSamplePointCircleElements = 5;

// Lists them on the board after what it holds; FALSE when one could not be made.
[[nodiscard]] BOOL AddSamplePointCircles(CQLDoc& doc, CPgCollect* pBoard);
