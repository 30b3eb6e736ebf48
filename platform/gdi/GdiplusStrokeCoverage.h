#pragma once
// Plain anti-aliased strokes on a DC painted through their coverage, straight into its pixels,
// keeping every spare byte and honouring the DC's clip: a solid colour, no dashes, no compound
// strips, plain caps alike at both ends, centred, with no Graphics clip and source-over
// compositing. The coverage is the thin rasterizer's where it takes the stroke, else cairo's
// (rasterized alone), and the thread keeps it: the same stroke on the same pixels again is only
// painted. Every other stroke is cairo's, drawn straight into the target.

namespace Gdiplus {

class Graphics;
class Pen;
class GraphicsPath;

// True when the stroke was drawn (or nothing of it could show); false leaves it to cairo.
[[nodiscard]] bool StrokeByCoverage(const Graphics& g, const Pen& pen, const GraphicsPath& path);

}  // namespace Gdiplus
