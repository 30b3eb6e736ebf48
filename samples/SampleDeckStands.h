#pragma once
// The iron stands of the sample deck: on the laboratory slide a stand whose clamp holds the
// round-bottom flask by its neck, and the water trough around the gas jar; on the heating slide
// a second stand with an iron ring and its gauze. Each is drawn out as the mouse would draw it,
// and the fittings hang on the rod as a drop there hangs them.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;
class CCPClampIF;
class CCPPlatformIF;

// The clamp's frame and the stand drawn out so that the clamp's jaws close on the neck.
constexpr SIZE kSampleClampSize = {806, 161};
constexpr SIZE kSampleLabStandSize = {1613, 3200};
// The heating slide's stand drawn out from its point, its ring at this fraction of the rod.
constexpr SIZE kSampleRingStandSize = {1613, 2800};
constexpr double kSampleRingOnRod = 0.45;
constexpr int kSampleLabStandElements = 2;
constexpr int kSampleTroughElements = 1;
constexpr int kSampleRingStandElements = 2;

// The stand and its clamp whose jaws close on the round-bottom flask's neck; FALSE when one
// could not be made.
[[nodiscard]] BOOL AddSampleLabStand(CQLDoc& doc, CPgCollect* pBoard);
// The water trough over the place the apparatus slide keeps for it; FALSE when it could not be
// made.
[[nodiscard]] BOOL AddSampleTrough(CQLDoc& doc, CPgCollect* pBoard);
// A stand whose overall top-left corner is at the point, with an iron ring and gauze on its
// rod; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleRingStand(CQLDoc& doc, CPgCollect* pBoard, POINT at);
// An iron stand drawn out from its point with the sample's iron and rod fills; null when it could
// not be made.
CCPPlatformIF* DrawSampleStand(CQLDoc& doc, CPgCollect* pBoard, POINT ptFrom, SIZE size);
// The fitting hung on the stand's rod at the fraction of the rod, as a drop there hangs it;
// FALSE when the rod does not take it.
[[nodiscard]] BOOL HangSampleFitting(CCPPlatformIF* pStand, CCPClampIF* pFitting, double dAlongRod);
