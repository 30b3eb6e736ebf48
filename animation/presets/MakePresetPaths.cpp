// Writes the preset motion paths file: one block per preset id 1..64, each the shape of the
// effect index that the program maps to that id. Run by the build; its output goes into the
// program folder as "Path.dat".
//
// Block: "id n W H 0 0 open", then n lines "kind in-x in-y x y out-x out-y curved". Curves
// carry their control points; straight sides carry -1 for them. The design space is 4:3, like
// the slide, so that round shapes stay round.

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "animation/PresetPathTable.h"

namespace {

// Both go into every block header. No shape is scaled or clipped to them, so coordinates may be
// negative.
constexpr int kWidth = 10000;
constexpr int kHeight = 7500;
constexpr double kPi = 3.14159265358979323846;
constexpr double R = 1200;   // the usual size of a shape, in design units

// y grows downward, as the shapes show: the top of a polygon is at -R.
struct Pt {
    double x;
    double y;
};

// One vertex with its incoming and outgoing control point. bCurved describes the side that leaves
// the vertex, not the one that arrives. bControls decides whether the control points are written
// or replaced by -1. nKind is written as it is: 3 for the corners of Polyline, 0 for the smooth
// points of Curve.
struct Vertex {
    int nKind;
    Pt in;
    Pt at;
    Pt out;
    bool bCurved;
    bool bControls;
};

// A closed shape does not repeat its first point; the side from the last vertex back to the first
// is implied. A shape without vertices means that the effect has none, and main stops on it.
struct Shape {
    std::vector<Vertex> vertices;
    bool bOpen = false;
};

// Straight sides through the points, corner vertices.
Shape Polyline(const std::vector<Pt>& points, bool bOpen)
{
    Shape shape;
    shape.bOpen = bOpen;
    for (const Pt& p : points)
        shape.vertices.push_back(Vertex{3, p, p, p, false, false});
    return shape;
}

// A smooth curve through the points with controls a sixth of the way to the neighbours.
Shape Curve(const std::vector<Pt>& points, bool bOpen)
{
    Shape shape;
    shape.bOpen = bOpen;
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        const Pt& p = points[i];
        // A closed curve wraps round to its other end, and adding n keeps the remainder from going
        // negative at i = 0. An open curve uses the end point itself as the missing neighbour.
        const Pt& a = (i > 0 || !bOpen) ? points[(i + n - 1) % n] : p;
        const Pt& b = (i + 1 < n || !bOpen) ? points[(i + 1) % n] : p;
        // With neighbours at x = 0 and x = 600 and the point at 300, d.x is 100 and the controls
        // lie at 200 and 400. Both lie on one line through the point, which keeps the join smooth.
        const Pt d{(b.x - a.x) / 6, (b.y - a.y) / 6};
        shape.vertices.push_back(Vertex{0, {p.x - d.x, p.y - d.y}, p, {p.x + d.x, p.y + d.y}, true, true});
    }
    // No side leaves the last vertex of an open curve. back() needs at least one point.
    if (bOpen)
        shape.vertices.back().bCurved = false;
    return shape;
}

// A closed range leaves t1 out, because it is the same place as t0: 8 samples of a full turn end
// at 7/8 of it. An open range includes both ends and divides by nCount - 1, so it needs at least
// two samples.
std::vector<Pt> Sample(int nCount, double t0, double t1, bool bClosed, const std::function<Pt(double)>& f)
{
    std::vector<Pt> points;
    for (int i = 0; i < nCount; ++i) {
        const double t = bClosed ? t0 + (t1 - t0) * i / nCount : t0 + (t1 - t0) * i / (nCount - 1);
        points.push_back(f(t));
    }
    return points;
}

// f must be back at its starting place after 2 pi, since the last sample is joined to the first.
Shape ClosedCurve(int nCount, const std::function<Pt(double)>& f)
{
    return Curve(Sample(nCount, 0, 2 * kPi, true, f), false);
}

Shape OpenCurve(int nCount, double t0, double t1, const std::function<Pt(double)>& f)
{
    return Curve(Sample(nCount, t0, t1, false, f), true);
}

// Regular polygon, starting at its top.
Shape Polygon(int nSides, double dRadius, double dStart = -kPi / 2)
{
    std::vector<Pt> points;
    for (int i = 0; i < nSides; ++i) {
        // As y grows downward, rising angles go clockwise: four sides from -pi/2 give top, right,
        // bottom, left.
        const double a = dStart + 2 * kPi * i / nSides;
        points.push_back(Pt{dRadius * std::cos(a), dRadius * std::sin(a)});
    }
    return Polyline(points, false);
}

// Outer and inner corners take turns, beginning with an outer one at the top. Five points give ten
// corners, 36 degrees apart.
Shape Star(int nPoints, double dOuter, double dInner)
{
    std::vector<Pt> points;
    for (int i = 0; i < 2 * nPoints; ++i) {
        const double a = -kPi / 2 + kPi * i / nPoints;
        const double r = i % 2 == 0 ? dOuter : dInner;
        points.push_back(Pt{r * std::cos(a), r * std::sin(a)});
    }
    return Polyline(points, false);
}

Shape Line(double dx, double dy)
{
    return Polyline({{0, 0}, {dx, dy}}, true);
}

// A quarter or half turn: the arc from the start toward (dx, dy) bulging to the side.
Shape Arc(double dx, double dy, double dBulge)
{
    return OpenCurve(7, 0, 1, [=](double t) {
        // The offset at right angles to the straight way is zero at both ends, so the arc starts
        // at the origin and lands exactly on (dx, dy). For (2400, 0) and a bulge of -960 the
        // middle is (1200, -960), above the line.
        const double s = std::sin(kPi * t) * dBulge;
        // The length is divided by below, so (dx, dy) must not be (0, 0).
        const double len = std::hypot(dx, dy);
        return Pt{dx * t - dy / len * s, dy * t + dx / len * s};
    });
}

// Straight on, then a quarter circle toward (sx, sy).
Shape Turn(double fx, double fy, double sx, double sy)
{
    std::vector<Pt> points{{0, 0}};
    for (int i = 0; i <= 4; ++i) {
        const double a = kPi / 2 * i / 4;
        // At a = 0 this is (fx, fy), the end of the straight part, and at a = pi/2 it is twice f
        // plus s. With f = (1200, 0) and s = (0, -1200) the path runs through (1200, 0) and ends
        // at (2400, -1200).
        points.push_back(Pt{fx * (1 + std::sin(a)) + sx * (1 - std::cos(a)), fy * (1 + std::sin(a)) + sy * (1 - std::cos(a))});
    }
    Shape shape = Curve(points, true);
    // The first side is the straight run. Its vertex keeps its control points in the file, but the
    // side is marked as not curved.
    shape.vertices[0].bCurved = false;
    return shape;
}

// Four hops, each with its peak halfway and 0.75 times as wide and 0.6 times as high as the one
// before: widths 960, 720, 540 and 405, heights 1200, 720, 432 and about 259. A direction of -1
// mirrors it to the left.
Shape Bounce(double dDirection)
{
    std::vector<Pt> points{{0, 0}};
    double x = 0;
    double dHeight = R;
    for (int hop = 0; hop < 4; ++hop) {
        const double w = R * 0.8 * std::pow(0.75, hop);
        points.push_back(Pt{dDirection * (x + w / 2), -dHeight});
        x += w;
        points.push_back(Pt{dDirection * x, 0});
        dHeight *= 0.6;
    }
    return Curve(points, true);
}

Shape Spiral(double dTurns, double dDirection)
{
    // Twelve samples a turn and one more for the end point, so 3 turns take 37.
    return OpenCurve(static_cast<int>(dTurns * 12) + 1, 0, 2 * kPi * dTurns, [=](double t) {
        // The radius shrinks evenly from R to 0.15 R. Adding R to y below moves the start to the
        // origin; three turns then end at (0, 1020).
        const double r = R * (1 - t / (2 * kPi * dTurns) * 0.85);
        return Pt{dDirection * r * std::sin(t), -r * std::cos(t) + R};
    });
}

// Turns that narrow as they go down, seen from the side.
Shape Funnel()
{
    constexpr double dTurns = 3;
    return OpenCurve(37, 0, 2 * kPi * dTurns, [](double t) {
        const double r = R * (1 - t / (2 * kPi * dTurns) * 0.85);
        // The turns are flattened to 0.3 of their radius while the last term lowers the path by 84
        // units per radian, about 528 a turn. It starts at the origin and ends about 1583 below
        // it.
        return Pt{r * std::sin(t), R * 0.3 * (1 - std::cos(t)) * r / R + R * 0.07 * t};
    });
}

// Gives the shape for an effect index, not for a preset id. Coordinates are written as they stand,
// so a path begins at its first vertex: case 3 begins at (0, -1200). A new effect index needs a
// case here, or the run fails.
Shape ShapeOfEffect(int e)
{
    using std::cos;
    using std::sin;
    switch (e) {
    // Half a step of extra turn puts two corners level at the top, so the octagon has a flat side
    // there.
    case 2: return Polygon(8, R, -kPi / 2 + kPi / 8);
    case 3: return Polygon(3, R);
    // The factor sin(t / 2) narrows the upper half: at y = -R/2 the half-width is about 0.43 R, at
    // y = +R/2 it is 0.75 R.
    case 4: return ClosedCurve(16, [](double t) { return Pt{R * sin(t) * std::pow(sin(t / 2), 1.0), -R * cos(t)}; });
    case 5: return Polygon(6, R, 0);
    case 6: return Polyline({{0, 0}, {R * 1.6, 0}, {R * 1.1, R}, {-R * 0.5, R}}, false);
    case 7: return Polyline({{-R * 0.5, 0}, {R * 0.5, 0}, {R, R}, {-R, R}}, false);
    case 8: return Star(5, R, R * 0.4);
    case 9: {
        std::vector<Pt> points = Sample(9, -kPi / 2, kPi / 2, false, [](double t) { return Pt{R * cos(t), R * sin(t)}; });
        // The inner edge runs from bottom to top, against the outer one, so that both together go
        // round the outline once.
        const std::vector<Pt> inner = Sample(9, kPi / 2, -kPi / 2, false, [](double t) { return Pt{R * 0.55 * cos(t) + R * 0.2, R * sin(t)}; });
        Shape shape = Curve(points, true);
        Shape back = Curve(inner, true);
        shape.vertices.back().bCurved = false;
        // The two end points of the inner edge lie beside the tips already set by the outer edge
        // and are left out: 9 + 7 vertices remain.
        for (size_t i = 1; i + 1 < back.vertices.size(); ++i)
            shape.vertices.push_back(back.vertices[i]);
        shape.vertices.back().bCurved = false;
        shape.bOpen = false;
        return shape;
    }
    // Starting at -pi/4 gives a square with upright sides; case 13 starts at -pi/2 and stands on a
    // corner.
    case 10: return Polygon(4, R, -kPi / 4);
    case 11: return Star(8, R, R * 0.55);
    // The extra factor |sin t| flattens the curve near its left and right ends and makes them
    // pointed.
    case 12: return ClosedCurve(12, [](double t) { return Pt{R * 1.3 * cos(t), R * 0.6 * sin(t) * std::fabs(sin(t))}; });
    case 13: return Polygon(4, R, -kPi / 2);
    case 14: return Star(6, R, R * 0.58);
    case 15: return Star(4, R, R * 0.35);
    case 16: return Polygon(5, R);
    case 17: return ClosedCurve(16, [](double t) {
        // t = 0 is the notch at y = -375 and t = pi the lower tip at y = 1275.
        return Pt{R / 16 * 16 * std::pow(sin(t), 3), -R / 16 * (13 * cos(t) - 5 * cos(2 * t) - 2 * cos(3 * t) - cos(4 * t))};
    });
    case 18: return ClosedCurve(8, [](double t) { return Pt{R * cos(t), R * sin(t)}; });
    case 19: return Polyline({{0, 0}, {0, R * 1.5}, {R * 1.5, R * 1.5}}, false);
    case 20: return OpenCurve(9, 0, 2 * kPi, [](double t) { return Pt{R * 0.6 * sin(t), R * 1.6 * t / (2 * kPi)}; });
    case 21: return OpenCurve(9, 0, 2 * kPi, [](double t) { return Pt{R * 1.6 * t / (2 * kPi), R * 0.6 * sin(t)}; });
    case 22: return OpenCurve(17, 0, 4 * kPi, [](double t) { return Pt{R * 2.4 * t / (4 * kPi), -R * 0.4 * sin(t)}; });
    // The backward swing of 0.35 R outruns the drift of 0.1 R near each full turn, and that closes
    // the loops. Each turn moves on by about 754 units.
    case 23: return OpenCurve(25, 0, 8 * kPi, [](double t) { return Pt{R * 0.1 * t - R * 0.35 * sin(t), -R * 0.5 * (1 - cos(t))}; });
    case 24: return Line(R * 1.5, -R * 1.5);
    case 25: return Line(R * 1.5, R * 1.5);
    case 26: return Funnel();
    case 27: return Spiral(3, 1);
    case 28: return Spiral(3, -1);
    // Three waves that die away: the factor exp(-t / 6) is down to about 0.04 at the end.
    case 29: return OpenCurve(21, 0, 6 * kPi, [](double t) { return Pt{R * 2.4 * t / (6 * kPi), -R * 0.8 * sin(t) * std::exp(-t / 6)}; });
    case 30: return OpenCurve(17, 0, 4 * kPi, [](double t) { return Pt{R * 2 * t / (4 * kPi), -R * 0.3 * (sin(t) + 0.6 * sin(2.3 * t))}; });
    case 31: return Line(0, -R * 2);
    case 32: return Line(0, R * 2);
    case 33: return Line(R * 2, 0);
    case 34: return Line(-R * 2, 0);
    case 35: return Arc(R * 2, 0, -R * 0.8);
    case 36: return Arc(R * 2, 0, R * 0.8);
    case 37: return Arc(0, R * 2, -R * 0.8);
    case 38: return Arc(0, R * 2, R * 0.8);
    case 39: return Turn(R, 0, 0, -R);
    case 40: return Turn(R, 0, 0, R);
    case 41: return Turn(R * 0.7, -R * 0.7, R * 0.7, 0);
    case 42: return Turn(R * 0.7, R * 0.7, R * 0.7, 0);
    case 43: return Bounce(1);
    case 44: return Bounce(-1);
    case 45: return OpenCurve(7, 0, 1, [](double t) { return Pt{R * 2 * t, -R * sin(kPi * t / 2) * (1 - t) * 1.5}; });
    case 46: return OpenCurve(7, 0, 1, [](double t) { return Pt{-R * 2 * t, -R * sin(kPi * t / 2) * (1 - t) * 1.5}; });
    case 47: return Polyline({{0, 0}, {R * 0.5, 0}, {R * 0.65, -R * 0.3}, {R * 0.8, R * 0.5}, {R * 0.95, -R * 1.1}, {R * 1.1, R * 0.3},
                              {R * 1.25, 0}, {R * 2, 0}}, true);
    case 48: return OpenCurve(17, 0, 4 * kPi, [](double t) { return Pt{R * 2.5 * t / (4 * kPi), -R * 0.5 * sin(t)}; });
    case 49: return Polyline({{0, 0}, {R * 0.5, 0}, {R * 0.5, R * 0.4}, {R, R * 0.4}, {R, R * 0.8}, {R * 1.5, R * 0.8}, {R * 1.5, R * 1.2},
                              {R * 2, R * 1.2}}, true);
    case 50: return ClosedCurve(16, [](double t) { return Pt{R * 0.5 * sin(2 * t), R * sin(t)}; });
    case 51: return ClosedCurve(12, [](double t) { return Pt{R * 1.3 * cos(t), R * sin(t) * (0.55 + 0.25 * cos(2 * t))}; });
    case 52: return ClosedCurve(14, [](double t) { return Pt{R * 1.2 * cos(t) + R * 0.15 * sin(3 * t), R * 0.6 * sin(t)}; });
    case 53: return ClosedCurve(24, [](double t) { return Pt{R / 3 * (sin(t) + 2 * sin(2 * t)), R / 3 * (cos(t) - 2 * cos(2 * t))}; });
    case 54: return ClosedCurve(24, [](double t) { return Pt{R * 1.5 * sin(t), R * 0.5 * sin(4 * t) / 2 + R * 0.5 * sin(2 * t)}; });
    case 55: return ClosedCurve(24, [](double t) {
        // Four lobes on the diagonals.
        const double r = R * cos(2 * t);
        return Pt{r * cos(t + kPi / 4), r * sin(t + kPi / 4)};
    });
    case 56: return ClosedCurve(16, [](double t) {
        const double c = cos(t), s = sin(t);
        // The square root pushes the circle out toward a square: at 45 degrees each coordinate is
        // 0.84 R instead of 0.71 R. It is taken of the absolute value, as a negative base would
        // give no number, and copysign restores the side.
        return Pt{R * std::copysign(std::pow(std::fabs(c), 0.5), c), R * std::copysign(std::pow(std::fabs(s), 0.5), s)};
    });
    case 57: return ClosedCurve(24, [](double t) { return Pt{R * sin(3 * t + kPi / 2), R * sin(2 * t)}; });
    case 58: return ClosedCurve(12, [](double t) { return Pt{R * 1.1 * cos(t), R * 0.6 * sin(t) - R * 0.25 * cos(2 * t)}; });
    case 59: return Star(8, R, R * 0.25);
    case 60: return OpenCurve(25, 0, 6 * kPi, [](double t) { return Pt{R * 0.13 * t - R * 0.45 * sin(t), -R * 0.6 * (1 - cos(t))}; });
    case 61: {
        const double a = R * 0.35;
        return Polyline({{-a, -R}, {a, -R}, {a, -a}, {R, -a}, {R, a}, {a, a}, {a, R}, {-a, R}, {-a, a}, {-R, a}, {-R, -a}, {-a, -a}}, false);
    }
    case 62: return ClosedCurve(16, [](double t) { return Pt{R * sin(t), R * 0.5 * sin(2 * t)}; });
    case 63: return ClosedCurve(20, [](double t) { const double r = R * (0.75 + 0.25 * cos(5 * t)); return Pt{r * sin(t), -r * cos(t)}; });
    case 64: {
        std::vector<Pt> points;
        for (int i = 0; i < 12; ++i) {
            const double a = 2 * kPi * i / 12;
            // The inner corner comes at 0.8 of the step: tip at 0 degrees, inner corner at 24,
            // next tip at 30. This makes the teeth lean.
            const double b = 2 * kPi * (i + 0.8) / 12;
            points.push_back(Pt{R * sin(a), -R * cos(a)});
            points.push_back(Pt{R * 0.8 * sin(b), -R * 0.8 * cos(b)});
        }
        return Polyline(points, false);
    }
    // The two circles turn against each other, which gives six lobes between 0.05 R and 0.95 R
    // from the centre.
    case 65: return ClosedCurve(36, [](double t) { return Pt{R * 0.5 * (cos(t) + cos(5 * t) * 0.9), R * 0.5 * (sin(t) - sin(5 * t) * 0.9)}; });
    default: return Shape{};
    }
}

long Round(double v)
{
    return std::lround(v);
}

// -1 in a control coordinate stands for the vertex's own; a control that lands there moves by one.
long RoundControl(double v)
{
    const long n = Round(v);
    return n == -1 ? -2 : n;
}

void WriteBlock(std::FILE* pOut, int nId, const Shape& shape)
{
    // The line ends are spelt out as \r\n and main opens the file in binary, so that text mode
    // cannot add another \r.
    std::fprintf(pOut, "%d %zu %d %d 0 0 %d\r\n", nId, shape.vertices.size(), kWidth, kHeight, shape.bOpen ? 1 : 0);
    for (const Vertex& v : shape.vertices) {
        const long x = Round(v.at.x);
        const long y = Round(v.at.y);
        // The test is on bControls, not bCurved: the last vertex of an open curve has no curved
        // side but still writes its controls.
        if (v.bControls) {
            std::fprintf(pOut, "%d %ld %ld %ld %ld %ld %ld %d\r\n", v.nKind, RoundControl(v.in.x), RoundControl(v.in.y), x, y, RoundControl(v.out.x), RoundControl(v.out.y),
                         v.bCurved ? 1 : 0);
        } else {
            std::fprintf(pOut, "%d -1 -1 %ld %ld -1 -1 %d\r\n", v.nKind, x, y, v.bCurved ? 1 : 0);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakePresetPaths <output file>\n");
        return 2;
    }
    // Turns the table round from effect to id. The map is sorted, so the blocks come out in rising
    // id order; if two effects had the same id, the later one would win.
    std::map<int, int> effectOfId;
    for (int e = kFirstPresetEffect; e <= kLastPresetEffect; ++e)
        effectOfId[PresetIdOfEffect(e)] = e;
    std::FILE* pOut = std::fopen(argv[1], "wb");
    if (pOut == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    for (const auto& [nId, nEffect] : effectOfId) {
        const Shape shape = ShapeOfEffect(nEffect);
        // A path needs a start and an end. The exit code 1 tells the calling build that the file
        // is not complete.
        if (shape.vertices.size() < 2) {
            std::fprintf(stderr, "MakePresetPaths: no shape for effect %d\n", nEffect);
            std::fclose(pOut);
            return 1;
        }
        WriteBlock(pOut, nId, shape);
    }
    // Buffered output may only reach the disk here, so a failed close counts as a failed run.
    return std::fclose(pOut) == 0 ? 0 : 1;
}
