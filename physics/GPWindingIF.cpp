/*
 * Derives a winding's shape from an unturned rectangle, a coil side, a loop radius and a rotation.
 * The rectangle is held in document units and the radius in 1/100 mm, so the radius is converted
 * before the two are combined. Gestures go through the rectangle, after which UpdatePoints
 * rebuilds the ten turned points and moves the two terminals onto their corners. Bounds, handles
 * and hit tests read those points, so they must be rebuilt first. Drawing runs the same
 * construction on a copy in pixels.
 */
#include "physics/GPWindingIF.h"

#include <algorithm>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgSheetItems.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "graphics/ArrowHeadOutline.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageArrowDlg.h"
#include "graphics/PageCommonCheckDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/Coils.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "physics/ApparatusDefaults.h"

IMPLEMENT_DYNCREATE(CGPWindingIF, CGPCircuitSymbolIF)

namespace gp_winding {

// The size a plain click gives: 8 mm wide and 10 mm high.
constexpr int kClickWidth = 800;    // 1/100 mm
constexpr int kClickHeight = 1000;
constexpr int kHalfTurn = 18000;
constexpr double kPi = 3.14159265358979323846;
constexpr UINT kIdsArrow1 = 1375;
constexpr UINT kIdsArrow2 = 1376;
constexpr UINT kIdsCustomParts = 1331;
constexpr UINT kIdsCustomSize = 1357;
constexpr UINT kIdsShowCurrent = 1378;
constexpr UINT kIdsForward = 1379;
constexpr UINT kIdsLoopSize = 1377;

POINT Pt(long long x, long long y)
{
    return POINT{PgSaturate(x), PgSaturate(y)};
}

} // namespace gp_winding

void CGPWindingIF::InitFromParams(const PgCreateParams* pParams)
{
    // UpdatePoints places children 0 and 1, so both terminals are counted from the outset.
    SetChildCount(kTerminalCount);
    CGPIFBase::InitFromParams(pParams);
    // Without parameters or a chosen option the variant is 1. Option 0 puts the coil on the left
    // and clears the forward flag, so the two variants also start with opposite arrow directions.
    const LONG nOption = pParams != nullptr && pParams->nOption != kPgNoOption ? pParams->nOption : 1;
    m_block = SWindingBlock();
    m_block.nSide = nOption;
    m_block.bForward = nOption == 0 ? 0 : 1;
    m_outline = GetApparatusDefaults(this).outlineStyle;
    m_arrow1 = QLArrow();
    m_arrow1.byKind = 1;
    // Only the first arrow takes the outline's colour, so m_outline has to be set before this. The
    // second keeps the colours QLArrow starts with.
    m_arrow1.fill.crColor = m_outline.crColor;
    m_arrow1.outline.crColor = m_outline.crColor;
    m_arrow2 = QLArrow();
    m_arrow2.byKind = 2;
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
}

void CGPWindingIF::UpdatePoints(const SWindingBlock& b, int nRotation, POINT p[kWindPointCount])
{
    using gp_winding::Pt;
    // The radius must be in the same unit as the corners; callers pass either document units or
    // pixels. For (0,0)-(80,100), side 1 and radius 10, the coil column is at x = 70, which gives
    // D1 (70,0) and D2 (70,100) before turning. The wide type holds the sums until Pt limits them
    // to LONG.
    const long long x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
    const long long mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const long long c = b.nSide == 1 ? x1 - b.nLoopRadius : x0 + b.nLoopRadius;
    p[0] = Pt(x0, y0);
    p[1] = Pt(x1, y0);
    p[2] = Pt(x1, y1);
    p[3] = Pt(x0, y1);
    p[4] = Pt(mx, y0);
    p[5] = Pt(x1, my);
    p[6] = Pt(mx, y1);
    p[7] = Pt(x0, my);
    p[kWindD1] = Pt(c, y0);
    p[kWindD2] = Pt(c, y1);
    // All ten points turn together about the rectangle's middle, so the block itself can stay
    // unturned.
    const POINT centre = Pt(mx, my);
    (void)RotatePointsAbout(nRotation * gp_winding::kPi / 18000.0, &centre, p, kWindPointCount);
}

void CGPWindingIF::UpdatePoints()
{
    SWindingBlock doc = m_block;
    // Converted in a copy, because m_block keeps the radius in 1/100 mm for saving and for the
    // property sheet.
    doc.nLoopRadius = HundredthsMmToDocUnits(m_block.nLoopRadius);
    UpdatePoints(doc, GetRotation(), m_pts);
    const bool bRight = m_block.nSide == 1;
    // The terminals take the two corners opposite the coil: P0 and P3 with the coil on the right,
    // P1 and P2 otherwise. Child 0 is on the y0 lead and child 1 on the y1 lead.
    PlaceChild(0, m_pts[bRight ? 0 : 1]);
    PlaceChild(1, m_pts[bRight ? 3 : 2]);
}

// The order matters: the points come from the block and the rotation, and the extent comes from
// the points.
void CGPWindingIF::Recompute()
{
    UpdateConstrainedPoints();
    UpdatePoints();
    RecomputeBoundRect();
    ResetRefPoint();
}

RECT* CGPWindingIF::ComputeExtent(RECT* pOut)
{
    POINT bounds[2];
    // The first four points are the turned corners. The side middles lie between them and cannot
    // widen the box.
    GetPointsBounds(bounds, m_pts, 4);
    *pOut = RECT{bounds[0].x, bounds[0].y, bounds[1].x, bounds[1].y};
    return pOut;
}

// Rebuilds the points but not the bounds. Moving, for one, leaves those to EndMove.
void CGPWindingIF::SetRectangle(const RECT& rc)
{
    m_block.x0 = rc.left;
    m_block.y0 = rc.top;
    m_block.x1 = rc.right;
    m_block.y1 = rc.bottom;
    UpdatePoints();
}

// ---- Creation

int CGPWindingIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    // Starts with both corners at the pressed point and draws the outline once, so that the first
    // drag step has an earlier outline to draw over.
    SetRectangle(RECT{x, y, x, y});
    DrawOutlineOnTracker();
    return 1;
}

int CGPWindingIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // Drawn with the old corner, then again with the new one; the corner and points must change
    // between the two calls.
    DrawOutlineOnTracker();
    m_block.x1 = x;
    m_block.y1 = y;
    UpdatePoints();
    DrawOutlineOnTracker();
    RecomputeBoundRect();
    return 1;
}

int CGPWindingIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    using namespace gp_winding;
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm);
    // Either side being too short is enough here, as a coil needs both width and height. The
    // substitute corner goes through OnCreateDrag, so outline, points and terminals follow as in a
    // real drag.
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast)
        OnCreateDrag(PgSaturate(m_block.x0 + 0LL + HundredthsMmToDocUnits(kClickWidth)),
                     PgSaturate(m_block.y0 + 0LL + HundredthsMmToDocUnits(kClickHeight)), 0);
    else
        OnCreateDrag(x, y, 0);
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

// ---- Drags

void CGPWindingIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const long long nOldWidth = rcOld.right - 0LL - rcOld.left;
    // A frame of no width gives no factor; the winding stays.
    if (nOldWidth == 0)
        return;
    // The widths alone give the factor for both axes, which keeps the rectangle's proportions.
    // From width 200 to 100 it is 0.5, and a corner 60 units in from the old left edge lands 30 in
    // from the new one. The loop radius is not scaled.
    const double k = static_cast<double>(rcNew.right - 0LL - rcNew.left) / static_cast<double>(nOldWidth);
    auto x = [&](LONG n) { return PgSaturate(rcNew.left + 0LL + RoundToInt(k * (n - 0.0 - rcOld.left))); };
    auto y = [&](LONG n) { return PgSaturate(rcNew.top + 0LL + RoundToInt(k * (n - 0.0 - rcOld.top))); };
    const SWindingBlock& s = m_savedBlock;
    SetRectangle(RECT{x(s.x0), y(s.y0), x(s.x1), y(s.y1)});
    RecomputeBoundRect();
}

void CGPWindingIF::EndScale()
{
    RecomputeBoundRect();
    ResetRefPoint();
}

// Adds the step to the current rectangle, not to a saved one, so each call builds on the last and
// the same record must not be applied twice.
void CGPWindingIF::MoveStep(PgDragRecord* pRecord)
{
    const SIZE d = pRecord->szStep;
    SetRectangle(RECT{PgSaturate(m_block.x0 + 0LL + d.cx), PgSaturate(m_block.y0 + 0LL + d.cy),
                      PgSaturate(m_block.x1 + 0LL + d.cx), PgSaturate(m_block.y1 + 0LL + d.cy)});
}

void CGPWindingIF::EndMove(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
    ResetRefPoint();
}

void CGPWindingIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    // These are the turned corners, so the reshape works on the frame as it appears on screen.
    // They stay fixed while the pointer moves.
    std::copy(m_pts, m_pts + 4, m_ptSavedCorners4);
}

void CGPWindingIF::ReshapeStep(PgDragRecord* pRecord)
{
    RECT rc;
    // The hit code is the handle index 0 to 7 that HitTest stored. The result goes back into the
    // block as the unturned rectangle, and SetRectangle turns it again.
    ResizeFrameToRect(&rc, pRecord->ptCurrent, m_ptSavedCorners4, GetHitCode(), FALSE);
    SetRectangle(rc);
}

void CGPWindingIF::BeginRotate(PgDragRecord* /*pRecord*/)
{
    m_savedBlock = m_block;
    m_nSavedRotation = GetRotation();
}

void CGPWindingIF::RotateStep(PgDragRecord* pRecord)
{
    const SWindingBlock& s = m_savedBlock;
    // The rotation is set first, because SetRectangle rebuilds the points with GetRotation and
    // would otherwise use the previous angle. Both values start from the saved state, so rounding
    // does not build up.
    SetRotation(DragRotation(m_nSavedRotation, pRecord->dTotalAngle));
    SetRectangle(TurnFrameByDrag(RECT{s.x0, s.y0, s.x1, s.y1}, pRecord));
}

// ---- Hit test

int CGPWindingIF::HitTestHandles(POINT pt) const
{
    // Corners come before side middles, so a corner wins when the handles of a small winding
    // overlap. The coil ends have no handles and are not tried.
    for (int i = 0; i < kWindingHandleCount; ++i) {
        if (IsNearPoint(pt, m_pts[i]))
            return i;
    }
    return -1;
}

int CGPWindingIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond);
    if (nBase != 0)
        return nBase;
    const int i = HitTestHandles(pt);
    if (i >= 0) {
        SetHitCode(i);
        return kGPHitHandle;
    }
    const POINT* p = m_pts;
    // The whole top and bottom edges count as body, which takes in the leads.
    if (HitTestSegment(pt, p[0], p[1]) || HitTestSegment(pt, p[2], p[3]))
        return kGPHitBody;
    // The strip lies between the coil side and the coil column, with its points in order round the
    // edge; swapping the last two would make it cross itself. With width 80, radius 10 and the
    // coil on the right, x from 70 to 80 hits, while the open middle does not.
    const POINT strip[4] = {m_block.nSide == 1 ? p[1] : p[0], m_block.nSide == 1 ? p[2] : p[3], p[kWindD2],
                            p[kWindD1]};
    return PtInPolygon(pt, strip, 4) ? kGPHitBody : 0;
}

// ---- Drawing

void CGPWindingIF::DrawWinding(CDC* pDC, const POINT* p, int nLoopRadius, BOOL bPlain)
{
    using namespace gp_winding;
    const LineAttr* pStyle = &m_outline;
    // Each lead runs from a terminal corner to the nearer coil end. The two coil calls differ only
    // in the order of the ends, so that order alone tells DrawCoil which way the loops face.
    if (m_block.nSide == 1) {
        DrawLineStyled(pDC, p[0], p[kWindD1], pStyle, bPlain);
        DrawLineStyled(pDC, p[kWindD2], p[3], pStyle, bPlain);
        (void)DrawCoil(pDC, p[kWindD1], p[kWindD2], nLoopRadius, bPlain ? nullptr : pStyle, TRUE);
    } else {
        DrawLineStyled(pDC, p[1], p[kWindD1], pStyle, bPlain);
        DrawLineStyled(pDC, p[kWindD2], p[2], pStyle, bPlain);
        (void)DrawCoil(pDC, p[kWindD2], p[kWindD1], nLoopRadius, bPlain ? nullptr : pStyle, TRUE);
    }
    if (m_block.bShowCurrent != 1)
        return;
    const int R = GetRotation();
    // The two arrows point half a turn apart, since current goes in by one lead and out by the
    // other. A rotation of 3000 gives 3000 and 21000 before reduction, and bForward decides which
    // arrow gets which.
    const int nAlong = ReducedAngle(R), nAgainst = ReducedAngle(R + 0LL + kHalfTurn);
    m_arrow1.nRotation = m_block.bForward == 1 ? nAlong : nAgainst;
    m_arrow2.nRotation = m_block.bForward == 1 ? nAgainst : nAlong;
    POINT tips[2];
    MidpointRounded(&tips[0], p[0], p[1]);
    MidpointRounded(&tips[1], p[2], p[3]);
    // The tips are found in pixels, but the arrows hold document coordinates, which the mapped
    // drawing converts again through the view.
    PgDeviceToDoc(tips, 2, GetBoardViewContext());
    m_arrow1.ptTip = tips[0];
    m_arrow2.ptTip = tips[1];
    (void)DrawArrowHeadMapped(pDC, m_arrow1, nullptr, GetBoardViewContext(), bPlain);
    (void)DrawArrowHeadMapped(pDC, m_arrow2, nullptr, GetBoardViewContext(), bPlain);
}

void CGPWindingIF::DrawInView(CDC* pDC, BOOL bPlain)
{
    SWindingBlock device = m_block;
    // The unturned corners are converted and then turned in pixels, so the coil column is built
    // with the very radius that DrawCoil receives.
    POINT corners[2] = {{m_block.x0, m_block.y0}, {m_block.x1, m_block.y1}};
    PgDocToDevice(corners, 2, GetBoardViewContext());
    device.x0 = corners[0].x;
    device.y0 = corners[0].y;
    device.x1 = corners[1].x;
    device.y1 = corners[1].y;
    device.nLoopRadius = PgDocLengthToDevice(HundredthsMmToDocUnits(m_block.nLoopRadius), kAxisX);
    POINT p[kWindPointCount];
    UpdatePoints(device, GetRotation(), p);
    DrawWinding(pDC, p, device.nLoopRadius, bPlain);
    UpdatePoints();
}

void CGPWindingIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // Only the outline follows the mask render mode; the arrows draw as they are and keep what
    // the drawing wrote into them.
    const LineAttr saved = m_outline;
    // The drawing reads the member, so it is changed in place and must be put back before anything
    // saves or edits the outline.
    LineAttr::AdjustForMaskRender(m_outline);
    DrawShape(pDC, pMapper, nFlags);
    m_outline = saved;
}

void CGPWindingIF::DrawControlPoints(CDC* pDC)
{
    POINT p[kWindingHandleCount];
    // Works on a copy of the eight handle points, since the conversion overwrites its input and
    // m_pts must stay in document units.
    std::copy(m_pts, m_pts + kWindingHandleCount, p);
    PgDocToDevice(p, kWindingHandleCount, GetBoardViewContext());
    for (const POINT& pt : p)
        DrawHandleSquare(pDC, pt);
    UpdatePoints();
}

// ---- Records

void CGPWindingIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    const SWindingBlock& b = m_block;
    // Eight longs in the order of the struct, 32 bytes in all. ReadLeadingBlock lists the same
    // fields in the same order, and the two must change together.
    for (LONG n : {b.bShowCurrent, b.bForward, b.nSide, b.nLoopRadius, b.x0, b.y0, b.x1, b.y1})
        pFile->WriteLong(n);
}

void CGPWindingIF::ReadLeadingBlock(CEasyFile* pFile)
{
    SWindingBlock& b = m_block;
    for (LONG* p : {&b.bShowCurrent, &b.bForward, &b.nSide, &b.nLoopRadius, &b.x0, &b.y0, &b.x1, &b.y1})
        *p = pFile->ReadLong();
}

void CGPWindingIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr, nullptr}, {nullptr, nullptr, &m_arrow1}, {nullptr, nullptr, &m_arrow2}};
}

void CGPWindingIF::OnOwnDataRead()
{
    // The count is checked before UpdatePoints, which places both terminals. The points are not in
    // the record, so they are rebuilt here before the bounds that depend on them.
    CheckChildCount(kTerminalCount);
    UpdatePoints();
    RecomputeBoundRect();
}

// ---- Sheet

int CGPWindingIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_winding;
    CAttribSheetDlg sheet;
    CGPAttribPages linePages;
    linePages.Add(&sheet, {{&m_outline, nullptr, nullptr}}, {kIdsSymbolOutline});
    CPageArrowDlg arrowPage1, arrowPage2;
    arrowPage1.Attach(&m_arrow1);
    sheet.AddPage(&arrowPage1, kAttribPageOther, IDD_PAGE_ARROW, kIdsArrow1, 0, 0u);
    arrowPage2.Attach(&m_arrow2);
    sheet.AddPage(&arrowPage2, kAttribPageOther, IDD_PAGE_ARROW, kIdsArrow2, 0, 0u);
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    rotatePage.Attach(&nAngle);
    sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsSymbolRotation, 0, 0u);
    CPageCommonCheckDlg checkPage;
    CString captions[2];
    captions[0].LoadString(kIdsShowCurrent);
    captions[1].LoadString(kIdsForward);
    // The angle, flags and radius are edited in int copies and stored only after OK. The outline
    // and arrow pages are given the members themselves.
    int nShowCurrent = m_block.bShowCurrent, nForward = m_block.bForward;
    int* targets[2] = {&nShowCurrent, &nForward};
    checkPage.SetItems(captions, targets, 2);
    sheet.AddPage(&checkPage, kAttribPageOther, IDD_PAGE_COMMON_CHECK, kIdsCustomParts, 0, 0u);
    CPageCommonEditDlg sizePage;
    EDIT_ITEM item;
    int nLoopRadius = m_block.nLoopRadius;
    PgMillimetreItem(&item, kIdsLoopSize, &nLoopRadius);
    sizePage.SetItems(&item, 1);
    sheet.AddPage(&sizePage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsCustomSize, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    m_block.bShowCurrent = nShowCurrent;
    m_block.bForward = nForward;
    m_block.nLoopRadius = nLoopRadius;
    // The angle goes in before the points are rebuilt, so one UpdatePoints covers both the new
    // rotation and the new radius.
    ApplyRotationPage(nAngle);
    UpdatePoints();
    RecomputeBoundRect();
    return 1;
}
