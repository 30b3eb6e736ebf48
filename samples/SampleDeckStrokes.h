#pragma once
// The strokes and curves slide of the sample deck: a board without axes holding a triangle
// with a filled arc on its angle at A, the altitude from C with the square at its foot, an
// arrow standing on a free point, a Bezier curve of three anchors, a Bezier segment with
// arrow heads and a closed freehand spline.

#include <initializer_list>

#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgBase;
class CPgCollect;
class CRichTextObj;
struct PgCreateParams;

// The slide of the cycle that holds the strokes board.
constexpr int kStrokesSlide = 20;
// The triangle's vertices A, B and C, in document units of the page.
constexpr POINT kSampleStrokesTriangle[3] = {{2300, 6300}, {4300, 6300}, {2900, 3900}};
// The point the arrow stands on.
constexpr POINT kSampleArrowPoint = {5000, 3600};
// The anchors of the Bezier curve, and the drag that draws the arrowed segment.
constexpr POINT kSampleBezierAnchors[3] = {{4900, 4900}, {5900, 4300}, {6900, 4900}};
constexpr POINT kSampleArrowedBezierFrom = {7200, 3300};
constexpr POINT kSampleArrowedBezierTo = {8000, 4500};
// The path the freehand spline is drawn along.
constexpr POINT kSampleFreehandPath[] = {{5200, 5600}, {5900, 5300}, {6600, 5600}, {6700, 6300}, {5900, 6700},
                                         {5200, 6400}};

// Creates an element of the record's class on the board with the parents and lists it; null
// when it could not be made.
CPgBase* AddStrokesSlideElement(CQLDoc& doc, CPgCollect* pBoard, PgCreateParams params,
                                std::initializer_list<CPgBase*> parents);
// Lists the slide's elements on the board; FALSE when one could not be made.
[[nodiscard]] BOOL AddSampleStrokesAndCurves(CQLDoc& doc, CPgCollect* pBoard);
// Puts the strokes board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddStrokesBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
