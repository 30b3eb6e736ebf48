/*
 * Builds, draws, hit-tests and edits a small symbol whose whole shape follows from one block
 * (corner x0/y0, side s, variant) and a rotation kept apart from it. BoxOf derives the far sides
 * and centre, and Place turns an upright point about that centre, so the shape code can work in
 * upright coordinates. Drawing runs this geometry on a device-unit copy of the block, hit testing
 * on the document-unit one. m_ptBox and the terminals are derived data: after a change to the
 * block or the rotation, ComputePoints must run before they are used, and RecomputeBoundRect after
 * it.
 */
#include "physics/GPEBellIF.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageRotateDlg.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "physics/ApparatusDefaults.h"
#include "physics/PageEleBellDlg.h"

IMPLEMENT_DYNCREATE(CGPEBellIF, CGPBoxSymbolIF)

namespace gp_ebell {

constexpr int kSymbolSide = 600;   // 1/100 mm: bell, antenna, ground, loudspeaker
constexpr int kCircleSide = 400;   // 1/100 mm: the circle signs
constexpr int kOtherWidth = 2400;  // 1/100 mm: variants no table names
constexpr int kStartSize = 10;
constexpr double kPi = 3.14159265358979323846;
// A loudspeaker's page offers every form, and the symbol keeps the loudspeaker's terminals.
constexpr int kSpeakerTerminals = 2;
// The ground symbol needs all four. DrawSymbol and HitTestSymbol size their arrays with this and
// SymbolLines does not check it, so a variant with more lines must raise it first.
constexpr int kMostSymbolLines = 4;
constexpr UINT kIdsInnerLine = 1364;

// The sum is taken in 64 bits so that two large coordinates cannot overflow. The division
// truncates towards zero: -3 and 0 give -1.
POINT Mid(POINT a, POINT b)
{
    return POINT{static_cast<LONG>((a.x + 0LL + b.x) / 2), static_cast<LONG>((a.y + 0LL + b.y) / 2)};
}

// a + t (b - a), each coordinate rounded by adding a half and truncating.
POINT Between(POINT a, POINT b, double t)
{
    DPOINT d;
    InterpolatePoint(&d, DPOINT{static_cast<double>(a.x), static_cast<double>(a.y)},
                     DPOINT{static_cast<double>(b.x), static_cast<double>(b.y)}, t);
    return POINT{TruncToInt(d.x + 0.5), TruncToInt(d.y + 0.5)};
}

// The box's measures: its far sides and centre.
struct Box {
    // The side s is signed: after a drag to the left or upwards it is negative, and X1 and Y1 then
    // lie below x0 and y0. The 64-bit fields keep the sums from overflowing before PgSaturate
    // narrows them.
    long long x0, y0, s, X1, Y1, cx, cy;
};

// With x0 = 100 and s = 75 the far side is 175 and the centre (200 + 75) / 2 = 137, the half
// dropped.
Box BoxOf(const SBoxSymbolBlock& b)
{
    const long long x0 = b.x0, y0 = b.y0, s = b.s;
    return Box{x0, y0, s, x0 + s, y0 + s, (2 * x0 + s) / 2, (2 * y0 + s) / 2};
}

// A point of the upright box, turned about its centre when the variant turns.
POINT Place(const SBoxSymbolBlock& b, int nRotation, long long x, long long y)
{
    POINT pt = {PgSaturate(x), PgSaturate(y)};
    // Variants that do not turn ignore the rotation here, whatever value the object holds. For the
    // others it is in 1/100 degree: 9000 * kPi / 18000 is a quarter turn.
    if (CGPEBellIF::Turns(b.byVariant)) {
        const Box k = BoxOf(b);
        (void)RotatePointAbout(nRotation * kPi / 18000.0, PgSaturate(k.cx), PgSaturate(k.cy), &pt);
    }
    return pt;
}

} // namespace gp_ebell

// The counts must agree with the child indexes that ComputePoints places for the same variant.
// InitFromParams creates the children from them and OnOwnDataRead checks against them.
int CGPEBellIF::TerminalCount(int nVariant)
{
    switch (nVariant) {
    case kBellBell:
    case kBellSpeaker:
        return 2;
    case kBellAntenna:
    case kBellGround:
        return 1;
    default:
        return 0;
    }
}

// Place relies on this for the geometry and InitFromParams for the rotation flags, so one list
// decides both.
bool CGPEBellIF::Turns(int nVariant)
{
    return nVariant == kBellBell || nVariant == kBellAntenna || nVariant == kBellGround || nVariant == kBellSpeaker;
}

// The loudspeaker shares -1 with the codes that have no name.
int CGPEBellIF::PageGroup(int nVariant)
{
    if (nVariant == kBellBell)
        return 0;
    if (nVariant >= kBellPlus && nVariant <= kBellCross)
        return 1;
    if (nVariant == kBellAntenna || nVariant == kBellGround)
        return 2;
    return -1;
}

void CGPEBellIF::InitFromParams(const PgCreateParams* pParams)
{
    m_block = SBoxSymbolBlock();
    // Only the low byte of the option counts, so 0x104 gives variant 4, the antenna. Null
    // parameters or no option give the bell.
    m_block.byVariant = pParams != nullptr && pParams->nOption != kPgNoOption ? static_cast<BYTE>(pParams->nOption & 0xFF)
                                                                               : static_cast<BYTE>(kBellBell);
    SetChildCount(TerminalCount(m_block.byVariant));
    CGPIFBase::InitFromParams(pParams);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_outline = defaults.outlineStyle;
    m_innerLine = defaults.polishStyle;
    // The inner line takes the default polish style but is forced to black, and the fill below is
    // forced to solid white whatever the default liquid fill was.
    m_innerLine.crColor = RGB(0, 0, 0);
    m_fill = defaults.liquidFill;
    m_fill.nType = kFillSolid;
    m_fill.nValue = 0;
    m_fill.bPattern = 0;
    m_fill.crColor = RGB(255, 255, 255);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    if (Turns(m_block.byVariant)) {
        SetRotatable(TRUE);
        SetRefPointMovable(TRUE);
    }
}

// Indexes 0 to 3 are the corners (x0,y0), (X1,y0), (X1,Y1), (x0,Y1); 4 to 7 are the middles of the
// top, right, bottom and left sides. The rest of the code uses these indexes directly. For a box
// at 0,0 with s = 600 and no rotation, p[5] is (600,300) and p[7] is (0,300).
void CGPEBellIF::ComputePoints(const SBoxSymbolBlock& b, int nRotation, POINT p[kBoxPointCount])
{
    using namespace gp_ebell;
    const Box k = BoxOf(b);
    const long long xs[kBoxPointCount] = {k.x0, k.X1, k.X1, k.x0, k.cx, k.X1, k.cx, k.x0};
    const long long ys[kBoxPointCount] = {k.y0, k.y0, k.Y1, k.Y1, k.y0, k.cy, k.Y1, k.cy};
    for (int i = 0; i < kBoxPointCount; ++i)
        p[i] = Place(b, nRotation, xs[i], ys[i]);
}

void CGPEBellIF::ComputePoints()
{
    using namespace gp_ebell;
    ComputePoints(m_block, GetRotation(), m_ptBox);
    const POINT* p = m_ptBox;
    const Box k = BoxOf(m_block);
    switch (m_block.byVariant) {
    case kBellBell:
        // p[2] to p[3] runs from X1 to x0, so child 0 sits at the X1 end. With s = 600 at the
        // origin the terminals are (450,600) and (150,600), the feet of the two legs in DrawBell.
        // The points are already turned and need no Place.
        PlaceChild(0, Between(p[2], p[3], 0.25));
        PlaceChild(1, Between(p[2], p[3], 0.75));
        break;
    case kBellAntenna:
        PlaceChild(0, Between(p[2], p[3], 0.5));
        break;
    case kBellGround:
        PlaceChild(0, Between(p[0], p[1], 0.5));
        break;
    case kBellSpeaker: {
        // Dividing before multiplying must match SymbolLines, or the terminals would leave the
        // wire ends. With s = 605 this gives 75 * 3 = 225, where 605 * 3 / 8 would give 226.
        const long long v = (k.s / 8) * 3;
        PlaceChild(0, Place(m_block, GetRotation(), k.x0, k.y0 + v));
        PlaceChild(1, Place(m_block, GetRotation(), k.x0, k.Y1 - v));
        break;
    }
    default:
        break;
    }
}

// ---- Creation

int CGPEBellIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    m_block.x0 = x;
    m_block.y0 = y;
    m_block.s = gp_ebell::kStartSize;
    DrawOutlineOnTracker();
    ComputePoints();
    return 1;
}

int CGPEBellIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The outline is drawn once with the old side and once with the new, so the two calls must
    // stay on either side of the change.
    DrawOutlineOnTracker();
    const long long dx = x - 0LL - m_block.x0, dy = y - 0LL - m_block.y0;
    // The longer of the two distances becomes the side and keeps its sign; a tie takes dy. From
    // (100,100) to (160,130) s is 60, and to (40,80) it is -60, which puts the far sides at 40.
    m_block.s = PgSaturate(std::llabs(dy) < std::llabs(dx) ? dx : dy);
    ComputePoints();
    DrawOutlineOnTracker();
    RecomputeBoundRect();
    return 1;
}

int CGPEBellIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    using namespace gp_ebell;
    const int v = m_block.byVariant;
    int w = 0, h = 0;
    // The circles must be tested first, because the next test also covers their codes. An unnamed
    // variant gets a width only and leaves h at 0.
    if (v >= kBellPlus && v <= kBellCross)
        w = h = HundredthsMmToDocUnits(kCircleSide);
    else if (v <= kBellLastVariant)
        w = h = HundredthsMmToDocUnits(kSymbolSide);
    else
        w = HundredthsMmToDocUnits(kOtherWidth);
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm);
    POINT pt = {x, y};
    // A frame that is too small, as after a mere click, is replaced by the default size. With h at
    // 0 the height is not tested, and OnCreateDrag then takes the width as the side because dy is
    // 0.
    if (rc.right - rc.left < nLeast || (h > 1 && rc.bottom - rc.top < nLeast))
        pt = POINT{PgSaturate(m_block.x0 + 0LL + w), PgSaturate(m_block.y0 + 0LL + h)};
    OnCreateDrag(pt.x, pt.y, 0);
    ResetRefPoint();
    return 1;
}

// ---- Drags

void CGPEBellIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    CGPBoxSymbolIF::ScaleByRects(rcOld, rcNew);
    ResetRefPoint();
}

void CGPEBellIF::EndMove(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
    ResetRefPoint();
}

void CGPEBellIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    // Each step resizes from these saved corners and not from the previous step, so rounding does
    // not build up during the drag.
    std::copy(m_ptBox, m_ptBox + kBoxCornerCount, m_ptSavedCorners);
}

void CGPEBellIF::ReshapeStep(PgDragRecord* pRecord)
{
    RECT rc;
    // The hit code is the handle index that HitTest stored. Only the width of the result is used
    // for the side, which keeps the box square.
    ResizeFrameToRect(&rc, pRecord->ptCurrent, m_ptSavedCorners, GetHitCode(), TRUE);
    m_block.x0 = rc.left;
    m_block.y0 = rc.top;
    m_block.s = PgSaturate(rc.right - 0LL - rc.left);
    ComputePoints();
    RecomputeBoundRect();
}

void CGPEBellIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    ResetRefPoint();
    RecomputeBoundRect();
}

void CGPEBellIF::BeginRotate(PgDragRecord* /*pRecord*/)
{
    const gp_ebell::Box k = gp_ebell::BoxOf(m_block);
    // RotateStep works from this centre and rotation with the total angle, so its steps do not add
    // up their rounding.
    m_ptSavedAnchor = POINT{PgSaturate(k.cx), PgSaturate(k.cy)};
    m_nSavedRotation = GetRotation();
}

void CGPEBellIF::RotateStep(PgDragRecord* pRecord)
{
    POINT ptCentre;
    RotatePointInt(&ptCentre, pRecord->ptCentre, m_ptSavedAnchor, pRecord->dTotalAngle);
    // The block stays upright: only its centre travels, and the corner is found back from it. With
    // s = 75 a centre of 137 gives 137 - 37 = 100, the corner it came from. The turn itself goes
    // into the rotation.
    m_block.x0 = PgSaturate(ptCentre.x - 0LL - m_block.s / 2);
    m_block.y0 = PgSaturate(ptCentre.y - 0LL - m_block.s / 2);
    SetRotation(DragRotation(m_nSavedRotation, pRecord->dTotalAngle));
    ComputePoints();
    RecomputeBoundRect();
}

// ---- Shapes

int CGPEBellIF::SymbolLines(const SBoxSymbolBlock& b, int nRotation, POINT lines[][2])
{
    using namespace gp_ebell;
    const Box k = BoxOf(b);
    const long long s = k.s;
    auto put = [&](int i, long long xa, long long ya, long long xb, long long yb) {
        lines[i][0] = Place(b, nRotation, xa, ya);
        lines[i][1] = Place(b, nRotation, xb, yb);
    };
    if (b.byVariant == kBellAntenna) {
        // The arms have length s / 2 and rise at 60 degrees from the centre. With s = 600 at the
        // origin, q is 150 and m is 259, so the first arm runs from (150,41) to (300,300).
        const long long q = s / 4, m = static_cast<long long>(std::sqrt(3.0) * static_cast<double>(s) * 0.25);
        put(0, k.cx, k.y0, k.cx, k.Y1);
        put(1, k.cx - q, k.cy - m, k.cx, k.cy);
        put(2, k.cx + q, k.cy - m, k.cx, k.cy);
        return 3;
    }
    if (b.byVariant == kBellGround) {
        // With s = 700 at the origin the stem ends at 500 and the bars lie at 500, 600 and 700.
        // They shorten downwards: 0 to 700, 175 to 525 and 262 to 438.
        const long long yb = k.y0 + (5 * s) / 7, ym = (k.Y1 + yb) / 2, q = s / 4;
        put(0, k.cx, k.y0, k.cx, yb);
        put(1, k.x0, yb, k.X1, yb);
        put(2, k.x0 + q, ym, k.X1 - q, ym);
        put(3, k.x0 + (3 * s) / 8, k.Y1, k.X1 - (3 * s) / 8, k.Y1);
        return 4;
    }
    if (b.byVariant == kBellSpeaker) {
        // The two wires run from the terminals to the edge of the body, so v must be rounded as in
        // ComputePoints and a as in SpeakerShapes.
        const long long a = k.x0 + s / 4, v = 3 * (s / 8);
        put(0, k.x0, k.y0 + v, a, k.y0 + v);
        put(1, k.x0, k.Y1 - v, a, k.Y1 - v);
        return 2;
    }
    return 0;
}

namespace gp_ebell {

// The loudspeaker's body R0..R3 and cone R2, R3, R4, R5.
void SpeakerShapes(const SBoxSymbolBlock& b, int nRotation, POINT body[4], POINT cone[4])
{
    const Box k = BoxOf(b);
    // With s = 600 at the origin the body spans 150 to 300 across and 150 to 450 down. The cone
    // widens from its edge at 300 to the full side at 600.
    const long long a = k.x0 + k.s / 4, e = 2 * (k.s / 8);
    body[0] = Place(b, nRotation, a, k.y0 + e);
    body[1] = Place(b, nRotation, a, k.Y1 - e);
    body[2] = Place(b, nRotation, k.cx, k.Y1 - e);
    body[3] = Place(b, nRotation, k.cx, k.y0 + e);
    cone[0] = body[2];
    cone[1] = body[3];
    cone[2] = Place(b, nRotation, k.X1, k.y0);
    cone[3] = Place(b, nRotation, k.X1, k.Y1);
}

} // namespace gp_ebell

// ---- Drawing

void CGPEBellIF::DrawBell(CDC* pDC, const SBoxSymbolBlock& b, const POINT* p, BOOL bPlain) const
{
    using namespace gp_ebell;
    const Box k = BoxOf(b);
    const POINT centre = Place(b, GetRotation(), k.cx, k.cy);
    const int r = PgSaturate(k.s / 2);
    if (!bPlain)
        FillPieStyled(pDC, centre, p[5], p[7], r, &m_fill, nullptr);
    DrawArcStyled(pDC, centre, r, p[5], p[7], &m_outline, bPlain);
    DrawLineStyled(pDC, p[5], p[7], &m_outline, bPlain);
    const POINT M = Mid(p[5], p[7]), B = Mid(p[2], p[3]);
    // The legs hang from the quarter points of the chord to those of the bottom side. Built from
    // turned points, they follow the rotation.
    DrawLineStyled(pDC, Mid(M, p[7]), Mid(B, p[3]), &m_outline, bPlain);
    DrawLineStyled(pDC, Mid(p[5], M), Mid(p[2], B), &m_outline, bPlain);
}

void CGPEBellIF::DrawCircleSign(CDC* pDC, const SBoxSymbolBlock& b, BOOL bPlain) const
{
    using namespace gp_ebell;
    const Box k = BoxOf(b);
    const POINT centre = {PgSaturate(k.cx), PgSaturate(k.cy)};
    // The same rim point serves as start and end, which stands for the whole circle.
    const POINT ptRim = {PgSaturate(k.X1), PgSaturate(k.cy)};
    const int r = PgSaturate(k.s / 2);
    if (!bPlain)
        FillPieStyled(pDC, centre, ptRim, ptRim, r, &m_fill, nullptr);
    DrawArcStyled(pDC, centre, r, ptRim, ptRim, &m_outline, bPlain);
    auto line = [&](long long xa, long long ya, long long xb, long long yb) {
        DrawLineStyled(pDC, POINT{PgSaturate(xa), PgSaturate(ya)}, POINT{PgSaturate(xb), PgSaturate(yb)}, &m_innerLine,
                       bPlain);
    };
    const long long t = k.s / 3;
    if (b.byVariant == kBellPlus || b.byVariant == kBellMinus)
        line(k.cx - t, k.cy, k.cx + t, k.cy);
    if (b.byVariant == kBellPlus)
        line(k.cx, k.cy - t, k.cx, k.cy + t);
    if (b.byVariant == kBellCross) {
        // The offset makes the diagonal strokes as long as those of the plus. With s = 400, d is
        // 94 and the half stroke 94 * sqrt(2), about 133, the same as t.
        const long long d = static_cast<long long>(std::sqrt(2.0) * static_cast<double>(k.s) / 6);
        line(k.cx + d, k.cy + d, k.cx - d, k.cy - d);
        line(k.cx - d, k.cy + d, k.cx + d, k.cy - d);
    }
}

void CGPEBellIF::DrawSpeaker(CDC* pDC, const SBoxSymbolBlock& b, BOOL bPlain) const
{
    POINT body[4], cone[4];
    gp_ebell::SpeakerShapes(b, GetRotation(), body, cone);
    // Both fills come before the lines, since a later cone fill would cover part of the body's
    // outline.
    if (!bPlain) {
        FillPolygonStyled(pDC, body, 4, &m_fill, nullptr);
        FillPolygonStyled(pDC, cone, 4, &m_fill, nullptr);
    }
    DrawPolylineStyled(pDC, body, 4, &m_outline, /*bClosed=*/TRUE, bPlain);
    // The edge from cone[0] to cone[1] is left out because the closed body has already drawn it.
    DrawLineStyled(pDC, cone[1], cone[2], &m_outline, bPlain);
    DrawLineStyled(pDC, cone[2], cone[3], &m_outline, bPlain);
    DrawLineStyled(pDC, cone[3], cone[0], &m_outline, bPlain);
}

void CGPEBellIF::DrawSymbol(CDC* pDC, const SBoxSymbolBlock& b, const POINT p[kBoxPointCount], BOOL bPlain) const
{
    const int v = b.byVariant;
    if (v == kBellBell)
        DrawBell(pDC, b, p, bPlain);
    else if (v >= kBellPlus && v <= kBellCross)
        DrawCircleSign(pDC, b, bPlain);
    else if (v == kBellSpeaker)
        DrawSpeaker(pDC, b, bPlain);
    POINT lines[gp_ebell::kMostSymbolLines][2];
    const int n = SymbolLines(b, GetRotation(), lines);
    for (int i = 0; i < n; ++i)
        DrawLineStyled(pDC, lines[i][0], lines[i][1], &m_outline, bPlain);
}

void CGPEBellIF::DrawInView(CDC* pDC, BOOL bPlain)
{
    // The points are computed from the converted block, so fractions such as s / 8 are rounded in
    // device units. m_ptBox stays in document units, as the device points go to a local array.
    const SBoxSymbolBlock device = DeviceBlock();
    POINT box[kBoxPointCount];
    ComputePoints(device, GetRotation(), box);
    DrawSymbol(pDC, device, box, bPlain);
    ComputePoints();
}

void CGPEBellIF::DrawControlPoints(CDC* pDC)
{
    POINT box[kBoxPointCount];
    ComputePoints(m_block, GetRotation(), box);
    PgDocToDevice(box, kBoxPointCount, GetBoardViewContext());
    for (const POINT& pt : box)
        DrawHandleSquare(pDC, pt);
}

// ---- Hit test

BOOL CGPEBellIF::HitTestSymbol(POINT pt) const
{
    using namespace gp_ebell;
    const int v = m_block.byVariant;
    const POINT* p = m_ptBox;
    const Box k = BoxOf(m_block);
    if (v == kBellBell) {
        const POINT centre = Place(m_block, GetRotation(), k.cx, k.cy);
        const POINT M = Mid(p[5], p[7]), B = Mid(p[2], p[3]);
        // Only the lines count as a hit on the bell. The arc's ends go in as p[7], p[5], the
        // reverse of the order in DrawBell.
        return HitTestArcCurve(pt, centre, p[7], p[5], PgSaturate(k.s / 2)) || HitTestSegment(pt, p[7], p[5]) ||
               HitTestSegment(pt, Mid(M, p[7]), Mid(B, p[3])) || HitTestSegment(pt, Mid(p[5], M), Mid(p[2], B));
    }
    // The circles are hit anywhere inside the disc. The side can be negative, hence the absolute
    // value.
    if (v >= kBellPlus && v <= kBellCross)
        return PointDistance(pt, POINT{PgSaturate(k.cx), PgSaturate(k.cy)}) <= std::fabs(k.s / 2.0);
    POINT lines[kMostSymbolLines][2];
    const int n = SymbolLines(m_block, GetRotation(), lines);
    for (int i = 0; i < n; ++i) {
        if (HitTestSegment(pt, lines[i][0], lines[i][1]))
            return TRUE;
    }
    if (v == kBellSpeaker) {
        POINT body[4], cone[4];
        SpeakerShapes(m_block, GetRotation(), body, cone);
        return HitTestPolyline(pt, body, 4, TRUE) || HitTestPolyline(pt, cone, 4, TRUE);
    }
    return FALSE;
}

int CGPEBellIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond);
    if (nBase != 0)
        return nBase;
    // HitTestSymbol reads m_ptBox, so it is brought up to date first.
    ComputePoints(m_block, GetRotation(), m_ptBox);
    // Handles go before the body, so that a handle lying on a line of the symbol can still be
    // grabbed. ReshapeStep later reads the stored index.
    const int h = FindHandleAt(pt);
    if (h >= 0) {
        SetHitCode(h);
        return kGPHitHandle;
    }
    if (m_block.byVariant > kBellLastVariant)
        return 0;
    return HitTestSymbol(pt) ? kGPHitBody : 0;
}

// ---- Records

void CGPEBellIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr, nullptr}, {&m_innerLine, nullptr, nullptr}, {nullptr, &m_fill, nullptr}};
}

void CGPEBellIF::OnOwnDataRead()
{
    // A loudspeaker keeps its two terminals whatever form its page gave it.
    const int nCount = GetChildCount();
    // A count of two passes for every variant: an antenna with two children is left alone, while
    // one with none is checked against 1.
    if (nCount != TerminalCount(m_block.byVariant) && nCount != gp_ebell::kSpeakerTerminals)
        CheckChildCount(TerminalCount(m_block.byVariant));
    ComputePoints();
    RecomputeBoundRect();
}

// ---- Sheet

int CGPEBellIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    // The variant is read before the sheet opens and decides which pages it has, while the type
    // page holds a pointer to the block itself.
    const int v = m_block.byVariant;
    const bool bLineSymbol = v == kBellAntenna || v == kBellGround;
    CAttribSheetDlg sheet;
    CPageEleBellDlg typePage;
    typePage.Attach(&m_block);
    sheet.AddPage(&typePage, kAttribPageOther, IDD_PAGE_ELE_BELL, kIdsSymbolTypePage, 0, 0u);
    CGPAttribPages outlinePages;
    if (bLineSymbol)
        outlinePages.Add(&sheet, {{&m_outline, nullptr, nullptr}}, {kIdsSymbolOutline});
    else
        outlinePages.Add(&sheet, {{&m_outline, nullptr, nullptr}, {nullptr, &m_fill, nullptr}},
                         {kIdsSymbolOutline, kIdsSymbolFill});
    // The page edits this copy, so the object's rotation changes only after OK.
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    if (!bLineSymbol)
        AddRotationPage(&sheet, &rotatePage, &nAngle);
    CGPAttribPages innerPages;
    if (v != kBellBell && v != kBellSpeaker)
        innerPages.Add(&sheet, {{&m_innerLine, nullptr, nullptr}}, {gp_ebell::kIdsInnerLine});
    if (sheet.DoModal() != IDOK)
        return 0;
    // The rotation must be applied first, because ComputePoints reads it for the box points and
    // terminals.
    ApplyRotationPage(nAngle);
    ComputePoints();
    RecomputeBoundRect();
    return 1;
}
