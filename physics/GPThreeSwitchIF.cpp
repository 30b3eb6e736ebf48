/*
 * Keeps a three-terminal circuit symbol as an anchor, a size and a variant, and derives from them
 * the points for drawing, hit testing and placing the terminals. The static ComputePoints lays out
 * whatever block it is given; the member version stores the result for the document block and
 * moves the child points, so it has to follow an edit to the block or the angle. Drawing feeds the
 * static version a block in device pixels instead.
 */
#include "physics/GPThreeSwitchIF.h"

#include <cmath>
#include <cstdlib>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "graphics/ArrowHeadOutline.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageRotateDlg.h"
#include "mathkit/GeoMath.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "physics/ApparatusDefaults.h"
#include "physics/PageSwitchDlg.h"

IMPLEMENT_DYNCREATE(CGPThreeSwitchIF, CGPBoxSymbolIF)

namespace gp_three_switch {

constexpr int kArrowLength = 150;      // 1/100 mm
constexpr int kClickWidth = 1000;      // 1/100 mm
constexpr int kClickHeight = 500;
constexpr int kPlainDotRadius = 3;     // pixels, on the tracking DC
constexpr double kPi = 3.14159265358979323846;

// The box's top-left corner, which a creation drag keeps.
POINT TopLeft(const SBoxSymbolBlock& b)
{
    // Both forms have this corner at (x0 - s, y0 - s / 2) before rotation: x0 = 500, y0 = 300 and
    // s = 200 give (300, 200). The 0LL widens the sums to 64 bits before PgSaturate narrows them.
    return POINT{PgSaturate(b.x0 - 0LL - b.s), PgSaturate(b.y0 - 0LL - b.s / 2)};
}

} // namespace gp_three_switch

void CGPThreeSwitchIF::InitFromParams(const PgCreateParams* pParams)
{
    m_block = SBoxSymbolBlock();
    // Just the low byte of the option is kept, unchecked against the enum; without parameters or
    // an option the symbol is an open switch.
    m_block.byVariant = pParams != nullptr && pParams->nOption != kPgNoOption ? static_cast<BYTE>(pParams->nOption & 0xFF)
                                                                               : static_cast<BYTE>(kSwitchOpen);
    m_outline = GetApparatusDefaults(this).outlineStyle;
    SetChildCount(kTerminalCount);
    CGPIFBase::InitFromParams(pParams);
    m_arrow = QLArrow();
    m_arrow.nLength = gp_three_switch::kArrowLength;
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
}

// Lays the symbol out upright around (x0, y0), then turns it. The box is 3s by s for a switch and
// 2s by s for a triode. The q indices mean different points in the two forms, so DrawInView and
// HitTestForm have to branch the same way.
void CGPThreeSwitchIF::ComputePoints(const SBoxSymbolBlock& b, int nRotation, POINT box[kBoxCornerCount],
                                     POINT q[kSwitchDrawPointCount])
{
    const long long x0 = b.x0, y0 = b.y0, s = b.s;
    auto pt = [](long long x, long long y) { return POINT{PgSaturate(x), PgSaturate(y)}; };
    if (!IsTriode(b.byVariant)) {
        q[0] = pt(x0 - s, y0);
        q[1] = pt(x0, y0);
        q[2] = pt(x0 + s, y0 - s / 2);
        q[3] = pt(x0 + s, y0 + s / 2);
        q[4] = pt(x0 + 2 * s, y0 - s / 2);
        q[5] = pt(x0 + 2 * s, y0 + s / 2);
        q[6] = pt(x0 + s, y0);
        box[0] = pt(x0 - s, y0 - s / 2);
        box[1] = pt(x0 + 2 * s, y0 - s / 2);
        box[2] = pt(x0 + 2 * s, y0 + s / 2);
        box[3] = pt(x0 - s, y0 + s / 2);
    } else {
        q[0] = pt(x0 - s, y0);
        q[1] = pt(x0, y0 - s / 2);
        q[2] = pt(x0, y0 + s / 2);
        q[3] = pt(x0, y0 - s / 4);
        q[4] = pt(x0, y0 + s / 4);
        q[5] = pt(x0 + s, y0 - s / 2);
        q[6] = pt(x0 + s, y0 + s / 2);
        box[0] = pt(x0 - s, y0 - s / 2);
        box[1] = pt(x0 + s, y0 - s / 2);
        box[2] = pt(x0 + s, y0 + s / 2);
        box[3] = pt(x0 - s, y0 + s / 2);
    }
    const double a = nRotation / 100.0 * gp_three_switch::kPi / 180.0;
    // The pivot is the anchor, not the middle of the box, which for an upright switch lies s / 2
    // further right.
    const POINT centre = {b.x0, b.y0};
    (void)RotatePointsAbout(a, &centre, box, kBoxCornerCount);
    (void)RotatePointsAbout(a, &centre, q, kSwitchDrawPointCount);
}

void CGPThreeSwitchIF::ComputePoints()
{
    SetRotation(ReducedAngle(GetRotation()));
    ComputePoints(m_block, GetRotation(), m_ptBox, m_ptQ);
    RecomputeBoundRect();
    POINT ptLeft;
    // Terminal 0 sits at the middle of the left edge, where the lead q[0] ends; terminals 1 and 2
    // take the right corners because the right-hand leads of both forms end there.
    MidpointRounded(&ptLeft, m_ptBox[0], m_ptBox[3]);
    PlaceChild(0, ptLeft);
    PlaceChild(1, m_ptBox[1]);
    PlaceChild(2, m_ptBox[2]);
}

// ---- Creation

int CGPThreeSwitchIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    m_block.x0 = x;
    m_block.y0 = y;
    ComputePoints();
    return 1;
}

int CGPThreeSwitchIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    DrawOutlineOnTracker();
    const POINT tl = gp_three_switch::TopLeft(m_block);
    const long long dx = x - 0LL - tl.x, dy = y - 0LL - tl.y;
    long long s = 0;
    // The larger of the two sizes wins, so the box keeps its proportions and still reaches the
    // pointer: dx = 600, dy = 100 gives a switch s = 200 (box 600 by 200) and a triode s = 300
    // (box 600 by 300).
    if (!IsTriode(m_block.byVariant))
        s = 3 * dy < dx ? dx / 3 : dy;
    else
        s = dx <= 2 * dy ? dy : dx / 2;
    m_block.s = PgSaturate(s);
    m_block.x0 = PgSaturate(tl.x + 0LL + m_block.s);
    m_block.y0 = PgSaturate(tl.y + 0LL + m_block.s / 2);
    ComputePoints();
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

int CGPThreeSwitchIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    using namespace gp_three_switch;
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm);
    POINT pt = {x, y};
    // A frame too small either way counts as a click and gets a pointer 10 mm right of and 5 mm
    // below its corner. OnCreateDrag then makes s about 5 mm: a switch of 15 by 5 mm or a triode
    // of 10 by 5 mm.
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast) {
        const POINT tl = TopLeft(m_block);
        pt = POINT{PgSaturate(tl.x + 0LL + HundredthsMmToDocUnits(kClickWidth)),
                   PgSaturate(tl.y + 0LL + HundredthsMmToDocUnits(kClickHeight))};
    }
    OnCreateDrag(pt.x, pt.y, 0);
    ResetRefPoint();
    return 1;
}

// ---- Drags

void CGPThreeSwitchIF::EndScale()
{
    ResetRefPoint();
    RecomputeBoundRect();
}

void CGPThreeSwitchIF::ReshapeStep(PgDragRecord* pRecord)
{
    // The pointer is turned back by the symbol's angle, so its height from the anchor can be
    // measured as if the symbol stood upright. The corners lie s / 2 from that level: 100 units
    // off gives s = 200. Sideways movement has no effect.
    POINT pt = pRecord->ptCurrent;
    (void)RotatePointAbout(-GetRotation() * gp_three_switch::kPi / 18000.0, m_block.x0, m_block.y0, &pt);
    m_block.s = PgSaturate(2 * std::llabs(pt.y - 0LL - m_block.y0));
    ComputePoints();
    RecomputeBoundRect();
}

void CGPThreeSwitchIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    ResetRefPoint();
    RecomputeBoundRect();
}

void CGPThreeSwitchIF::BeginRotate(PgDragRecord* /*pRecord*/)
{
    m_ptSavedAnchor = Anchor();
    m_nSavedRotation = GetRotation();
}

void CGPThreeSwitchIF::RotateStep(PgDragRecord* pRecord)
{
    // Each step starts from the anchor and angle saved by BeginRotate and applies the drag's total
    // angle, so rounding does not add up over many steps.
    POINT ptRef;
    GetRefPoint(&ptRef);
    // Rounded, not truncated: a whole turn gives back the anchor it started from.
    POINT pt;
    RotatePointInt(&pt, ptRef, m_ptSavedAnchor, pRecord->dTotalAngle);
    m_block.x0 = pt.x;
    m_block.y0 = pt.y;
    SetRotation(DragRotation(m_nSavedRotation, pRecord->dTotalAngle));
    ComputePoints();
}

// ---- Hit test

int CGPThreeSwitchIF::HitTestForm(POINT pt) const
{
    const POINT* q = m_ptQ;
    const POINT anchor = Anchor();
    if (IsTriode(m_block.byVariant))
        return HitTestSegment(pt, q[0], anchor) || HitTestSegment(pt, q[1], q[2]) || HitTestSegment(pt, q[3], q[5]) ||
               HitTestSegment(pt, q[4], q[6]);
    // A switch also answers along its box outline, which DrawInView does not draw; a triode
    // answers on its lines alone.
    if (HitTestSegment(pt, q[1], q[0]) || HitTestSegment(pt, q[2], q[4]) || HitTestSegment(pt, q[3], q[5]) ||
        HitTestPolyline(pt, m_ptBox, kBoxCornerCount, TRUE))
        return TRUE;
    switch (m_block.byVariant) {
    case kSwitchOpen:
        return HitTestSegment(pt, q[1], q[6]);
    case kSwitchUpper:
        return HitTestSegment(pt, q[1], q[2]);
    case kSwitchLower:
        return HitTestSegment(pt, q[1], q[3]);
    default:
        return FALSE;
    }
}

int CGPThreeSwitchIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond);
    if (nBase != 0)
        return nBase;
    ComputePoints(m_block, GetRotation(), m_ptBox, m_ptQ);
    const int h = FindHandleAt(pt);
    // Corners are asked before the body, since a switch's outline runs through them and would
    // otherwise hide the handles.
    if (h >= 0) {
        SetHitCode(h);
        return kGPHitHandle;
    }
    return HitTestForm(pt) ? kGPHitBody : 0;
}

// ---- Drawing

void CGPThreeSwitchIF::DrawTriodeArrow(CDC* pDC, POINT ptFrom, POINT ptTip)
{
    m_arrow.nRotation = LineAngle100(ptFrom, ptTip);
    m_arrow.fill.crColor = m_outline.crColor;
    m_arrow.outline.crColor = m_outline.crColor;
    // The points come in device pixels while the arrow record holds document coordinates, so the
    // tip is converted. Tip and direction are also kept aside for Draw to write back.
    POINT ptDocTip = ptTip;
    PgDeviceToDoc(&ptDocTip, 1, GetBoardViewContext());
    m_arrow.ptTip = ptDocTip;
    m_bArrowDrawn = true;
    m_ptDrawnTip = ptDocTip;
    m_nDrawnDirection = m_arrow.nRotation;
    (void)DrawArrowHeadMapped(pDC, m_arrow, nullptr, GetBoardViewContext(), FALSE);
}

void CGPThreeSwitchIF::DrawInView(CDC* pDC, BOOL bPlain)
{
    const SBoxSymbolBlock device = DeviceBlock();
    const POINT anchor = {device.x0, device.y0};
    POINT box[kBoxCornerCount], q[kSwitchDrawPointCount];
    ComputePoints(device, GetRotation(), box, q);
    const LineAttr* pStyle = &m_outline;
    auto line = [&](POINT a, POINT b) { DrawLineStyled(pDC, a, b, pStyle, bPlain); };
    if (IsTriode(device.byVariant)) {
        line(q[0], anchor);
        line(q[1], q[2]);
        line(q[3], q[5]);
        line(q[4], q[6]);
        // Both heads lie on the lower right lead of the upright symbol: outer points away from the
        // bar, inner towards it.
        if (!bPlain && device.byVariant == kTriodeOuter)
            DrawTriodeArrow(pDC, q[4], q[6]);
        else if (!bPlain && device.byVariant == kTriodeInner)
            DrawTriodeArrow(pDC, q[6], q[4]);
    } else {
        for (int i : {1, 2, 3}) {
            if (bPlain)
                DrawFilledDot(pDC, q[i], gp_three_switch::kPlainDotRadius, /*bRadiusInPixels=*/TRUE);
            else
                DrawStyleDot(pDC, q[i], pStyle);
        }
        line(q[0], q[1]);
        line(q[2], q[4]);
        line(q[3], q[5]);
        if (device.byVariant == kSwitchOpen)
            line(q[1], q[6]);
        else if (device.byVariant == kSwitchUpper)
            line(q[1], q[2]);
        else if (device.byVariant == kSwitchLower)
            line(q[1], q[3]);
    }
    ComputePoints();
}

void CGPThreeSwitchIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // Cleared first, so a switch or a plain drawing, which draws no head, leaves the arrow record
    // alone here.
    m_bArrowDrawn = false;
    CGPPhysicsIF::Draw(pDC, pMapper, nFlags);
    // The head drawn keeps its tip, its direction and the outline's colour in the record.
    if (m_bArrowDrawn) {
        m_arrow.ptTip = m_ptDrawnTip;
        m_arrow.nRotation = m_nDrawnDirection;
        m_arrow.fill.crColor = m_outline.crColor;
        m_arrow.outline.crColor = m_outline.crColor;
    }
}

void CGPThreeSwitchIF::DrawControlPoints(CDC* pDC)
{
    POINT box[kBoxCornerCount], q[kSwitchDrawPointCount];
    ComputePoints(m_block, GetRotation(), box, q);
    PgDocToDevice(box, kBoxCornerCount, GetBoardViewContext());
    for (const POINT& pt : box)
        DrawHandleSquare(pDC, pt);
}

// ---- Records and sheet

void CGPThreeSwitchIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr, nullptr}, {nullptr, nullptr, &m_arrow}};
}

void CGPThreeSwitchIF::OnOwnDataRead()
{
    // Checked first because ComputePoints places children 0 to 2 by index.
    CheckChildCount(kTerminalCount);
    ComputePoints();
}

int CGPThreeSwitchIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    CAttribSheetDlg sheet;
    CPageSwitchDlg typePage;
    typePage.Attach(&m_block);
    sheet.AddPage(&typePage, kAttribPageOther, IDD_PAGE_SWITCH, kIdsSymbolTypePage, 0, 0u);
    CGPAttribPages recordPages;
    recordPages.Add(&sheet, {{&m_outline, nullptr, nullptr}}, {kIdsSymbolOutline});
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    AddRotationPage(&sheet, &rotatePage, &nAngle);
    if (sheet.DoModal() != IDOK)
        return 0;
    ApplyRotationPage(nAngle);
    // The form may have changed between switch and triode, which moves the points and the
    // terminals.
    ComputePoints();
    return 1;
}
