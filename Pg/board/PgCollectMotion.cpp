// The board as the motions and the tracks drive it: one step of a motion's driver (a point
// on a line, circle or polygon, a constant, a free element, or any of them toward a target)
// with its dependents following, and the sampling of a track's traced element along the whole
// range of its driver.

#include "Pg/board/PgCollect.h"

#include <vector>
#include <algorithm>
#include <cmath>
#include <numbers>

// FIXME: the board reaches the motion list; needs a motion interface the board declares (start, step, stop) that the motions implement.
#include "Pg/shapes/MotionList.h"
#include "Pg/board/PgBase.h"
// FIXME: the board reaches the motions; needs a motion interface the board declares (start, step, stop) that the motions implement.
#include "Pg/shapes/PgMotion.h"
// FIXME: the board reaches the polygons; needs a polygon interface the board declares (vertices and edges for snapping, creation and motion).
#include "Pg/shapes/PgPolygonIFBase.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/board/PgPtOnLineIF.h"
// FIXME: the board reaches the point on a polygon; needs a motion-target interface the board declares for what its motions step.
#include "Pg/shapes/PgPtOnPolygonIF.h"
// FIXME: the board reaches the track element; needs a motion-target interface the board declares for what its motions step.
#include "Pg/shapes/PgTrackIF.h"
// FIXME: the board reaches the constant variable; needs a variable-value interface the board declares.
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"

namespace pg_collect_motion {

// The followers the traced element follows, and the traced element itself, in their order;
// tracks are left out.
std::vector<CPgInterface*> TracedChain(const std::vector<CPgBase*>& arrFollowers, const CPgBase* pTraced)
{
    std::vector<CPgInterface*> arrChain;
    const CPgInterface* pTracedImpl = pTraced != nullptr ? pTraced->GetImpl() : nullptr;
    if (pTracedImpl == nullptr)
        return arrChain;
    for (CPgBase* pElement : arrFollowers) {
        CPgInterface* pFollower = pElement->GetImpl();
        if (pFollower == nullptr || dynamic_cast<CPgTrackIF*>(pFollower) != nullptr)
            continue;
        if (pElement == pTraced || pTracedImpl->DependsOn(pElement->GetObjectId()))
            arrChain.push_back(pFollower);
    }
    return arrChain;
}

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Ten metres in hundredths of a millimetre: the way a speed-1 motion goes in 1000 seconds.
constexpr int kBaseLengthHundredthsMm = 1000000;
constexpr double kMicro = 1000000.0;
constexpr int kZoomBits = 0x1FFF;
constexpr int kAxisX = 1;
constexpr DWORD kSteppedInterval = 900;
constexpr double kRandomScale = 32767.0;
constexpr int kJitterFactor = 4;
constexpr double kShortestEdge = 0.001;
constexpr int kCentiDegreesHalfTurn = 18000;

double Distance(POINT a, POINT b)
{
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

LONG Round(double d)
{
    return static_cast<LONG>(std::floor(d + 0.5));
}

// The way one tick goes at speed 1, in document units: at least one device pixel.
double StepLength()
{
    const double dPixel = PgDeviceLengthToDoc(1, kAxisX);
    const int nInterval = GetPgMotionSite()->GetMotionInterval();
    double j = HundredthsMmToDocUnits(kBaseLengthHundredthsMm) * static_cast<double>(nInterval) / kMicro;
    j = j * (PgViewMapper().GetZoom() & kZoomBits) / 1000.0;
    return j < dPixel ? dPixel : j;
}

int CentiDegrees(double dRadians)
{
    return static_cast<int>(std::lround(dRadians * 18000.0 / std::numbers::pi)) % 36000;
}

POINT PositionOf(const CPgInterface* pImpl)
{
    if (const auto* pPoint = dynamic_cast<const CPgPointIFBase*>(pImpl))
        return pPoint->Pos();
    const RECT& rc = pImpl->BoundRect();
    return POINT{PgMid(rc.left, rc.right), PgMid(rc.top, rc.bottom)};
}

const CPgPolygonIFBase* PolygonOf(const CPgPtOnPolygonIF* pPoint)
{
    return dynamic_cast<const CPgPolygonIFBase*>(PgImplOf(pPoint->GetPolygon()));
}

// A point on a polygon one step along its outline; the limit rule only when asked.
void StepOnPolygon(CPgPtOnPolygonIF* pPoint, CPgMotion* pMotion, double s, int d, BOOL bLimits)
{
    const CPgPolygonIFBase* pPolygon = PolygonOf(pPoint);
    POINT p = {0, 0};
    POINT q = {0, 0};
    if (pPolygon == nullptr || pPolygon->GetVertexCount() < 2 || !pPoint->GetEdgeEnds(&p, &q))
        return;
    const int nCount = pPolygon->GetVertexCount();
    int nEdge = pPoint->GetEdgeIndex();
    const double l = Distance(p, q);
    // An edge of no length is passed at once rather than divided by.
    double t = l > 0.0 ? (Distance(p, pPoint->Pos()) + d * s) / l : (d > 0 ? 1.0 : -1.0);
    if (bLimits && l > 0.0)
        pMotion->ApplyLimits(&t, 10.0, -10.0, s / l, nEdge);
    if (t >= 1.0) {
        nEdge = nEdge + 1 < nCount ? nEdge + 1 : 0;
        t = 0.0;
    } else if (t < 0.0) {
        nEdge = nEdge > 0 ? nEdge - 1 : nCount - 1;
        t = 1.0;
    }
    pPoint->PlaceAt(nEdge, t);
}

// The nearest point of the polygon's outline to pt.
POINT NearestOnPolygon(const CPgPolygonIFBase* pPolygon, POINT pt)
{
    POINT best = pt;
    double dBest = -1.0;
    const int n = pPolygon->GetVertexCount();
    for (int i = 0; i < n; ++i) {
        const POINT a = pPolygon->VertexPos(i);
        const POINT b = pPolygon->VertexPos(i + 1 < n ? i + 1 : 0);
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        const double dLength = dx * dx + dy * dy;
        double t = dLength > 0.0 ? ((pt.x - a.x) * dx + (pt.y - a.y) * dy) / dLength : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const POINT c = {Round(a.x + t * dx), Round(a.y + t * dy)};
        const double dDistance = Distance(c, pt);
        if (dBest < 0.0 || dDistance < dBest) {
            dBest = dDistance;
            best = c;
        }
    }
    return best;
}

int StepTowardOnLine(CPgPtOnLineIF* pPoint, POINT ptDest, double dWay)
{
    POINT a = {0, 0};
    POINT b = {0, 0};
    if (!pPoint->GetPathEnds(&a, &b))
        return 1;
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    if (dx == 0.0 && dy == 0.0)
        return 1;
    POINT t;
    if (std::fabs(dx) >= std::fabs(dy))
        t = POINT{ptDest.x, static_cast<LONG>(a.y + dy * (ptDest.x - a.x) / dx + 0.5)};
    else
        t = POINT{static_cast<LONG>(a.x + dx * (ptDest.y - a.y) / dy + 0.5), ptDest.y};
    const double dRatio = ((t.x - a.x) * dx + (t.y - a.y) * dy) / (dx * dx + dy * dy);
    if (dRatio > 1.0)
        t = b;
    else if (dRatio < 0.0)
        t = a;
    const POINT c = pPoint->Pos();
    if (t.x == c.x && t.y == c.y)
        return 1;
    const double f = std::clamp(dWay / Distance(c, t), 0.0, 1.0);
    const POINT next = {Round(c.x + f * (t.x - c.x)), Round(c.y + f * (t.y - c.y))};
    const double dLength2 = dx * dx + dy * dy;
    pPoint->SetRatio(((next.x - a.x) * dx + (next.y - a.y) * dy) / dLength2);
    pPoint->Recompute();
    return 0;
}

int StepTowardOnCircle(CPgPtOnCircleIF* pPoint, POINT ptDest, double dWay)
{
    POINT m = {0, 0};
    int r = 0;
    if (!pPoint->GetPathCircle(&m, &r) || r <= 0)
        return 1;
    const double a1 = LineAngle(m, ptDest);
    const double a0 = LineAngle(m, pPoint->Pos());
    const int c1 = CentiDegrees(a1);
    const int c0 = CentiDegrees(a0);
    if (c1 == c0) {
        pPoint->SetAngle(a1);
        pPoint->Recompute();
        return 1;
    }
    int s = 1;
    if (c0 < c1)
        s = c1 - c0 > kCentiDegreesHalfTurn ? -1 : 1;
    else
        s = c0 - c1 < kCentiDegreesHalfTurn + 1 ? -1 : 1;
    const double dStep = s * dWay / r;
    if (1.1 * std::fabs(dStep) > std::fabs(a1 - a0)) {
        pPoint->SetAngle(a1);
        pPoint->Recompute();
        return 1;
    }
    double dAngle = a0 + dStep;
    while (dAngle >= kTwoPi)
        dAngle -= kTwoPi;
    while (dAngle < 0.0)
        dAngle += kTwoPi;
    pPoint->SetAngle(dAngle);
    pPoint->Recompute();
    return 0;
}

int StepTowardTarget(CPgInterface* pImpl, CPgMotion* pMotion, double j)
{
    POINT ptDest = pMotion->RunState().ptTarget;
    if (pMotion->FollowsTarget() != 0 && PgImplOf(pMotion->GetTarget()) != nullptr)
        ptDest = PositionOf(PgImplOf(pMotion->GetTarget()));
    const double dWay = pMotion->GetSpeed() * j;
    if (auto* pOnLine = dynamic_cast<CPgPtOnLineIF*>(pImpl); pOnLine != nullptr && pImpl->GetTypeId() == kPgClassPtOnLine)
        return StepTowardOnLine(pOnLine, ptDest, dWay);
    if (auto* pOnCircle = dynamic_cast<CPgPtOnCircleIF*>(pImpl); pOnCircle != nullptr && pImpl->GetTypeId() == kPgClassPtOnCircle)
        return StepTowardOnCircle(pOnCircle, ptDest, dWay);
    if (auto* pOnPolygon = dynamic_cast<CPgPtOnPolygonIF*>(pImpl)) {
        const CPgPolygonIFBase* pPolygon = PolygonOf(pOnPolygon);
        if (pPolygon == nullptr)
            return 1;
        const POINT ptTarget = NearestOnPolygon(pPolygon, ptDest);
        POINT diff = {std::abs(ptTarget.x - pOnPolygon->Pos().x), std::abs(ptTarget.y - pOnPolygon->Pos().y)};
        if (PgDocLengthToDevice(diff.x, kAxisX) + PgDocLengthToDevice(diff.y, 2) <= 1)
            return 1;
        StepOnPolygon(pOnPolygon, pMotion, dWay, pMotion->IsReversed() ? -1 : 1, FALSE);
        return 0;
    }
    if (!pImpl->IsDraggableMode())
        return 1;
    const POINT c = PositionOf(pImpl);
    if (c.x == ptDest.x && c.y == ptDest.y)
        return 1;
    const double f = std::clamp(dWay / Distance(c, ptDest), 0.0, 1.0);
    const POINT next = {Round(c.x + f * (ptDest.x - c.x)), Round(c.y + f * (ptDest.y - c.y))};
    pImpl->MoveBy(next.x - c.x, next.y - c.y);
    return 0;
}

void StepOnLine(CPgPtOnLineIF* pPoint, CPgMotion* pMotion, double s, int d)
{
    POINT a = {0, 0};
    POINT b = {0, 0};
    if (!pPoint->GetPathEnds(&a, &b))
        return;
    const double l = Distance(a, b);
    // A line of no length has nowhere to go: the point stays.
    if (l <= 0.0)
        return;
    double t = (Distance(a, pPoint->Pos()) + d * s) / l + d * s / l;
    pMotion->ApplyLimits(&t, 1.0, 0.0, s / l, -1);
    pPoint->SetRatio(t);
    pPoint->Recompute();
}

void StepOnCircle(CPgPtOnCircleIF* pPoint, CPgMotion* pMotion, double s, int d)
{
    POINT m = {0, 0};
    int r = 0;
    // An ellipse path has no radius here, and a circle of radius 0 no angle step.
    if (!pPoint->GetPathCircle(&m, &r) || r <= 0)
        return;
    const double u = d * s / r;
    double dAngle = pPoint->GetAngle() + u;
    pMotion->ApplyLimits(&dAngle, kTwoPi, 0.0, u, -1);
    pPoint->SetAngle(dAngle);
    pPoint->Recompute();
}

void StepConstant(CPgVarConstIF* pConstant, CPgMotion* pMotion, int d)
{
    const PgConstParams& params = pConstant->Params();
    // A constant whose period is 0 has no rate.
    if (params.dPeriod == 0.0)
        return;
    const double w = params.dChange / params.dPeriod;
    const int nInterval = std::max(1, GetPgMotionSite()->GetMotionInterval());
    double c = 0.0;
    if (params.nContinuous != 0) {
        c = w * pMotion->GetSpeed() / static_cast<double>(1000 / nInterval) * 2.0 * d;
    } else {
        const DWORD dwNow = GetTickCount();
        if (dwNow - pConstant->GetLastStepTime() >= kSteppedInterval) {
            c = w;
            pConstant->SetLastStepTime(dwNow);
        }
    }
    double dValue = pConstant->GetValue() + c;
    pMotion->ApplyLimits(&dValue, params.dMaximum, params.dMinimum, c, -1);
    pConstant->SetValue(dValue);
    pConstant->Recompute();
}

BOOL IsTrackOf(const CPgInterface* pImpl, const CPgBase* pDriver)
{
    const auto* pTrack = dynamic_cast<const CPgTrackIF*>(pImpl);
    return pTrack != nullptr && pTrack->GetDriver() == pDriver ? TRUE : FALSE;
}

void Jitter(CPgInterface* pImpl, double dSpeed, double j)
{
    const double r1 = PlatformRand() / kRandomScale - 0.5;
    const double r2 = PlatformRand() / kRandomScale - 0.5;
    pImpl->MoveBy(kJitterFactor * static_cast<int>(std::trunc(dSpeed * r1 * j)),
                  kJitterFactor * static_cast<int>(std::trunc(dSpeed * r2 * j)));
}

} // namespace pg_collect_motion

int CPgCollect::StepMotion(CPgMotion* pMotion)
{
    using namespace pg_collect_motion;
    CPgBase* pDriver = pMotion != nullptr ? pMotion->GetElement() : nullptr;
    CPgInterface* pImpl = PgImplOf(pDriver);
    if (pImpl == nullptr)
        return 0;
    DrawHighlights(nullptr);
    const double j = StepLength();
    const int d = pMotion->IsReversed() ? -1 : 1;
    const double s = pMotion->GetSpeed() * j;
    int nArrived = 0;
    if (pMotion->HasTarget()) {
        nArrived = StepTowardTarget(pImpl, pMotion, j);
    } else {
        switch (pImpl->GetTypeId()) {
        case kPgClassPtOnLine:
            if (auto* pPoint = dynamic_cast<CPgPtOnLineIF*>(pImpl))
                StepOnLine(pPoint, pMotion, s, d);
            break;
        case kPgClassPtOnCircle:
            if (auto* pPoint = dynamic_cast<CPgPtOnCircleIF*>(pImpl))
                StepOnCircle(pPoint, pMotion, s, d);
            break;
        case kPgClassPtOnPolygon:
            if (auto* pPoint = dynamic_cast<CPgPtOnPolygonIF*>(pImpl))
                StepOnPolygon(pPoint, pMotion, s, d, TRUE);
            break;
        case kPgClassConstant:
            if (auto* pConstant = dynamic_cast<CPgVarConstIF*>(pImpl))
                StepConstant(pConstant, pMotion, d);
            break;
        default:
            if (pImpl->IsDraggableMode())
                Jitter(pImpl, pMotion->GetSpeed(), j);
            break;
        }
    }
    // The dependents follow; a drag in progress keeps its own dependents list.
    std::vector<CPgBase*> arrSaved;
    std::vector<DWORD> arrKeys;
    SaveDependents(&arrSaved, &arrKeys);
    ClearDependents();
    CollectDependents(pDriver);
    for (CPgBase* pElement : m_arrDependents) {
        CPgInterface* pDependent = pElement->GetImpl();
        // A track of this very driver keeps its locus: the driver only runs along it.
        if (pDependent == nullptr || IsTrackOf(pDependent, pDriver))
            continue;
        pDependent->Recompute();
    }
    UpdateBounds();
    RestoreDependents(arrSaved, arrKeys);
    return nArrived;
}

// ---- Tracks

namespace pg_collect_motion {

// What the sampling changes of a driver, to put it back afterwards.
struct DriverState {
    double dValue = 0.0;
    int nEdge = 0;
};

DriverState SaveDriver(const CPgInterface* pImpl)
{
    DriverState state;
    if (const auto* pLine = dynamic_cast<const CPgPtOnLineIF*>(pImpl))
        state.dValue = pLine->GetRatio();
    else if (const auto* pCircle = dynamic_cast<const CPgPtOnCircleIF*>(pImpl))
        state.dValue = pCircle->GetAngle();
    else if (const auto* pPolygon = dynamic_cast<const CPgPtOnPolygonIF*>(pImpl)) {
        state.dValue = pPolygon->GetParameter();
        state.nEdge = pPolygon->GetEdgeIndex();
    } else if (const auto* pConstant = dynamic_cast<const CPgVarConstIF*>(pImpl))
        state.dValue = pConstant->GetValue();
    return state;
}

void RestoreDriver(CPgInterface* pImpl, const DriverState& state)
{
    if (auto* pLine = dynamic_cast<CPgPtOnLineIF*>(pImpl))
        pLine->SetRatio(state.dValue);
    else if (auto* pCircle = dynamic_cast<CPgPtOnCircleIF*>(pImpl))
        pCircle->SetAngle(state.dValue);
    else if (auto* pPolygon = dynamic_cast<CPgPtOnPolygonIF*>(pImpl)) {
        pPolygon->PlaceAt(state.nEdge, state.dValue);
        return;
    } else if (auto* pConstant = dynamic_cast<CPgVarConstIF*>(pImpl))
        pConstant->SetValue(state.dValue);
    pImpl->Recompute();
}

void PlaceOnPerimeter(CPgPtOnPolygonIF* pPoint, double dFraction)
{
    const CPgPolygonIFBase* pPolygon = PolygonOf(pPoint);
    if (pPolygon == nullptr || pPolygon->GetVertexCount() < 2)
        return;
    const int n = pPolygon->GetVertexCount();
    double dPerimeter = 0.0;
    for (int i = 0; i < n; ++i)
        dPerimeter += Distance(pPolygon->VertexPos(i), pPolygon->VertexPos(i + 1 < n ? i + 1 : 0));
    double dLeft = dFraction * dPerimeter;
    for (int i = 0; i < n; ++i) {
        const double l = Distance(pPolygon->VertexPos(i), pPolygon->VertexPos(i + 1 < n ? i + 1 : 0));
        if (l < kShortestEdge)
            continue;
        if (dLeft <= l || i == n - 1) {
            pPoint->PlaceAt(i, std::clamp(dLeft / l, 0.0, 1.0));
            return;
        }
        dLeft -= l;
    }
}

void PlaceDriver(CPgInterface* pImpl, double dFraction)
{
    if (auto* pLine = dynamic_cast<CPgPtOnLineIF*>(pImpl)) {
        pLine->SetRatio(dFraction);
        pLine->Recompute();
    } else if (auto* pCircle = dynamic_cast<CPgPtOnCircleIF*>(pImpl)) {
        pCircle->SetAngle(kTwoPi * dFraction);
        pCircle->Recompute();
    } else if (auto* pPolygon = dynamic_cast<CPgPtOnPolygonIF*>(pImpl)) {
        PlaceOnPerimeter(pPolygon, dFraction);
    } else if (auto* pConstant = dynamic_cast<CPgVarConstIF*>(pImpl)) {
        const PgConstParams& params = pConstant->Params();
        pConstant->SetValue(params.dMinimum + (params.dMaximum - params.dMinimum) * dFraction);
        pConstant->Recompute();
    }
}

BOOL IsTrackDriver(int nClass)
{
    return nClass == kPgClassPtOnLine || nClass == kPgClassPtOnCircle || nClass == kPgClassPtOnPolygon ||
           nClass == kPgClassConstant;
}

} // namespace pg_collect_motion

void CPgCollect::ComputeTrack(CPgTrackIF* pTrack)
{
    using namespace pg_collect_motion;
    if (pTrack == nullptr)
        return;
    CPgBase* pDriver = pTrack->GetDriver();
    CPgInterface* pImpl = PgImplOf(pDriver);
    if (pImpl == nullptr || !IsTrackDriver(pImpl->GetTypeId()))
        return;
    const DriverState saved = SaveDriver(pImpl);
    pTrack->ClearSamples();
    std::vector<CPgBase*> arrSaved;
    std::vector<DWORD> arrKeys;
    SaveDependents(&arrSaved, &arrKeys);
    ClearDependents();
    CollectDependents(pDriver);
    // Other tracks do not sample while this one does.
    const auto RecomputeFollowers = [this]() {
        for (CPgBase* pElement : m_arrDependents) {
            CPgInterface* pDependent = pElement->GetImpl();
            if (pDependent != nullptr && dynamic_cast<CPgTrackIF*>(pDependent) == nullptr)
                pDependent->Recompute();
        }
    };
    // At each sample only the traced element and what it follows are placed; the other
    // followers are placed once, when the driver is back.
    const std::vector<CPgInterface*> arrChain = TracedChain(m_arrDependents, pTrack->GetTraced());
    const int g = std::min(pTrack->GetSampleCount() < 3 ? 2 : pTrack->GetSampleCount() - 1, kPgTrackMostComputedSamples - 1);
    const CPgInterface* pTemplate = PgImplOf(pTrack->GetTemplate());
    for (int k = 0; k <= g; ++k) {
        PlaceDriver(pImpl, static_cast<double>(k) / g);
        for (CPgInterface* pFollower : arrChain)
            pFollower->Recompute();
        CPgBase* pTraced = pTrack->GetTraced();
        CPgBase* pSample = pTraced != nullptr ? pTraced->CopyAsFree(FALSE) : nullptr;
        if (pSample == nullptr)
            continue;
        if (pTemplate != nullptr)
            pSample->GetImpl()->CopyAttributesFrom(pTemplate, TRUE);
        pSample->GetImpl()->RecomputeBoundRect();
        pTrack->AddSample(pSample);
    }
    RestoreDriver(pImpl, saved);
    RecomputeFollowers();
    UpdateBounds();
    RestoreDependents(arrSaved, arrKeys);
}
