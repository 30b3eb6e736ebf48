// The integer points of a cubic Bezier curve, in order, as a thin eight-connected line. The
// curve is halved in 32.32 fixed point until a piece spans at most half a unit.
#include "mathkit/ArcBezier.h"

#include <cstdint>

namespace {

using BezierFixed = std::int64_t;
using BezierWide = __int128;

constexpr int kBezierWalkStack = 96;
constexpr BezierFixed kBezierHalfUnit = BezierFixed{1} << 31;

struct BezierFixedPiece {
    BezierFixed x[4];
    BezierFixed y[4];
};

// The span of two fixed-point values, wide enough for the ends of the int32 range.
BezierWide BezierFixedSpan(BezierFixed a, BezierFixed b)
{
    const BezierWide d = static_cast<BezierWide>(b) - a;
    return d < 0 ? -d : d;
}

int BezierFixedRound(BezierFixed v)
{
    return static_cast<int>((static_cast<BezierWide>(v) + kBezierHalfUnit) >> 32);
}

void BezierFixedHalve(const BezierFixed p[4], BezierFixed left[4], BezierFixed right[4])
{
    const BezierWide p0 = p[0], p1 = p[1], p2 = p[2], p3 = p[3];
    const BezierFixed mid = static_cast<BezierFixed>((p0 + 3 * p1 + 3 * p2 + p3) >> 3);
    left[0] = p[0];
    left[1] = static_cast<BezierFixed>((p0 + p1) >> 1);
    left[2] = static_cast<BezierFixed>((p0 + 2 * p1 + p2) >> 2);
    left[3] = mid;
    right[0] = mid;
    right[1] = static_cast<BezierFixed>((p1 + 2 * p2 + p3) >> 2);
    right[2] = static_cast<BezierFixed>((p2 + p3) >> 1);
    right[3] = p[3];
}

// Drops repeats and the middle point of a right-angle corner, and hands each point on only
// once the next distinct point is known.
class CBezierWalkFilter {
public:
    CBezierWalkFilter(BEZIERWALKPROC pfnCallback, void* pUser) : m_pfnCallback(pfnCallback), m_pUser(pUser) {}

    // False once the callback asked to stop.
    bool Add(POINT pt)
    {
        if (m_bHasPending && pt.x == m_ptPending.x && pt.y == m_ptPending.y)
            return true;
        if (!m_bHasPending) {
            m_ptPending = pt;
            m_bHasPending = true;
            return true;
        }
        if (m_bHasPassed && IsCorner(m_ptPassed, m_ptPending, pt)) {
            m_ptPending = pt;
            return true;
        }
        const BOOL bGoOn = m_pfnCallback(m_ptPending.x, m_ptPending.y, m_pUser);
        if (bGoOn)
            m_bAnyGoOn = true;
        m_ptPassed = m_ptPending;
        m_bHasPassed = true;
        m_ptPending = pt;
        return bGoOn != 0;
    }

    bool AnyGoOn() const { return m_bAnyGoOn; }

private:
    static bool IsStepX(POINT a, POINT b) { return a.y == b.y && (b.x - a.x == 1 || a.x - b.x == 1); }
    static bool IsStepY(POINT a, POINT b) { return a.x == b.x && (b.y - a.y == 1 || a.y - b.y == 1); }
    static bool IsCorner(POINT before, POINT corner, POINT after)
    {
        return (IsStepX(before, corner) && IsStepY(corner, after)) || (IsStepY(before, corner) && IsStepX(corner, after));
    }

    BEZIERWALKPROC m_pfnCallback;
    void* m_pUser;
    POINT m_ptPending{0, 0};
    POINT m_ptPassed{0, 0};
    bool m_bHasPending = false;
    bool m_bHasPassed = false;
    bool m_bAnyGoOn = false;
};

} // namespace

BOOL BezierWalk(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, BEZIERWALKPROC pfnCallback,
                void* pUser)
{
    if (!pfnCallback)
        return FALSE;
    BezierFixedPiece stack[kBezierWalkStack];
    int top = 0;
    const int xs[4] = {x0, x1, x2, x3};
    const int ys[4] = {y0, y1, y2, y3};
    for (int i = 0; i < 4; ++i) {
        stack[0].x[i] = static_cast<BezierFixed>(xs[i]) * (BezierFixed{1} << 32);
        stack[0].y[i] = static_cast<BezierFixed>(ys[i]) * (BezierFixed{1} << 32);
    }
    top = 1;
    CBezierWalkFilter filter(pfnCallback, pUser);
    while (top > 0) {
        const BezierFixedPiece piece = stack[--top];
        const bool isPoint = BezierFixedSpan(piece.x[0], piece.x[3]) <= kBezierHalfUnit &&
                             BezierFixedSpan(piece.y[0], piece.y[3]) <= kBezierHalfUnit;
        if (isPoint || top + 2 > kBezierWalkStack) {
            if (!filter.Add(POINT{BezierFixedRound(piece.x[0]), BezierFixedRound(piece.y[0])}))
                break;
            continue;
        }
        BezierFixedHalve(piece.x, stack[top + 1].x, stack[top].x);
        BezierFixedHalve(piece.y, stack[top + 1].y, stack[top].y);
        top += 2;
    }
    return filter.AnyGoOn();
}
