/*
 * Keeps a mirror as a square frame, two angles and a band thickness, and derives the rest: centre
 * and radius come from the frame, the arc's ends from PointAtAngle. Creation and scaling change
 * the frame; dragging an end handle replaces the frame and that end's angle together. Drawing
 * converts the frame to pixels first and finds the ends there, so that band and arc agree. HitTest
 * stores which handle was hit and ReshapeStep reads it back, so a reshape relies on the hit test
 * before it.
 */
#include "physics/GPConcaveIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

IMPLEMENT_DYNCREATE(CGPConcaveIF, CGPPhysicsIF)

namespace gp_mirror {

constexpr double kPi = 3.14159265358979323846;
constexpr int kStartSquare = 10;
constexpr int kDefaultSide = 1613;
// A concave mirror lower than five least sizes, a convex one lower than three, gets the default.
constexpr int kConcaveLeastHeight = 5 * 81;
constexpr int kConvexLeastHeight = 3 * 81;
constexpr DWORD kHatchBackward = 3;
constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsBand = 1372;
constexpr int kHandleHalf = 4;
constexpr long long kMostBandReach = 65536;

} // namespace gp_mirror

void CGPConcaveIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace gp_mirror;
    SetChildCount(0);
    CGPIFBase::InitFromParams(pParams);
    // The low byte of the option is kept as it is; the geometry compares it with kVariantConcave,
    // so another value acts as convex.
    m_byVariant = static_cast<BYTE>(pParams != nullptr ? pParams->nOption & 0xFF : kVariantConcave);
    // From 300 degrees to 60, counter-clockwise through 0: an arc of 120 degrees on the right side
    // of the circle.
    m_nStartAngle = 30000;
    m_nEndAngle = 6000;
    m_nBandThickness = HundredthsMmToDocUnits(300);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_outline = defaults.outlineStyle;
    m_bandFill = defaults.backgroundFill;
    m_bandFill.nType = kFillHatched;
    m_bandFill.crColor = 0;
    m_bandFill.nValue = kHatchBackward;
}

void CGPConcaveIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr}, {nullptr, &m_bandFill}};
}

// Adds in 64 bits, since the sum of two large coordinates can exceed an int. PointAtAngle and
// MakeBandRegion halve the same way, which keeps their centres equal to this one.
POINT CGPConcaveIF::GetCentre() const
{
    return POINT{static_cast<LONG>((m_rcFrame.left + 0LL + m_rcFrame.right) / 2),
                 static_cast<LONG>((m_rcFrame.top + 0LL + m_rcFrame.bottom) / 2)};
}

// Takes the radius from the width alone, so the frame has to be square. The sine is subtracted
// because y grows downwards. For the frame 0, 0, 200, 200 and the angle 6000, centre 100, 100 and
// radius 100 give the point 150, 13 once the fraction is cut.
POINT CGPConcaveIF::PointAtAngle(const RECT& rc, int nAngle)
{
    const double cx = static_cast<double>((rc.left + 0LL + rc.right) / 2);
    const double cy = static_cast<double>((rc.top + 0LL + rc.bottom) / 2);
    const double r = static_cast<double>((rc.right - 0LL - rc.left) / 2);
    const double a = nAngle * gp_mirror::kPi / 18000.0;
    // The clamp keeps the double inside the range of long long; converting one beyond it is
    // undefined.
    return POINT{PgSaturate(static_cast<long long>(std::clamp(std::cos(a) * r + cx, -4e18, 4e18))),
                 PgSaturate(static_cast<long long>(std::clamp(cy - std::sin(a) * r, -4e18, 4e18)))};
}

int CGPConcaveIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    using namespace gp_mirror;
    m_rcFrame = RECT{x, y, PgSaturate(x + 0LL + kStartSquare), PgSaturate(y + 0LL + kStartSquare)};
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

int CGPConcaveIF::OnCreateDrag(int /*x*/, int y, UINT /*nFlags*/)
{
    // Square: only the vertical mouse position counts.
    DrawOutlineOnTracker();
    m_rcFrame.bottom = y;
    m_rcFrame.right = PgSaturate(m_rcFrame.left + (y - 0LL - m_rcFrame.top));
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

int CGPConcaveIF::OnCreateEnd(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_mirror;
    // Judged on the frame: the concave mirror's band reaches beyond it, so that its extent would
    // keep a mirror of 8 mm that is meant to get the default.
    const int nLeast = m_byVariant == kVariantConcave ? kConcaveLeastHeight : kConvexLeastHeight;
    // A frame with its top at 100 gets its bottom at 1713, and OnCreateDrag makes the width the
    // same 1613. A frame dragged upwards has a negative height and takes this default too.
    if (m_rcFrame.bottom - 0LL - m_rcFrame.top < nLeast)
        OnCreateDrag(m_rcFrame.left, PgSaturate(m_rcFrame.top + 0LL + kDefaultSide), 0);
    ResetRefPoint();
    RecomputeBoundRect();
    return 1;
}

int CGPConcaveIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    return RunAttribSheet({gp_mirror::kIdsOutline, gp_mirror::kIdsBand});
}

// Works from the frame BeginScale saved, so repeated steps of a drag don't add up their rounding.
// One factor from the widths serves both axes: from 0 to 100 into 0 to 150, k is 1.5 and a saved
// left of 20 becomes 30.
void CGPConcaveIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const int nOldWidth = rcOld.right - rcOld.left;
    if (nOldWidth == 0)
        return;
    const double k = static_cast<double>(rcNew.right - rcNew.left) / nOldWidth;
    const RECT& s = m_rcSavedFrame;
    m_rcFrame = RECT{RoundToInt(rcNew.left + k * (s.left - 0.0 - rcOld.left)), RoundToInt(rcNew.top + k * (s.top - 0.0 - rcOld.top)),
                     RoundToInt(rcNew.left + k * (s.right - 0.0 - rcOld.left)),
                     RoundToInt(rcNew.top + k * (s.bottom - 0.0 - rcOld.top))};
    RecomputeBoundRect();
}

// Turns the dragged point into the end's angle and the shared radius while the centre stays. With
// the centre at 100, 100 and the point at 100, 50, the angle is 9000 and the new frame 50, 50,
// 150, 150.
void CGPConcaveIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nCode = GetHitCode();
    if (nCode == kMirrorStartHandle || nCode == kMirrorEndHandle) {
        const POINT c = GetCentre();
        const POINT q = pRecord->ptCurrent;
        const double dAngle = std::atan2(c.y - 0.0 - q.y, q.x - 0.0 - c.x);
        const int nAngle = ReducedAngle(std::llround(dAngle * 18000.0 / gp_mirror::kPi));
        (nCode == kMirrorStartHandle ? m_nStartAngle : m_nEndAngle) = nAngle;
        const long long d = static_cast<long long>(std::min(PointDistance(c, q), 2e9));
        m_rcFrame = RECT{PgSaturate(c.x - d), PgSaturate(c.y - d), PgSaturate(c.x + d), PgSaturate(c.y + d)};
    }
    RecomputeBoundRect();
}

// Asks the base first, then the centre, the two end handles and last the curve. The centre counts
// as body, and on a tiny mirror it wins over handles close to it.
int CGPConcaveIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    const POINT c = GetCentre();
    if (IsPointNearPoint(c, pt, 0, kGPHandleTolerance))
        return kGPHitBody;
    if (IsPointNearPoint(PointAtAngle(m_rcFrame, m_nStartAngle), pt, 0, kGPHandleTolerance)) {
        SetHitCode(kMirrorStartHandle);
        return kGPHitHandle;
    }
    if (IsPointNearPoint(PointAtAngle(m_rcFrame, m_nEndAngle), pt, 0, kGPHandleTolerance)) {
        SetHitCode(kMirrorEndHandle);
        return kGPHitHandle;
    }
    // The absolute width gives a usable radius for a frame whose sides are reversed; the cap keeps
    // it within an int.
    const double dRadius = std::abs(m_rcFrame.left - 0.0 - m_rcFrame.right) * 0.5;
    return HitTestArc(c, pt, static_cast<int>(std::min(dRadius, 2e9)), TRUE, 0, 0, 0, kHitCurveTolerance) ? kGPHitBody : 0;
}

// For the frame 0, 0, 200, 200 and a concave band of 20, the circles have radii 100 and 120. With
// the default angles the axis at 0 lies in the sweep, so the right side comes out at 220, past the
// frame.
RECT* CGPConcaveIF::ComputeExtent(RECT* pOut)
{
    // The band's box: its ends and the axis points inside the sweep, on both of its circles.
    const RECT& rc = m_rcFrame;
    const long long r = (rc.right - 0LL - rc.left) / 2;
    const long long r2 = m_byVariant == kVariantConcave ? r + m_nBandThickness : r - m_nBandThickness;
    const POINT c = GetCentre();
    std::vector<POINT> points;
    for (long long nRadius : {r, r2}) {
        const RECT circle = {PgSaturate(c.x - nRadius), PgSaturate(c.y - nRadius), PgSaturate(c.x + nRadius),
                             PgSaturate(c.y + nRadius)};
        points.push_back(PointAtAngle(circle, m_nStartAngle));
        points.push_back(PointAtAngle(circle, m_nEndAngle));
        for (int nAxis = 0; nAxis < kGPFullTurn; nAxis += kGPFullTurn / 4) {
            if (IsAngleInSweep(nAxis, m_nStartAngle, m_nEndAngle))
                points.push_back(PointAtAngle(circle, nAxis));
        }
    }
    return BoundingRectOfPoints(points.data(), static_cast<int>(points.size()), pOut);
}

// ---- Drawing

BOOL CGPConcaveIF::MakeBandRegion(CDC* pDC, const RECT& rc, int nThickness, BOOL bConcave, int nStart, int nEnd,
                                  CRgn* pOut)
{
    const long long r = (rc.right - 0LL - rc.left) / 2;
    const long long r2 = bConcave ? r + nThickness : r - nThickness;
    const POINT c = {static_cast<LONG>((rc.left + 0LL + rc.right) / 2), static_cast<LONG>((rc.top + 0LL + rc.bottom) / 2)};
    const auto circle = [c](long long n) {
        return RECT{PgSaturate(c.x - n), PgSaturate(c.y - n), PgSaturate(c.x + n), PgSaturate(c.y + n)};
    };
    const RECT outer = circle(r), inner = circle(r2);
    // ALTERNATE fills what lies inside one ellipse but not the other, so the two give a ring
    // whichever is larger; for the concave mirror, outer is in fact the smaller one.
    const int nOldMode = pDC->SetPolyFillMode(ALTERNATE);
    pDC->BeginPath();
    PathEllipse(pDC, &outer);
    PathEllipse(pDC, &inner);
    pDC->EndPath();
    CRgn ring;
    const BOOL bRing = PathToRegionAtOrigin(pDC, &ring);
    // The larger radius makes the sector reach across the whole ring.
    const RECT pie = circle(std::max(r, r2));
    const POINT s = PointAtAngle(pie, nStart);
    const POINT e = PointAtAngle(pie, nEnd);
    pDC->BeginPath();
    pDC->MoveTo(c);
    pDC->LineTo(s);
    PathArcToRect(pDC, &pie, s.x, s.y, e.x, e.y);
    pDC->LineTo(c);
    pDC->CloseFigure();
    pDC->EndPath();
    CRgn sector;
    const BOOL bSector = PathToRegionAtOrigin(pDC, &sector);
    pDC->SetPolyFillMode(nOldMode);
    // CombineRgn needs an existing region as its target, hence the empty rectangle.
    if (!bRing || !bSector || !pOut->CreateRectRgn(0, 0, 0, 0))
        return FALSE;
    return pOut->CombineRgn(&ring, &sector, RGN_AND) != ERROR;
}

void CGPConcaveIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    RECT rc = m_rcFrame;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    const int nThickness = PgDocLengthToDevice(m_nBandThickness, kAxisX);
    // A damaged frame far beyond any screen gets no band: its region would hold millions of rows.
    const long long nReach = std::llabs(rc.right - 0LL - rc.left) / 2 + std::llabs(0LL + nThickness);
    CRgn band;
    if (nReach <= gp_mirror::kMostBandReach &&
        MakeBandRegion(pDC, rc, nThickness, m_byVariant == kVariantConcave, m_nStartAngle, m_nEndAngle, &band))
        FillRegionStyled(pDC, &band, &m_bandFill, nullptr);
    const POINT s = PointAtAngle(rc, m_nStartAngle);
    const POINT e = PointAtAngle(rc, m_nEndAngle);
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_outline, ViewScale::ByView);
        styled.Arc(&rc, s.x, s.y, e.x, e.y);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPConcaveIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    RECT rc = m_rcFrame;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    const POINT s = PointAtAngle(rc, m_nStartAngle);
    const POINT e = PointAtAngle(rc, m_nEndAngle);
    pDC->Arc(&rc, s, e);
}

void CGPConcaveIF::DrawControlPoints(CDC* pDC)
{
    using gp_mirror::kHandleHalf;
    POINT pts[3] = {GetCentre(), PointAtAngle(m_rcFrame, m_nStartAngle), PointAtAngle(m_rcFrame, m_nEndAngle)};
    PgDocToDevice(pts, 3, GetBoardViewContext());
    for (const POINT& pt : pts)
        pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}

// ---- Records

void CGPConcaveIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // Four bytes and seven longs make the 32 of kBlockSize. The reserved and alignment bytes go
    // out as they were read.
    const BYTE head[4] = {m_byReserved, m_byVariant, m_byAlign[0], m_byAlign[1]};
    pFile->Write(head, sizeof(head));
    pFile->WriteLong(m_nBandThickness);
    pFile->WriteLong(m_rcFrame.left);
    pFile->WriteLong(m_rcFrame.top);
    pFile->WriteLong(m_rcFrame.right);
    pFile->WriteLong(m_rcFrame.bottom);
    pFile->WriteLong(m_nStartAngle);
    pFile->WriteLong(m_nEndAngle);
}

void CGPConcaveIF::ReadLeadingBlock(CEasyFile* pFile)
{
    // Zeroed, so that bytes a short read leaves out are 0, which makes the variant convex.
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_byReserved = head[0];
    m_byVariant = head[1];
    m_byAlign[0] = head[2];
    m_byAlign[1] = head[3];
    m_nBandThickness = pFile->ReadLong();
    m_rcFrame.left = pFile->ReadLong();
    m_rcFrame.top = pFile->ReadLong();
    m_rcFrame.right = pFile->ReadLong();
    m_rcFrame.bottom = pFile->ReadLong();
    m_nStartAngle = pFile->ReadLong();
    m_nEndAngle = pFile->ReadLong();
}
