#pragma once
// The reagents slide of the sample deck: a board without axes holding a conical funnel, a
// reagent dropper with its glass unfilled above a reagent bottle, a separating funnel, a
// volumetric flask with its stopper, a medicine spoon, and a second bottle turned by 30 degrees
// whose liquid surface stays level on the page.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the reagents board.
constexpr int kReagentsSlide = 26;
// Where each vessel's creation drag starts and ends, in document units of the page; the width
// of the funnel, the dropper, the bottles and the flask follows the height.
constexpr POINT kSampleConicalFunnelFrom = {900, 3000};
constexpr POINT kSampleConicalFunnelTo = {900, 6800};
constexpr POINT kSampleDropperFrom = {2620, 2950};
constexpr POINT kSampleDropperTo = {2620, 4700};
constexpr POINT kSampleBottleFrom = {2050, 4500};
constexpr POINT kSampleBottleTo = {2050, 6800};
constexpr POINT kSampleSeparatingFunnelFrom = {4100, 2950};
constexpr POINT kSampleSeparatingFunnelTo = {4800, 6900};
constexpr POINT kSampleFlaskFrom = {5450, 3000};
constexpr POINT kSampleFlaskTo = {5450, 6800};
constexpr POINT kSampleMedicineSpoonFrom = {7200, 5500};
constexpr POINT kSampleMedicineSpoonTo = {8500, 6800};
constexpr POINT kSampleTurnedBottleFrom = {7700, 3000};
constexpr POINT kSampleTurnedBottleTo = {7700, 4900};
// The second bottle's turn, 1/100 degree.
constexpr int kSampleTurnedBottleAngle = 3000;
constexpr int kSampleReagentsElements = 7;

// Lists the reagents slide's vessels on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleReagents(CQLDoc& doc, CPgCollect* pBoard);
// Puts the reagents board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddReagentsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
