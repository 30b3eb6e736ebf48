// The two-pass drawing object: path geometry through the context, the stroke anti-aliased.
#include "mathkit/StyledDC.h"

#include <algorithm>
#include <vector>

#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "graphics/LineAttr.h"
#include "mathkit/ArcBezier.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDCDetail.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"

namespace {

// The pen starts as opaque black, 4 wide, and stays so until a line style or width is set.
constexpr Gdiplus::ARGB kStyledPenStart = 0xFF000000;
constexpr float kStyledPenStartWidth = 4.0f;
constexpr double kStyledMmPerInch = 25.4;
constexpr int kStyledArcPoints = 20;
constexpr int kStyledStackPoints = 64;
constexpr BYTE kStyledCompoundMask = 0x3F;

// Dash and gap lengths in pen widths, by dash kind 2..11.
struct StyledDash {
    int nCount;
    Gdiplus::REAL lengths[8];
};
constexpr StyledDash kStyledDashes[] = {
    {2, {3, 1}},
    {2, {1, 1}},
    {4, {3, 1, 1, 1}},
    {6, {3, 1, 1, 1, 1, 1}},
    {8, {3, 1, 1, 1, 1, 1, 1, 1}},
    {2, {3, 3}},
    {2, {1, 3}},
    {4, {3, 3, 1, 3}},
    {6, {3, 3, 1, 3, 1, 3}},
    {8, {3, 3, 1, 3, 1, 3, 1, 3}},
};

// Stripes across the pen's width, as pairs of start and end fractions: 0, 0.33, 0.66, 1 draws the
// outer thirds and leaves the middle open. The pair 0, 1 is an ordinary undivided line.
struct StyledCompound {
    int nCount;
    Gdiplus::REAL fractions[6];
};
constexpr StyledCompound kStyledCompounds[] = {
    {2, {0, 1}},
    {4, {0, 0.33f, 0.66f, 1}},
    {4, {0, 0.5f, 0.8f, 1}},
    {4, {0, 0.2f, 0.5f, 1}},
    {6, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
};

// A surface over the context's pixels for one call, so that the call follows the context's
// mapping, clipping and path state as they stand.
class StyledSurface {
public:
    explicit StyledSurface(CDC* pDC) : m_graphics(pDC->m_hDC)
    {
        m_graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        // Line widths are worked out in pixels before they reach the pen, so the page unit has to
        // be pixels too.
        m_graphics.SetPageUnit(Gdiplus::UnitPixel);
    }
    Gdiplus::Graphics& operator*() { return m_graphics; }
    Gdiplus::Graphics* operator->() { return &m_graphics; }

private:
    Gdiplus::Graphics m_graphics;
};

// Points with one leading point, on the stack for the usual short runs.
class StyledPointRun {
public:
    // The leading point is usually the current position, which GDI+ needs spelled out because it
    // keeps none of its own. With it, 63 points still fit the stack array and 64 go to the heap.
    StyledPointRun(POINT ptFirst, const POINT* pPoints, int nCount)
    {
        m_nCount = nCount + 1;
        Gdiplus::Point* p = m_stack;
        if (m_nCount > kStyledStackPoints) {
            m_heap.resize(static_cast<size_t>(m_nCount));
            p = m_heap.data();
        }
        p[0] = Gdiplus::Point(ptFirst.x, ptFirst.y);
        for (int i = 0; i < nCount; ++i)
            p[i + 1] = Gdiplus::Point(pPoints[i].x, pPoints[i].y);
        // This may point into the object's own array, so a run must not be copied: the copy would
        // refer to the original's storage.
        m_pPoints = p;
    }
    const Gdiplus::Point* Points() const { return m_pPoints; }
    int Count() const { return m_nCount; }

private:
    Gdiplus::Point m_stack[kStyledStackPoints];
    std::vector<Gdiplus::Point> m_heap;
    const Gdiplus::Point* m_pPoints = nullptr;
    int m_nCount = 0;
};

} // namespace

// Without a context 96 dpi is assumed. A width of 100 (1 mm) at 96 dpi comes to 3.78, which is cut
// to 3 rather than rounded.
int HundredthsMmToPixels(CDC* pDC, int nWidth)
{
    const int nDpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSX) : 96;
    return TruncToInt(static_cast<double>(nWidth) * nDpi / 100.0 / kStyledMmPerInch);
}

int HundredthsMmToViewPixels(int nWidth)
{
    // The view's own converter: a thumbnail or a fitted picture draws through it at its zoom,
    // so that lines are as thin there as the page is small.
    return GetActiveViewUnitMapper()->LogicalToDeviceLength(HundredthsMmToDocUnits(nWidth), kAxisX);
}

// The two scales treat a zero width differently: by view it becomes 1 pixel, by the context's
// resolution it stays 0.
float LineStyleWidthInPixels(CDC* pDC, const LineAttr* pStyle, ViewScale scale)
{
    const int nStyleWidth = static_cast<int>(pStyle->nWidth);
    int nPixels;
    if (scale == ViewScale::ByView)
        nPixels = std::max(1, HundredthsMmToViewPixels(nStyleWidth));
    else
        nPixels = HundredthsMmToPixels(pDC, nStyleWidth);
    // A thin but real line must not vanish: width 10 at 96 dpi comes to 0.38, is cut to 0 and is
    // raised to 1 here.
    if (nStyleWidth != 0 && nPixels == 0)
        nPixels = 1;
    return static_cast<float>(nPixels);
}

// The context gets a null pen for the object's life. Its own drawing calls then add to an open
// path and move the position without leaving ink, while the GDI+ pen draws the visible stroke. pDC
// must be non-null and outlive this object, since the destructor uses it again.
StyledDC::StyledDC(CDC* pDC)
    : m_pDC(pDC), m_pPen(std::make_unique<Gdiplus::Pen>(Gdiplus::Color(kStyledPenStart), kStyledPenStartWidth))
{
    m_nLastStatus = m_pPen->GetLastStatus();
    m_hNullPen = ::GetStockObject(NULL_PEN);
    m_hOldPen = ::SelectObject(m_pDC->m_hDC, m_hNullPen);
}

StyledDC::~StyledDC()
{
    if (m_hOldPen)
        ::SelectObject(m_pDC->m_hDC, m_hOldPen);
}

// Each call overwrites the status, so a later success hides an earlier failure. After SetLineStyle
// it tells about the end cap, the last setting made there.
void StyledDC::Note(int nStatus)
{
    m_nLastStatus = nStatus;
}

// A null style leaves the pen as it was. Otherwise width, colour, stripes and caps are all
// replaced, so little carries over from the previous style.
void StyledDC::SetLineStyle(const LineAttr* pStyle, ViewScale scale)
{
    if (!pStyle)
        return;
    Note(m_pPen->SetWidth(LineStyleWidthInPixels(m_pDC, pStyle, scale)));
    const BYTE r = GetRValue(pStyle->crColor), g = GetGValue(pStyle->crColor), b = GetBValue(pStyle->crColor);
    Note(m_pPen->SetColor(Gdiplus::Color(r, g, b)));
    const BYTE byKind = pStyle->byDashType;
    if (byKind == kDashNone) {
        // No line is drawn by making the colour fully transparent; the drawing methods need no
        // special case and still feed the context's path.
        Note(m_pPen->SetColor(Gdiplus::Color(0, r, g, b)));
    } else if (byKind == kDashSolid) {
        Note(m_pPen->SetDashStyle(Gdiplus::DashStyleSolid));
    } else if (byKind <= kDashLast) {
        // The table begins at kind 2, the first one after none and solid, so kind 4 reads entry 2.
        // Kinds above kDashLast skip this branch and keep the dash pattern the pen already had.
        const StyledDash& dash = kStyledDashes[byKind - 2];
        Note(m_pPen->SetDashPattern(dash.lengths, dash.nCount));
    }
    const int nCompound = pStyle->byStyle & kStyledCompoundMask;
    // Values above 4 have no table entry and fall back to the single line. Setting the array even
    // then clears the stripes of an earlier style.
    const StyledCompound& compound = kStyledCompounds[nCompound <= 4 ? nCompound : 0];
    Note(m_pPen->SetCompoundArray(compound.fractions, compound.nCount));
    // Any end cap other than round is drawn flat.
    const Gdiplus::LineCap cap =
        (pStyle->dwPenFlags & kPenEndCapMask) == kPenEndCapRound ? Gdiplus::LineCapRound : Gdiplus::LineCapFlat;
    Note(m_pPen->SetStartCap(cap));
    Note(m_pPen->SetEndCap(cap));
}

void StyledDC::SetPenWidth(float fWidth)
{
    Note(m_pPen->SetWidth(fWidth));
}

float StyledDC::GetPenWidth() const
{
    return m_pPen->GetWidth();
}

void StyledDC::MoveTo(int x, int y)
{
    // The position is kept twice: here for the GDI+ strokes, and in the context for its own calls.
    m_ptCurrent = {x, y};
    m_pDC->MoveTo(x, y);
}

void StyledDC::LineTo(int x, int y)
{
    m_pDC->LineTo(x, y);
    StyledSurface surface(m_pDC);
    Note(surface->DrawLine(m_pPen.get(), m_ptCurrent.x, m_ptCurrent.y, x, y));
    // The position moves last because the stroke above starts from the old one.
    MoveTo(x, y);
}

// Expects exactly three points, two controls and the end, and does not check the pointer.
void StyledDC::BezierTo(const POINT* pPoints)
{
    m_pDC->PolyBezierTo(pPoints, 3);
    StyledSurface surface(m_pDC);
    Note(surface->DrawBezier(m_pPen.get(), Gdiplus::Point(m_ptCurrent.x, m_ptCurrent.y),
                             Gdiplus::Point(pPoints[0].x, pPoints[0].y), Gdiplus::Point(pPoints[1].x, pPoints[1].y),
                             Gdiplus::Point(pPoints[2].x, pPoints[2].y)));
    MoveTo(pPoints[2]);
}

void StyledDC::PolylineTo(const POINT* pPoints, int nCount)
{
    if (!pPoints || nCount < 1)
        return;
    // The context starts from its own position, whereas the GDI+ stroke gets m_ptCurrent as its
    // leading point; both must agree before the call for the path and the visible line to match.
    m_pDC->PolylineTo(pPoints, nCount);
    const StyledPointRun run(m_ptCurrent, pPoints, nCount);
    StyledSurface surface(m_pDC);
    Note(surface->DrawLines(m_pPen.get(), run.Points(), run.Count()));
    MoveTo(pPoints[nCount - 1]);
}

// Strokes only: neither the context's path nor the current position changes, unlike PolylineTo. A
// single point draws nothing.
void StyledDC::DrawLines(const POINT* pPoints, int nCount)
{
    if (!pPoints || nCount < 2)
        return;
    const StyledPointRun run(pPoints[0], pPoints + 1, nCount - 1);
    StyledSurface surface(m_pDC);
    Note(surface->DrawLines(m_pPen.get(), run.Points(), run.Count()));
}

void StyledDC::DrawBeziers(const POINT* pPoints, int nCount)
{
    if (!pPoints || nCount < 4)
        return;
    // GDI+ accepts one start point plus three per curve, so a leftover tail is dropped: 9 points
    // become 7, two curves.
    nCount = 1 + (nCount - 1) / 3 * 3;
    const StyledPointRun run(pPoints[0], pPoints + 1, nCount - 1);
    StyledSurface surface(m_pDC);
    Note(surface->DrawBeziers(m_pPen.get(), run.Points(), run.Count()));
}

// Draws the visible arc as Bezier curves. The start and end points need not lie on the ellipse:
// they are turned into angles about its centre first. The rectangle is ordered beforehand, so
// crossed edges do not give negative radii.
void StyledDC::StrokeArc(const RECT* prcEllipse, int xStart, int yStart, int xEnd, int yEnd)
{
    const styled_detail::EllipseMiddle middle = styled_detail::MiddleOf(styled_detail::Ordered(*prcEllipse));
    const POINT centre = middle.ptCentre;
    const int rx = middle.rx, ry = middle.ry;
    const int nStart = EllipseAngleOfPoint(rx, ry, 0, centre.x, centre.y, xStart, yStart);
    const int nEnd = EllipseAngleOfPoint(rx, ry, 0, centre.x, centre.y, xEnd, yEnd);
    POINT points[kStyledArcPoints];
    // The limit keeps the count within the array. DrawBeziers would trim a full 20 to 19, six
    // curves.
    const int nCount = std::min(kStyledArcPoints, EllipseArcToBeziers(&centre, rx, ry, 0, nStart, nEnd, FALSE, points));
    DrawBeziers(points, nCount);
}

// The arc goes to the context for its path and is then stroked separately. GDI's Arc neither uses
// nor moves the current position, so m_ptCurrent stays.
void StyledDC::Arc(const RECT* prcEllipse, int xStart, int yStart, int xEnd, int yEnd)
{
    if (!prcEllipse)
        return;
    m_pDC->Arc(prcEllipse->left, prcEllipse->top, prcEllipse->right, prcEllipse->bottom, xStart, yStart, xEnd, yEnd);
    StrokeArc(prcEllipse, xStart, yStart, xEnd, yEnd);
}

void StyledDC::ArcByCoordinates(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    const RECT rc = {left, top, right, bottom};
    Arc(&rc, xStart, yStart, xEnd, yEnd);
}

void StyledDC::ArcTo(const RECT* prcEllipse, int xStart, int yStart, int xEnd, int yEnd)
{
    if (!prcEllipse)
        return;
    m_pDC->ArcTo(prcEllipse->left, prcEllipse->top, prcEllipse->right, prcEllipse->bottom, xStart, yStart, xEnd, yEnd);
    StrokeArc(prcEllipse, xStart, yStart, xEnd, yEnd);
}

void StyledDC::PolyDraw(const POINT* pPoints, const BYTE* pTypes, int nCount)
{
    if (!pPoints || !pTypes || nCount < 1)
        return;
    (void)PolyDrawCompat(m_pDC, pPoints, pTypes, nCount);
    // One path for the whole run, stroked once: its figures join at their corners and a dash
    // pattern runs on along a figure instead of starting again at every piece.
    Gdiplus::GraphicsPath path;
    POINT ptCurrent = m_ptCurrent;
    // Remembers where the open figure began, as closing returns there. A run without a leading
    // move continues from the current position.
    POINT ptFigure = m_ptCurrent;
    auto at = [](POINT pt) { return Gdiplus::Point(pt.x, pt.y); };
    for (int i = 0; i < nCount; ++i) {
        // PT_MOVETO has both kind bits set, so it serves as the mask that strips the close flag: a
        // closing line, 3, becomes PT_LINETO, 2.
        const BYTE byKind = pTypes[i] & PT_MOVETO;
        if (byKind == PT_MOVETO) {
            path.StartFigure();
            ptCurrent = ptFigure = pPoints[i];
        } else if (byKind == PT_LINETO) {
            path.AddLine(at(ptCurrent), at(pPoints[i]));
            ptCurrent = pPoints[i];
        } else if (byKind == PT_BEZIERTO) {
            // A curve needs three entries; if the run ends early the loop stops and what was
            // gathered so far is still stroked.
            if (i + 2 >= nCount)
                break;
            path.AddBezier(at(ptCurrent), at(pPoints[i]), at(pPoints[i + 1]), at(pPoints[i + 2]));
            // Steps to the curve's end point, so that the close test below reads the flag of that
            // entry and not of the first control point.
            i += 2;
            ptCurrent = pPoints[i];
        }
        if (pTypes[i] & PT_CLOSEFIGURE) {
            path.CloseFigure();
            ptCurrent = ptFigure;
        }
    }
    // A run of moves alone leaves the path empty and there is nothing to stroke.
    if (path.GetPointCount() > 0) {
        StyledSurface surface(m_pDC);
        Note(surface->DrawPath(m_pPen.get(), &path));
    }
    m_ptCurrent = ptCurrent;
}

void StyledDC::DrawSegments(const POINT* pEnds, int nCount)
{
    if (!pEnds || nCount < 2)
        return;
    // An unpaired last point is dropped: 5 points give two segments.
    nCount -= nCount % 2;
    std::vector<BYTE> types(static_cast<size_t>(nCount), PT_LINETO);
    // Turning each even entry into a move keeps the segments apart while PolyDraw still strokes
    // them as one path.
    for (int i = 0; i < nCount; i += 2)
        types[static_cast<size_t>(i)] = PT_MOVETO;
    PolyDraw(pEnds, types.data(), nCount);
}

void StyledDC::Ellipse(const RECT* prcEllipse)
{
    if (!prcEllipse)
        return;
    const RECT rc = styled_detail::Ordered(*prcEllipse);
    // Two arcs give an open path bracket the ellipse without painting it with the brush.
    const int cy = styled_detail::MiddleOf(rc).ptCentre.y;
    // One half runs from the right end of the middle line to the left, the next one back again, so
    // together they close the outline.
    m_pDC->Arc(rc.left, rc.top, rc.right, rc.bottom, rc.right, cy, rc.left, cy);
    m_pDC->Arc(rc.left, rc.top, rc.right, rc.bottom, rc.left, cy, rc.right, cy);
    StyledSurface surface(m_pDC);
    // The extents in floating point: a rectangle across the whole int range has one no int holds.
    Note(surface->DrawEllipse(m_pPen.get(), Gdiplus::RectF(Gdiplus::REAL(rc.left), Gdiplus::REAL(rc.top),
                                                           Gdiplus::REAL(rc.right - 0.0 - rc.left),
                                                           Gdiplus::REAL(rc.bottom - 0.0 - rc.top))));
}
