#pragma once
// The heating and holding slide of the sample deck: a board without axes holding a blast
// burner with its flame on the top of its tube, a test-tube holder, a hose clamp, a water drop
// and a pointed tube, beside an iron stand with a ring and gauze; and the alcohol lamp whose
// flame burns on its wick under the laboratory slide's round-bottom flask.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "samples/SampleDeckStands.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the heating board.
constexpr int kHeatingSlide = 23;
// Where each apparatus's creation drag starts and ends, in document units of the page.
// A lamp's width follows its height: the drag's end names the height, and its x the side the
// lamp extends to (a drag less than 2 mm wide makes the default size).
constexpr POINT kSampleBurnerFrom = {4800, 4900};
constexpr POINT kSampleBurnerTo = {6091, 6900};
constexpr POINT kSampleBurnerFlameFrom = {4900, 3600};
constexpr POINT kSampleBurnerFlameTo = {5400, 4500};
constexpr POINT kSampleHolderFrom = {6800, 3000};
constexpr POINT kSampleHolderTo = {8200, 4100};
constexpr POINT kSampleHoseClampFrom = {6900, 4600};
constexpr POINT kSampleHoseClampTo = {7400, 5700};
constexpr POINT kSampleDropFrom = {7900, 4800};
constexpr POINT kSampleDropTo = {8200, 5400};
constexpr POINT kSamplePointedTubeFrom = {6800, 6200};
constexpr POINT kSamplePointedTubeTo = {8100, 6850};
// Where the iron stand with its ring and gauze stands, left of the burner.
constexpr POINT kSampleRingStandAt = {2100, 3900};
// The laboratory slide's lamp stands on the iron stand's base under the round-bottom flask;
// its flame is dragged onto the top of the wick.
constexpr POINT kSampleLabLampFrom = {5530, 5080};
constexpr POINT kSampleLabLampTo = {6370, 5680};
constexpr POINT kSampleLabFlameFrom = {5800, 4630};
constexpr POINT kSampleLabFlameTo = {6100, 5080};
constexpr int kSampleLabLampElements = 2;
// The top of that lamp's wick, where its flame stands.
constexpr POINT kSampleLabWickTop = {5948, 5079};
// The elements of the heating board of this slide: burner, flame, holder, hose clamp, drop and
// pointed tube, and the stand with its ring.
constexpr int kSampleHeatingElements = 6 + kSampleRingStandElements;

// The alcohol lamp and its five-layer flame attached to the wick; FALSE when one could not be
// made.
[[nodiscard]] BOOL AddSampleLabLamp(CQLDoc& doc, CPgCollect* pBoard);
// Lists the heating slide's apparatus on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleHeating(CQLDoc& doc, CPgCollect* pBoard);
// Puts the heating board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddHeatingBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
