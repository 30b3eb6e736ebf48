// The point work of the custom path tools: the preview tail of the curve tool and the thinning
// of a finished drawing.
#include "animation/AnimationPathManager.h"

#include <cmath>
#include <cstdlib>

#include "mathkit/GeoMath.h"

namespace animation_path_points {

// Thinning keeps a point only farther than this (|dx| + |dy|) from the last point kept.
constexpr int kThinDistance = 9;

int Manhattan(POINT a, POINT b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// A sixth of the way from a to b, rounded half up.
POINT SixthTowards(POINT a, POINT b)
{
    return POINT{RoundHalfUp(a.x + (b.x - a.x) / 6.0), RoundHalfUp(a.y + (b.y - a.y) / 6.0)};
}

} // namespace animation_path_points

int BuildPreviewCurve(const POINT* pPoints, int nCount, BOOL bMarker, std::vector<POINT>* pOut)
{
    using namespace animation_path_points;
    pOut->clear();
    if (nCount < 2)
        return 0;
    if (nCount == 2) {
        pOut->assign(pPoints, pPoints + 2);
        return 2;
    }
    const int n = nCount;
    const int nTail = bMarker && n > 3 ? 4 : 3;
    auto before = [&](int a) {
        if (a == n - 1)
            return SixthTowards(pPoints[a], pPoints[n - 2]);
        const POINT prev = pPoints[(a - 1 + n) % n];
        const POINT next = pPoints[(a + 1) % n];
        const double d = PointDistance(prev, next) / 6;
        POINT c = pPoints[a];
        if (std::fabs(d) > 0.5)
            OffsetPointPolar(&c, pPoints[a], d, LineAngle(next, prev));
        return c;
    };
    auto after = [&](int a) {
        if (a == 0)
            return SixthTowards(pPoints[0], pPoints[1]);
        const POINT c = before(a);
        return POINT{2 * pPoints[a].x - c.x, 2 * pPoints[a].y - c.y};
    };
    const int nFirst = n - nTail;
    pOut->push_back(pPoints[nFirst]);
    for (int a = nFirst; a < n - 1; ++a) {
        pOut->push_back(after(a));
        pOut->push_back(before(a + 1));
        pOut->push_back(pPoints[a + 1]);
    }
    return static_cast<int>(pOut->size());
}

void ThinDrawingPoints(std::vector<POINT>* pPoints)
{
    using namespace animation_path_points;
    if (pPoints->size() < 2)
        return;
    std::vector<POINT> arrKept{pPoints->front()};
    for (size_t i = 1; i < pPoints->size(); ++i) {
        if (Manhattan((*pPoints)[i], arrKept.back()) > kThinDistance)
            arrKept.push_back((*pPoints)[i]);
    }
    *pPoints = std::move(arrKept);
}
