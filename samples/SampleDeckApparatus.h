#pragma once
// The laboratory apparatus slide of the sample deck: a board without axes holding a burning
// spoon, an evaporating dish, a watch glass, a drying tube and the glass vessels (a beaker with
// liquid, a test tube with its stopper, a conical flask, a measuring cylinder, a gas jar, a
// funnel and a round-bottom flask), each drawn out as the mouse would draw it.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckHeating.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide after the strokes and curves.
constexpr int kApparatusSlide = 21;
// The apparatus board reaches lower than the other sample boards, to hold the water trough.
constexpr RECT kSampleApparatusBoardFrame = {1900, 2600, 8340, 7500};
// Where each apparatus's creation drag starts and ends, in document units of the page.
constexpr POINT kSampleSpoonFrom = {2000, 3000};
constexpr POINT kSampleSpoonTo = {2300, 5600};
constexpr POINT kSampleEvaporatingDishFrom = {2300, 6200};
constexpr POINT kSampleEvaporatingDishTo = {3600, 7000};
constexpr POINT kSampleWatchGlassFrom = {3800, 6500};
constexpr POINT kSampleWatchGlassTo = {4800, 6900};
constexpr POINT kSampleDryingTubeFrom = {7400, 2800};
constexpr POINT kSampleDryingTubeTo = {8100, 5600};
// The glass vessels.
constexpr POINT kSampleTestTubeFrom = {3000, 2900};
constexpr POINT kSampleTestTubeTo = {3300, 4300};
constexpr POINT kSampleConicalFlaskFrom = {3600, 3200};
constexpr POINT kSampleConicalFlaskTo = {4500, 4400};
constexpr POINT kSampleCylinderFrom = {4800, 2900};
constexpr POINT kSampleCylinderTo = {5200, 4700};
constexpr POINT kSampleBeakerFrom = {3700, 4900};
constexpr POINT kSampleBeakerTo = {4700, 5900};
constexpr POINT kSampleFunnelFrom = {4900, 5000};
constexpr POINT kSampleFunnelTo = {5500, 5900};
// The round-bottom flask stands free of the others on its right, where a stand's clamp holds
// it by the neck: the neck runs from about y 3344 to 3956 and is about 175 wide there.
constexpr POINT kSampleRoundFlaskFrom = {5600, 3300};
constexpr POINT kSampleRoundFlaskTo = {6300, 4700};
constexpr POINT kSampleRoundFlaskNeck = {5950, 3650};
// The place the water trough takes; the gas jar stands in it.
constexpr RECT kSampleTroughPlace = {5000, 6000, 8000, 7500};
constexpr POINT kSampleGasJarFrom = {6100, 6200};
constexpr POINT kSampleGasJarTo = {6800, 7300};
// The spoon leans by this much (1/100 degree).
constexpr int kSampleSpoonRotation = 33000;
// The beaker's liquid stands this high (percent of the vessel).
constexpr int kSampleBeakerLevel = 45;
// The spoon, the two dishes, the drying tube and the seven vessels, and the lamp with its flame.
constexpr int kSampleApparatusElements = 11 + kSampleLabLampElements;

// Lists the apparatus on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleApparatus(CQLDoc& doc, CPgCollect* pBoard);
// Puts the apparatus board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddApparatusBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
