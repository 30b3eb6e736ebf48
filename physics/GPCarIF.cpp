/*
 * Draws, edits and stores a cart whose wheels are never kept as points: GetWheels derives them
 * from the corners, rotation, radius and inset whenever they are needed. HitTest calls it in
 * document units and the drawing methods in pixels, so corners and radius must always be passed in
 * the same units. Scaling, reshaping and rotating begin by saving the corners, and ReshapeStep
 * measures the wheel radius from that saved copy.
 */
#include "physics/GPCarIF.h"

#include <cmath>

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPCarIF, CGPPhysicsIF)

namespace gp_car {

constexpr int kDefaultWidth = 1200;   // 1/100 mm
constexpr int kDefaultHeight = 600;   // 1/100 mm
constexpr int kSecondWheelHandle = 0x2100;
constexpr int kSideTolerance = 34;
constexpr int kWheelTolerance = 43;
constexpr int kHandleHalf = 4;        // pixels
constexpr double kHubRatio = 0.6;
constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kWheelLineWidth = 20;
constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsPolish = 1325;
constexpr UINT kIdsWheel = 1360;
constexpr UINT kIdsBody = 1382;

RECT CircleRect(POINT c, int r)
{
    return RECT{PgSaturate(c.x - 0LL - r), PgSaturate(c.y - 0LL - r), PgSaturate(c.x + 0LL + r), PgSaturate(c.y + 0LL + r)};
}

} // namespace gp_car

void CGPCarIF::InitFromParams(const PgCreateParams* pParams)
{
    SetChildCount(0);
    CGPIFBase::InitFromParams(pParams);
    // One millimetre in document units, in place of the default in the class. The inset is a
    // percentage of the body's width.
    m_nWheelRadius = HundredthsMmToDocUnits(100);
    m_nWheelInset = 20;
    m_byFlags = 0;
    SetSelectState(2, FALSE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    SetEditMode1(TRUE);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_outline = defaults.outlineStyle;
    // The wheel line is reset and set here to solid black, whatever the apparatus defaults say;
    // the outline and the 3-D line do follow them.
    m_wheelLine = LineAttr();
    m_wheelLine.byDashType = kDashSolid;
    m_wheelLine.nWidth = gp_car::kWheelLineWidth;
    m_wheelLine.crColor = 0;
    m_polishStyle = defaults.polishStyle;
    m_bodyFill = defaults.backgroundFill;
    m_wheelFill = SFillStyle{kFillSolid, RGB(255, 255, 255), 0, -1};
}

// Lays the wheels out on the upright body, then turns them about corner 0. For a body 1200 by 600
// at the origin, with radius 100 and inset 20, t is 240: the centres are (240, 700) and (960,
// 700), and the handles (240, 800) and (960, 800). Each wheel thus touches the bottom edge from
// below.
void CGPCarIF::GetWheels(const POINT corners[4], int nRadius, POINT centres[2], POINT handles[2]) const
{
    POINT u[4];
    GetUprightCorners(corners, GetRotation(), u);
    const long long w = u[1].x - 0LL - u[0].x;
    const long long h = u[3].y - 0LL - u[0].y;
    // The inset is a stored percentage: a damaged one puts the wheels anywhere, held within range.
    const long long t = SaturatedTrunc(static_cast<double>(w) * m_nWheelInset / 100.0);
    const LONG y = PgSaturate(u[0].y + h + nRadius);
    const POINT c[2] = {{PgSaturate(u[0].x + t), y}, {PgSaturate(u[0].x + w - t), y}};
    const POINT b[2] = {{c[0].x, PgSaturate(c[0].y + 0LL + nRadius)}, {c[1].x, PgSaturate(c[1].y + 0LL + nRadius)}};
    // The rotation is in hundredths of a degree, so 9000 becomes a quarter turn.
    const double a = ReducedAngle(GetRotation()) * gp_car::kPi / 18000.0;
    RotatePointsInt(corners[0], c, a, centres, 2);
    RotatePointsInt(corners[0], b, a, handles, 2);
}

RECT* CGPCarIF::ComputeExtent(RECT* pOut)
{
    POINT u[4];
    GetUprightCorners(m_ptCorners, GetRotation(), u);
    // The bottom corners drop by a wheel's diameter while the body is upright, and only then turn,
    // so the added strip stays on the wheels' side at any angle. A body 600 high with wheels of
    // radius 100 is measured as 800 high.
    u[2].y = PgSaturate(u[2].y + 2LL * m_nWheelRadius);
    u[3].y = PgSaturate(u[3].y + 2LL * m_nWheelRadius);
    POINT turned[4];
    RotatePointsInt(m_ptCorners[0], u, ReducedAngle(GetRotation()) * gp_car::kPi / 18000.0, turned, 4);
    return BoundingRectOfPoints(turned, 4, pOut);
}

int CGPCarIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    DrawOutlineOnTracker();
    // Corner 0 stays where the drag began. Corner 1 keeps its y and corner 3 its x, so the body
    // remains a rectangle.
    m_ptCorners[1].x = x;
    m_ptCorners[2] = POINT{x, y};
    m_ptCorners[3].y = y;
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

int CGPCarIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    EndCreationDrag(m_ptCorners[0], gp_car::kDefaultWidth, gp_car::kDefaultHeight, POINT{x, y});
    return 1;
}

int CGPCarIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_car;
    // The wheel line's page comes before the fills, unlike its place in the record.
    return RunAttribSheetWithRotation({{&m_outline, nullptr}, {&m_polishStyle, nullptr}, {&m_wheelLine, nullptr},
                                       {nullptr, &m_bodyFill}, {nullptr, &m_wheelFill}},
                                      {kIdsOutline, kIdsPolish, kIdsWheel, kIdsBody, kIdsWheel});
}

void CGPCarIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nCode = GetHitCode();
    if (nCode == kGPCarWheelHandle || nCode == gp_car::kSecondWheelHandle) {
        // The handle sits a full diameter below the bottom edge, so half the pointer's distance
        // from the line through saved corners 2 and 3 is the radius: 200 away gives 100. Movement
        // along the edge changes nothing, and the distance has no sign, so a pointer above the
        // line also gives a positive radius.
        DPOINT foot;
        const DPOINT p{static_cast<double>(pRecord->ptCurrent.x), static_cast<double>(pRecord->ptCurrent.y)};
        PerpendicularFoot(&foot, p, DPOINT{static_cast<double>(m_ptSavedCorners[2].x), static_cast<double>(m_ptSavedCorners[2].y)},
                          DPOINT{static_cast<double>(m_ptSavedCorners[3].x), static_cast<double>(m_ptSavedCorners[3].y)});
        const POINT ptFoot = {static_cast<LONG>(foot.x + 0.5), static_cast<LONG>(foot.y + 0.5)};
        m_nWheelRadius = static_cast<int>(PointDistance(pRecord->ptCurrent, ptFoot) * 0.5);
    } else {
        MoveCornerByHandle(pRecord);
    }
    RecomputeBoundRect();
}

int CGPCarIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace gp_car;
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    if (!IsNearBoundRect(pt))
        return 0;
    if (const int nHandle = HitTestCornerHandles(pt))
        return nHandle;
    POINT q[4];
    GetBodyCorners(m_ptCorners, GetRotation(), q);
    // Only the neighbourhood of the sides counts, so a point deep inside the body is not a hit
    // here. The modulo joins the last corner to the first.
    for (int i = 0; i < 4; ++i) {
        if (IsPointNearSegment(q[i], q[(i + 1) % 4], pt, 0, kSideTolerance))
            return kGPHitBody;
    }
    POINT centres[2], handles[2];
    GetWheels(m_ptCorners, m_nWheelRadius, centres, handles);
    // Both wheels report the same code, because they share one radius.
    for (const POINT& handle : handles) {
        if (IsPointNearPoint(handle, pt, 0, kGPHandleTolerance)) {
            SetHitCode(kGPCarWheelHandle);
            return kGPHitHandle;
        }
    }
    for (const POINT& centre : centres) {
        if (HitTestArc(centre, pt, m_nWheelRadius, TRUE, 0, 0, 0, kWheelTolerance))
            return kGPHitBody;
    }
    return 0;
}

void CGPCarIF::GetPixelCorners(POINT corners[4], int* pRadius) const
{
    // Works on a copy, so the stored corners stay in document units.
    std::copy(m_ptCorners, m_ptCorners + 4, corners);
    PgDocToDevice(corners, 4, GetBoardViewContext());
    *pRadius = PgDocLengthToDevice(m_nWheelRadius, kAxisX);
}

void CGPCarIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace gp_car;
    if (pDC == nullptr)
        return;
    POINT corners[4], q[4], centres[2], handles[2];
    int r = 0;
    GetPixelCorners(corners, &r);
    GetBodyCorners(corners, GetRotation(), q);
    GetWheels(corners, r, centres, handles);
    m_bodyRegion.FillPolygon(pDC, q, 4, &m_bodyFill);
    {
        // The braces end the life of the StyledDC before the wheels are drawn on the same DC.
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_outline, ViewScale::ByView);
        // The close flag on the last point adds the fourth side and joins it to the first.
        const BYTE types[4] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
        styled.PolyDraw(q, types, 4);
    }
    // Both wheels are filled before either rim is stroked, so the second fill cannot cover the
    // first rim if the wheels overlap. Coming after the body, they lie on top of it.
    for (int i = 0; i < 2; ++i)
        m_wheelRegions[i].FillEllipse(pDC, CircleRect(centres[i], r), &m_wheelFill);
    for (const POINT& c : centres) {
        const RECT rc = CircleRect(c, r);
        StrokeEllipse(pDC, rc, &m_wheelLine);
        // One bit is tested, so other bits in the flags do not matter. A wheel of radius 100 gets
        // a hub of radius 60.
        if ((m_byFlags & kGPCarHubs) != 0)
            StrokeEllipse(pDC, CircleRect(c, static_cast<int>(kHubRatio * r)), &m_polishStyle);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPCarIF::DrawDragOutline(CDC* pDC)
{
    POINT corners[4], q[4], centres[2], handles[2];
    int r = 0;
    GetPixelCorners(corners, &r);
    GetBodyCorners(corners, GetRotation(), q);
    GetWheels(corners, r, centres, handles);
    for (int i = 0; i < 4; ++i) {
        pDC->MoveTo(q[i]);
        pDC->LineTo(q[(i + 1) % 4]);
    }
    for (const POINT& c : centres) {
        const RECT rc = gp_car::CircleRect(c, r);
        // Equal start and end points give a full circle.
        pDC->Arc(&rc, POINT{0, 0}, POINT{0, 0});
    }
}

void CGPCarIF::DrawControlPoints(CDC* pDC)
{
    using namespace gp_car;
    // This call takes the corners in document units, while the wheel handles below are worked out
    // in pixels.
    DrawFrameHandles(pDC, m_ptCorners, nullptr);
    POINT corners[4], centres[2], handles[2];
    int r = 0;
    GetPixelCorners(corners, &r);
    GetWheels(corners, r, centres, handles);
    for (const POINT& pt : handles)
        pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}

// ---- Records

void CGPCarIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // Four bytes, four corner points and two longs make up the 44 of kLeadingBlockSize;
    // ReadLeadingBlock relies on this order.
    const BYTE head[4] = {m_byFlags, 0, 0, 0};
    pFile->Write(head, sizeof(head));
    WriteCorners(pFile, m_ptCorners);
    pFile->WriteLong(m_nWheelRadius);
    pFile->WriteLong(m_nWheelInset);
}

void CGPCarIF::ReadLeadingBlock(CEasyFile* pFile)
{
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_byFlags = head[0];
    ReadCorners(pFile, m_ptCorners);
    m_nWheelRadius = pFile->ReadLong();
    m_nWheelInset = pFile->ReadLong();
}

BOOL CGPCarIF::IsOwnDataInReach()
{
    // The radius adds to the extent, so it is checked as a coordinate too. The inset is not
    // checked here; GetWheels holds its result within range instead.
    return CGPPhysicsIF::IsOwnDataInReach() && IsCoordinateInReach(m_nWheelRadius);
}

// This is the order of the record, with the body fill ahead of the wheel line. ShowProperties
// lists its pages separately, so a new attribute needs an entry in both.
void CGPCarIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr}, {&m_polishStyle, nullptr}, {nullptr, &m_bodyFill}, {&m_wheelLine, nullptr},
                 {nullptr, &m_wheelFill}};
}
