#pragma once
// The mechanics slide of the sample deck: a board without axes holding a cart on a floor
// beside a wall, a ball on the floor, a sun above, a weight hung under another, a row of
// calibrated masses, a tuning fork and a U-tube holding two liquids; the lower left of the board, below the floor, stays free
// for the measuring instruments.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the mechanics board.
constexpr int kMechanicsSlide = 22;
// Where each apparatus's creation drag starts and ends, in document units of the page.
constexpr POINT kSampleFloorFrom = {1200, 6300};
constexpr POINT kSampleFloorTo = {5600, 6300};
constexpr POINT kSampleWallFrom = {5600, 6300};
constexpr POINT kSampleWallTo = {5600, 3700};
constexpr POINT kSampleCartFrom = {1800, 5300};
constexpr POINT kSampleCartTo = {3600, 5960};
// The cart's wheel radius, dragged out by its wheel handle so the wheels stand on the floor.
constexpr int kSampleWheelRadius = 170;
constexpr POINT kSampleBallFrom = {4300, 5500};
constexpr POINT kSampleBallTo = {4300, 6300};
constexpr POINT kSampleSunFrom = {7400, 3500};
constexpr POINT kSampleSunTo = {7400, 4300};
// Two weights, the lower hung on the upper's bottom hook.
constexpr POINT kSampleUpperWeightFrom = {6300, 3600};
constexpr POINT kSampleUpperWeightTo = {6900, 4400};
constexpr POINT kSampleLowerWeightFrom = {6310, 4270};
constexpr POINT kSampleLowerWeightTo = {6910, 5070};
// A row of three calibrated masses of growing size standing on the floor, and a tuning fork.
constexpr int kSampleMassCount = 3;
constexpr POINT kSampleMassFrom = {6400, 5700};
constexpr int kSampleMassGap = 100;
constexpr POINT kSampleForkFrom = {8300, 4700};
constexpr POINT kSampleForkTo = {8800, 6300};
// A U-tube with side tubes holding two liquids, above the cart.
constexpr POINT kSampleUTubeFrom = {1900, 2900};
constexpr POINT kSampleUTubeTo = {2700, 4500};
// The elements the slide's board holds: floor, wall, cart, ball, sun, two weights, the masses,
// the fork and the U-tube.
constexpr int kSampleMechanicsElements = 7 + kSampleMassCount + 2;

// Lists the apparatus on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleMechanics(CQLDoc& doc, CPgCollect* pBoard);
// Adds the U-tube with its two liquids; FALSE when it could not be made.
[[nodiscard]] BOOL AddSampleUTube(CQLDoc& doc, CPgCollect* pBoard);
// Puts the mechanics board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddMechanicsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
