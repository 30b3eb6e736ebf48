// Points, angles, extremes, bounds and tangents of (rotated) ellipses.
#include "mathkit/ArcBezier.h"

#include <algorithm>
#include <cmath>

#include "mathkit/GeoMath.h"

namespace {

// Angles are held as hundredths of a degree, so pi radians is 18000.
constexpr double kEllipseTo100 = 18000.0 / kGeoPi;
constexpr double kEllipseFrom100 = kGeoPi / 18000.0;

int EllipseRadiansTo100(double a)
{
    return NormalizeAngle100(TruncToInt(a * kEllipseTo100));
}

// The larger of the two screen values at t and t + pi gives the extreme; t wins a tie.
void EllipsePickExtreme(double t, double (*value)(double, double, double, double), double rx, double ry, double r,
                        int* pAngle, int* pValue)
{
    // Points half a turn apart on the ellipse have opposite offsets, so the larger value is the
    // maximum and the other its negative.
    const double v1 = value(t, rx, ry, r);
    const double v2 = value(t + kGeoPi, rx, ry, r);
    const bool first = v1 >= v2;
    *pAngle = EllipseRadiansTo100(first ? t : t + kGeoPi);
    *pValue = TruncToInt(first ? v1 : v2);
}

double EllipseScreenX(double t, double rx, double ry, double r)
{
    return rx * std::cos(t) * std::cos(r) - ry * std::sin(t) * std::sin(r);
}

double EllipseScreenY(double t, double rx, double ry, double r)
{
    // Negated because screen y grows downwards while angles run counter-clockwise; a maximum of
    // this value is therefore the lowest point on the screen.
    return -rx * std::cos(t) * std::sin(r) - ry * std::sin(t) * std::cos(r);
}

} // namespace

// Finds the parametric angle t of the point, the one used in (rx cos t, ry sin t), not the plain
// direction from the centre. EllipseOffsetAtAngle takes the same kind of angle, so the two work as
// a pair.
int EllipseAngleOfPoint(int rx, int ry, int nRotation, int cx, int cy, int px, int py)
{
    // The centre has no direction, and 0 is returned for it.
    if (px == cx && py == cy)
        return 0;
    const double h = static_cast<double>(cy) - py;
    const double l = static_cast<double>(px) - cx;
    const int rotation = NormalizeAngle100(nRotation);
    double a;
    if (rotation == 0) {
        if (px == cx)
            return py < cy ? 9000 : 27000;
        if (py == cy)
            return px < cx ? 18000 : 0;
        // Cross-scaling by the radii undoes the stretch: with rx 100, ry 50 and an offset of 71
        // right and 35 up, atan2(3500, 3550) is about 44.6 degrees, though the plain direction is
        // about 26.
        a = std::atan2(rx * h, ry * l);
    } else {
        const double r = rotation * kEllipseFrom100;
        // The offset is first turned back by the rotation into the ellipse's own axes, then scaled
        // as in the unrotated case.
        a = std::atan2(rx * (h * std::cos(r) - l * std::sin(r)), ry * (h * std::sin(r) + l * std::cos(r)));
    }
    return EllipseRadiansTo100(a);
}

POINT EllipseOffsetAtAngle(int rx, int ry, int nRotation, int nAngle)
{
    const int angle = NormalizeAngle100(nAngle);
    const int rotation = NormalizeAngle100(nRotation);
    // Quarter points of an unrotated ellipse are returned straight from the radii, free of
    // trigonometric rounding.
    if (rotation == 0) {
        switch (angle) {
        case 0:
            return POINT{rx, 0};
        case 9000:
            return POINT{0, -ry};
        case 18000:
            return POINT{-rx, 0};
        case 27000:
            return POINT{0, ry};
        default:
            break;
        }
    }
    const double t = angle * kEllipseFrom100;
    const double x = rx * std::cos(t);
    const double y = ry * std::sin(t);
    if (rotation == 0)
        return POINT{TruncToInt(x), TruncToInt(-y)};
    const double r = rotation * kEllipseFrom100;
    return POINT{TruncToInt(x * std::cos(r) - y * std::sin(r)), TruncToInt(-(x * std::sin(r) + y * std::cos(r)))};
}

POINT* EllipsePointAtAngle(POINT* pOut, int rx, int ry, int nRotation, int nAngle, int cx, int cy)
{
    const POINT offset = EllipseOffsetAtAngle(rx, ry, nRotation, nAngle);
    *pOut = POINT{cx + offset.x, cy + offset.y};
    return pOut;
}

void EllipseExtremes(int rx, int ry, int nRotation, int* pMaxXAngle, int* pMaxX, int* pMinXAngle, int* pMinX,
                     int* pMaxYAngle, int* pMaxY, int* pMinYAngle, int* pMinY)
{
    const int rotation = NormalizeAngle100(nRotation);
    if (rotation == 0 || rotation == 9000 || rotation == 18000) {
        // The axis-parallel cases are exact.
        struct Row {
            int maxXAngle, maxX, minXAngle, minX, maxYAngle, maxY, minYAngle, minY;
        };
        // Quarter and half turns only swap or negate the radii. With rx 100, ry 50 and rotation
        // 9000, the largest x is 50 at angle 27000 and the largest y is 100 at angle 18000.
        const Row row = rotation == 0      ? Row{0, rx, 18000, -rx, 27000, ry, 9000, -ry}
                        : rotation == 9000 ? Row{27000, ry, 9000, -ry, 18000, rx, 0, -rx}
                                           : Row{18000, rx, 0, -rx, 9000, ry, 27000, -ry};
        *pMaxXAngle = row.maxXAngle, *pMaxX = row.maxX, *pMinXAngle = row.minXAngle, *pMinX = row.minX;
        *pMaxYAngle = row.maxYAngle, *pMaxY = row.maxY, *pMinYAngle = row.minYAngle, *pMinY = row.minY;
        return;
    }
    const double r = rotation * kEllipseFrom100;
    // Setting the derivative of EllipseScreenX to zero gives tan u = -(ry sin r) / (rx cos r). The
    // arctangent yields only one of the two solutions, so EllipsePickExtreme compares it with the
    // opposite one.
    const double u = GuardedAtan(-(ry * std::sin(r)), rx * std::cos(r));
    EllipsePickExtreme(u, EllipseScreenX, rx, ry, r, pMaxXAngle, pMaxX);
    *pMinXAngle = (*pMaxXAngle + 18000) % kFullTurn100;
    *pMinX = -*pMaxX;
    // The same derivation for EllipseScreenY gives tan v = (ry cos r) / (rx sin r).
    const double v = GuardedAtan(ry * std::cos(r), rx * std::sin(r));
    EllipsePickExtreme(v, EllipseScreenY, rx, ry, r, pMaxYAngle, pMaxY);
    *pMinYAngle = (*pMaxYAngle + 18000) % kFullTurn100;
    *pMinY = -*pMaxY;
}

RECT* EllipseBoundsRect(int rx, int ry, int nRotation, RECT* pOut)
{
    if (NormalizeAngle100(nRotation) == 0) {
        *pOut = RECT{-rx, -ry, rx, ry};
        return pOut;
    }
    int a[4], v[4];
    // The slots are filled as max x, min x, max y, min y, hence the order 1, 3, 0, 2 in the
    // rectangle. Bounds are relative to the ellipse centre.
    EllipseExtremes(rx, ry, nRotation, &a[0], &v[0], &a[1], &v[1], &a[2], &v[2], &a[3], &v[3]);
    *pOut = RECT{v[1], v[3], v[0], v[2]};
    return pOut;
}

// Starts from the box of the two end points and widens it by those extremes of the full ellipse
// that the arc passes through. The result is relative to the centre.
RECT* ArcBoundsRect(int rx, int ry, int nRotation, int nStart, int nEnd, BOOL bPie, RECT* pOut)
{
    // Equal angles stand for the whole ellipse, not an empty arc.
    if (nStart == nEnd)
        return EllipseBoundsRect(rx, ry, nRotation, pOut);
    const POINT s = EllipseOffsetAtAngle(rx, ry, nRotation, nStart);
    const POINT e = EllipseOffsetAtAngle(rx, ry, nRotation, nEnd);
    RECT rc{std::min(s.x, e.x), std::min(s.y, e.y), std::max(s.x, e.x), std::max(s.y, e.y)};
    int angle[4], value[4];
    EllipseExtremes(rx, ry, nRotation, &angle[0], &value[0], &angle[1], &value[1], &angle[2], &value[2], &angle[3],
                    &value[3]);
    const int sweep = NormalizeAngle100(nEnd - nStart);
    // Measuring from nStart handles arcs that cross angle 0: from 27000 to 9000 the sweep is
    // 18000, so angle 0 lies 9000 in and counts, while 18000 lies 27000 in and does not.
    auto inSweep = [&](int a) { return sweep >= NormalizeAngle100(a - nStart); };
    if (inSweep(angle[0]))
        rc.right = std::max<LONG>(rc.right, value[0]);
    if (inSweep(angle[1]))
        rc.left = std::min<LONG>(rc.left, value[1]);
    if (inSweep(angle[2]))
        rc.bottom = std::max<LONG>(rc.bottom, value[2]);
    if (inSweep(angle[3]))
        rc.top = std::min<LONG>(rc.top, value[3]);
    // A pie also reaches the centre, which is the origin of these coordinates.
    if (bPie) {
        rc.left = std::min<LONG>(rc.left, 0);
        rc.top = std::min<LONG>(rc.top, 0);
        rc.right = std::max<LONG>(rc.right, 0);
        rc.bottom = std::max<LONG>(rc.bottom, 0);
    }
    *pOut = rc;
    return pOut;
}

// Finds where a line from p touches the ellipse; nSide 1 takes one of the two tangents and other
// values the opposite one. The work is done in a frame centred on the ellipse with its axes
// upright, and the result is then turned and moved back.
DPOINT* EllipseTangentPoint(DPOINT* pOut, RECT rcEllipse, int nRotation, DPOINT p, int nSide)
{
    const DPOINT centre{static_cast<double>((rcEllipse.left + rcEllipse.right) / 2),
                        static_cast<double>((rcEllipse.top + rcEllipse.bottom) / 2)};
    const double rx = (static_cast<double>(rcEllipse.right) - rcEllipse.left) / 2;
    const double ry = (static_cast<double>(rcEllipse.bottom) - rcEllipse.top) / 2;
    const int cx = static_cast<int>(centre.x);
    const int cy = static_cast<int>(centre.y);

    // A point on or inside the ellipse is its own answer.
    const int angle = EllipseAngleOfPoint(TruncToInt(rx), TruncToInt(ry), -nRotation, cx, cy, TruncToInt(p.x),
                                          TruncToInt(p.y));
    POINT onEllipse;
    EllipsePointAtAngle(&onEllipse, TruncToInt(rx), TruncToInt(ry), -nRotation, angle, cx, cy);
    // The point must lie at least 2 units further from the centre than the ellipse point at its
    // angle. For a circle of radius 50, a point 51 away is returned unchanged and one 52 away goes
    // on. The negated test also returns p when a distance is NaN.
    if (!(PointDistance(centre, p) >= PointDistance(POINT{cx, cy}, onEllipse) + 2)) {
        *pOut = p;
        return pOut;
    }

    const double rotation = nRotation * kEllipseFrom100;
    DPOINT local{p.x - centre.x, p.y - centre.y};
    if (nRotation != 0)
        RotatePoint(&local, DPOINT{0, 0}, local, -rotation);
    const double x = local.x;
    const double y = local.y;
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    // A line y = kx + c touches when c² = k²·rx² + ry². With c = y - kx this is a quadratic in k,
    // and the radicand is a quarter of its discriminant; a negative one is treated as zero.
    const double radicand = ry2 * x * x + rx2 * y * y - rx2 * ry2;
    const double d = radicand > 0 ? std::sqrt(radicand) : 0.0;
    const double n = x * x - rx2;
    DPOINT touch{x, 0};
    // When x is almost exactly rx or -rx, the quadratic loses its square term and a vertical
    // tangent has no slope, so touch keeps (x, 0).
    if (std::fabs(n) > kGeoZeroRotation) {
        const double k = nSide == 1 ? (x * y + d) / n : (x * y - d) / n;
        const double c = y - k * x;
        // The line meets the ellipse in a double root, which gives xt. For radii 3 and p at (5,
        // 0), d is 12, n is 16, k is 0.75 and c is -3.75, so the touch point is (1.8, -2.4), at
        // distance 3 from the centre.
        const double denominator = k * k * rx2 + ry2;
        // An ellipse without extent touches at its centre.
        const double xt = std::fabs(denominator) < kGeoZero ? 0.0 : -k * rx2 * c / denominator;
        touch = DPOINT{xt, std::fabs(denominator) < kGeoZero ? 0.0 : c + k * xt};
    }
    if (nRotation != 0)
        RotatePoint(&touch, DPOINT{0, 0}, touch, rotation);
    *pOut = DPOINT{touch.x + centre.x, touch.y + centre.y};
    return pOut;
}
