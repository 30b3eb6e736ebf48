#pragma once
// The circles slide of the sample deck: a board with its coordinate system hidden below the
// slide's one-line body, holding a filled sector, an arc and a full circle with a point on it,
// each a free circle whose first radius point was dragged as the mouse would drag it.

#include "platform/base/Rect.h"
#include "samples/SampleDeckCirclesTransformed.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the circles board.
constexpr int kCirclesSlide = 14;
// The centres and radii of the sector, the arc and the full circle, in document units of the
// page, and where the mouse let go of the first radius point of the sector and of the arc.
constexpr POINT kSampleSectorCentre = {3300, 4900};
constexpr int kSampleSectorRadius = 1100;
constexpr POINT kSampleSectorRelease = {3300, 4100};
constexpr POINT kSampleArcCentre = {5500, 4900};
constexpr int kSampleArcRadius = 1000;
constexpr POINT kSampleArcRelease = {3300, 4900};
constexpr POINT kSampleFullCentre = {7300, 4900};
constexpr int kSampleFullRadius = 700;
constexpr POINT kSampleFullClick = {7300, 3900};
// The elements the circles add to a board: three circles and the point on the last, then the
// transformed circles with their parents.
constexpr int kSampleCircleElements = 4 + kSampleTransformedCircleElements;

// Lists the circles on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleCircles(CQLDoc& doc, CPgCollect* pBoard);
// Puts the circles board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddCirclesBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
