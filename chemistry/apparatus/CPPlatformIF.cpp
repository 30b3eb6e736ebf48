/*
 * Keeps, draws, hit-tests and edits a stand whose geometry is a base rectangle in document units,
 * a rod height measured up from the base's top edge, a rod half-width and the rod's place as a
 * fraction of the base width. Creation, scaling, moving and reshaping change these fields and
 * recompute the bounding rectangle, and the end of each also renews the hit region. Drawing first
 * converts the fields to a DeviceGeometry and works in pixels from there. HitTest stores the hit
 * code that ReshapeStep switches on, and BeginScale and BeginReshape save the values their steps
 * read.
 */
#include "chemistry/apparatus/CPPlatformIF.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "chemistry/apparatus/CPFramedIF.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPPlatformIF, CGPIFBase)

namespace cp_platform {

constexpr int kDefaultRodHeight = 6000;   // 1/100 mm
// Half the thickness, measured from the axis to one side, so the default rod is 1 mm wide.
constexpr int kDefaultRodHalfWidth = 50;
constexpr double kDefaultRodPosition = 0.2;
// These two limits keep a dragged rod's axis strictly between the ends of the base.
constexpr double kLeastRodPosition = 0.001;
constexpr double kMostRodPosition = 0.999;
constexpr double kRodShareOfCreation = 0.932;
constexpr int kLeastCreationSize = 200;
constexpr int kClickWidth = 4000;
constexpr int kClickHeight = 5000;
constexpr int kHandleTolerance = 51;
constexpr int kRodTolerance = 34;
constexpr int kHandleHalf = 4;
constexpr double kRodHandleHeight = 0.7;
constexpr double kCollarShare = 0.01;
constexpr int kOutlinePoints = 13;
constexpr COLORREF kWhite = 0xFFFFFF;
// Each polygon has its own slot in the region cache, so filling the collar does not displace the
// rod's region.
constexpr size_t kRodSlot = 0;
constexpr size_t kCollarSlot = 1;

// The plate with its chamfered upper corners, bevel at 0.2 and the recess between the feet.
constexpr double kBaseOutline[kOutlinePoints][2] = {
    {0, 1},     {0, 0.2},   {0.032, 0.2}, {0.054, 0},    {0.944, 0}, {0.966, 0.2}, {1, 0.2},
    {1, 1},     {0.806, 1}, {0.789, 0.682}, {0.22, 0.682}, {0.2, 1}, {0, 1}};
constexpr double kBevelFrom = 0.032;
constexpr double kBevelTo = 0.966;
constexpr double kBevelHeight = 0.2;

// Rounded by adding 0.5 and cutting toward zero.
LONG RoundUp(double v)
{
    // For positive values this is rounding to the nearest: 3.4 gives 3 and 3.5 gives 4.
    return TruncToInt(v + 0.5);
}

// The sum is formed in 64 bits before it is brought back to a LONG. Callers that subtract a height
// widen it before negating, so even the smallest int can be negated.
LONG AddSaturated(LONG a, long long b)
{
    return PgSaturate(static_cast<long long>(a) + b);
}

// A ratio stored in a damaged record stays a number within reach of the base.
double HeldRodPosition(double d)
{
    // This test has to come first: comparisons with NaN are false, so the limits below would let a
    // NaN through.
    if (!std::isfinite(d))
        return kDefaultRodPosition;
    // These limits are wider than those of a drag: 2.7 becomes 2.0, while 1.5 is kept although it
    // lies beyond the base.
    return d < -1.0 ? -1.0 : (d > 2.0 ? 2.0 : d);
}

LONG HeldLength(LONG n)
{
    return PgClampCoordinate(n);
}

} // namespace cp_platform

// ---- Geometry

POINT CCPPlatformIF::GetRodTop() const
{
    // The width is taken in double because the difference of two LONGs could overflow. With the
    // base from 100 to 1100 and a position of 0.2 the axis is at 300.
    const LONG rx = m_rcBase.left + TruncToInt((static_cast<double>(m_rcBase.right) - m_rcBase.left) * m_dRodPosition);
    // Y grows downward, so the top of the rod is the base's top edge minus the height.
    return POINT{rx, cp_platform::AddSaturated(m_rcBase.top, -static_cast<long long>(m_nRodHeight))};
}

POINT CCPPlatformIF::GetRodFoot() const
{
    // Sharing the x of the top keeps the axis exactly vertical.
    return POINT{GetRodTop().x, m_rcBase.top};
}

RECT* CCPPlatformIF::ComputeExtent(RECT* pOut)
{
    // Two opposite corners are enough: the level of the rod's top with the base's left side, and
    // the base's lower right corner. The rod's thickness does not enter.
    const POINT corners[2] = {{m_rcBase.left, cp_platform::AddSaturated(m_rcBase.top, -static_cast<long long>(m_nRodHeight))},
                              {m_rcBase.right, m_rcBase.bottom}};
    return BoundingRectOfPoints(corners, 2, pOut);
}

CCPPlatformIF::DeviceGeometry CCPPlatformIF::GetDeviceGeometry() const
{
    DeviceGeometry g;
    RECT rc = m_rcBase;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    // The corners are sorted so that width and height are not negative even if a reshape has
    // dragged one side of the base past the other.
    g.rcBase = RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                    std::max(rc.top, rc.bottom)};
    g.nWidth = g.rcBase.right - g.rcBase.left;
    g.nHeight = g.rcBase.bottom - g.rcBase.top;
    // Height and half-width are converted along their own axes, Y and X.
    g.nRodHeight = PgDocLengthToDevice(m_nRodHeight, kAxisY);
    g.nRodHalfWidth = PgDocLengthToDevice(m_nRodHalfWidth, kAxisX);
    // The axis stays a double, so the rod and collar edges are cut to whole pixels only after
    // their half-widths have been added.
    g.dAxis = g.rcBase.left + m_dRodPosition * g.nWidth;
    return g;
}

void CCPPlatformIF::EmitBaseOutline(const DeviceGeometry& g, POINT points[13], BYTE types[13]) const
{
    using namespace cp_platform;
    // Scales the unit outline to the base. For a plate at the origin, 1000 wide and 100 high, the
    // third point (0.032, 0.2) lands at (32, 20).
    for (int i = 0; i < kOutlinePoints; ++i) {
        points[i] = POINT{g.rcBase.left + TruncToInt(kBaseOutline[i][0] * g.nWidth),
                          g.rcBase.top + TruncToInt(kBaseOutline[i][1] * g.nHeight)};
        // In PolyDraw's point types 6 is PT_MOVETO and 2 is PT_LINETO: one start, then lines. The
        // last table row repeats the first, which closes the figure without a close flag.
        types[i] = i == 0 ? 6 : 2;
    }
}

void CCPPlatformIF::DrawHitPath(CDC* pDC)
{
    // Only the base plate is traced; HitTest finds the rod by its distance from the axis instead.
    POINT points[cp_platform::kOutlinePoints];
    BYTE types[cp_platform::kOutlinePoints];
    EmitBaseOutline(GetDeviceGeometry(), points, types);
    (void)PolyDrawCompat(pDC, points, types, cp_platform::kOutlinePoints);
}

// ---- Creation and defaults

void CCPPlatformIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace cp_platform;
    // The default height lasts only until a creation drag, since OnCreateStart sets it to 0 and
    // OnCreateDrag derives it from the mouse. Half-width and position are kept through creation.
    m_nRodHeight = HundredthsMmToDocUnits(kDefaultRodHeight);
    m_nRodHalfWidth = HundredthsMmToDocUnits(kDefaultRodHalfWidth);
    m_dRodPosition = kDefaultRodPosition;
    CGPIFBase::InitFromParams(pParams);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_byApparatusFlags = defaults.bDrawPolish != 0 ? kCPFlagPolish : 0;
    m_arrPadFlags = {0, 0, 0};
    m_arrPadRect = {0, 0, 0, 0};
    m_outlineStyle = defaults.outlineStyle;
    m_baseFill = defaults.backgroundFill;
    // The rod's fill is not taken from the defaults: a new stand has a rod with no fill.
    m_rodFill = SFillStyle(kFillNone, kWhite, 0, -1);
}

int CCPPlatformIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    m_rcBase = RECT{x, y, x, y};
    // The press point is kept in slot 0 of the saved frame, where OnCreateDrag reads it.
    // BeginScale and BeginReshape later reuse the same slot for a corner.
    m_savedFrame[0] = POINT{x, y};
    m_nRodHeight = 0;
    RecomputeBoundRect();
    return 1;
}

// The rod takes 93.2 % of the dragged height, the base the rest below it.
int CCPPlatformIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    using namespace cp_platform;
    CDC* pTracking = PgTrackingDC();
    // The outline is drawn once with the old geometry and once more with the new, so this call
    // must come before any field changes.
    DrawDragOutline(pTracking);
    const POINT ptPress = m_savedFrame[0];
    // Sorting press point and mouse lets the user drag in any direction.
    const LONG left = std::min<LONG>(ptPress.x, x);
    const LONG right = std::max<LONG>(ptPress.x, x);
    const LONG top = std::min<LONG>(ptPress.y, y);
    const LONG bottom = std::max<LONG>(ptPress.y, y);
    // For a drag from y 0 to 1000 the rod gets 932 and the base runs from 932 to 1000, so the
    // rod's top meets the upper edge of the drag.
    m_nRodHeight = std::abs(TruncToInt((static_cast<double>(bottom) - top) * kRodShareOfCreation));
    m_rcBase = RECT{left, AddSaturated(top, m_nRodHeight), right, bottom};
    RecomputeBoundRect();
    DrawDragOutline(pTracking);
    return 1;
}

int CCPPlatformIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    using namespace cp_platform;
    const int nLeast = HundredthsMmToDocUnits(kLeastCreationSize);
    // A drag under 2 mm in either direction counts as a click. OnCreateDrag is then given a point
    // 40 mm right of and 50 mm below the stand's present upper left corner, so a plain click makes
    // a rod of about 46.6 mm over a base of about 3.4 mm.
    const RECT& rc = BoundRect();
    if (rc.right - rc.left >= nLeast && rc.bottom - rc.top >= nLeast)
        OnCreateDrag(x, y, nFlags);
    else
        OnCreateDrag(AddSaturated(m_rcBase.left, HundredthsMmToDocUnits(kClickWidth)),
                     AddSaturated(AddSaturated(m_rcBase.top, -static_cast<long long>(m_nRodHeight)),
                                  HundredthsMmToDocUnits(kClickHeight)),
                     nFlags);
    // The region follows the base outline, so it is renewed only once OnCreateDrag has set the
    // final size.
    UpdateHitRegionFromOutline(nullptr);
    // Where the board's recompute puts it, so a stand reads back as it was left.
    ResetRefPoint();
    return 1;
}

// ---- Attachment

CPgBase* CCPPlatformIF::FindAttachTarget(int nMode, POINT pt, GPAttachRecord* pRecord)
{
    // The base class's own targets take precedence; the rod is tried only if there is none and the
    // mode asks for a rod.
    if (CPgBase* pPoint = CGPIFBase::FindAttachTarget(nMode, pt, pRecord))
        return pPoint;
    if (nMode != kGPAttachRod)
        return nullptr;
    const POINT ptTop = GetRodTop();
    const POINT ptFoot = GetRodFoot();
    // The full rod thickness is passed as the width of the segment, hence twice the half-width.
    if (!IsPointNearSegment(ptTop, ptFoot, pt, 2 * m_nRodHalfWidth, cp_platform::kRodTolerance))
        return nullptr;
    const DPOINT top = {static_cast<double>(ptTop.x), static_cast<double>(ptTop.y)};
    const DPOINT foot = {static_cast<double>(ptFoot.x), static_cast<double>(ptFoot.y)};
    DPOINT on;
    PointOnLineAtCoordinate(&on, top, foot, DPOINT{static_cast<double>(pt.x), static_cast<double>(pt.y)});
    // The point is moved onto the axis and rounded before it is stored, and the fraction below is
    // measured from the rounded point, so both agree.
    const POINT ptOn = {cp_platform::RoundUp(on.x), cp_platform::RoundUp(on.y)};
    if (pRecord != nullptr) {
        (*pRecord)[kGPAttachKindWord] = kGPAttachRod;
        (*pRecord)[kGPAttachXWord] = ptOn.x;
        (*pRecord)[kGPAttachYWord] = ptOn.y;
        const DPOINT onRounded = {static_cast<double>(ptOn.x), static_cast<double>(ptOn.y)};
        // The fraction runs from 0 at the top to 1 at the foot: 250 below the top of a rod 1000
        // high is stored as 0.25. GetAttachDirection must interpolate in the same direction.
        SetAttachPosition(*pRecord, PointDistance(top, onRounded) / PointDistance(top, foot));
    }
    return GetHandle();
}

// The fitting stays at its fraction of the rod, wherever the rod has gone.
void CCPPlatformIF::GetAttachDirection(GPAttachRecord* pRecord) const
{
    // Records of another kind are left untouched.
    if ((*pRecord)[kGPAttachKindWord] != kGPAttachRod)
        return;
    // Reverses the measure taken in FindAttachTarget: a stored 0.25 on a rod now 2000 high gives
    // the point 500 below its top.
    const POINT ptTop = GetRodTop();
    const POINT ptFoot = GetRodFoot();
    DPOINT on;
    InterpolatePoint(&on, DPOINT{static_cast<double>(ptTop.x), static_cast<double>(ptTop.y)},
                     DPOINT{static_cast<double>(ptFoot.x), static_cast<double>(ptFoot.y)}, GetAttachPosition(*pRecord));
    (*pRecord)[kGPAttachXWord] = cp_platform::RoundUp(on.x);
    (*pRecord)[kGPAttachYWord] = cp_platform::RoundUp(on.y);
}

// ---- Tracks

void CCPPlatformIF::BeginScale()
{
    // Slots 0 and 2 hold the base's upper left and lower right corners. Each scale step starts
    // from these saved values, not from the last result, so rounding does not build up over a
    // track.
    m_savedFrame[0] = POINT{m_rcBase.left, m_rcBase.top};
    m_savedFrame[2] = POINT{m_rcBase.right, m_rcBase.bottom};
    m_nSavedRodHeight = m_nRodHeight;
}

// One factor from the widths for both axes, so the stand keeps its proportions.
void CCPPlatformIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    // Widened first, so that the difference of two extreme coordinates cannot overflow. A source
    // without width gives no factor and leaves the stand as it is.
    const long long nOldWidth = static_cast<long long>(rcSource.right) - rcSource.left;
    if (nOldWidth == 0)
        return;
    const double s = static_cast<double>(static_cast<long long>(rcTarget.right) - rcTarget.left) / nOldWidth;
    // Takes an offset from the source corner, scales it and adds it to the target corner. With the
    // source 100 wide, the target 150 and both at left 0, s is 1.5 and a base edge at 80 moves to
    // 120.
    const auto Scaled = [s](LONG nOrigin, long long nOffset) {
        return PgSaturate(static_cast<long long>(nOrigin) + RoundToInt(s * static_cast<double>(nOffset)));
    };
    m_rcBase.left = Scaled(rcTarget.left, static_cast<long long>(m_savedFrame[0].x) - rcSource.left);
    m_rcBase.top = Scaled(rcTarget.top, static_cast<long long>(m_savedFrame[0].y) - rcSource.top);
    m_rcBase.right = Scaled(rcTarget.left, static_cast<long long>(m_savedFrame[2].x) - rcSource.left);
    m_rcBase.bottom = Scaled(rcTarget.top, static_cast<long long>(m_savedFrame[2].y) - rcSource.top);
    // The rod height uses the same factor, again from the saved value: 400 becomes 600 at s = 1.5.
    m_nRodHeight = cp_platform::HeldLength(TruncToInt(s * m_nSavedRodHeight));
    RecomputeBoundRect();
}

void CCPPlatformIF::EndScale()
{
    UpdateHitRegionFromOutline(nullptr);
    ResetRefPoint();
}

void CCPPlatformIF::MoveStep(PgDragRecord* pRecord)
{
    using namespace cp_platform;
    // The step is the change since the last call and is added to the current place. The rod needs
    // no change of its own, as its height and position are relative to the base.
    m_rcBase = RECT{AddSaturated(m_rcBase.left, pRecord->szStep.cx), AddSaturated(m_rcBase.top, pRecord->szStep.cy),
                    AddSaturated(m_rcBase.right, pRecord->szStep.cx), AddSaturated(m_rcBase.bottom, pRecord->szStep.cy)};
    // The reference point moves along step by step, so EndMove does not reset it as the ends of
    // scale and reshape do.
    m_ptRef = POINT{AddSaturated(m_ptRef.x, pRecord->szStep.cx), AddSaturated(m_ptRef.y, pRecord->szStep.cy)};
    RecomputeBoundRect();
}

void CCPPlatformIF::EndMove(PgDragRecord* /*pRecord*/)
{
    UpdateHitRegionFromOutline(nullptr);
}

void CCPPlatformIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    const LONG nTop = cp_platform::AddSaturated(m_rcBase.top, -static_cast<long long>(m_nRodHeight));
    // The corners of the whole stand, rod included, clockwise from the upper left. ReshapeStep
    // reads the top from slot 0 and the bottom from slot 2.
    m_savedFrame = {POINT{m_rcBase.left, nTop}, POINT{m_rcBase.right, nTop}, POINT{m_rcBase.right, m_rcBase.bottom},
                    POINT{m_rcBase.left, m_rcBase.bottom}};
    const double dTotal = static_cast<double>(m_rcBase.bottom) + m_nRodHeight - m_rcBase.top;
    // The base's share of the total height, which the corner handles preserve. A base of 250 under
    // a rod of 750 gives 0.25; a stand without height gives 0 instead of a division by zero.
    m_dReshapeRatio = dTotal != 0.0 ? (static_cast<double>(m_rcBase.bottom) - m_rcBase.top) / dTotal : 0.0;
}

void CCPPlatformIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace cp_platform;
    const LONG x = pRecord->ptCurrent.x;
    const LONG y = pRecord->ptCurrent.y;
    // The code was set by HitTest, which therefore has to run before the track begins.
    switch (GetHitCode()) {
    case kHandleRodTop:
        // The distance is taken without sign, so dragging the top below the base's edge still
        // gives a positive height.
        m_nRodHeight = HeldLength(PgSaturate(std::llabs(static_cast<long long>(y) - m_rcBase.top)));
        break;
    case kHandleRodWidth: {
        // The axis is computed as in GetRodTop. The mouse's distance from it becomes the
        // half-width, so 30 units away makes a rod 60 wide.
        const long long nAxis = m_rcBase.left + TruncToInt((static_cast<double>(m_rcBase.right) - m_rcBase.left) * m_dRodPosition);
        m_nRodHalfWidth = HeldLength(PgSaturate(std::llabs(static_cast<long long>(x) - nAxis)));
        break;
    }
    case kHandleBaseTop:
        // Only the edge moves. The rod keeps its height and so rises or sinks with the base's top.
        m_rcBase.top = y;
        break;
    case kHandleBaseRight:
        m_rcBase.right = x;
        break;
    case kHitRod: {
        // A base of no width gives no fraction: the rod stays where it was.
        const double dWidth = static_cast<double>(m_rcBase.right) - m_rcBase.left;
        // On a base from 0 to 1000, x = 250 gives 0.25, while x = -50 is held at 0.001.
        if (dWidth != 0.0)
            m_dRodPosition = std::clamp((x - static_cast<double>(m_rcBase.left)) / dWidth, kLeastRodPosition, kMostRodPosition);
        break;
    }
    case kHandleTopLeft:
    case kHandleTopRight: {
        (GetHitCode() == kHandleTopLeft ? m_rcBase.left : m_rcBase.right) = x;
        // The bottom stays fixed and the new total height is split by the saved ratio. With the
        // bottom at 1000, a ratio of 0.25 and y at 200, the total is 800, the base takes 200, its
        // top lies at 800 and the rod gets 600.
        const double dSavedBottom = m_savedFrame[2].y;
        m_rcBase.top = TruncToInt(m_rcBase.bottom - std::fabs(y - dSavedBottom) * m_dReshapeRatio);
        m_nRodHeight = HeldLength(PgSaturate(std::llabs(static_cast<long long>(y) - m_rcBase.top)));
        break;
    }
    case kHandleBottomLeft:
    case kHandleBottomRight: {
        (GetHitCode() == kHandleBottomLeft ? m_rcBase.left : m_rcBase.right) = x;
        m_rcBase.bottom = y;
        // Here the saved top of the rod stays fixed. With that top at 0, a ratio of 0.25 and y at
        // 1200, the base takes 300, its top lies at 900 and the rod gets 900.
        const double dSavedTop = m_savedFrame[0].y;
        m_rcBase.top = TruncToInt(y - std::fabs(y - dSavedTop) * m_dReshapeRatio);
        m_nRodHeight = HeldLength(PgSaturate(std::llabs(static_cast<long long>(m_savedFrame[0].y) - m_rcBase.top)));
        break;
    }
    default:
        break;
    }
    RecomputeBoundRect();
}

void CCPPlatformIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    UpdateHitRegionFromOutline(nullptr);
    RecomputeBoundRect();
    ResetRefPoint();
}

void CCPPlatformIF::EndRotate(PgDragRecord* /*pRecord*/)
{
    // The rotate steps do nothing, so there is no new outline to build a hit region from.
    RecomputeBoundRect();
}

// ---- Hit testing

void CCPPlatformIF::GetHandlePoints(POINT handles[kHandleCount]) const
{
    const RECT& rc = m_rcBase;
    const POINT ptTop = GetRodTop();
    // The order of these points must match the code table in HitTest, which pairs them by index.
    handles[0] = POINT{rc.left, ptTop.y};
    handles[1] = ptTop;
    handles[2] = POINT{rc.right, ptTop.y};
    // The width handle sits on the rod's right edge at 70 % of its height: with the base's top at
    // 1000 and a rod of 1000, its y is 300. This keeps it clear of the handle at the rod's top.
    handles[3] = POINT{cp_platform::AddSaturated(ptTop.x, m_nRodHalfWidth),
                       TruncToInt(rc.top - cp_platform::kRodHandleHeight * m_nRodHeight)};
    handles[4] = POINT{PgMid(rc.left, rc.right), rc.top};
    handles[5] = POINT{rc.right, PgMid(rc.top, rc.bottom)};
    handles[6] = POINT{rc.left, rc.bottom};
    handles[7] = POINT{rc.right, rc.bottom};
}

int CCPPlatformIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace cp_platform;
    static constexpr int kCodes[kHandleCount] = {kHandleTopLeft,  kHandleRodTop,    kHandleTopRight,   kHandleRodWidth,
                                                 kHandleBaseTop,  kHandleBaseRight, kHandleBottomLeft, kHandleBottomRight};
    POINT handles[kHandleCount];
    GetHandlePoints(handles);
    // The first match wins, so where handles overlap on a small stand the one with the lower index
    // is taken.
    for (int i = 0; i < kHandleCount; ++i) {
        if (IsPointNearPoint(handles[i], pt, 0, kHandleTolerance)) {
            SetHitCode(kCodes[i]);
            return kPgHitHandle;
        }
    }
    // The rod comes after the handles because the handles for its top and width lie on it and
    // could otherwise not be reached. It reports a handle hit too, with its own code for
    // ReshapeStep.
    if (IsPointNearSegment(GetRodTop(), GetRodFoot(), pt, 2 * m_nRodHalfWidth, kRodTolerance)) {
        SetHitCode(kHitRod);
        return kPgHitHandle;
    }
    // Handles and rod are tested in document units, but the region is in device units, so the
    // point is converted for this last test.
    POINT ptDevice = pt;
    PgDocToDevice(&ptDevice, 1, GetBoardViewContext());
    // Renewed before it is queried, since the view may have changed since the last drawing.
    // Without a region the result is a miss.
    UpdateHitRegionFromOutline(nullptr);
    return HRGN(GetHitRegion()) != nullptr && GetHitRegion().PtInRegion(ptDevice) ? kPgHitInside : kPgHitMiss;
}

// ---- Styles and drawing

void CCPPlatformIF::SetStyleItem(int nKind, const void* pValue)
{
    // Only the outline and the base fill can be changed this way; the rod's fill is set through
    // SetRodFill.
    ApplyApparatusStyleItem(&m_outlineStyle, &m_baseFill, nKind, pValue);
}

void CCPPlatformIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The records are passed along with the drawing itself, which runs as a callback. The lambda
    // holds the arguments by reference and so must not outlive this call.
    DrawWithMaskRecords({{CPStyleRecord::Kind::Line, &m_outlineStyle},
                         {CPStyleRecord::Kind::Fill, &m_baseFill},
                         {CPStyleRecord::Kind::Fill, &m_rodFill}},
                        [&] { DrawShape(pDC, pMapper, nFlags); });
}

// The rod stops at the collar's upper edge, 1 % of its height above the base; its lower side
// is not stroked. The collar around its foot is twice as wide.
// The polygon filled as its region; the region is made again only when the polygon moves.
void CCPPlatformIF::FillPolygonAt(CDC* pDC, size_t nSlot, const POINT* pPoints, int nCount, const SFillStyle* pFill)
{
    // The points are copied because the cache compares them with those of the slot's last region.
    // The types only complete the key; the build function ignores them.
    const std::vector<POINT> points(pPoints, pPoints + nCount);
    const std::vector<BYTE> types(points.size(), PT_LINETO);
    auto build = [](const std::vector<POINT>& p, const std::vector<BYTE>& /*t*/, CRgn* pRegion) {
        return pRegion->CreatePolygonRgn(p.data(), static_cast<int>(p.size()), ALTERNATE);
    };
    // If no region can be had, the fill is left out and the caller still strokes the outline.
    if (CRgn* pRegion = m_fillRegions.Region(nSlot, *pDC, points, types, build))
        FillRegionStyled(pDC, pRegion, pFill, nullptr);
}

void CCPPlatformIF::DrawRod(CDC* pDC, const DeviceGeometry& g)
{
    // With the base's top at pixel 1000 and a rod 600 high this is 994. With the axis at 200 and a
    // half-width of 5, the rod spans 195 to 205 and the collar 190 to 210, from 994 down to 1000.
    const int nBelow = TruncToInt(g.rcBase.top - cp_platform::kCollarShare * g.nRodHeight);
    const int xLeft = TruncToInt(g.dAxis - g.nRodHalfWidth);
    const int xRight = TruncToInt(g.dAxis + g.nRodHalfWidth);
    const int yTop = g.rcBase.top - g.nRodHeight;
    // Runs from the lower left up, across and down again; the missing fourth side is the one left
    // without a stroke.
    const POINT rod[4] = {{xLeft, nBelow}, {xLeft, yTop}, {xRight, yTop}, {xRight, nBelow}};
    FillPolygonAt(pDC, cp_platform::kRodSlot, rod, 4, &m_rodFill);
    DrawPolylineStyled(pDC, rod, 4, &m_outlineStyle, FALSE, FALSE);
    const int xCollarLeft = TruncToInt(g.dAxis - 2.0 * g.nRodHalfWidth);
    const int xCollarRight = TruncToInt(g.dAxis + 2.0 * g.nRodHalfWidth);
    // The fifth point repeats the first, so the collar is stroked on all four sides, unlike the
    // rod.
    const POINT collar[5] = {{xCollarLeft, g.rcBase.top}, {xCollarLeft, nBelow}, {xCollarRight, nBelow},
                             {xCollarRight, g.rcBase.top}, {xCollarLeft, g.rcBase.top}};
    FillPolygonAt(pDC, cp_platform::kCollarSlot, collar, 5, &m_baseFill);
    DrawPolylineStyled(pDC, collar, 5, &m_outlineStyle, TRUE, FALSE);
}

void CCPPlatformIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_platform;
    const DeviceGeometry g = GetDeviceGeometry();
    // The region must match the present geometry before it is filled. The order of drawing matters
    // as well: the plate's fill, its outline and bevel line over it, then rod and collar on top.
    UpdateHitRegionFromOutline(pDC);
    if (HRGN(GetHitRegion()) != nullptr)
        FillRegionStyled(pDC, const_cast<CRgn*>(&GetHitRegion()), &m_baseFill, nullptr);
    POINT points[kOutlinePoints];
    BYTE types[kOutlinePoints];
    EmitBaseOutline(g, points, types);
    {
        // The styled DC has a block of its own, so it is gone before DrawRod draws on the same DC.
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_outlineStyle, ViewScale::ByView);
        styled.PolyDraw(points, types, kOutlinePoints);
        const int yBevel = g.rcBase.top + TruncToInt(kBevelHeight * g.nHeight);
        styled.MoveTo(g.rcBase.left + TruncToInt(kBevelFrom * g.nWidth), yBevel);
        styled.LineTo(g.rcBase.left + TruncToInt(kBevelTo * g.nWidth), yBevel);
    }
    DrawRod(pDC, g);
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CCPPlatformIF::DrawDragOutline(CDC* pDC)
{
    using namespace cp_platform;
    // OnCreateDrag passes on the tracking DC unchecked, so a missing one is caught here.
    if (pDC == nullptr)
        return;
    const DeviceGeometry g = GetDeviceGeometry();
    POINT points[kOutlinePoints];
    BYTE types[kOutlinePoints];
    EmitBaseOutline(g, points, types);
    (void)PolyDrawCompat(pDC, points, types, kOutlinePoints);
    const int yBevel = g.rcBase.top + TruncToInt(kBevelHeight * g.nHeight);
    pDC->MoveTo(g.rcBase.left + TruncToInt(kBevelFrom * g.nWidth), yBevel);
    pDC->LineTo(g.rcBase.left + TruncToInt(kBevelTo * g.nWidth), yBevel);
    // The same formulas as in DrawRod, so the preview matches the finished stand; nothing is
    // filled here and no line style is set.
    const int nBelow = TruncToInt(g.rcBase.top - kCollarShare * g.nRodHeight);
    const int xCollarLeft = TruncToInt(g.dAxis - 2.0 * g.nRodHalfWidth);
    const int xCollarRight = TruncToInt(g.dAxis + 2.0 * g.nRodHalfWidth);
    // Four points are enough: the plate's top edge, already drawn, closes the collar from below.
    const POINT collar[4] = {{xCollarLeft, g.rcBase.top}, {xCollarLeft, nBelow}, {xCollarRight, nBelow},
                             {xCollarRight, g.rcBase.top}};
    pDC->Polyline(collar, 4);
    const int xLeft = TruncToInt(g.dAxis - g.nRodHalfWidth);
    const int xRight = TruncToInt(g.dAxis + g.nRodHalfWidth);
    const POINT rod[4] = {{xLeft, nBelow}, {xLeft, g.rcBase.top - g.nRodHeight}, {xRight, g.rcBase.top - g.nRodHeight},
                          {xRight, nBelow}};
    pDC->Polyline(rod, 4);
}

void CCPPlatformIF::DrawControlPoints(CDC* pDC)
{
    POINT handles[kHandleCount];
    GetHandlePoints(handles);
    // The handles are converted before the squares are built around them, so the squares keep
    // their pixel size at any zoom.
    PgDocToDevice(handles, kHandleCount, GetBoardViewContext());
    for (const POINT& pt : handles)
        pDC->Rectangle(pt.x - cp_platform::kHandleHalf, pt.y - cp_platform::kHandleHalf, pt.x + cp_platform::kHandleHalf,
                       pt.y + cp_platform::kHandleHalf);
}
