/*
 * Keeps the geometry of a gas generator with a funnel, a body and a delivery tube, and handles its
 * creation, dragging, scaling, hit testing and defaults. The state is a frame rectangle, two
 * liquid levels held as fractions of its height, and the tube's length and radius; handles, extent
 * and tube end are derived from these when asked for. During a track only the frame or one value
 * and the bounding rectangle change, and the hit region is rebuilt when the track ends. HitTest
 * stores the code of the handle it finds, and ReshapeStep later uses that code to choose what to
 * change.
 */
#include "chemistry/apparatus/CPProducerIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "chemistry/apparatus/CPFramedIF.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPProducerIF, CGPIFBase)

namespace cp_producer {

// The tolerance is in document units, as HitTest compares document points. The half size below it
// is in device units, because DrawControlPoints converts the handles first.
constexpr int kHandleTolerance = 51;
constexpr int kHandleHalf = 4;
constexpr int kLeastHeight = 20;
constexpr int kLeastCreationSize = 200;   // 1/100 mm
constexpr int kClickSize = 5000;          // 1/100 mm
// Creation and the drawn figure use 0.53, reshaping 0.533. A height of 1000 thus gives a frame 533
// wide after a corner drag, while the figure is still laid out 530 wide.
constexpr double kCreationWidthShare = 0.53;
constexpr double kReshapeWidthShare = 0.533;
constexpr double kLevelHandleShare = 0.51;
constexpr double kExtentShare = 0.6;
constexpr double kDefaultFunnelLevel = 0.3;
constexpr double kDefaultBodyLevel = 0.9;
constexpr int kDefaultTubeRadius = 100;
constexpr int kDefaultTubeLength = 350;
constexpr UINT kGranuleBitmap = 294;
// The delivery tube's slanted axis runs from B towards A, fractions of the drawn frame.
constexpr double kTubeA[2] = {1.119, 0.428};
constexpr double kTubeB[2] = {0.752, 0.547};

// The sum is formed in 64 bits and then saturated, so a coordinate near the limit of LONG cannot
// wrap round.
LONG AddSaturated(LONG a, long long b)
{
    return PgSaturate(static_cast<long long>(a) + b);
}

} // namespace cp_producer

CCPProducerIF::~CCPProducerIF() = default;

// Fractions above 1 are allowed and land outside the frame. With the origin at 0, height 1000 and
// width 530, point A at (1.119, 0.428) gives (593, 428).
POINT CCPProducerIF::DeviceFrame::At(double fx, double fy) const
{
    return POINT{PgSaturate(rc.left + static_cast<long long>(TruncToInt(fx * dWidth))),
                 PgSaturate(rc.top + static_cast<long long>(TruncToInt(fy * nHeight)))};
}

CCPProducerIF::DeviceFrame CCPProducerIF::GetDeviceFrame() const
{
    DeviceFrame frame;
    RECT rc = m_rcFrame;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    // The corners are sorted after the conversion, since the frame may be dragged backwards or the
    // mapping may turn an axis round.
    frame.rc = RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                    std::max(rc.top, rc.bottom)};
    frame.nHeight = PgSaturate(static_cast<long long>(frame.rc.bottom) - frame.rc.top);
    // The width is derived from the height and not from the converted rectangle, so the figure
    // keeps its proportions whatever the frame's width.
    frame.dWidth = cp_producer::kCreationWidthShare * frame.nHeight;
    return frame;
}

// The slanted part rises from B towards A; the bend lies a tube radius off the axis.
CCPProducerIF::TubeGeometry CCPProducerIF::GetTubeGeometry(const DeviceFrame& frame, int nRadius, int nLength)
{
    using namespace cp_producer;
    const POINT a = frame.At(kTubeA[0], kTubeA[1]);
    const POINT b = frame.At(kTubeB[0], kTubeB[1]);
    const double d = PointDistance(b, a);
    // When A and B fall on the same point both direction parts are zero; this avoids a division by
    // zero and leaves the bend at B.
    const double ux = d > 0.0 ? std::fabs(static_cast<double>(a.x) - b.x) / d : 0.0;
    const double uy = d > 0.0 ? std::fabs(static_cast<double>(a.y) - b.y) / d : 0.0;
    TubeGeometry tube;
    // For A at (593, 428), B at (398, 547) and a radius of 10, the direction is about (0.85, 0.52)
    // and the bend comes out near (585, 423). The end then lies the tube length to the right and
    // 10 lower. The 0LL widens the sums to 64 bits.
    tube.ptBend = POINT{PgSaturate(b.x - 0LL - TruncToInt(ux * nRadius) + TruncToInt(ux * d)),
                        PgSaturate(b.y - 0LL - TruncToInt(uy * nRadius) - TruncToInt(uy * d))};
    tube.ptEnd = POINT{AddSaturated(tube.ptBend.x, nLength), AddSaturated(tube.ptBend.y, nRadius)};
    return tube;
}

// ---- Geometry

void CCPProducerIF::SetLevels(double dFunnel, double dBody)
{
    m_dFunnelLevel = std::clamp(dFunnel, 0.0, 1.0);
    m_dBodyLevel = std::clamp(dBody, kLeastBodyLevel, 1.0);
}

// Levels are measured from the top downwards: with a height of 1000 a level of 0.3 puts the handle
// 300 below the top. The body handle takes its x from here, so both stand on one vertical line.
POINT CCPProducerIF::GetFunnelLevelHandle() const
{
    const double dHeight = static_cast<double>(m_rcFrame.bottom) - m_rcFrame.top;
    const long long nWidth = static_cast<long long>(m_rcFrame.right) - m_rcFrame.left;
    return POINT{PgSaturate(m_rcFrame.left + static_cast<long long>(TruncToInt(cp_producer::kLevelHandleShare * nWidth))),
                 PgSaturate(m_rcFrame.top + static_cast<long long>(TruncToInt(dHeight * m_dFunnelLevel)))};
}

POINT CCPProducerIF::GetBodyLevelHandle() const
{
    const double dHeight = static_cast<double>(m_rcFrame.bottom) - m_rcFrame.top;
    const POINT pt = GetFunnelLevelHandle();
    return POINT{pt.x, PgSaturate(m_rcFrame.top + static_cast<long long>(TruncToInt(dHeight * m_dBodyLevel)))};
}

POINT CCPProducerIF::GetTubeEnd() const
{
    DeviceFrame frame;
    frame.rc = m_rcFrame;
    frame.nHeight = PgSaturate(static_cast<long long>(m_rcFrame.bottom) - m_rcFrame.top);
    frame.dWidth = cp_producer::kCreationWidthShare * frame.nHeight;
    // The radius is stored in 1/100 mm and converted here, while the length is already in document
    // units. The same geometry function thus serves document and device frames, as long as radius
    // and length are in the units of the frame passed.
    return GetTubeGeometry(frame, HundredthsMmToDocUnits(m_nTubeRadius), m_nTubeLength).ptEnd;
}

RECT* CCPProducerIF::GetFrameRect(RECT* pOut) const
{
    *pOut = m_rcFrame;
    return pOut;
}

// The extent reaches over the delivery tube; the frame is taken in order, so a frame still
// being dragged up or left gives a rectangle in order too.
RECT* CCPProducerIF::ComputeExtent(RECT* pOut)
{
    const LONG left = std::min(m_rcFrame.left, m_rcFrame.right);
    const LONG top = std::min(m_rcFrame.top, m_rcFrame.bottom);
    const LONG bottom = std::max(m_rcFrame.top, m_rcFrame.bottom);
    const long long nHeight = static_cast<long long>(bottom) - top;
    // The frame's own width plays no part. The slanted tube reaches at most 1.119 * 0.53, or
    // 0.593, of the height from the left, which the share of 0.6 covers. With left 0, height 1000
    // and length 350 the right side is 950.
    const long long nRight = left + static_cast<long long>(m_nTubeLength) +
                             TruncToInt(cp_producer::kExtentShare * static_cast<double>(nHeight));
    const POINT corners[2] = {{left, top}, {PgSaturate(nRight), bottom}};
    return BoundingRectOfPoints(corners, 2, pOut);
}

// The order is a contract: HitTest pairs these indexes with its codes, and both HitTest and
// DrawControlPoints treat index 2, the centre, specially.
void CCPProducerIF::GetHandlePoints(POINT handles[8]) const
{
    const RECT& rc = m_rcFrame;
    handles[0] = POINT{rc.left, rc.top};
    handles[1] = POINT{rc.right, rc.top};
    handles[2] = POINT{PgMid(rc.left, rc.right), PgMid(rc.top, rc.bottom)};
    handles[3] = POINT{rc.right, rc.bottom};
    handles[4] = POINT{rc.left, rc.bottom};
    handles[5] = GetFunnelLevelHandle();
    handles[6] = GetBodyLevelHandle();
    handles[7] = GetTubeEnd();
}

// ---- Creation and defaults

void CCPProducerIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace cp_producer;
    m_dFunnelLevel = kDefaultFunnelLevel;
    m_dBodyLevel = kDefaultBodyLevel;
    m_nTubeRadius = kDefaultTubeRadius;
    m_nTubeLength = kDefaultTubeLength;
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    // Liquid and drain stopper are on for every new generator; only the polish line depends on the
    // defaults.
    m_byApparatusFlags = static_cast<BYTE>(kFlagLiquid | kFlagDrainStopper | (defaults.bDrawPolish != 0 ? kFlagPolish : 0));
    m_byShowTube = 1;
    m_byShowParticles = 1;
    m_byPadFlags = 0;
    m_arrPadTube = {0, 0, 0, 0};
    CGPIFBase::InitFromParams(pParams);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_liquidFill = defaults.liquidFill;
    // This is the one style not taken from the defaults: it is built from the granule bitmap and
    // marked as a pattern.
    m_particleFill = SFillStyle(kFillSolid, 0, kGranuleBitmap, -1);
    m_particleFill.bPattern = 1;
    m_plugFill = defaults.plugFill;
    m_liquidBorder = defaults.liquidBorder;
}

void CCPProducerIF::Recompute()
{
    UpdateConstrainedPoints();
    RecomputeBoundRect();
    ResetRefPoint();
}

int CCPProducerIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    // The frame starts with no size, and its outline is drawn at once so that the first drag step
    // has an earlier outline to pair with.
    m_rcFrame = RECT{x, y, x, y};
    RecomputeBoundRect();
    DrawDragOutline(PgTrackingDC());
    return 1;
}

int CCPProducerIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    CDC* pTracking = PgTrackingDC();
    // The outline is drawn with the old corner before the frame changes and with the new one after
    // it. The first call must stay ahead of the assignments, because it has to repeat the previous
    // outline exactly.
    DrawDragOutline(pTracking);
    m_rcFrame.right = x;
    m_rcFrame.bottom = y;
    RecomputeBoundRect();
    DrawDragOutline(pTracking);
    return 1;
}

// Whatever was dragged, the width is 0.53 of the height.
int CCPProducerIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    using namespace cp_producer;
    const int nLeast = HundredthsMmToDocUnits(kLeastCreationSize);
    const RECT& rc = BoundRect();
    // A bounding rectangle under 2 mm in either direction counts as a click and gets a corner 50
    // mm right of and below the start. The width is then replaced below, so such a generator is 50
    // mm high and 26.5 mm wide.
    if (rc.right - 0LL - rc.left < nLeast || rc.bottom - 0LL - rc.top < nLeast)
        OnCreateDrag(AddSaturated(m_rcFrame.left, HundredthsMmToDocUnits(kClickSize)),
                     AddSaturated(m_rcFrame.top, HundredthsMmToDocUnits(kClickSize)), nFlags);
    // The sides must be in order before the width is worked out, or an upward drag would give a
    // negative height and put the right side left of the left one.
    if (m_rcFrame.left > m_rcFrame.right)
        std::swap(m_rcFrame.left, m_rcFrame.right);
    if (m_rcFrame.top > m_rcFrame.bottom)
        std::swap(m_rcFrame.top, m_rcFrame.bottom);
    m_rcFrame.right = PgSaturate(TruncToInt((static_cast<double>(m_rcFrame.bottom) - m_rcFrame.top) * kCreationWidthShare +
                                            m_rcFrame.left));
    RecomputeBoundRect();
    (void)RebuildHitRegion(nullptr);
    ResetRefPoint();
    return 1;
}

// ---- Tracks

void CCPProducerIF::BeginScale()
{
    // Scaling starts from these saved corners at each step and not from the current frame, so
    // rounding does not add up over a long drag. BeginScale must therefore run before
    // ScaleByRects.
    m_savedFrame = {POINT{m_rcFrame.left, m_rcFrame.top}, POINT{m_rcFrame.right, m_rcFrame.bottom}};
}

// One factor from the widths for both axes; the tube keeps its length and radius.
void CCPProducerIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    POINT scaled[2];
    // If no scaled points can be made, the frame keeps its last value.
    if (!CCPFramedIF::ScalePointsUniformly(rcSource, rcTarget, m_savedFrame.data(), scaled, 2))
        return;
    m_rcFrame = RECT{scaled[0].x, scaled[0].y, scaled[1].x, scaled[1].y};
    RecomputeBoundRect();
}

void CCPProducerIF::EndScale()
{
    (void)RebuildHitRegion(nullptr);
    ResetRefPoint();
}

void CCPProducerIF::MoveStep(PgDragRecord* pRecord)
{
    using namespace cp_producer;
    const SIZE d = pRecord->szStep;
    m_rcFrame = RECT{AddSaturated(m_rcFrame.left, d.cx), AddSaturated(m_rcFrame.top, d.cy),
                     AddSaturated(m_rcFrame.right, d.cx), AddSaturated(m_rcFrame.bottom, d.cy)};
    // The reference point moves by the same step, so EndMove only has to rebuild the hit region.
    // Levels and tube need no change, as they are relative to the frame.
    m_ptRef = POINT{AddSaturated(m_ptRef.x, d.cx), AddSaturated(m_ptRef.y, d.cy)};
    RecomputeBoundRect();
}

void CCPProducerIF::EndMove(PgDragRecord* /*pRecord*/)
{
    (void)RebuildHitRegion(nullptr);
}

// Converts a document height to a level, assuming top lies above bottom. From 0 to 1000, y = 300
// gives 0.3 and anything below the bottom gives 1.0, but y = -200 gives -0.2, so callers must
// apply the lower limit themselves. A frame without height returns FALSE and leaves the output
// alone.
BOOL CCPProducerIF::LevelAt(LONG y, double* pLevel) const
{
    const double dHeight = std::fabs(static_cast<double>(m_rcFrame.top) - m_rcFrame.bottom);
    if (dHeight == 0.0)
        return FALSE;
    if (y > m_rcFrame.bottom) {
        *pLevel = 1.0;
        return TRUE;
    }
    *pLevel = 1.0 - std::fabs(static_cast<double>(y) - m_rcFrame.bottom) / dHeight;
    return TRUE;
}

// The corners follow the pointer's height alone: the width is 0.533 of it, and the height
// never falls below 20 units.
void CCPProducerIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace cp_producer;
    RECT& rc = m_rcFrame;
    const LONG y = pRecord->ptCurrent.y;
    const auto Width = [](long long nHeight) { return TruncToInt(static_cast<double>(nHeight) * kReshapeWidthShare); };
    double dLevel = 0.0;
    switch (GetHitCode()) {
    case kHandleTopLeft:
    case kHandleTopRight:
        // The opposite corner stays fixed. With bottom at 1000, y = 400 gives a height of 600 and
        // a width of 319, whereas y = 990 fails the test and pins the top at 980, leaving the
        // width from the previous step.
        if (y < rc.bottom - 0LL - kLeastHeight) {
            rc.top = y;
            const int nWidth = Width(static_cast<long long>(rc.bottom) - y);
            if (GetHitCode() == kHandleTopLeft)
                rc.left = AddSaturated(rc.right, -static_cast<long long>(nWidth));
            else
                rc.right = AddSaturated(rc.left, nWidth);
        } else {
            rc.top = AddSaturated(rc.bottom, -kLeastHeight);
        }
        break;
    case kHandleBottomRight:
    case kHandleBottomLeft:
        if (y > rc.top + 0LL + kLeastHeight) {
            rc.bottom = y;
            const int nWidth = Width(static_cast<long long>(y) - rc.top);
            if (GetHitCode() == kHandleBottomRight)
                rc.right = AddSaturated(rc.left, nWidth);
            else
                rc.left = AddSaturated(rc.right, -static_cast<long long>(nWidth));
        } else {
            rc.bottom = AddSaturated(rc.top, kLeastHeight);
        }
        break;
    case kHandleFunnelLevel:
        // Only the lower limit is needed here, since LevelAt does not return more than 1.
        if (LevelAt(y, &dLevel))
            m_dFunnelLevel = dLevel > 0.0 ? dLevel : 0.0;
        break;
    case kHandleBodyLevel:
        if (LevelAt(y, &dLevel))
            m_dBodyLevel = std::clamp(dLevel, kLeastBodyLevel, 1.0);
        break;
    case kHandleTubeEnd:
        // The length grows by the horizontal part of the step alone; vertical movement of the
        // pointer is ignored.
        m_nTubeLength = PgClampCoordinate(AddSaturated(m_nTubeLength, pRecord->szStep.cx));
        break;
    default:
        break;
    }
    RecomputeBoundRect();
}

void CCPProducerIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    (void)RebuildHitRegion(nullptr);
    RecomputeBoundRect();
    ResetRefPoint();
}

// Unlike EndReshape, this leaves the reference point where it is.
void CCPProducerIF::EndRotate(PgDragRecord* /*pRecord*/)
{
    (void)RebuildHitRegion(nullptr);
    RecomputeBoundRect();
}

// ---- Hit testing

int CCPProducerIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace cp_producer;
    // A hit reported by the base test wins over the generator's own handles and area.
    if (const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond); nBase != 0)
        return nBase;
    // The centre handle has no code: it moves the whole generator.
    static constexpr int kCodes[8] = {kHandleTopLeft,    kHandleTopRight,    0,                kHandleBottomRight,
                                      kHandleBottomLeft, kHandleFunnelLevel, kHandleBodyLevel, kHandleTubeEnd};
    POINT handles[8];
    GetHandlePoints(handles);
    // The first handle within reach wins, so where handles lie close together the lower index is
    // taken.
    for (int i = 0; i < 8; ++i) {
        if (!IsPointNearPoint(handles[i], pt, 0, kHandleTolerance))
            continue;
        if (kCodes[i] == 0)
            return kPgHitInside;
        SetHitCode(kCodes[i]);
        return kPgHitHandle;
    }
    // Handles are compared in document units, but the region is in device units, so a copy of the
    // point is converted. The region is rebuilt for each such test, and a failed rebuild counts as
    // a miss.
    POINT ptDevice = pt;
    PgDocToDevice(&ptDevice, 1, GetBoardViewContext());
    return RebuildHitRegion(nullptr) && m_hitRegion.PtInRegion(ptDevice) ? kPgHitInside : kPgHitMiss;
}

void CCPProducerIF::DrawControlPoints(CDC* pDC)
{
    using namespace cp_producer;
    POINT handles[8];
    GetHandlePoints(handles);
    PgDocToDevice(handles, 8, GetBoardViewContext());
    for (int i = 0; i < 8; ++i) {
        // The centre gets no square, although HitTest still accepts it for moving.
        if (i == 2)
            continue;
        const POINT& pt = handles[i];
        pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
    }
}

// ---- Styles

// A fill recolours the liquid, not the glass.
void CCPProducerIF::SetStyleItem(int nKind, const void* pValue)
{
    ApplyApparatusStyleItem(&m_outlineStyle, &m_liquidFill, nKind, pValue);
}

void CCPProducerIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The styles are passed by address, and the callback captures its arguments by reference, so
    // it has to run before this call returns.
    DrawWithMaskRecords({{CPStyleRecord::Kind::Line, &m_outlineStyle},
                         {CPStyleRecord::Kind::Line, &m_polishStyle},
                         {CPStyleRecord::Kind::Fill, &m_backgroundFill},
                         {CPStyleRecord::Kind::Fill, &m_liquidFill},
                         {CPStyleRecord::Kind::Fill, &m_particleFill},
                         {CPStyleRecord::Kind::Fill, &m_plugFill},
                         {CPStyleRecord::Kind::Border, &m_liquidBorder}},
                        [&] { DrawShape(pDC, pMapper, nFlags); });
}
