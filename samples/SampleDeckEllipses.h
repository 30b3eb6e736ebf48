#pragma once
// The ellipses slide of the sample deck: a board with its coordinate system hidden below the
// slide's one-line body. Along the top a whole ellipse whose lower half is dashed, a filled
// sector, an arc and an ellipse on two points; below them a source ellipse with its congruent
// and similar copies, its mirror image in a segment and its image turned about a point.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the ellipses board: the last.
constexpr int kEllipsesSlide = 15;
// The frames of the top row, in document units of the page.
constexpr RECT kSampleDashedEllipse = {2100, 2900, 3300, 3600};
constexpr RECT kSampleEllipseSector = {3600, 2900, 4800, 3600};
constexpr RECT kSampleEllipseArc = {5100, 2900, 6300, 3600};
// Where the mouse lets go of the split point, the sector's and the arc's start point.
constexpr POINT kSampleDashedSplitRelease = {2100, 3250};
constexpr POINT kSampleSectorStartRelease = {4500, 3250};
constexpr POINT kSampleArcStartRelease = {6700, 3250};
// The two points the fourth ellipse stands on.
constexpr POINT kSampleEllipseAxisEnds[2] = {{6700, 3450}, {7900, 3050}};
// The source of the copies and images, the mirror segment's ends, the centre it is turned
// about and the angle in degrees.
constexpr RECT kSampleEllipseSource = {4300, 4200, 5300, 4700};
constexpr POINT kSampleEllipseMirrorEnds[2] = {{4000, 4000}, {4000, 5000}};
constexpr POINT kSampleEllipseTurnCentre = {6200, 5600};
constexpr double kSampleEllipseTurnDegrees = 40.0;
// How far the similar copy is moved from where it is made, beside the congruent one.
constexpr SIZE kSampleSimilarShift = {1100, -560};
// The elements the ellipses add to a board: four ellipses and two points in the top row; the
// source, two copies, two ends, the segment, the mirror image, the centre and the turned image.
constexpr int kSampleEllipseElements = 6 + 9;

// Lists the ellipses on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleEllipses(CQLDoc& doc, CPgCollect* pBoard);
// Puts the ellipses board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddEllipsesBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
