// The trigonometric curve: its block, the three ways of sampling (columns, tangent branches,
// shifted inverse-tangent branches) and the hit test on the principal branch.

#include "Pg/curves/PgAgTrigonometricIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "framework/EasyFile.h"
#include "mathkit/DPoint.h"

// Samples sine, cosine, tangent, cotangent and their inverses into a path, then rotates and clips
// it. ComputePath picks the sampler by kind: tangent and cotangent repeat along x, the inverse
// tangent and cotangent repeat along y, and the rest take one pass over the columns. Each sampler
// allocates the path for its exact number of points, or frees it when there is nothing to draw or
// too much. ValueAt gives the principal value and is shared with HitTest.
IMPLEMENT_DYNCREATE(CPgAgTrigonometricIF, CPgAgIFBase)

namespace pg_ag_trig {

constexpr double kPi = 3.14159265358979323846;
// A little above 1, so that a click whose x comes out just past the end of an inverse sine or
// cosine still counts; ValueAt clamps it back.
constexpr double kArcLimit = 1.00001;
// At most this many branches are drawn, whatever the range.
constexpr int kMostBranches = 4096;

int Trunc(double d)
{
    if (!(d == d))
        return 0;
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp(std::trunc(d), -double(kPgCoordinateReach), double(kPgCoordinateReach)));
}

int Sign(int n)
{
    return (n > 0) - (n < 0);
}

// The first and last half-period index of a tangent-like (bShifted) or cotangent-like range.
void BranchIndices(double dStart, double dEnd, double p, BOOL bShifted, int* pFirst, int* pLast)
{
    // For a tangent from -4 to 4 with period pi, both quotients cut to -2 and 2 and the indices
    // become -3 and 3, so three branches centred on -pi, 0 and pi. A cotangent keeps -2 and 2,
    // which gives two branches, from -pi to 0 and from 0 to pi.
    const int m1 = Trunc(2.0 * dStart / p);
    const int m2 = Trunc(2.0 * dEnd / p);
    *pFirst = 2 * (m1 / 2) + (bShifted ? Sign(m1) : 0);
    *pLast = 2 * (m2 / 2) + (bShifted ? Sign(m2) : 0);
}

int BranchCount(int nFirst, int nLast)
{
    // A range inside one half period gives equal indices and a quotient of 0, hence the minimum of
    // one branch.
    return std::clamp((nLast - nFirst + 1) / 2, 1, kMostBranches);
}

} // namespace pg_ag_trig

CPgAgTrigonometricIF::CPgAgTrigonometricIF()
{
    m_block.yRange = PgAgRangeRecord();
}

void CPgAgTrigonometricIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgAgIFBase::InitFromParams(pParams);
    if (const auto* pBlock = static_cast<const AgTrigonometricParam*>(pParams->pExtra))
        m_block = *pBlock;
    Recompute();
}

double CPgAgTrigonometricIF::AngleUnit() const
{
    // The flag of the x range alone decides the unit for both axes: when set, x = 0.5 means pi /
    // 2, and the inverse functions return multiples of pi, so the inverse sine of 1 is 0.5.
    return m_block.xRange.nFlag != 0 ? pg_ag_trig::kPi : 1.0;
}

double CPgAgTrigonometricIF::ValueAt(double x) const
{
    const AgTrigonometricParam& b = m_block;
    const double u = AngleUnit();
    switch (b.nTrigKind) {
    case kTrigSine: return b.dAmplitude * std::sin((b.dAngularFrequency * x + b.dPhase) * u) + b.dVerticalShift;
    case kTrigCosine: return b.dAmplitude * std::cos((b.dAngularFrequency * x + b.dPhase) * u) + b.dVerticalShift;
    // The clamp keeps columns slightly outside -1 to 1 from producing NaN.
    case kTrigArcSine: return std::asin(std::clamp(x, -1.0, 1.0)) / u;
    case kTrigArcCosine: return std::acos(std::clamp(x, -1.0, 1.0)) / u;
    case kTrigTangent: return std::tan(x * u);
    case kTrigCotangent: return 1.0 / std::tan(x * u);
    case kTrigArcTangent: return std::atan(x) / u;
    case kTrigArcCotangent: return (pg_ag_trig::kPi / 2 - std::atan(x)) / u;
    default: return kPgAgFailedValue;
    }
}

void CPgAgTrigonometricIF::ComputeColumns(const PgAxisMapping& map)
{
    const PgColumnRange cols = ColumnsOf(m_block.xRange.dStart, m_block.xRange.dEnd, map.ux, map.sx, map);
    if (cols.Count() <= 0) {
        FreePath();
        return;
    }
    AllocPath(cols.Count());
    DPOINT* pPoints = GetPathPoints();
    for (int i = 0; i < cols.Count(); ++i) {
        // Columns are counted from the origin, with ux pixels to sx axis units: at 40 pixels to 1
        // unit, column 20 is x = 0.5.
        const double x = double(cols.nFirst + i) * map.sx / map.ux;
        pPoints[i] = DPOINT{x, ValueAt(x)};
    }
    SetSingleStrokeTypes();
}

void CPgAgTrigonometricIF::ComputeTangentBranches(const PgAxisMapping& map)
{
    using namespace pg_ag_trig;
    const AgTrigonometricParam& b = m_block;
    const BOOL bTangent = b.nTrigKind == kTrigTangent;
    const double u = AngleUnit();
    const double p = kPi / u;
    int nFirst = 0, nLast = 0;
    BranchIndices(b.xRange.dStart, b.xRange.dEnd, p, bTangent, &nFirst, &nLast);
    const int g = BranchCount(nFirst, nLast);
    // The y range limits how far each branch runs towards its asymptotes. For a tangent between
    // -10 and 10 these are about -1.471 and 1.471, which at 40 pixels per unit gives columns -58
    // to 58. The cotangent falls, so its left end belongs to the upper y limit.
    const double dLow = bTangent ? std::atan(b.yRange.dStart) : kPi / 2 - std::atan(b.yRange.dEnd);
    const double dHigh = bTangent ? std::atan(b.yRange.dEnd) : kPi / 2 - std::atan(b.yRange.dStart);
    int j1 = Trunc(map.ux * dLow / (u * map.sx));
    int j2 = Trunc(map.ux * dHigh / (u * map.sx));
    if (j2 < j1)
        std::swap(j1, j2);
    // Held in 64 bits, so that the product with the branch count is tested against the limit
    // before it is narrowed for AllocPath.
    const long long h = static_cast<long long>(j2) - j1 + 1;
    if (h <= 0 || g * h > kPgCoordinateReach) {
        FreePath();
        return;
    }
    AllocPath(static_cast<int>(g * h));
    DPOINT* pPoints = GetPathPoints();
    BYTE* pTypes = GetPathTypes();
    int n = 0;
    for (int nBranch = 0; nBranch < g; ++nBranch) {
        // Branch k sits at k periods, and the same column offsets j1 to j2 are reused for each
        // branch.
        const int k = nFirst / 2 + nBranch;
        for (int j = j1; j <= j2; ++j, ++n) {
            const double x = k * p + j * map.sx / map.ux;
            const double X = u * x;
            double y = bTangent ? std::tan(X) : 1.0 / std::tan(X);
            // The outer columns were cut to whole pixels and would end short of the y limits, so
            // their values are set to the limits themselves.
            if (j == j1)
                y = bTangent ? b.yRange.dStart : b.yRange.dEnd;
            else if (j == j2)
                y = bTangent ? b.yRange.dEnd : b.yRange.dStart;
            pPoints[n] = DPOINT{x, y};
            // A new stroke starts with each branch; otherwise a line would join neighbouring
            // branches across the asymptote.
            pTypes[n] = j == j1 ? kPgPathMoveTo : kPgPathLineTo;
        }
    }
}

void CPgAgTrigonometricIF::ComputeArcTangentBranches(const PgAxisMapping& map)
{
    using namespace pg_ag_trig;
    const AgTrigonometricParam& b = m_block;
    const BOOL bArcTangent = b.nTrigKind == kTrigArcTangent;
    const double u = AngleUnit();
    const double p = kPi / u;
    int nFirst = 0, nLast = 0;
    // The branches are stacked along y, so they are counted over the y range, while the x range
    // supplies the columns they share.
    BranchIndices(b.yRange.dStart, b.yRange.dEnd, p, bArcTangent, &nFirst, &nLast);
    const int g = BranchCount(nFirst, nLast);
    const PgColumnRange cols = ColumnsOf(b.xRange.dStart, b.xRange.dEnd, map.ux, map.sx, map);
    const long long nColumns = cols.Count();
    if (nColumns <= 0 || g * nColumns > kPgCoordinateReach) {
        FreePath();
        return;
    }
    AllocPath(static_cast<int>(g * nColumns));
    DPOINT* pPoints = GetPathPoints();
    BYTE* pTypes = GetPathTypes();
    int n = 0;
    for (int nBranch = 0; nBranch < g; ++nBranch) {
        // ValueAt returns the principal branch, and whole periods move it up or down: an inverse
        // cotangent, principal between 0 and pi, lies between -pi and 0 for index -1.
        const double dShift = (nFirst / 2 + nBranch) * p;
        for (int c = cols.nFirst; c <= cols.nLast; ++c, ++n) {
            const double x = c * map.sx / map.ux;
            pPoints[n] = DPOINT{x, ValueAt(x) + dShift};
            pTypes[n] = c == cols.nFirst ? kPgPathMoveTo : kPgPathLineTo;
        }
    }
}

void CPgAgTrigonometricIF::ComputePath()
{
    m_block.xRange.Normalise();
    m_block.yRange.Normalise();
    PgAxisMapping map;
    GetAxisMapping(GetBoard(), &map);
    if (m_block.nTrigKind == kTrigTangent || m_block.nTrigKind == kTrigCotangent)
        ComputeTangentBranches(map);
    else if (m_block.nTrigKind == kTrigArcTangent || m_block.nTrigKind == kTrigArcCotangent)
        ComputeArcTangentBranches(map);
    else
        ComputeColumns(map);
    if (GetPathCount() == 0)
        return;
    // Rotation comes before clipping, so the board's edge cuts the curve where it finally lies.
    RotatePathAboutOrigin();
    ClipPathToBoard();
}

int CPgAgTrigonometricIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    if (IsHidden() || IsHitDisabled())
        return 0;
    POINT p;
    PgAxisMapping map;
    if (!PrepareHitPoint(pt, &p, &map))
        return 0;
    // Inverts the column formula of ComputeColumns, turning the click's pixel back into an axis x.
    const double x = (p.x - map.ptOrigin.x) * map.sx / map.ux;
    const BOOL bArc = m_block.nTrigKind == kTrigArcSine || m_block.nTrigKind == kTrigArcCosine;
    if (bArc && std::fabs(x) > pg_ag_trig::kArcLimit)
        return 0;
    // The distance is measured vertically in pixels. With the origin at y 300, a value of 2 and 40
    // pixels per unit, the curve is at 220 and a click at 223 is 3 away.
    const double d = p.y - (map.ptOrigin.y - ValueAt(x) * map.uy / map.sy);
    return HitReach() > std::fabs(d) ? -1 : 0;
}

void CPgAgTrigonometricIF::WriteBlock(CEasyFile* pFile) const
{
    for (double d : {m_block.dAmplitude, m_block.dAngularFrequency, m_block.dPhase, m_block.dVerticalShift})
        PgAgWriteDouble(pFile, d);
    // The kind follows the four doubles here and precedes both ranges, x first; ReadBlock depends
    // on this sequence.
    pFile->WriteLong(m_block.nTrigKind);
    PgAgWriteRange(pFile, m_block.xRange);
    PgAgWriteRange(pFile, m_block.yRange);
}

void CPgAgTrigonometricIF::ReadBlock(CEasyFile* pFile)
{
    for (double* p : {&m_block.dAmplitude, &m_block.dAngularFrequency, &m_block.dPhase, &m_block.dVerticalShift})
        *p = PgAgReadDouble(pFile);
    m_block.nTrigKind = pFile->ReadLong();
    PgAgReadRange(pFile, &m_block.xRange);
    PgAgReadRange(pFile, &m_block.yRange);
}
