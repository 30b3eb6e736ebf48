/*
 * Turns the DC's selected pen into pixels. The constructor reads the pen once into ink, width,
 * caps, joins and dash pattern, and the drawing methods then follow one of two routes. A thin pen
 * is plotted pixel by pixel, with its place in the dash pattern kept in the DC so that it carries
 * over from call to call. A wide pen is built as a span set out of segments, caps and joins, which
 * is normalised and painted once. For wide dashed lines a cursor tracks the pattern by distance
 * and jumps over stretches outside the scan window.
 */
#include "platform/gdi/Stroke.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/gdi/DCData.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/SaturatedMath.h"

namespace stroke {

// The dash patterns of 1-pixel pens, in pixels: on, off, on, off ...
const std::vector<int>& CosmeticPattern(UINT nStyle)
{
    // The patterns are static because a reference to them is returned. Their entries come in
    // pairs, so each repeat begins with a dash that is on.
    static const std::vector<int> kDash{18, 6};
    static const std::vector<int> kDot{3, 3};
    static const std::vector<int> kDashDot{9, 6, 3, 6};
    static const std::vector<int> kDashDotDot{9, 3, 3, 3, 3, 3};
    static const std::vector<int> kAlternate{1, 1};
    static const std::vector<int> kNone;
    switch (nStyle) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    case PS_ALTERNATE: return kAlternate;
    default: return kNone;
    }
}

// Geometric pens scale their dashes with the width; the longest pattern, eight widths, stays
// within an int.
std::vector<int> GeometricPattern(UINT nStyle, int nWidth)
{
    const int w = std::clamp(nWidth, 1, INT_MAX / 8);
    switch (nStyle) {
    // With a width of 4 a dash is 12 on and 4 off.
    case PS_DASH: return {3 * w, w};
    case PS_DOT: return {w, w};
    case PS_DASHDOT: return {3 * w, w, w, w};
    case PS_DASHDOTDOT: return {3 * w, w, w, w, w, w};
    default: return {};
    }
}

inline DPoint Add(DPoint a, DPoint b) { return {a.x + b.x, a.y + b.y}; }
inline DPoint Sub(DPoint a, DPoint b) { return {a.x - b.x, a.y - b.y}; }
inline DPoint Scale(DPoint a, double s) { return {a.x * s, a.y * s}; }
inline double Length(DPoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// The place along a dash pattern: the dash in hand, how much of it is left, and whether it is on.
class CDashCursor {
public:
    // Keeps a reference to the dashes, so the array must outlive the cursor and hold at least one
    // entry.
    CDashCursor(const std::vector<int>& arrDashes, int nPatternLength)
        : m_arrDashes(arrDashes), m_dPattern(nPatternLength), m_dLeft(arrDashes[0])
    {
    }
    double Left() const { return m_dLeft; }
    bool IsOn() const { return m_nDash % 2 == 0; }
    // Takes a step no longer than what is left of the dash in hand.
    void Consume(double dStep)
    {
        m_dLeft -= dStep;
        if (m_dLeft <= 0)
            Next();
    }
    // Moves along by d exactly as stepping dash by dash would.
    void Advance(double d)
    {
        if (d <= 0)
            return;
        if (d < m_dLeft) {
            m_dLeft -= d;
            return;
        }
        // First the dash in hand is used up, then whole repeats drop out. With {18, 6} at its
        // start and d = 50, 32 remain, which fmod by 24 brings to 8; the gap takes 6, and the next
        // dash has 16 left.
        d = std::fmod(d - m_dLeft, m_dPattern);
        Next();
        while (d > 0 && d >= m_dLeft) {
            d -= m_dLeft;
            Next();
        }
        m_dLeft -= d;
    }
    // Passes over the dashes that end at or before distance s from here and returns the distance
    // to the start of the first one left (0 when the dash in hand reaches past s).
    double SkipWholeDashesBefore(double s)
    {
        if (m_dLeft > s)
            return 0;
        double t = m_dLeft;
        Next();
        // One cycle fewer than fits, so that rounding never carries t past s.
        const double dCycles = std::floor((s - t) / m_dPattern) - 1;
        // Whole repeats do not change which dash is in hand, so t alone moves. With {3, 3} at its
        // start and s = 20, t goes from 3 to 9 in one repeat and then by single dashes to 18,
        // since 21 would pass s.
        if (dCycles > 0)
            t += dCycles * m_dPattern;
        while (t + m_dLeft <= s) {
            t += m_dLeft;
            Next();
        }
        return t;
    }

private:
    void Next()
    {
        m_nDash = (m_nDash + 1) % m_arrDashes.size();
        m_dLeft = m_arrDashes[m_nDash];
    }

    const std::vector<int>& m_arrDashes;
    double m_dPattern;
    std::size_t m_nDash = 0;
    double m_dLeft;
};

// Cuts the distances [tEnter, tExit] along a + u t to where the line lies within the scan window
// widened by dReach; false when it stays outside.
bool ClipToWindow(DPoint a, DPoint u, double dReach, double& tEnter, double& tExit)
{
    // The line is cut against the two pairs of window sides in turn, and tEnter and tExit, which
    // the caller sets to the segment's own range, can just narrow.
    const RECT& rc = CScanWindow::Current();
    const double arrMin[2] = {rc.left - dReach, rc.top - dReach};
    const double arrMax[2] = {rc.right + dReach, rc.bottom + dReach};
    const double arrStart[2] = {a.x, a.y};
    const double arrDir[2] = {u.x, u.y};
    for (int k = 0; k < 2; ++k) {
        // A line parallel to these sides does not cross them, so it is in or out as a whole, and
        // the division below is avoided.
        if (arrDir[k] == 0) {
            if (arrStart[k] < arrMin[k] || arrStart[k] > arrMax[k])
                return false;
            continue;
        }
        double t1 = (arrMin[k] - arrStart[k]) / arrDir[k];
        double t2 = (arrMax[k] - arrStart[k]) / arrDir[k];
        // Against the axis direction the far side is met first.
        if (t1 > t2)
            std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
    }
    return tEnter <= tExit;
}

}  // namespace stroke

namespace {

// A pen handle may belong to either of two object types, so both are tried. The result is null
// when neither matches.
const CPenData* SelectedPen(const CDCData& dc)
{
    const auto* pPen = GdiLookup<CPenData>(dc.m_state.m_hPen, OBJ_PEN);
    return pPen ? pPen : GdiLookup<CPenData>(dc.m_state.m_hPen, OBJ_EXTPEN);
}

}  // namespace

bool CStroke::IsNullPen(const CDCData& dc)
{
    const CPenData* pPen = SelectedPen(dc);
    return !pPen || pPen->Style() == PS_NULL;
}

CStroke::CStroke(CDCData& dc) : m_dc(dc)
{
    const CPenData* pPen = SelectedPen(dc);
    // A missing pen counts as a null pen, the same rule as in IsNullPen.
    if (!pPen || pPen->Style() == PS_NULL) {
        m_bNull = true;
        return;
    }
    const COLORREF crColor = pPen->m_bDCPen ? dc.m_state.m_crDCPen : pPen->m_crColor;
    m_ink = MakeSolidInk(dc, crColor);
    m_bGeometric = pPen->IsGeometric();
    m_bInsideFrame = pPen->Style() == PS_INSIDEFRAME;
    // A cosmetic pen of width 0 or 1 stays one pixel under any mapping. Other widths are scaled,
    // and a geometric width of 0 is taken as 1.
    m_nWidth = pPen->m_nWidth <= 1 && !m_bGeometric ? 1 : dc.LengthToDevice(std::max(pPen->m_nWidth, 1));
    if (pPen->m_dwType == OBJ_EXTPEN) {
        m_nEndCap = pPen->EndCap();
        m_nJoin = pPen->Join();
    }
    m_dMiterLimit = dc.m_state.m_fMiterLimit;
    const UINT nStyle = pPen->Style();
    if (nStyle == PS_USERSTYLE) {
        for (DWORD n : pPen->m_arrUserStyle)
            m_arrDashes.push_back(int(std::min<DWORD>(n, 1u << 20)) * (m_bGeometric ? 1 : 1));
        // Geometric dash lengths are in logical units and follow the mapping, as the width does.
        if (m_bGeometric)
            for (int& n : m_arrDashes)
                n = dc.LengthToDevice(n);
    } else if (IsThin()) {
        m_arrDashes = stroke::CosmeticPattern(nStyle);
    } else if (m_bGeometric) {
        m_arrDashes = stroke::GeometricPattern(nStyle, m_nWidth);
    }
    std::int64_t nPatternLength = 0;
    for (int n : m_arrDashes)
        nPatternLength += n;
    m_nPatternLength = int(std::min<std::int64_t>(nPatternLength, INT_MAX));
    // A pattern without length would lead to a division by zero in PlotStyled, so such a pen draws
    // solid.
    if (m_nPatternLength <= 0)
        m_arrDashes.clear();
    // With an opaque background the gaps of a thin pen are painted in the background colour.
    if (IsThin() && !m_arrDashes.empty() && dc.m_state.m_nBkMode == OPAQUE)
        m_gapInk = MakeSolidInk(dc, dc.m_state.m_crBk);
}

void CStroke::PlotStyled(CRasterTarget& target, int x, int y)
{
    if (m_arrDashes.empty()) {
        target.Plot(x, y, m_ink);
        return;
    }
    // The stored position may come from a pen with a longer pattern, so it is first brought into
    // this one.
    int nPos = m_dc.m_nStylePosition % m_nPatternLength;
    m_dc.m_nStylePosition = (m_dc.m_nStylePosition + 1) % m_nPatternLength;
    bool bOn = true;
    for (int n : m_arrDashes) {
        // Walks the pattern to the entry that holds the position. With {18, 6}, position 20 leaves
        // 2 after the dash and falls in the gap.
        if (nPos < n)
            break;
        nPos -= n;
        bOn = !bOn;
    }
    target.Plot(x, y, bOn ? m_ink : m_gapInk);
}

void CStroke::DrawThinSegment(CRasterTarget& target, POINT a, POINT b)
{
    if (m_arrDashes.empty() && a.y == b.y && a.x != b.x) {
        // Horizontal runs are painted as one span: the last pixel is still left out.
        // A span ending at the last coordinate stops there: nothing lies beyond it to paint.
        const int x0 = a.x < b.x ? a.x : SaturatedSum(b.x, 1);
        // From x = 9 leftward to 4 the span is [5, 10), so the start is painted and the end is
        // not.
        const int x1 = a.x < b.x ? b.x : SaturatedSum(a.x, 1);
        target.FillSpan(a.y, x0, x1, m_ink);  // the clip bounds the span
        return;
    }
    WalkLine(a.x, a.y, b.x, b.y, [&](int x, int y) { PlotStyled(target, x, y); },
             [&](int n) {
                 // Moves the dash position on by n pixels without plotting them, so the pattern
                 // continues in step. The sum is taken in 64 bits because n may be large.
                 if (m_nPatternLength > 0)
                     m_dc.m_nStylePosition = int((m_dc.m_nStylePosition + std::int64_t(n)) % m_nPatternLength);
             });
}

void CStroke::DrawPolyline(CRasterTarget& target, const POINT* pPoints, int nCount, bool bClosed)
{
    if (m_bNull || nCount < 1)
        return;
    // Thin segments each leave out their last pixel for the next one to paint. A single point
    // therefore paints nothing here, while a wide pen may show a dot.
    if (IsThin()) {
        for (int i = 0; i + 1 < nCount; ++i)
            DrawThinSegment(target, pPoints[i], pPoints[i + 1]);
        if (bClosed && nCount > 1)
            DrawThinSegment(target, pPoints[nCount - 1], pPoints[0]);
        return;
    }
    std::vector<DPoint> arrPoints;
    arrPoints.reserve(std::size_t(nCount));
    for (int i = 0; i < nCount; ++i)
        arrPoints.push_back(DPoint{double(pPoints[i].x), double(pPoints[i].y)});
    CSpanSet spans;
    StrokeSpans(arrPoints, bClosed, spans);
    // All parts are united before painting, so overlaps at the joints are painted once.
    target.FillSpans(spans, m_ink);
}

void CStroke::DrawPixelsInOrder(CRasterTarget& target, const std::vector<POINT>& arrPixels)
{
    if (m_bNull)
        return;
    // The caller's order decides where the dashes fall.
    for (const POINT& pt : arrPixels)
        PlotStyled(target, pt.x, pt.y);
}

void CStroke::StrokeSegment(DPoint a, DPoint b, bool bCapStart, bool bCapEnd, CSpanSet& out) const
{
    const double dHalf = m_nWidth / 2.0;
    DPoint d = stroke::Sub(b, a);
    const double dLength = stroke::Length(d);
    // Without a length there is no direction, so the caps alone make the mark: a disc, an upright
    // square, or nothing for a flat cap.
    if (dLength == 0) {
        if ((bCapStart || bCapEnd) && m_nEndCap == PS_ENDCAP_ROUND)
            ScanDisc(a.x, a.y, dHalf, out);
        else if ((bCapStart || bCapEnd) && m_nEndCap == PS_ENDCAP_SQUARE)
            ScanPolygon({{a.x - dHalf, a.y - dHalf}, {a.x + dHalf, a.y - dHalf}, {a.x + dHalf, a.y + dHalf}, {a.x - dHalf, a.y + dHalf}},
                        WINDING, out);
        return;
    }
    const DPoint u = stroke::Scale(d, 1.0 / dLength);
    // The normal, scaled to half the width. For a segment along x with width 4 it is (0, 2), and
    // the quad reaches two units to either side.
    const DPoint n{-u.y * dHalf, u.x * dHalf};
    // A square cap lengthens the segment by half the width, so it is part of the quad and needs no
    // shape of its own.
    if (m_nEndCap == PS_ENDCAP_SQUARE) {
        if (bCapStart)
            a = stroke::Sub(a, stroke::Scale(u, dHalf));
        if (bCapEnd)
            b = stroke::Add(b, stroke::Scale(u, dHalf));
    }
    CSpanSet quad;
    ScanPolygon({stroke::Add(a, n), stroke::Add(b, n), stroke::Sub(b, n), stroke::Sub(a, n)}, WINDING, quad);
    // Parts are appended with their overlaps, and StrokeSpans normalises the set at the end.
    out.Append(quad);
    if (m_nEndCap == PS_ENDCAP_ROUND) {
        if (bCapStart)
            ScanDisc(a.x, a.y, dHalf, out);
        if (bCapEnd)
            ScanDisc(b.x, b.y, dHalf, out);
    }
}

void CStroke::StrokeJoin(DPoint prev, DPoint at, DPoint next, CSpanSet& out) const
{
    const double dHalf = m_nWidth / 2.0;
    if (m_nJoin == PS_JOIN_ROUND) {
        ScanDisc(at.x, at.y, dHalf, out);
        return;
    }
    DPoint d1 = stroke::Sub(at, prev), d2 = stroke::Sub(next, at);
    const double l1 = stroke::Length(d1), l2 = stroke::Length(d2);
    if (l1 == 0 || l2 == 0)
        return;
    d1 = stroke::Scale(d1, 1 / l1);
    d2 = stroke::Scale(d2, 1 / l2);
    const DPoint n1{-d1.y * dHalf, d1.x * dHalf}, n2{-d2.y * dHalf, d2.x * dHalf};
    // Both sides get a bevel triangle; the inner one falls inside the segments anyway.
    ScanPolygon({at, stroke::Add(at, n1), stroke::Add(at, n2)}, WINDING, out);
    ScanPolygon({at, stroke::Sub(at, n1), stroke::Sub(at, n2)}, WINDING, out);
    if (m_nJoin != PS_JOIN_MITER)
        return;
    const double dCos = d1.x * d2.x + d1.y * d2.y;
    // The cosine of half the turning angle, from the half-angle formula. The maximum guards the
    // root when rounding takes dCos just below -1.
    const double dHalfAngleCos = std::sqrt(std::max(0.0, (1 + dCos) / 2));
    // A path that turns straight back would put the tip at infinity. There, and beyond the miter
    // limit, the bevel drawn above remains.
    if (dHalfAngleCos <= 1e-9 || 1 / dHalfAngleCos > m_dMiterLimit)
        return;
    // The sign tells which way the path turns, and the miter goes on the outer side of the bend.
    const double dCross = d1.x * d2.y - d1.y * d2.x;
    const DPoint side1 = dCross > 0 ? stroke::Sub(at, n1) : stroke::Add(at, n1);
    const DPoint side2 = dCross > 0 ? stroke::Sub(at, n2) : stroke::Add(at, n2);
    DPoint bisector = stroke::Sub(stroke::Scale(stroke::Add(side1, side2), 0.5), at);
    const double dBisector = stroke::Length(bisector);
    if (dBisector == 0)
        return;
    // The tip lies half the width divided by that cosine away from the corner. For a right angle
    // and width 4 this is 2 / 0.707, about 2.83.
    bisector = stroke::Scale(bisector, dHalf / dHalfAngleCos / dBisector);
    ScanPolygon({at, side1, stroke::Add(at, bisector), side2}, WINDING, out);
}

void CStroke::StrokeSpans(const std::vector<DPoint>& arrInput, bool bClosed, CSpanSet& out) const
{
    std::vector<DPoint> arrPoints;
    // Repeated points are dropped, because a segment without length has no direction and the
    // dashed branch divides by the length.
    for (const DPoint& p : arrInput)
        if (arrPoints.empty() || p.x != arrPoints.back().x || p.y != arrPoints.back().y)
            arrPoints.push_back(p);
    if (arrPoints.empty())
        return;
    if (arrPoints.size() == 1) {
        StrokeSegment(arrPoints[0], arrPoints[0], true, true, out);
        out.Normalize();
        return;
    }
    // The closing edge becomes an ordinary segment, unless the caller has already repeated the
    // first point.
    if (bClosed && (arrPoints.front().x != arrPoints.back().x || arrPoints.front().y != arrPoints.back().y))
        arrPoints.push_back(arrPoints.front());
    if (m_arrDashes.empty()) {
        const std::size_t nSegments = arrPoints.size() - 1;
        // Caps belong to the two ends of an open path. Inner points get joins instead.
        for (std::size_t i = 0; i < nSegments; ++i)
            StrokeSegment(arrPoints[i], arrPoints[i + 1], !bClosed && i == 0, !bClosed && i + 1 == nSegments, out);
        for (std::size_t i = 1; i + 1 < arrPoints.size(); ++i)
            StrokeJoin(arrPoints[i - 1], arrPoints[i], arrPoints[i + 1], out);
        // The loop above does not reach the corner where a closed path meets itself. For A, B, C,
        // A it joins B and C, and this call joins A.
        if (bClosed && arrPoints.size() > 2)
            StrokeJoin(arrPoints[arrPoints.size() - 2], arrPoints[0], arrPoints[1], out);
        out.Normalize();
        return;
    }
    // Dashed: each dash is a piece of the path with its own caps. Dashes that lie wholly outside
    // the scan window are passed over by arithmetic, so a far-reaching segment costs only the
    // dashes that can be seen.
    stroke::CDashCursor dash(m_arrDashes, m_nPatternLength);
    // How far ink may reach from the line. The corner of a square cap lies about 1.414 half widths
    // from the dash's end, which 1.5 covers, and two pixels are added as margin.
    const double dReach = m_nWidth / 2.0 * 1.5 + 2;
    for (std::size_t i = 0; i + 1 < arrPoints.size(); ++i) {
        const DPoint a0 = arrPoints[i];
        const DPoint b = arrPoints[i + 1];
        const double dLength = stroke::Length(stroke::Sub(b, a0));
        const DPoint u = stroke::Scale(stroke::Sub(b, a0), 1 / dLength);
        double tEnter = 0, tExit = dLength;
        if (!stroke::ClipToWindow(a0, u, dReach, tEnter, tExit)) {
            // The hidden segment still uses up its share of the pattern, so the dashes after it
            // stay in place.
            dash.Advance(dLength);
            continue;
        }
        if (tEnter <= 0 && tExit >= dLength)
            tExit = HUGE_VAL;  // wholly within: stepped to its very end, as always
        double t = tEnter > 0 ? dash.SkipWholeDashesBefore(tEnter) : 0;
        // Starts at a dash boundary before the window, not at its edge, so a dash that crosses the
        // edge keeps its true start and cap.
        DPoint a = t > 0 ? stroke::Add(a0, stroke::Scale(u, t)) : a0;
        double dSegment = dLength - t;
        while (dSegment > 0 && t <= tExit) {
            // A dash that goes round a corner is cut there and goes on in the next segment with
            // the length it has left.
            const double dStep = std::min(dash.Left(), dSegment);
            const DPoint c = stroke::Add(a, stroke::Scale(u, dStep));
            if (dash.IsOn())
                StrokeSegment(a, c, true, true, out);
            a = c;
            dSegment -= dStep;
            t += dStep;
            dash.Consume(dStep);
        }
        // What lies past the window is counted without being drawn.
        if (dSegment > 0)
            dash.Advance(dSegment);
    }
    out.Normalize();
}
