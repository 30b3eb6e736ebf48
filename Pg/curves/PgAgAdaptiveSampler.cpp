// The adaptive step walk shared by the polar and parametric curves.

#include "Pg/curves/PgAgAdaptiveSampler.h"

#include <cmath>

#include "Pg/curves/PgAgIFBase.h"
#include "Pg/board/PgCollect.h"
#include "mathkit/GeoMath.h"

namespace pg_ag_adaptive {

constexpr int kInitialCapacity = 51200;
constexpr int kCapacityMargin = 16;
constexpr double kInitialDivisor = 1000.0;
constexpr double kLeastDivisor = 256000.0;
constexpr int kDropsBeforeGrowth = 3;
constexpr double kGrowth = 1.1;
constexpr double kShrink = 0.9;
constexpr double kJumpFactor = 3.0;

double Squared(DPOINT a, DPOINT b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

} // namespace pg_ag_adaptive

double AdaptivePixelSquared(const CPgAgIFBase* pCurve)
{
    PgAxisMapping map;
    GetAxisMapping(pCurve->GetBoard(), &map);
    const double e = (100.0 * map.sx / map.ux) / 99.0;
    return e * e;
}

void AdaptiveCurveSampler(CPgAgIFBase* pCurve, double dStart, double dEnd, double m,
                          const std::function<DPOINT(double)>& pointAt)
{
    using namespace pg_ag_adaptive;
    const double e2 = AdaptivePixelSquared(pCurve);
    // The step comes from the range before m is applied. For 0 to 2 with m = 3 the walk runs to 6
    // but starts with a step of 0.002 and never shrinks it below 2 / 256000.
    double s = (dEnd - dStart) / kInitialDivisor;
    const double smin = (dEnd - dStart) / kLeastDivisor;
    const double t0 = m * dStart;
    const double t1 = m * dEnd;
    // The comparisons are written negated so that a NaN fails them too and ends in an empty path.
    if (!(s > 0.0) || !std::isfinite(s) || !(smin > 0.0) || !std::isfinite(t0) || !std::isfinite(t1) || t1 < t0 ||
        !(e2 > 0.0)) {
        pCurve->FreePath();
        return;
    }
    const double dAngle = pCurve->GetNormalRotation() * 3.14159265358979323846 / 18000.0;
    int nCapacity = kInitialCapacity;
    pCurve->AllocPath(nCapacity);
    int n = 0;
    int q = 0;
    double t = t0;
    DPOINT last = {0.0, 0.0};
    for (;;) {
        if (q > kDropsBeforeGrowth) {
            s *= kGrowth;
            q = 0;
        }
        const double tNext = t + s;
        if (!(tNext > t)) {
            n = 0;   // the step no longer advances t: nothing trustworthy was walked
            break;
        }
        if (tNext > t1)
            break;
        DPOINT point;
        RotatePoint(&point, DPOINT{0.0, 0.0}, pointAt(tNext), dAngle);
        if (n > 0) {
            const double d = Squared(point, last);
            // Too close to the last stored point: t moves on but last stays, so the distance
            // builds up over several steps. After four drops in a row the step grows by a tenth.
            if (d < e2) {
                ++q;
                t = tNext;
                continue;
            }
            // Both sides are squared, so the limit is about 1.73 times the pixel length. The step
            // shrinks and the same t is tried again; at the least step the point is stored anyway,
            // which lets the walk get past a jump in the curve.
            if (d > kJumpFactor * e2) {
                s *= kShrink;
                if (s >= smin)
                    continue;
                s = smin;
            }
        }
        // Grown before the write, so index n is inside both arrays.
        if (n > nCapacity - kCapacityMargin) {
            nCapacity *= 2;
            pCurve->ResizePath(nCapacity);
        }
        pCurve->GetPathPoints()[n] = point;
        pCurve->GetPathTypes()[n] = kPgPathLineTo;
        ++n;
        q = 0;
        t = tNext;
        last = point;
    }
    if (n == 0) {
        pCurve->FreePath();
        return;
    }
    pCurve->ResizePath(n);
    pCurve->GetPathTypes()[0] = kPgPathMoveTo;
    pCurve->ClipPathToBoard();
}
