#pragma once
// The 3-D graph slide of the sample deck: one graph with its default axes, ticks and labels and
// the shaded surface z = sin(x) * cos(y) over -3 .. 3.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CGPGraphic3DIF;
class CQLDoc;
class CRichTextObj;

// The slide of the cycle that holds the graph.
constexpr int kGraph3DSlide = 28;
// The graph's frame, in document units of the page.
constexpr RECT kSampleGraph3DFrame = {2620, 2700, 7620, 7300};

// Gives a new graph the sample's frame and surface; FALSE when the surface could not be made.
[[nodiscard]] BOOL BuildSampleGraph3DShape(CGPGraphic3DIF& graph);
// The sample's graph on page nPage of the slides; null when it could not be made.
CGPGraphic3DIF* AddSampleGraph3D(CQLDoc& doc, CRichTextObj& slides, int nPage);
