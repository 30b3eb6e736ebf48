#pragma once
// The geometry slide of the sample deck: a board with its coordinate system shown, grid lines
// and labelled axes, below the slide's one-line body, with three free points on it, a fourth
// reflected in the first and turned about the second, and the triangle of the three with its
// mid-line and medians, the centroid shifted by the vector of the mid-line; then the polygons
// of SampleDeckPolygons.h. The board is furnished as a new board is, with its axes named x
// and y and the origin O, the points carry their letters and the mid-line a rich-text label.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgBase;
class CPgCollect;
class CRichTextObj;

// The slide of the cycle that holds the board.
constexpr int kGeometrySlide = 11;
// Where the board stands, in document units of the page.
constexpr RECT kSampleBoardFrame = {1900, 2600, 8340, 7000};
// The free points A, B and C on the board, in document units of the page.
constexpr POINT kSamplePoints[] = {{4096, 3584}, {3072, 6144}, {6144, 6144}};
// A free point P, reflected in A.
constexpr POINT kSampleMirroredPoint = {4608, 3840};
// P turned about B by this many degrees, and where that puts it.
constexpr double kSampleTurnDegrees = 30.0;
constexpr POINT kSampleTurnedPoint = {3250, 3381};
// The midpoints D of AB and E of AC, and G where the medians BE and CD meet.
constexpr POINT kSampleMidpointD = {3584, 4864};
constexpr POINT kSampleMidpointE = {5120, 4864};
constexpr POINT kSampleCentroid = {4437, 5291};

// The axes, their names, the origin and its name stand first among the board's elements.
constexpr size_t kSampleFurnishedElements = 6;
// The letters of A, B, C, P, D, E and G, in that order; marks follow the construction.
constexpr const char16_t* kSampleLetters[] = {u"A", u"B", u"C", u"P", u"D", u"E", u"G"};
// The mid-line DE carries a rich-text label, moved from its place by the shift.
constexpr const char16_t* kSampleMidLineLabel = u"中位线";
constexpr SIZE kSampleMidLineLabelShift = {250, -620};
// The vector from D to E, its face above the grid's top left corner, and G shifted by it to
// G1, right of AC.
constexpr POINT kSampleVectorFace = {2300, 2540};
constexpr POINT kSampleShiftedCentroid = {kSampleCentroid.x + kSampleMidpointE.x - kSampleMidpointD.x,
                                          kSampleCentroid.y + kSampleMidpointE.y - kSampleMidpointD.y};
constexpr const char16_t* kSampleShiftedLetter = u"G";
constexpr const char16_t* kSampleShiftedSubscript = u"1";

// Puts the board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddGeometryBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);

// A free point at pt appended to the board; null when it could not be made.
CPgBase* AddSampleFreePoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt);
// A board at kSampleBoardFrame on the page with its coordinate system hidden; null when none
// could be made.
CPgCollect* NewHiddenAxesBoard(CQLDoc& doc, int nPage);
// Recomputes the filled board and puts it on the page; destroys it when the page takes none.
[[nodiscard]] BOOL PlaceSampleBoard(CRichTextObj& slides, CPgCollect* pBoard);
