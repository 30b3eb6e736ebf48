#pragma once
// The field symbols of the sample deck: on the circuit symbols slide a field of crosses into the
// page with a coil in it, a field of arrowed lines pointing right beside it and a meter dial;
// on the mechanics slide a sound wave spreading from the tuning fork.

#include "platform/base/Rect.h"

class CQLDoc;
class CPgCollect;

// The creation drags of the symbols, in document units of their board: right of the
// transformer, a field of crosses with a coil across it and a field of arrowed lines beside it;
// the dial's square below them, dragged from its top-left corner.
constexpr POINT kSampleCrossFieldFrom = {7400, 4300};
constexpr POINT kSampleCrossFieldTo = {8700, 5600};
constexpr POINT kSampleFieldCoilFrom = {7550, 4950};
constexpr POINT kSampleFieldCoilTo = {8550, 4950};
constexpr POINT kSampleLineFieldFrom = {8850, 4300};
constexpr POINT kSampleLineFieldTo = {9900, 5600};
constexpr POINT kSampleDialFrom = {7600, 5750};
constexpr POINT kSampleDialTo = {9400, 7550};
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
