// The hyperbola: its block, the branch cases of the domain against the gap, the mirrored
// sampling and the hit test of both mirrored halves.

#include "Pg/curves/PgAgHyperbolaIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "framework/EasyFile.h"
#include "mathkit/DPoint.h"

// Builds a hyperbola's path from its block and tests clicks against the same equation. ComputePath
// turns the centre, the semi-axis and the domain into pixel columns, picks the branch case from
// how they overlap, and has AppendBranch write one or two strokes. Sampling and mirroring work on
// the unrotated curve; rotation and clipping follow. HitTest evaluates the equation directly and
// does not use the sampled path.
IMPLEMENT_DYNCREATE(CPgAgHyperbolaIF, CPgAgIFBase)

namespace pg_ag_hyperbola {

constexpr double kLeastSemiAxis = 1e-300;

int Trunc(double d)
{
    // Only NaN differs from itself; it must be caught here because converting it to int is
    // undefined. The clamp does the same for huge values.
    if (!(d == d))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(d), -double(kPgCoordinateReach), double(kPgCoordinateReach)));
}

// tan(acos(q)) carries the sign of q.
double Slope(double q)
{
    return std::tan(std::acos(q));
}

} // namespace pg_ag_hyperbola

void CPgAgHyperbolaIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgAgIFBase::InitFromParams(pParams);
    if (const auto* pBlock = static_cast<const PgAgHyperbolaBlock*>(pParams->pExtra))
        m_block = *pBlock;
    Recompute();
}

DPOINT CPgAgHyperbolaIF::HalfBranchPoint(double t) const
{
    const PgAgHyperbolaBlock& b = m_block;
    if (b.nOrientation == 0) {
        // Since tan(acos(q)) is sqrt(1 - q^2) / q, this solves the equation for y. With a = 3, b =
        // 2, centre 0 and t = 5, q is 0.6, the slope 4/3 and y = 8/3. Truncated columns can fall
        // slightly inside the gap, where q passes 1 and acos would give NaN; the clamp puts such
        // points on the vertex.
        const double q = std::clamp(b.dSemiAxisA / (t - b.dCenterX), -1.0, 1.0);
        return DPOINT{t, b.dCenterY + b.dSemiAxisB * pg_ag_hyperbola::Slope(q)};
    }
    const double q = std::clamp(b.dSemiAxisB / (t - b.dCenterY), -1.0, 1.0);
    return DPOINT{b.dCenterX + b.dSemiAxisA * pg_ag_hyperbola::Slope(q), t};
}

int CPgAgHyperbolaIF::AppendBranch(int nIndex, int nFrom, int nTo, int nStep, int u, double s)
{
    DPOINT* pPoints = GetPathPoints();
    BYTE* pTypes = GetPathTypes();
    const int nStart = nIndex;
    for (int i = nFrom;; i += nStep) {
        pPoints[nIndex] = HalfBranchPoint(double(i) * s / u);
        pTypes[nIndex] = nIndex == nStart ? kPgPathMoveTo : kPgPathLineTo;
        ++nIndex;
        // The loop ends only on equality, so nTo must be reachable from nFrom in steps of nStep.
        // The path needs room for twice the column count.
        if (i == nTo)
            break;
    }
    const int nHalf = nIndex - nStart;
    // Walking the half backwards lets the mirrored part start at column nTo, where the first half
    // ended, so the stroke continues without a move. With the centre line at 1, a value of 3
    // mirrors to 2 * 1 - 3 = -1.
    for (int j = nHalf - 1; j >= 0; --j) {
        DPOINT p = pPoints[nStart + j];
        if (m_block.nOrientation == 0)
            p.y = 2.0 * m_block.dCenterY - p.y;
        else
            p.x = 2.0 * m_block.dCenterX - p.x;
        pPoints[nIndex] = p;
        pTypes[nIndex++] = kPgPathLineTo;
    }
    return nIndex;
}

void CPgAgHyperbolaIF::ComputePath()
{
    using pg_ag_hyperbola::Trunc;
    PgAgHyperbolaBlock& b = m_block;
    b.dSemiAxisA = std::fabs(b.dSemiAxisA);
    b.dSemiAxisB = std::fabs(b.dSemiAxisB);
    // Written as a negated comparison so that NaN axes are refused along with zero ones, before
    // they reach a division.
    if (!(b.dSemiAxisA >= pg_ag_hyperbola::kLeastSemiAxis) || !(b.dSemiAxisB >= pg_ag_hyperbola::kLeastSemiAxis))
        return;
    b.range.Normalise();
    PgAxisMapping map;
    GetAxisMapping(GetBoard(), &map);
    const BOOL bAlongX = b.nOrientation == 0;
    const int u = bAlongX ? map.ux : map.uy;
    const double s = bAlongX ? map.sx : map.sy;
    // Columns lo to hi are the gap between the vertices. With 40 pixels a unit, scale 1, centre 1
    // and semi-axis 2, c is 40 and e is 80, so the gap runs from -40 to 120.
    const int c = Trunc((bAlongX ? b.dCenterX : b.dCenterY) * u / s);
    const int e = Trunc((bAlongX ? b.dSemiAxisA : b.dSemiAxisB) * u / s);
    const int lo = c - e;
    const int hi = c + e;
    const PgColumnRange cols = ColumnsOf(b.range.dStart, b.range.dEnd, u, s, map);
    const int f = cols.nFirst;
    const int g = cols.nLast;
    int nFirstFrom = f, nFirstTo = g;
    if (hi < f) {
        m_nBranchCase = 0;
    } else if (lo < f && hi < g) {
        m_nBranchCase = 1;
        nFirstFrom = hi;
    } else if (g < lo) {
        m_nBranchCase = 2;
    } else if (g < hi) {
        // The domain ends inside the gap; if it also starts there, no column meets a branch.
        m_nBranchCase = f >= lo ? kPgAgHyperbolaEmpty : 3;
        nFirstTo = lo;
    } else {
        m_nBranchCase = lo < f ? kPgAgHyperbolaEmpty : kPgAgHyperbolaBoth;
        nFirstTo = lo;
    }
    // Each column gives two points. For columns -200 to 200 and a gap from -40 to 120, that is 2 *
    // 161 + 2 * 81 = 484.
    const long long nSize = m_nBranchCase == kPgAgHyperbolaEmpty ? 0
                            : 2LL * (nFirstTo - nFirstFrom + 1) + (m_nBranchCase == kPgAgHyperbolaBoth ? 2LL * (g - hi + 1) : 0);
    if (nSize <= 0 || nFirstTo < nFirstFrom || g < f) {
        FreePath();
        return;
    }
    AllocPath(static_cast<int>(nSize));
    int n = AppendBranch(0, nFirstFrom, nFirstTo, 1, u, s);
    // Stepping down from g makes the second stroke turn at its vertex column hi, as the first
    // turns at lo.
    if (m_nBranchCase == kPgAgHyperbolaBoth)
        n = AppendBranch(n, g, hi, -1, u, s);
    // Mirroring assumes a centre line parallel to an axis, so the rotation has to wait until both
    // strokes are written.
    if (GetRotation() != 0)
        RotatePathAboutOrigin();
    ClipPathToBoard();
}

int CPgAgHyperbolaIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    if (IsHidden() || IsHitDisabled())
        return 0;
    POINT p;
    PgAxisMapping map;
    if (!PrepareHitPoint(pt, &p, &map))
        return 0;
    using pg_ag_hyperbola::Trunc;
    const PgAgHyperbolaBlock& b = m_block;
    const POINT o = map.ptOrigin;
    const int nReach = HitReach();
    if (b.nOrientation == 0) {
        const double t = (p.x - o.x) * map.sx / map.ux;
        // Unlike HalfBranchPoint, q is not clamped here: inside the gap acos yields NaN and the
        // click misses.
        const double v = b.dCenterY + b.dSemiAxisB * std::tan(std::acos(b.dSemiAxisA / (t - b.dCenterX)));
        if (!std::isfinite(v))
            return 0;
        // y1 is the computed half in pixels and y2 its mirror image across the centre line. With
        // the origin at 300, 40 pixels a unit, centre 1 and v = 3, y1 is 180 and y2 is 2 * 260 -
        // 180 = 340.
        const double y1 = o.y - Trunc(v * map.uy / map.sy);
        const double y2 = 2.0 * (o.y - b.dCenterY * map.uy / map.sy) - y1;
        return std::fabs(p.y - y1) < nReach || std::fabs(p.y - y2) < nReach ? -1 : 0;
    }
    const double t = (o.y - p.y) * map.sy / map.uy;
    const double v = b.dCenterX + b.dSemiAxisA * std::tan(std::acos(b.dSemiAxisB / (t - b.dCenterY)));
    if (!std::isfinite(v))
        return 0;
    const double x1 = Trunc(v * map.ux / map.sx) + o.x;
    const double x2 = 2.0 * (o.x + b.dCenterX * map.ux / map.sx) - x1;
    return std::fabs(p.x - x1) < nReach || std::fabs(p.x - x2) < nReach ? -1 : 0;
}

void CPgAgHyperbolaIF::WriteBlock(CEasyFile* pFile) const
{
    pFile->WriteLong(m_block.nOrientation);
    // The reserved bytes are carried through unchanged, and ReadBlock must follow this same field
    // order.
    pFile->Write(m_block.reserved, sizeof(m_block.reserved));
    for (double d : {m_block.dSemiAxisA, m_block.dSemiAxisB, m_block.dCenterX, m_block.dCenterY})
        PgAgWriteDouble(pFile, d);
    PgAgWriteRange(pFile, m_block.range);
    pFile->WriteLong(m_nBranchCase);
}

void CPgAgHyperbolaIF::ReadBlock(CEasyFile* pFile)
{
    m_block.nOrientation = pFile->ReadLong();
    PgAgReadBytes(pFile, m_block.reserved, sizeof(m_block.reserved));
    for (double* p : {&m_block.dSemiAxisA, &m_block.dSemiAxisB, &m_block.dCenterX, &m_block.dCenterY})
        *p = PgAgReadDouble(pFile);
    PgAgReadRange(pFile, &m_block.range);
    m_nBranchCase = pFile->ReadLong();
}
