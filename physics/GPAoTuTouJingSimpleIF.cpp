/*
 * Draws and edits a lens symbol: a lens line with arrowheads and a dashed axis that cross at a
 * movable centre inside a turnable four-corner frame. The corners and the centre are stored, while
 * the ends of both lines are worked out from them whenever the symbol is drawn or hit-tested.
 * Whatever changes the corners must therefore keep the centre in step. Scaling and rotating start
 * from the saved centre, and reshaping from a saved height fraction, so SaveFrame or BeginReshape
 * has to run before those steps.
 */
#include "physics/GPAoTuTouJingSimpleIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPAoTuTouJingSimpleIF, CGPRotatedFrameIF)

namespace gp_lens_symbol {

constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kLineWidth = 25;
// One on, three off.
constexpr BYTE kAxisDash = 8;
constexpr UINT kIdsLens = 1358;
constexpr UINT kIdsAxis = 1359;
constexpr int kLineTolerance = 34;
// A hit code with one of these bits set belongs to a frame handle; ReshapeStep uses this to tell
// them from the centre handle.
constexpr int kFrameHandleBits = 0xF00;

// Rounded foot of the perpendicular from p to the line through a and b. Falls back to a when the
// result is not finite, and clamps before the cast because converting a double outside the range
// of long long is undefined.
POINT Foot(POINT p, POINT a, POINT b)
{
    DPOINT foot;
    PerpendicularFoot(&foot, DPOINT{double(p.x), double(p.y)}, DPOINT{double(a.x), double(a.y)},
                      DPOINT{double(b.x), double(b.y)});
    if (!std::isfinite(foot.x) || !std::isfinite(foot.y))
        return a;
    return POINT{PgSaturate(static_cast<long long>(std::clamp(foot.x + 0.5, -4e18, 4e18))),
                 PgSaturate(static_cast<long long>(std::clamp(foot.y + 0.5, -4e18, 4e18)))};
}

// Uses one factor for both directions, measured from the top left corner: with left going from 100
// to 200 and k = 2, a saved x of 150 becomes 300. Subtracting in double keeps distant coordinates
// from overflowing.
POINT Scaled(POINT saved, const RECT& rcOld, const RECT& rcNew, double k)
{
    return POINT{RoundToInt(rcNew.left + k * (saved.x - 0.0 - rcOld.left)),
                 RoundToInt(rcNew.top + k * (saved.y - 0.0 - rcOld.top))};
}

} // namespace gp_lens_symbol

void CGPAoTuTouJingSimpleIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace gp_lens_symbol;
    CGPRotatedFrameIF::InitFromParams(pParams);
    // Keeps the low byte of the option; without parameters the symbol is the convex one.
    m_byVariant = static_cast<BYTE>(pParams != nullptr ? pParams->nOption & 0xFF : kVariantConvex);
    m_nArrowLength = HundredthsMmToDocUnits(400);
    m_nArrowHalfWidth = HundredthsMmToDocUnits(200);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    // The width, and for the axis the dash, are set after the copy so that they replace the
    // document's values while its other attributes stay.
    m_lensLine = defaults.outlineStyle;
    m_lensLine.nWidth = kLineWidth;
    m_axisLine = defaults.polishStyle;
    m_axisLine.nWidth = kLineWidth;
    m_axisLine.byDashType = kAxisDash;
}

void CGPAoTuTouJingSimpleIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_lensLine, nullptr}, {&m_axisLine, nullptr}};
}

std::vector<UINT> CGPAoTuTouJingSimpleIF::GetPageCaptions() const
{
    // Same order as GetAttribRecords: lens first, then axis.
    return {gp_lens_symbol::kIdsLens, gp_lens_symbol::kIdsAxis};
}

int CGPAoTuTouJingSimpleIF::OnCreateDrag(int x, int y, UINT nFlags)
{
    CGPRotatedFrameIF::OnCreateDrag(x, y, nFlags);
    // Drawn again with the centre in the middle of the new frame.
    DrawOutlineOnTracker();
    // Corners 0 and 2 are opposite, so their mean is the middle of the frame. Adding 0LL widens
    // the sum before it can overflow.
    m_ptCentre = POINT{static_cast<LONG>((m_ptCorners[0].x + 0LL + m_ptCorners[2].x) / 2),
                       static_cast<LONG>((m_ptCorners[0].y + 0LL + m_ptCorners[2].y) / 2)};
    DrawOutlineOnTracker();
    return 1;
}

int CGPAoTuTouJingSimpleIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    const SIZE size = GetDefaultSize();
    EndCreationDrag(m_ptCorners[0], size.cx, size.cy, POINT{x, y});
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

// Keeps the centre along with the corners, so that ScaleByRects and RotateStep can compute each
// step from the start of the drag and rounding errors do not add up.
void CGPAoTuTouJingSimpleIF::SaveFrame()
{
    SaveCorners();
    m_ptSavedCentre = m_ptCentre;
}

void CGPAoTuTouJingSimpleIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const int nOldWidth = rcOld.right - rcOld.left;
    if (nOldWidth == 0)
        return;
    ScaleCorners(rcOld, rcNew);
    // Only the widths set the factor: 200 growing to 300 gives 1.5 for height as well. The check
    // above keeps a zero width out of this division.
    const double k = static_cast<double>(rcNew.right - rcNew.left) / nOldWidth;
    m_ptCentre = gp_lens_symbol::Scaled(m_ptSavedCentre, rcOld, rcNew, k);
    RecomputeBoundRect();
}

void CGPAoTuTouJingSimpleIF::MoveStep(PgDragRecord* pRecord)
{
    // Adds this step to the live centre, not to the saved one, so each step must be applied
    // exactly once.
    m_ptCentre = POINT{PgSaturate(m_ptCentre.x + 0LL + pRecord->szStep.cx), PgSaturate(m_ptCentre.y + 0LL + pRecord->szStep.cy)};
    CGPPhysicsIF::MoveStep(pRecord);
}

void CGPAoTuTouJingSimpleIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    SaveFrame();
    const POINT f1 = gp_lens_symbol::Foot(m_ptCentre, m_ptCorners[0], m_ptCorners[1]);
    const POINT f2 = gp_lens_symbol::Foot(m_ptCentre, m_ptCorners[3], m_ptCorners[2]);
    const double dHeight = PointDistance(f1, f2);
    // How far down the frame the centre lies: 30 from the first side in a frame 120 high gives
    // 0.25. A frame without height counts as one half.
    m_dCentreFraction = dHeight > 0 ? PointDistance(m_ptCentre, f1) / dHeight : 0.5;
}

void CGPAoTuTouJingSimpleIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace gp_lens_symbol;
    const int nCode = GetHitCode();
    if ((nCode & kFrameHandleBits) == 0) {
        // The centre handle follows the pointer directly and leaves the corners alone.
        if (nCode == kLensSymbolCentreHandle)
            m_ptCentre = pRecord->ptCurrent;
        RecomputeBoundRect();
        return;
    }
    // The corners must move first, since the midpoint and feet below are taken from their new
    // places.
    MoveCornerByHandle(pRecord);
    // The centre comes back to the frame's middle line at the same fraction of the height.
    POINT m;
    MidpointRounded(&m, m_ptCorners[0], m_ptCorners[1]);
    const POINT t = Foot(m, m_ptCorners[0], m_ptCorners[1]);
    const POINT b = Foot(m, m_ptCorners[3], m_ptCorners[2]);
    DPOINT p;
    // With t at (50, 0), b at (50, 200) and a fraction of 0.25 the centre lands on (50, 50). Any
    // sideways offset it had is dropped.
    InterpolatePoint(&p, DPOINT{double(t.x), double(t.y)}, DPOINT{double(b.x), double(b.y)}, m_dCentreFraction);
    RoundDoublePoint(p, &m_ptCentre);
    RecomputeBoundRect();
}

void CGPAoTuTouJingSimpleIF::RotateStep(PgDragRecord* pRecord)
{
    // Turns the saved centre by the total angle of the drag, not the live one by the last
    // increment.
    RotatePointInt(&m_ptCentre, pRecord->ptCentre, m_ptSavedCentre, pRecord->dTotalAngle);
    RotateCornersByDrag(pRecord);
}

// Works in whatever units it is given: HitTest passes document units, GetPixelLines pixels. In an
// upright frame 200 by 100 with p at (80, 40), the axis runs from (0, 40) to (200, 40) and the
// lens line from (80, 0) to (80, 100).
CGPAoTuTouJingSimpleIF::Lines CGPAoTuTouJingSimpleIF::GetLines(const POINT c[4], POINT p)
{
    using gp_lens_symbol::Foot;
    return Lines{Foot(p, c[0], c[3]), Foot(p, c[1], c[2]), Foot(p, c[0], c[1]), Foot(p, c[3], c[2])};
}

int CGPAoTuTouJingSimpleIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace gp_lens_symbol;
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    const int nHandle = HitTestFrameHandles(m_ptCorners, pt);
    // The frame's own centre handle is passed over, because this symbol's centre may lie elsewhere
    // and is tested next.
    if (nHandle != 0 && nHandle != kFrameHandleCentre) {
        SetHitCode(nHandle);
        return kGPHitHandle;
    }
    if (IsPointNearPoint(m_ptCentre, pt, 0, kGPHandleTolerance)) {
        SetHitCode(kLensSymbolCentreHandle);
        return kGPHitHandle;
    }
    // Only the two lines count as the body; a point in the blank part of the frame misses.
    const Lines lines = GetLines(m_ptCorners, m_ptCentre);
    if (IsPointNearSegment(lines.a1, lines.a2, pt, 0, kLineTolerance) ||
        IsPointNearSegment(lines.t, lines.b, pt, 0, kLineTolerance))
        return kGPHitBody;
    return 0;
}

// ---- Drawing

CGPAoTuTouJingSimpleIF::Lines CGPAoTuTouJingSimpleIF::GetPixelLines() const
{
    POINT points[5];
    std::copy(m_ptCorners, m_ptCorners + 4, points);
    points[4] = m_ptCentre;
    // All five points are converted before the feet are taken, so the line ends are found from the
    // same pixel corners that they must meet.
    PgDocToDevice(points, 5, GetBoardViewContext());
    return GetLines(points, points[4]);
}

std::vector<POINT> CGPAoTuTouJingSimpleIF::GetArrowheads(const Lines& lines) const
{
    // A variant byte of any other value gives no arrowheads, and the loop in DrawShape then has
    // nothing to draw.
    if (m_byVariant != kVariantConcave && m_byVariant != kVariantConvex)
        return {};
    // The stored sizes are taken through the length conversion once more, as stored files have
    // always been drawn.
    const int nLength = PgDocLengthToDevice(HundredthsMmToDocUnits(m_nArrowLength), kAxisY);
    const int nHalfWidth = PgDocLengthToDevice(HundredthsMmToDocUnits(m_nArrowHalfWidth), kAxisX);
    POINT pm;
    MidpointRounded(&pm, lines.t, lines.b);
    // The rotation is in hundredths of a degree: 9000 becomes pi / 2.
    const double a = ReducedAngle(GetRotation()) * gp_lens_symbol::kPi / 18000.0;
    POINT ends[2];
    const POINT lens[2] = {lines.t, lines.b};
    // Turns the lens line upright about its midpoint so that the heads can be built with plain x
    // and y offsets; head() turns them back about the same point.
    RotatePointsInt(pm, lens, -a, ends, 2);
    const BOOL bTopFirst = ends[0].y <= ends[1].y;
    const POINT tu = bTopFirst ? ends[0] : ends[1];
    const POINT bu = bTopFirst ? ends[1] : ends[0];
    // Out from the centre for the converging lens, in towards it for the diverging one.
    const int nOut = m_byVariant == kVariantConvex ? 1 : -1;
    const auto head = [&](POINT end, int nTowardCentre) {
        // For a length of 15 and a top end at y = 10, the convex wings sit at 25, so the tip
        // points outward. The concave ones sit at -5, beyond the end, and the tip points inward.
        const LONG y = PgSaturate(end.y + 0LL + nTowardCentre * nOut * nLength);
        const POINT upright[3] = {{PgSaturate(end.x - 0LL - nHalfWidth), y}, end, {PgSaturate(end.x + 0LL + nHalfWidth), y}};
        POINT turned[3];
        RotatePointsInt(pm, upright, a, turned, 3);
        return std::vector<POINT>(turned, turned + 3);
    };
    std::vector<POINT> heads = head(tu, 1);
    const std::vector<POINT> lower = head(bu, -1);
    heads.insert(heads.end(), lower.begin(), lower.end());
    return heads;
}

void CGPAoTuTouJingSimpleIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    const Lines lines = GetPixelLines();
    {
        // The axis goes first, so the lens line lies over it where they cross. Each line has its
        // own StyledDC in its own block, which ends one style before the next begins.
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_axisLine, ViewScale::ByView);
        styled.MoveTo(lines.a1);
        styled.LineTo(lines.a2);
    }
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_lensLine, ViewScale::ByView);
        styled.MoveTo(lines.t);
        styled.LineTo(lines.b);
        const std::vector<POINT> heads = GetArrowheads(lines);
        // Heads come as three points each: wing, tip, wing. Writing the bound as i + 2 avoids the
        // unsigned wrap that size() - 2 would give for an empty list.
        for (size_t i = 0; i + 2 < heads.size(); i += 3) {
            styled.MoveTo(heads[i]);
            styled.PolylineTo(&heads[i + 1], 2);
        }
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPAoTuTouJingSimpleIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // Plain lines with whatever pen the DC holds; the arrowheads are left out while dragging.
    const Lines lines = GetPixelLines();
    pDC->MoveTo(lines.t);
    pDC->LineTo(lines.b);
    pDC->MoveTo(lines.a1);
    pDC->LineTo(lines.a2);
}

// ---- Records

void CGPAoTuTouJingSimpleIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // The order and widths of these fields are the stored layout, so any change must be made in
    // ReadLeadingBlock too.
    const BYTE head[4] = {m_byFlags, m_byVariant, m_byAlign[0], m_byAlign[1]};
    pFile->Write(head, sizeof(head));
    pFile->WriteLong(m_ptCentre.x);
    pFile->WriteLong(m_ptCentre.y);
    WriteCorners(pFile, m_ptCorners);
    pFile->WriteLong(m_nArrowLength);
    pFile->WriteLong(m_nArrowHalfWidth);
}

void CGPAoTuTouJingSimpleIF::ReadLeadingBlock(CEasyFile* pFile)
{
    // Zeroed so that bytes a short read does not fill have a known value.
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_byFlags = head[0];
    m_byVariant = head[1];
    m_byAlign[0] = head[2];
    m_byAlign[1] = head[3];
    m_ptCentre.x = pFile->ReadLong();
    m_ptCentre.y = pFile->ReadLong();
    ReadCorners(pFile, m_ptCorners);
    m_nArrowLength = pFile->ReadLong();
    m_nArrowHalfWidth = pFile->ReadLong();
}
