/*
 * Handles the glass vessels' size limits, creation, handles, hit testing, drags and style items.
 * The frame is kept unrotated in m_frameRect with the angle beside it, and RecomputeHandles
 * derives the turned handle points from both. ComputeExtent takes its box from those points, so a
 * changed frame or angle needs RecomputeHandles first and RecomputeBoundRect after it. HitTest
 * records the handle that was hit, and ReshapeStep reads it back to choose between moving the
 * liquid level and resizing. Scaling, rotating and reshaping work from a state saved by their
 * Begin call, while MoveStep adds to the current frame.
 */
#include "chemistry/apparatus/CPBeakerIF.h"

#include <cmath>

#include "Pg/ApparatusDefaultsSite.h"
#include "framework/DocumentSite.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "chemistry/apparatus/VesselDrawCache.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/RotatedFrame.h"
#include "framework/UnitMapper.h"
#include "mathkit/ViewHitTest.h"

IMPLEMENT_DYNCREATE(CCPBeakerIF, CGPIFBase)

namespace cp_beaker {

constexpr int kFullTurn = 36000;
constexpr double kPi = 3.14159265358979323846;
constexpr int kLeastCreationSize = 200;  // 1/100 mm
constexpr int kInitialLevel = 20;

// dRatio bounds the height as a multiple of the width: from below when bLeastRatio is set, from
// above otherwise. nNeck is the neck value used when none is given.
struct KindLimits {
    double dRatio;
    bool bLeastRatio;
    int nNeck;
    SIZE defaultSize;  // 1/100 mm
};
// Indexed by the variant byte, so the rows must stay in the order of VesselKind.
constexpr KindLimits kLimits[kVesselKindCount] = {
    {1.0, true, 0, {600, 3000}},    // test tube
    {0.25, true, 0, {2800, 3000}},  // beaker
    {0.4, true, 26, {2500, 3000}},  // conical flask
    {0.8, true, 0, {2000, 3500}},   // gas jar
    {1.2, true, 25, {2000, 3500}},  // round-bottom flask
    {1.2, true, 25, {2000, 3500}},  // flat-bottom flask
    {1.4, true, 25, {2000, 3500}},  // distilling flask
    {0.4, true, 0, {1100, 5000}},   // measuring cylinder
    {0.4, false, 0, {3000, 600}},   // connecting tube
    {0.1, true, 0, {2000, 3500}},   // funnel
    {1.0, true, 0, {1600, 5000}},   // long-neck funnel
    {1.0, true, 0, {4000, 2000}},   // bulb funnel
    {0.2, true, 0, {3000, 2000}},   // water trough
};

// Angles are in 1/100 degree. The remainder keeps the sign of its operand, so a negative one is
// lifted by a full turn: -9000 becomes 27000, and 36000 becomes 0.
int ReduceAngle(long long nAngle)
{
    long long n = nAngle % kFullTurn;
    if (n < 0)
        n += kFullTurn;
    return static_cast<int>(n);
}

// Moves an offset from the old origin to the new one: origin 100, scale 1.5 and offset 40 give
// 160.
LONG Scaled(LONG nNewOrigin, double dScale, long long nOffset)
{
    return PgClampCoordinate(PgSaturate(static_cast<long long>(nNewOrigin) + RoundToInt(dScale * static_cast<double>(nOffset))));
}

} // namespace cp_beaker

CCPBeakerIF::CCPBeakerIF() : m_pDrawCache(std::make_unique<CVesselDrawCache>())
{
    m_liquidBorder.nType = 0;
}

// Defined here because the header only declares CVesselDrawCache, and the unique_ptr needs the
// complete type to delete it.
CCPBeakerIF::~CCPBeakerIF() = default;

void CCPBeakerIF::SetFrameRectStored(const RECT& rc)
{
    m_frameRect = rc;
    RecomputeHandles();
    RecomputeBoundRect();
}

RECT* CCPBeakerIF::GetFrameRect(RECT* pOut) const
{
    *pOut = m_frameRect;
    return pOut;
}

// ---- Kinds and their limits

SIZE CCPBeakerIF::GetDefaultSize(BYTE byVariant)
{
    // An unknown kind still gets a usable size instead of an index past the table.
    return byVariant < kVesselKindCount ? cp_beaker::kLimits[byVariant].defaultSize : SIZE{2000, 3500};
}

// Reads m_byVariant, so the kind has to be set first. An unknown kind keeps ratio 1.0 with the
// least sense: at least as high as wide.
void CCPBeakerIF::SetSizeDefaults()
{
    m_dSizeRatio = 1.0;
    SetRatioSense(TRUE);
    if (!IsKnownKind())
        return;
    const cp_beaker::KindLimits& limits = cp_beaker::kLimits[m_byVariant];
    m_dSizeRatio = limits.dRatio;
    SetRatioSense(limits.bLeastRatio ? TRUE : FALSE);
}

// The sense is bit 0 of the flags word; the neck byte and the other bits stay as they are.
void CCPBeakerIF::SetRatioSense(BOOL bLeastRatio)
{
    m_nVesselFlags = bLeastRatio ? (m_nVesselFlags | 1) : (m_nVesselFlags & ~1);
}

// 0 asks for the kind's own neck: a conical flask stores 26, while a beaker, whose table value is
// 0, stays at 0. The value goes into the top byte of the flags and the lower 24 bits are kept. It
// is cut to eight bits, so -1 is stored as 0xFF and GetNeckPercent reads it back as -1, but 200
// comes back as -56.
void CCPBeakerIF::SetNeckPercent(int nValue)
{
    if (nValue == 0 && IsKnownKind())
        nValue = cp_beaker::kLimits[m_byVariant].nNeck;
    const DWORD dwFlags = (static_cast<DWORD>(m_nVesselFlags) & 0x00FFFFFFu) | ((static_cast<DWORD>(nValue) & 0xFFu) << 24);
    m_nVesselFlags = static_cast<int>(dwFlags);
}

BOOL CCPBeakerIF::IsSizeAllowed(LONG nWidth, LONG nHeight) const
{
    const auto kind = static_cast<VesselKind>(m_byVariant);
    if (kind == VesselKind::ConnectingTube || kind == VesselKind::WaterTrough)
        return TRUE;
    // The test tube compares signed sizes; the kinds below compare magnitudes, so a mirrored frame
    // passes by the same rule. A beaker -400 wide needs a height of 100 or -100 at least.
    if (kind == VesselKind::TestTube)
        return nHeight >= nWidth;
    return std::llabs(nHeight) >= std::llabs(static_cast<long long>(std::trunc(nWidth * m_dSizeRatio)));
}

// ---- Creation

void CCPBeakerIF::InitFromParams(const PgCreateParams* pParams)
{
    // The flags word is cleared and the kind set before SetSizeDefaults, which reads the kind and
    // sets bit 0 in the flags. Without parameters the kind is 0, the test tube.
    m_nVesselFlags = 0;
    m_byVariant = pParams != nullptr ? static_cast<BYTE>(pParams->nOption & 0xFF) : 0;
    m_frameRect = RECT{0, 0, 0, 0};
    m_nLevelPercent = cp_beaker::kInitialLevel;
    m_arrReserved = {0, 0};
    ApparatusDefaults defaults;
    // If the document does not offer this interface, the record keeps the values it was
    // constructed with.
    if (auto* pSite = dynamic_cast<CApparatusDefaultsSite*>(GetDocument()))
        pSite->GetApparatusDefaults(&defaults);
    m_byApparatusFlags = static_cast<BYTE>((defaults.bDrawPolish != 0 ? kVesselPolish : 0) |
                                           (defaults.bHaveFill != 0 ? kVesselLiquid : 0));
    SetSizeDefaults();
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_liquidFill = defaults.liquidFill;
    m_liquidBorder = defaults.liquidBorder;
    m_plugFill = defaults.plugFill;
    // The plug line starts from fixed values here, not from the defaults record as the other
    // styles do.
    m_plugLineStyle = LineAttr();
    m_plugLineStyle.byDashType = 1;
    m_plugLineStyle.byStyle = 0;
    m_plugLineStyle.nWidth = 20;
    m_plugLineStyle.crColor = 0;
    CGPIFBase::InitFromParams(pParams);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    // While the neck byte is still 0, this replaces it with the kind's default.
    SetNeckPercent(GetNeckPercent());
}

int CCPBeakerIF::OnCreateStart(int x, int y, UINT nFlags)
{
    // Starts with an empty frame and draws its outline, because OnCreateDrag begins by going over
    // the outline of the previous frame. The drag by one unit then applies the kind's proportion
    // from the start.
    m_frameRect = RECT{x, y, x, y};
    RecomputeHandles();
    DrawDragOutline(PgTrackingDC());
    RecomputeBoundRect();
    (void)OnCreateDrag(x + 1, y + 1, nFlags);
    return 1;
}

// The frame follows the pointer within the kind's proportion: an upright vessel is at least
// the ratio times its width high, a connecting tube at most.
int CCPBeakerIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    CDC* pTracking = PgTrackingDC();
    RecomputeHandles();
    DrawDragOutline(pTracking);
    RECT rc = m_frameRect;
    rc.right = x;
    rc.bottom = y;
    const long long w = static_cast<long long>(x) - rc.left;
    const long long h = static_cast<long long>(y) - rc.top;
    // Sizes keep their sign. For a beaker (ratio 0.25) a drag of 400 by 50 gives 100, so the
    // bottom moves to 100 below the top. For a connecting tube (ratio 0.4) a drag of 100 by 60
    // gives 40, less than 60, so the width grows to 60 / 0.4 = 150.
    const long long nRatioHeight = static_cast<long long>(std::trunc(static_cast<double>(w) * m_dSizeRatio));
    if ((m_nVesselFlags & 1) != 0) {
        if (nRatioHeight >= h)
            rc.bottom = PgClampCoordinate(PgSaturate(rc.top + nRatioHeight));
    } else if (nRatioHeight <= h) {
        rc.right = PgClampCoordinate(PgSaturate(rc.left + static_cast<long long>(std::trunc(h / m_dSizeRatio))));
    }
    m_frameRect = rc;
    RecomputeHandles();
    DrawDragOutline(pTracking);
    return 1;
}

int CCPBeakerIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    // OnCreateDrag leaves the bounds alone, so they are brought up to date before being measured.
    RecomputeBoundRect();
    const RECT& rcBound = BoundRect();
    const int nLeast = HundredthsMmToDocUnits(cp_beaker::kLeastCreationSize);
    // A plain click or a tiny drag, under 2 mm in either direction, takes the kind's default size
    // from the same starting corner. It goes through OnCreateDrag so that the outline and the
    // proportion are handled as in a real drag.
    if (rcBound.right - rcBound.left < nLeast || rcBound.bottom - rcBound.top < nLeast) {
        const SIZE size = GetDefaultSize(m_byVariant);
        (void)OnCreateDrag(m_frameRect.left + HundredthsMmToDocUnits(size.cx),
                           m_frameRect.top + HundredthsMmToDocUnits(size.cy), nFlags);
    } else {
        (void)OnCreateDrag(x, y, nFlags);
    }
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

// ---- Handles

void CCPBeakerIF::RecomputeHandles()
{
    const RECT& f = m_frameRect;
    const LONG cx = PgMid(f.left, f.right);
    const LONG cy = PgMid(f.top, f.bottom);
    // Corners are 1 to 4, clockwise from the top left of an unmirrored frame; 5 to 8 are the
    // middles of the top, right, bottom and left sides. ReshapeStep relies on this numbering.
    m_handlePoints[1] = POINT{f.left, f.top};
    m_handlePoints[2] = POINT{f.right, f.top};
    m_handlePoints[3] = POINT{f.right, f.bottom};
    m_handlePoints[4] = POINT{f.left, f.bottom};
    m_handlePoints[5] = POINT{cx, f.top};
    m_handlePoints[6] = POINT{f.right, cy};
    m_handlePoints[7] = POINT{cx, f.bottom};
    m_handlePoints[8] = POINT{f.left, cy};
    const bool bTube = m_byVariant == static_cast<BYTE>(VesselKind::ConnectingTube);
    if (bTube) {
        const long long h = static_cast<long long>(f.bottom) - f.top;
        // The level counts up from the bottom: height 600 at 20 percent puts the handle 120 above
        // it.
        m_handlePoints[0] = POINT{cx, PgClampCoordinate(PgSaturate(f.bottom - h * m_nLevelPercent / 100))};
    }
    const double dAngle = cp_beaker::ReduceAngle(GetRotation()) * cp_beaker::kPi / 18000.0;
    const POINT centre = {cx, cy};
    // Handle 0 is set afresh here for the connecting tube alone. For the other kinds it must stay
    // out of the turn, or each call would turn the old point again.
    if (bTube)
        (void)RotatePointsAbout(dAngle, &centre, m_handlePoints.data(), kHandleCount);
    else
        (void)RotatePointsAbout(dAngle, &centre, m_handlePoints.data() + 1, kHandleCount - 1);
}

int CCPBeakerIF::FindHandle(POINT pt) const
{
    for (int i = 0; i < kHandleCount; ++i) {
        if (IsNearPoint(m_handlePoints[static_cast<size_t>(i)], pt))
            return i;
    }
    return -1;
}

RECT* CCPBeakerIF::ComputeExtent(RECT* pOut)
{
    // Leaves out handle 0, so the liquid level has no effect on the extent.
    return BoundingRectOfPoints(m_handlePoints.data() + 1, kHandleCount - 1, pOut);
}

// ---- Hit testing

BOOL CCPBeakerIF::IsFarFromBounds(POINT pt) const
{
    // The hit rectangle's widening, and more than a handle square and the tolerance beyond it.
    constexpr int kHitRectWidening = 100;
    constexpr int kSquarePixels = 16;
    const long long nReach = kHitRectWidening + PgDeviceLengthToDoc(kSquarePixels, kAxisX) + GetHitTolerance();
    const RECT& rc = BoundRect();
    return pt.x < rc.left - nReach || pt.x > rc.right + nReach || pt.y < rc.top - nReach || pt.y > rc.bottom + nReach;
}

int CCPBeakerIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (IsHidden() || IsHitDisabled())
        return kPgHitMiss;
    // Outside the rotation mode every answer lies within the handle squares around the hit
    // rectangle: a point farther off misses without the tests.
    if (!PgIsRotateMode() && IsFarFromBounds(pt))
        return SetHitCode(kPgHitMiss);
    // Anything the base class finds wins over the vessel's own handles and outline.
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond); nBase != kPgHitMiss)
        return nBase;
    const int nHandle = FindHandle(pt);
    // The index is kept as the hit code for ReshapeStep. The liquid handle counts only while
    // liquid is shown.
    if (nHandle >= 1 || (nHandle == kLiquidHandle && (m_byApparatusFlags & kVesselLiquid) != 0)) {
        SetHitCode(nHandle);
        return kPgHitHandle;
    }
    return HitTestOutline(pt) ? kPgHitInside : kPgHitMiss;
}

// ---- Reshaping, moving, scaling, rotating

void CCPBeakerIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    const RECT& f = m_frameRect;
    // The turned corners are fixed for the whole drag, so every step resizes from the starting
    // frame rather than from the step before.
    m_reshapeCorners = {POINT{f.left, f.top}, POINT{f.right, f.top}, POINT{f.right, f.bottom}, POINT{f.left, f.bottom}};
    const double dAngle = cp_beaker::ReduceAngle(GetRotation()) * cp_beaker::kPi / 18000.0;
    (void)RotatePointsAbout(dAngle, &m_ptRef, m_reshapeCorners.data(), static_cast<int>(m_reshapeCorners.size()));
}

void CCPBeakerIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nCode = GetHitCode();
    if (nCode == kLiquidHandle) {
        POINT pt = pRecord->ptCurrent;
        // The level is measured against the region's device box, so the pointer has to be in
        // device pixels too.
        PgDocToDevice(&pt, 1, GetBoardViewContext());
        if (!GetViewRegionBox(&m_regionBox))
            return;
        const RECT& box = m_regionBox;
        // These two tests also ensure that the division below sees a positive height. For a box
        // from 100 to 300, a pointer at 250 gives 50 * 100 / 200 = 25 percent.
        if (pt.y <= box.top)
            m_nLevelPercent = 100;
        else if (pt.y >= box.bottom)
            m_nLevelPercent = 0;
        else
            m_nLevelPercent = static_cast<int>((static_cast<long long>(box.bottom) - pt.y) * 100 / (box.bottom - box.top));
    } else if (nCode >= 1 && nCode < kHandleCount) {
        RECT rc;
        ResizeFrameToRect(&rc, pRecord->ptCurrent, m_reshapeCorners.data(), nCode - 1, FALSE);
        const double dWidth = (static_cast<double>(rc.right) - rc.left) * m_dSizeRatio;
        const double dHeight = static_cast<double>(rc.bottom) - rc.top;
        // Unlike OnCreateDrag, a size outside the proportion is refused, not adjusted: the frame
        // stays at the last allowed one. A beaker of 400 by 90 fails, since 400 * 0.25 is more
        // than 90.
        const bool bAllowed = (m_nVesselFlags & 1) != 0 ? dWidth <= dHeight : dWidth >= dHeight;
        if (bAllowed)
            m_frameRect = rc;
    }
    RecomputeHandles();
    RecomputeBoundRect();
}

void CCPBeakerIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    ResetRefPoint();
    RecomputeBoundRect();
}

void CCPBeakerIF::BeginMove(PgDragRecord* pRecord)
{
    (void)BeginAttachDrag(pRecord);
}

void CCPBeakerIF::MoveStep(PgDragRecord* pRecord)
{
    // A non-zero answer ends the step without adding the pointer's movement to the frame.
    if (SnapAttachment(pRecord) != 0)
        return;
    auto step = [](LONG v, LONG d) { return PgClampCoordinate(PgSaturate(static_cast<long long>(v) + d)); };
    m_frameRect = RECT{step(m_frameRect.left, pRecord->szStep.cx), step(m_frameRect.top, pRecord->szStep.cy),
                       step(m_frameRect.right, pRecord->szStep.cx), step(m_frameRect.bottom, pRecord->szStep.cy)};
    RecomputeHandles();
    RecomputeBoundRect();
}

void CCPBeakerIF::EndMove(PgDragRecord* pRecord)
{
    (void)RedrawAttachment(pRecord);
    ResetRefPoint();
    RecomputeBoundRect();
}

void CCPBeakerIF::MoveBy(int dx, int dy)
{
    if (dx != 0 || dy != 0)
        PlayProgrammaticMove(dx, dy);
}

void CCPBeakerIF::BeginScale()
{
    // ScaleByRects starts from this copy, so repeated calls during one scaling do not multiply
    // their factors.
    m_savedFrame = m_frameRect;
}

// Both axes take the width's factor, so the vessel keeps its proportions. An old width of 0
// gives no factor: the frame stays.
void CCPBeakerIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    const long long nOldWidth = static_cast<long long>(rcSource.right) - rcSource.left;
    if (nOldWidth == 0)
        return;
    // The target's height is not used. A source 200 wide and a target 300 wide give 1.5, so an
    // edge 40 from the source's left lands 60 from the target's left.
    const double s = static_cast<double>(static_cast<long long>(rcTarget.right) - rcTarget.left) / nOldWidth;
    using cp_beaker::Scaled;
    m_frameRect = RECT{Scaled(rcTarget.left, s, static_cast<long long>(m_savedFrame.left) - rcSource.left),
                       Scaled(rcTarget.top, s, static_cast<long long>(m_savedFrame.top) - rcSource.top),
                       Scaled(rcTarget.left, s, static_cast<long long>(m_savedFrame.right) - rcSource.left),
                       Scaled(rcTarget.top, s, static_cast<long long>(m_savedFrame.bottom) - rcSource.top)};
    RecomputeHandles();
    RecomputeBoundRect();
}

void CCPBeakerIF::EndScale()
{
    ResetRefPoint();
}

void CCPBeakerIF::BeginRotate(PgDragRecord* /*pRecord*/)
{
    m_rotateStartFrame = m_frameRect;
    m_nRotateStartAngle = GetRotation();
}

// The rotation follows the total angle from the rotation the track began with, rounded, so
// that the steps of a drag add no error of their own.
void CCPBeakerIF::RotateStep(PgDragRecord* pRecord)
{
    const RECT& start = m_rotateStartFrame;
    // The stored frame has no rotation, so only its centre is carried around the drag's centre,
    // and the edges shift by the same distance. When both centres coincide the frame stays put and
    // just the angle changes.
    const POINT centre = {PgMid(start.left, start.right), PgMid(start.top, start.bottom)};
    POINT turned = centre;
    RotatePointInt(&turned, pRecord->ptCentre, centre, pRecord->dTotalAngle);
    const long long dx = static_cast<long long>(turned.x) - centre.x;
    const long long dy = static_cast<long long>(turned.y) - centre.y;
    auto step = [](LONG v, long long d) { return PgClampCoordinate(PgSaturate(v + d)); };
    m_frameRect = RECT{step(start.left, dx), step(start.top, dy), step(start.right, dx), step(start.bottom, dy)};
    // Radians become 1/100 degree. A start of 35000 and a turn of 2000 make 37000, stored as 1000.
    const long long nTurn = std::llround(pRecord->dTotalAngle * 18000.0 / cp_beaker::kPi);
    SetRotation(cp_beaker::ReduceAngle(static_cast<long long>(m_nRotateStartAngle) + nTurn));
    RecomputeHandles();
    RecomputeBoundRect();
}

void CCPBeakerIF::EndRotate(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
}

// ---- Style items

// Kinds 2 and 3 carry their value in the pointer itself, as the board passes them.
void CCPBeakerIF::SetStyleItem(int nKind, const void* pValue)
{
    // A null pointer is ignored by the kinds that read through it, but for kinds 2 and 3 it is
    // simply the value 0. Unknown kinds change nothing.
    const UINT_PTR nValue = reinterpret_cast<UINT_PTR>(pValue);
    switch (nKind) {
    case kPgStyleWholeLine:
        if (pValue != nullptr)
            m_outlineStyle = *static_cast<const LineAttr*>(pValue);
        break;
    case 0:
        if (pValue != nullptr)
            m_liquidFill = *static_cast<const SFillStyle*>(pValue);
        break;
    case 1:
        if (pValue != nullptr)
            m_outlineStyle.crColor = *static_cast<const COLORREF*>(pValue);
        break;
    case 2:
        m_outlineStyle.nWidth = static_cast<DWORD>(nValue);
        break;
    case 3:
        m_outlineStyle.byDashType = static_cast<BYTE>(nValue & 0xFF);
        break;
    default:
        break;
    }
}
