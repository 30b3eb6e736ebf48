#pragma once
// The constructions slide of the sample deck: a board, its coordinate system hidden, holding a
// perpendicular and a parallel through a point off a segment, a chord, a diameter and a radius
// of one circle, the two outer common tangents of two circles, a divided segment with its two
// middle arrows, an orthogonal and a smoothed link line, and the tangents from a point to a
// circle and at a point on it.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "samples/SampleDeckUserConstructions.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The last slide of the cycle.
constexpr int kConstructionsSlide = 17;
// The segment and the point off it, in document units of the page.
constexpr POINT kSampleSegmentStart = {2300, 3700};
constexpr POINT kSampleSegmentEnd = {3700, 3700};
constexpr POINT kSampleOffPoint = {3000, 3000};
// The circle of the chord, the diameter and the radius.
constexpr POINT kSampleChordCircleCentre = {5000, 3600};
constexpr int kSampleChordCircleRadius = 600;
// The circle of the tangents through a point, the point outside it and the point on it.
constexpr POINT kSampleTangentCircleCentre = {6900, 3600};
constexpr int kSampleTangentCircleRadius = 500;
constexpr POINT kSampleTangentFrom = {8100, 3600};
constexpr POINT kSampleTangentAtClick = {6900, 4300};
// The two circles of the common tangents.
constexpr POINT kSampleCommonCentre1 = {2700, 5700};
constexpr int kSampleCommonRadius1 = 500;
constexpr POINT kSampleCommonCentre2 = {4200, 5700};
constexpr int kSampleCommonRadius2 = 300;
// The divided segment and the two link lines, each from its start to its end.
constexpr POINT kSampleDividedStart = {5000, 5000};
constexpr POINT kSampleDividedEnd = {6800, 5000};
constexpr POINT kSampleLink1Start = {5000, 5600};
constexpr POINT kSampleLink1End = {6000, 6500};
constexpr POINT kSampleLink2Start = {6400, 5600};
constexpr POINT kSampleLink2End = {8000, 6500};
// The elements the slide's board holds: those made from their records, then the user's.
constexpr int kSampleConstructionElements = 23 + kSampleUserConstructionElements;

// Lists the constructions on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleConstructions(CQLDoc& doc, CPgCollect* pBoard);
// Puts the constructions board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddConstructionsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
