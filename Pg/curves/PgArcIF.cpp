/*
 * Builds a circular arc from three parent points, measures it and answers hits on it. Creation and
 * the resolving of loaded links both end in RecomputeBoundRect, which takes the positions through
 * GetArcPoints, tests them for a straight line, finds the circle, and leaves the bounding box and
 * the length. The links have to be resolved before that, because the positions come from their
 * handles. Angles are in 1/100 degree, counter-clockwise with y up, although the coordinates
 * themselves grow downwards. The triangle arrays hold through, start and end in that order, and
 * the helpers rely on it.
 */
#include "Pg/curves/PgArcIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "platform/base/Resource.h"

IMPLEMENT_DYNCREATE(CPgArcIF, CPgInterface)

namespace pg_arc {

constexpr UINT kIdsArc = 35788;
constexpr UINT kIdsFillPage = 1321;
constexpr int kFullTurn = 36000;
// Compared with the sum of the x and y distances, in the units of the points given; the callers
// pass device points, so it stays about a pixel at any zoom.
constexpr double kStraightTolerance = 1.1;
constexpr int kCurveTolerance = 43;
// Starting from a whole degree, half-degree steps land exactly on 0, 90, 180 and 270, where a
// circle reaches its extremes.
constexpr double kExtentStepDegrees = 0.5;

const StringTableEntry kStrings[] = {
    {kIdsArc, u"过三点的圆弧"},
};

// Folds any angle into 0 to 35999. The remainder keeps the sign of the dividend in C++, so -9000
// stays -9000 and needs the full turn added to become 27000.
int Reduced(long long nAngle)
{
    const long long n = nAngle % kFullTurn;
    return static_cast<int>(n < 0 ? n + kFullTurn : n);
}

// Counter-clockwise with y up, in 1/100 degree.
int UpAngle(POINT centre, POINT pt)
{
    // Subtracting from the full turn reverses the direction: 9000 becomes 27000. An angle of 0
    // gives 36000, which Reduced folds back to 0.
    return Reduced(kFullTurn - LineAngle100(centre, pt));
}

} // namespace pg_arc

LUMORA_REGISTER_STRINGS(pg_arc::kStrings);

CPgArcIF::~CPgArcIF()
{
    FreePath();
}

// ---- Construction and parents

void CPgArcIF::InitFromParams(const PgCreateParams* pParams)
{
    // These links supply the positions, so they have to be set before the closing
    // RecomputeBoundRect.
    CPgBase* pThrough = PgParentAt(pParams, 0);
    CPgBase* pStart = PgParentAt(pParams, 1);
    CPgBase* pEnd = PgParentAt(pParams, 2);
    CPgInterface::InitFromParams(pParams);
    m_nReserved = 0;
    m_through.Set(pThrough);
    m_start.Set(pStart);
    m_end.Set(pEnd);
    SetSelectState(0, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgArcIF::DependsOn(LONG nId) const
{
    for (const PgParentLink* pLink : {&m_through, &m_start, &m_end}) {
        if (pLink->IsOrBuiltOn(nId))
            return TRUE;
    }
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgArcIF::ResolveParents()
{
    BOOL bResolved = TRUE;
    // Resolve stands before the && so that the remaining links are still tried after one has
    // failed.
    for (PgParentLink* pLink : {&m_through, &m_start, &m_end})
        bResolved = pLink->Resolve(GetBoard()) && bResolved;
    // The length is not stored: a loaded arc measures itself once its points are found.
    if (bResolved)
        RecomputeBoundRect();
    return bResolved;
}

// For the undo and redo restores, which return nothing and so drop the result; when a point is not
// found, the box and the length are left alone.
void CPgArcIF::ResolvePoints()
{
    (void)ResolveParents();
}

void CPgArcIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_arc::kIdsArc);
}

int CPgArcIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    // The pages edit copies, so that Cancel leaves the arc as it was.
    LineAttr line = m_lineStyle;
    SFillStyle fill = m_fillStyle;
    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    CFillBrushPage fillPage;
    linePage.Attach(&line, nullptr, nullptr);
    sheet.AddPage(&linePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    fillPage.Attach(&fill, nullptr);
    sheet.AddPage(&fillPage, kAttribPageFill, IDD_FILL_BRUSH_PAGE, pg_arc::kIdsFillPage, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    SetStyles(&line, &fill);
    return TRUE;
}

// ---- Geometry

void CPgArcIF::GetArcPoints(POINT triangle[3], POINT* pThrough, POINT* pStart, POINT* pEnd) const
{
    // A link without a point object counts as the origin, so callers get three usable positions
    // even before the links are resolved.
    const CPgPointIFBase* points[3] = {PgPointOf(m_through.pHandle), PgPointOf(m_start.pHandle),
                                       PgPointOf(m_end.pHandle)};
    for (int i = 0; i < 3; ++i)
        triangle[i] = points[i] != nullptr ? points[i]->Pos() : POINT{0, 0};
    *pThrough = triangle[0];
    *pStart = triangle[1];
    *pEnd = triangle[2];
}

void CPgArcIF::GetDevicePoints(POINT triangle[3]) const
{
    POINT through, start, end;
    GetArcPoints(triangle, &through, &start, &end);
    PgDocToDevice(triangle, 3, GetBoardViewContext());
}

// Both angles are measured from the start, which makes a sweep across 0 work: from 35000 to 1000
// the end lies 2000 on and angle 0 lies 1000 on, so it is inside. Both ends count as inside.
BOOL CPgArcIF::IsAngleInSweep(int nStart, int nEnd, int nAngle)
{
    if (nStart == nEnd)
        return TRUE;
    return pg_arc::Reduced(static_cast<long long>(nEnd) - nStart) >= pg_arc::Reduced(static_cast<long long>(nAngle) - nStart);
}

BOOL CPgArcIF::IsStraight(const POINT triangle[3])
{
    DPOINT q;
    const DPOINT p1 = {static_cast<double>(triangle[0].x), static_cast<double>(triangle[0].y)};
    PointOnLineAtCoordinate(&q, DPOINT{static_cast<double>(triangle[1].x), static_cast<double>(triangle[1].y)},
                            DPOINT{static_cast<double>(triangle[2].x), static_cast<double>(triangle[2].y)}, p1);
    return std::fabs(q.y - p1.y) + std::fabs(q.x - p1.x) < pg_arc::kStraightTolerance;
}

// Works in the units of the points it is given, so the result fits either document or device
// coordinates. pOut is written only on success.
BOOL CPgArcIF::CircleThrough(const POINT triangle[3], ArcCircle* pOut)
{
    RECT rc;
    CircumscribedCircleRect(&rc, triangle);
    // Widened before subtracting, because the difference of two extreme coordinates does not fit a
    // LONG.
    const long long nSide = static_cast<long long>(rc.right) - rc.left;
    // A flat triangle saturates the square; so does a circle no coordinate could hold.
    if (nSide <= 0 || nSide > 2LL * kPgCoordinateReach || std::llabs(rc.left) > 2LL * kPgCoordinateReach ||
        std::llabs(rc.top) > 2LL * kPgCoordinateReach)
        return FALSE;
    pOut->rcSquare = rc;
    pOut->centre = POINT{PgMid(rc.left, rc.right), PgMid(rc.top, rc.bottom)};
    pOut->nRadius = static_cast<int>(nSide / 2);
    pOut->nThrough = pg_arc::UpAngle(pOut->centre, triangle[0]);
    pOut->nStart = pg_arc::UpAngle(pOut->centre, triangle[1]);
    pOut->nEnd = pg_arc::UpAngle(pOut->centre, triangle[2]);
    return TRUE;
}

// The sweep that holds the through point runs counter-clockwise from *pEnd to *pStart, and the
// drawing calls receive the pair in that order. With start 9000, end 0 and through 4500 the pair
// stays 9000, 0; with through 20000 it is exchanged.
void CPgArcIF::SweepHoldingThrough(const ArcCircle& circle, int* pStart, int* pEnd)
{
    if (IsAngleInSweep(circle.nEnd, circle.nStart, circle.nThrough)) {
        *pStart = circle.nStart;
        *pEnd = circle.nEnd;
    } else {
        *pStart = circle.nEnd;
        *pEnd = circle.nStart;
    }
}

void CPgArcIF::RecomputeBoundRect()
{
    using namespace pg_arc;
    POINT triangle[3];
    POINT p1, p2, p3;
    GetArcPoints(triangle, &p1, &p2, &p3);
    // Straightness is judged in device units, as in drawing, while the circle and the box are
    // worked out in document units.
    POINT device[3];
    GetDevicePoints(device);
    ArcCircle circle;
    if (IsStraight(device) || !CircleThrough(triangle, &circle)) {
        // The segment from start to end; the length stays what it was.
        SetBoundRect(std::min(p2.x, p3.x), std::min(p2.y, p3.y), std::max(p2.x, p3.x), std::max(p2.y, p3.y));
        return;
    }
    // The side of the square is the diameter: it is turned into 1/100 mm, then into millimetres,
    // then halved.
    const double dRadiusMm = LengthToHiMetric(circle.rcSquare.right - circle.rcSquare.left) / 100.0 * 0.5;
    // The end points in whole degrees, ordered so that the sweep from the second to the first
    // holds the through point.
    int nFirst = circle.nStart, nSecond = circle.nEnd;
    int f = nFirst / 100, h = nSecond / 100;
    const int j = circle.nThrough / 100;
    auto exchange = [&] {
        std::swap(nFirst, nSecond);
        std::swap(f, h);
    };
    // Less than half a turn apart: the smaller angle goes first, so the sweep from h to f passes
    // through 0. If the through point lies between them, the exchange picks the short way instead.
    // Ends 10 and 100 with through 50 give f = 100, h = 10.
    if (std::abs(h - f) < 180) {
        if (f > h)
            exchange();
        if (j > f && j < h)
            exchange();
    } else {
        // Half a turn or more apart: the larger angle goes first, so the sweep climbs from h to f
        // without passing 0. Ends 10 and 300 with through 350 are exchanged to f = 10, h = 300,
        // and the sweep passes 0.
        if (f < h)
            exchange();
        if (j < h || j > f)
            exchange();
    }
    // s is the part of the turn that is not drawn. For ends 1000 and 10000 with through 5000 it is
    // 27000, which leaves 9000; at a radius of 10 mm the length is about 15.7 mm.
    const int s = Reduced(static_cast<long long>(nSecond) - nFirst);
    m_dArcLength = dRadiusMm * (kFullTurn - s) * std::numbers::pi / 18000.0;

    // The box starts from the exact end points, because the steps below begin at a truncated
    // degree and stop short of the limit.
    RECT rc = {std::min(p2.x, p3.x), std::min(p2.y, p3.y), std::max(p2.x, p3.x), std::max(p2.y, p3.y)};
    // When the sweep passes 0 the limit is raised by a turn, so h = 300 and f = 10 run from 300 to
    // 370.
    const double dLimit = f < h ? f + 360.0 : static_cast<double>(f);
    const double r = circle.nRadius;
    for (double dAngle = h; dAngle < dLimit; dAngle += kExtentStepDegrees) {
        const double t = Reduced(static_cast<long long>(dAngle * 100.0)) * std::numbers::pi / 18000.0;
        const LONG x = RoundToInt(circle.centre.x + r * std::cos(t));
        // Minus, because the angle counts y upwards and the coordinate grows downwards.
        const LONG y = RoundToInt(circle.centre.y - r * std::sin(t));
        rc = RECT{std::min(rc.left, x), std::min(rc.top, y), std::max(rc.right, x), std::max(rc.bottom, y)};
    }
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
}

int CPgArcIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace pg_arc;
    POINT triangle[3];
    POINT p1, p2, p3;
    GetArcPoints(triangle, &p1, &p2, &p3);
    // The cap keeps a huge unsigned width from turning negative in the cast.
    const int nWidth = static_cast<int>(std::min<DWORD>(m_lineStyle.nWidth, 100000));
    ArcCircle circle;
    // The whole circle answers, not only the arc drawn; without a circle, the segment does.
    const BOOL bHit = CircleThrough(triangle, &circle)
                          ? HitTestArc(circle.centre, pt, circle.nRadius, TRUE, 0, 0, nWidth, kCurveTolerance)
                          : IsPointNearSegment(p2, p3, pt, nWidth, kCurveTolerance);
    return SetHitCode(bHit ? -1 : 0);
}
