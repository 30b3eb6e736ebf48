/*
 * Keeps a coil as four corner points plus the element's rotation, and lets the user create,
 * reshape, turn, draw and store it. Begin calls save the corners, step calls derive new ones from
 * that saved set or from the drag record, and ComputeTerminals then puts the two wire terminals
 * back on the ends. HitTest stores the index of a handle as the hit code, which ReshapeStep reads
 * to choose between moving a corner, a side or an end. Drawing turns the corners upright to get a
 * plain rectangle and hands it to the coil routines together with the angle.
 */
#include "physics/GPSWindingIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "animation/AnimationPath.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/Coils.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/RectHandles.h"
#include "mathkit/ViewHitTest.h"
#include "physics/ApparatusDefaults.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CGPSWindingIF, CGPPhysicsIF)

namespace gp_swinding {

constexpr double kPi = 3.14159265358979323846;
constexpr int kClickLength = 2500;    // 1/100 mm: a click gives a coil 25 mm long
constexpr int kLeastHalfHeight = 300; // 1/100 mm
constexpr int kHalfHeightPart = 20;   // the half height is a twentieth of the length
constexpr int kArchHalfHeightPart = 24;
constexpr BYTE kBackDash = 7;
constexpr int kHandlePixels = 8;
constexpr int kScaleCodes = 8;        // codes from 8 on scale the frame's bounds

// The press of the creation drag, kept once for the class.
POINT g_ptAnchor = {0, 0};

DPOINT ToD(POINT pt)
{
    return DPOINT{static_cast<double>(pt.x), static_cast<double>(pt.y)};
}

POINT ToPoint(DPOINT pt)
{
    return POINT{RoundToInt(pt.x), RoundToInt(pt.y)};
}

// The result is rounded to whole document units, so frames that are built from it at an angle can
// be a unit off square.
POINT Foot(POINT pt, POINT a, POINT b)
{
    DPOINT foot;
    PerpendicularFoot(&foot, ToD(pt), ToD(a), ToD(b));
    return ToPoint(foot);
}

POINT Middle(POINT a, POINT b)
{
    POINT pt;
    MidpointRounded(&pt, a, b);
    return pt;
}

BOOL IsArches(WORD wKind)
{
    return wKind == kWindingArches;
}

} // namespace gp_swinding

// Takes a long long so that a count of any integer width is compared before it is narrowed. A
// count of 0 becomes 1 and 5000 becomes 1000.
int CGPSWindingIF::ClampTurns(long long nTurns)
{
    return static_cast<int>(std::clamp<long long>(nTurns, kWindingLeastTurns, kWindingMostTurns));
}

void CGPSWindingIF::SetTurns(int nTurns)
{
    m_nTurns = ClampTurns(nTurns);
}

// The low byte of the option picks the winding form; without parameters or an option it is the
// plain loops. The back line starts dashed only for the two coil forms, so the kind has to be
// settled before the styles are filled in.
void CGPSWindingIF::InitFromParams(const PgCreateParams* pParams)
{
    m_wKind = pParams != nullptr && pParams->nOption != kPgNoOption ? static_cast<WORD>(pParams->nOption & 0xFF)
                                                                    : static_cast<WORD>(kWindingLoops);
    m_nTurns = 8;
    SetChildCount(kTerminalCount);
    CGPIFBase::InitFromParams(pParams);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_front = defaults.outlineStyle;
    m_back = defaults.outlineStyle;
    m_back.byDashType = m_wKind == kWindingCoil || m_wKind == kWindingCoilSwapped ? gp_swinding::kBackDash : kDashNone;
    SetSelectState(0, TRUE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
}

// The terminals are derived from the corners and have no position of their own here, so code that
// changes the corners must call this afterwards or the wires stay at the old ends. Terminal 0
// belongs to the c0-c3 end and terminal 1 to the c1-c2 end.
void CGPSWindingIF::ComputeTerminals()
{
    using gp_swinding::Middle;
    const POINT* c = m_ptCorners;
    const POINT ends[kTerminalCount] = {gp_swinding::IsArches(m_wKind) ? c[3] : Middle(c[0], c[3]),
                                        gp_swinding::IsArches(m_wKind) ? c[2] : Middle(c[1], c[2])};
    for (int i = 0; i < kTerminalCount; ++i) {
        // A child that is not a point object is passed over and keeps its place.
        if (auto* pPoint = dynamic_cast<CPgPointIFBase*>(GetChildPoint(i)))
            pPoint->SetPos(ends[i].x, ends[i].y);
    }
}

// The order is a contract: 0 to 3 are the corners, 4 to 7 the middles of the sides starting with
// c0-c1. HitTest turns the index into the hit code and ReshapeStep, DragSide and DragEnd count on
// the same numbering.
void CGPSWindingIF::GetHandlePoints(POINT pts[kHandleCount]) const
{
    using gp_swinding::Middle;
    const POINT* c = m_ptCorners;
    const POINT all[kHandleCount] = {c[0], c[1], c[2], c[3], Middle(c[0], c[1]), Middle(c[1], c[2]),
                                     Middle(c[2], c[3]), Middle(c[3], c[0])};
    std::copy(all, all + kHandleCount, pts);
}

RECT* CGPSWindingIF::ComputeExtent(RECT* pOut)
{
    return BoundingRectOfPoints(m_ptCorners, 4, pOut);
}

// Collapses the frame onto the press point. The anchor set here is what OnCreateDrag and
// OnCreateEnd measure from, so this call has to come first.
int CGPSWindingIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    gp_swinding::g_ptAnchor = POINT{x, y};
    for (POINT& pt : m_ptCorners)
        pt = POINT{x, y};
    ComputeTerminals();
    RecomputeBoundRect();
    return 1;
}

void CGPSWindingIF::BuildFrame(POINT a, POINT b, double dUp, double dDown)
{
    // Going through 0.0 makes the subtraction a double one, so far apart coordinates cannot
    // overflow a LONG.
    const double dx = b.x - 0.0 - a.x, dy = b.y - 0.0 - a.y;
    const double L = std::sqrt(dx * dx + dy * dy);
    // Up is the axis turned back by a quarter: (dy, -dx) for a unit axis.
    const double ux = L > 0 ? dx / L : 1.0, uy = L > 0 ? dy / L : 0.0;
    const double nx = uy, ny = -ux;
    auto at = [&](POINT p, double k) { return gp_swinding::ToPoint(DPOINT{p.x + nx * k, p.y + ny * k}); };
    // With a = (0,0), b = (100,0) and 5 both ways, the normal is (0,-1) and the corners become
    // (0,-5), (100,-5), (100,5), (0,5). An axis of no length is treated as pointing right, with
    // rotation 0.
    m_ptCorners[0] = at(a, dUp);
    m_ptCorners[1] = at(b, dUp);
    m_ptCorners[2] = at(b, -dDown);
    m_ptCorners[3] = at(a, -dDown);
    SetRotation(a.x == b.x && a.y == b.y ? 0 : RadiansToCentiDegrees(LineAngle(a, b)));
}

// The anchor and the pointer are the two ends of the axis. The outline is drawn once with the old
// corners and once with the new ones, so BuildFrame must stay between the two calls.
int CGPSWindingIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    using namespace gp_swinding;
    DrawOutlineOnTracker();
    const POINT a = g_ptAnchor, b = {x, y};
    const long long L = static_cast<long long>(PointDistanceInt(a, b));
    // A drag of 10000 units gives a half height of 500, or 416 for arches. The other forms also
    // have a lower limit, so a short drag still leaves them some height.
    long long d = IsArches(m_wKind) ? L / kArchHalfHeightPart : std::max<long long>(L / kHalfHeightPart,
                                                                                     HundredthsMmToDocUnits(kLeastHalfHeight));
    BuildFrame(a, b, static_cast<double>(d), static_cast<double>(d));
    ComputeTerminals();
    DrawOutlineOnTracker();
    RecomputeBoundRect();
    return 1;
}

// Measures the frame left by the last drag. If its width or its height is under the least size,
// the gesture counts as a click and is replaced by a horizontal drag of 25 mm to the right of the
// press.
int CGPSWindingIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    RecomputeBoundRect();
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm);
    if (rc.right - 0LL - rc.left >= nLeast && rc.bottom - 0LL - rc.top >= nLeast)
        OnCreateDrag(x, y, nFlags);
    else
        OnCreateDrag(PgSaturate(gp_swinding::g_ptAnchor.x + 0LL + HundredthsMmToDocUnits(gp_swinding::kClickLength)),
                     gp_swinding::g_ptAnchor.y, nFlags);
    ResetRefPoint();
    return 1;
}

// Must run before a reshape or a scale, since their steps start from these values. Flat bounds
// have no ratio to offer, so 1.0 stands in and the division by zero is avoided.
void CGPSWindingIF::SaveFrame()
{
    SaveCorners();
    BoundingRectOfPoints(m_ptCorners, 4, &m_rcSavedBounds);
    const long long h = m_rcSavedBounds.bottom - 0LL - m_rcSavedBounds.top;
    m_dSavedAspect = h != 0 ? (m_rcSavedBounds.right - 0.0 - m_rcSavedBounds.left) / h : 1.0;
}

void CGPSWindingIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    ScaleCorners(rcOld, rcNew);
    RecomputeBoundRect();
    ResetRefPoint();
    ComputeTerminals();
}

void CGPSWindingIF::MoveStep(PgDragRecord* pRecord)
{
    CGPPhysicsIF::MoveStep(pRecord);
    ComputeTerminals();
}

// The opposite corner stays put, and the two neighbours are the feet of the pointer on the saved
// sides that meet there, which keeps the rectangle at its angle. With corners (0,0), (100,0),
// (100,20), (0,20), dragging corner 0 to (-10,-5) puts corner 1 at (100,-5) and corner 3 at
// (-10,20).
void CGPSWindingIF::DragCorner(int nCorner, POINT pt)
{
    const POINT* s = m_ptSavedCorners;
    const int nOpposite = (nCorner + 2) % 4, nNext = (nCorner + 1) % 4, nPrevious = (nCorner + 3) % 4;
    m_ptCorners[nCorner] = pt;
    m_ptCorners[nOpposite] = s[nOpposite];
    m_ptCorners[nNext] = gp_swinding::Foot(pt, s[nOpposite], s[nNext]);
    m_ptCorners[nPrevious] = gp_swinding::Foot(pt, s[nOpposite], s[nPrevious]);
}

void CGPSWindingIF::DragSide(int nSide, POINT pt)
{
    // Side 4 runs c0-c1, 5 c1-c2, 6 c2-c3, 7 c3-c0; it moves parallel through the point.
    const int i = nSide - 4, j = (i + 1) % 4;
    const POINT* s = m_ptSavedCorners;
    std::copy(s, s + 4, m_ptCorners);
    // Only the part of the drag square to the side counts. For a side on x = 100 and the pointer
    // at (130,7), the foot is (100,7) and both ends shift by (30,0).
    const POINT foot = gp_swinding::Foot(pt, s[i], s[j]);
    const long long dx = pt.x - 0LL - foot.x, dy = pt.y - 0LL - foot.y;
    m_ptCorners[i] = POINT{PgSaturate(s[i].x + dx), PgSaturate(s[i].y + dy)};
    m_ptCorners[j] = POINT{PgSaturate(s[j].x + dx), PgSaturate(s[j].y + dy)};
}

// Swings and stretches the winding about its other end while the saved thickness h is kept. The
// c0-c3 end is passed to BuildFrame first whichever end is dragged, so the corner numbers do not
// swap during the drag. Holding Alt snaps the axis.
void CGPSWindingIF::DragEnd(int nHandle, POINT pt)
{
    using gp_swinding::Middle;
    const POINT* s = m_ptSavedCorners;
    const double h = PointDistanceInt(s[0], s[3]);
    if (gp_swinding::IsArches(m_wKind)) {
        // The ends are the lower corners; the arches stand above the line between them.
        const POINT ptOther = nHandle == 2 ? s[3] : s[2];
        if (IsKeyDown(VK_MENU))
            pt = SnapToAxis(pt, ptOther);
        if (nHandle == 2)
            BuildFrame(ptOther, pt, h, 0);
        else
            BuildFrame(pt, ptOther, h, 0);
        return;
    }
    const POINT ptOther = nHandle == 5 ? Middle(s[0], s[3]) : Middle(s[1], s[2]);
    if (IsKeyDown(VK_MENU))
        pt = SnapToAxis(pt, ptOther);
    if (nHandle == 5)
        BuildFrame(ptOther, pt, h / 2, h / 2);
    else
        BuildFrame(pt, ptOther, h / 2, h / 2);
}

void CGPSWindingIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nCode = GetHitCode();
    const POINT pt = pRecord->ptCurrent;
    const BOOL bArches = gp_swinding::IsArches(m_wKind);
    if (nCode >= gp_swinding::kScaleCodes) {
        RECT rc = m_rcSavedBounds;
        // Large codes carry the handle plus one above bit 20: 3 << 20 gives handle 2. The
        // rectangle starts from the saved bounds and takes the total drag, so steps do not add up.
        const int nHandle = nCode >= (1 << 20) ? (nCode >> 20) - 1 : nCode;
        ResizeRectByHandleWithRatio(&rc, nHandle, pRecord->szTotal.cx, pRecord->szTotal.cy, m_dSavedAspect);
        // For arches, codes 0 and 1 are corners, 2 and 3 the ends, and 4 to 7 sides. For the other
        // forms 0 to 3 are corners, 4 and 6 sides, and 5 and 7 the ends, because their terminals
        // sit at those side middles.
        ScaleCorners(m_rcSavedBounds, rc);
    } else if (nCode <= 1 || (!bArches && nCode <= 3)) {
        DragCorner(nCode, pt);
    } else if (nCode == 4 || nCode == 6 || (bArches && nCode >= 4)) {
        DragSide(nCode, pt);
    } else if (nCode >= 0) {
        DragEnd(nCode, pt);
    }
    ComputeTerminals();
    RecomputeBoundRect();
}

void CGPSWindingIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    ResetRefPoint();
    ComputeTerminals();
}

void CGPSWindingIF::RotateStep(PgDragRecord* pRecord)
{
    RotateCornersByDrag(pRecord);
    ComputeTerminals();
}

void CGPSWindingIF::EndRotate(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
    ComputeTerminals();
}

// Handles are tried before the body, since half of each handle lies over the frame. The quick
// rejection widens the bounds by a full handle side so that it cannot cut off a handle on the
// edge.
int CGPSWindingIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    const long long nSide = PgDeviceLengthToDoc(gp_swinding::kHandlePixels, kAxisX);
    RECT rc;
    GetBoundRect(&rc);
    if (pt.x < rc.left - nSide || pt.x > rc.right + nSide || pt.y < rc.top - nSide || pt.y > rc.bottom + nSide)
        return 0;
    POINT handles[kHandleCount];
    GetHandlePoints(handles);
    const long long nHalf = nSide / 2;
    for (int i = 0; i < kHandleCount; ++i) {
        if (std::llabs(pt.x - 0LL - handles[i].x) <= nHalf && std::llabs(pt.y - 0LL - handles[i].y) <= nHalf) {
            SetHitCode(i);
            return kGPHitHandle;
        }
    }
    return PtInPolygon(pt, m_ptCorners, 4) ? kGPHitBody : 0;
}

void CGPSWindingIF::DrawWinding(CDC* pDC, BOOL bPlain)
{
    POINT ptMiddle;
    MidpointRounded(&ptMiddle, m_ptCorners[0], m_ptCorners[2]);
    POINT upright[4];
    // Undoing the rotation about the centre makes the corners an upright rectangle again, which
    // survives the conversion to device units as a RECT; the angle is then passed on separately.
    RotatePointsInt(ptMiddle, m_ptCorners, -CentiDegreesToRadians(GetRotation()), upright, 4);
    RECT rc;
    BoundingRectOfPoints(upright, 4, &rc);
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    const POINT ptCentre = {static_cast<LONG>((rc.left + 0LL + rc.right) / 2),
                            static_cast<LONG>((rc.top + 0LL + rc.bottom) / 2)};
    const double a = CentiDegreesToRadians(GetRotation());
    const int n = ClampTurns(m_nTurns);
    const LineAttr* pFront = bPlain ? nullptr : &m_front;
    const LineAttr* pBack = bPlain ? nullptr : &m_back;
    switch (m_wKind) {
    case kWindingLoops:
    case kWindingLoopsMirrored:
    case kWindingLoopsHalf:
    case kWindingLoopsMirroredHalf:
        DrawWindingLoops(pDC, &rc, a, ptCentre, n, pFront, pBack,
                         m_wKind == kWindingLoopsHalf || m_wKind == kWindingLoopsMirroredHalf,
                         m_wKind == kWindingLoopsMirrored || m_wKind == kWindingLoopsMirroredHalf);
        break;
    case kWindingCoil:
        DrawWindingCoil(pDC, &rc, a, ptCentre, n, pFront, pBack);
        break;
    case kWindingCoilSwapped:
        // Same coil with the two styles exchanged. In plain drawing both are null, so the fallback
        // also yields null.
        DrawWindingCoil(pDC, &rc, a, ptCentre, n, pBack != nullptr ? pBack : pFront, pFront);
        break;
    case kWindingArches:
        // The extra 18000 is half a turn in hundredths of a degree.
        DrawWindingSimple(pDC, &rc, CentiDegreesToRadians(GetRotation() + 18000), ptCentre, n, &m_front, bPlain);
        break;
    default:
        break;
    }
}

void CGPSWindingIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    DrawWinding(pDC, FALSE);
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPSWindingIF::DrawDragOutline(CDC* pDC)
{
    if (pDC != nullptr)
        DrawWinding(pDC, TRUE);
}

void CGPSWindingIF::DrawControlPoints(CDC* pDC)
{
    const int nSide = PgDeviceLengthToDoc(gp_swinding::kHandlePixels, kAxisX);
    POINT handles[kHandleCount];
    GetHandlePoints(handles);
    RECT rects[kHandleCount];
    // The far edge is the near edge plus the whole side, not the centre plus half, so an odd side
    // keeps its length: 7 gives 3 before the centre and 4 after.
    for (int i = 0; i < kHandleCount; ++i)
        rects[i] = RECT{PgSaturate(handles[i].x - nSide / 2LL), PgSaturate(handles[i].y - nSide / 2LL),
                        PgSaturate(handles[i].x - nSide / 2LL + nSide), PgSaturate(handles[i].y - nSide / 2LL + nSide)};
    PgDocToDeviceRects(rects, kHandleCount, GetBoardViewContext());
    for (const RECT& rc : rects)
        pDC->Rectangle(&rc);
}

// ---- Records

void CGPSWindingIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // The kind goes out low byte first, so kind 16 is stored as 16, 0. With the turns it fills the
    // six bytes declared as the leading block size, and ReadLeadingBlock takes them in this order.
    const BYTE kind[2] = {static_cast<BYTE>(m_wKind & 0xFF), static_cast<BYTE>(m_wKind >> 8)};
    pFile->Write(kind, sizeof(kind));
    pFile->WriteLong(m_nTurns);
}

void CGPSWindingIF::ReadLeadingBlock(CEasyFile* pFile)
{
    BYTE kind[2] = {};
    (void)pFile->Read(kind, sizeof(kind));
    m_wKind = static_cast<WORD>(kind[0] | (kind[1] << 8));
    // A damaged count would hold every drawing; the sheet keeps the same range.
    m_nTurns = ClampTurns(pFile->ReadLong());
}

void CGPSWindingIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_front, nullptr, nullptr}, {&m_back, nullptr, nullptr}};
}

// Terminals are placed by index, so a record with another number of child points is refused before
// they are touched. The corners must already have been read.
void CGPSWindingIF::OnOwnDataRead()
{
    if (GetChildCount() != kTerminalCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ComputeTerminals();
    RecomputeBoundRect();
}
