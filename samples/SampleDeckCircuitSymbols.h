#pragma once
// The circuit symbols of the sample deck: the power source of two cells that closes the simple
// circuit's loop, and the slide of the further symbols: a changeover switch, a triode, a bell,
// an antenna, a ground, a loudspeaker, a rheostat wired to a lamp and a transformer of two
// windings face to face.

#include "platform/base/WinTypes.h"

class CPgBase;
class CPgCollect;
class CQLDoc;
class CRichTextObj;

// The slide of the cycle that holds the symbols' board.
constexpr int kCircuitSymbolsSlide = 27;
// The power source of the simple circuit, from its start to its end terminal, and the
// elements it adds there: itself and its two leads to the loop's open ends.
constexpr POINT kSampleSourceFrom = {1400, 4500};
constexpr POINT kSampleSourceTo = {1400, 5300};
constexpr int kSampleSourceElements = 3;
constexpr LONG kSampleSourceCellSize = 220;
// The changeover switch's creation drag: its box, with the pivot at (1500, 3550).
constexpr POINT kSampleChangeoverFrom = {1000, 3300};
constexpr POINT kSampleChangeoverTo = {2500, 3800};
// The symbols' board: the elements it lists.
constexpr int kSampleSymbolsElements = 6 + 1 + 1 + 2 + 4 + 2;

// The source placed in the loop's gap and wired to its two open ends; FALSE when it could not
// be made.
[[nodiscard]] BOOL AddSamplePowerSource(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pGapTop, CPgBase* pGapBottom);
// Lists the symbols and their wires on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleCircuitSymbols(CQLDoc& doc, CPgCollect* pBoard);
// Puts the symbols' board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddCircuitSymbolsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
