#pragma once
// The titration and tubes slide of the sample deck: an acid burette held by a clamp on an iron
// stand over a conical flask, an alkaline burette and a pipette with liquid, a bent tube whose
// ends are fastened to two points of the board, a tube with two bends, a straight tube, and a
// condenser standing along an iron ring on a second stand.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the titration board.
constexpr int kTitrationSlide = 25;
// The two points the bent tube's ends are fastened to.
constexpr POINT kSampleTubePointFirst = {5200, 3300};
constexpr POINT kSampleTubePointSecond = {6300, 4400};
// The elements of the board: stand, clamp, acid burette, flask, alkaline burette, pipette, the
// two points and the bent tube, the tube with two bends, the straight tube, the ring stand with
// its ring, and the condenser.
constexpr int kSampleTitrationElements = 11 + 2 + 1;

// Lists the slide's apparatus on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleTitration(CQLDoc& doc, CPgCollect* pBoard);
// Puts the titration board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddTitrationBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
