#pragma once
// The circuit slide of the sample deck: a lamp, an ammeter and a closed knife switch joined by
// wires on their terminals into a loop that a power source on its left side closes; beside
// it a connection piece with two buses and a wider wire, and a row of a resistor, a capacitor, a
// diode and a spring.

#include "platform/base/WinTypes.h"
#include "samples/SampleDeckCircuitSymbols.h"
#include "samples/SampleDeckOptics.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the circuit board.
constexpr int kCircuitSlide = 24;
// The loop's corners, in document units of the board.
constexpr POINT kSampleLoopTopLeft = {1400, 3600};
constexpr POINT kSampleLoopBottomRight = {5200, 6200};
// Each symbol's creation drag, from its start terminal to its end terminal.
constexpr POINT kSampleLampFrom = {2200, 3600};
constexpr POINT kSampleLampTo = {3800, 3600};
constexpr POINT kSampleAmmeterFrom = {5200, 4200};
constexpr POINT kSampleAmmeterTo = {5200, 5600};
constexpr POINT kSampleSwitchFrom = {4400, 6200};
constexpr POINT kSampleSwitchTo = {2600, 6200};
// The lamp's and the ammeter's side, and the switch's line width (1/100 mm).
constexpr LONG kSampleMeterSide = 360;
constexpr DWORD kSampleSwitchLineWidth = 60;
// The open ends of the loop's left side, wired to the power source.
constexpr POINT kSampleGapTop = {1400, 4400};
constexpr POINT kSampleGapBottom = {1400, 5400};
// The connection piece: two buses, 2 terminals on the left and 3 on the right, 0.5 mm wires.
constexpr POINT kSamplePieceFrom = {6200, 3600};
constexpr POINT kSamplePieceTo = {7600, 4700};
constexpr DWORD kSamplePieceWireWidth = 50;
// The row of a resistor, a capacitor, a diode and a spring.
constexpr int kSampleRowY = 5800;
constexpr int kSampleRowStart = 5900;
constexpr int kSampleRowLength = 700;
constexpr int kSampleRowGap = 150;
// The elements the board lists: the three symbols, the loop's corner points and open ends, its
// wires, the power source with its two leads, the piece and the row.
constexpr int kSampleCircuitWires = 8;
constexpr int kSampleCircuitElements = 3 + 6 + kSampleCircuitWires + kSampleSourceElements + 1 + 4 + kSampleOpticsElements;

// Lists the symbols, wires and the piece on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleCircuit(CQLDoc& doc, CPgCollect* pBoard);
// Puts the circuit board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddCircuitBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
