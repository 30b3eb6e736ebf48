/*
 * Keeps a magnetic field as an unturned frame in document units plus the element's rotation, and
 * derives all else from the two. Creation, scaling, moving, reshaping and rotating change the
 * frame or rotation, and the eight turned handles are then recomputed for hit testing and the
 * extent. DrawShape converts the frame, size and spacing to pixels, and DrawField lays out a grid
 * and picks crosses or dots, arrowed lines, or one solid area when the figures are too dense.
 * Scaling, reshaping and rotating work from values saved at their start, so the Begin call must
 * come before the steps.
 */
#include "physics/GPMagneticFieldIF.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "animation/AnimationPath.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "graphics/ArrowHeadOutline.h"
#include "mathkit/DrawSight.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPMagneticFieldIF, CGPPhysicsIF)

namespace gp_field {

constexpr int kDefaultSide = 4000;  // 1/100 mm: a click gives a 40 mm square
constexpr double kPi = 3.14159265358979323846;
constexpr size_t kStrokesPerRun = 512;
// Figures closer than this many pixels run together: the field is then filled as the tint they
// would make instead of being drawn one by one.
constexpr double kFinestSpacingPixels = 2.0;

// The rotation is in 1/100 degree, so 18000 is half a turn and 9000 gives pi / 2.
double RotationRadians(int nRotation)
{
    return nRotation * kPi / 18000.0;
}

// The point turned about the centre, truncated; a turn of nothing leaves it.
POINT Turned(POINT pt, POINT ptCentre, double dAngle)
{
    (void)RotatePointAbout(dAngle, ptCentre.x, ptCentre.y, &pt);
    return pt;
}

POINT CentreOf(const RECT& rc)
{
    // The 0LL widens the sum before adding, so two large coordinates cannot overflow LONG. The
    // half is cut towards zero: edges 1 and 4 give 2.
    return POINT{static_cast<LONG>((rc.left + 0LL + rc.right) / 2), static_cast<LONG>((rc.top + 0LL + rc.bottom) / 2)};
}

BOOL IsCellKind(BYTE byKind)
{
    return byKind == kFieldInto || byKind == kFieldOutOf;
}

BOOL IsLineKind(BYTE byKind)
{
    return byKind >= kFieldUp && byKind <= kFieldRight;
}

// Columns (or rows) of the spacing that end strictly before the far edge.
int CountCells(long long nLength, long long nSpacing, long long nMost)
{
    // Also takes care of empty and negative lengths. Taking 1 off the length below drops a cell
    // that ends exactly on the far edge: length 100 at spacing 25 gives 99 / 25 = 3, length 101
    // gives 4. The spacing must be at least 1, which LayOutGrid sees to.
    if (nLength <= nSpacing)
        return 0;
    return static_cast<int>(std::min((nLength - 1) / nSpacing, nMost));
}

} // namespace gp_field

void CGPMagneticFieldIF::InitFromParams(const PgCreateParams* pParams)
{
    SetChildCount(0);
    CGPIFBase::InitFromParams(pParams);
    m_record = MagneticFieldRecord{};
    // Only the low byte of the option is the kind; without parameters or an option the field is
    // crosses.
    m_record.byKind = pParams != nullptr && pParams->nOption != kPgNoOption ? static_cast<BYTE>(pParams->nOption & 0xFF)
                                                                            : static_cast<BYTE>(kFieldInto);
    m_record.nSpacing = kFieldSpacing;
    // Field lines get the cross size too, though their drawing uses the spacing alone.
    m_record.nSize = m_record.byKind == kFieldOutOf ? kFieldDotSize : kFieldCrossSize;
    m_lineStyle = GetApparatusDefaults(this).outlineStyle;
    m_arrow = QLArrow{};
    m_arrow.fill.crColor = m_lineStyle.crColor;
    m_arrow.outline.crColor = m_lineStyle.crColor;
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    ComputeHandles();
}

RECT* CGPMagneticFieldIF::GetFrameRect(RECT* pOut) const
{
    *pOut = m_record.rcFrame;
    return pOut;
}

// Indices 0 to 3 are the corners in order round the frame, 4 to 7 the middles of the top, right,
// bottom and left sides. ComputeExtent and HitTest take the first four as a polygon, and HitTest
// hands the index on as the hit code, so the order must stay. Call this after a change to the
// frame or rotation and before the extent is asked for.
void CGPMagneticFieldIF::ComputeHandles()
{
    const RECT& f = m_record.rcFrame;
    const POINT ptCentre = gp_field::CentreOf(f);
    const POINT pts[kHandleCount] = {{f.left, f.top},     {f.right, f.top},     {f.right, f.bottom},
                                     {f.left, f.bottom},  {ptCentre.x, f.top},  {f.right, ptCentre.y},
                                     {ptCentre.x, f.bottom}, {f.left, ptCentre.y}};
    const double a = gp_field::RotationRadians(GetRotation());
    for (int i = 0; i < kHandleCount; ++i)
        m_ptHandles[i] = gp_field::Turned(pts[i], ptCentre, a);
}

RECT* CGPMagneticFieldIF::ComputeExtent(RECT* pOut)
{
    POINT bounds[2];
    // The four turned corners are enough, since the side middles lie between them. The stored
    // handles are read as they are, not recomputed here.
    GetPointsBounds(bounds, m_ptHandles, 4);
    *pOut = RECT{bounds[0].x, bounds[0].y, bounds[1].x, bounds[1].y};
    return pOut;
}

int CGPMagneticFieldIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The tracker outline is drawn on both sides of the change, once for the old frame and once
    // for the new, so this call must precede the assignments. Right and bottom simply follow the
    // pointer and may end up less than left and top.
    DrawOutlineOnTracker();
    m_record.rcFrame.right = x;
    m_record.rcFrame.bottom = y;
    ComputeHandles();
    DrawOutlineOnTracker();
    RecomputeBoundRect();
    return 1;
}

int CGPMagneticFieldIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    const RECT& f = m_record.rcFrame;
    // Left and top are still the corner the drag started from, as OnCreateDrag moves only right
    // and bottom.
    EndCreationDrag(POINT{f.left, f.top}, gp_field::kDefaultSide, gp_field::kDefaultSide, POINT{x, y});
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

void CGPMagneticFieldIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const long long nOldWidth = rcOld.right - 0LL - rcOld.left;
    // A frame of no width gives no factor; the frame stays.
    if (nOldWidth == 0)
        return;
    // The width ratio serves both axes, so the field keeps its proportions whatever the new
    // height. With an old left of 0 and width of 200, and a new left of 100 and width of 300, f is
    // 1.5 and a saved left of 40 goes to 100 + 1.5 * 40 = 160. Starting from the rectangle
    // BeginScale saved keeps repeated steps from compounding.
    const double f = static_cast<double>(rcNew.right - 0LL - rcNew.left) / nOldWidth;
    const RECT& s = m_rcSavedScale;
    m_record.rcFrame = RECT{RoundToInt(rcNew.left + f * (s.left - 0.0 - rcOld.left)),
                            RoundToInt(rcNew.top + f * (s.top - 0.0 - rcOld.top)),
                            RoundToInt(rcNew.left + f * (s.right - 0.0 - rcOld.left)),
                            RoundToInt(rcNew.top + f * (s.bottom - 0.0 - rcOld.top))};
    ComputeHandles();
    RecomputeBoundRect();
}

void CGPMagneticFieldIF::MoveStep(PgDragRecord* pRecord)
{
    // The base step runs first; the handles are then rebuilt from the frame it leaves.
    CGPPhysicsIF::MoveStep(pRecord);
    ComputeHandles();
    RecomputeBoundRect();
}

void CGPMagneticFieldIF::EndMove(PgDragRecord* /*pRecord*/)
{
    ResetRefPoint();
    RecomputeBoundRect();
}

void CGPMagneticFieldIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    std::copy(m_ptHandles, m_ptHandles + kHandleCount, m_ptSavedHandles);
}

void CGPMagneticFieldIF::ReshapeStep(PgDragRecord* pRecord)
{
    // This is the handle index HitTest stored. A code outside 0 to 7 leaves the frame alone.
    const int nHandle = GetHitCode();
    if (nHandle < 0 || nHandle >= kHandleCount)
        return;
    RECT rc;
    // Each step works from the handles saved at the start and the current pointer, so rounding
    // does not build up over the drag.
    ResizeFrameToRect(&rc, pRecord->ptCurrent, m_ptSavedHandles, nHandle, FALSE);
    m_record.rcFrame = rc;
    ComputeHandles();
    RecomputeBoundRect();
}

void CGPMagneticFieldIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    ResetRefPoint();
    RecomputeBoundRect();
}

void CGPMagneticFieldIF::BeginRotate(PgDragRecord* /*pRecord*/)
{
    m_rcSavedRotate = m_record.rcFrame;
    m_nSavedRotation = GetRotation();
}

void CGPMagneticFieldIF::RotateStep(PgDragRecord* pRecord)
{
    // From the frame and rotation the drag began with, so that its steps never drift.
    const RECT& s = m_rcSavedRotate;
    const POINT ptCentre = gp_field::CentreOf(s);
    POINT ptTurned;
    // The frame itself is never turned: its centre is carried round the pivot, the edges shift by
    // the same amount, and the angle goes into the rotation. Width and height therefore stay, and
    // a pivot on the centre moves nothing.
    RotatePointInt(&ptTurned, pRecord->ptCentre, ptCentre, pRecord->dTotalAngle);
    const long long dx = ptTurned.x - 0LL - ptCentre.x;
    const long long dy = ptTurned.y - 0LL - ptCentre.y;
    m_record.rcFrame = RECT{PgSaturate(s.left + dx), PgSaturate(s.top + dy), PgSaturate(s.right + dx),
                            PgSaturate(s.bottom + dy)};
    // Radians to 1/100 degree: a quarter turn, pi / 2, gives 9000.
    const long long nTurn = std::llround(pRecord->dTotalAngle * 18000.0 / gp_field::kPi);
    // Set before ComputeHandles, which reads the rotation back through GetRotation.
    SetRotation(ReducedAngle(m_nSavedRotation + nTurn));
    ComputeHandles();
    RecomputeBoundRect();
}

int CGPMagneticFieldIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // The base's own hits win, then the handles, then the body. Among handles that overlap on a
    // small frame the lowest index wins, so a corner goes before a side middle.
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    for (int i = 0; i < kHandleCount; ++i) {
        if (IsNearPoint(m_ptHandles[i], pt)) {
            SetHitCode(i);
            return kGPHitHandle;
        }
    }
    return PtInPolygon(pt, m_ptHandles, 4) ? kGPHitBody : 0;
}

void CGPMagneticFieldIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The head's tip and direction the drawing writes stay; only the styles come back.
    const LineAttr line = m_lineStyle;
    const QLArrow arrow = m_arrow;
    // The members themselves are adjusted because the drawing methods below read their styles from
    // them; the copies above bring the styles back afterwards.
    LineAttr::AdjustForMaskRender(m_lineStyle);
    QLArrow::AdjustForMaskRender(m_arrow);
    DrawShape(pDC, pMapper, nFlags);
    m_lineStyle = line;
    m_arrow.fill = arrow.fill;
    m_arrow.outline = arrow.outline;
}

MagneticFieldGrid CGPMagneticFieldIF::LayOutGrid(int nWidth, int nHeight, int nSpacing, BYTE byKind)
{
    using namespace gp_field;
    // A spacing of zero or less would divide by zero or count backwards, so it becomes 1, as in
    // DrawField.
    const long long d = std::max(nSpacing, 1);
    MagneticFieldGrid grid;
    if (IsCellKind(byKind)) {
        grid.nColumns = CountCells(nWidth, d, kFieldMostFigures);
        // The columns already taken limit the rows: with 400 columns at most 100000 / 400 = 250
        // rows remain. As the columns never exceed the limit, the quotient is at least 1.
        grid.nRows = grid.nColumns > 0 ? CountCells(nHeight, d, kFieldMostFigures / grid.nColumns) : 0;
        if (grid.nRows == 0)
            grid.nColumns = 0;
    } else if (byKind == kFieldUp || byKind == kFieldDown) {
        grid.nColumns = CountCells(nWidth, d, kFieldMostFigures);
        grid.nRows = grid.nColumns > 0 ? 1 : 0;
    } else if (byKind == kFieldLeft || byKind == kFieldRight) {
        // One row or column stands for one whole line here. A kind outside the six matches no
        // branch and leaves the grid at 0 by 0, which DrawField takes as nothing to draw.
        grid.nRows = CountCells(nHeight, d, kFieldMostFigures);
        grid.nColumns = grid.nRows > 0 ? 1 : 0;
    }
    return grid;
}

void CGPMagneticFieldIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    const RECT& f = m_record.rcFrame;
    if (f.left != f.right && f.top != f.bottom) {
        RECT rc = f;
        PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
        // A frame dragged up or to the left draws as the same rectangle.
        if (rc.right < rc.left)
            std::swap(rc.left, rc.right);
        if (rc.bottom < rc.top)
            std::swap(rc.top, rc.bottom);
        // Both lengths are converted along the x axis and used in both directions, which keeps
        // cells square and cross arms equal.
        const int nSize = PgDocLengthToDevice(HundredthsMmToDocUnits(m_record.nSize), kAxisX);
        const int nSpacing = PgDocLengthToDevice(HundredthsMmToDocUnits(m_record.nSpacing), kAxisX);
        DrawField(pDC, rc, nSize, nSpacing);
    }
    // Done even when a frame without width or height drew no pattern.
    ComputeHandles();
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPMagneticFieldIF::DrawField(CDC* pDC, const RECT& rc, int nSize, int nSpacing)
{
    const MagneticFieldGrid grid = LayOutGrid(PgSaturate(rc.right - 0LL - rc.left), PgSaturate(rc.bottom - 0LL - rc.top),
                                              nSpacing, m_record.byKind);
    // Comes before the density test, so a frame too small for one figure, or of an unknown kind,
    // is not filled either.
    if (grid.nColumns == 0 || grid.nRows == 0)
        return;
    const double a = gp_field::RotationRadians(GetRotation());
    const int d = std::max(nSpacing, 1);
    // Compares the spacing with two device pixels at the context's scale: where dPixel is 1, a
    // spacing of 1 is filled and a spacing of 2 is drawn figure by figure.
    if (d < gp_field::kFinestSpacingPixels * SightOf(pDC, a, gp_field::CentreOf(rc)).dPixel) {
        FillFieldTint(pDC, rc, a);
        return;
    }
    if (gp_field::IsCellKind(m_record.byKind))
        DrawCells(pDC, rc, grid, nSize, d, a);
    else
        DrawFieldLines(pDC, rc, grid, d, a);
}

void CGPMagneticFieldIF::DrawCells(CDC* pDC, const RECT& rc, const MagneticFieldGrid& grid, int nSize, int d,
                                   double dAngle)
{
    using gp_field::Turned;
    const POINT ptCentre = gp_field::CentreOf(rc);
    // Whole pixels: a size of 5 gives arms reaching 2 from the centre.
    const long long h = nSize / 2;
    const BOOL bCrosses = m_record.byKind == kFieldInto;
    std::vector<POINT> crosses;
    if (bCrosses)
        crosses.reserve(static_cast<size_t>(grid.nColumns) * grid.nRows * 4);
    // The dots take the colour of the pen in the context: the line's.
    CPen pen(PS_SOLID, 1, m_lineStyle.crColor);
    // Declared after the pen, so it is destroyed first and restores the context before the pen is
    // deleted, on the early return too.
    CDCSaver saved(*pDC);
    if (!bCrosses)
        pDC->SelectObject(&pen);
    // Only the cells the clip can reach are laid out.
    const DrawSight sight = SightOf(pDC, dAngle, ptCentre);
    int iFirst = 0, iLast = -1, jFirst = 0, jLast = -1;
    if (!sight.CellRange(rc.left, d, grid.nColumns - 1, &iFirst, &iLast) ||
        !sight.RowRange(rc.top, d, grid.nRows - 1, &jFirst, &jLast))
        return;
    for (int j = jFirst; j <= jLast; ++j) {
        for (int i = iFirst; i <= iLast; ++i) {
            // Cells are laid out unturned from the top left, leaving any remainder at the right
            // and bottom. With rc.left 10 and d 20, column 2 spans 50 to 70 and its centre is at
            // 60.
            const RECT cell = {PgSaturate(rc.left + 1LL * i * d), PgSaturate(rc.top + 1LL * j * d),
                               PgSaturate(rc.left + (i + 1LL) * d), PgSaturate(rc.top + (j + 1LL) * d)};
            const POINT c = gp_field::CentreOf(cell);
            if (!bCrosses) {
                DrawFilledDot(pDC, Turned(c, ptCentre, dAngle), PgSaturate(2LL * nSize), TRUE);
                continue;
            }
            // Two strokes, each a pair of neighbouring points. Every end is turned by itself, so
            // the cross tilts with the frame.
            const POINT ends[4] = {{PgSaturate(c.x - h), PgSaturate(c.y - h)},
                                   {PgSaturate(c.x + h), PgSaturate(c.y + h)},
                                   {PgSaturate(c.x - h), PgSaturate(c.y + h)},
                                   {PgSaturate(c.x + h), PgSaturate(c.y - h)}};
            for (const POINT& pt : ends)
                crosses.push_back(Turned(pt, ptCentre, dAngle));
        }
    }
    // Dots are already drawn by now and leave this list empty.
    if (crosses.empty())
        return;
    // The crosses go in runs of strokes: one run of them all costs the stroker far more than
    // its parts once they overlap.
    StyledDC styled(pDC);
    styled.SetLineStyle(&m_lineStyle, ViewScale::ByView);
    // A run is 1024 points, or 256 crosses of four points, so neither a stroke nor a cross is
    // split. For 300 crosses the runs are 1024 and 176 points.
    for (size_t i = 0; i < crosses.size(); i += gp_field::kStrokesPerRun * 2) {
        const size_t n = std::min(crosses.size() - i, gp_field::kStrokesPerRun * 2);
        styled.DrawSegments(crosses.data() + i, static_cast<int>(n));
    }
}

void CGPMagneticFieldIF::DrawFieldLines(CDC* pDC, const RECT& rc, const MagneticFieldGrid& grid, int d,
                                        double dAngle)
{
    using gp_field::Turned;
    const POINT ptCentre = gp_field::CentreOf(rc);
    const BOOL bVertical = m_record.byKind == kFieldUp || m_record.byKind == kFieldDown;
    const int nLines = bVertical ? grid.nColumns : grid.nRows;
    const DrawSight sight = SightOf(pDC, dAngle, ptCentre);
    // An empty range until the sight narrows it to the lines the clip can reach.
    int kFirst = 0, kLast = -1;
    const bool bSeen = bVertical ? sight.CellRange(rc.left, d, nLines - 1, &kFirst, &kLast)
                                 : sight.RowRange(rc.top, d, nLines - 1, &kFirst, &kLast);
    if (!bSeen)
        return;
    for (int k = kFirst; k <= kLast; ++k) {
        POINT ptFirst, ptSecond;
        if (bVertical) {
            // The middle of column k: with rc.left 0, d 40 and k 1 it is (40 + 80) / 2 = 60. The
            // line then runs the full height of the rectangle.
            const LONG x = PgSaturate((rc.left + 1LL * k * d + rc.left + (k + 1LL) * d) / 2);
            ptFirst = POINT{x, rc.top};
            ptSecond = POINT{x, rc.bottom};
        } else {
            const LONG y = PgSaturate((rc.top + 1LL * k * d + rc.top + (k + 1LL) * d) / 2);
            ptFirst = POINT{rc.left, y};
            ptSecond = POINT{rc.right, y};
        }
        // Turned before drawing, so the arrow's angle, taken from these ends, already includes the
        // element's rotation.
        ptFirst = Turned(ptFirst, ptCentre, dAngle);
        ptSecond = Turned(ptSecond, ptCentre, dAngle);
        DrawLineStyled(pDC, ptFirst, ptSecond, &m_lineStyle, FALSE);
        DrawArrowOnLine(pDC, ptFirst, ptSecond);
    }
}

void CGPMagneticFieldIF::FillFieldTint(CDC* pDC, const RECT& rc, double dAngle)
{
    using gp_field::Turned;
    const POINT ptCentre = gp_field::CentreOf(rc);
    // The corners go round the rectangle in order; in another order the polygon would cross
    // itself.
    const POINT corners[4] = {Turned({rc.left, rc.top}, ptCentre, dAngle), Turned({rc.right, rc.top}, ptCentre, dAngle),
                              Turned({rc.right, rc.bottom}, ptCentre, dAngle),
                              Turned({rc.left, rc.bottom}, ptCentre, dAngle)};
    // Pen and brush share the line's colour, so the area shows no separate border.
    CPen pen(PS_SOLID, 1, m_lineStyle.crColor);
    CBrush brush(m_lineStyle.crColor);
    CDCSaver saved(*pDC);
    pDC->SelectObject(&pen);
    pDC->SelectObject(&brush);
    pDC->Polygon(corners, 4);
}

void CGPMagneticFieldIF::DrawArrowOnLine(CDC* pDC, POINT ptFirst, POINT ptSecond)
{
    // Up and left point from the second end to the first; down and right the other way.
    const BOOL bBackwards = m_record.byKind == kFieldUp || m_record.byKind == kFieldLeft;
    // The ends always come as top then bottom, or left then right, so the kind alone decides which
    // way the head points.
    m_arrow.nRotation = bBackwards ? RadiansToCentiDegrees(LineAngle(ptSecond, ptFirst))
                                   : RadiansToCentiDegrees(LineAngle(ptFirst, ptSecond));
    POINT ptTip;
    MidpointRounded(&ptTip, ptFirst, ptSecond);
    // The line is in device pixels but the arrow keeps its tip in document units, and the mapped
    // drawing below converts from those. Rotation and tip remain in m_arrow, so after a drawing
    // they are those of the last line drawn.
    PgDeviceToDoc(&ptTip, 1, GetBoardViewContext());
    m_arrow.ptTip = ptTip;
    (void)DrawArrowHeadMapped(pDC, m_arrow, nullptr, GetBoardViewContext(), FALSE);
}

void CGPMagneticFieldIF::DrawControlPoints(CDC* pDC)
{
    POINT pts[kHandleCount];
    // PgDocToDevice converts in place, so a copy is passed; the members must stay in document
    // units for hit testing.
    std::copy(m_ptHandles, m_ptHandles + kHandleCount, pts);
    PgDocToDevice(pts, kHandleCount, GetBoardViewContext());
    for (const POINT& pt : pts)
        DrawHandleSquare(pDC, pt);
    ComputeHandles();
}

void CGPMagneticFieldIF::DrawDragOutline(CDC* pDC)
{
    // Only a frame without both width and height is skipped. One still flat in a single direction
    // shows during the drag, while DrawShape gives it no pattern.
    const RECT& f = m_record.rcFrame;
    if (pDC == nullptr || (f.left == f.right && f.top == f.bottom))
        return;
    RECT rc = f;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    pDC->Rectangle(&rc);
}

// ---- Records

void CGPMagneticFieldIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // Four bytes and six longs make the 28 that GetLeadingBlockSize reports. ReadLeadingBlock
    // takes them in the same order, so the two must change together.
    const BYTE head[4] = {m_record.byKind, 0, 0, 0};
    pFile->Write(head, sizeof(head));
    const RECT& f = m_record.rcFrame;
    for (LONG n : {f.left, f.top, f.right, f.bottom, m_record.nSize, m_record.nSpacing})
        pFile->WriteLong(n);
}

void CGPMagneticFieldIF::ReadLeadingBlock(CEasyFile* pFile)
{
    // Zeroed first, so that a read which stores nothing yields kind 0, crosses. The three bytes
    // after the kind are skipped over, and the values are taken without range checks; LayOutGrid
    // deals with odd kinds and spacings.
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_record.byKind = head[0];
    RECT& f = m_record.rcFrame;
    f.left = pFile->ReadLong();
    f.top = pFile->ReadLong();
    f.right = pFile->ReadLong();
    f.bottom = pFile->ReadLong();
    m_record.nSize = pFile->ReadLong();
    m_record.nSpacing = pFile->ReadLong();
}

void CGPMagneticFieldIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_lineStyle, nullptr, nullptr}, {nullptr, nullptr, &m_arrow}};
}

// The handles are not stored in the stream, so they are rebuilt from the frame and rotation just
// read before the bounds are computed.
void CGPMagneticFieldIF::OnOwnDataRead()
{
    ComputeHandles();
    RecomputeBoundRect();
}
