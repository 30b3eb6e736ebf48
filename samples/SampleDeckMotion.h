#pragma once
// The moving-point slide of the sample deck: a board with a circle, a point on it, the segment
// from the centre to the point and its midpoint; a motion button that runs the point round the
// circle, a show/hide button for the segment, a series of both (the segment hides and the point
// runs until the series is clicked again), and the midpoint's track.

#include "platform/base/WinTypes.h"

class CQLDoc;
class CRichTextObj;

// The last slide of the cycle.
constexpr int kMotionSlide = 16;
// The elements the slide's board holds: circle, point, segment, midpoint, track and the three
// buttons.
constexpr int kSampleMotionElements = 8;
// Samples of the midpoint's track: one a 10 degrees, the last at the first's place.
constexpr int kSampleMotionTrackSamples = 36;

// Puts the board on the page; FALSE when it could not be made.
[[nodiscard]] BOOL AddMotionBoard(CQLDoc& doc, CRichTextObj& slides, int nPage);
