#pragma once
// Solid thin anti-aliased strokes rasterized by CThinStrokeRaster: a pen that stays round on the
// device and at most two device pixels wide, over figures the rasterizer can outline exactly.
// Everything else is cairo's.

namespace Gdiplus {

class Pen;
class GraphicsPath;
class CThinStrokeRaster;

// The thread's thin rasterizer with the path stroked by the pen built in it, ready to hand out
// its coverage; null when the stroke is not one the thin rasterizer draws. The pen is one the
// coverage stroke takes (see GdiplusStrokeCoverage.h). Valid until the thread's next stroke.
[[nodiscard]] const CThinStrokeRaster* BuildThinStroke(const GraphicsPath& path, const double* userToDevice,
                                                       const Pen& pen);
// On unless a test or benchmark wants cairo's own strokes to compare with; answers the setting
// it replaces. While off, every stroke is cairo's, drawn straight into the target.
bool EnableThinStrokes(bool bEnable);
bool ThinStrokesEnabled();

}  // namespace Gdiplus
