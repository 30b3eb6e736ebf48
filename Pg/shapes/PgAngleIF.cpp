/*
 * Builds, draws, hits and edits an angle out of a triangle whose third side is suppressed. HitTest
 * leaves a code behind, either a vertex index or the vertex count plus an edge index, and
 * BeginReshape and ReshapeStep read that code to decide what a drag moves. The sheet works on
 * numbers instead: GetArmsAndAngle measures the vertices, the dialog edits the three values, and
 * ApplyArmsAndAngle turns them back into positions. ApplyArmsAndAngle leaves the bounding
 * rectangle stale, so its caller must recompute it.
 */
#include "Pg/shapes/PgAngleIF.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgSheetItems.h"
#include "Pg/PgView.h"
#include "graphics/FillStyle.h"
#include "graphics/PageCommonEditDlg.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CPgAngleIF, CPgTriangleIF)

namespace pg_angle {

constexpr UINT kIdsName = 35807;
constexpr UINT kIdsArm1 = 1503, kIdsArm2 = 1504, kIdsAngle = 1505;
constexpr UINT kIdsDegrees = 1278;
constexpr UINT kIdsCustomPage = 34066;
constexpr int kHiddenEdge = 1;
constexpr int kApex = 1;
constexpr int kVertexTolerance = 51;
constexpr int kEdgeTolerance = 34;
constexpr int kHundredths = 100;

int ArmHiMetric(POINT a, POINT b)
{
    // The cap at 1e9 keeps the cast in range, since converting a double too large for int is
    // undefined.
    return LengthToHiMetric(static_cast<int>(std::fmin(PointDistance(a, b), 1e9)));
}

// An edge without an implementation counts as width 0, so the hit tests then rest on their fixed
// tolerance alone.
int EdgeWidthOf(CPgBase* pEdge)
{
    const CPgInterface* pImpl = PgImplOf(pEdge);
    return pImpl != nullptr ? HundredthsMmToDocUnits(static_cast<int>(pImpl->GetLineStyle()->nWidth)) : 0;
}

// The end of a stretched arm: apex + (end - apex) x the ratio, each coordinate plus 0.5 truncated.
POINT Stretched(POINT apex, POINT end, double dRatio)
{
    // With the apex at x 100, the end at x 300 and a ratio of 1.5, the new x is 100 + 300 + 0.5,
    // cut to 400.
    return POINT{static_cast<LONG>(apex.x + (end.x - apex.x) * dRatio + 0.5),
                 static_cast<LONG>(apex.y + (end.y - apex.y) * dRatio + 0.5)};
}

} // namespace pg_angle

void CPgAngleIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgTriangleIF::InitFromParams(pParams);
    // The third side stays among the triangle's edges and only loses its line, so the loops over
    // edges must still skip its index.
    if (CPgInterface* pEdge = PgImplOf(GetEdge(pg_angle::kHiddenEdge)))
        pEdge->GetLineStyle()->byDashType = kDashNone;
}

void CPgAngleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_angle::kIdsName);
}

// A start at (100, 100) dragged to (200, 50) gives vertex 0 at (160, 100), the apex at (100, 50)
// and vertex 2 at (200, 50). The outline is drawn once with the old vertices and once with the
// new, so both calls must stay on their own side of the updates.
int CPgAngleIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    DrawOutlineOnTracker();
    const POINT s = PgCreateAnchor();
    SetVertexPos(0, POINT{PgSaturate(s.x + (static_cast<long long>(x) - s.x) * 3 / 5), s.y});
    SetVertexPos(1, POINT{s.x, y});
    SetVertexPos(2, POINT{x, y});
    RecomputeBoundRect();
    PgCreateLastPoint() = POINT{x, y};
    DrawOutlineOnTracker();
    return 1;
}

void CPgAngleIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // The path runs 0, 1, 2 and is left open, which keeps the third side out. The conversion works
    // on a copy, so the vertices stay in document units.
    POINT device[3] = {VertexPos(0), VertexPos(1), VertexPos(2)};
    PgDocToDevice(device, 3, GetBoardViewContext());
    pDC->MoveTo(device[0].x, device[0].y);
    pDC->LineTo(device[1].x, device[1].y);
    pDC->LineTo(device[2].x, device[2].y);
}

// Vertices are tried before edges because an arm ends at a vertex and would otherwise claim the
// same point. A point near neither yields the figure itself, never null by a miss.
CPgBase* CPgAngleIF::FindSubObjectAt(POINT pt)
{
    using namespace pg_angle;
    for (int i = 0; i < GetVertexCount(); ++i) {
        if (IsPointNearPoint(VertexPos(i), pt, 2 * VertexPoint(i)->GetRadius(), kVertexTolerance))
            return GetVertex(i);
    }
    for (int k = 0; k < GetVertexCount(); ++k) {
        POINT a, b;
        GetEdgeEnds(k, &a, &b);
        if (k != kHiddenEdge && IsPointNearSegment(a, b, pt, EdgeWidthOf(GetEdge(k)), kEdgeTolerance))
            return GetEdge(k);
    }
    return GetHandle();
}

int CPgAngleIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace pg_angle;
    // A hit reported by the base wins over the vertices and arms tested below.
    const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond);
    if (nBase != kPgHitMiss)
        return nBase;
    RECT rcHit;
    GetHitRect(&rcHit);
    if (!::PtInRect(&rcHit, pt))
        return SetHitCode(kPgHitMiss);
    for (int i = 0; i < GetVertexCount(); ++i) {
        if (IsPointNearPoint(VertexPos(i), pt, VertexPoint(i)->GetRadius(), kVertexTolerance)) {
            // The vertex index is stored as the hit code while the return value only says that a
            // handle was hit; ReshapeStep needs the index.
            SetHitCode(i);
            return kPgHitHandle;
        }
    }
    for (int k = 0; k < GetVertexCount(); ++k) {
        POINT a, b;
        GetEdgeEnds(k, &a, &b);
        if (k != kHiddenEdge && IsPointNearSegment(a, b, pt, EdgeWidthOf(GetEdge(k)), kEdgeTolerance)) {
            // Edge codes start after the vertex codes: with three vertices the two arms, edges 0
            // and 2, give 3 and 5.
            SetHitCode(GetVertexCount() + k);
            return kPgHitInside;
        }
    }
    return SetHitCode(kPgHitMiss);
}

void CPgAngleIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    DrawFill(pDC);
    for (int k = 0; k < GetVertexCount(); ++k) {
        CPgInterface* pEdge = PgImplOf(GetEdge(k));
        if (k != pg_angle::kHiddenEdge && pEdge != nullptr && !pEdge->IsHidden())
            pEdge->DrawBody(pDC, pMapper, nFlags);
    }
}

// Keeps the positions that the Alt drag measures against. When an arm or nothing was hit there is
// no vertex to keep, and the apex stands in for it.
void CPgAngleIF::BeginReshape(PgDragRecord* pRecord)
{
    CPgTriangleIF::BeginReshape(pRecord);
    m_ptApexAtStart = VertexPos(pg_angle::kApex);
    const int h = GetHitCode();
    m_ptVertexAtStart = h >= 0 && h < GetVertexCount() ? VertexPos(h) : m_ptApexAtStart;
}

void CPgAngleIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace pg_angle;
    if (pRecord == nullptr)
        return;
    const int h = GetHitCode();
    // Codes from the vertex count upward mean an arm, which the triangle's own reshape handles.
    if (h >= GetVertexCount()) {
        CPgTriangleIF::ReshapeStep(pRecord);
        RecomputeBoundRect();
        return;
    }
    if (h < 0)
        return;
    const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
    // The apex has no arm of its own to slide along, so Alt makes no difference to it.
    if (h == kApex || !bAlt) {
        VertexPoint(h)->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
        RecomputeBoundRect();
        return;
    }
    // The line is taken from the positions at the start of the drag, not the current ones, so
    // rounding in one step cannot tilt the arm in the next.
    DPOINT on;
    PointOnLineAtCoordinate(&on, DPOINT{static_cast<double>(m_ptApexAtStart.x), static_cast<double>(m_ptApexAtStart.y)},
                            DPOINT{static_cast<double>(m_ptVertexAtStart.x), static_cast<double>(m_ptVertexAtStart.y)},
                            DPOINT{static_cast<double>(pRecord->ptCurrent.x), static_cast<double>(pRecord->ptCurrent.y)});
    SetVertexPos(h, POINT{static_cast<LONG>(on.x + 0.5), static_cast<LONG>(on.y + 0.5)});
    RecomputeBoundRect();
}

void CPgAngleIF::GetArmsAndAngle(int* pArm1, int* pArm2, int* pAngle) const
{
    using namespace pg_angle;
    const POINT apex = VertexPos(kApex), v0 = VertexPos(0), v2 = VertexPos(2);
    *pArm1 = ArmHiMetric(apex, v0);
    *pArm2 = ArmHiMetric(apex, v2);
    // The law of cosines over the three sides, as the triangle sheet solves it.
    const double a = ArmHiMetric(v0, v2), b = *pArm1, c = *pArm2;
    // Arms of 3000 and 4000 with a far side of 5000 give a cosine of 0 and so an angle of 9000. An
    // arm of length zero would divide by zero, so it takes cosine 1, which reads as angle 0.
    double dCos = b > 0.0 && c > 0.0 ? (b * b + c * c - a * a) / (2.0 * b * c) : 1.0;
    // The sides are whole hundredths, so a flat angle can come out slightly beyond 1 or -1, where
    // acos returns no number.
    dCos = std::fmax(-1.0, std::fmin(1.0, dCos));
    *pAngle = RoundToInt(std::acos(dCos) * 18000.0 / std::numbers::pi);
}

void CPgAngleIF::ApplyArmsAndAngle(int nArm1, int nArm2, int nAngle)
{
    using namespace pg_angle;
    int nOldArm1 = 0, nOldArm2 = 0, nOldAngle = 0;
    GetArmsAndAngle(&nOldArm1, &nOldArm2, &nOldAngle);
    // Comparing with freshly measured values means that an OK without edits moves nothing, rather
    // than rounding the vertices again.
    const BOOL bArmsChanged = nArm1 != nOldArm1 || nArm2 != nOldArm2;
    if (!bArmsChanged && nAngle == nOldAngle)
        return;
    SetRotation(0);
    if (!bArmsChanged) {
        // With only the angle changed the figure is laid out anew: apex at the lower left of its
        // bounds, arm 2 level to the right, arm 1 turned from that direction by the angle.
        const POINT apex = {m_rcBound.left, m_rcBound.bottom};
        SetVertexPos(kApex, apex);
        SetVertexPos(2, POINT{PgSaturate(static_cast<long long>(apex.x) + HundredthsMmToDocUnits(nArm2)), apex.y});
        POINT v0;
        RotatePointInt(&v0, apex, POINT{PgSaturate(static_cast<long long>(apex.x) + HundredthsMmToDocUnits(nArm1)), apex.y},
                       -static_cast<double>(nAngle) * std::numbers::pi / 18000.0);
        SetVertexPos(0, v0);
    } else {
        const POINT apex = VertexPos(kApex);
        // The present lengths are needed as divisors for the ratios. An arm of length zero has no
        // direction to stretch along and is left alone.
        const double dLength1 = PointDistance(apex, VertexPos(0));
        const double dLength2 = PointDistance(apex, VertexPos(2));
        if (dLength1 > 0.0)
            SetVertexPos(0, Stretched(apex, VertexPos(0), HundredthsMmToDocUnits(nArm1) / dLength1));
        if (dLength2 > 0.0)
            SetVertexPos(2, Stretched(apex, VertexPos(2), HundredthsMmToDocUnits(nArm2) / dLength2));
        // Arm 1 turns about the apex so that the arms enclose the new angle; the sense of the
        // current angle decides the way.
        const double dCross = static_cast<double>(VertexPos(0).x - apex.x) * (VertexPos(2).y - apex.y) -
                              static_cast<double>(VertexPos(0).y - apex.y) * (VertexPos(2).x - apex.x);
        // Going from 3000 to 4500 turns arm 1 by 15 degrees, about 0.262 radians; an unchanged
        // angle gives a turn of 0.
        const double dTurn = (nAngle - nOldAngle) * std::numbers::pi / 18000.0;
        POINT v0;
        RotatePointInt(&v0, apex, VertexPos(0), dCross > 0.0 ? dTurn : -dTurn);
        SetVertexPos(0, v0);
    }
}

int CPgAngleIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_angle;
    int nArm1 = 0, nArm2 = 0, nAngle = 0;
    GetArmsAndAngle(&nArm1, &nArm2, &nAngle);
    EDIT_ITEM items[3];
    PgMillimetreItem(&items[0], kIdsArm1, &nArm1);
    PgMillimetreItem(&items[1], kIdsArm2, &nArm2);
    items[2].strCaption.LoadString(kIdsAngle);
    CString strDegrees;
    strDegrees.LoadString(kIdsDegrees);
    items[2].strFormat = CString(u"%.2f ") + strDegrees;
    // The value is held in hundredths, so 4500 is shown as 45.00.
    items[2].nDivisor = kHundredths;
    items[2].pValue = &nAngle;
    CPageCommonEditDlg editPage;
    editPage.SetItems(items, 3);
    int nRotation = 0;
    // The items point at the local numbers, so leaving the sheet without OK has not touched the
    // figure.
    if (!RunPropertySheet(&editPage, IDD_PAGE_COMMON_EDIT, kIdsCustomPage, &nRotation))
        return 0;
    ApplyArmsAndAngle(nArm1, nArm2, nAngle);
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}
