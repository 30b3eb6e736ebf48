/*
 * Draws selection feedback by inverting pixels, and tests hits on the rotation knob. Handles and
 * the centre mark are cells of one bitmap, copied by CCellPainter; frames are four brush bands
 * from DrawBandFrame; the knob is made of a line, a ring and a polygon. The knob's drawing and its
 * hit test use the same lengths and direction, so a change to one must be matched in the other.
 */
#include "view/HandleDrawing.h"

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "view/ToolResources.h"

namespace handle_drawing {

constexpr int kHandleCount = 9;
// Both handle loops skip this point, so capability bits 4 and 13 have no effect.
constexpr int kCentreIndex = 4;
constexpr UINT kRotateBitBase = 9;
constexpr int kCellHalf = kToolHandleCellSize / 2;

// The knob, in device pixels along its direction.
constexpr int kKnobTip = 50;
constexpr int kKnobKnee = 38;
constexpr int kKnobStart = 4;
constexpr int kCentreRingRadius = 4;
constexpr int kHeadTurnOne = 1500;     // the arrow head's sides, in 1/100 degree about the tip
// 345 degrees is the same turn as -15, so the two sides lie evenly about the shaft.
constexpr int kHeadTurnTwo = 34500;
constexpr int kKnobHitSquare = 14;
constexpr int kCentreHitSquare = 12;
constexpr int kLengthAxisX = 1;

double AngleToRadians(int nAngle100)
{
    return nAngle100 * kGeoPi / 18000.0;
}

// Reduced modulo a full turn into 0..35999.
int NormaliseAngle(int nAngle)
{
    // The remainder keeps the sign of the dividend: -9000 stays -9000 here and becomes 27000 when
    // the full turn is added.
    int n = nAngle % kFullTurn100;
    if (n < 0)
        n += kFullTurn100;
    return n;
}

// With y growing downwards a positive angle turns clockwise: length 50 at 90 degrees ends at c.y +
// 50.
POINT AlongDirection(POINT c, int nLength, double t)
{
    return POINT{c.x + RoundToInt(nLength * std::cos(t)), c.y + RoundToInt(nLength * std::sin(t))};
}

// Inverts the cell's white pixels around each point; black leaves the page as it was.
class CCellPainter {
public:
    explicit CCellPainter(CDC* pDC) : m_pDC(pDC)
    {
        (void)CreateToolResources();
        HBITMAP hCells = GetToolHandleBitmap();
        // Without the bitmap or the memory DC the painter stays unready and Paint does nothing.
        if (hCells == nullptr || !m_memDC.CreateCompatibleDC(pDC))
            return;
        m_hOldBitmap = m_memDC.SelectObject(static_cast<HGDIOBJ>(hCells));
        m_bReady = TRUE;
    }
    ~CCellPainter()
    {
        // The shared bitmap is released before m_memDC goes away. A bitmap can be selected into
        // one DC at a time, so the next painter needs it free.
        if (m_bReady)
            m_memDC.SelectObject(m_hOldBitmap);
    }
    CCellPainter(const CCellPainter&) = delete;
    CCellPainter& operator=(const CCellPainter&) = delete;

    void Paint(int nCell, POINT pt)
    {
        if (!m_bReady)
            return;
        // The cells are stacked vertically, so cell n starts at row n * kToolHandleCellSize; the
        // target is centred on the point.
        m_pDC->BitBlt(pt.x - kCellHalf, pt.y - kCellHalf, kToolHandleCellSize, kToolHandleCellSize, &m_memDC, 0,
                      nCell * kToolHandleCellSize, SRCINVERT);
    }

private:
    CDC* m_pDC;
    CDC m_memDC;
    HGDIOBJ m_hOldBitmap = nullptr;
    BOOL m_bReady = FALSE;
};

void DrawBandFrame(CDC* pDC, HBRUSH hBrush, int nLeft, int nTop, int nRight, int nBottom)
{
    if (pDC == nullptr || hBrush == nullptr)
        return;
    const HGDIOBJ hOldBrush = pDC->SelectObject(static_cast<HGDIOBJ>(hBrush));
    const HGDIOBJ hOldPen = pDC->SelectObject(::GetStockObject(NULL_PEN));
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    // For the rectangle 100, 100, 200, 150 the outer box is 94, 94, 206, 156. The top and bottom
    // bands are 112 wide and 6 high, and the side bands fill the 50 rows from 100 to 149 between
    // them.
    const int w = kFrameBandWidth;
    const int l = nLeft - w;
    const int t = nTop - w;
    const int r = nRight + w;
    const int b = nBottom + w;
    const int nWidth = r - l;
    const int nHeight = b - t;
    // Each band covers its own pixels, so the corners are inverted once.
    pDC->PatBlt(l, t, nWidth, w, PATINVERT);
    pDC->PatBlt(l, b - w, nWidth, w, PATINVERT);
    pDC->PatBlt(l, t + w, w, nHeight - 2 * w, PATINVERT);
    pDC->PatBlt(r - w, t + w, w, nHeight - 2 * w, PATINVERT);
    pDC->SetROP2(nOldRop);
    pDC->SetBkMode(nOldBkMode);
    pDC->SelectObject(hOldPen);
    pDC->SelectObject(hOldBrush);
}

} // namespace handle_drawing

void DrawResizeHandles(CDC* pDC, const POINT pHandles[9], UINT nCapabilities)
{
    if (pDC == nullptr || pHandles == nullptr)
        return;
    handle_drawing::CCellPainter painter(pDC);
    for (int i = 0; i < handle_drawing::kHandleCount; ++i) {
        // For example, 0x105 has bits 0, 2 and 8 set and draws top-left, top-right and
        // bottom-right.
        if (i != handle_drawing::kCentreIndex && (nCapabilities & (1u << i)) != 0)
            painter.Paint(kCellResizeHandle, pHandles[i]);
    }
}

void DrawRotateHandles(CDC* pDC, const POINT pHandles[9], UINT nCapabilities)
{
    if (pDC == nullptr || pHandles == nullptr)
        return;
    handle_drawing::CCellPainter painter(pDC);
    for (int i = 0; i < handle_drawing::kHandleCount; ++i) {
        // Bit 9 stands for point 0 and bit 17 for point 8; the point's index also picks its cell.
        if (i != handle_drawing::kCentreIndex && (nCapabilities & (1u << (handle_drawing::kRotateBitBase + i))) != 0)
            painter.Paint(kCellFirstRotate + i, pHandles[i]);
    }
    if ((nCapabilities & kCornerRotateBits) != 0)
        painter.Paint(kCellRotationCentre, pHandles[handle_drawing::kCentreIndex]);
}

void DrawRotationCentreMark(CDC* pDC, int x, int y)
{
    if (pDC == nullptr)
        return;
    handle_drawing::CCellPainter painter(pDC);
    painter.Paint(kCellRotationCentre, POINT{x, y});
}

void DrawHatchedFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    (void)CreateToolResources();
    handle_drawing::DrawBandFrame(pDC, GetToolHatchedBrush(), nLeft, nTop, nRight, nBottom);
}

void DrawDottedFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    (void)CreateToolResources();
    handle_drawing::DrawBandFrame(pDC, GetToolDottedBrush(), nLeft, nTop, nRight, nBottom);
}

void DrawRotateHandle(CDC* pDC, const POINT* pCentre, int nAngle, BOOL bNoCentreRing)
{
    using namespace handle_drawing;
    if (pDC == nullptr || pCentre == nullptr)
        return;
    const POINT c = *pCentre;
    const double t = AngleToRadians(NormaliseAngle(nAngle));
    // At angle 0 the shaft runs from 4 to 38 pixels right of the centre and the head from there to
    // 50. The shaft begins where the ring of radius 4 ends.
    const POINT ptTip = AlongDirection(c, kKnobTip, t);
    const POINT ptKnee = AlongDirection(c, kKnobKnee, t);
    const POINT ptStart = AlongDirection(c, kKnobStart, t);

    // White under R2_XORPEN inverts the colour bits, so a second identical call removes the knob.
    const HPEN hPen = ::CreatePen(PS_INSIDEFRAME, 1, RGB(255, 255, 255));
    const HBRUSH hFill = ::CreateSolidBrush(RGB(255, 255, 255));
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    const HGDIOBJ hOldPen = pDC->SelectObject(static_cast<HGDIOBJ>(hPen));
    const HGDIOBJ hOldBrush = pDC->SelectObject(::GetStockObject(NULL_BRUSH));
    pDC->MoveTo(ptStart.x, ptStart.y);
    pDC->LineTo(ptKnee.x, ptKnee.y);
    if (!bNoCentreRing)
        pDC->Ellipse(c.x - kCentreRingRadius, c.y - kCentreRingRadius, c.x + kCentreRingRadius, c.y + kCentreRingRadius);

    POINT arrHead[3] = {ptTip, {}, {}};
    // Turning the knee by 15 degrees either way about the tip gives the head's two back corners.
    RotatePointInt(&arrHead[1], ptTip, ptKnee, AngleToRadians(kHeadTurnOne));
    RotatePointInt(&arrHead[2], ptTip, ptKnee, AngleToRadians(kHeadTurnTwo));
    pDC->SelectObject(::GetStockObject(NULL_PEN));
    pDC->SelectObject(static_cast<HGDIOBJ>(hFill));
    pDC->Polygon(arrHead, 3);

    pDC->SetROP2(nOldRop);
    // The DC's first pen and brush go back in before the new ones are deleted, because GDI objects
    // must not be deleted while selected.
    pDC->SelectObject(hOldPen);
    pDC->SelectObject(hOldBrush);
    ::DeleteObject(hPen);
    ::DeleteObject(hFill);
}

int HitTestRotateHandle(const POINT* pCentre, const POINT* pPoint, int nAngle)
{
    using namespace handle_drawing;
    if (pCentre == nullptr || pPoint == nullptr)
        return kRotateHitNone;
    // The active view's mapper: the editing view installs its link while it is active.
    const CUnitMapper& mapper = GetObjectViewLink()->GetUnitMapper();
    // One POINT carries two lengths, the tip's in x and the knee's in y.
    POINT ptLengths{kKnobTip, kKnobKnee};
    mapper.DeviceToLogicalPoints(&ptLengths, 1);
    const double t = AngleToRadians(NormaliseAngle(nAngle));
    const POINT ptTip = AlongDirection(*pCentre, ptLengths.x, t);
    const POINT ptKnee = AlongDirection(*pCentre, ptLengths.y, t);
    POINT ptMid{};
    MidpointRounded(&ptMid, ptKnee, ptTip);
    // The hit square sits on the middle of the head. At one unit per pixel and angle 0 that is 44
    // out, and 7 either way accepts 37 to 50, since PtInRect leaves out the right and bottom
    // edges.
    const int s = mapper.DeviceToLogicalLength(kKnobHitSquare, kLengthAxisX) / 2;
    const RECT rcKnob{ptMid.x - s, ptMid.y - s, ptMid.x + s, ptMid.y + s};
    // The knob is tested first and wins where the two squares overlap.
    if (::PtInRect(&rcKnob, *pPoint))
        return kRotateHitKnob;
    const int s2 = mapper.DeviceToLogicalLength(kCentreHitSquare, kLengthAxisX) / 2;
    const RECT rcCentre{pCentre->x - s2, pCentre->y - s2, pCentre->x + s2, pCentre->y + s2};
    return ::PtInRect(&rcCentre, *pPoint) ? kRotateHitCentre : kRotateHitNone;
}
