#pragma once
// The laboratory apparatus slide of the sample deck: a board without axes holding a burning
// spoon, an evaporating dish, a watch glass and a drying tube, each drawn out as the mouse
// would draw it.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckHeating.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide after the strokes and curves.
constexpr int kApparatusSlide = 21;
// Where each apparatus's creation drag starts and ends, in document units of the page.
constexpr POINT kSampleSpoonFrom = {2000, 3000};
constexpr POINT kSampleSpoonTo = {2300, 5600};
constexpr POINT kSampleEvaporatingDishFrom = {3000, 4900};
constexpr POINT kSampleEvaporatingDishTo = {4600, 5900};
constexpr POINT kSampleWatchGlassFrom = {5100, 5000};
constexpr POINT kSampleWatchGlassTo = {6500, 5500};
constexpr POINT kSampleDryingTubeFrom = {7100, 3000};
constexpr POINT kSampleDryingTubeTo = {7900, 6200};
// The spoon leans by this much (1/100 degree).
constexpr int kSampleSpoonRotation = 33000;
// The spoon, the two dishes and the drying tube, and the lamp with its flame.
constexpr int kSampleApparatusElements = 4 + kSampleLabLampElements;

// Lists the apparatus on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleApparatus(CQLDoc& doc, CPgCollect* pBoard);
// Puts the apparatus board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddApparatusBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
