// The circuit symbols' pictures and the hit test of their bodies, from the construction points.

#include "physics/GPElectricLightIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/PgView.h"
#include "graphics/ArrowHeadOutline.h"
#include "mathkit/Coils.h"
#include "mathkit/GeoMath.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace gp_electric_light_draw {

// a + num·(b - a)/den per coordinate, the division truncating.
POINT Along(POINT a, POINT b, int nNum, int nDen)
{
    // The 0LL lifts the difference and the product to 64 bits before the division. Truncation
    // pulls the result towards a, so the two directions mirror each other: a third of the way from
    // 0 to 100 gives 33, and from 100 to 0 it gives 67.
    return POINT{PgSaturate(a.x + (b.x - 0LL - a.x) * nNum / nDen), PgSaturate(a.y + (b.y - 0LL - a.y) * nNum / nDen)};
}

POINT Middle(POINT a, POINT b)
{
    // The sum is taken in 64 bits, and its half truncates towards zero: -3 and 0 give -1.
    return POINT{PgSaturate((a.x + 0LL + b.x) / 2), PgSaturate((a.y + 0LL + b.y) / 2)};
}

POINT MiddleRounded(POINT a, POINT b)
{
    POINT pt;
    MidpointRounded(&pt, a, b);
    return pt;
}

double AxisAngle(const SEleLightRecord& r)
{
    return CGPElectricLightIF::GetAxis(r).dAngle;
}

long long AxisCentre(const SEleLightRecord& r)
{
    return CGPElectricLightIF::GetAxis(r).c;
}

// Derives the axis angle from the record at each call, so callers pass only offsets. On an axis
// running left to right, negative v lies above it on the screen.
POINT Local(const SEleLightRecord& r, long long u, long long v)
{
    return CGPElectricLightIF::TurnLocal(r, AxisAngle(r), u, v);
}

// The zigzag body of the resistor forms: teeth of 2h/√3 and height h' between two side midpoints.
void DrawBodyZigzag(CDC* pDC, POINT a, POINT b, double h, double hOther, const LineAttr* pStyle)
{
    // The tooth width follows from the first side's length: h = 30 gives 60 / 1.732 = 34.6, cut to
    // 34.
    const SIZE size = {TruncToInt(2 * h / 1.732), TruncToInt(hOther)};
    const BOOL bEndSegments = FALSE;
    (void)DrawZigzagSpring(pDC, a, b, size, pStyle, &bEndSegments);
}

} // namespace gp_electric_light_draw

void CGPElectricLightIF::GetDiodeShape(const POINT* p, POINT tri[3], POINT bar[2])
{
    using namespace gp_electric_light_draw;
    // With the box's left side at 0, its right side at 90 and the joints on those sides, the
    // triangle's base lies at 30 and its tip at 60. The bar is measured from the right and also
    // lands at 60, so the tip touches it. The hit test uses the same points, so a change here
    // moves both.
    tri[0] = Along(p[kElePtUpperLeft], p[kElePtUpperRight], 1, 3);
    tri[1] = Along(p[kElePtLowerLeft], p[kElePtLowerRight], 1, 3);
    tri[2] = Along(p[kElePtRightJoint], p[kElePtLeftJoint], 1, 3);
    bar[0] = Along(p[kElePtUpperRight], p[kElePtUpperLeft], 1, 3);
    bar[1] = Along(p[kElePtLowerRight], p[kElePtLowerLeft], 1, 3);
}

void CGPElectricLightIF::GetCapacitorPlates(const POINT* p, POINT first[4], POINT second[4])
{
    using namespace gp_electric_light_draw;
    // On a box 120 wide the first plate spans 30 to 50 and the second 70 to 90, leaving a gap of
    // 20. The second is measured from the right-hand corners, which keeps the two symmetric under
    // truncation. The corner order matters to DrawCapacitor: 0 and 3 are the first plate's outer
    // edge, 1 and 2 the second's.
    const POINT ul = p[kElePtUpperLeft], ur = p[kElePtUpperRight], ll = p[kElePtLowerLeft], lr = p[kElePtLowerRight];
    first[0] = Along(ul, ur, 1, 4);
    first[1] = Along(ul, ur, 5, 12);
    first[2] = Along(ll, lr, 5, 12);
    first[3] = Along(ll, lr, 1, 4);
    second[0] = Along(ur, ul, 5, 12);
    second[1] = Along(ur, ul, 1, 4);
    second[2] = Along(lr, ll, 1, 4);
    second[3] = Along(lr, ll, 5, 12);
}

void CGPElectricLightIF::GetVariableBand(const SEleLightRecord& r, POINT band[4])
{
    using namespace gp_electric_light_draw;
    // Works from the record and not from the construction points. With c = 100, W = 40 and H = 20
    // the band runs from 80 to 120 along the axis and from -5 to 5 across it. The corners go round
    // in order, 0 and 3 on the start side, 1 and 2 on the end side; DrawVariable takes its zigzag
    // ends from these pairs.
    const long long c = AxisCentre(r), w2 = r.nWidth / 2, h4 = r.nHeight / 4;
    band[0] = Local(r, c - w2, -h4);
    band[1] = Local(r, c + w2, -h4);
    band[2] = Local(r, c + w2, h4);
    band[3] = Local(r, c - w2, h4);
}

// Tests in the units of the record, reading m_pts for some kinds and m_record for others, so the
// points must have been recomputed after the last change to the record.
int CGPElectricLightIF::HitTestBody(POINT pt) const
{
    const POINT* p = m_pts;
    const int nKind = m_record.byKind;
    switch (nKind) {
    case kEleLamp:
    case kEleAmmeter:
    case kEleVoltmeter:
    case kEleMotor:
    case kEleMilliammeter:
    case kEleRaisedLamp:
        // Both the distance and the radius lose their fractions: a height of 41 gives a radius of
        // 20, and a point 20.9 away still counts.
        return TruncToInt(PointDistance(pt, p[kElePtCentre])) <= m_record.nHeight / 2 ? kGPHitBody : 0;
    case kEleDiode: {
        POINT tri[3], bar[2];
        GetDiodeShape(p, tri, bar);
        return HitTestPolyline(pt, tri, 3, TRUE) || HitTestSegment(pt, bar[0], bar[1]) ? kGPHitBody : 0;
    }
    case kEleCapacitor:
    case kEleVariableCapacitor: {
        POINT first[4], second[4];
        GetCapacitorPlates(p, first, second);
        return HitTestPolyline(pt, first, 4, TRUE) || HitTestPolyline(pt, second, 4, TRUE) ||
                       HitTestSegment(pt, p[kElePtLowerLeft], p[kElePtUpperRight])
                   ? kGPHitBody
                   : 0;
    }
    case kEleResistor:
    case kEleFuse:
    case kEleSlidingResistor:
    case kEleZigzagResistor:
    case kEleZigzagSliding: {
        // The corners are taken in crossing order, so the closed path runs along the top edge,
        // down one diagonal, along the bottom edge and back up the other diagonal.
        const POINT cross[4] = {p[kElePtUpperLeft], p[kElePtUpperRight], p[kElePtLowerLeft], p[kElePtLowerRight]};
        return HitTestPolyline(pt, cross, 4, TRUE) ? kGPHitBody : 0;
    }
    case kEleVariableResistor:
    case kEleZigzagVariable: {
        POINT band[4];
        GetVariableBand(m_record, band);
        // The slanted line reaches from box corner to box corner, past the band of half the
        // height, so it is tested on its own.
        return HitTestPolyline(pt, band, 4, TRUE) || HitTestSegment(pt, p[kElePtUpperLeft], p[kElePtLowerRight])
                   ? kGPHitBody
                   : 0;
    }
    case kEleSwitchOpen:
        // Only the lever counts as the body here, not the leads or the contact circles.
        return HitTestSegment(pt, p[kElePtLeftJoint], p[kElePtUpperRight]) ? kGPHitBody : 0;
    default:
        break;
    }
    if (!IsEleSpringKind(nKind))
        return 0;
    // Turning the point back by the axis angle about the start terminal lets a slanted spring be
    // tested as an upright box. For a spring from (0, 0) down to (0, 100) with height 20, the
    // point (3, 50) becomes (50, -3), inside 0 to 100 and -10 to 10.
    POINT q = pt;
    (void)RotatePointAbout(-gp_electric_light_draw::AxisAngle(m_record), m_record.x1, m_record.y1, &q);
    const double dLength = PointDistance(POINT{m_record.x1, m_record.y1}, POINT{m_record.x2, m_record.y2});
    const double h2 = m_record.nHeight / 2;
    return q.x >= m_record.x1 && q.x <= m_record.x1 + std::trunc(dLength) && q.y >= m_record.y1 - h2 &&
                   q.y <= m_record.y1 + h2
               ? kGPHitBody
               : 0;
}

// ---- Drawing

CString CGPElectricLightIF::GetMeterLabel(int nKind) const
{
    switch (nKind) {
    case kEleAmmeter:
        return CString(u"A");
    case kEleVoltmeter:
        return CString(u"V");
    case kEleMotor:
        return CString(u"M");
    case kEleMicroammeter:
        return CString(u"uA");
    case kEleMilliammeter:
        return CString(u"mA");
    default:
        break;
    }
    // Counts at most two bytes and stops at a zero, so the symbol needs no terminator when both
    // bytes are in use.
    const int nBytes = m_record.szSymbol[0] == 0 ? 0 : (m_record.szSymbol[1] == 0 ? 1 : 2);
    if (nBytes == 0)
        return CString();
    WCHAR sz[3] = {};
    // The bytes are read in the thread's ANSI code page, so two of them may form one character;
    // the returned count, not the byte count, sets the string's length. A failed conversion
    // returns 0 and yields an empty label, which DrawCentredText skips.
    const int n = ::MultiByteToWideChar(CP_THREAD_ACP, 0, reinterpret_cast<LPCSTR>(m_record.szSymbol), nBytes, sz, 2);
    return CString(sz, std::max(n, 0));
}

void CGPElectricLightIF::DrawCentredText(CDC* pDC, int x, int y, int nSize, const CString& strText)
{
    const int n = strText.GetLength();
    if (n == 0)
        return;
    // Longer labels get smaller letters so that they keep within the symbol: for nSize 30 one
    // character is 40 high, two are 30 and three are 20. The empty text has already returned, so n
    // is never zero in the division.
    const int nHeight = n == 1 ? nSize * 4 / 3 : nSize * 2 / n;
    LOGFONTW lf = {};
    // A negative height asks GDI for the height of the characters themselves, without the internal
    // leading of the cell.
    lf.lfHeight = -nHeight;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = 0;
    // Sixteen units are the fifteen characters of the name and its terminating zero.
    std::char_traits<WCHAR>::copy(lf.lfFaceName, u"Times New Roman", 16);
    CFont font;
    // Leaves before anything is selected or changed in the DC, so there is nothing to put back.
    if (!font.CreateFontIndirect(&lf))
        return;
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT);
    // The extent depends on the selected font, so it can be measured only after the selection.
    // Half of it is then taken off, because TA_LEFT with the default top alignment places the text
    // by its upper left corner.
    const CSize size = pDC->GetTextExtent(strText);
    pDC->TextOut(PgSaturate(x - 0LL - size.cx / 2), PgSaturate(y - 0LL - size.cy / 2), strText);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    // The old font goes back before the deletion, since GDI must not delete a font that is still
    // selected in a DC.
    pDC->SelectObject(pOldFont);
    font.DeleteObject();
}

// Draws the leads first, then the disc, then the circle over the disc's edge, and the inner sign
// last. Reversing fill and circle would let the fill cover the inner half of the line.
void CGPElectricLightIF::DrawRound(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline)
{
    const LineAttr* pStyle = &m_lineStyle;
    const POINT c = p[kElePtCentre], ul = p[kElePtUpperLeft];
    const int nRadius = r.nWidth / 2;
    DrawLineStyled(pDC, p[kElePtStart], p[kElePtLeftJoint], pStyle, bOutline);
    DrawLineStyled(pDC, p[kElePtEnd], p[kElePtRightJoint], pStyle, bOutline);
    if (!bOutline)
        FillPieStyled(pDC, c, ul, ul, nRadius, &m_fill, nullptr);
    // The same point as start and end stands for the full turn, here as in the fill above.
    DrawArcStyled(pDC, c, nRadius, ul, ul, pStyle, bOutline);
    if (r.byKind == kEleLamp) {
        // The cross ends on the circle: a width of 40 gives 0.7071 * 40 * 0.5 = 14.1, cut to 14,
        // and a corner at (14, 14) is 19.8 from the centre against a radius of 20.
        const int d = TruncToInt(std::cos(kGeoPi / 4) * r.nWidth * 0.5);
        const LONG x0 = PgSaturate(c.x - 0LL - d), x1 = PgSaturate(c.x + 0LL + d);
        const LONG y0 = PgSaturate(c.y - 0LL - d), y1 = PgSaturate(c.y + 0LL + d);
        // Laid out upright with the points paired 0-1 and 2-3 as the two diagonals, then turned
        // about the centre so that the cross follows the axis.
        POINT cross[4] = {{x0, y0}, {x1, y1}, {x0, y1}, {x1, y0}};
        (void)RotatePointsAbout(gp_electric_light_draw::AxisAngle(r), &c, cross, 4);
        DrawLineStyled(pDC, cross[0], cross[1], pStyle, bOutline);
        DrawLineStyled(pDC, cross[2], cross[3], pStyle, bOutline);
    } else if (r.byKind == kEleRaisedLamp) {
        // The radius is measured to the right joint, so the inner arc passes through the point
        // where the lead ends.
        const int nFilament = TruncToInt(PointDistance(c, p[kElePtRightJoint]));
        DrawArcStyled(pDC, c, nFilament, p[kElePtRightJoint], p[kElePtLeftJoint], pStyle, bOutline);
    } else if (!bOutline) {
        // The label stays upright whatever the axis angle, as the font is given no escapement. A
        // width of 40 passes 20, which makes one letter 26 high and two letters 20.
        DrawCentredText(pDC, c.x, c.y, r.nWidth / 2, GetMeterLabel(r.byKind));
    }
}

void CGPElectricLightIF::DrawDiode(CDC* pDC, const POINT* p, BOOL bOutline)
{
    POINT tri[3], bar[2];
    GetDiodeShape(p, tri, bar);
    // The axis line runs from terminal to terminal and is drawn first, because the triangle is
    // meant to cover its middle part.
    DrawLineStyled(pDC, p[kElePtStart], p[kElePtEnd], &m_lineStyle, bOutline);
    if (bOutline) {
        pDC->Polygon(tri, 3);
    } else {
        {
            // The white undercoat hides the axis line inside the triangle even where the fill
            // style paints only part of the area. The saver's scope ends before the styled fill,
            // so the stock brush and pen don't stay selected.
            CDCSaver saved(*pDC);
            pDC->SelectStockObject(WHITE_BRUSH);
            pDC->SelectStockObject(NULL_PEN);
            pDC->Polygon(tri, 3);
        }
        FillPolygonStyled(pDC, tri, 3, &m_fill, nullptr);
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_lineStyle, ViewScale::ByView);
        styled.MoveTo(tri[0]);
        styled.LineTo(tri[1]);
        styled.LineTo(tri[2]);
        // Back to the first corner, since separate LineTo calls don't close a figure.
        styled.LineTo(tri[0]);
    }
    DrawLineStyled(pDC, bar[0], bar[1], &m_lineStyle, bOutline);
}

void CGPElectricLightIF::DrawCapacitor(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline)
{
    using namespace gp_electric_light_draw;
    POINT first[4], second[4];
    GetCapacitorPlates(p, first, second);
    // The plates take the colour of the line style, not of m_fill.
    const SFillStyle solid{kFillSolid, m_lineStyle.crColor, 0, -1};
    auto drawPlate = [&](const POINT* plate, BOOL bEmpty) {
        if (bOutline) {
            pDC->Polyline(plate, 4);
            // Polyline leaves the figure open and does not use or move the current position, so
            // the fourth side needs its own MoveTo and LineTo.
            pDC->MoveTo(plate[0]);
            pDC->LineTo(plate[3]);
        } else if (bEmpty) {
            DrawPolylineStyled(pDC, plate, 4, &m_lineStyle, TRUE, FALSE);
        } else {
            FillPolygonStyled(pDC, plate, 4, &solid, nullptr);
        }
    };
    drawPlate(first, FALSE);
    // The middle of the plate's outer edge, where the lead must stop to leave the gap between the
    // plates free.
    const POINT ptLeftJoint = Middle(first[3], first[0]);
    // The electrolytic form differs only in this plate, which is drawn hollow.
    drawPlate(second, r.byKind == kEleElectrolytic);
    const POINT ptRightJoint = Middle(second[2], second[1]);
    DrawLineStyled(pDC, p[kElePtStart], ptLeftJoint, &m_lineStyle, bOutline);
    DrawLineStyled(pDC, p[kElePtEnd], ptRightJoint, &m_lineStyle, bOutline);
    if (r.byKind == kEleVariableCapacitor)
        DrawLineStyled(pDC, p[kElePtUpperRight], p[kElePtLowerLeft], &m_lineStyle, bOutline);
}

void CGPElectricLightIF::DrawBoxResistor(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline)
{
    using namespace gp_electric_light_draw;
    const LineAttr* pStyle = &m_lineStyle;
    const POINT ul = p[kElePtUpperLeft], ur = p[kElePtUpperRight], ll = p[kElePtLowerLeft], lr = p[kElePtLowerRight];
    auto drawEdges = [&] {
        DrawLineStyled(pDC, ul, ur, pStyle, bOutline);
        DrawLineStyled(pDC, lr, ur, pStyle, bOutline);
        DrawLineStyled(pDC, lr, ll, pStyle, bOutline);
        DrawLineStyled(pDC, ul, ll, pStyle, bOutline);
    };
    // Filled before the edges so that they lie on top. The fuse fills only half of its box further
    // down, in the line colour.
    if (r.byKind == kEleResistor && !bOutline) {
        const POINT box[4] = {ul, ur, lr, ll};
        FillPolygonStyled(pDC, box, 4, &m_fill, nullptr);
    }
    DrawLineStyled(pDC, p[kElePtStart], p[kElePtLeftJoint], pStyle, bOutline);
    DrawLineStyled(pDC, p[kElePtEnd], p[kElePtRightJoint], pStyle, bOutline);
    // In outline mode the zigzag form falls through to the plain box, which is cheaper to follow
    // while dragging and needs no teeth.
    if (r.byKind == kEleZigzagResistor && !bOutline) {
        const double h = PointDistance(ul, ll);
        DrawBodyZigzag(pDC, MiddleRounded(ul, ll), MiddleRounded(ur, lr), h, h, pStyle);
        return;
    }
    drawEdges();
    if (r.byKind != kEleFuse)
        return;
    // The outline shows the fuse's dark half by its diagonal alone; the full drawing fills the
    // triangle above that diagonal.
    if (bOutline) {
        DrawLineStyled(pDC, ur, ll, pStyle, TRUE);
        return;
    }
    const SFillStyle solid{kFillSolid, m_lineStyle.crColor, 0, -1};
    const POINT half[3] = {ul, ur, ll};
    FillPolygonStyled(pDC, half, 3, &solid, nullptr);
}

void CGPElectricLightIF::DrawSliderHead(CDC* pDC, POINT ptFrom, POINT ptTip, BOOL /*bOutline*/)
{
    // Besides drawing, this writes to m_arrow: the line's colour replaces the colours held there
    // at each drawing, and ptFrom serves only to give the direction.
    m_arrow.fill.crColor = m_lineStyle.crColor;
    m_arrow.outline.crColor = m_lineStyle.crColor;
    m_arrow.nRotation = LineAngle100(ptFrom, ptTip);
    POINT ptDocTip = ptTip;
    // The arrow record keeps its tip in document units while the callers work in device units. The
    // same view context is then used for drawing, so the head lands on the tip that was passed in.
    PgDeviceToDoc(&ptDocTip, 1, GetBoardViewContext());
    m_arrow.ptTip = ptDocTip;
    (void)DrawArrowHeadMapped(pDC, m_arrow, nullptr, GetBoardViewContext(), FALSE);
}

void CGPElectricLightIF::DrawSliding(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline)
{
    using namespace gp_electric_light_draw;
    const LineAttr* pStyle = &m_lineStyle;
    // With c = 100, W = 60 and H = 24 the left edge is 70. The body R4, R6, R9, R8 spans 90 to 130
    // and -6 to 6, the right two thirds of the width. The slider's wire rises from R0 (70, 0) to
    // R2 (70, -16), runs to R3 (110, -16) and drops to R5 at -16 + 4 + 6 = -6, on the body's upper
    // edge. Small heights can be a unit off through the separate truncations.
    const long long c = AxisCentre(r), W = r.nWidth, H = r.nHeight, left = c - W / 2;
    const POINT R0 = Local(r, left, 0), R1 = Local(r, c + W / 2, 0), R2 = Local(r, left, -(2 * H) / 3),
                R3 = Local(r, left + (2 * W) / 3, -(2 * H) / 3), R4 = Local(r, left + W / 3, -H / 4),
                R5 = Local(r, left + (2 * W) / 3, -(2 * H) / 3 + H / 6 + H / 4), R6 = Local(r, c + W / 2, -H / 4),
                R7 = Local(r, left + W / 3, 0), R8 = Local(r, left + W / 3, H / 4), R9 = Local(r, c + W / 2, H / 4);
    if (!bOutline) {
        const POINT body[4] = {R4, R6, R9, R8};
        FillPolygonStyled(pDC, body, 4, &m_fill, nullptr);
    }
    // This lead goes on to the body at R7 and passes R0 on its way, where the slider's wire
    // branches off.
    DrawLineStyled(pDC, p[kElePtStart], R7, pStyle, bOutline);
    DrawLineStyled(pDC, R0, R2, pStyle, bOutline);
    DrawLineStyled(pDC, R3, R2, pStyle, bOutline);
    DrawLineStyled(pDC, R3, R5, pStyle, bOutline);
    // Outline mode uses the box for both forms, so the zigzag is built only for the full drawing.
    if (r.byKind == kEleSlidingResistor || bOutline) {
        DrawLineStyled(pDC, R4, R6, pStyle, bOutline);
        DrawLineStyled(pDC, R9, R6, pStyle, bOutline);
        DrawLineStyled(pDC, R9, R8, pStyle, bOutline);
        DrawLineStyled(pDC, R4, R8, pStyle, bOutline);
    } else {
        DrawBodyZigzag(pDC, MiddleRounded(R4, R8), MiddleRounded(R6, R9), PointDistance(R4, R8), PointDistance(R6, R9),
                       pStyle);
    }
    DrawLineStyled(pDC, p[kElePtEnd], R1, pStyle, bOutline);
    // R3 gives the direction and R5 the tip, so the head sits on the end of the wire that drops to
    // the body.
    DrawSliderHead(pDC, R3, R5, bOutline);
}

void CGPElectricLightIF::DrawVariable(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline)
{
    using namespace gp_electric_light_draw;
    const LineAttr* pStyle = &m_lineStyle;
    const long long c = AxisCentre(r);
    // The leads end at the same half width that GetVariableBand uses, so they meet the band's
    // sides without a gap.
    const POINT A = Local(r, c - r.nWidth / 2, 0), B = Local(r, c + r.nWidth / 2, 0);
    POINT band[4];
    GetVariableBand(r, band);
    if (!bOutline)
        FillPolygonStyled(pDC, band, 4, &m_fill, nullptr);
    DrawLineStyled(pDC, p[kElePtStart], A, pStyle, bOutline);
    DrawLineStyled(pDC, p[kElePtEnd], B, pStyle, bOutline);
    if (r.byKind == kEleVariableResistor || bOutline)
        DrawPolylineStyled(pDC, band, 4, pStyle, TRUE, bOutline);
    else
        DrawBodyZigzag(pDC, MiddleRounded(band[0], band[3]), MiddleRounded(band[1], band[2]),
                       PointDistance(band[0], band[3]), PointDistance(band[1], band[2]), pStyle);
    DrawLineStyled(pDC, p[kElePtUpperLeft], p[kElePtLowerRight], pStyle, bOutline);
    // The head comes after the slanted line, so it covers the line's end at the lower right
    // corner.
    if (r.byKind == kEleZigzagVariable)
        DrawSliderHead(pDC, p[kElePtUpperLeft], p[kElePtLowerRight], bOutline);
}

void CGPElectricLightIF::DrawSwitch(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline)
{
    const LineAttr* pStyle = &m_lineStyle;
    // The open switch leaves the stretch between the joints empty and raises the lever from the
    // left joint to the upper right corner; the closed one needs only a single line through both
    // joints.
    if (r.byKind == kEleSwitchOpen) {
        DrawLineStyled(pDC, p[kElePtStart], p[kElePtLeftJoint], pStyle, bOutline);
        DrawLineStyled(pDC, p[kElePtEnd], p[kElePtRightJoint], pStyle, bOutline);
        DrawLineStyled(pDC, p[kElePtLeftJoint], p[kElePtUpperRight], pStyle, bOutline);
    } else {
        DrawLineStyled(pDC, p[kElePtStart], p[kElePtEnd], pStyle, bOutline);
    }
    // The width is a DWORD; capping it at the largest int keeps the cast from turning negative.
    const int nWidth = static_cast<int>(std::min<DWORD>(m_lineStyle.nWidth, 0x7FFFFFFF));
    DrawContactCircle(pDC, p[kElePtLeftJoint], nWidth, FALSE);
    DrawContactCircle(pDC, p[kElePtRightJoint], nWidth, FALSE);
}

void CGPElectricLightIF::DrawSpring(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline)
{
    // A width of zero leaves no coil to lay along the axis, so nothing is drawn.
    if (r.nWidth == 0)
        return;
    const SIZE size = {r.nWidth, r.nHeight};
    const LineAttr* pStyle = bOutline ? nullptr : &m_lineStyle;
    // Relies on the order of the kinds: the springs with end segments are numbered 80 to 82 and
    // the bare ones follow from 83.
    const BOOL bEndSegments = r.byKind <= kEleZigzagSpring ? TRUE : FALSE;
    const POINT s = p[kElePtStart], e = p[kElePtEnd];
    switch (r.byKind) {
    case kEleSpring1:
    case kEleBareSpring1:
        (void)DrawCoilLoops(pDC, s, e, size, pStyle, bEndSegments);
        break;
    case kEleSpring2:
    case kEleBareSpring2:
        (void)DrawCoilArches(pDC, s, e, size, pStyle, bEndSegments);
        break;
    // Takes both zigzag springs, with and without end segments; the flag carries the difference.
    default:
        (void)DrawZigzagSpring(pDC, s, e, size, pStyle, &bEndSegments);
        break;
    }
}

void CGPElectricLightIF::DrawSymbol(CDC* pDC, const SEleLightRecord& r, const POINT pts[kElePointCount], BOOL bOutline)
{
    // With both terminals on one spot the axis has no direction, so the symbol is not drawn.
    if (r.x1 == r.x2 && r.y1 == r.y2)
        return;
    switch (r.byKind) {
    case kEleLamp:
    case kEleRaisedLamp:
    case kEleAmmeter:
    case kEleVoltmeter:
    case kEleMotor:
    case kEleMicroammeter:
    case kEleMilliammeter:
    case kEleCustomMeter:
        DrawRound(pDC, r, pts, bOutline);
        break;
    case kEleDiode:
        DrawDiode(pDC, pts, bOutline);
        break;
    case kEleCapacitor:
    case kEleVariableCapacitor:
    case kEleElectrolytic:
        DrawCapacitor(pDC, r, pts, bOutline);
        break;
    case kEleResistor:
    case kEleFuse:
    case kEleZigzagResistor:
        DrawBoxResistor(pDC, r, pts, bOutline);
        break;
    case kEleSlidingResistor:
    case kEleZigzagSliding:
        DrawSliding(pDC, r, pts, bOutline);
        break;
    case kEleVariableResistor:
    case kEleZigzagVariable:
        DrawVariable(pDC, r, pts, bOutline);
        break;
    case kEleSwitchOpen:
    case kEleSwitchClosed:
        DrawSwitch(pDC, r, pts, bOutline);
        break;
    // Springs are told by their range; a kind outside every group draws nothing.
    default:
        if (IsEleSpringKind(r.byKind))
            DrawSpring(pDC, r, pts, bOutline);
        break;
    }
}
