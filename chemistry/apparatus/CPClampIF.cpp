/*
 * Draws and edits a ring or a clamp that grips a rod, with a boss and a jaw that slide along its
 * arm. Both positions are ratios of the frame's width, so they survive moving, scaling and
 * turning, and every figure is worked out again from them. The emitters build figures on the
 * upright frame and turn them about P0; the full drawing and the drag outline share them, while
 * the hit region has its own jaw position and least height. Hit testing and attachment work in
 * document units, drawing in device pixels. After a move, the reference point and then the hit
 * region are brought up to date.
 */
#include "chemistry/apparatus/CPClampIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "mathkit/Coils.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPClampIF, CCPFramedIF)

namespace cp_clamp {

// Dragging stops at these ratios, which keeps the boss and the jaw off the very ends of the arm.
constexpr double kLeastRatio = 0.01;
constexpr double kMostRatio = 0.99;
constexpr double kDefaultJawRatio = 0.647;
constexpr double kDefaultBossRatio = 0.2;
constexpr int kDefaultLoopSize = 100;   // 1/100 mm
constexpr int kGauzeWidth = 30;
constexpr BYTE kGauzeDash = 1;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr double kKnobHeight = 0.53;
constexpr double kKnobOuter = 0.23;
constexpr double kKnobInner = 0.19;
constexpr double kRingGauzeHeight = 0.34;
constexpr int kLeastRegionHeight = 24;
// The tolerance applies to document points and the half size to device pixels, so the two numbers
// are not comparable.
constexpr int kHandleTolerance = 51;
constexpr int kHandleHalf = 4;
// More loops than this come only from a damaged loop size or frame: the gauze is left out.
constexpr double kMostGauzeLoops = 10000.0;

// The boss's horizontal offsets from its centre: X - trunc(0.23 H 20 c) for each c.
constexpr double kBossFactors[] = {0.044081632653061226, 0.04, 0.020408163265306117, -0.01795918367346938,
                                   -0.03673469387755099, -0.042448979591836744};
// nFactor is an index into kBossFactors and b a fraction of the frame's height.
struct BossPoint {
    int nFactor;
    double b;
};
// Ten points make one start and three Bézier curves; repeated points pull a curve into a corner.
// EmitBoss takes its count from this table for both figures, so kLowerBoss must have the same
// length.
constexpr BossPoint kUpperBoss[] = {{0, 0.34}, {1, 0.14}, {2, 0.14}, {2, 0.14}, {2, 0},
                                    {3, 0},    {3, 0.14}, {3, 0.14}, {4, 0.14}, {5, 0.34}};
constexpr BossPoint kLowerBoss[] = {{0, 0.72}, {0, 0.72}, {1, 0.9}, {2, 0.9}, {2, 1},
                                    {3, 1},    {3, 0.9},  {3, 0.9}, {4, 0.9}, {5, 0.72}};

// The ring edge-on: a bar over the full width.
constexpr CPOutlinePoint kRingBody[] = {
    {0, 0.34, kCPMoveTo}, {1, 0.34, kCPLineTo}, {1, 0.7, kCPLineTo}, {0, 0.7, kCPLineTo}, {0, 0.34, kCPLineTo}};
// The clamp's arm joined to its jaw block; the jaw's x is the ratio's (a negative f stands for it).
constexpr double kJaw = -1.0;
// All the points on the jaw's edge use kJaw, so they shift together when the ratio changes, while
// the arm's end at 0 and the far edge at 1 stay put.
constexpr CPOutlinePoint kClampBody[] = {
    {0, 0.34, kCPMoveTo},    {kJaw, 0.34, kCPLineTo}, {kJaw, 0.08, kCPBezierTo}, {kJaw, 0, kCPBezierTo},
    {kJaw, 0, kCPBezierTo},  {1, 0, kCPLineTo},       {1, 1, kCPLineTo},         {kJaw, 1, kCPLineTo},
    {kJaw, 1, kCPBezierTo},  {kJaw, 0.9, kCPBezierTo}, {kJaw, 0.7, kCPBezierTo}, {0, 0.7, kCPLineTo},
    {0, 0.34, kCPLineTo}};
// The clamp's hit region keeps its jaw where a new clamp has it.
constexpr CPOutlinePoint kClampRegion[] = {
    {0, 0.34, kCPMoveTo},       {0.591, 0.34, kCPLineTo},  {0.591, 0.08, kCPBezierTo}, {0.647, 0, kCPBezierTo},
    {0.647, 0, kCPBezierTo},    {1, 0, kCPLineTo},         {1, 1, kCPLineTo},          {0.647, 1, kCPLineTo},
    {0.647, 1, kCPBezierTo},    {0.591, 0.9, kCPBezierTo}, {0.591, 0.7, kCPBezierTo},  {0, 0.7, kCPLineTo},
    {0, 0.34, kCPLineTo}};

// The points on the upright frame, the jaw's x where the table asks for it, turned back.
void EmitTable(const CPUprightFrame& frame, const CPOutlinePoint* pTable, int nCount, double dJawRatio,
               std::vector<POINT>& points, std::vector<BYTE>& types)
{
    // The vectors may already hold figures, so the turn below starts at the first point added
    // here.
    const size_t nFirst = points.size();
    for (int i = 0; i < nCount; ++i) {
        // The exact comparison is sound because the tables store the same constant. A ratio of
        // 0.647 on a frame 100 wide puts the point 64 to the right of P0.
        const double f = pTable[i].f == kJaw ? dJawRatio : pTable[i].f;
        points.push_back(POINT{frame.p0.x + TruncToInt(f * frame.nWidth), frame.p0.y + TruncToInt(pTable[i].k * frame.nHeight)});
        types.push_back(pTable[i].byType);
    }
    if (frame.dAngle != 0.0)
        RotatePointsInt(frame.p0, points.data() + nFirst, frame.dAngle, points.data() + nFirst, nCount);
}

// Does for a single point what EmitTable does for a figure, so the knob, the gauze ends and the
// handles stay in place on a turned frame.
POINT TurnedBack(const CPUprightFrame& frame, POINT pt)
{
    POINT ptOut = pt;
    if (frame.dAngle != 0.0)
        RotatePointInt(&ptOut, frame.p0, pt, frame.dAngle);
    return ptOut;
}

} // namespace cp_clamp

// ---- Defaults

void CCPClampIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace cp_clamp;
    CCPFramedIF::InitFromParams(pParams);
    (*GetAttachRecord())[kGPAttachKindWord] = kGPAttachRod;
    // The reference point is derived from the knob by ResetRefPoint, so it is not left free to
    // move by itself.
    SetRefPointMovable(FALSE);
}

// The document gives the outline and the body's brush, which is then made solid white.
void CCPClampIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    using namespace cp_clamp;
    SetApparatusFlags(0);
    m_dJawRatio = kDefaultJawRatio;
    m_dBossRatio = kDefaultBossRatio;
    m_nGauzeLoopSize = kDefaultLoopSize;
    m_nReserved = 0;
    // The variant must be known before this runs. Later code tests the flag and not the variant to
    // decide whether there is a gauze.
    m_nGauzeFlag = GetVariant() != 0 ? 1 : 0;
    m_outlineStyle = defaults.outlineStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_backgroundFill.nType = kFillSolid;
    m_backgroundFill.crColor = kWhite;
    m_backgroundFill.nValue = 0;
    m_clipFill.nType = kFillSolid;
    m_clipFill.crColor = kWhite;
    m_clipFill.nValue = 0;
    m_gauzeStyle.crColor = 0;
    m_gauzeStyle.nWidth = kGauzeWidth;
    m_gauzeStyle.byDashType = GetVariant() != 0 ? kGauzeDash : 0;
}

std::vector<CPStyleRecord> CCPClampIF::GetStyleRecords()
{
    // These are pointers to members, so writing through the list changes this element, and the
    // list must not outlive it.
    return {{CPStyleRecord::Kind::Line, &m_outlineStyle},
            {CPStyleRecord::Kind::Line, &m_gauzeStyle},
            {CPStyleRecord::Kind::Fill, &m_backgroundFill},
            {CPStyleRecord::Kind::Fill, &m_clipFill}};
}

// ---- The knob and the attachment

POINT CCPClampIF::GetKnobCentre() const
{
    // This overload answers in document units, for attachment and hit testing; the one that takes
    // a frame answers in device pixels, for drawing.
    return FramePointInDoc(m_dBossRatio, cp_clamp::kKnobHeight);
}

void CCPClampIF::ResetRefPoint()
{
    // The result depends on the frame and on the boss ratio, so it is out of date once either
    // changes.
    const POINT pt = GetKnobCentre();
    SetRefPoint(pt.x, pt.y);
}

POINT* CCPClampIF::GetAttachPoint(POINT* pOut) const
{
    *pOut = GetKnobCentre();
    return pOut;
}

// What stands on the ring stands at the middle of its gauze, square to its arm. The clamp
// has no gauze and leaves the record as it is.
void CCPClampIF::GetAttachDirection(GPAttachRecord* pRecord) const
{
    if (m_nGauzeFlag != 1)
        return;
    POINT ptMiddle;
    // The gauze runs from the jaw to the frame's far end. Angles are in hundredths of a degree, so
    // 9000 is a right angle: an arm at 28000 gives 37000, which normalises to 1000.
    MidpointRounded(&ptMiddle, FramePointInDoc(m_dJawRatio, GauzeHeight()), FramePointInDoc(1.0, GauzeHeight()));
    (*pRecord)[kGPAttachXWord] = ptMiddle.x;
    (*pRecord)[kGPAttachYWord] = ptMiddle.y;
    (*pRecord)[kGPAttachDirectionWord] = NormalizeAngle100(LineAngle100(GetFrame()[0], GetFrame()[1]) + 9000);
}

void CCPClampIF::Recompute()
{
    (void)FollowAttachTarget();
}

// ---- Tracks

double CCPClampIF::GetUprightDocWidth() const
{
    // Hundredths of a degree become radians here: 9000 gives half of pi.
    const double dAngle = NormalizeAngle100(GetRotation()) * kGeoPi / 18000.0;
    // Turning the top edge back by the frame's angle makes it level, so the difference in x is the
    // arm's length at any rotation. The sign is kept, and a mirrored frame gives a negative width.
    POINT upright[2] = {GetFrame()[0], GetFrame()[1]};
    RotatePointsInt(GetFrame()[0], upright, -dAngle, upright, 2);
    return static_cast<double>(upright[1].x) - upright[0].x;
}

// The boss and the jaw slide along the arm by the horizontal step seen along the arm; a frame
// of no width gives no ratio, and the ratio stays.
void CCPClampIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace cp_clamp;
    const int nCode = GetHitCode();
    // Only the boss and jaw handles change a ratio; the other codes reshape the frame in the base
    // class.
    if (nCode != kHandleBoss && nCode != kHandleJaw) {
        CCPFramedIF::ReshapeStep(pRecord);
        return;
    }
    const double dWidth = GetUprightDocWidth();
    if (dWidth == 0.0)
        return;
    const double dAngle = NormalizeAngle100(GetRotation()) * kGeoPi / 18000.0;
    double& dRatio = nCode == kHandleBoss ? m_dBossRatio : m_dJawRatio;
    // On an unturned arm 2000 long, a step of 100 adds 0.05, taking the boss from 0.2 to 0.25. At
    // 60 degrees the cosine halves that, and on an upright arm a horizontal step does almost
    // nothing. Dividing by the signed width keeps the direction right on a mirrored frame.
    dRatio = std::clamp(dRatio + std::cos(dAngle) * pRecord->szStep.cx / dWidth, kLeastRatio, kMostRatio);
    RecomputeBoundRect();
}

void CCPClampIF::EndMove(PgDragRecord* pRecord)
{
    (void)RedrawAttachment(pRecord);
    // This comes after RedrawAttachment so that it uses the frame as that call leaves it; the hit
    // region is rebuilt last.
    ResetRefPoint();
    (void)RebuildHitRegion(nullptr);
}

void CCPClampIF::EndReshape(PgDragRecord* pRecord)
{
    // The base class finishes the frame first, so that Recompute follows the attachment target
    // from the final shape. EndRotate keeps the same order.
    CCPFramedIF::EndReshape(pRecord);
    Recompute();
}

void CCPClampIF::EndRotate(PgDragRecord* pRecord)
{
    CCPFramedIF::EndRotate(pRecord);
    Recompute();
}

// ---- Hit testing

int CCPClampIF::HitTestClassHandles(POINT pt)
{
    using namespace cp_clamp;
    // The boss is tested first, so it wins where the two handles lie within reach of the same
    // point.
    if (IsPointNearPoint(GetKnobCentre(), pt, 0, kHandleTolerance)) {
        SetHitCode(kHandleBoss);
        return kPgHitHandle;
    }
    if (IsPointNearPoint(FramePointInDoc(m_dJawRatio, GauzeHeight()), pt, 0, kHandleTolerance)) {
        SetHitCode(kHandleJaw);
        return kPgHitHandle;
    }
    return kPgHitMiss;
}

// The region is at least 24 pixels high, centred on the frame's middle, and the clamp's jaw
// stands where a new clamp has it whatever its ratio.
BOOL CCPClampIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                          std::vector<BYTE>& types) const
{
    using namespace cp_clamp;
    if (nFigure > 0)
        return FALSE;
    CPUprightFrame region = frame;
    region.nHeight = std::max(frame.nHeight, kLeastRegionHeight);
    // The sum is twice the region's top. With P0 at y 100, a frame 10 high and a region 24 high it
    // is 186, so the region runs from 93 to 117 and both centres are at 105.
    const int nTop = TruncToInt((static_cast<double>(frame.p0.y) + frame.p0.y + frame.nFrameHeight - region.nHeight) * 0.5);
    // Measured from the region's top on the upright frame, turned back about P0.
    region.p0.y = nTop;
    // With a zero angle EmitTable leaves the points upright. Otherwise it would turn them about
    // the region's shifted P0 and not about the frame's own, which the code below uses.
    region.dAngle = 0.0;
    const size_t nFirst = points.size();
    // Neither table contains kJaw, so the ratio passed here has no effect.
    if (GetVariant() == kRing)
        EmitTable(region, kRingBody, static_cast<int>(std::size(kRingBody)), m_dJawRatio, points, types);
    else
        EmitTable(region, kClampRegion, static_cast<int>(std::size(kClampRegion)), m_dJawRatio, points, types);
    if (frame.dAngle != 0.0)
        RotatePointsInt(frame.p0, points.data() + nFirst, frame.dAngle, points.data() + nFirst,
                        static_cast<int>(points.size() - nFirst));
    return TRUE;
}

// ---- Drawing

void CCPClampIF::EmitWorkingBody(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_clamp;
    // Unlike EmitBody, this uses the frame's true height and the current jaw ratio, so it shows
    // what is drawn and not what can be clicked.
    if (GetVariant() == kRing)
        EmitTable(frame, kRingBody, static_cast<int>(std::size(kRingBody)), m_dJawRatio, points, types);
    else
        EmitTable(frame, kClampBody, static_cast<int>(std::size(kClampBody)), m_dJawRatio, points, types);
}

void CCPClampIF::EmitBoss(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_clamp;
    const BossPoint* pFigure = nFigure == 0 ? kUpperBoss : kLowerBoss;
    const int nCount = static_cast<int>(std::size(kUpperBoss));
    const int x = frame.p0.x + TruncToInt(m_dBossRatio * frame.nWidth);
    const size_t nFirst = points.size();
    for (int i = 0; i < nCount; ++i) {
        // The offset scales with the height alone, so a longer arm does not widen the boss. At
        // height 100 the first factor gives 20 and the last gives -19, and the curve runs from x -
        // 20 to x + 19.
        const int dx = TruncToInt(kKnobOuter * frame.nHeight * 20.0 * kBossFactors[pFigure[i].nFactor]);
        points.push_back(POINT{x - dx, frame.p0.y + TruncToInt(pFigure[i].b * frame.nHeight)});
        types.push_back(i == 0 ? kCPMoveTo : kCPBezierTo);
    }
    if (frame.dAngle != 0.0)
        RotatePointsInt(frame.p0, points.data() + nFirst, frame.dAngle, points.data() + nFirst, nCount);
}

void CCPClampIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    // The outline is the body and both halves of the boss; the knob's circles and the gauze are
    // not part of it.
    EmitWorkingBody(frame, points, types);
    EmitBoss(frame, 0, points, types);
    EmitBoss(frame, 1, points, types);
}

POINT CCPClampIF::GetKnobCentre(const CPUprightFrame& frame) const
{
    const POINT pt = {frame.p0.x + TruncToInt(m_dBossRatio * frame.nWidth),
                      frame.p0.y + TruncToInt(cp_clamp::kKnobHeight * frame.nHeight)};
    return cp_clamp::TurnedBack(frame, pt);
}

void CCPClampIF::GetGauzeEnds(const CPUprightFrame& frame, POINT* pFrom, POINT* pTo) const
{
    const int y = frame.p0.y + TruncToInt(GauzeHeight() * frame.nHeight);
    POINT a = cp_clamp::TurnedBack(frame, POINT{frame.p0.x + TruncToInt(m_dJawRatio * frame.nWidth), y});
    POINT b = cp_clamp::TurnedBack(frame, POINT{frame.p0.x + frame.nWidth, y});
    // The ends are put in order after turning, so the coil starts from the left one even on a
    // mirrored or upturned frame.
    if (b.x < a.x)
        std::swap(a, b);
    *pFrom = a;
    *pTo = b;
}

void CCPClampIF::DrawGauze(CDC* pDC, const CPUprightFrame& frame, const LineAttr* pStyle) const
{
    const int nLoop = PgDocLengthToDevice(HundredthsMmToDocUnits(m_nGauzeLoopSize), kAxisX);
    // A small loop can come to zero pixels when zoomed out. Leaving here also keeps the division
    // below from a zero divisor.
    if (nLoop <= 0)
        return;
    POINT a;
    POINT b;
    GetGauzeEnds(frame, &a, &b);
    // Each loop is counted as twice nLoop along the line: 300 pixels with a loop of 3 make 50.
    // With a loop of 1 the gauze is dropped beyond 20000 pixels.
    if (PointDistance(a, b) / (2.0 * nLoop) > cp_clamp::kMostGauzeLoops)
        return;
    (void)DrawCoil(pDC, a, b, nLoop, pStyle, TRUE);
}

void CCPClampIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_clamp;
    (void)RebuildHitRegion(pDC);
    // An unknown variant draws no figure, yet DrawShapeEnd still runs to complete the call.
    if (!IsKnownVariant()) {
        DrawShapeEnd(pDC, pMapper, nFlags);
        return;
    }
    const CPUprightFrame frame = GetUprightFrame();
    std::vector<POINT> points;
    std::vector<BYTE> types;
    EmitWorkingBody(frame, points, types);
    auto build = [pDC](const std::vector<POINT>& p, const std::vector<BYTE>& t, CRgn* pRegion) {
        return FigureToRegion(pDC, p, t, pRegion);
    };
    // Without a region only the fill is skipped; the outline is still drawn over whatever lies
    // below.
    if (CRgn* pBody = m_fillRegions.Region(0, *pDC, points, types, build))
        FillRegionStyled(pDC, pBody, &m_backgroundFill, nullptr);
    DrawFigure(pDC, points, types, &m_outlineStyle);
    if (m_nGauzeFlag == 1)
        DrawGauze(pDC, frame, &m_gauzeStyle);
    for (int nFigure = 0; nFigure < 2; ++nFigure) {
        // EmitBoss appends, so the vectors must be emptied or the body would be drawn again with
        // each half.
        points.clear();
        types.clear();
        EmitBoss(frame, nFigure, points, types);
        DrawFigure(pDC, points, types, &m_outlineStyle);
    }
    const POINT ptKnob = GetKnobCentre(frame);
    // A mirrored frame can have a negative height, and a radius must not be. A height of 50 gives
    // radii of 11 and 9.
    const int nOuter = std::abs(TruncToInt(kKnobOuter * frame.nHeight));
    const int nInner = std::abs(TruncToInt(kKnobInner * frame.nHeight));
    CBrush brush;
    if (CreateStyleBrush(brush, m_clipFill)) {
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        // The null pen leaves the disc without an edge, since the styled circles below supply it.
        // The old pen and brush go back before the local brush is destroyed, because GDI must not
        // lose a brush that is still selected.
        CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
        pDC->Ellipse(ptKnob.x - nOuter, ptKnob.y - nOuter, ptKnob.x + nOuter, ptKnob.y + nOuter);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    }
    {
        // The inner block ends the styled drawing before DrawShapeEnd uses the same device
        // context.
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_outlineStyle, ViewScale::ByView);
        for (int nRadius : {nOuter, nInner}) {
            const RECT rc = {ptKnob.x - nRadius, ptKnob.y - nRadius, ptKnob.x + nRadius, ptKnob.y + nRadius};
            styled.Arc(&rc, 0, 0, 0, 0);
        }
    }
    DrawShapeEnd(pDC, pMapper, nFlags);
}

void CCPClampIF::DrawDragOutline(CDC* pDC)
{
    using namespace cp_clamp;
    if (pDC == nullptr || !IsKnownVariant())
        return;
    const CPUprightFrame frame = GetUprightFrame();
    std::vector<POINT> points;
    std::vector<BYTE> types;
    EmitWorkingBody(frame, points, types);
    (void)PolyDrawCompat(pDC, points.data(), types.data(), static_cast<int>(points.size()));
    // The gauze is passed no style here, as the whole drag outline is drawn without the element's
    // own line styles.
    if (m_nGauzeFlag == 1)
        DrawGauze(pDC, frame, nullptr);
    for (int nFigure = 0; nFigure < 2; ++nFigure) {
        points.clear();
        types.clear();
        EmitBoss(frame, nFigure, points, types);
        (void)PolyDrawCompat(pDC, points.data(), types.data(), static_cast<int>(points.size()));
    }
    const POINT ptKnob = GetKnobCentre(frame);
    for (double dRadius : {kKnobOuter, kKnobInner}) {
        const int nRadius = std::abs(TruncToInt(dRadius * frame.nHeight));
        pDC->Ellipse(ptKnob.x - nRadius, ptKnob.y - nRadius, ptKnob.x + nRadius, ptKnob.y + nRadius);
    }
}

void CCPClampIF::DrawControlPoints(CDC* pDC)
{
    using namespace cp_clamp;
    CCPFramedIF::DrawControlPoints(pDC);
    const CPUprightFrame frame = GetUprightFrame();
    const int y = frame.p0.y + TruncToInt(GauzeHeight() * frame.nHeight);
    // These are the points that HitTestClassHandles tests, worked out in device pixels. Change
    // both places together, or the squares will no longer show where a click takes hold.
    const POINT handles[2] = {GetKnobCentre(frame),
                              TurnedBack(frame, POINT{frame.p0.x + TruncToInt(m_dJawRatio * frame.nWidth), y})};
    for (const POINT& pt : handles)
        pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}
