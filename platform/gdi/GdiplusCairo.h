#pragma once
// Small bridges from the anti-aliased drawing interface's values to cairo. Only the Gdiplus
// sources include this header.

#include <cairo.h>

#include <vector>

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class GraphicsPath;

// Adds the path's figures to cr's current path (in cr's user space).
void AppendPathToCairo(cairo_t* cr, const GraphicsPath& path);
void AppendPointsToCairo(cairo_t* cr, const std::vector<PointF>& arrPoints, const std::vector<BYTE>& arrTypes);
inline cairo_fill_rule_t FillRuleOf(FillMode fillMode)
{
    return fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}
inline cairo_filter_t FilterOf(InterpolationMode mode)
{
    switch (mode) {
    case InterpolationModeNearestNeighbor: return CAIRO_FILTER_NEAREST;
    case InterpolationModeHighQuality:
    case InterpolationModeBicubic:
    case InterpolationModeHighQualityBicubic: return CAIRO_FILTER_GOOD;
    default: return CAIRO_FILTER_BILINEAR;
    }
}
inline cairo_line_cap_t CairoCap(LineCap cap)
{
    switch (cap) {
    case LineCapSquare: return CAIRO_LINE_CAP_SQUARE;
    case LineCapRound: return CAIRO_LINE_CAP_ROUND;
    default: return CAIRO_LINE_CAP_BUTT;
    }
}
inline cairo_line_join_t CairoJoin(LineJoin join)
{
    switch (join) {
    case LineJoinBevel: return CAIRO_LINE_JOIN_BEVEL;
    case LineJoinRound: return CAIRO_LINE_JOIN_ROUND;
    default: return CAIRO_LINE_JOIN_MITER;
    }
}
inline void SetSourceColor(cairo_t* cr, const Color& c)
{
    cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

}  // namespace Gdiplus
