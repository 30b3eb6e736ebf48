#pragma once
// Solid thin anti-aliased strokes on a DC drawn straight into its pixels by CThinStrokeRaster,
// keeping every spare byte and honouring the DC's clip: a solid colour, no dashes, no compound
// strips, plain caps alike at both ends, centred, a pen that stays round on the device and at
// most two device pixels wide, with no Graphics clip. Everything else is cairo's.

namespace Gdiplus {

class Graphics;
class Pen;
class GraphicsPath;

// True when the stroke was drawn (or nothing of it could show); false leaves it to cairo.
[[nodiscard]] bool StrokeThinly(const Graphics& g, const Pen& pen, const GraphicsPath& path);
// On unless a test or benchmark wants cairo's own strokes to compare with; answers the setting
// it replaces.
bool EnableThinStrokes(bool bEnable);

}  // namespace Gdiplus
