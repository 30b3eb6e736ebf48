#pragma once
// The transformed circles of the circles slide, in the right half above the others: a filled
// sector, its mirror image in a segment, and that image shifted by a vector.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;

// The source sector, in document units of the page, and where its first radius point is let go.
constexpr POINT kSampleMirrorSourceCentre = {5600, 3200};
constexpr int kSampleMirrorSourceRadius = 350;
constexpr POINT kSampleMirrorSourceRelease = {5600, 3000};
// The ends of the segment it is mirrored in, and of the vector that shifts the image.
constexpr POINT kSampleMirrorLineEnds[2] = {{6300, 2800}, {6300, 3600}};
constexpr POINT kSampleShiftVectorEnds[2] = {{7000, 3700}, {7900, 3700}};
// The source, the two ends and the segment, the image, the vector's two ends, the vector and
// the arrow that shows it, the shifted image.
constexpr int kSampleTransformedCircleElements = 10;

// Lists the transformed circles and their parents on the board; FALSE when one could not be
// made.
[[nodiscard]] BOOL AddSampleTransformedCircles(CQLDoc& doc, CPgCollect* pBoard);
