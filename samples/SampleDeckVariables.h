#pragma once
// The variables of the sample's geometry board: a measure of the ratio of the mid-line DE to
// the side BC, a constant k that the plus and minus keys step, and a point on BC whose ratio
// follows k.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;

// The constant's value and key step, and where the faces stand on the page: in the board's
// upper right quarter between the y axis and the hexagon, the ratio named DE:BC and the
// constant k, each by a label.
constexpr double kSampleConstantValue = 0.25;
constexpr double kSampleConstantStep = 0.25;
constexpr POINT kSampleRatioFace = {5300, 3200};
constexpr POINT kSampleConstantFace = {5300, 3500};
// Elements the variables add after the triangle: the ratio and its mark, k and its mark, the
// point on BC.
constexpr int kSampleVariableElements = 5;

// FALSE when an element could not be made or the triangle is not on the board.
[[nodiscard]] BOOL AddSampleVariables(CQLDoc& doc, CPgCollect* pBoard);
