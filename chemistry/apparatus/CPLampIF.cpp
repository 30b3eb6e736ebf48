/*
 * Draws and edits two heating devices from tables of fractional outline points, scaled to an
 * upright frame. Frame edits in page units refresh the bounding rectangle, and GetDeviceFrame
 * turns the frame into pixels that EmitPath combines with the tables. The same emitted points feed
 * the outlines, the hit region and the alcohol fill, so the three agree pixel for pixel. Hit
 * testing stores a handle code that ReshapeStep later reads to decide what a drag changes. Regions
 * are cached against their points and the DC mapping, so drawing and hit testing may ask for them
 * freely.
 */
#include "chemistry/apparatus/CPLampIF.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "chemistry/apparatus/CPFramedIF.h"
#include "framework/DocumentSite.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPLampIF, CGPIFBase)

namespace cp_lamp {

// Width divided by height. A lamp 1600 high becomes 2240 wide, and a burner 3000 high becomes 1936
// wide after truncation.
constexpr double kLampAspect = 1.4;
constexpr double kBurnerAspect = 0.6455;
// Levels are measured down from the top of the frame: 0.7 puts the surface seven tenths of the way
// down, so a larger ratio means less alcohol.
constexpr double kLampLevel = 0.7;
constexpr double kBurnerLevel = 0.8;
constexpr BYTE kFlagLiquid = 0x01;
constexpr BYTE kFlagPolish = 0x02;
constexpr int kLeastCreationSize = 200;   // 1/100 mm
constexpr int kDefaultWidth = 2400;       // 1/100 mm, before the aspect ratio sets the width
constexpr int kLampDefaultHeight = 1600;
constexpr int kBurnerDefaultHeight = 3000;
constexpr LONG kLeastHeight = 20;         // page units
constexpr int kHandleTolerance = 51;
constexpr int kHandleHalf = 4;
constexpr double kLevelHandleAt = 0.505;
// Divisors of the width, not fractions of it. GetFlamePoint computes width / 2.008, about 0.498 of
// the width, for the lamp and width / 3.3, about 0.303, for the burner.
constexpr double kLampWickAt = 2.008;
constexpr double kBurnerTubeAt = 3.3;
constexpr DWORD kWickWidth = 30;
constexpr DWORD kWickHatch = 3;
// The places of the fill regions the lamp keeps.
constexpr size_t kWickSlot = 0;
// The two slots must differ, because both figures are kept in the same m_fillRegions cache.
constexpr size_t kAlcoholSlot = 1;
// Coordinates stay well within the int range whatever a stored ratio says.
constexpr double kCoordinateReach = 1073741824.0;

// Chooses which of the style records DrawParts uses; Wick also makes the part get a hatched fill
// before its line is drawn.
enum class Pen { Outline, Polish, Wick };
// One outline table with its length and pen. It points at the table without owning it, so the
// table must outlive it; the constexpr arrays here do.
struct Part {
    const CPOutlinePoint* pPoints;
    int nCount;
    Pen pen;
};
// std::size needs the array itself, so the macro takes a table by name; a pointer would not
// compile.
#define CP_PART(table, pen) Part{table, static_cast<int>(std::size(table)), pen}

// ---- The alcohol lamp.
constexpr CPOutlinePoint kLampBody[] = {
    {0.271, 1, kCPMoveTo},       {0, 0.428, kCPBezierTo},   {0.099, 0.487, kCPBezierTo}, {0.37, 0.401, kCPBezierTo},
    {0.63, 0.401, kCPLineTo},    {0.901, 0.487, kCPBezierTo}, {1, 0.428, kCPBezierTo},   {0.729, 1, kCPBezierTo},
    {0.271, 1, kCPLineTo},
};
// The ordinates beyond 1 place the foot below the frame's bottom edge: with a height of 200
// pixels, 1.053 gives trunc(210.6) = 210, ten pixels beneath it.
constexpr CPOutlinePoint kLampFoot[] = {
    {0.729, 1, kCPMoveTo},       {0.753, 1, kCPBezierTo},       {0.753, 1.053, kCPBezierTo}, {0.729, 1.053, kCPBezierTo},
    {0.271, 1.053, kCPLineTo},   {0.247, 1.053, kCPBezierTo},   {0.247, 1, kCPBezierTo},     {0.271, 1, kCPBezierTo},
};
// Left open at the bottom so that no line is drawn between neck and body. kLampNeckClosed repeats
// the shape with a closing line for the hit region, so a change to one belongs in the other as
// well.
constexpr CPOutlinePoint kLampNeck[] = {
    {0.37, 0.396, kCPMoveTo}, {0.414, 0.075, kCPLineTo}, {0.445, 0, kCPBezierTo},
    {0.551, 0, kCPBezierTo},  {0.582, 0.075, kCPBezierTo}, {0.63, 0.4, kCPLineTo},
};
constexpr CPOutlinePoint kLampNeckClosed[] = {
    {0.37, 0.396, kCPMoveTo}, {0.414, 0.075, kCPLineTo},   {0.445, 0, kCPBezierTo}, {0.551, 0, kCPBezierTo},
    {0.582, 0.075, kCPBezierTo}, {0.63, 0.4, kCPLineTo}, {0.37, 0.396, kCPLineTo},
};
// Two separate strokes in one table: the second move-to lifts the pen between the rings.
constexpr CPOutlinePoint kLampRings[] = {
    {0.413, 0.096, kCPMoveTo}, {0.587, 0.096, kCPLineTo}, {0.382, 0.307, kCPMoveTo}, {0.616, 0.307, kCPLineTo},
};
constexpr CPOutlinePoint kWickHolder[] = {
    {0.459, 0.096, kCPMoveTo},   {0.459, 0.193, kCPBezierTo}, {0.459, 0.246, kCPBezierTo}, {0.469, 0.257, kCPBezierTo},
    {0.481, 0.273, kCPBezierTo}, {0.517, 0.273, kCPBezierTo}, {0.534, 0.257, kCPBezierTo}, {0.541, 0.246, kCPBezierTo},
    {0.541, 0.193, kCPBezierTo}, {0.541, 0.096, kCPBezierTo},
};
// Bezier points come in threes, two controls and an end point, continuing from the point before.
// Inserting or removing a single point here would shift the role of those after it.
constexpr CPOutlinePoint kWick[] = {
    {0.483, 0.267, kCPMoveTo},   {0.483, 0.636, kCPBezierTo}, {0.63, 0.652, kCPBezierTo},  {0.63, 0.717, kCPBezierTo},
    {0.63, 0.743, kCPBezierTo},  {0.332, 0.743, kCPBezierTo}, {0.332, 0.845, kCPBezierTo}, {0.332, 0.93, kCPBezierTo},
    {0.63, 0.845, kCPBezierTo},  {0.651, 0.904, kCPBezierTo}, {0.664, 0.952, kCPBezierTo}, {0.685, 0.93, kCPBezierTo},
    {0.675, 0.888, kCPBezierTo}, {0.63, 0.824, kCPBezierTo},  {0.394, 0.861, kCPBezierTo}, {0.37, 0.845, kCPBezierTo},
    {0.356, 0.77, kCPBezierTo},  {0.661, 0.786, kCPBezierTo}, {0.661, 0.717, kCPBezierTo}, {0.661, 0.615, kCPBezierTo},
    {0.517, 0.668, kCPBezierTo}, {0.517, 0.267, kCPBezierTo}, {0.483, 0.267, kCPLineTo},
};
constexpr CPOutlinePoint kLampShoulder[] = {
    {0.651, 0.436, kCPMoveTo}, {0.721, 0.449, kCPBezierTo}, {0.818, 0.476, kCPBezierTo}, {0.863, 0.529, kCPBezierTo},
};

// ---- The blast burner.
constexpr CPOutlinePoint kReservoir[] = {
    {0, 1, kCPMoveTo},           {0, 0.677, kCPBezierTo},   {0.362, 0.639, kCPBezierTo}, {0.362, 0.639, kCPBezierTo},
    {0.638, 0.639, kCPLineTo},   {0.638, 0.639, kCPBezierTo}, {1, 0.677, kCPBezierTo},   {1, 1, kCPBezierTo},
    {0, 1, kCPLineTo},
};
constexpr CPOutlinePoint kCollar[] = {
    {0.362, 0.639, kCPMoveTo}, {0.362, 0.569, kCPLineTo}, {0.638, 0.569, kCPLineTo}, {0.638, 0.639, kCPLineTo},
};
constexpr CPOutlinePoint kCollarPolish[] = {
    {0.577, 0.569, kCPMoveTo}, {0.577, 0.621, kCPLineTo}, {0.601, 0.621, kCPLineTo}, {0.601, 0.569, kCPLineTo},
};
constexpr CPOutlinePoint kRiser[] = {
    {0.402, 0.569, kCPMoveTo}, {0.402, 0.294, kCPLineTo}, {0.592, 0.294, kCPLineTo}, {0.592, 0.569, kCPLineTo},
};
constexpr CPOutlinePoint kTube[] = {
    {0.402, 0.44, kCPMoveTo}, {0.215, 0.44, kCPLineTo}, {0.215, 0, kCPLineTo}, {0.402, 0, kCPLineTo}, {0.402, 0.44, kCPLineTo},
};
constexpr CPOutlinePoint kTubePolish[] = {
    {0.356, 0.044, kCPMoveTo}, {0.356, 0.385, kCPLineTo}, {0.546, 0.333, kCPMoveTo}, {0.546, 0.569, kCPLineTo},
};
constexpr CPOutlinePoint kRegulator[] = {
    {0.215, 0.353, kCPMoveTo}, {0.156, 0.353, kCPLineTo}, {0.156, 0.427, kCPLineTo}, {0.215, 0.427, kCPLineTo},
};
constexpr CPOutlinePoint kKnobLower[] = {
    {0.169, 0.427, kCPMoveTo}, {0.169, 0.446, kCPLineTo}, {0.184, 0.446, kCPLineTo}, {0.184, 0.427, kCPLineTo},
};
constexpr CPOutlinePoint kKnobUpper[] = {
    {0.169, 0.353, kCPMoveTo}, {0.169, 0.337, kCPLineTo}, {0.184, 0.337, kCPLineTo}, {0.184, 0.353, kCPLineTo},
};
constexpr CPOutlinePoint kBasePolish[] = {{0.153, 0.954, kCPMoveTo}, {0.89, 0.954, kCPLineTo}};
constexpr CPOutlinePoint kReservoirPolish[] = {
    {0.574, 0.681, kCPMoveTo}, {0.681, 0.681, kCPBezierTo}, {0.933, 0.794, kCPBezierTo}, {0.933, 0.887, kCPBezierTo},
};
constexpr CPOutlinePoint kFillerLoop[] = {
    {0.788, 0.679, kCPMoveTo}, {0.844, 0.518, kCPBezierTo}, {1.071, 0.563, kCPBezierTo}, {0.819, 0.7, kCPBezierTo},
};
// Traces the collar, riser and tube as one silhouette slightly wider than their drawn lines.
// RebuildHitRegion joins it to the reservoir, which is emitted separately.
constexpr CPOutlinePoint kBurnerHitPolygon[] = {
    {0.651, 0.643, kCPMoveTo}, {0.651, 0.561, kCPLineTo}, {0.584, 0.561, kCPLineTo}, {0.584, 0.29, kCPLineTo},
    {0.392, 0.29, kCPLineTo},  {0.392, 0, kCPLineTo},     {0.211, 0, kCPLineTo},     {0.211, 0.435, kCPLineTo},
    {0.392, 0.435, kCPLineTo}, {0.392, 0.561, kCPLineTo}, {0.35, 0.561, kCPLineTo},  {0.35, 0.639, kCPLineTo},
    {0.651, 0.643, kCPLineTo}, {0, 0.643, kCPLineTo},
};

// Parts are drawn in table order, so a later part lies over an earlier one where they meet; the
// wick's fill, for example, is painted after the body and neck outlines.
const Part kLampParts[] = {
    CP_PART(kLampBody, Pen::Outline),   CP_PART(kLampFoot, Pen::Outline), CP_PART(kLampNeck, Pen::Outline),
    CP_PART(kLampRings, Pen::Outline),  CP_PART(kWickHolder, Pen::Outline), CP_PART(kWick, Pen::Wick),
    CP_PART(kLampShoulder, Pen::Polish),
};
const Part kBurnerParts[] = {
    CP_PART(kReservoir, Pen::Outline),     CP_PART(kCollar, Pen::Outline),       CP_PART(kCollarPolish, Pen::Polish),
    CP_PART(kRiser, Pen::Outline),         CP_PART(kTube, Pen::Outline),         CP_PART(kTubePolish, Pen::Polish),
    CP_PART(kRegulator, Pen::Outline),     CP_PART(kKnobLower, Pen::Outline),    CP_PART(kKnobUpper, Pen::Outline),
    CP_PART(kBasePolish, Pen::Polish),     CP_PART(kReservoirPolish, Pen::Polish), CP_PART(kFillerLoop, Pen::Outline),
};
#undef CP_PART

// Converting a double outside the LONG range is undefined in C++, so the value is clamped first,
// and NaN or infinity becomes 0. The cast cuts towards zero: 745.5 gives 745 and -49.5 gives -49.
LONG TruncToCoordinate(double d)
{
    if (!std::isfinite(d))
        return 0;
    return static_cast<LONG>(std::clamp(d, -kCoordinateReach, kCoordinateReach));
}

} // namespace cp_lamp

CCPLampIF::~CCPLampIF() = default;

// Stores the rectangle as given, without ordering its edges or fitting its width to the aspect
// ratio. The hit region is not remade here; HitTest and drawing bring it up to date when they need
// it.
void CCPLampIF::SetLampFrame(const RECT& rc)
{
    m_frameRect = rc;
    RecomputeBoundRect();
}

RECT* CCPLampIF::GetFrameRect(RECT* pOut) const
{
    *pOut = m_frameRect;
    return pOut;
}

RECT* CCPLampIF::ComputeExtent(RECT* pOut)
{
    *pOut = m_frameRect;
    return pOut;
}

void CCPLampIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace cp_lamp;
    // Without parameters the kind is 0, the alcohol lamp. The low byte of nOption is kept, so
    // 0x101 selects the burner; the two ratios below depend on this value and must be set after
    // it.
    m_byVariant = pParams != nullptr ? static_cast<BYTE>(pParams->nOption & 0xFF) : 0;
    // If the document does not offer the defaults interface, the values that ApparatusDefaults is
    // constructed with are used.
    ApparatusDefaults defaults;
    if (auto* pSite = dynamic_cast<CApparatusDefaultsSite*>(GetDocument()))
        pSite->GetApparatusDefaults(&defaults);
    // The liquid bit is set for every new lamp, and DrawShape tests it before filling. The flags
    // are therefore 3 with polish and 1 without.
    m_byApparatusFlags = static_cast<BYTE>(kFlagLiquid | (defaults.bDrawPolish != 0 ? kFlagPolish : 0));
    m_dAspectRatio = m_byVariant == kBlastBurner ? kBurnerAspect : kLampAspect;
    m_dLevelRatio = m_byVariant == kBlastBurner ? kBurnerLevel : kLampLevel;
    m_arrReservedAfterFlags = {};
    m_arrReservedAfterVariant = {};
    m_arrReservedAfterFrame = {};
    CGPIFBase::InitFromParams(pParams);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_liquidFill = defaults.liquidFill;
    m_liquidBorder = defaults.liquidBorder;
    // The wick's line and hatching are fixed here and do not come from the document defaults,
    // unlike the other styles.
    m_wickStyle = LineAttr();
    m_wickStyle.byDashType = kDashSolid;
    m_wickStyle.nWidth = kWickWidth;
    m_wickStyle.crColor = 0;
    m_wickFill = SFillStyle(kFillHatched, 0, kWickHatch, -1);
}

// ---- Creation

int CCPLampIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    // The press point is both corners, giving an empty frame. OnCreateDrag moves the right and
    // bottom edges, so left and top remain the anchor until OnCreateEnd orders them.
    m_frameRect = RECT{x, y, x, y};
    RecomputeBoundRect();
    return 1;
}

int CCPLampIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    CDC* pTracking = PgTrackingDC();
    // The outline is drawn once for the old frame and once for the new, the usual pattern for a
    // tracking DC that inverts pixels, where repeating a figure erases it. The frame must
    // therefore not change before this first call.
    DrawDragOutline(pTracking);
    m_frameRect.right = x;
    m_frameRect.bottom = y;
    RecomputeBoundRect();
    DrawDragOutline(pTracking);
    return 1;
}

int CCPLampIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    using namespace cp_lamp;
    const RECT rc = BoundRect();
    const int nLeast = HundredthsMmToDocUnits(kLeastCreationSize);
    POINT ptEnd = {x, y};
    // A click, or a drag too short in either direction, gets the default size measured from the
    // anchor instead of from the release point.
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast) {
        const int nHeight = m_byVariant == kBlastBurner ? kBurnerDefaultHeight : kLampDefaultHeight;
        ptEnd = POINT{m_frameRect.left + HundredthsMmToDocUnits(kDefaultWidth), m_frameRect.top + HundredthsMmToDocUnits(nHeight)};
    }
    // The final corner goes through the drag step so that the tracked outline and the bounding
    // rectangle follow it, including when the default size replaced the pointer position.
    OnCreateDrag(ptEnd.x, ptEnd.y, nFlags);
    // A drag up or to the left leaves the edges reversed. They must be ordered before the width is
    // derived, since a negative height would put the right edge left of the left one.
    if (m_frameRect.left > m_frameRect.right)
        std::swap(m_frameRect.left, m_frameRect.right);
    if (m_frameRect.top > m_frameRect.bottom)
        std::swap(m_frameRect.top, m_frameRect.bottom);
    // The height decides and the dragged width is dropped. For a burner with left 100, top 0 and
    // bottom 1000, the right edge is 100 + 645.5, cut to 745.
    m_frameRect.right = TruncToCoordinate(m_frameRect.left + (static_cast<double>(m_frameRect.bottom) - m_frameRect.top) * m_dAspectRatio);
    (void)RebuildHitRegion(nullptr);
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

// ---- Move, scale, reshape

void CCPLampIF::StepFrame(SIZE szStep)
{
    // The sums are made in 64 bits and then saturated, so a huge step stops at the limit of the
    // coordinate range instead of wrapping round.
    m_frameRect.left = PgSaturate(static_cast<long long>(m_frameRect.left) + szStep.cx);
    m_frameRect.right = PgSaturate(static_cast<long long>(m_frameRect.right) + szStep.cx);
    m_frameRect.top = PgSaturate(static_cast<long long>(m_frameRect.top) + szStep.cy);
    m_frameRect.bottom = PgSaturate(static_cast<long long>(m_frameRect.bottom) + szStep.cy);
    // The reference point travels with the frame, so EndMove has no need to reset it as the ends
    // of scaling and reshaping do.
    m_ptRef.x = PgSaturate(static_cast<long long>(m_ptRef.x) + szStep.cx);
    m_ptRef.y = PgSaturate(static_cast<long long>(m_ptRef.y) + szStep.cy);
    RecomputeBoundRect();
}

void CCPLampIF::MoveStep(PgDragRecord* pRecord)
{
    StepFrame(pRecord->szStep);
}

void CCPLampIF::EndMove(PgDragRecord* /*pRecord*/)
{
    (void)RebuildHitRegion(nullptr);
}

void CCPLampIF::BeginScale()
{
    // Each scale step starts from this copy instead of the current frame, so rounding does not
    // build up during a drag and the source rectangle keeps its meaning.
    m_savedFrame = m_frameRect;
}

// One factor for both axes, from the widths, so the lamp keeps its proportions; an old width of
// 0 gives no factor and the frame stays.
void CCPLampIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    // Two opposite corners are enough, as the frame stays upright. When scaling fails, the frame
    // keeps the result of the last successful step.
    const POINT saved[2] = {{m_savedFrame.left, m_savedFrame.top}, {m_savedFrame.right, m_savedFrame.bottom}};
    POINT scaled[2];
    if (!CCPFramedIF::ScalePointsUniformly(rcSource, rcTarget, saved, scaled, 2))
        return;
    m_frameRect = RECT{scaled[0].x, scaled[0].y, scaled[1].x, scaled[1].y};
    RecomputeBoundRect();
}

void CCPLampIF::EndScale()
{
    (void)RebuildHitRegion(nullptr);
    RecomputeBoundRect();
    ResetRefPoint();
}

// The corners keep the aspect ratio and a least height of 20; the pointer's x is never used.
void CCPLampIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace cp_lamp;
    const LONG y = pRecord->ptCurrent.y;
    RECT& rc = m_frameRect;
    const double dAspect = m_dAspectRatio;
    // The code was stored by HitTest when a handle was hit: 0x100 is top left, 0x300 top right,
    // 0x700 bottom right and 0x900 bottom left.
    switch (GetHitCode()) {
    case kLevelHandle:
        // Below the bottom edge the ratio is held at 1, an empty vessel; above the top the formula
        // turns negative and is held at 0. With top 100, bottom 300 and y 250 it gives 1 - 50/200
        // = 0.75. A frame without height keeps its ratio, which avoids a division by zero.
        if (y > rc.bottom) {
            m_dLevelRatio = 1.0;
        } else if (rc.top != rc.bottom) {
            const double d = 1.0 - std::fabs(static_cast<double>(y) - rc.bottom) / std::fabs(static_cast<double>(rc.top) - rc.bottom);
            m_dLevelRatio = d > 0.0 ? d : 0.0;
        }
        break;
    case 0x100:
        // The bottom right corner stays fixed. For a burner with right 480, bottom 500 and y 300,
        // the height is 200 and the left edge becomes 480 - 129.1, cut to 350.
        if (y < rc.bottom - kLeastHeight) {
            rc.top = y;
            rc.left = TruncToCoordinate(rc.right - dAspect * (static_cast<double>(rc.bottom) - y));
        } else {
            rc.top = rc.bottom - kLeastHeight;
        }
        break;
    case 0x300:
        // The bottom left corner stays fixed, so the new height moves the right edge.
        if (y < rc.bottom - kLeastHeight) {
            rc.top = y;
            rc.right = TruncToCoordinate(rc.left + dAspect * (static_cast<double>(rc.bottom) - y));
        } else {
            rc.top = rc.bottom - kLeastHeight;
        }
        break;
    case 0x700:
        // The top left corner stays fixed; the least height is now measured downwards from the
        // top.
        if (y > rc.top + kLeastHeight) {
            rc.bottom = y;
            rc.right = TruncToCoordinate(rc.left + (static_cast<double>(y) - rc.top) * dAspect);
        } else {
            rc.bottom = rc.top + kLeastHeight;
        }
        break;
    case 0x900:
        // The top right corner stays fixed, so the left edge takes up the change in width.
        if (y > rc.top + kLeastHeight) {
            rc.bottom = y;
            rc.left = TruncToCoordinate(rc.right - (static_cast<double>(y) - rc.top) * dAspect);
        } else {
            rc.bottom = rc.top + kLeastHeight;
        }
        break;
    default:
        // A code that belongs to no handle changes nothing, so the bounding rectangle needs no
        // refresh.
        return;
    }
    RecomputeBoundRect();
}

void CCPLampIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    (void)RebuildHitRegion(nullptr);
    RecomputeBoundRect();
    ResetRefPoint();
}

void CCPLampIF::EndRotate(PgDragRecord* /*pRecord*/)
{
    // The frame holds no angle, so nothing is turned and the bounds are simply taken again from
    // the upright frame.
    RecomputeBoundRect();
}

// ---- Handles and hits

// At left + trunc(0.505 x width), so the handle stays on the lamp wherever it stands on the page.
POINT CCPLampIF::GetLevelHandle() const
{
    using namespace cp_lamp;
    const RECT& rc = m_frameRect;
    // The offsets are cut before they are added: a cut sum would move the handle a unit towards
    // zero on a lamp whose left or top edge is negative.
    const LONG nDx = TruncToCoordinate(kLevelHandleAt * (static_cast<double>(rc.right) - rc.left));
    const LONG nDy = TruncToCoordinate((static_cast<double>(rc.bottom) - rc.top) * m_dLevelRatio);
    return POINT{TruncToCoordinate(static_cast<double>(rc.left) + nDx), TruncToCoordinate(static_cast<double>(rc.top) + nDy)};
}

int CCPLampIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace cp_lamp;
    if (IsHidden() || IsHitDisabled())
        return kPgHitMiss;
    // The base class answers first, and a result other than a miss ends the test before the lamp's
    // own handles are tried.
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond); nBase != kPgHitMiss)
        return nBase;
    const RECT& rc = m_frameRect;
    struct Handle {
        POINT pt;
        int nCode;
    };
    // The first entry within tolerance decides, so the order matters when a small lamp brings its
    // handles close together. The centre carries code 0 and counts as a hit inside, leaving the
    // stored hit code alone.
    const Handle handles[] = {{{rc.left, rc.top}, 0x100},
                              {{rc.right, rc.top}, 0x300},
                              {{PgMid(rc.left, rc.right), PgMid(rc.top, rc.bottom)}, 0},
                              {{rc.right, rc.bottom}, 0x700},
                              {{rc.left, rc.bottom}, 0x900},
                              {GetLevelHandle(), kLevelHandle}};
    for (const Handle& handle : handles) {
        if (!IsPointNearPoint(handle.pt, pt, 0, kHandleTolerance))
            continue;
        if (handle.nCode == 0)
            return kPgHitInside;
        // Must be set before returning, because ReshapeStep has no other way of learning which
        // handle was grabbed.
        SetHitCode(handle.nCode);
        return kPgHitHandle;
    }
    // The region is kept in device pixels, so the page point has to be converted before it is
    // compared. A copy is converted, which leaves the caller's point in page units.
    POINT ptDevice = pt;
    PgDocToDevice(&ptDevice, 1, GetBoardViewContext());
    if (RebuildHitRegion(nullptr) && m_hitRegion.PtInRegion(ptDevice))
        return kPgHitInside;
    return kPgHitMiss;
}

void CCPLampIF::DrawControlPoints(CDC* pDC)
{
    using namespace cp_lamp;
    const RECT& rc = m_frameRect;
    POINT points[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom}, GetLevelHandle()};
    // Converted before the squares are built, so a handle is drawn four pixels to each side of its
    // point whatever the zoom.
    PgDocToDevice(points, 5, GetBoardViewContext());
    for (const POINT& pt : points)
        pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}

// ---- Attachment

POINT* CCPLampIF::GetAttachPoint(POINT* pOut) const
{
    *pOut = POINT{PgMid(m_frameRect.left, m_frameRect.right), m_frameRect.bottom};
    return pOut;
}

POINT CCPLampIF::GetFlamePoint() const
{
    using namespace cp_lamp;
    RECT rc;
    // Measured on the bounding rectangle, not on m_frameRect, so RecomputeBoundRect has to run
    // after a frame change before this point is asked for. For a width of 1000 and left 0, x is
    // 498 on the lamp and 303 on the burner.
    GetBoundRect(&rc);
    const double dAt = m_byVariant == kBlastBurner ? kBurnerTubeAt : kLampWickAt;
    return POINT{TruncToCoordinate(rc.left + (static_cast<double>(rc.right) - rc.left) / dAt), rc.top};
}

void CCPLampIF::GetAttachDirection(GPAttachRecord* pRecord) const
{
    // Fills in just the two coordinate words and leaves the rest of the record as the caller had
    // it.
    const POINT pt = GetFlamePoint();
    (*pRecord)[kGPAttachXWord] = pt.x;
    (*pRecord)[kGPAttachYWord] = pt.y;
}

// A connection point dragged near the top of the wick attaches there.
CPgBase* CCPLampIF::FindAttachTarget(int nMode, POINT pt, GPAttachRecord* pRecord)
{
    // A target found by the base class takes precedence over the flame point.
    if (CPgBase* pTarget = CGPIFBase::FindAttachTarget(nMode, pt, pRecord))
        return pTarget;
    if (nMode != kGPAttachPoint || pRecord == nullptr)
        return nullptr;
    const POINT ptFlame = GetFlamePoint();
    // The record is written after this test, so a failed search here leaves it as it was.
    if (!IsPointNearPoint(ptFlame, pt, 0, cp_lamp::kHandleTolerance))
        return nullptr;
    (*pRecord)[kGPAttachKindWord] = kGPAttachPoint;
    (*pRecord)[kGPAttachXWord] = ptFlame.x;
    (*pRecord)[kGPAttachYWord] = ptFlame.y;
    return GetHandle();
}

// ---- Drawing

CCPLampIF::DeviceFrame CCPLampIF::GetDeviceFrame() const
{
    // Both corners are converted, but the right one supplies nothing except the bottom ordinate.
    // The width comes from the pixel height, so 205 pixels give 287 on the lamp and the figure
    // keeps its proportions even if the stored right edge was rounded.
    POINT corners[2] = {{m_frameRect.left, m_frameRect.top}, {m_frameRect.right, m_frameRect.bottom}};
    PgDocToDevice(corners, 2, GetBoardViewContext());
    DeviceFrame frame;
    frame.left = corners[0].x;
    frame.top = corners[0].y;
    // The height is negative while a creation drag runs upwards, and the width then takes the same
    // sign.
    frame.nHeight = PgSaturate(static_cast<long long>(corners[1].y) - corners[0].y);
    frame.dWidth = frame.nHeight * m_dAspectRatio;
    // A ratio that is not finite would spoil every abscissa, so the figure collapses to zero width
    // instead.
    if (!std::isfinite(frame.dWidth))
        frame.dWidth = 0.0;
    return frame;
}

void CCPLampIF::EmitPath(const DeviceFrame& frame, const CPOutlinePoint* pTable, int nCount, std::vector<POINT>& points,
                         std::vector<BYTE>& types)
{
    using namespace cp_lamp;
    for (int i = 0; i < nCount; ++i) {
        const CPOutlinePoint& p = pTable[i];
        // The offset is cut before the origin is added, so the shape does not change with its
        // place on the screen. With left 50, width 280 and f 0.37, x is 50 + trunc(103.6) = 153.
        points.push_back(POINT{TruncToCoordinate(frame.left + std::trunc(p.f * frame.dWidth)),
                               TruncToCoordinate(frame.top + std::trunc(p.k * frame.nHeight))});
        // One type is appended per point. The two vectors must stay the same length, since drawing
        // and region building read them side by side.
        types.push_back(p.byType);
    }
}

void CCPLampIF::EmitVessel(const DeviceFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_lamp;
    // Used for both the hit region and the alcohol, which keeps the liquid within the same edge as
    // the background fill.
    if (m_byVariant == kBlastBurner)
        EmitPath(frame, kReservoir, static_cast<int>(std::size(kReservoir)), points, types);
    else
        EmitPath(frame, kLampBody, static_cast<int>(std::size(kLampBody)), points, types);
}

// The figures are taken on every call, and the region is made again only when they or the DC's
// mapping differ from the ones it was made from.
BOOL CCPLampIF::RebuildHitRegion(CDC* pDC)
{
    using namespace cp_lamp;
    // Declared at function level because pDC may point to it after the next call, so it has to
    // live until the region is finished.
    CDC scratch;
    pDC = IsKnownKind() ? CCPFramedIF::FigureDC(pDC, scratch) : nullptr;
    // With no DC to build on, a known kind still ends with a valid empty region and TRUE, so
    // callers can test points against it. Clearing the key makes the next call build afresh
    // instead of taking this empty region for a finished one.
    if (pDC == nullptr) {
        if (HRGN(m_hitRegion) != nullptr)
            m_hitRegion.DeleteObject();
        m_hitRegionKey.reset();
        if (!IsKnownKind())
            return FALSE;
        (void)m_hitRegion.CreateRectRgn(0, 0, 0, 0);
        return TRUE;
    }
    const DeviceFrame frame = GetDeviceFrame();
    FigureRegionKey key;
    // The mapping is part of the key because the same points can give another region on a DC with
    // a different mapping, such as a printer's.
    key.mapping = DCMapping::Of(*pDC);
    // Two figures make up the region, the vessel and the neck or burner tube. The foot and the
    // other parts are drawn but do not count as hits through it.
    key.figures.resize(2);
    EmitVessel(frame, key.figures[0].points, key.figures[0].types);
    if (m_byVariant == kBlastBurner)
        EmitPath(frame, kBurnerHitPolygon, static_cast<int>(std::size(kBurnerHitPolygon)), key.figures[1].points,
                 key.figures[1].types);
    else
        EmitPath(frame, kLampNeckClosed, static_cast<int>(std::size(kLampNeckClosed)), key.figures[1].points,
                 key.figures[1].types);
    // The handle is checked as well as the key, so a matching key alone cannot stand in for a
    // region that does not exist.
    if (m_hitRegionKey && *m_hitRegionKey == key && HRGN(m_hitRegion) != nullptr)
        return TRUE;
    if (HRGN(m_hitRegion) != nullptr)
        m_hitRegion.DeleteObject();
    // The union starts empty, so no stray pixel at the origin joins it.
    (void)m_hitRegion.CreateRectRgn(0, 0, 0, 0);
    // A figure that cannot be turned into a region is passed over and the other still counts.
    for (const FigureRegionKey::Figure& figure : key.figures) {
        CRgn part;
        if (CCPFramedIF::FigureToRegion(pDC, figure.points, figure.types, &part))
            (void)m_hitRegion.CombineRgn(&m_hitRegion, &part, RGN_OR);
    }
    // Stored last, since the loop above still reads the figures that are moved away here.
    m_hitRegionKey = std::move(key);
    return TRUE;
}

void CCPLampIF::DrawParts(CDC* pDC, const DeviceFrame& frame, BOOL bOutlineOnly)
{
    using namespace cp_lamp;
    const Part* pParts = m_byVariant == kBlastBurner ? kBurnerParts : kLampParts;
    const size_t nParts = m_byVariant == kBlastBurner ? std::size(kBurnerParts) : std::size(kLampParts);
    for (size_t i = 0; i < nParts; ++i) {
        const Part& part = pParts[i];
        std::vector<POINT> points;
        std::vector<BYTE> types;
        EmitPath(frame, part.pPoints, part.nCount, points, types);
        // Tracking outlines use the pen already selected in the DC and skip fills and styles, so a
        // second pass over the same frame repeats exactly the same strokes.
        if (bOutlineOnly) {
            (void)PolyDrawCompat(pDC, points.data(), types.data(), static_cast<int>(points.size()));
            continue;
        }
        if (part.pen == Pen::Wick) {
            // Handed to the cache, which calls it when the wick's region has to be made. It
            // captures pDC, so it must not be kept beyond this call.
            auto build = [pDC](const std::vector<POINT>& p, const std::vector<BYTE>& t, CRgn* pRegion) {
                return CCPFramedIF::FigureToRegion(pDC, p, t, pRegion);
            };
            // Filled before its line is drawn below, so that the line stays visible on top of the
            // hatching. Without a region the fill is skipped and the line is still drawn.
            if (CRgn* pWick = m_fillRegions.Region(kWickSlot, *pDC, points, types, build))
                FillRegionStyled(pDC, pWick, &m_wickFill, nullptr);
        }
        const LineAttr* pStyle = part.pen == Pen::Outline ? &m_outlineStyle : part.pen == Pen::Polish ? &m_polishStyle : &m_wickStyle;
        CCPFramedIF::DrawFigure(pDC, points, types, pStyle);
    }
}

// The alcohol is the body (or the reservoir) below the level; its surface runs across the
// hit region's row at the level.
void CCPLampIF::FillAlcohol(CDC* pDC, const DeviceFrame& frame)
{
    using namespace cp_lamp;
    CFigureRegionCache::Figures figures(2);
    EmitVessel(frame, figures[0].points, figures[0].types);
    // With top 40, height 205 and ratio 0.7 the surface is at 40 + trunc(143.5) = 183.
    // DrawSurfaceLine uses the same formula, so its line falls on the upper edge of the fill.
    const LONG nLevel = TruncToCoordinate(frame.top + std::trunc(m_dLevelRatio * frame.nHeight));
    const LONG nRight = TruncToCoordinate(frame.left + std::trunc(frame.dWidth));
    const LONG nBottom = PgSaturate(static_cast<long long>(frame.top) + frame.nHeight);
    // A box from the level down to the frame's bottom, as wide as the figure. A ratio of 0 takes
    // in the whole vessel; a ratio of 1 puts the level on the bottom and leaves the box without
    // height.
    figures[1].points = {{frame.left, nLevel}, {nRight, nLevel}, {nRight, nBottom}, {frame.left, nBottom}};
    figures[1].types = {kCPMoveTo, kCPLineTo, kCPLineTo, kCPLineTo};
    // The vessel's region cut at the level.
    auto build = [pDC](const CFigureRegionCache::Figures& f, CRgn* pRegion) {
        // pRegion receives the whole vessel first and is then cut down to its overlap with the
        // box. If either figure fails, FALSE is returned before any cut is made.
        CRgn level;
        if (!CCPFramedIF::FigureToRegion(pDC, f[0].points, f[0].types, pRegion) ||
            !CCPFramedIF::FigureToRegion(pDC, f[1].points, f[1].types, &level))
            return FALSE;
        (void)pRegion->CombineRgn(pRegion, &level, RGN_AND);
        return TRUE;
    };
    CRgn* pAlcohol = m_fillRegions.Region(kAlcoholSlot, *pDC, std::move(figures), build);
    if (pAlcohol == nullptr)
        return;
    FillRegionStyled(pDC, pAlcohol, &m_liquidFill, &m_liquidBorder);
    // Without a fill the surface line is left out too, because it takes its colour from the fill.
    if (m_liquidFill.nType == kFillNone)
        return;
    LineAttr surface;
    surface.crColor = m_liquidFill.crColor;
    DrawSurfaceLine(pDC, frame, &surface);
}

void CCPLampIF::DrawSurfaceLine(CDC* pDC, const DeviceFrame& frame, const LineAttr* pStyle)
{
    const LONG nLevel = cp_lamp::TruncToCoordinate(frame.top + std::trunc(m_dLevelRatio * frame.nHeight));
    // Rebuilt for this DC because the line's ends are read from the region, whose pixels depend on
    // the DC's mapping.
    if (!RebuildHitRegion(pDC))
        return;
    POINT ptLeft;
    POINT ptRight;
    // Finds where the level's row enters and leaves the region, so the line ends at the glass
    // instead of at the frame. A row outside the region draws nothing.
    if (!GetRegionRowExtent(POINT{frame.left, nLevel}, &m_hitRegion, &ptLeft, &ptRight))
        return;
    if (pStyle != nullptr) {
        DrawLineStyled(pDC, ptLeft, ptRight, pStyle, FALSE);
        return;
    }
    // No style means a tracking outline, drawn with the pen the DC already holds, as the parts
    // are.
    pDC->MoveTo(ptLeft);
    pDC->LineTo(ptRight);
}

void CCPLampIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // A kind the class does not know draws nothing of its own, but the base class still gets its
    // turn below.
    if (IsKnownKind()) {
        const DeviceFrame frame = GetDeviceFrame();
        // The order is background, alcohol, then outlines. The background covers the whole region,
        // so painting it later would hide the liquid and the lines.
        if (RebuildHitRegion(pDC))
            FillRegionStyled(pDC, &m_hitRegion, &m_backgroundFill, nullptr);
        if ((m_byApparatusFlags & cp_lamp::kFlagLiquid) != 0)
            FillAlcohol(pDC, frame);
        DrawParts(pDC, frame, FALSE);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CCPLampIF::DrawDragOutline(CDC* pDC)
{
    // OnCreateDrag passes on the tracking DC unchecked, so a null one has to be accepted here.
    if (pDC == nullptr || !IsKnownKind())
        return;
    const DeviceFrame frame = GetDeviceFrame();
    DrawParts(pDC, frame, TRUE);
    DrawSurfaceLine(pDC, frame, nullptr);
}

// Every style record follows the mask render mode for this drawing only.
void CCPLampIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    LineAttr* lines[3] = {&m_outlineStyle, &m_polishStyle, &m_wickStyle};
    SFillStyle* fills[3] = {&m_backgroundFill, &m_liquidFill, &m_wickFill};
    // The styles are changed in place because the drawing methods read the members directly.
    // Whatever is added before the restoring loop must not return early, or the adjusted colours
    // would become the lamp's own.
    const LineAttr savedLines[3] = {*lines[0], *lines[1], *lines[2]};
    const SFillStyle savedFills[3] = {*fills[0], *fills[1], *fills[2]};
    const SFillBorder savedBorder = m_liquidBorder;
    for (LineAttr* pLine : lines)
        LineAttr::AdjustForMaskRender(*pLine);
    for (SFillStyle* pFill : fills)
        SFillStyle::AdjustForMaskRender(*pFill);
    SFillStyle::AdjustForMaskRender(m_liquidBorder);
    // Calling DrawShape directly skips the mask adjustment and draws with the styles as stored.
    DrawShape(pDC, pMapper, nFlags);
    for (int i = 0; i < 3; ++i) {
        *lines[i] = savedLines[i];
        *fills[i] = savedFills[i];
    }
    m_liquidBorder = savedBorder;
}

// Kind 0 sets the alcohol's fill; the line items set the outline. Kinds 2 and 3 carry their
// value in the pointer itself, as the board passes them.
void CCPLampIF::SetStyleItem(int nKind, const void* pValue)
{
    const UINT_PTR nValue = reinterpret_cast<UINT_PTR>(pValue);
    switch (nKind) {
    // A null pointer leaves the fill as it was. The border of the alcohol is not touched, so a new
    // fill keeps the old border.
    case 0:
        if (pValue != nullptr)
            m_liquidFill = *static_cast<const SFillStyle*>(pValue);
        break;
    case 1:
        if (pValue != nullptr)
            m_outlineStyle.crColor = *static_cast<const COLORREF*>(pValue);
        break;
    case 2:
        // There is no null test here, since a null pointer is simply the value 0 for this kind and
        // the next.
        m_outlineStyle.nWidth = static_cast<DWORD>(nValue);
        break;
    case 3:
        m_outlineStyle.byDashType = static_cast<BYTE>(nValue & 0xFF);
        break;
    // Replaces colour, width and dash type in one step, so single items set earlier are lost.
    case kPgStyleWholeLine:
        if (pValue != nullptr)
            m_outlineStyle = *static_cast<const LineAttr*>(pValue);
        break;
    default:
        break;
    }
}
