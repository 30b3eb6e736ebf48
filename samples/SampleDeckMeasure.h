#pragma once
// The measuring instruments of the mechanics slide: a vernier caliper reading 23.45 mm on a
// 20-division vernier above the floor's right half, a ruler and a micrometer below the floor.

#include "platform/base/Rect.h"

class CQLDoc;
class CPgCollect;

constexpr POINT kSampleCaliperFrom = {3200, 2550};
constexpr POINT kSampleCaliperTo = {5350, 4450};
constexpr int kSampleCaliperReading = 234500;
constexpr BYTE kSampleCaliperDivisions = 20;
constexpr POINT kSampleRulerFrom = {1300, 6900};
constexpr POINT kSampleRulerTo = {5000, 7400};
constexpr POINT kSampleMicrometerFrom = {5900, 6550};
constexpr POINT kSampleMicrometerTo = {7900, 7550};
// The caliper, the ruler and the micrometer.
constexpr int kSampleMeasureElements = 3;

// Adds the three instruments to the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleMeasure(CQLDoc& doc, CPgCollect* pBoard);
