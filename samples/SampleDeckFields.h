#pragma once
// The field symbols of the sample deck: on the circuit symbols slide a field of crosses into the
// page with a coil in it, a field of arrowed lines pointing right beside it and a meter dial;
// on the mechanics slide a sound wave spreading from the tuning fork.

#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;

// The creation drags of the symbols, in document units of their board.
constexpr POINT kSampleCrossFieldFrom = {600, 4300};
constexpr POINT kSampleCrossFieldTo = {3000, 6300};
constexpr POINT kSampleFieldCoilFrom = {1000, 5300};
constexpr POINT kSampleFieldCoilTo = {2600, 5300};
constexpr POINT kSampleLineFieldFrom = {3300, 4300};
constexpr POINT kSampleLineFieldTo = {5300, 6300};
// The dial's square, dragged from its top-left corner.
constexpr POINT kSampleDialFrom = {5700, 4100};
constexpr POINT kSampleDialTo = {8100, 6500};
// The wave spreads to the right of the fork's prongs.
constexpr POINT kSampleWaveFrom = {8100, 4150};
constexpr POINT kSampleWaveTo = {9700, 5750};
constexpr LONG kSampleWaveStart = 4000;
constexpr LONG kSampleWaveEnd = 32000;
// The elements each adds to its board.
constexpr int kSampleFieldSymbolElements = 4;
constexpr int kSampleSoundWaveElements = 1;

// FALSE when a symbol could not be made.
[[nodiscard]] BOOL AddSampleFieldSymbols(CQLDoc& doc, CPgCollect* pBoard);
[[nodiscard]] BOOL AddSampleSoundWave(CQLDoc& doc, CPgCollect* pBoard);
