/*
 * Lays the vertices of a free polygon on a circle at random but ascending angles. The start of the
 * creation gesture places them for an empty box at the anchor, and each drag step for the box
 * between anchor and pointer. The end leaves a box that is too small to the base class, which
 * replays it as a drag of the default size.
 */
#include "Pg/shapes/PgPolygonIF.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Time.h"

IMPLEMENT_DYNCREATE(CPgPolygonIF, CPgPolygonIFBase)

namespace pg_free_polygon {

constexpr UINT kIdsDisplayName = 35805;
constexpr int kDefaultSide = 3000;   // 1/100 mm
// The generator's step and the range of its values (0 ... 32767).
constexpr unsigned int kRandomFactor = 214013u;
constexpr unsigned int kRandomIncrement = 2531011u;
constexpr unsigned int kRandomMask = 0x7FFFu;

} // namespace pg_free_polygon

void CPgPolygonIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_free_polygon::kIdsDisplayName);
}

int CPgPolygonIF::NextRandom()
{
    using namespace pg_free_polygon;
    // Unsigned arithmetic wraps around by definition; bits 16 to 30 of the state form the value.
    m_nRandomState = m_nRandomState * kRandomFactor + kRandomIncrement;
    return static_cast<int>((m_nRandomState >> 16) & kRandomMask);
}

void CPgPolygonIF::PlaceVerticesOnCircle(int nLeft, int nTop, int nRight, int nBottom)
{
    const int n = GetVertexCount();
    if (n == 0)
        return;
    const LONG cx = PgMid(nLeft, nRight);
    const LONG cy = PgMid(nTop, nBottom);
    // Only the box's width sets the radius, so a tall narrow box still gets a small circle.
    const double dRadius = static_cast<double>((static_cast<long long>(nRight) - nLeft) / 2);
    // n + 1 values are summed, then the same sequence is drawn again for the angles; the sum
    // is a double, so that no count of values overflows it. A sum of 0 gives every vertex the
    // angle 0.
    const unsigned int nSeed = static_cast<unsigned int>(_time64(nullptr));
    m_nRandomState = nSeed;
    double dSum = 0.0;
    for (int i = 0; i <= n; ++i)
        dSum += NextRandom();
    // The same seed replays the same values. With n = 3 and values 1, 2, 3, 4 the sum is 10 and
    // the angles are 36, 108 and 216 degrees; the last value is not used for a vertex and leaves
    // the gap up to the full turn.
    m_nRandomState = nSeed;
    double a = 0.0;
    for (int i = 0; i < n; ++i) {
        const int nValue = NextRandom();
        if (dSum > 0.0)
            a += nValue * 2.0 * std::numbers::pi / dSum;
        const long long x = cx + static_cast<long long>(RoundToInt(std::cos(a) * dRadius));
        const long long y = cy + static_cast<long long>(RoundToInt(std::sin(a) * dRadius));
        SetVertexPos(i, POINT{PgSaturate(x), PgSaturate(y)});
    }
    RecomputeEdges();
    RecomputeBoundRect();
}

int CPgPolygonIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    PgCreateAnchor() = PgCreateLastPoint() = POINT{x, y};
    PlaceVerticesOnCircle(x, y, x, y);
    DrawOutlineOnTracker();
    return 1;
}

int CPgPolygonIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    DrawOutlineOnTracker();
    const POINT ptAnchor = PgCreateAnchor();
    PlaceVerticesOnCircle(std::min<int>(ptAnchor.x, x), std::min<int>(ptAnchor.y, y), std::max<int>(ptAnchor.x, x),
                          std::max<int>(ptAnchor.y, y));
    PgCreateLastPoint() = POINT{x, y};
    DrawOutlineOnTracker();
    return 1;
}

int CPgPolygonIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    EndCreationDrag(pg_free_polygon::kDefaultSide, pg_free_polygon::kDefaultSide, nFlags);
    return 1;
}
