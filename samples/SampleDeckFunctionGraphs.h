#pragma once
// The function graphs slide of the sample deck: a board with axes and a grid holding a sine in
// pi units, a cubic, a parabola, a hyperbola, a logarithm, a rose, a Lissajous figure, a
// polyline through measured values and the dots where y = 3 crosses the parabola.

#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the function graphs, the last one.
constexpr int kFunctionGraphsSlide = 18;

// Lists the curves on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleFunctionGraphs(CQLDoc& doc, CPgCollect* pBoard);
// Puts the function graphs board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddFunctionGraphsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
