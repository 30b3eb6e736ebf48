#pragma once
// The triangles slide of the sample deck: a board without axes holding an equilateral, an
// isosceles right and a right triangle, each keeping its shape while dragged, and a constant
// whose value colours the equilateral triangle; a fill through four points and the lens of
// two circles; an altitude, a median and a mid-line; a still picture, a GIF and its turned
// copy.

#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the triangles board.
constexpr int kTrianglesSlide = 19;
// Where each triangle's creation drag starts and ends, in document units of the page.
constexpr POINT kSampleEquilateralFrom = {2300, 3400};
constexpr POINT kSampleEquilateralTo = {3900, 3400};
constexpr POINT kSampleIsoscelesRightFrom = {4300, 3400};
constexpr POINT kSampleIsoscelesRightTo = {5900, 3400};
constexpr POINT kSampleRightFrom = {6400, 3400};
constexpr POINT kSampleRightTo = {7900, 4800};
// The constant that colours the equilateral triangle, and where its face stands.
constexpr double kSampleColourValue = 0.25;
constexpr POINT kSampleColourFace = {2300, 5200};
// The four points of the point fill, and the two circles whose lens the region fill colours.
constexpr POINT kSampleFillPoints[4] = {{4300, 5300}, {5300, 5200}, {5600, 6100}, {4400, 6300}};
constexpr POINT kSampleLensLeft = {6500, 5900};
constexpr POINT kSampleLensRight = {7300, 5900};
constexpr int kSampleLensRadius = 600;
// The elements the slide's board holds: three triangles, the constant and its colour control,
// four points and their fill, two circles and their lens, the right triangle's altitude, the
// isosceles right triangle's median, the equilateral triangle's mid-line, two pictures, a
// centre point and a turned copy.
constexpr int kSampleTriangleElements = 5 + 5 + 3 + 3 + 4;

// Lists the triangles and the colour control on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleTriangles(CQLDoc& doc, CPgCollect* pBoard);
// Puts the triangles board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddTrianglesBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
