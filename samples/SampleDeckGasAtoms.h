#pragma once
// The gas generator and atoms slide of the sample deck: a gas generator with both liquids and
// granules whose delivery tube leads over a gas jar standing on a wooden block, a thermometer
// with a fine red scale in a beaker, a glass rod, a pointed tube, and the electron shells of
// sodium, of chlorine and of a sodium ion whose shells are typed.

#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the gas generator board.
constexpr int kGasAtomsSlide = 29;
// The generator, the gas jar, the wooden block, the beaker, the thermometer, the glass rod and
// the pointed tube, then the three shell diagrams.
constexpr int kSampleGasAtomsElements = 10;

// Lists the slide's apparatus on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleGasAtoms(CQLDoc& doc, CPgCollect* pBoard);
// Puts the board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddGasAtomsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
