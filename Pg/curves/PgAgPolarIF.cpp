// The polar curve: its record, the compilation in lower case, the adaptive sampling and the
// hit test through the candidate angles of the test point.

#include "Pg/curves/PgAgPolarIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/curves/PgAgAdaptiveSampler.h"
#include "Pg/board/PgCreateParams.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"

// Draws a polar curve from a typed formula and tests clicks against the formula itself, not
// against the stored path. PointAt turns a parameter value into a point and serves both the
// sampler and HitsAt. HitTest works backwards: it derives the parameter values at which the curve
// could pass the click, then lets HitsAt measure the pixel distance at each. It needs a compiled
// formula, which ComputePath and OnRecordRead provide.
IMPLEMENT_DYNCREATE(CPgAgPolarIF, CPgAgIFBase)

namespace pg_ag_polar {

constexpr double kPi = 3.14159265358979323846;
// Pixels beyond half the line width that still hit a polar curve.
constexpr int kPolarHitTolerance = 18;
// At most this many turns either way are tried for the candidate angles.
constexpr double kMostTurns = 100000.0;

LONG ClampedPixel(double d)
{
    // Only NaN differs from itself. It would pass through the clamp, and converting it to LONG is
    // undefined, so it becomes a far-off coordinate instead.
    if (!(d == d))
        return kPgCoordinateReach;
    return static_cast<LONG>(std::clamp(std::trunc(d), -double(kPgCoordinateReach), double(kPgCoordinateReach)));
}

} // namespace pg_ag_polar

void CPgAgPolarIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgAgIFBase::InitFromParams(pParams);
    if (const auto* pBlock = static_cast<const AgPolarParam*>(pParams->pExtra)) {
        m_nPolarKind = pBlock->nPolarKind;
        m_range = pBlock->range;
        m_strFormula = pBlock->pszFormula != nullptr ? CString(pBlock->pszFormula) : CString();
        m_nAngleInPi = pBlock->nAngleInPi;
    }
    Recompute();
}

int CPgAgPolarIF::CompileEquation()
{
    m_strFormula.MakeLower();
    return m_formula.Compile(m_strFormula, m_nPolarKind == 0 ? "t" : "r");
}

DPOINT CPgAgPolarIF::PointAt(double t) const
{
    // Kind 0 takes t as the angle and the formula as the radius, other kinds the reverse. A
    // negative radius lands opposite: radius -1 at angle 0 is (-1, 0), which is why HitTest also
    // tries opposite angles and the negated radius.
    const double v = m_formula.Evaluate(t);
    const double theta = m_nPolarKind == 0 ? t : v;
    const double rho = m_nPolarKind == 0 ? v : t;
    return DPOINT{rho * std::cos(theta), rho * std::sin(theta)};
}

void CPgAgPolarIF::ComputePath()
{
    m_range.Normalise();
    (void)CompileEquation();
    // Pi applies only where the range holds angles, that is for kind 0; HitTest scales its range
    // ends by the same factor.
    const double m = m_nPolarKind == 0 && m_nAngleInPi != 0 ? pg_ag_polar::kPi : 1.0;
    AdaptiveCurveSampler(this, m_range.dStart, m_range.dEnd, m, [this](double t) { return PointAt(t); });
}

BOOL CPgAgPolarIF::HitsAt(double c, POINT p, const PgAxisMapping& map, int nReach) const
{
    using pg_ag_polar::ClampedPixel;
    const DPOINT q = PointAt(c);
    const POINT ptQ = {ClampedPixel(q.x * map.ux / map.sx) + map.ptOrigin.x,
                       map.ptOrigin.y - ClampedPixel(q.y * map.uy / map.sy)};
    // The distance is cut to whole pixels first: with a reach of 20, 19.9 hits and 20.0 misses.
    return std::trunc(std::hypot(double(ptQ.x) - p.x, double(ptQ.y) - p.y)) < nReach;
}

int CPgAgPolarIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace pg_ag_polar;
    if (IsHidden() || IsHitDisabled() || !m_formula.IsCompiled())
        return 0;
    POINT p;
    PgAxisMapping map;
    if (!PrepareHitPoint(pt, &p, &map))
        return 0;
    // Exchanges the common hit tolerance for the wider one of polar curves.
    const int nReach = HitReach() - kPgAgHitTolerance + kPolarHitTolerance;
    const double x = (p.x - map.ptOrigin.x) * map.sx / map.ux;
    const double y = (map.ptOrigin.y - p.y) * map.sy / map.uy;
    const double rho0 = std::hypot(x, y);
    const double phi = std::atan2(y, x);
    auto inside = [](double c, double lo, double hi) { return c > lo && c < hi; };
    if (m_nPolarKind != 0) {
        // The variable is the radius here, so the click's distance from the origin and its
        // negative are the only candidates.
        for (double c : {rho0, -rho0}) {
            if (inside(c, m_range.dStart, m_range.dEnd) && HitsAt(c, p, map, nReach))
                return -1;
        }
        return 0;
    }
    const double m = m_nAngleInPi != 0 ? kPi : 1.0;
    const double g = m * m_range.dStart;
    const double h = m * m_range.dEnd;
    // Turn indices that cover the range with two spare turns at each end, as phi lies within half
    // a turn and the candidates shift by another half. A range from 0 to 2 pi gives -2 to 3. The
    // clamp bounds the loop for huge ranges.
    const double dFirst = -2.0 - std::trunc(std::clamp(-g / (2 * kPi), -kMostTurns, kMostTurns));
    const double dLast = 2.0 - std::trunc(std::clamp(-h / (2 * kPi), -kMostTurns, kMostTurns));
    for (double i = dFirst; i <= dLast; i += 1.0) {
        for (double c : {phi + 2 * kPi * i, phi + 2 * kPi * i + kPi, phi + 2 * kPi * i - kPi}) {
            if (inside(c, g, h) && HitsAt(c, p, map, nReach))
                return -1;
        }
    }
    return 0;
}

void CPgAgPolarIF::WriteBlock(CEasyFile* pFile) const
{
    pFile->WriteLong(m_nPolarKind);
    PgAgWriteRange(pFile, m_range);
    pFile->WriteCString(m_strFormula);
    pFile->WriteLong(m_nAngleInPi);
}

void CPgAgPolarIF::ReadBlock(CEasyFile* pFile)
{
    m_nPolarKind = pFile->ReadLong();
    PgAgReadRange(pFile, &m_range);
    pFile->ReadCString(&m_strFormula);
    m_nAngleInPi = pFile->ReadLong();
    m_formula.Clear();
}

void CPgAgPolarIF::OnRecordRead()
{
    (void)CompileEquation();
    Recompute();
}
