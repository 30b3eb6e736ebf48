/*
 * Replays parallel arrays of path points and type bytes as cairo move, line, curve and close
 * calls, adding to the context's current path without clearing it.
 */
#include "platform/gdi/GdiplusCairo.h"

#include "platform/gdi/GdiplusPath.h"

namespace Gdiplus {

void AppendPointsToCairo(cairo_t* cr, const std::vector<PointF>& arrPoints, const std::vector<BYTE>& arrTypes)
{
    const std::size_t n = arrPoints.size() < arrTypes.size() ? arrPoints.size() : arrTypes.size();
    bool bOpen = false;
    for (std::size_t i = 0; i < n; ++i) {
        const BYTE type = arrTypes[i] & PathPointTypePathTypeMask;
        const PointF& p = arrPoints[i];
        // The first point after a close starts a new figure whatever its type.
        if (type == PathPointTypeStart || !bOpen) {
            cairo_move_to(cr, p.X, p.Y);
            bOpen = true;
        } else if (type == PathPointTypeBezier && i + 2 < n) {
            const PointF& p2 = arrPoints[i + 1];
            const PointF& p3 = arrPoints[i + 2];
            cairo_curve_to(cr, p.X, p.Y, p2.X, p2.Y, p3.X, p3.Y);
            i += 2;
        } else {
            cairo_line_to(cr, p.X, p.Y);
        }
        // After a curve, i is already on its end point, so the close flag is read from there and
        // not from the first control point.
        if (arrTypes[i] & PathPointTypeCloseSubpath) {
            cairo_close_path(cr);
            bOpen = false;
        }
    }
}

void AppendPathToCairo(cairo_t* cr, const GraphicsPath& path) { AppendPointsToCairo(cr, path.Points(), path.Types()); }

}  // namespace Gdiplus
