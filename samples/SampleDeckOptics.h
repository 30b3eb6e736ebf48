#pragma once
// The optics of the circuit slide, in a row below the symbols on the right: a converging lens
// symbol whose optical centre stands on its axis, a biconvex lens and a concave mirror, their
// centres on one horizontal line.

#include "platform/base/Rect.h"

class CQLDoc;
class CPgCollect;

constexpr POINT kSampleLensSymbolFrom = {6300, 6350};
constexpr POINT kSampleLensSymbolTo = {6600, 7350};
constexpr POINT kSampleLensFrom = {7100, 6450};
constexpr POINT kSampleLensTo = {7400, 7250};
// The mirror's square frame, dragged down its left edge.
constexpr POINT kSampleMirrorFrom = {8000, 6300};
constexpr POINT kSampleMirrorTo = {8000, 7400};
// The lens symbol, the lens and the mirror.
constexpr int kSampleOpticsElements = 3;

// Adds the three to the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleOptics(CQLDoc& doc, CPgCollect* pBoard);
