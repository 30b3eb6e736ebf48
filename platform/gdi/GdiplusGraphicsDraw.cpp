// Graphics: strokes and fills.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusCairo.h"
#include "platform/gdi/GdiplusCanvas.h"
#include "platform/gdi/GdiplusGeometry.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusModes.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GdiplusRegion.h"
#include "platform/gdi/GdiplusStrokeCoverage.h"

namespace Gdiplus {

namespace gdipdraw {

// How far a flattened curve may stray from the true one, in device pixels. StrokePath divides it
// by the device scale to get user units: at scale 2 the tolerance is 0.1.
constexpr double kFlatnessPixels = 0.2;
constexpr double kAnchorWidths = 2.0;  // anchor caps are this many pen widths across

bool IsAnchor(LineCap cap) { return (cap & LineCapAnchorMask) == LineCapNoAnchor && cap != LineCapNoAnchor; }

// How far a figure's end is drawn back so that an anchor covers it.
double TrimFor(LineCap cap, double anchor) { return cap == LineCapArrowAnchor ? anchor / 2 : 0.0; }

// Shortens an open polyline by dist, measured along the line. It works at the back of the vector
// and may drop whole segments. With points at x = 0, 10, 12 and dist 5, the last segment uses up 2
// and goes, and the remaining 3 cut the first to end at x = 7. A line no longer than dist shrinks
// to a single point, which strokes to nothing and gets no caps.
void TrimEnd(std::vector<GpPoint>& pts, double dist, bool bAtStart)
{
    if (dist <= 0 || pts.size() < 2)
        return;
    // Reversing turns the start into the back, so one loop serves both ends and pop_back stays
    // cheap.
    if (bAtStart)
        std::reverse(pts.begin(), pts.end());
    while (pts.size() >= 2 && dist > 0) {
        GpPoint& last = pts.back();
        const GpPoint& prev = pts[pts.size() - 2];
        const double len = std::hypot(last.x - prev.x, last.y - prev.y);
        // Strictly greater: when the segment is exactly dist long, the point is dropped and the
        // line ends on its neighbour. Cutting instead would leave two equal points with no
        // direction between them.
        if (len > dist) {
            const double k = (len - dist) / len;
            last = GpPoint{prev.x + (last.x - prev.x) * k, prev.y + (last.y - prev.y) * k};
            break;
        }
        dist -= len;
        pts.pop_back();
    }
    // Back to the order the figure came in, since the caller trims and caps the other end next.
    if (bAtStart)
        std::reverse(pts.begin(), pts.end());
}

// Adds the shape of a cap at end, dir pointing out of the line; w is the pen width.
void AddCapShape(cairo_t* cr, GpPoint end, GpPoint dir, LineCap cap, double w, double anchor)
{
    // A quarter turn from dir, giving the direction across the line. Both are used as unit
    // vectors, so dir must have length 1 or the caps come out at the wrong size.
    const GpPoint n{-dir.y, dir.x};
    const double h = w / 2;
    // Starts a figure of its own with the first point, so several caps can gather in one path and
    // be filled together.
    auto poly = [cr](std::initializer_list<GpPoint> pts) {
        bool bFirst = true;
        for (const GpPoint& p : pts) {
            if (bFirst)
                cairo_move_to(cr, p.x, p.y);
            else
                cairo_line_to(cr, p.x, p.y);
            bFirst = false;
        }
        cairo_close_path(cr);
    };
    const double a = anchor / 2;
    switch (cap) {
    // Reaches half a pen width past the end. With w = 4, the end at (10, 0) and dir (1, 0), the
    // corners are (10, 2), (12, 2), (12, -2) and (10, -2).
    case LineCapSquare:
        poly({{end.x + n.x * h, end.y + n.y * h},
              {end.x + n.x * h + dir.x * h, end.y + n.y * h + dir.y * h},
              {end.x - n.x * h + dir.x * h, end.y - n.y * h + dir.y * h},
              {end.x - n.x * h, end.y - n.y * h}});
        break;
    case LineCapRound:
        // Without a new sub-path, cairo_arc would first draw a line from the current point, left
        // by an earlier cap, to the start of the circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, end.x, end.y, h, 0, 2 * 3.14159265358979323846);
        cairo_close_path(cr);
        break;
    case LineCapTriangle:
        poly({{end.x + n.x * h, end.y + n.y * h}, {end.x + dir.x * h, end.y + dir.y * h}, {end.x - n.x * h, end.y - n.y * h}});
        break;
    // Centred on the end with sides one anchor long: for an anchor of 8 and dir (1, 0), the
    // corners lie 4 away from the end on both axes.
    case LineCapSquareAnchor:
        poly({{end.x + (n.x + dir.x) * a, end.y + (n.y + dir.y) * a},
              {end.x + (n.x - dir.x) * a, end.y + (n.y - dir.y) * a},
              {end.x - (n.x + dir.x) * a, end.y - (n.y + dir.y) * a},
              {end.x - (n.x - dir.x) * a, end.y - (n.y - dir.y) * a}});
        break;
    case LineCapRoundAnchor:
        cairo_new_sub_path(cr);
        cairo_arc(cr, end.x, end.y, a, 0, 2 * 3.14159265358979323846);
        cairo_close_path(cr);
        break;
    // Corners lie along dir and across it, so the diamond is one anchor from tip to tip and half
    // of it sticks out past the end.
    case LineCapDiamondAnchor:
        poly({{end.x + dir.x * a, end.y + dir.y * a},
              {end.x + n.x * a, end.y + n.y * a},
              {end.x - dir.x * a, end.y - dir.y * a},
              {end.x - n.x * a, end.y - n.y * a}});
        break;
    // TrimFor draws the line back by half an anchor, to midway between tip and base. There the
    // arrow is anchor / 2 wide, which for an anchor of two pen widths is just the width of the
    // line, so the line's square end does not show beside the tip.
    case LineCapArrowAnchor: {
        // The tip is the line's end; the base lies one anchor back.
        const GpPoint base{end.x - dir.x * anchor, end.y - dir.y * anchor};
        poly({end, {base.x + n.x * a, base.y + n.y * a}, {base.x - n.x * a, base.y - n.y * a}});
        break;
    }
    // Flat and the remaining values add no shape.
    default: break;
    }
}

// Unit vector between two points. Equal points have no direction; they give (1, 0), which avoids a
// division by zero and keeps the length 1 that AddCapShape relies on.
GpPoint Direction(GpPoint from, GpPoint to)
{
    const double len = std::hypot(to.x - from.x, to.y - from.y);
    return len > 0 ? GpPoint{(to.x - from.x) / len, (to.y - from.y) / len} : GpPoint{1, 0};
}

// Adds to the path cr already has, so the caller clears it first where needed. Closing a figure
// makes cairo join its ends where it would otherwise cap them.
void AppendFigures(cairo_t* cr, const std::vector<GpFigure>& figures)
{
    for (const GpFigure& fig : figures) {
        if (fig.pts.empty())
            continue;
        cairo_move_to(cr, fig.pts[0].x, fig.pts[0].y);
        for (std::size_t i = 1; i < fig.pts.size(); ++i)
            cairo_line_to(cr, fig.pts[i].x, fig.pts[i].y);
        if (fig.bClosed)
            cairo_close_path(cr);
    }
}

bool AllFiguresClosed(const GraphicsPath& path)
{
    const std::vector<BYTE>& types = path.Types();
    for (std::size_t i = 0; i < types.size(); ++i) {
        // The close flag sits on a figure's last point, which is the one before the next start
        // point or the one at the end of the array.
        const bool bLastOfFigure = i + 1 == types.size() || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        if (bLastOfFigure && !(types[i] & PathPointTypeCloseSubpath))
            return false;
    }
    // A path without points counts as not closed.
    return !types.empty();
}

// The brush as a cairo source in user space; null when the brush has nothing to paint with.
cairo_pattern_t* CreateBrushPattern(const Brush& brush, const CGdipCanvas& canvas, InterpolationMode interpolation)
{
    cairo_pattern_t* pPattern = brush.CreatePattern(canvas.UserToDevice());
    // Only a texture brush has a picture to sample, so the interpolation mode matters to this type
    // alone.
    if (pPattern && brush.GetType() == BrushTypeTextureFill)
        cairo_pattern_set_filter(pPattern, FilterOf(interpolation));
    return pPattern;
}

// A null pattern paints nothing.
void SetSource(cairo_t* cr, cairo_pattern_t* pPattern)
{
    // A source has to be set even for null, or cairo would go on painting with whatever source it
    // had before.
    if (pPattern)
        cairo_set_source(cr, pPattern);
    else
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
}

void SetBrushSource(cairo_t* cr, const Brush& brush, const CGdipCanvas& canvas, InterpolationMode interpolation)
{
    cairo_pattern_t* pPattern = CreateBrushPattern(brush, canvas, interpolation);
    SetSource(cr, pPattern);
    // cairo_set_source took a reference of its own, so the pattern lives on in cr after this one
    // is given up.
    if (pPattern)
        cairo_pattern_destroy(pPattern);
}

// The largest stretch of the 2 x 2 part of m: how long a unit length becomes at most.
double LargestStretch(const double* m)
{
    // This is the larger singular value of the matrix. For a scale of 3 by 1, half is (9 + 1) / 2
    // = 5, diff is (9 - 1) / 2 = 4 and cross is 0, giving sqrt(5 + 4) = 3. An average scale would
    // come out smaller and make the reach too short along the stretched axis.
    const double a = m[0], b = m[1], c = m[2], d = m[3];
    const double half = (a * a + b * b + c * c + d * d) / 2;
    const double diff = (a * a + b * b - c * c - d * d) / 2, cross = a * c + b * d;
    return std::sqrt(half + std::sqrt(diff * diff + cross * cross));
}

// Whether a figure has a point where two pieces meet (or is closed), where a miter may reach.
bool HasJoins(const GraphicsPath& path)
{
    const std::vector<BYTE>& types = path.Types();
    std::size_t nInFigure = 0;
    for (BYTE type : types) {
        // The third point of a figure is the first sign of a possible join, so a lone line gives
        // false. A single curve has four points and gives true although it is smooth; that only
        // makes the reach larger than needed.
        nInFigure = (type & PathPointTypePathTypeMask) == PathPointTypeStart ? 1 : nInFigure + 1;
        if (nInFigure > 2 || (type & PathPointTypeCloseSubpath))
            return true;
    }
    return false;
}

// How far from its points, in device pixels, a plain stroke (no strips, no drawn ends, not inset)
// of width w reaches: half the pen, to a square cap's corner, or to a miter's point at a join,
// and a pixel more for the anti-aliased edge and the fixed-point form of cairo's outline. A curve
// lies within its control points.
double PlainStrokeReach(const CGdipCanvas& canvas, const GraphicsPath& path, const Pen& pen, double w)
{
    constexpr double kEdge = 1.0;
    // The corner of a square cap lies half a pen out and half a pen across, so sqrt(2) halves from
    // the end.
    constexpr double kSquareCorner = 1.4142135623730951;
    // The product of the two stretches bounds the stretch of both matrices together, whatever
    // their directions.
    const double halfWidth = w / 2 * LargestStretch(canvas.UserToDevice()) * LargestStretch(pen.Transform().Elements());
    const LineJoin join = pen.GetLineJoin();
    const bool bMiter = join == LineJoinMiter || join == LineJoinMiterClipped;
    // The miter limit is the ratio of miter length to pen width, so a miter's point lies at most
    // that many half widths out. With w = 4, no scaling and a limit of 10, a path with joins
    // reaches 2 * 10 + 1 = 21 pixels; a lone line reaches 2 * 1.414 + 1, about 3.8.
    const double miter = bMiter && HasJoins(path) ? std::max(1.0, double(pen.GetMiterLimit())) : 1.0;
    return halfWidth * std::max(kSquareCorner, miter) + kEdge;
}

// The path one drawing call builds its shape in: its thread's own, whose room stays from one call
// to the next, or a path of its own for a call made while the thread's is held.
class CCallPath {
public:
    // Takes the thread's path if it is free. If an outer call on the same thread holds it, a path
    // is allocated, because resetting the shared one would wipe the shape the outer call is still
    // using.
    explicit CCallPath(FillMode fillMode = FillModeAlternate)
    {
        Held& held = ThreadPath();
        if (held.bHeld) {
            m_pOwn = std::make_unique<GraphicsPath>(fillMode);
            m_pPath = m_pOwn.get();
            return;
        }
        held.bHeld = true;
        // The path comes back from an earlier call, so its points and fill mode are both set
        // afresh.
        held.path.Reset();
        held.path.SetFillMode(fillMode);
        (void)held.path.GetLastStatus();
        m_pPath = &held.path;
    }
    // An object with a path of its own must leave the flag alone, since it belongs to the outer
    // call. The flag is per thread, so the object has to be destroyed on the thread that made it.
    ~CCallPath()
    {
        if (!m_pOwn)
            ThreadPath().bHeld = false;
    }
    // A copy would clear the flag in its destructor while the first object still uses the path.
    CCallPath(const CCallPath&) = delete;
    CCallPath& operator=(const CCallPath&) = delete;

    // Good only while this object lives; after that the next call on the thread may reset the
    // path.
    GraphicsPath& Path() { return *m_pPath; }

private:
    struct Held {
        GraphicsPath path;
        bool bHeld = false;
    };
    // One Held for each thread, made at its first use, so no lock is needed around the flag or the
    // path.
    [[gnu::noinline]] static Held& ThreadPath()
    {
        thread_local Held held;
        return held;
    }

    // Set only when the thread's path was taken; the destructor tells the two cases apart by it.
    std::unique_ptr<GraphicsPath> m_pOwn;
    GraphicsPath* m_pPath = nullptr;
};

}  // namespace gdipdraw

// ---- Strokes ----------------------------------------------------------------------------------

Status Graphics::StrokePath(const Pen* pen, const GraphicsPath& path)
{
    // The pen is checked before the path, so a null pen fails even with nothing to draw, while an
    // empty path with a pen is a success.
    if (!pen)
        return SetStatus(InvalidParameter);
    if (path.GetPointCount() == 0)
        return Ok;
    // True means the stroke has been dealt with by this other route; the cairo route below is for
    // the pens and paths it turns down.
    if (StrokeByCoverage(*this, *pen, path))
        return Ok;
    CGdipCanvas canvas(*this);
    // A target that gives no canvas counts as nothing to draw, not as an error.
    if (!canvas.IsValid())
        return Ok;
    cairo_t* cr = canvas.Cr();
    // Both scales are divisors further down, so they are kept above zero even for a transform that
    // flattens everything.
    const double scale = std::max(canvas.DeviceScale(), 1e-9);
    const double penScale = std::max(AreaScale(pen->Transform().Elements()), 1e-9);
    // Pens thinner than a device pixel draw one pixel wide.
    double w = pen->GetWidth();
    // For example, a width of 0.25 at device scale 2 covers half a pixel, so w becomes 1 / 2 =
    // 0.5. Dashes, strips and caps below use the raised width too.
    if (w * scale * penScale < 1.0)
        w = 1.0 / (scale * penScale);
    // Anchors stop shrinking at two-pixel pens, so they are at least 4 pixels across: with w = 0.5
    // and scale 2, the anchor is 2 * max(0.5, 1) = 2 units, or 4 pixels.
    const double anchor = gdipdraw::kAnchorWidths * std::max(w, 2.0 / scale);
    const std::vector<REAL> dashes = pen->EffectiveDashes();
    const std::vector<REAL>& compound = pen->Compound();
    // A single strip from 0 to 1 is the full pen, so it takes the plain route and keeps its true
    // curves.
    const bool bCompound = compound.size() >= 2 && !(compound.size() == 2 && compound[0] == 0 && compound[1] == 1);
    const LineCap startCap = pen->GetStartCap(), endCap = pen->GetEndCap();
    // cairo has one cap setting, used at both ends and on every dash. Dashes, two different ends
    // or an anchor go beyond it, so those caps are drawn as shapes after the stroke.
    const bool bManualCaps = !dashes.empty() || startCap != endCap || !IsPlainCap(startCap);
    const double trimStart = gdipdraw::TrimFor(startCap, anchor), trimEnd = gdipdraw::TrimFor(endCap, anchor);

    // An open figure has no inside to keep the stroke in, so one open figure turns inset off for
    // the whole path.
    const bool bInset = pen->GetAlignment() == PenAlignmentInset && !bCompound && gdipdraw::AllFiguresClosed(path);
    const bool bShapedEnds = bManualCaps && (startCap != LineCapFlat || endCap != LineCapFlat);
    if (!bCompound && !bInset && !bShapedEnds) {
        // A plain stroke's reach can be worked out from its points alone, without building the
        // path in cairo first.
        canvas.ProtectReach(path.Points(), gdipdraw::PlainStrokeReach(canvas, path, *pen, w));
    } else {
        // The path is laid down here only to be measured, with a wide margin for anchors and
        // strips. For w = 4, both scales 1 and an anchor of 8, that is 2 * 8 + 4 + 2 = 22 units.
        AppendPathToCairo(cr, path);
        canvas.Protect((2 * anchor + w) * penScale + 2 / scale);
        // Cleared again, or the stroke below would add the same figures a second time.
        cairo_new_path(cr);
    }

    // The figures serve the trimmed ends, the strips and the drawn caps only.
    std::vector<GpFigure> figures;
    if (bCompound || bManualCaps || trimStart > 0 || trimEnd > 0)
        FlattenFigures(path.Points(), path.Types(), nullptr, gdipdraw::kFlatnessPixels / scale, figures);
    for (GpFigure& fig : figures) {
        // A closed figure has no ends to trim.
        if (fig.bClosed)
            continue;
        gdipdraw::TrimEnd(fig.pts, trimStart, true);
        gdipdraw::TrimEnd(fig.pts, trimEnd, false);
    }

    // cairo fixes a source to the user space in force when it is set. Setting it before the pen
    // matrix keeps the pen's transform from distorting the brush, and before cairo_save keeps it
    // in place for the caps.
    gdipdraw::SetBrushSource(cr, *pen->GetBrush(), canvas, m_state.interpolation);
    cairo_set_line_join(cr, CairoJoin(pen->GetLineJoin()));
    // A miter is never shorter than the pen is wide, so limits below 1 are raised to 1, as
    // PlainStrokeReach also does.
    cairo_set_miter_limit(cr, std::max(1.0f, pen->GetMiterLimit()));
    // With dashes the cap lands on each dash, so it is the dash cap. Ends that get their own
    // shapes are cut flat here, so that no second cap shows beside them.
    cairo_set_line_cap(cr, !dashes.empty() ? CairoCap(LineCap(pen->GetDashCap()))
                           : bManualCaps   ? CAIRO_LINE_CAP_BUTT
                                           : CairoCap(startCap));

    // Keeps the dash pattern, the inset clip and the pen matrix away from the caps drawn after the
    // restore.
    cairo_save(cr);
    const double* pm = pen->Transform().Elements();
    cairo_matrix_t penMatrix;
    // Only the 2 x 2 part is used: the matrix shapes the pen's tip, and a shift would have no
    // meaning for it.
    cairo_matrix_init(&penMatrix, pm[0], pm[1], pm[2], pm[3], 0, 0);
    if (!dashes.empty()) {
        // The pen gives dashes in pen widths and cairo wants lengths: dashes of 3 and 1 with w = 2
        // become 6 drawn and 2 skipped. The offset scales the same way.
        std::vector<double> lengths;
        for (REAL d : dashes)
            lengths.push_back(d * w);
        cairo_set_dash(cr, lengths.data(), int(lengths.size()), pen->GetDashOffset() * w);
    }
    if (bCompound) {
        // Each pair of fractions is a strip along the line, drawn as its own offset stroke.
        for (std::size_t i = 0; i + 1 < compound.size(); i += 2) {
            // The strip's middle is measured from the line's centre. Fractions 0 to 0.25 with w =
            // 8 give an offset of (0.125 - 0.5) * 8 = -3 and a width of 2, so the strip runs from
            // -4 to -2.
            const double a = compound[i], b = compound[i + 1];
            // An empty or reversed pair has no width to draw.
            if (b <= a)
                continue;
            std::vector<GpFigure> strips;
            for (const GpFigure& fig : figures)
                strips.push_back(OffsetFigure(fig, ((a + b) / 2 - 0.5) * w));
            cairo_new_path(cr);
            gdipdraw::AppendFigures(cr, strips);
            // Undone after each strip, or the pen matrix would pile up and bend the outline of the
            // next one.
            cairo_save(cr);
            cairo_transform(cr, &penMatrix);
            cairo_set_line_width(cr, (b - a) * w);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    } else {
        // Trimmed lines exist only in flattened form. Without a trim the original path is used,
        // curves included.
        if (trimStart > 0 || trimEnd > 0)
            gdipdraw::AppendFigures(cr, figures);
        else
            AppendPathToCairo(cr, path);
        if (bInset) {
            // Inside the figures only, at twice the width, so the inner half remains.
            cairo_path_t* pPath = cairo_copy_path(cr);
            // cairo_clip uses up the current path, so the copy is put back afterwards to be
            // stroked. The path's own fill rule decides what counts as inside.
            cairo_set_fill_rule(cr, FillRuleOf(path.GetFillMode()));
            cairo_clip(cr);
            cairo_append_path(cr, pPath);
            cairo_path_destroy(pPath);
            // Half of a stroke falls on either side of the outline and the clip removes the outer
            // half: a pen of 4 is stroked at 8 and shows 4.
            w *= 2;
        }
        // The points are already fixed in device space, so from here the matrix changes the pen's
        // shape and not the outline. Applied before the path was built, it would move the figure
        // itself.
        cairo_transform(cr, &penMatrix);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
        // Back to the pen's real width, which the caps below are sized by.
        if (bInset)
            w /= 2;
    }
    cairo_restore(cr);

    if (bManualCaps) {
        cairo_new_path(cr);
        for (const GpFigure& fig : figures) {
            // Closed figures have no ends, and a single point gives no direction for a cap.
            if (fig.bClosed || fig.pts.size() < 2)
                continue;
            const std::size_t n = fig.pts.size();
            // Both directions run from the neighbouring point to the end, so they point out of the
            // line, as AddCapShape expects.
            const GpPoint startDir = gdipdraw::Direction(fig.pts[1], fig.pts[0]);
            const GpPoint endDir = gdipdraw::Direction(fig.pts[n - 2], fig.pts[n - 1]);
            // Trimmed ends put the anchor back where the line ended.
            const GpPoint start{fig.pts[0].x + startDir.x * trimStart, fig.pts[0].y + startDir.y * trimStart};
            // With an arrow anchor of 8, a line ending at x = 100 was cut back to 96; moving 4
            // along the direction puts the tip at 100 again.
            const GpPoint end{fig.pts[n - 1].x + endDir.x * trimEnd, fig.pts[n - 1].y + endDir.y * trimEnd};
            if (startCap != LineCapFlat)
                gdipdraw::AddCapShape(cr, start, startDir, startCap, w, anchor);
            if (endCap != LineCapFlat)
                gdipdraw::AddCapShape(cr, end, endDir, endCap, w, anchor);
        }
        // Two caps of the same kind wind the same way, so they merge where they overlap; the
        // even-odd rule would leave a hole there.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    return Ok;
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    // Only the path is checked, because it is dereferenced here; StrokePath deals with a null pen.
    if (!path)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, *path);
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    // A named local, so the thread's path stays held until StrokePath has returned. The other
    // shape methods follow the same pattern.
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    path.AddLine(x1, y1, x2, y2);
    return StrokePath(pen, path);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count)
{
    // One point makes no line, so it is refused before the thread's path is touched.
    if (!points || count < 2)
        return SetStatus(InvalidParameter);
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    path.AddLines(points, count);
    return StrokePath(pen, path);
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count)
{
    if (!points || count < 2)
        return SetStatus(InvalidParameter);
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    path.AddLines(points, count);
    return StrokePath(pen, path);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    path.AddRectangle(rect);
    return StrokePath(pen, path);
}

Status Graphics::DrawRectangles(const Pen* pen, const RectF* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(InvalidParameter);
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    // One path for all the rectangles, so they share a single canvas and a single stroke.
    path.AddRectangles(rects, count);
    return StrokePath(pen, path);
}

Status Graphics::DrawRectangles(const Pen* pen, const Rect* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(InvalidParameter);
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    path.AddRectangles(rects, count);
    return StrokePath(pen, path);
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& rect)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    path.AddEllipse(rect);
    return StrokePath(pen, path);
}

Status Graphics::DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    // Whatever the reason the arc was refused, the caller sees InvalidParameter. The early return
    // still frees the thread's path through the destructor of call.
    if (path.AddArc(rect, startAngle, sweepAngle) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

Status Graphics::DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    if (path.AddPie(rect, startAngle, sweepAngle) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    // The array and count go in unchecked; the status of AddPolygon decides whether anything is
    // drawn.
    if (path.AddPolygon(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    if (path.AddPolygon(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    if (path.AddCurve(points, count, tension) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count, INT offset, INT numberOfSegments, REAL tension)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    // The offset and segment count are judged by AddCurve against count, and a refusal draws
    // nothing.
    if (path.AddCurve(points, count, offset, numberOfSegments, tension) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    if (path.AddCurve(points, count, tension) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

Status Graphics::DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    if (path.AddClosedCurve(points, count, tension) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

Status Graphics::DrawClosedCurve(const Pen* pen, const Point* points, INT count, REAL tension)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    if (path.AddClosedCurve(points, count, tension) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    path.AddBezier(pt1, pt2, pt3, pt4);
    return StrokePath(pen, path);
}

Status Graphics::DrawBezier(const Pen* pen, const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    path.AddBezier(pt1, pt2, pt3, pt4);
    return StrokePath(pen, path);
}

Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, INT count)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    // A refused point count ends here, before anything reaches the canvas.
    if (path.AddBeziers(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

Status Graphics::DrawBeziers(const Pen* pen, const Point* points, INT count)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    if (path.AddBeziers(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return StrokePath(pen, path);
}

// ---- Fills ------------------------------------------------------------------------------------

Status Graphics::FillPathInternal(const Brush* brush, const GraphicsPath& path)
{
    if (!brush)
        return SetStatus(InvalidParameter);
    if (path.GetPointCount() == 0)
        return Ok;
    CGdipCanvas canvas(*this);
    if (!canvas.IsValid())
        return Ok;
    cairo_t* cr = canvas.Cr();
    // The path has to be in cr before Protect, which works from it and adds a margin. One device
    // pixel, turned into user units, leaves room for the anti-aliased edge.
    AppendPathToCairo(cr, path);
    canvas.Protect(1.0 / std::max(canvas.DeviceScale(), 1e-9));
    cairo_set_fill_rule(cr, FillRuleOf(path.GetFillMode()));
    gdipdraw::SetBrushSource(cr, *brush, canvas, m_state.interpolation);
    cairo_fill(cr);
    // Read after the pattern was asked for. The fill has already run by then, so NotImplemented
    // does not mean that nothing was painted.
    return brush->GetLastStatus() == NotImplemented ? SetStatus(NotImplemented) : Ok;
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return FillPathInternal(brush, *path);
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect)
{
    // Checked here as well as in FillPathInternal, because the brush is dereferenced before that
    // call.
    if (!brush)
        return SetStatus(InvalidParameter);
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    path.AddRectangle(rect);
    // A rectangle that adds no points has no area to fill, which is a success.
    if (path.GetPointCount() == 0)
        return Ok;
    {
        // In a block of its own, so this canvas is closed before FillPathInternal opens another on
        // the same target.
        CGdipCanvas canvas(*this);
        if (!canvas.IsValid())
            return Ok;
        // An empty result means nothing was drawn and the path fill has to follow; any status,
        // failed or not, means the work ends here.
        if (const std::optional<Status> status = FillBoxOfPixels(*brush, path, rect, canvas))
            return *status == Ok ? Ok : SetStatus(*status);
    }
    return FillPathInternal(brush, path);
}

// A rectangle on a bitmap that keeps its spare byte: an opaque colour on whole pixels goes
// straight in (cairo would fill the same pixels with the same colour, and the spare byte would
// be put back after), a gradient along one axis is spread from one row or column, anything else
// is painted in bands. Nothing, with nothing drawn, when none of these applies, for the caller
// to fill the path.
std::optional<Status> Graphics::FillBoxOfPixels(const Brush& brush, const GraphicsPath& path, const RectF& rect,
                                                CGdipCanvas& canvas)
{
    // The type is tested first because it makes the cast below valid. Only alpha 255 qualifies:
    // writing a translucent colour straight in would lose what lies beneath it.
    if (brush.GetType() == BrushTypeSolidColor) {
        Color color;
        // The corners as the rectangle's path holds them.
        if (static_cast<const SolidBrush&>(brush).GetColor(&color) == Ok && color.GetA() == 255 &&
            canvas.FillOpaqueBox(rect.X, rect.Y, rect.GetRight(), rect.GetBottom(), color.GetValue()))
            return Ok;
    }
    // Leaves before a pattern exists, so there is nothing to release on this way out.
    if (!canvas.CanPaintInBands())
        return std::nullopt;
    cairo_pattern_t* pPattern = gdipdraw::CreateBrushPattern(brush, canvas, m_state.interpolation);
    const cairo_fill_rule_t rule = FillRuleOf(path.GetFillMode());
    // Sets path, rule and source on the context it is given, so it does not depend on what that
    // context held before and can be run more than once. It captures by reference, so it must not
    // outlive this call or the pattern.
    const auto paint = [&](cairo_t* cr) {
        AppendPathToCairo(cr, path);
        cairo_set_fill_rule(cr, rule);
        gdipdraw::SetSource(cr, pPattern);
        cairo_fill(cr);
    };
    // Stands until something has drawn, so the bands are tried both when there is no spread and
    // when the spread could not be placed. A failed spread is not tried again.
    BandFill result = BandFill::NotPlaced;
    // A gradient along one axis is painted once across and spread over the rest.
    if (const std::optional<SourceSpread> spread = canvas.SpreadOf(pPattern))
        result = canvas.PaintSpread(rect.X, rect.Y, rect.GetRight(), rect.GetBottom(), *spread, paint);
    if (result == BandFill::NotPlaced)
        result = canvas.PaintInBands(rect.X, rect.Y, rect.GetRight(), rect.GetBottom(), pPattern, paint);
    // Released before the switch, so that each of its returns is covered.
    if (pPattern)
        cairo_pattern_destroy(pPattern);
    switch (result) {
    case BandFill::NotPlaced: return std::nullopt;
    // Reported as a status and not as an empty result, so the caller does not fill the path on top
    // of a half-finished attempt.
    case BandFill::Failed: return GenericError;
    default: return brush.GetLastStatus() == NotImplemented ? NotImplemented : Ok;
    }
}

Status Graphics::FillRectangles(const Brush* brush, const RectF* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(InvalidParameter);
    // Winding, unlike the default, paints the overlap of two rectangles; with alternate it would
    // be crossed twice and left empty.
    gdipdraw::CCallPath call(FillModeWinding);
    GraphicsPath& path = call.Path();
    path.AddRectangles(rects, count);
    return FillPathInternal(brush, path);
}

Status Graphics::FillRectangles(const Brush* brush, const Rect* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(InvalidParameter);
    gdipdraw::CCallPath call(FillModeWinding);
    GraphicsPath& path = call.Path();
    path.AddRectangles(rects, count);
    return FillPathInternal(brush, path);
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& rect)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    path.AddEllipse(rect);
    return FillPathInternal(brush, path);
}

Status Graphics::FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    gdipdraw::CCallPath call;
    GraphicsPath& path = call.Path();
    if (path.AddPie(rect, startAngle, sweepAngle) != Ok)
        return SetStatus(InvalidParameter);
    return FillPathInternal(brush, path);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode)
{
    // The caller's fill mode is stored in the path, where FillPathInternal reads it back for the
    // cairo fill rule.
    gdipdraw::CCallPath call(fillMode);
    GraphicsPath& path = call.Path();
    if (path.AddPolygon(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return FillPathInternal(brush, path);
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode)
{
    gdipdraw::CCallPath call(fillMode);
    GraphicsPath& path = call.Path();
    if (path.AddPolygon(points, count) != Ok)
        return SetStatus(InvalidParameter);
    return FillPathInternal(brush, path);
}

Status Graphics::FillClosedCurve(const Brush* brush, const PointF* points, INT count, FillMode fillMode, REAL tension)
{
    gdipdraw::CCallPath call(fillMode);
    GraphicsPath& path = call.Path();
    if (path.AddClosedCurve(points, count, tension) != Ok)
        return SetStatus(InvalidParameter);
    return FillPathInternal(brush, path);
}

Status Graphics::FillClosedCurve(const Brush* brush, const Point* points, INT count, FillMode fillMode, REAL tension)
{
    gdipdraw::CCallPath call(fillMode);
    GraphicsPath& path = call.Path();
    if (path.AddClosedCurve(points, count, tension) != Ok)
        return SetStatus(InvalidParameter);
    return FillPathInternal(brush, path);
}

Status Graphics::FillRegion(const Brush* brush, const Region* region)
{
    if (!brush || !region)
        return SetStatus(InvalidParameter);
    // The region becomes part of the clip for one fill of its bounds.
    const StateData saved = m_state;
    // Intersecting keeps the caller's own clip in force, so the region can only narrow what is
    // painted.
    SetClip(region, CombineModeIntersect);
    RectF rc;
    // An infinite region has no bounds of its own to fill, so the present clip's are used.
    if (region->IsInfinite())
        GetClipBounds(&rc);
    else
        region->GetBounds(&rc);
    // Pushes the rectangle's edges outside the region, so that the clip alone shapes the border
    // and the rectangle's own edge adds no softening.
    rc.Inflate(1, 1);
    const Status status = FillRectangle(brush, rc);
    // Restored only after the fill, which reads the narrowed clip from m_state, and on failure as
    // well as success.
    m_state = saved;
    return status;
}

Status Graphics::Clear(const Color& color)
{
    CGdipCanvas canvas(*this);
    if (!canvas.IsValid())
        return Ok;
    cairo_t* cr = canvas.Cr();
    // The paint below covers the whole clip and not one shape, so there is no smaller area to
    // give.
    canvas.ProtectAll();
    cairo_identity_matrix(cr);
    // Source replaces the pixels where the usual operator would blend, so clearing with a
    // translucent colour leaves exactly that colour and alpha.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetSourceColor(cr, color);
    cairo_paint(cr);
    return Ok;
}

}  // namespace Gdiplus
